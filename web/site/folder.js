// The working folder of a program that has files (mazewalk, contacts): a folder in
// memory that the program reads and writes, each of its files kept in the
// browser's IndexedDB as a record of its own. A tab writes only the record of
// the file it changed, when the program closes it, and tells the site's
// other tabs, which read that record again; so any number of tabs keep every
// file, and each sees what the others saved. Where the browser keeps nothing
// (no IndexedDB, storage blocked), the files last for the visit and the page
// says so. Download, Upload and Delete are the page's controls of the folder.
'use strict';

(function() {
// Each program's folder, and store, of its own (the page names it).
const FOLDER = document.getElementById('files')?.dataset.folder || '/work';
// The records are those the browser's earlier copies of the whole folder
// (emscripten's IDBFS) made: a key per path, so saves made then are kept.
const DATABASE = FOLDER;
const DATABASE_VERSION = 21;
const STORE = 'FILE_DATA';
const CHANNEL = `working-folder ${FOLDER}`;
const EIO = 29;
const FILE_MODE = 0o100644;

// Code page 437 from 128 to 255: with the printable ASCII characters, what
// the program's file box holds, and so what a name it can open is made of.
const CP437_UPPER = 'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚' +
    '╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';

function typable(character) {
    const code = character.codePointAt(0);
    return (code >= 0x20 && code < 0x7f) || character === '\u2302' ||
        CP437_UPPER.includes(character);
}

const keyOf = (name) => `${FOLDER}/${name}`;

// --- The browser's store ------------------------------------------------

function requestDone(request) {
    return new Promise((resolve, reject) => {
        request.onsuccess = () => resolve(request.result);
        request.onerror = (event) => {
            event.preventDefault();
            reject(request.error);
        };
    });
}

// Settles when the transaction has committed; an aborted one (a full store
// aborts at commit) rejects with its reason.
function transactionDone(transaction) {
    return new Promise((resolve, reject) => {
        transaction.oncomplete = () => resolve();
        transaction.onabort = () =>
            reject(transaction.error || new DOMException('aborted', 'AbortError'));
        transaction.onerror = (event) => event.preventDefault();
    });
}

// The database, or the reason there is none: no IndexedDB in this browser,
// or storage the user or the browser blocked.
async function openDatabase() {
    const factory = window.indexedDB;
    if (!factory) throw new Error('this browser has no IndexedDB');
    const request = factory.open(DATABASE, DATABASE_VERSION);
    request.onupgradeneeded = () => {
        const database = request.result;
        const store = database.objectStoreNames.contains(STORE) ?
            request.transaction.objectStore(STORE) :
            database.createObjectStore(STORE);
        if (!store.indexNames.contains('timestamp'))
            store.createIndex('timestamp', 'timestamp', {unique: false});
    };
    return requestDone(request);
}

class Store {
    constructor(database) { this.database = database; }

    // The files of the folder, name to bytes.
    async readAll() {
        const transaction = this.database.transaction(STORE, 'readonly');
        const store = transaction.objectStore(STORE);
        const [keys, records] =
            await Promise.all([requestDone(store.getAllKeys()), requestDone(store.getAll())]);
        const files = new Map();
        keys.forEach((key, i) => {
            const name = nameOfKey(key);
            if (name !== null && records[i] && records[i].contents)
                files.set(name, new Uint8Array(records[i].contents));
        });
        return files;
    }

    async read(name) {
        const transaction = this.database.transaction(STORE, 'readonly');
        const record = await requestDone(transaction.objectStore(STORE).get(keyOf(name)));
        return record && record.contents ? new Uint8Array(record.contents) : null;
    }

    // Resolves to the bytes the record held before, null for none; a refusal
    // carries them too, where they were read.
    async write(name, bytes) {
        const transaction = this.database.transaction(STORE, 'readwrite');
        const store = transaction.objectStore(STORE);
        let before;  // unknown until read
        store.get(keyOf(name)).onsuccess = (event) => {
            const record = event.target.result;
            before = record && record.contents ? new Uint8Array(record.contents) : null;
        };
        store.put({timestamp: new Date(), mode: FILE_MODE, contents: bytes}, keyOf(name));
        try {
            await transactionDone(transaction);
        } catch (error) {
            error.before = before;
            throw error;
        }
        return before;
    }

    remove(name) {
        const transaction = this.database.transaction(STORE, 'readwrite');
        transaction.objectStore(STORE).delete(keyOf(name));
        return transactionDone(transaction);
    }

    // A record that is there takes its new name; one that is not (a file not
    // yet closed) leaves the store as it is.
    async rename(from, to) {
        const transaction = this.database.transaction(STORE, 'readwrite');
        const store = transaction.objectStore(STORE);
        store.get(keyOf(from)).onsuccess = (event) => {
            const record = event.target.result;
            if (!record) return;
            store.put(record, keyOf(to));
            store.delete(keyOf(from));
        };
        await transactionDone(transaction);
    }
}

function nameOfKey(key) {
    if (typeof key !== 'string' || !key.startsWith(FOLDER + '/')) return null;
    const name = key.slice(FOLDER.length + 1);
    return name.length > 0 && !name.includes('/') ? name : null;
}

// What the page says when the browser refused to keep a file.
function whyNotKept(error) {
    if (error && error.name === 'QuotaExceededError')
        return 'the browser\'s storage for this site is full; delete a saved file or free ' +
            'space in the browser\'s site settings';
    return 'the browser refused to keep it' + (error && error.message ? ` (${error.message})` : '');
}

// --- Upload names -------------------------------------------------------

// An uploaded file's own name, without any folders, composed as typed; null
// when that leaves no name.
function baseName(name) {
    const base = name.split(/[/\\]/).pop().normalize('NFC');
    return base === '' || base === '.' || base === '..' ? null : base;
}

// The name the file box can take for a name: every character one the box
// takes (others become "_"), cut to the box's length with its extension kept.
function nameToOffer(base, longest) {
    const characters = [...base].map((c) => (typable(c) ? c : '_'));
    if (characters.length <= longest) return characters.join('');
    const dot = characters.lastIndexOf('.');
    const extension = dot > 0 && characters.length - dot < longest ? characters.slice(dot) : [];
    return characters.slice(0, longest - extension.length).concat(extension).join('');
}

// --- The folder ---------------------------------------------------------

function openWorkingFolder(module, page) {
    const fs = module.FS;
    const controls = document.getElementById('files');
    const savedFiles = document.getElementById('saved-files');
    const status = document.getElementById('storage');
    const offer = document.getElementById('upload-as');
    const longestName = Number(controls.dataset.longestName);
    const largestFile = Number(controls.dataset.largestFile);
    const fileKind = controls.dataset.fileKind;

    let store = null;
    let channel = null;
    // The files the program has written since it last closed them.
    const changed = new WeakSet();
    let applying = false;
    let queue = Promise.resolve();

    // Every change to the store, in the order made: a file is closed, then
    // renamed, in that order in the store too.
    function inTurn(change) {
        const done = queue.then(change);
        queue = done.catch(() => {});
        return done;
    }

    function say(text) {
        status.textContent = text;
        page.state.storage = text;
    }

    // The program names files as it likes ("./.mazewalk-…", "../work/x").
    function nameInFolder(path) {
        if (typeof path !== 'string') return null;
        const parts = [];
        for (const part of (path.startsWith('/') ? path : fs.cwd() + '/' + path).split('/')) {
            if (part === '..')
                parts.pop();
            else if (part !== '' && part !== '.')
                parts.push(part);
        }
        return nameOfKey('/' + parts.join('/'));
    }

    function names() {
        return fs.readdir(FOLDER)
            .filter((name) => name !== '.' && name !== '..')
            .filter((name) => fs.isFile(fs.stat(keyOf(name)).mode))
            .sort();
    }

    function listFiles(chosen = savedFiles.value) {
        const present = names();
        savedFiles.replaceChildren(...present.map((name) => new Option(name, name)));
        if (present.includes(chosen)) savedFiles.value = chosen;
        const none = present.length === 0;
        document.getElementById('download').disabled = none;
        document.getElementById('delete').disabled = none;
    }

    // Changes made for the store's sake are not the program's: they are not
    // kept again.
    // A file given new bytes is a new file, so that one the program has open
    // keeps its bytes.
    function asTheStoreHasIt(name, bytes) {
        applying = true;
        try {
            const path = keyOf(name);
            if (exists(path)) fs.unlink(path);
            if (bytes !== null) fs.writeFile(path, bytes);
        } finally {
            applying = false;
        }
    }

    // After a refused write: the bytes the store still has, read again where
    // the refusal came before they were.
    function backToTheStore(name, refusal) {
        if (refusal.before === undefined)
            reread(name);
        else
            asTheStoreHasIt(name, refusal.before);
    }

    function exists(path) {
        try {
            fs.lookupPath(path);
            return true;
        } catch {
            return false;
        }
    }

    function tellOtherTabs(name) {
        if (channel) channel.postMessage({changed: name});
    }

    // The store's word on one file, once this tab's own changes are in.
    function reread(name) {
        inTurn(async () => {
            const node = exists(keyOf(name)) ? fs.lookupPath(keyOf(name)).node : null;
            if (node && changed.has(node)) return;
            asTheStoreHasIt(name, await store.read(name));
            listFiles();
        }).catch((error) => say(`Could not read ${name} from this browser: ${whyNotKept(error)}.`));
    }

    // Everything the store has, as when the page came back into view: what
    // other tabs did meanwhile, their messages perhaps missed.
    function rereadAll() {
        if (!store) return;
        inTurn(async () => {
            const files = await store.readAll();
            for (const name of names()) {
                if (!files.has(name) && !changed.has(fs.lookupPath(keyOf(name)).node))
                    asTheStoreHasIt(name, null);
            }
            for (const [name, bytes] of files) {
                const path = keyOf(name);
                const node = exists(path) ? fs.lookupPath(path).node : null;
                if (node && changed.has(node)) continue;
                if (!node || !sameBytes(fs.readFile(path), bytes)) asTheStoreHasIt(name, bytes);
            }
            listFiles();
        })
            .catch(
                (error) =>
                    say('Could not read the files this browser keeps: ' + whyNotKept(error)));
    }

    function sameBytes(a, b) {
        return a.length === b.length && a.every((byte, i) => byte === b[i]);
    }

    // A file the program wrote is kept when it closes it, under the name it
    // then has (a save writes a new file and renames it over the old one).
    // Settles to 0, or EIO when the browser refused it: the file then is as
    // the store has it.
    function closeFile(stream) {
        const node = stream.node;
        fs.close(stream);
        if (!changed.has(node) || fs.streams.some((open) => open && open.node === node)) return 0;
        changed.delete(node);
        const path = fs.getPath(node);
        const name = nameInFolder(path);
        if (name === null || !exists(path) || fs.lookupPath(path).node !== node) return 0;
        // Files kept for the visit only are lost on leaving: the page still asks.
        if (!store) {
            ++page.state.filesKept;
            listFiles(name);
            return 0;
        }
        const bytes = fs.readFile(path);
        say('Saving in this browser…');
        return inTurn(() => store.write(name, bytes))
            .then(
                () => {
                    tellOtherTabs(name);
                    keptOnceInPlace(node, name);
                    return 0;
                },
                (error) => {
                    if (exists(path) && fs.lookupPath(path).node === node)
                        backToTheStore(name, error);
                    ++page.state.refusals;
                    say(`Not saved: ${whyNotKept(error)}.`);
                    listFiles();
                    return EIO;
                });
    }

    // A save closes the file under a temporary name and, as soon as the
    // program wakes from the close, renames it into place: the file is kept
    // (and the work saved) only once the store has that rename too. The
    // program's steps after the close are in the queue by the next task.
    function keptOnceInPlace(node, closedAs) {
        setTimeout(() => inTurn(() => {
                       const path = fs.getPath(node);
                       const name = exists(path) && fs.lookupPath(path).node === node ?
                           nameInFolder(path) :
                           null;
                       ++page.state.filesKept;
                       say(`Saved ${name ?? closedAs} in this browser.`);
                       listFiles(name ?? undefined);
                       page.workSaved();
                   }));
    }

    function keepChange(change, what) {
        if (!store) return;
        inTurn(change).then(
            () => listFiles(), (error) => say(`Not ${what}: ${whyNotKept(error)}.`));
    }

    // Every change the program makes to the folder goes through write,
    // truncate, rename or unlink.
    function watchFolder() {
        const write = fs.write;
        fs.write = (stream, ...rest) => {
            const written = write(stream, ...rest);
            if (!applying) changed.add(stream.node);
            return written;
        };
        const truncate = fs.truncate;
        fs.truncate = (target, length) => {
            truncate(target, length);
            if (!applying)
                changed.add(typeof target === 'string' ? fs.lookupPath(target).node : target);
        };
        const rename = fs.rename;
        fs.rename = (from, to) => {
            rename(from, to);
            const [source, target] = [nameInFolder(from), nameInFolder(to)];
            if (applying || source === null || target === null) return;
            keepChange(async () => {
                await store.rename(source, target);
                tellOtherTabs(source);
                tellOtherTabs(target);
            }, `renamed in this browser`);
            listFiles();
        };
        const unlink = fs.unlink;
        fs.unlink = (path) => {
            unlink(path);
            const name = nameInFolder(path);
            if (applying || name === null) return;
            keepChange(async () => {
                await store.remove(name);
                tellOtherTabs(name);
            }, 'removed from this browser');
            listFiles();
        };
    }

    // The page's own changes: a file brought in, a file deleted.
    async function putFile(name, bytes) {
        asTheStoreHasIt(name, bytes);
        listFiles(name);
        if (!store) {
            ++page.state.filesKept;
            say(`${name} is here for this visit.`);
            return;
        }
        try {
            const before = await inTurn(() => store.write(name, bytes));
            tellOtherTabs(name);
            ++page.state.filesKept;
            say(before ? `Replaced ${name} in this browser.` : `Saved ${name} in this browser.`);
        } catch (error) {
            backToTheStore(name, error);
            say(`Not saved: ${whyNotKept(error)}.`);
        }
        listFiles(name);
    }

    async function deleteFile(name) {
        asTheStoreHasIt(name, null);
        listFiles();
        if (!store) return;
        try {
            await inTurn(() => store.remove(name));
            tellOtherTabs(name);
            say(`Deleted ${name}.`);
        } catch (error) {
            say(`Not deleted: ${whyNotKept(error)}.`);
            reread(name);
        }
    }

    // An upload the program could not open is refused, with the name it
    // could take offered instead.
    let offered = null;
    async function upload(file) {
        offer.hidden = true;
        offered = null;
        const name = file.name;
        if (file.size > largestFile) {
            say(`Not uploaded: ${name} has ${file.size.toLocaleString('en')} bytes, and no ` +
                `${fileKind} has more than ${largestFile.toLocaleString('en')}.`);
            return;
        }
        const base = baseName(name);
        if (base === null) {
            say(`Not uploaded: "${name}" is no file name the program can open.`);
            return;
        }
        const fitting = nameToOffer(base, longestName);
        if (fitting !== base) {
            say(`Not uploaded: the program cannot open "${name}" (at most ${longestName} ` +
                `characters, no folders, each one its file box takes).`);
            offered = {file, name: fitting};
            offer.textContent = `Upload as ${fitting}`;
            offer.hidden = false;
            return;
        }
        await putFile(base, new Uint8Array(await file.arrayBuffer()));
    }

    document.getElementById('download').addEventListener('click', () => {
        const name = savedFiles.value;
        if (!name) return;
        const link = document.createElement('a');
        link.href = URL.createObjectURL(
            new Blob([fs.readFile(keyOf(name))], {type: 'application/octet-stream'}));
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    });
    document.getElementById('delete').addEventListener('click', () => {
        const name = savedFiles.value;
        if (name && confirm(`Delete ${name} from this browser?`)) deleteFile(name);
    });
    document.getElementById('upload').addEventListener('change', (event) => {
        const file = event.target.files[0];
        event.target.value = '';
        if (file) upload(file);
    });
    offer.addEventListener('click', async () => {
        if (!offered) return;
        const {file, name} = offered;
        offer.hidden = true;
        offered = null;
        await putFile(name, new Uint8Array(await file.arrayBuffer()));
    });

    fs.mkdir(FOLDER);
    fs.chdir(FOLDER);
    module.addRunDependency('working folder');
    (async () => {
        try {
            store = new Store(await openDatabase());
            const files = await store.readAll();
            for (const [name, bytes] of files)
                asTheStoreHasIt(name, bytes);
            // Kept before uploads were refused: they slow every start.
            const oversized = [...files].filter(([, bytes]) => bytes.length > largestFile);
            say('Files are kept in this browser.' +
                (oversized.length === 0 ?
                     '' :
                     ` Larger than any ${fileKind}, and read at every start: ` +
                         `${oversized.map(([name]) => name).join(', ')} (Delete removes a file).`));
        } catch (error) {
            store = null;
            say('This browser keeps no files for this page (' + (error.message || error.name) +
                '): saved files last until the page is closed; Download keeps a copy.');
            page.state.visitOnly = true;
        }
        if (store && window.BroadcastChannel) {
            channel = new BroadcastChannel(CHANNEL);
            channel.onmessage = (event) => reread(event.data.changed);
            addEventListener('pageshow', (event) => event.persisted && rereadAll());
            document.addEventListener('visibilitychange', () => !document.hidden && rereadAll());
        }
        listFiles();
        watchFolder();
        module.removeRunDependency('working folder');
    })();

    return {closeFile};
}

window.openWorkingFolder = openWorkingFolder;
})();

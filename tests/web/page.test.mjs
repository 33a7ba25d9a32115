// The page around the programs, in headless Chromium: mazewalk's files in
// the browser's store with several tabs, a full store, no store at all, and
// uploads; leaving with unsaved work; copy, paste and long pastes; the keys
// on the screen of a touch phone; the screen at any window size; the focus,
// the keyboard and the accessibility tree; a page that cannot start.
import assert from 'node:assert/strict';
import {join, resolve} from 'node:path';
import {after, afterEach, before, beforeEach, describe, test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {clickCell, launchBrowser, openPage, pressKeys, readScreen, rowText, screenText, waitForNoText, waitForPageState, waitForScreen, waitForText,} from './browser.mjs';
import {backToTheBar, fileCommand, filesKept, keysUntil, mazeFile, openMazewalk as openMazewalkPage, setFullSpeed, waitForFilesKept, waitForWay, WAY_THERE,} from './mazewalk.mjs';
import {serveSite} from './site_server.mjs';

let site;
let chromium;

before(async () => {
    site = await serveSite(process.env.SITE_DIR);
    chromium = await launchBrowser();
});

after(async () => {
    await chromium?.close();
    await site?.close();
});

// Each test's pages have a store of their own: a browser context each.
let context = null;
beforeEach(async () => (context = await chromium.browser.createBrowserContext()));
afterEach(async () => context.close());

const openMazewalk = () => openMazewalkPage(context, site);
const openProgram = (name) => openPage(context, `${site.url}${name}.html`);
const assertNoFaults = (page) => assert.deepEqual(page.faults, [], 'the page logged faults');
const pageState = (page, name) => page.evaluate((n) => window.programPage[n], name);
const storageSays = (page) => page.$eval('#storage', (e) => e.textContent);
const savedNames = (page) => page.$$eval('#saved-files option', (o) => o.map((e) => e.value));

const MAZE_A = mazeFile(['#...', '..#.', '.#..']);
const MAZE_B = mazeFile(['..', '#.']);

// A file given to Upload as a page would get it, under any name.
async function upload(page, name, bytes) {
    await page.evaluate((fileName, content) => {
        const input = document.getElementById('upload');
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(content)], fileName));
        input.files = transfer.files;
        input.dispatchEvent(new Event('change', {bubbles: true}));
    }, name, [...bytes]);
}

async function uploadAndWait(page, name, bytes) {
    const kept = await filesKept(page);
    await upload(page, name, bytes);
    await waitForFilesKept(page, kept + 1);
}

// The files the browser's store holds for the site, name to bytes.
function storedFiles(page) {
    return page.evaluate(
        () => new Promise((resolve, reject) => {
            const request = indexedDB.open('/work');
            request.onerror = () => reject(request.error);
            request.onsuccess = () => {
                const store = request.result.transaction('FILE_DATA').objectStore('FILE_DATA');
                const files = {};
                store.openCursor().onsuccess = (event) => {
                    const cursor = event.target.result;
                    if (!cursor) {
                        request.result.close();
                        resolve(files);
                        return;
                    }
                    if (cursor.value.contents)
                        files[cursor.key.slice(6)] = [...cursor.value.contents];
                    cursor.continue();
                };
            };
        }));
}

// Keys go to the tab in front.
async function loadMaze(page, name) {
    await page.bringToFront();
    const screen = screenText(await fileCommand(page, 'Load', name));
    assert.ok(!screen.includes('Not open file') && !screen.includes('Not a labirint'), screen);
    await backToTheBar(page);
}

async function saveMaze(page, name) {
    await page.bringToFront();
    const kept = await filesKept(page);
    await fileCommand(page, 'Save', name);
    await waitForFilesKept(page, kept + 1);
    assert.equal(await page.$eval('#saved-files', (e) => e.value), name, 'the file saved chosen');
    await backToTheBar(page);
}

// --- Files in several tabs, a full store, no store ------------------------

describe('the working folder', () => {
    test('keeps every file two tabs save, apart and under one name', async () => {
        const first = await openMazewalk();
        const second = await openMazewalk();
        await uploadAndWait(first, 'tabA.lab', MAZE_A);
        await uploadAndWait(first, 'tabB.lab', MAZE_B);
        // The other tab's list and Load see the uploads.
        await waitForPageState(
            second, `document.querySelectorAll('#saved-files option').length >= 2`, 'both uploads');
        await loadMaze(first, 'tabA.lab');
        await loadMaze(second, 'tabB.lab');

        await saveMaze(first, 'onlyA.lab');
        await saveMaze(second, 'onlyB.lab');
        await saveMaze(first, 'onlyA.lab');
        await saveMaze(first, 'same.lab');
        await saveMaze(second, 'same.lab');
        await saveMaze(first, 'other.lab');

        const stored = await storedFiles(first);
        assert.deepEqual(
            Object.keys(stored).sort(),
            ['onlyA.lab', 'onlyB.lab', 'other.lab', 'same.lab', 'tabA.lab', 'tabB.lab']);
        assert.deepEqual(stored['onlyA.lab'], [...MAZE_A]);
        assert.deepEqual(stored['onlyB.lab'], [...MAZE_B]);
        assert.deepEqual(stored['same.lab'], [...MAZE_B], 'the later save of same.lab stays');
        for (const page of [first, second]) {
            await waitForPageState(
                page, `document.querySelectorAll('#saved-files option').length === 6`, 'six files');
        }
        await loadMaze(second, 'onlyA.lab');
        await loadMaze(first, 'onlyB.lab');
        assertNoFaults(first);
        assertNoFaults(second);
        await first.close();
        await second.close();
    });

    // As the program's rename() and unlink() reach them, by relative names.
    test('keeps the program\'s renames and removals, and only their names', async () => {
        const page = await openMazewalk();
        await uploadAndWait(page, 'before.lab', MAZE_A);
        await uploadAndWait(page, 'other.lab', MAZE_B);
        const storedNames = async () => Object.keys(await storedFiles(page)).sort();
        const until = async (names) => {
            const deadline = Date.now() + 5000;
            while (JSON.stringify(await storedNames()) !== JSON.stringify(names) &&
                   Date.now() < deadline)
                await new Promise((resolve) => setTimeout(resolve, 50));
            assert.deepEqual(await storedNames(), names);
        };
        await page.evaluate(() => window.Module.FS.rename('./before.lab', '../work/after.lab'));
        await until(['after.lab', 'other.lab']);
        assert.deepEqual((await storedFiles(page))['after.lab'], [...MAZE_A]);
        await page.evaluate(() => window.Module.FS.unlink('./after.lab'));
        await until(['other.lab']);
        assert.deepEqual(await savedNames(page), ['other.lab']);
        assertNoFaults(page);
        await page.close();
    });

    test('ends a save the full store refuses with the failure, and says why', async () => {
        const page = await openMazewalk();
        // The browser holds to the quota in force at the store's first write.
        const client = await page.createCDPSession();
        const origin = new URL(site.url).origin;
        await client.send('Storage.overrideQuotaForOrigin', {origin, quotaSize: 1});
        // The demo maze, made by the Demo.
        await setFullSpeed(page);
        await pressKeys(page, ['Enter']);
        await waitForWay(page, WAY_THERE);
        await pressKeys(page, ['Space']);
        await waitForNoText(page, '\u2554\u2550\u2550');
        await fileCommand(page, 'Save', 'refused.lab');
        await waitForText(page, 'Not save file "refused.lab"!');
        assert.match(await storageSays(page), /storage for this site is full/);
        assert.ok(!(await savedNames(page)).includes('refused.lab'), 'no file the store lacks');
        await pressKeys(page, ['Space']);
        await waitForNoText(page, 'Not save file');
        await backToTheBar(page);

        await client.send('Storage.overrideQuotaForOrigin', {origin});
        await saveMaze(page, 'refused.lab');
        assert.ok((await storedFiles(page))['refused.lab'], 'saved once there is room');
        assert.equal(await pageState(page, 'ended'), null);
        assertNoFaults(page);
        await page.close();
    });

    // Private modes and blocked storage: no IndexedDB, or one that throws.
    for (const [what, takeStorageAway] of [
             [
                 'without IndexedDB',
                 () => Object.defineProperty(window, 'indexedDB', {value: undefined})
             ],
             [
                 'with storage blocked',
                 () => {
                     const blocked = () => {
                         throw new DOMException(
                             'Access is denied for this document.', 'SecurityError');
                     };
                     Object.defineProperty(window, 'localStorage', {get: blocked});
                     Object.defineProperty(window, 'indexedDB', {value: {open: blocked}});
                 }
             ],
    ]) {
        test(`keeps files for the visit ${what}, and says so`, async () => {
            const page = await context.newPage();
            await page.evaluateOnNewDocument(takeStorageAway);
            const faults = [];
            page.on('pageerror', (error) => faults.push(error.message));
            await page.goto(`${site.url}mazewalk.html`, {waitUntil: 'load'});
            await waitForText(page, 'Options');
            assert.match(await storageSays(page), /keeps no files.*until the page is closed/);
            await uploadAndWait(page, 'visit.lab', MAZE_B);
            await loadMaze(page, 'visit.lab');
            await saveMaze(page, 'again.lab');
            assert.deepEqual(await savedNames(page), ['again.lab', 'visit.lab']);
            assert.equal(await pageState(page, 'unsavedWork'), true, 'leaving still loses them');
            assert.deepEqual(faults, []);
            await page.close();
        });
    }
});

// --- Uploads and deletion -------------------------------------------------

describe('Upload', () => {
    // name, size or bytes; then the name kept (none: refused), the word on
    // the page and the name offered instead.
    const CASES = [
        {name: 'big.lab', size: 1205, kept: null, says: /1,205 bytes.*1,204/},
        {name: 'huge.lab', size: 5 * 1024 * 1024, kept: null, says: /5,242,880 bytes/},
        {name: 'seventeen-ch.lab', kept: null, says: /at most 12/, offer: 'seventee.lab'},
        {name: '迷宮.lab', kept: null, says: /cannot open/, offer: '__.lab'},
        {name: '../evil.lab', kept: 'evil.lab'},
        {name: 'sub/x.lab', kept: 'x.lab'},
        {name: '.', kept: null, says: /no file name/},
        {name: '..', kept: null, says: /no file name/},
        {name: '', kept: null, says: /no file name/},
    ];
    test('refuses what Load could never open, and offers a name it could', async () => {
        const page = await openMazewalk();
        for (const {name, size, kept, says, offer} of CASES) {
            const before = await filesKept(page);
            if (size) {
                await page.evaluate((fileName, bytes) => {
                    const input = document.getElementById('upload');
                    const transfer = new DataTransfer();
                    transfer.items.add(new File([new Uint8Array(bytes)], fileName));
                    input.files = transfer.files;
                    input.dispatchEvent(new Event('change', {bubbles: true}));
                }, name, size);
            } else {
                await upload(page, name, MAZE_A);
            }
            if (kept) {
                await waitForFilesKept(page, before + 1);
                assert.ok((await savedNames(page)).includes(kept), `${name} kept as ${kept}`);
                continue;
            }
            await waitForPageState(
                page, `document.getElementById('storage').textContent.startsWith('Not uploaded')`,
                `the refusal of "${name}"`);
            assert.match(await storageSays(page), says, name);
            const offered =
                await page.$eval('#upload-as', (e) => (e.hidden ? null : e.textContent));
            assert.equal(offered, offer ? `Upload as ${offer}` : null, name);
        }
        const names = await page.evaluate(() => window.Module.FS.readdir('/'));
        assert.ok(!names.includes('evil.lab'), 'nothing outside the working folder');
        assert.deepEqual((await savedNames(page)).sort(), ['evil.lab', 'x.lab']);

        // The offered name is taken, and Load opens it.
        await upload(page, 'seventeen-ch.lab', MAZE_A);
        const kept = await filesKept(page);
        await page.click('#upload-as');
        await waitForFilesKept(page, kept + 1);
        await loadMaze(page, 'seventee.lab');
        assertNoFaults(page);
        await page.close();
    });

    test('takes a name of the letters the file box types, which Load opens', async () => {
        const page = await openMazewalk();
        await uploadAndWait(page, 'mazé 1.lab', MAZE_A);
        await loadMaze(page, 'mazé 1.lab');
        assertNoFaults(page);
        await page.close();
    });

    test('names a stored file larger than any maze file, kept from before', async () => {
        const page = await openMazewalk();
        await page.evaluate(() => new Promise((resolve) => {
                                const request = indexedDB.open('/work');
                                request.onsuccess = () => {
                                    const transaction =
                                        request.result.transaction('FILE_DATA', 'readwrite');
                                    transaction.objectStore('FILE_DATA')
                                        .put(
                                            {
                                                timestamp: new Date(),
                                                mode: 0o100644,
                                                contents: new Uint8Array(5 << 20)
                                            },
                                            '/work/huge.lab');
                                    transaction.oncomplete = () => {
                                        request.result.close();
                                        resolve();
                                    };
                                };
                            }));
        await page.reload({waitUntil: 'load'});
        await waitForText(page, 'Options');
        assert.match(await storageSays(page), /Larger than any maze file.*huge\.lab/);
        assertNoFaults(page);
        await page.close();
    });

    test('lets a stored file be deleted', async () => {
        let page = await openMazewalk();
        await uploadAndWait(page, 'gone.lab', MAZE_A);
        await uploadAndWait(page, 'stays.lab', MAZE_B);
        await page.select('#saved-files', 'gone.lab');
        page.once('dialog', (dialog) => dialog.accept());
        await page.click('#delete');
        await waitForPageState(
            page, `!document.getElementById('storage').textContent.includes('Saved')`,
            'the deletion');
        await waitForPageState(
            page, `document.getElementById('storage').textContent === 'Deleted gone.lab.'`,
            'the deletion');
        assert.ok(!(await savedNames(page)).includes('gone.lab'));
        await page.close();
        page = await openMazewalk();
        const names = await savedNames(page);
        assert.ok(!names.includes('gone.lab') && names.includes('stays.lab'), names.join());
        await fileCommand(page, 'Load', 'gone.lab');
        await waitForText(page, 'Not open file "gone.lab"!');
        assertNoFaults(page);
        await page.close();
    });
});

// --- Leaving, copy and paste ----------------------------------------------

describe('the page', () => {
    // What was done before the page is closed, and whether leaving asks.
    for (const [what, work, asks] of [
             ['nothing done', async () => {}, false],
             ['a key pressed', (page) => pressKeys(page, ['ArrowRight']), true],
             [
                 'a maze saved after its changes',
                 async (page) => {
                     await uploadAndWait(page, 'leave.lab', MAZE_A);
                     await loadMaze(page, 'leave.lab');
                     await fileCommand(page, 'Save', 'left.lab');
                     await waitForPageState(page, '!window.programPage.unsavedWork', 'the save');
                 },
                       false
             ],
    ]) {
        test(`asks before leaving mazewalk: ${asks} with ${what}`, async () => {
            const page = await openMazewalk();
            await work(page);
            const asked = [];
            page.on('dialog', async (dialog) => {
                asked.push(dialog.type());
                await dialog.accept();
            });
            await page.close({runBeforeUnload: true});
            await new Promise((resolve) => setTimeout(resolve, 500));
            assert.deepEqual(asked, asks ? ['beforeunload'] : []);
        });
    }

    test('copies a selection with Ctrl-C and pastes with Ctrl-V', async () => {
        const page = await openMazewalk();
        await page.browserContext().overridePermissions(
            site.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
        // Shift and the mouse select while the program has the mouse: the
        // bar's labels on row 2.
        const box = await page.$eval('.xterm-screen', (e) => e.getBoundingClientRect().toJSON());
        const at = (column, row) =>
            [box.x + ((column + 0.5) * box.width) / 80, box.y + ((row + 0.5) * box.height) / 25];
        await page.keyboard.down('Shift');
        await page.mouse.move(...at(0, 2));
        await page.mouse.down();
        await page.mouse.move(...at(79, 2), {steps: 5});
        await page.mouse.up();
        await page.keyboard.up('Shift');
        const ctrl = async (key) => {
            await page.keyboard.down('Control');
            await page.keyboard.press(key);
            await page.keyboard.up('Control');
        };
        await ctrl('KeyC');
        await waitForPageState(
            page, `navigator.clipboard.readText().then((t) => t.includes('Options'))`,
            'the bar copied');
        assert.equal(await pageState(page, 'ended'), null, 'copying ends nothing');

        await keysUntil(page, ['ArrowRight', 'ArrowRight', 'Enter'], 'File funktions');
        await keysUntil(page, ['ArrowDown', 'ArrowDown', 'Enter'], 'Save');
        await keysUntil(page, ['Enter'], 'Which file to open');
        await pressKeys(page, Array(5).fill('Backspace'));
        await page.evaluate(() => navigator.clipboard.writeText('pasted.lab'));
        await ctrl('KeyV');
        await waitForText(page, 'pasted.lab');

        await ctrl('KeyC');
        await waitForPageState(page, 'window.programPage.ended !== null', 'the end by Ctrl-C');
        assert.equal(await pageState(page, 'ended'), 'mazewalk was ended by Ctrl-C.');
        assertNoFaults(page);
        await page.close();
    });

    test('takes a paste of 1 MB and goes on', async () => {
        const page = await openProgram('numprompt');
        await waitForText(page, 'Input number: (0 < n < 20)');
        await page.evaluate(() => {
            const transfer = new DataTransfer();
            transfer.setData('text/plain', '5'.repeat(1024 * 1024));
            document.querySelector('.xterm-helper-textarea')
                .dispatchEvent(new ClipboardEvent(
                    'paste', {clipboardData: transfer, bubbles: true, cancelable: true}));
        });
        await pressKeys(page, ['Enter']);
        await waitForText(page, 'Number out of range!');
        await pressKeys(page, ['Space']);
        await waitForNoText(page, 'Number out of range!');
        assert.equal(await pageState(page, 'ended'), null);
        assertNoFaults(page);
        await page.close();
    });
});

// --- Touch, window sizes ----------------------------------------------------

describe('the screen', () => {
    test('has keys that drive the wall editor to its end on a touch phone', async () => {
        const page = await context.newPage();
        await page.setViewport({width: 390, height: 844, isMobile: true, hasTouch: true});
        await page.goto(`${site.url}mazewalk.html`, {waitUntil: 'load'});
        await waitForText(page, 'Options');
        assert.equal(await page.$eval('#keys', (e) => e.hidden), false, 'keys shown on touch');
        await uploadAndWait(page, '1.lab', MAZE_A);
        const tap = async (keys, text) => {
            for (const key of keys)
                await page.tap(`#keys button[data-key="${key}"]`);
            if (text) await waitForText(page, text);
        };
        const digitsShown = () =>
            page.$eval('#keys .digits', (e) => getComputedStyle(e).display !== 'none');
        assert.equal(await digitsShown(), false);
        // Load takes the name it proposes, 1.lab.
        await tap(['ArrowRight', 'ArrowRight', 'Enter'], 'File funktions');
        await tap(['ArrowDown', 'ArrowDown', 'Enter'], 'Save');
        await tap(['Enter'], 'Which file to open');
        await waitForPageState(
            page,
            () => getComputedStyle(document.querySelector('#keys .digits')).display !== 'none',
            'the digits while a field is edited');
        await tap(['Enter']);
        await waitForNoText(page, 'Which file to open');
        assert.equal(await digitsShown(), false);
        await tap(['Escape']);
        await waitForNoText(page, 'Load');
        await tap(['Escape']);
        await waitForNoText(page, 'File funktions');
        await tap(
            ['ArrowLeft', 'ArrowLeft', 'ArrowRight', 'Enter'], 'Define walls of current labirint');
        await tap(['ArrowDown', 'ArrowDown']);
        const inTheMenu = screenText(await readScreen(page));
        await tap(['Enter']);
        await waitForScreen(page, (screen) => screenText(screen) !== inTheMenu, 'the wall editor');
        // Esc ends the editor; Enter takes the start and then the target,
        // and the menu is back as it was.
        await tap(['Escape']);
        await new Promise((resolve) => setTimeout(resolve, 150));
        await tap(['Enter']);
        await new Promise((resolve) => setTimeout(resolve, 150));
        await tap(['Enter']);
        await waitForScreen(page, (screen) => screenText(screen) === inTheMenu, 'the menu again');
        await page.close();
    });

    for (const [width, height] of [[400, 300], [320, 480], [390, 844], [640, 200], [1920, 1080]]) {
        test(`shows every row of its 80 x 25 screen in a ${width} x ${height} window`, async () => {
            const page = await openMazewalk();
            await page.setViewport({width, height});
            // Scaled to fit, or else scrolled to: never cut off.
            await page.waitForFunction(() => {
                const element = document.querySelector('.xterm-screen');
                element.scrollIntoView({block: 'nearest', inline: 'nearest'});
                const screen = element.getBoundingClientRect();
                return screen.left >= 0 && screen.top >= 0 && screen.right <= innerWidth &&
                    screen.bottom <= innerHeight;
            }, {timeout: 5000});
            const screen = await readScreen(page);
            assert.ok(rowText(screen, 2).includes('About'), rowText(screen, 2));
            assertNoFaults(page);
            await page.close();
        });
    }
});

// --- Focus, keyboard, accessibility ---------------------------------------

async function focusedControl(page) {
    return page.evaluate(() => {
        const element = document.activeElement;
        return element.id || element.getAttribute('href') || element.className;
    });
}

function accessibleNodes(tree) { return [tree, ...(tree.children || []).flatMap(accessibleNodes)]; }

describe('the keyboard and the screen reader', () => {
    test('leave the terminal by Ctrl-] and reach every control by Tab', async () => {
        const page = await openMazewalk();
        await uploadAndWait(page, 'tab.lab', MAZE_A);
        const screenBefore = screenText(await readScreen(page));
        await page.keyboard.down('Control');
        await page.keyboard.press('BracketRight');
        await page.keyboard.up('Control');
        const reached = [await focusedControl(page)];
        for (let tab = 0; tab < 12; ++tab) {
            await page.keyboard.press('Tab');
            reached.push(await focusedControl(page));
        }
        for (const control
                 of ['index.html', 'sound', 'saved-files', 'download', 'delete', 'upload',
                     'show-keys', 'xterm-helper-textarea']) {
            assert.ok(reached.includes(control), `${control} reached: ${reached.join(', ')}`);
        }
        assert.equal(screenText(await readScreen(page)), screenBefore, 'the program had no key');
        assertNoFaults(page);
        await page.close();
    });

    test(
        'give the screen\'s text and a name for every control to assistive technology',
        async () => {
            const page = await openMazewalk();
            const tree = await page.accessibility.snapshot({interestingOnly: false});
            const nodes = accessibleNodes(tree);
            const text = nodes.map((node) => node.name || '').join('\n');
            for (const label of ['Demo', 'Design', 'Options', 'About'])
                assert.ok(text.includes(label), label);
            const unnamed = nodes.filter(
                (node) => ['button', 'checkbox', 'combobox', 'link', 'textbox'].includes(
                              node.role) &&
                    !(node.name || '').trim());
            assert.deepEqual(unnamed, []);
            await page.close();
        });

    test('take the first click into an unfocused terminal as the focus only', async () => {
        const page = await openProgram('menudemo');
        await waitForText(page, 'Halvern');
        const highlighted = async () => {
            const screen = await readScreen(page);
            return screen[1][6].background !== screen[1][11].background;
        };
        await page.focus('#sound');
        await clickCell(page, 7, 1);
        await new Promise((resolve) => setTimeout(resolve, 300));
        assert.equal(await highlighted(), false, 'Unda not taken by the focusing click');
        assert.equal(await focusedControl(page), 'xterm-helper-textarea');
        await clickCell(page, 7, 1);
        await waitForScreen(page, () => true, 'x');
        await page.waitForFunction(() => true);
        const deadline = Date.now() + 5000;
        while (!(await highlighted()) && Date.now() < deadline)
            await new Promise((r) => setTimeout(r, 50));
        assert.equal(await highlighted(), true, 'the next click is the program\'s');
        assertNoFaults(page);
        await page.close();
    });

    test('give the keys to the program when the page shows again', async () => {
        const page = await openMazewalk();
        await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.click('header a')]);
        await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.goBack()]);
        await waitForText(page, 'Options');
        await waitForPageState(
            page, () => document.activeElement.classList.contains('xterm-helper-textarea'),
            'the terminal focused');
        await keysUntil(page, ['ArrowRight', 'Enter'], 'Start search');
        await page.close();
    });
});

// --- Pages that cannot start ----------------------------------------------

describe('a page that cannot start', () => {
    test('says to serve the folder when opened from a file', async () => {
        const page = await context.newPage();
        const file = pathToFileURL(join(resolve(process.env.SITE_DIR), 'mazewalk.html')).href;
        await page.goto(file, {waitUntil: 'load'});
        const problem = await page.$eval('#problem', (e) => (e.hidden ? null : e.textContent));
        assert.match(problem || '', /web server.*http\.server/);
        await page.close();
    });

    test('says that it needs JavaScript when it is off', async () => {
        const page = await context.newPage();
        await page.setJavaScriptEnabled(false);
        await page.goto(`${site.url}mazewalk.html`, {waitUntil: 'load'});
        const text = accessibleNodes(await page.accessibility.snapshot({interestingOnly: false}))
                         .map((node) => node.name || '')
                         .join(' ');
        assert.match(text, /runs in this page with JavaScript/);
        await page.close();
    });
});

// The page of one program: an xterm.js terminal of 80 x 25 cells that the
// program draws in and reads its keys and mouse from, the speaker (Web Audio),
// the working folder (IndexedDB) with its Download and Upload controls, and
// the notice when the program has ended. The program's side of each call is
// lib/web/browser_page.cpp.
'use strict';

(function() {
const COLUMNS = 80;
const ROWS = 25;
const FOLDER = '/work';
const program = document.body.dataset.program;

// What the page's tests and measurements read.
const state = {
    running: false,
    ended: null,
    firstFrameMs: null,
    tone: 0,
    tonesAsked: 0,
    tonesSounded: 0,
    audio: 'none',
    syncs: 0,
    frameWaits: 0,
    lastFrameWaitMs: null,
};
window.programPage = state;

const terminal = new Terminal({
    cols: COLUMNS,
    rows: ROWS,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", monospace',
    fontSize: 16,
    lineHeight: 1,
    scrollback: 0,
    cursorBlink: false,
    drawBoldTextInBrightColors: false,
    theme: {background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa'},
});
const screen = document.getElementById('screen');
terminal.open(screen);

// The terminal stays 80 x 25 whatever the window: the font follows it.
function fitFont() {
    const room = screen.parentElement.getBoundingClientRect();
    for (let attempt = 0; attempt < 3; ++attempt) {
        const drawn = screen.querySelector('.xterm-screen').getBoundingClientRect();
        if (drawn.width === 0 || drawn.height === 0) return;
        const scale = Math.min(room.width / drawn.width, room.height / drawn.height);
        const size = Math.max(6, Math.floor(terminal.options.fontSize * scale * 0.98));
        if (size === terminal.options.fontSize) return;
        terminal.options.fontSize = size;
    }
}
window.addEventListener('resize', fitFont);
fitFont();

// --- Output ---------------------------------------------------------

let parsed = Promise.resolve();
function write(bytes) { parsed = new Promise((resolve) => terminal.write(bytes, resolve)); }

// The terminal draws what it has parsed in the browser's next frame,
// before the callbacks asked for after the parse.
function drawn() {
    return parsed.then(() => new Promise((resolve) => requestAnimationFrame(() => resolve(0))));
}

// The first frame is what the program has written when it first waits.
let firstWait = true;
function noteFirstFrame() {
    if (!firstWait) return;
    firstWait = false;
    drawn().then(() => {
        const at = performance.now();
        const navigation = performance.getEntriesByType('navigation')[0];
        if (navigation.loadEventStart > 0) {
            state.firstFrameMs = at - navigation.loadEventStart;
            return;
        }
        window.addEventListener('load', () => {
            state.firstFrameMs = at - performance.getEntriesByType('navigation')[0].loadEventStart;
        }, {once: true});
    });
}

// Once the terminal has taken what was written and the browser has drawn it.
function awaitFrame() {
    noteFirstFrame();
    ++state.frameWaits;
    state.lastFrameWaitMs = performance.now();
    return drawn();
}

// --- Input ----------------------------------------------------------

const pending = [];
let wake = null;
const encoder = new TextEncoder();

// Keys typed before the program first reads are kept for it, in order.
function deliver(bytes) {
    if (state.ended !== null || bytes.length === 0) return;
    pending.push(bytes);
    if (wake) wake();
}
terminal.onData((text) => deliver(encoder.encode(text)));
terminal.onBinary((text) => deliver(Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff)));

// Settles when input is there, or after timeoutMs (never, for -1).
function awaitInput(timeoutMs) {
    noteFirstFrame();
    if (pending.length > 0 || timeoutMs === 0) return Promise.resolve(0);
    return new Promise((resolve) => {
        let timer = null;
        wake = () => {
            wake = null;
            if (timer !== null) clearTimeout(timer);
            resolve(0);
        };
        if (timeoutMs > 0) timer = setTimeout(wake, timeoutMs);
    });
}

function takeInput(most) {
    const taken = new Uint8Array(Math.min(most, pending.reduce((n, b) => n + b.length, 0)));
    let filled = 0;
    while (filled < taken.length) {
        const chunk = pending[0];
        const part = Math.min(chunk.length, taken.length - filled);
        taken.set(chunk.subarray(0, part), filled);
        filled += part;
        if (part === chunk.length)
            pending.shift();
        else
            pending[0] = chunk.subarray(part);
    }
    return taken;
}

// --- The speaker ----------------------------------------------------

// Browsers let a page sound only after the user has pressed a key or
// clicked on it.
const sound = document.getElementById('sound');
sound.checked = localStorage.getItem('mazewalk-sound') !== 'off';
let audio = null;
let oscillator = null;

function allowSound() {
    if (!audio) {
        audio = new AudioContext();
        audio.onstatechange = () => (state.audio = audio.state);
        state.audio = audio.state;
    }
    if (audio.state === 'suspended') audio.resume();
}
document.addEventListener('keydown', allowSound, {capture: true});
document.addEventListener('pointerdown', allowSound, {capture: true});

function startOscillator(frequency) {
    if (!audio || !sound.checked) return;
    const gain = audio.createGain();
    gain.gain.value = 0.06;
    gain.connect(audio.destination);
    oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = frequency;
    oscillator.connect(gain);
    oscillator.start();
    ++state.tonesSounded;
}

function stopOscillator() {
    if (!oscillator) return;
    oscillator.stop();
    oscillator.disconnect();
    oscillator = null;
}

function toneOn(frequency) {
    stopOscillator();
    ++state.tonesAsked;
    state.tone = frequency;
    startOscillator(frequency);
}

function toneOff() {
    stopOscillator();
    state.tone = 0;
}

sound.addEventListener('change', () => {
    localStorage.setItem('mazewalk-sound', sound.checked ? 'on' : 'off');
    stopOscillator();
    if (state.tone > 0) startOscillator(state.tone);
    terminal.focus();
});

// --- The working folder ---------------------------------------------

let fs = null;
const storage = document.getElementById('storage');
const savedFiles = document.getElementById('saved-files');
let syncing = false;
let syncAgain = false;
let syncTimer = null;

function say(text) {
    if (storage) storage.textContent = text;
}

function listSavedFiles() {
    if (!savedFiles) return;
    const names = fs.readdir(FOLDER).filter((name) => fs.isFile(fs.stat(FOLDER + '/' + name).mode));
    const chosen = savedFiles.value;
    savedFiles.replaceChildren(...names.sort().map((name) => new Option(name, name)));
    if (names.includes(chosen)) savedFiles.value = chosen;
    document.getElementById('download').disabled = names.length === 0;
}

// The folder is written through to IndexedDB once the program has
// changed it, after the program's call has returned.
function keepFolder() {
    if (syncTimer === null) syncTimer = setTimeout(syncFolder, 0);
}

function syncFolder() {
    syncTimer = null;
    if (syncing) {
        syncAgain = true;
        return;
    }
    syncing = true;
    say('Saving in this browser…');
    fs.syncfs(false, (error) => {
        syncing = false;
        if (syncAgain) {
            syncAgain = false;
            syncFolder();
            return;
        }
        ++state.syncs;
        say(error ? 'Not saved in this browser: ' + error : 'Saved in this browser.');
        listSavedFiles();
    });
}

function inFolder(path) {
    if (typeof path !== 'string') return false;
    const absolute = path.startsWith('/') ? path : fs.cwd() + '/' + path;
    return absolute.startsWith(FOLDER + '/');
}

// Every change to the folder goes through close, rename or unlink.
function watchFolder() {
    const close = fs.close;
    fs.close = (stream) => {
        const written = (stream.flags & 3) !== 0;
        const result = close(stream);
        if (written && inFolder(stream.path)) keepFolder();
        return result;
    };
    for (const name of ['rename', 'unlink']) {
        const original = fs[name];
        fs[name] = (path, ...rest) => {
            const result = original(path, ...rest);
            if (inFolder(path)) keepFolder();
            return result;
        };
    }
}

// Only a program that has files has the file system.
function openFolder(module) {
    if (!module.FS) return;
    fs = module.FS;
    fs.mkdir(FOLDER);
    fs.mount(fs.filesystems.IDBFS, {}, FOLDER);
    fs.chdir(FOLDER);
    module.addRunDependency('working folder');
    fs.syncfs(true, (error) => {
        if (error) say('This browser keeps no files here: ' + error);
        listSavedFiles();
        watchFolder();
        module.removeRunDependency('working folder');
    });
}

if (savedFiles) {
    document.getElementById('download').addEventListener('click', () => {
        const name = savedFiles.value;
        if (!name) return;
        const bytes = fs.readFile(FOLDER + '/' + name);
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
        terminal.focus();
    });
    document.getElementById('upload').addEventListener('change', async (event) => {
        const file = event.target.files[0];
        event.target.value = '';
        if (!file) return;
        fs.writeFile(FOLDER + '/' + file.name, new Uint8Array(await file.arrayBuffer()));
        listSavedFiles();
        savedFiles.value = file.name;
        keepFolder();
        terminal.focus();
    });
}

// --- The end --------------------------------------------------------

function programEnded(how) {
    state.running = false;
    state.ended = how;
    toneOff();
    pending.length = 0;
    terminal.options.disableStdin = true;
    document.getElementById('ended-text').textContent = how;
    document.getElementById('ended').hidden = false;
    document.getElementById('restart').focus();
}
document.getElementById('restart').addEventListener('click', () => location.reload());

window.Module = {
    page: {write, awaitInput, takeInput, awaitFrame, toneOn, toneOff, programEnded},
    preRun: [openFolder],
    onRuntimeInitialized() {
        state.running = true;
        terminal.focus();
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => programEnded(program + ' stopped: ' + what),
};
})();

// The page of one program: an xterm.js terminal that the program draws in
// and reads its keys and mouse from (80 x 25 cells for the classic
// programs, the window's size for those of the modern layer), keys on the screen for
// touch devices, the speaker (Web Audio), the working folder (folder.js) and
// the notice when the program has ended or could not start. The program's
// side of each call is lib/web/browser_page.cpp.
'use strict';

(function() {
const COLUMNS = 80;
const ROWS = 25;
const program = document.body.dataset.program;
// A program of the modern layer has the terminal fill the window; the
// classic programs keep 80 x 25, the font following the window.
const fillsWindow = document.body.dataset.screen === 'window';
// The program's wait for input, while it waits: input or a new size ends it.
let wake = null;

// What the page's tests and measurements read.
const state = {
    running: false,
    ended: null,
    firstFrameMs: null,
    columns: COLUMNS,
    rows: ROWS,
    tone: 0,
    tonesAsked: 0,
    tonesSounded: 0,
    audio: 'none',
    filesKept: 0,
    refusals: 0,
    storage: '',
    visitOnly: false,
    unsavedWork: false,
    frameWaits: 0,
    lastFrameWaitMs: null,
};
window.programPage = state;
// Each row of the terminal as xterm.js holds it: each cell's characters, ''
// for the second cell of a wide character.
state.cells = () => {
    const buffer = terminal.buffer.active;
    const charsOf = (cell) => (!cell ? ' ' : cell.getWidth() === 0 ? '' : cell.getChars() || ' ');
    return Array.from({length: terminal.rows}, (_, y) => {
        const line = buffer.getLine(y);
        return Array.from({length: terminal.cols}, (_, x) => charsOf(line?.getCell(x)));
    });
};

// Storage the browser blocks throws at the first touch; the page then
// remembers nothing, and works all the same.
const remembered = {
    get(key) {
        try {
            return localStorage.getItem(key);
        } catch {
            return null;
        }
    },
    set(key, value) {
        try {
            localStorage.setItem(key, value);
        } catch {
            // nothing is remembered
        }
    },
};

function showProblem(text) {
    const problem = document.getElementById('problem');
    problem.textContent = text;
    problem.hidden = false;
}

// A page opened from a file may not fetch its program: say what to do
// instead of showing a black screen.
if (location.protocol === 'file:') {
    showProblem(
        `${program} cannot start in a page opened from a file: the browser lets only ` +
        'a page from a web server load the program. Serve the folder and open it from there, ' +
        'for example with "python3 -m http.server -d build/web/site" and then ' +
        'http://localhost:8000/' +
        `${program}.html.`);
    return;
}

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
    // The Unicode widths below are the proposed API's.
    allowProposedApi: fillsWindow,
});
const screen = document.getElementById('screen');
const main = document.querySelector('main');
// The program counts columns by grapheme cluster, as utf8proc does (a CJK
// letter, an emoji with its modifier: two): the terminal does too.
if (fillsWindow) {
    terminal.loadAddon(new UnicodeGraphemesAddon.UnicodeGraphemesAddon());
    terminal.unicode.activeVersion = '15-graphemes';
}
terminal.open(screen);
terminal.textarea.setAttribute('aria-label', `Keys for ${program}`);
// The drawn rows are a picture of the program's screen, in its own colours;
// assistive technology reads the text below instead. Clicks on them reach
// the terminal around them all the same.
screen.querySelector('.xterm-rows').inert = true;

// The screen's text for assistive technology, row by row, kept as the
// terminal draws: a changed row is read out. (xterm.js's own screen-reader
// mode would also take no text from touch keyboards.)
const screenText = document.getElementById('screen-text');
const textRows = [];
let textPending = false;
terminal.onRender(() => {
    if (textPending) return;
    textPending = true;
    setTimeout(() => {
        textPending = false;
        const buffer = terminal.buffer.active;
        while (textRows.length < terminal.rows)
            textRows.push(screenText.appendChild(document.createElement('div')));
        while (textRows.length > terminal.rows)
            textRows.pop().remove();
        textRows.forEach((row, y) => {
            const text = buffer.getLine(y)?.translateToString(true) ?? '';
            if (row.textContent !== text) row.textContent = text;
        });
    }, 100);
});

// The terminal stays 80 x 25 whatever the window: the font follows the room
// the rest of the page leaves it. Below the smallest font the page scrolls.
const SMALLEST_FONT = 4;
function fitFont() {
    const others = [...document.body.children]
                       .filter((element) => element !== main)
                       .reduce((sum, element) => sum + element.getBoundingClientRect().height, 0);
    const room = {width: main.clientWidth, height: window.innerHeight - others};
    for (let attempt = 0; attempt < 4; ++attempt) {
        const drawn = screen.querySelector('.xterm-screen').getBoundingClientRect();
        if (drawn.width === 0 || drawn.height === 0) return;
        const scale = Math.min(room.width / drawn.width, room.height / drawn.height);
        const size = Math.max(SMALLEST_FONT, Math.floor(terminal.options.fontSize * scale * 0.98));
        if (size === terminal.options.fontSize) return;
        terminal.options.fontSize = size;
    }
}
// A program of the modern layer gets as many cells as the room holds at the
// font's size, never fewer than it asks for (the screen then scrolls), and
// the next size whenever the window changes; a change wakes the program.
let minimum = {columns: 1, rows: 1};
let fit = null;
function fitTerminal() {
    const proposed = fit.proposeDimensions();
    if (!proposed || !(proposed.cols > 0) || !(proposed.rows > 0)) return;
    const columns = Math.max(minimum.columns, proposed.cols);
    const rows = Math.max(minimum.rows, proposed.rows);
    if (columns !== terminal.cols || rows !== terminal.rows) terminal.resize(columns, rows);
}
function fillWindow(columns, rows) {
    minimum = {columns, rows};
    fitTerminal();
}
function terminalSize() { return {columns: terminal.cols, rows: terminal.rows}; }
terminal.onResize(({cols, rows}) => {
    state.columns = cols;
    state.rows = rows;
    if (wake) wake();
});
if (fillsWindow) {
    fit = new FitAddon.FitAddon();
    terminal.loadAddon(fit);
    new ResizeObserver(fitTerminal).observe(screen);
    fitTerminal();
} else {
    new ResizeObserver(fitFont).observe(document.body);
    window.addEventListener('resize', fitFont);
    fitFont();
}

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
const encoder = new TextEncoder();

// Keys typed before the program first reads are kept for it, in order.
function deliver(bytes) {
    if (state.ended !== null || bytes.length === 0) return;
    pending.push(bytes);
    noteWork();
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

// --- The page's own keys --------------------------------------------

// Ctrl-C copies a selection (Shift and the mouse select, as the program has
// the mouse) and is Ctrl-C to the program without one; Ctrl-V pastes as
// the terminal pastes; Ctrl-] leaves the terminal for the page's controls.
// The browser's own copy and paste do the work: the terminal lets them be.
const plainCtrl = (event) => event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey;
terminal.attachCustomKeyEventHandler((event) => {
    if (plainCtrl(event) && event.code === 'KeyC' && terminal.hasSelection()) {
        if (event.type === 'keydown') setTimeout(() => terminal.clearSelection(), 0);
        return false;
    }
    if (plainCtrl(event) && event.code === 'KeyV') return false;
    if (plainCtrl(event) && event.code === 'BracketRight') {
        if (event.type === 'keydown') {
            event.preventDefault();
            leaveTerminal();
        }
        return false;
    }
    return true;
});

// A control clicked with the mouse hands the keys back to the program; one
// worked from the keyboard keeps them.
document.querySelector('header').addEventListener('click', (event) => {
    const control = event.target.closest('button, input[type=checkbox]');
    if (control && event.detail > 0 && state.running) setTimeout(() => terminal.focus(), 0);
});

function leaveTerminal() {
    document.querySelector('header a, header button, header input, header select').focus();
}

// --- Keys on the screen ---------------------------------------------

// Each sends what its key on a keyboard sends; the digits show while a
// field is edited, which is when the program shows its cursor.
const keys = document.getElementById('keys');
const showKeys = document.getElementById('show-keys');
const KEY_BYTES = {
    Escape: () => '\x1b',
    Enter: () => '\r',
    Tab: () => '\t',
    Backspace: () => '\x7f',
    ArrowUp: () => arrow('A'),
    ArrowDown: () => arrow('B'),
    ArrowRight: () => arrow('C'),
    ArrowLeft: () => arrow('D'),
};
function arrow(final) {
    return (terminal.modes.applicationCursorKeysMode ? '\x1bO' : '\x1b[') + final;
}
for (const button of keys.querySelectorAll('button')) {
    // A key on the screen leaves the focus where it was, so that a touch
    // keyboard stays as it is and a tap on the screen is not a first click.
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
        const key = button.dataset.key;
        terminal.input(KEY_BYTES[key] ? KEY_BYTES[key]() : key, true);
    });
}
function setFieldEdited(edited) { keys.classList.toggle('field', edited); }
for (const final of ['h', 'l']) {
    terminal.parser.registerCsiHandler({prefix: '?', final}, (params) => {
        if (params.includes(25)) setFieldEdited(final === 'h');
        return false;
    });
}

function setKeysShown(shown) {
    keys.hidden = !shown;
    showKeys.setAttribute('aria-pressed', String(shown));
    if (!fillsWindow) fitFont();
}
const touchDevice = matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
const keysChoice = remembered.get('on-screen-keys');
setKeysShown(keysChoice === null ? touchDevice : keysChoice === 'on');
showKeys.addEventListener('click', () => {
    setKeysShown(keys.hidden);
    remembered.set('on-screen-keys', keys.hidden ? 'off' : 'on');
});

// --- Focus ----------------------------------------------------------

// The click that brings the focus back to the terminal only does that: it
// is no click in the program. A click into a window that had lost the focus
// is such a click too.
let terminalFocused = false;
let windowFocusedAt = -Infinity;
terminal.textarea.addEventListener('focus', () => (terminalFocused = true));
terminal.textarea.addEventListener('blur', () => (terminalFocused = false));
let windowLeft = false;
window.addEventListener('blur', () => (windowLeft = true));
window.addEventListener('focus', () => {
    if (windowLeft) windowFocusedAt = performance.now();
    windowLeft = false;
});
const WINDOW_FOCUS_CLICK_MS = 300;
screen.addEventListener('mousedown', (event) => {
    if (terminalFocused && performance.now() - windowFocusedAt > WINDOW_FOCUS_CLICK_MS) return;
    event.stopPropagation();
    event.preventDefault();
    terminal.focus();
}, {capture: true});

// Whenever the page shows, back from another page too, keys go to the program.
window.addEventListener('pageshow', () => state.running && terminal.focus());
document.addEventListener('visibilitychange', () => {
    const nowhere = document.activeElement === document.body || !document.activeElement;
    if (!document.hidden && state.running && nowhere) terminal.focus();
});

// --- Leaving with unsaved work ---------------------------------------

// A program with files has work to lose once it has had a key or a click
// since its last save; leaving the page then asks first.
let hasFiles = false;
function askBeforeLeaving(event) {
    event.preventDefault();
    event.returnValue = '';
}
function noteWork() {
    if (!hasFiles || state.unsavedWork || !state.running) return;
    state.unsavedWork = true;
    window.addEventListener('beforeunload', askBeforeLeaving);
}
function workSaved() {
    state.unsavedWork = false;
    window.removeEventListener('beforeunload', askBeforeLeaving);
}

// --- The speaker ----------------------------------------------------

// Browsers let a page sound only after the user has pressed a key or
// clicked on it.
const sound = document.getElementById('sound');
sound.checked = remembered.get('mazewalk-sound') !== 'off';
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
    remembered.set('mazewalk-sound', sound.checked ? 'on' : 'off');
    stopOscillator();
    if (state.tone > 0) startOscillator(state.tone);
});

// --- The end --------------------------------------------------------

function programEnded(how) {
    state.running = false;
    state.ended = how;
    toneOff();
    workSaved();
    pending.length = 0;
    terminal.options.disableStdin = true;
    document.getElementById('ended-text').textContent = how;
    const output = document.getElementById('ended-output');
    output.textContent = said.join('\n');
    output.hidden = said.length === 0;
    document.getElementById('ended').hidden = false;
    document.getElementById('restart').focus();
}
document.getElementById('restart').addEventListener('click', () => location.reload());

// --- The start ------------------------------------------------------

// What the program wrote on its standard output and error, shown when it
// has ended, as a shell shows it after the program gives the terminal back.
const said = [];
function programSaid(text) { said.push(text); }

let folder = null;
const page = {
    write,
    awaitInput,
    takeInput,
    awaitFrame,
    toneOn,
    toneOff,
    programEnded,
    fillWindow,
    terminalSize,
    closeFile: (stream) => folder.closeFile(stream),
};

window.Module = {
    page,
    // Only a program that has files has the file system.
    preRun: [(module) => {
        if (!module.FS) return;
        hasFiles = true;
        folder = openWorkingFolder(module, {state, workSaved});
    }],
    onRuntimeInitialized() {
        state.running = true;
        terminal.focus();
    },
    print: (text) => {
        programSaid(text);
        console.log(text);
    },
    printErr: (text) => {
        programSaid(text);
        console.warn(text);
    },
    onAbort: (what) => {
        programEnded(`${program} stopped: ${what}`);
        showProblem(`${program} could not go on (${what}). Reload the page to start it again.`);
    },
};

const script = document.createElement('script');
script.src = `${program}.js`;
script.onerror = () => showProblem(
    `${program} could not be loaded from the site (${program}.js). Reload the page; if that ` +
    'does not help, the site is not whole.');
document.body.appendChild(script);
})();

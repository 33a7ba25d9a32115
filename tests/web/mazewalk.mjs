// mazewalk as a test drives it in its page: the demo grid on the screen, the
// way it paints, its menus walked by keys, Load and Save, the wall editor.
import {openPage, pressKeys, waitForNoText, waitForPageState, waitForScreen, waitForText} from './browser.mjs';

// The 8 x 8 demo grid lies at rows 8 to 15, each maze cell two screen cells
// wide from column 32; free cells are blue and walls red.
export const GRID_TOP = 8;
export const GRID_LEFT = 32;
export const GRID_SIZE = 8;
export const FREE = '#0000aa';
export const WALL = '#aa0000';

// From (0, 0) to (7, 7) through the demo maze, as row, column.
export const WAY_THERE = [
    [0, 0],
    [0, 1],
    [1, 1],
    [1, 2],
    [1, 3],
    [1, 4],
    [2, 4],
    [2, 5],
    [3, 5],
    [3, 6],
    [3, 7],
    [4, 7],
    [5, 7],
    [6, 7],
    [7, 7],
];

// The grid cells whose two halves are painted neither as free nor as wall.
export function paintedWay(screen) {
    const way = [];
    for (let row = 0; row < GRID_SIZE; ++row) {
        for (let column = 0; column < GRID_SIZE; ++column) {
            const halves = [0, 1].map((h) => screen[GRID_TOP + row][GRID_LEFT + 2 * column + h]);
            if (halves.every((cell) => cell.background !== FREE && cell.background !== WALL)) {
                way.push([row, column]);
            }
        }
    }
    return way;
}

export const sameWay = (a, b) => JSON.stringify([...a].sort()) === JSON.stringify([...b].sort());

export async function openMazewalk(browser, site) {
    const page = await openPage(browser, `${site.url}mazewalk.html`);
    await waitForText(page, 'Options');
    return page;
}

// Keys, then a wait for the text they bring.
export async function keysUntil(page, keys, text) {
    await pressKeys(page, keys);
    return waitForText(page, text);
}

// Esc, then a wait until the text is gone, so that the next key is not read
// as the rest of an escape sequence.
export async function escapeUntilGone(page, text) {
    await pressKeys(page, ['Escape']);
    await waitForNoText(page, text);
}

// From the bar with Demo highlighted: the speed set to 10 (no pause), back
// on the bar.
export async function setFullSpeed(page) {
    await keysUntil(page, ['ArrowRight', 'ArrowRight', 'Enter', 'Enter'], 'Enter searching speed:');
    await pressKeys(page, ['Backspace']);
    await page.keyboard.type('10');
    await pressKeys(page, ['Enter']);
    await waitForNoText(page, 'Enter searching speed:');
    await escapeUntilGone(page, 'Searching speed');
    await pressKeys(page, ['ArrowLeft', 'ArrowLeft']);
}

export async function waitForWay(page, way) {
    return waitForScreen(page, (screen) => sameWay(paintedWay(screen), way), 'painted way');
}

// From the bar with Demo highlighted: Options, File funktions, then Load or
// Save with the name typed over the proposed 1.lab; back on the bar.
export async function fileCommand(page, command, name) {
    await keysUntil(page, ['ArrowRight', 'ArrowRight', 'Enter'], 'File funktions');
    await keysUntil(page, ['ArrowDown', 'ArrowDown', 'Enter'], 'Save');
    const prompt = command === 'Save' ? 'Which file save to?' : 'Which file to open';
    await keysUntil(page, command === 'Save' ? ['ArrowDown', 'Enter'] : ['Enter'], prompt);
    await pressKeys(page, Array(5).fill('Backspace'));
    await page.keyboard.type(name);
    await pressKeys(page, ['Enter']);
    return waitForNoText(page, prompt);
}

export async function backToTheBar(page) {
    await escapeUntilGone(page, 'Load');
    await escapeUntilGone(page, 'File funktions');
    await pressKeys(page, ['ArrowLeft', 'ArrowLeft']);
}

// From the bar with Demo highlighted: Design, Define walls of current
// labirint; the grid's walls (red) as row, column, as the editor first shows
// them; back on the bar.
export async function wallsInTheEditor(page) {
    await keysUntil(page, ['ArrowRight', 'Enter'], 'Define walls of current labirint');
    await pressKeys(page, ['ArrowDown', 'ArrowDown', 'Enter']);
    const screen = await waitForScreen(
        page, (s) => s[GRID_TOP][GRID_LEFT - 1].background === WALL, 'the wall editor');
    const walls = [];
    for (let row = 0; row < GRID_SIZE; ++row) {
        for (let column = 0; column < GRID_SIZE; ++column) {
            if (screen[GRID_TOP + row][GRID_LEFT + 2 * column + 1].background === WALL) {
                walls.push([row, column]);
            }
        }
    }
    // Esc ends the editor; Enter takes the first free cell as the start and
    // again as the target; Esc closes the menu. Keys are read in the order typed.
    await pressKeys(page, ['Escape', 'Enter', 'Enter']);
    await escapeUntilGone(page, 'Start search');
    await pressKeys(page, ['ArrowLeft']);
    return walls;
}

// Files kept in the browser's storage (or, with none, for the visit), by a
// save or an upload.
export function filesKept(page) { return page.evaluate(() => window.programPage.filesKept); }

export async function waitForFilesKept(page, count) {
    await waitForPageState(page, `window.programPage.filesKept >= ${count}`, `${count} files kept`);
}

// The maze file format: rows, columns, then 1 for a wall and 2 for a free
// cell, row by row.
export function mazeFile(rows) {
    return Buffer.from([
        rows.length, rows[0].length,
        ...rows.flatMap((row) => [...row].map((c) => (c === '#' ? 1 : 2)))
    ]);
}

// The pages of the modern layer's programs, form and contacts, in headless
// Chromium: a terminal that fills the window and follows it, the form's
// dialog centred again after a resize, names in CJK and emoji taking in the
// page's terminal the columns the program gives them, the book kept in the
// browser; and the classic programs' pages still on 80 x 25 cells.
import assert from 'node:assert/strict';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {launchBrowser, openPage, waitForPageState} from './browser.mjs';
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

const WAIT_MS = 10000;

async function openProgram(name) {
    const page = await openPage(chromium.browser, `${site.url}${name}.html`);
    await waitForPageState(page, () => window.programPage.running, `${name} running`);
    return page;
}

// The terminal's rows as xterm.js holds them, each cell's characters (a
// wide character's second cell as ''), from its buffer.
function terminalCells(page) { return page.evaluate(() => window.programPage.cells()); }

const rowText = (row) => row.join('');

async function waitForRows(page, check, what) {
    const deadline = Date.now() + WAIT_MS;
    for (;;) {
        const rows = await terminalCells(page);
        if (check(rows)) return rows;
        if (Date.now() > deadline)
            throw new Error(`no ${what} on the screen:\n${rows.map(rowText).join('\n')}`);
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

// The form's dialog: its frame's corners, in cells.
function dialogBox(rows) {
    const top = rows.findIndex((row) => rowText(row).includes('New maze'));
    if (top < 0) return null;
    const left = rows[top].indexOf('╔');
    const right = rows[top].indexOf('╗');
    const bottom = rows.findIndex((row, y) => y > top && row[left] === '╚');
    return {left, right, top, bottom};
}

function centred(box, columns, rows) {
    if (!box || box.bottom < 0) return false;
    const width = box.right - box.left + 1;
    const height = box.bottom - box.top + 1;
    return Math.abs(box.left - (columns - width) / 2) <= 1 &&
        Math.abs(box.top - (rows - height) / 2) <= 1;
}

function pageSize(page) {
    return page.evaluate(() => ({
                             columns: window.programPage.columns,
                             rows: window.programPage.rows,
                         }));
}

describe('form', () => {
    test('fills the window, and centres its dialog again after a resize', async () => {
        const page = await openProgram('form');
        const room = await page.$eval('#screen', (element) => {
            const drawn = element.querySelector('.xterm-screen').getBoundingClientRect();
            return {
                width: element.clientWidth,
                height: element.clientHeight,
                drawnWidth: drawn.width,
                drawnHeight: drawn.height,
            };
        });
        const size = await pageSize(page);
        const cell = {width: room.drawnWidth / size.columns, height: room.drawnHeight / size.rows};
        assert.ok(size.columns > 80 && size.rows > 25, JSON.stringify(size));
        assert.ok(room.width - room.drawnWidth < cell.width * 2, JSON.stringify(room));
        assert.ok(room.height - room.drawnHeight < cell.height, JSON.stringify(room));
        await waitForRows(
            page, (rows) => centred(dialogBox(rows), size.columns, size.rows),
            'the dialog centred');

        await page.setViewport({width: 1600, height: 1000});
        await page.waitForFunction(
            (columns) => window.programPage.columns > columns, {timeout: WAIT_MS}, size.columns);
        const wider = await pageSize(page);
        assert.ok(wider.rows > size.rows, JSON.stringify(wider));
        const rows = await waitForRows(
            page,
            (rows) =>
                rows.length === wider.rows && centred(dialogBox(rows), wider.columns, wider.rows),
            'the dialog centred on the new size');
        assert.equal(rows[0].length, wider.columns);
        assert.deepEqual(page.faults, []);
        await page.close();
    });

    test('shows the line it reports once it has ended', async () => {
        const page = await openProgram('form');
        await waitForRows(page, (rows) => dialogBox(rows) !== null, 'the dialog');
        await page.keyboard.type('Zoé');
        await page.keyboard.press('Enter');
        await waitForPageState(page, () => window.programPage.ended !== null, 'the end');
        const output = await page.$eval('#ended-output', (element) => element.textContent);
        assert.match(output, /^name=Zoé rows=10 /);
        await page.close();
    });
});

describe('contacts', () => {
    const BOOK = [['李雷', '555 0101'], ['Zoë 🙂', '555 0102'], ['Søren 👍🏽', '555 0103']];
    const bookFile = () => BOOK.map(([name, phone]) => `${name}\t${phone}\thome\n`).join('');

    // Where each phone begins on the page, in pixels, once the page has drawn
    // what the terminal's buffer holds.
    async function phoneLefts(page) {
        const phones = BOOK.map(([, phone]) => phone);
        await page.waitForFunction((phones) => {
            const rows = [...document.querySelectorAll('.xterm-rows > div')];
            return phones.every((phone) => rows.some((row) => row.textContent.includes(phone)));
        }, {timeout: WAIT_MS}, phones);
        return page.evaluate((phones) => {
            const rows = [...document.querySelectorAll('.xterm-rows > div')];
            return phones.map((phone) => {
                const row = rows.find((element) => element.textContent.includes(phone));
                const walker = document.createTreeWalker(row, NodeFilter.SHOW_TEXT);
                for (let node = walker.nextNode(); node; node = walker.nextNode()) {
                    const at = node.textContent.indexOf(phone.slice(0, 3));
                    if (at < 0) continue;
                    const range = document.createRange();
                    range.setStart(node, at);
                    range.setEnd(node, at + 1);
                    return range.getBoundingClientRect().left;
                }
                return null;
            });
        }, phones);
    }

    const kept = (page) => page.evaluate(() => window.programPage.filesKept);
    const hasText = (rows, text) => rows.some((row) => rowText(row).includes(text));

    test(
        'gives CJK and emoji names the columns the program gives them, and keeps the book',
        async () => {
            const page = await openProgram('contacts');
            const scratch = mkdtempSync(join(tmpdir(), 'contacts-web-test-'));
            writeFileSync(join(scratch, 'contacts.tsv'), bookFile());
            await (await page.$('#upload')).uploadFile(join(scratch, 'contacts.tsv'));
            await page.waitForFunction(() => window.programPage.filesKept > 0, {timeout: WAIT_MS});
            rmSync(scratch, {recursive: true, force: true});
            await page.reload({waitUntil: 'load'});
            await waitForPageState(page, () => window.programPage.running, 'contacts again');
            const rows = await waitForRows(
                page, (rows) => BOOK.every(([name]) => hasText(rows, name)), 'the book');

            // In the terminal's buffer each phone starts in the same cell, and
            // on the page at the same place.
            const phoneColumns = BOOK.map(([name, phone]) => {
                const row = rows.find((cells) => rowText(cells).includes(name));
                return row.findIndex((_, x) => row.slice(x, x + 3).join('') === phone.slice(0, 3));
            });
            assert.ok(phoneColumns[0] > 0, `${phoneColumns}`);
            assert.equal(new Set(phoneColumns).size, 1, `one phone column: ${phoneColumns}`);
            const lefts = await phoneLefts(page);
            assert.ok(lefts.every((left) => left !== null), JSON.stringify(lefts));
            assert.ok(
                Math.max(...lefts) - Math.min(...lefts) < 0.5,
                `the phones line up on the page: ${lefts}`);

            // A contact added is kept at once, and there after a reload.
            const before = await kept(page);
            await page.keyboard.press('Insert');
            await waitForRows(page, (rows) => hasText(rows, 'New contact'), 'the dialog');
            await page.keyboard.type('Ada');
            await page.keyboard.press('Tab');
            await page.keyboard.type('555 0104');
            await page.keyboard.press('Enter');
            await page.waitForFunction(
                (before) => window.programPage.filesKept > before, {timeout: WAIT_MS}, before);
            await page.reload({waitUntil: 'load'});
            await waitForPageState(page, () => window.programPage.running, 'contacts again');
            await waitForRows(
                page, (rows) => hasText(rows, '555 0104') && hasText(rows, '李雷'),
                'the book with Ada, from the browser');
            assert.deepEqual(page.faults, []);
            await page.close();
        });
});

describe('classic pages', () => {
    test('stay 80 x 25 in any window', async () => {
        for (const name of ['mazewalk', 'numprompt', 'menudemo', 'buttondemo']) {
            const page = await openProgram(name);
            for (const viewport of [{width: 1920, height: 1080}, {width: 500, height: 400}]) {
                await page.setViewport(viewport);
                await new Promise((resolve) => setTimeout(resolve, 100));
                const size = await page.evaluate(
                    () => ({
                        columns: window.programPage.columns,
                        rows: document.querySelectorAll('.xterm-rows > div').length,
                    }));
                assert.deepEqual(size, {columns: 80, rows: 25}, `${name} at ${viewport.width}`);
            }
            await page.close();
        }
    });
});

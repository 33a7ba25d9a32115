// The four programs in their web pages, in headless Chromium: what a user
// sees on load, keys and clicks, files kept in the browser's storage, the
// page's notice when a program ends, and a page console with no error.
import assert from 'node:assert/strict';
import {mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {clickCell, launchBrowser, openPage, pressKeys, readScreen, rowText, screenText, waitForNoText, waitForPageState, waitForScreen, waitForText,} from './browser.mjs';
import {backToTheBar, escapeUntilGone, fileCommand, filesKept, FREE, GRID_LEFT, GRID_SIZE, GRID_TOP, keysUntil, mazeFile, openMazewalk as openMazewalkPage, paintedWay, setFullSpeed, waitForFilesKept, waitForWay, WALL, wallsInTheEditor, WAY_THERE} from './mazewalk.mjs';
import {serveSite} from './site_server.mjs';

let site;
let chromium;
let scratch;

before(async () => {
    site = await serveSite(process.env.SITE_DIR);
    chromium = await launchBrowser();
    scratch = mkdtempSync(join(tmpdir(), 'mazewalk-web-test-'));
});

after(async () => {
    await chromium?.close();
    await site?.close();
    if (scratch) rmSync(scratch, {recursive: true, force: true});
});

async function openProgram(name) { return openPage(chromium.browser, `${site.url}${name}.html`); }

const openMazewalk = () => openMazewalkPage(chromium.browser, site);

function assertNoFaults(page) { assert.deepEqual(page.faults, [], 'the page logged faults'); }

describe('mazewalk', () => {
    test('shows its menu bar on load', async () => {
        const page = await openMazewalk();
        const bar = rowText(await readScreen(page), 2);
        for (const label of ['Demo', 'Design', 'Options', 'About']) {
            assert.ok(bar.includes(label), `"${label}" on the bar: ${bar}`);
        }
        assertNoFaults(page);
        await page.close();
    });

    test('searches the demo maze and paints its way in the PC colours', async () => {
        const page = await openMazewalk();
        await setFullSpeed(page);
        await pressKeys(page, ['Enter']);
        const screen = await waitForWay(page, WAY_THERE);
        const wayColours =
            new Set(WAY_THERE.map(([r, c]) => screen[GRID_TOP + r][GRID_LEFT + 2 * c].background));
        assert.equal(wayColours.size, 1, `one colour for the way: ${[...wayColours]}`);
        const grid = screen.slice(GRID_TOP, GRID_TOP + GRID_SIZE)
                         .flatMap((row) => row.slice(GRID_LEFT, GRID_LEFT + 2 * GRID_SIZE));
        assert.ok(grid.some((cell) => cell.background === WALL), 'walls in red #AA0000');
        assert.ok(grid.some((cell) => cell.background === FREE), 'free cells in blue #0000AA');
        await pressKeys(page, ['Space']);
        await waitForNoText(page, '\u2554\u2550\u2550');
        assertNoFaults(page);
        await page.close();
    });

    test('opens a pull-down and a message box by keys', async () => {
        const page = await openMazewalk();
        await keysUntil(page, ['ArrowRight', 'Enter'], 'Clear the labirint');
        await keysUntil(
            page, ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter'],
            'You must first define a new labirint!');
        await pressKeys(page, ['Space']);
        const screen = await waitForNoText(page, 'You must first define');
        assert.ok(screenText(screen).includes('Clear the labirint'), 'Design stays open');
        await escapeUntilGone(page, 'Clear the labirint');
        assertNoFaults(page);
        await page.close();
    });

    // The bar's labels lie on row 2 (Design on columns 7 to 12); Design opens
    // under it with "Clear the labirint" on row 14.
    test('opens a pull-down and a message box by clicks', async () => {
        const page = await openMazewalk();
        await clickCell(page, 9, 2);
        await waitForText(page, 'Start search');
        await clickCell(page, 40, 20, 'right');
        await waitForNoText(page, 'Start search');
        await clickCell(page, 9, 2);
        await waitForText(page, 'Clear the labirint');
        await clickCell(page, 5, 14);
        await waitForText(page, 'You must first define a new labirint!');
        await clickCell(page, 70, 22);
        const screen = await waitForNoText(page, 'You must first define');
        assert.ok(screenText(screen).includes('Clear the labirint'), 'Design stays open');
        await clickCell(page, 70, 22);
        await waitForNoText(page, 'Start search');
        assertNoFaults(page);
        await page.close();
    });

    test('shows both About pages', async () => {
        const page = await openMazewalk();
        await keysUntil(page, ['ArrowLeft', 'Enter'], 'Laboratory work number 2');
        await pressKeys(page, ['Space']);
        await waitForText(page, 'If you have liked this library,');
        await pressKeys(page, ['Space']);
        await waitForNoText(page, 'If you have liked this library,');
        assertNoFaults(page);
        await page.close();
    });

    test('keeps a saved maze in the browser across a reload', async () => {
        let page = await openMazewalk();
        await setFullSpeed(page);
        await pressKeys(page, ['Enter']);
        await waitForWay(page, WAY_THERE);
        await pressKeys(page, ['Space']);
        await waitForNoText(page, '\u2554\u2550\u2550');
        const saved = await wallsInTheEditor(page);
        assert.ok(saved.length > 0, 'the demo maze has walls');
        const kept = await filesKept(page);
        await fileCommand(page, 'Save', 'kept.lab');
        await waitForFilesKept(page, kept + 1);
        await page.close();

        page = await openMazewalk();
        const loaded = screenText(await fileCommand(page, 'Load', 'kept.lab'));
        assert.ok(!loaded.includes('Not open file'), loaded);
        await backToTheBar(page);
        assert.deepEqual(await wallsInTheEditor(page), saved);
        assertNoFaults(page);
        await page.close();
    });

    test('takes an uploaded maze, saves it again and downloads the copy', async () => {
        const maze = mazeFile(['#...', '..#.', '.#..']);
        const uploaded = join(scratch, 'small.lab');
        writeFileSync(uploaded, maze);
        const downloads = mkdtempSync(join(scratch, 'downloads-'));

        const page = await openMazewalk();
        const client = await page.createCDPSession();
        await client.send(
            'Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
        const kept = await filesKept(page);
        await (await page.$('#upload')).uploadFile(uploaded);
        await waitForFilesKept(page, kept + 1);
        assert.ok((await page.$$eval('#saved-files option', (o) => o.map((e) => e.value)))
                      .includes('small.lab'));

        const loaded = screenText(await fileCommand(page, 'Load', 'small.lab'));
        assert.ok(!loaded.includes('Not open file') && !loaded.includes('Not a labirint'), loaded);
        await backToTheBar(page);
        await fileCommand(page, 'Save', 'copy.lab');
        await waitForFilesKept(page, kept + 2);

        await page.select('#saved-files', 'copy.lab');
        await page.click('#download');
        const deadline = Date.now() + 10000;
        while (!readdirSync(downloads).includes('copy.lab') && Date.now() < deadline) {
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        assert.deepEqual(readFileSync(join(downloads, 'copy.lab')), maze);
        assertNoFaults(page);
        await page.close();
    });

    test('refuses an uploaded file that is no maze', async () => {
        const bad = join(scratch, 'bad.lab');
        writeFileSync(bad, Buffer.from([1, 5, 2, 2, 2, 2, 2]));
        const page = await openMazewalk();
        const kept = await filesKept(page);
        await (await page.$('#upload')).uploadFile(bad);
        await waitForFilesKept(page, kept + 1);
        await fileCommand(page, 'Load', 'bad.lab');
        await waitForText(page, 'Not a labirint file!');
        assertNoFaults(page);
        await page.close();
    });

    test('ends on Esc from the bar, says so and starts again', async () => {
        const page = await openMazewalk();
        await pressKeys(page, ['Escape']);
        await waitForPageState(page, 'window.programPage.ended !== null', 'the end');
        assert.equal(await page.$eval('#ended-text', (e) => e.textContent), 'mazewalk has ended.');
        assert.equal(await page.$eval('#ended', (e) => e.hidden), false);
        await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.click('#restart')]);
        await waitForText(page, 'Options');
        assertNoFaults(page);
        await page.close();
    });

    test('is ended by Ctrl-C', async () => {
        const page = await openMazewalk();
        await keysUntil(page, ['ArrowRight', 'Enter'], 'Start search');
        await page.keyboard.down('Control');
        await page.keyboard.press('c');
        await page.keyboard.up('Control');
        await waitForPageState(page, 'window.programPage.ended !== null', 'the end');
        assert.equal(
            await page.$eval('#ended-text', (e) => e.textContent), 'mazewalk was ended by Ctrl-C.');
        assertNoFaults(page);
        await page.close();
    });

    // Browsers let a page sound only after a key or a click on it; the menu
    // bar clicks the speaker at every move.
    test('sounds its tones after the first key, and not with Sound off', async () => {
        const page = await openMazewalk();
        const sound = () => page.evaluate(() => {
            const {audio, tonesAsked, tonesSounded} = window.programPage;
            return {audio, tonesAsked, tonesSounded};
        });
        assert.deepEqual(await sound(), {audio: 'none', tonesAsked: 0, tonesSounded: 0});
        await pressKeys(page, ['ArrowRight']);
        await waitForPageState(page, 'window.programPage.tonesAsked >= 1', 'a tone');
        const first = await sound();
        assert.equal(first.audio, 'running');
        assert.equal(first.tonesSounded, first.tonesAsked);

        await page.click('#sound');
        await pressKeys(page, ['ArrowRight']);
        await waitForPageState(
            page, `window.programPage.tonesAsked > ${first.tonesAsked}`, 'a tone');
        assert.equal((await sound()).tonesSounded, first.tonesSounded, 'silent with Sound off');
        await page.click('#sound');
        assertNoFaults(page);
        await page.close();
    });

    test('keeps its 80 x 25 screen inside a small window', async () => {
        const page = await openMazewalk();
        await page.setViewport({width: 640, height: 420});
        await page.waitForFunction(() => {
            const screen = document.querySelector('.xterm-screen').getBoundingClientRect();
            return screen.right <= innerWidth && screen.bottom <= innerHeight;
        }, {timeout: 5000});
        const screen = await readScreen(page);
        assert.equal(screen.length, 25);
        assert.ok(rowText(screen, 2).includes('About'));
        assertNoFaults(page);
        await page.close();
    });
});

// --- The demos --------------------------------------------------------------

describe('numprompt', () => {
    test('refuses 70 and accepts 7', async () => {
        const page = await openProgram('numprompt');
        await waitForText(page, 'Input number: (0 < n < 20)');
        await pressKeys(page, ['ArrowRight', 'Backspace']);
        await page.keyboard.type('70');
        await keysUntil(page, ['Enter'], 'Number out of range!');
        await pressKeys(page, ['Space']);
        await waitForNoText(page, 'Number out of range!');
        // The field is edited afresh, with the cursor on its first character.
        await pressKeys(page, ['ArrowRight', 'ArrowRight', 'Backspace', 'Backspace']);
        await page.keyboard.type('7');
        await pressKeys(page, ['Enter']);
        await waitForPageState(page, 'window.programPage.ended !== null', 'the end');
        const screen = await readScreen(page);
        assert.ok(!screenText(screen).includes('Input number'), 'the screen is cleared');
        assert.equal(await page.$eval('#ended-text', (e) => e.textContent), 'numprompt has ended.');
        assertNoFaults(page);
        await page.close();
    });
});

describe('menudemo', () => {
    // The labels on row 1: Brax at column 1, Unda 6, Sorp 11, Halvern 16.
    const LABELS = [['Brax', 1], ['Unda', 6], ['Sorp', 11], ['Halvern', 16]];

    // The label whose background stands out from the others'.
    function highlighted(screen) {
        const backgrounds = LABELS.map(([, column]) => screen[1][column].background);
        const odd =
            LABELS.filter((_, i) => backgrounds.filter((b) => b === backgrounds[i]).length === 1);
        return odd.length === 1 ? odd[0][0] : null;
    }

    test('walks its bar with Left and Right and ends on Esc', async () => {
        const page = await openProgram('menudemo');
        const first = await waitForText(page, 'Halvern');
        assert.equal(highlighted(first), 'Brax');
        for (const [key, label] of [
                 ['ArrowRight', 'Unda'], ['ArrowRight', 'Sorp'], ['ArrowRight', 'Halvern'],
                 ['ArrowLeft', 'Sorp']]) {
            await pressKeys(page, [key]);
            await waitForScreen(
                page, (screen) => highlighted(screen) === label, `${label} highlighted`);
        }
        await clickCell(page, 7, 1);
        await waitForScreen(page, (screen) => highlighted(screen) === 'Unda', 'Unda clicked');
        await pressKeys(page, ['Escape']);
        await waitForPageState(page, 'window.programPage.ended !== null', 'the end');
        assertNoFaults(page);
        await page.close();
    });
});

describe('buttondemo', () => {
    for (const [how, press] of [
             ['a key', (page) => pressKeys(page, ['Enter'])],
             ['a click', (page) => clickCell(page, 40, 12)],
    ]) {
        test(`is pressed by ${how} and leaves its button on the screen`, async () => {
            const page = await openProgram('buttondemo');
            await waitForText(page, 'OK');
            assert.equal(await page.evaluate(() => window.programPage.ended), null);
            await press(page);
            await waitForPageState(page, 'window.programPage.ended !== null', 'the end');
            assert.equal(
                await page.$eval('#ended-text', (e) => e.textContent), 'buttondemo has ended.');
            assert.ok(screenText(await readScreen(page)).includes('OK'), 'the button stays');
            assertNoFaults(page);
            await page.close();
        });
    }
});

describe('README', () => {
    test('is a page of the site, its pictures from the site', async () => {
        const page = await openPage(chromium.browser, `${site.url}README.html`);
        const pictures =
            await page.$$eval('img', (images) => images.map((i) => i.naturalWidth > 0));
        assert.ok(pictures.length > 0 && pictures.every(Boolean), JSON.stringify(pictures));
        assert.match(await page.$eval('main', (e) => e.textContent), /In a web page/);
        assertNoFaults(page);
        await page.close();
    });
});

describe('index', () => {
    test('shows the six programs with their pictures', async () => {
        const page = await openPage(chromium.browser, site.url);
        const entries = await page.$$eval(
            '.programs li',
            (items) => items.map((item) => ({
                                     link: item.querySelector('h2 a').getAttribute('href'),
                                     picture: item.querySelector('img').naturalWidth > 0,
                                     line: item.querySelector('p').textContent.length > 0,
                                 })));
        assert.deepEqual(entries.map((e) => e.link), [
            'mazewalk.html', 'numprompt.html', 'menudemo.html', 'buttondemo.html', 'form.html',
            'contacts.html'
        ]);
        assert.ok(entries.every((e) => e.picture && e.line), JSON.stringify(entries));
        // Where they fit, the page does not scroll.
        await page.setViewport({width: 1920, height: 1080});
        const {scroll, window} = await page.evaluate(
            () => ({scroll: document.documentElement.scrollHeight, window: innerHeight}));
        assert.ok(scroll <= window, `no scrolling for nothing: ${scroll} > ${window}`);
        assert.equal(await page.$eval('footer a', (e) => e.getAttribute('href')), 'README.html');
        assertNoFaults(page);
        await page.close();
    });
});

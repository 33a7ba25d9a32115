// Debian's Chromium, headless, driven by puppeteer-core: the site's pages
// opened as a user opens them, the screen read back from xterm.js's DOM
// renderer (its text and its colours as the page shows them), keys typed and
// cells clicked. No browser is downloaded: the one on this machine is used.
import {mkdtempSync, rmSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';

const require = createRequire(join(resolve(process.env.WEB_NODE_MODULES), 'x.js'));
const puppeteer = require('puppeteer-core');

export const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
export const COLUMNS = 80;
export const ROWS = 25;
const WAIT_MS = 10000;

export async function launchBrowser() {
    const profile = mkdtempSync(join(tmpdir(), 'mazewalk-chromium-'));
    const args = [
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        `--user-data-dir=${profile}`,
    ];
    // Chromium's sandbox refuses to start as root.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({
        executablePath: CHROMIUM,
        headless: true,
        args,
    });
    return {
        browser,
        async close() {
            await browser.close();
            rmSync(profile, {recursive: true, force: true});
        },
    };
}

// A page of the site with everything it logs kept: console errors, failed
// requests and uncaught exceptions are the page's faults.
export async function openPage(browser, url) {
    const page = await browser.newPage();
    const faults = [];
    page.on('console', (message) => {
        if (message.type() === 'error') faults.push(`console: ${message.text()}`);
    });
    page.on('pageerror', (error) => faults.push(`exception: ${error.message}`));
    page.on('requestfailed', (request) => faults.push(`request failed: ${request.url()}`));
    // The site is whole: nothing comes from anywhere but its own folder.
    const origin = new URL(url).origin;
    page.on('request', (request) => {
        const address = request.url();
        if (!address.startsWith('data:') && !address.startsWith('blob:') &&
            new URL(address).origin !== origin) {
            faults.push(`request outside the site: ${address}`);
        }
    });
    page.on('response', (response) => {
        if (response.status() >= 400) faults.push(`HTTP ${response.status()}: ${response.url()}`);
    });
    page.faults = faults;
    await page.setViewport({width: 1280, height: 800});
    await page.goto(url, {waitUntil: 'load'});
    return page;
}

// The screen as the page shows it: 25 rows of 80 cells, each its character
// and its foreground and background as #rrggbb.
export function readScreen(page) {
    return page.evaluate((columns, rows) => {
        const hex = (colour, fallback) => {
            const parts = colour.match(/\d+(\.\d+)?/g);
            if (!parts || (parts.length === 4 && Number(parts[3]) === 0)) return fallback;
            return '#' +
                parts.slice(0, 3).map((p) => Number(p).toString(16).padStart(2, '0')).join('');
        };
        const rowElements = [...document.querySelectorAll('.xterm-rows > div')];
        const rowStyle = getComputedStyle(document.querySelector('.xterm-rows'));
        const defaultForeground = hex(rowStyle.color, '#aaaaaa');
        const defaultBackground = '#000000';
        const screen = [];
        for (let row = 0; row < rows; ++row) {
            const cells = [];
            const walk = (node) => {
                if (node.nodeType === Node.TEXT_NODE) {
                    const style = getComputedStyle(node.parentElement);
                    const foreground = hex(style.color, defaultForeground);
                    const background = hex(style.backgroundColor, defaultBackground);
                    for (const character of node.textContent) {
                        cells.push({character, foreground, background});
                    }
                } else {
                    node.childNodes.forEach(walk);
                }
            };
            if (rowElements[row]) walk(rowElements[row]);
            while (cells.length < columns) {
                cells.push(
                    {character: ' ', foreground: defaultForeground, background: defaultBackground});
            }
            screen.push(cells.slice(0, columns));
        }
        return screen;
    }, COLUMNS, ROWS);
}

export function rowText(screen, row) {
    return screen[row].map((cell) => (cell.character === '\u00a0' ? ' ' : cell.character)).join('');
}

export function screenText(screen) {
    return screen.map((_, row) => rowText(screen, row)).join('\n');
}

// Waits until the screen satisfies the check; fails with the screen shown.
export async function waitForScreen(page, check, what) {
    const deadline = Date.now() + WAIT_MS;
    let screen;
    for (;;) {
        screen = await readScreen(page);
        if (check(screen)) return screen;
        if (Date.now() > deadline) {
            throw new Error(`no ${what} on the screen:\n${screenText(screen)}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

export function waitForText(page, text) {
    return waitForScreen(page, (screen) => screenText(screen).includes(text), `"${text}"`);
}

export function waitForNoText(page, text) {
    return waitForScreen(page, (screen) => !screenText(screen).includes(text), `end of "${text}"`);
}

// Longer than the programs' wait after an Esc: a key that follows sooner is
// read as Alt with that key, as on a terminal.
const AFTER_ESC_MS = 100;

// Keys as puppeteer names them ('ArrowLeft', 'Enter', 'Escape', 'Backspace',
// 'Space'), each pressed and released.
export async function pressKeys(page, keys) {
    for (const key of keys) {
        await page.keyboard.press(key === 'Space' ? ' ' : key);
        if (key === 'Escape') await new Promise((resolve) => setTimeout(resolve, AFTER_ESC_MS));
    }
}

// A click with the left (or right) button on a cell, 0-based.
export async function clickCell(page, column, row, button = 'left') {
    const box = await page.$eval('.xterm-screen', (element) => {
        const rect = element.getBoundingClientRect();
        return {x: rect.left, y: rect.top, width: rect.width, height: rect.height};
    });
    const x = box.x + ((column + 0.5) * box.width) / COLUMNS;
    const y = box.y + ((row + 0.5) * box.height) / ROWS;
    await page.mouse.click(x, y, {button});
}

// Polled on a timer, not on animation frames: a tab in the background draws
// no frames, and its state would be checked only once.
export async function waitForPageState(page, check, what) {
    try {
        await page.waitForFunction(check, {timeout: WAIT_MS, polling: 50});
    } catch (error) {
        throw new Error(`the page never showed ${what}: ${error.message}`);
    }
}

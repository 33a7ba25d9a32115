// The figures of the web build: each program's WebAssembly and JavaScript as
// a web host sends them (gzip -9), the time from the page's load event to
// its first frame in headless Chromium (form and contacts on the terminal
// of a 1280 x 800 window, 132 x 39 cells), what the page costs the processor
// while the program waits for a key, and the pace of mazewalk's Demo at
// speed 10 against the browser's frames. It measures and reports; the
// targets are in docs/performance.md.
//
//   SITE_DIR=build/web/site WEB_NODE_MODULES=build/web/npm/node_modules \
//       node bench/web/site_bench.mjs [loads per program, 20 by default]
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {launchBrowser, openPage, pressKeys, screenText, waitForScreen, waitForText,} from '../../tests/web/browser.mjs';
import {serveSite} from '../../tests/web/site_server.mjs';

const PROGRAMS = ['mazewalk', 'numprompt', 'menudemo', 'buttondemo', 'form', 'contacts'];
const LOADS = Number(process.argv[2] || 20);
const IDLE_MS = 2000;
const site = process.env.SITE_DIR;

const gzipped = (file) => gzipSync(readFileSync(join(site, file)), {level: 9}).length;
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

console.log('gzip -9 sizes');
for (const program of PROGRAMS) {
    const wasm = gzipped(`${program}.wasm`);
    const js = gzipped(`${program}.js`);
    console.log(
        `  ${program.padEnd(10)} wasm ${kb(wasm).padStart(9)}  js ${kb(js).padStart(8)}` +
        `  both ${kb(wasm + js).padStart(9)}`);
}
console.log(
    `  page.js ${kb(gzipped('page.js'))}, folder.js ${kb(gzipped('folder.js'))}, ` +
    `xterm.js ${kb(gzipped('xterm/xterm.js'))}, ` +
    `xterm.css ${kb(gzipped('xterm/xterm.css'))}, ` +
    `addon-fit.js ${kb(gzipped('xterm/addon-fit.js'))}, ` +
    `addon-unicode-graphemes.js ${kb(gzipped('xterm/addon-unicode-graphemes.js'))}`);

// Milliseconds of the page's main thread a second, over IDLE_MS of quiet.
async function idleCost(page) {
    await new Promise((resolve) => setTimeout(resolve, 500));
    const client = await page.createCDPSession();
    await client.send('Performance.enable');
    const busy = async () => {
        const {metrics} = await client.send('Performance.getMetrics');
        return metrics.find((metric) => metric.name === 'TaskDuration').value;
    };
    const before = await busy();
    await new Promise((resolve) => setTimeout(resolve, IDLE_MS));
    return (((await busy()) - before) * 1000) / (IDLE_MS / 1000);
}

const server = await serveSite(site);
const chromium = await launchBrowser();
try {
    console.log(`load event to first frame, headless Chromium, ${LOADS} loads each`);
    for (const program of PROGRAMS) {
        const times = [];
        for (let load = 0; load < LOADS; ++load) {
            const page = await openPage(chromium.browser, `${server.url}${program}.html`);
            await page.waitForFunction('window.programPage.firstFrameMs !== null');
            times.push(await page.evaluate(() => window.programPage.firstFrameMs));
            await page.close();
        }
        console.log(
            `  ${program.padEnd(10)} median ${median(times).toFixed(1)} ms, ` +
            `min ${Math.min(...times).toFixed(1)} ms, max ${Math.max(...times).toFixed(1)} ms`);
    }

    // The index, a page with no program, shows what an idle page costs anyway.
    const index = await openPage(chromium.browser, server.url);
    console.log(`the index page, idle: ${
        (await idleCost(index)).toFixed(2)} ms of the main thread a second`);
    await index.close();
    const page = await openPage(chromium.browser, `${server.url}mazewalk.html`);
    await page.waitForFunction('window.programPage.firstFrameMs !== null');
    console.log(`mazewalk waiting for a key: ${
        (await idleCost(page)).toFixed(2)} ms of the main thread a second`);

    // Speed 10, then the Demo: each step waits 0 ms, which lasts one frame.
    await pressKeys(page, ['ArrowRight', 'ArrowRight', 'Enter', 'Enter']);
    await waitForText(page, 'Enter searching speed:');
    await pressKeys(page, ['Backspace']);
    await page.keyboard.type('10');
    await pressKeys(page, ['Enter', 'Escape', 'ArrowLeft', 'ArrowLeft']);
    await waitForScreen(
        page, (screen) => !screenText(screen).includes('Searching speed'), 'the bar');
    await page.evaluate(() => {
        window.frameTimes = [];
        const count = (at) => {
            window.frameTimes.push(at);
            requestAnimationFrame(count);
        };
        requestAnimationFrame(count);
    });
    const [start, waitsBefore] =
        await page.evaluate(() => [performance.now(), window.programPage.frameWaits]);
    await pressKeys(page, ['Enter']);
    // The walk is over once no step has waited for a frame for half a second.
    await page.waitForFunction(
        (before) => window.programPage.frameWaits > before &&
            performance.now() - window.programPage.lastFrameWaitMs > 500,
        {polling: 50}, waitsBefore);
    const [end, steps, frames] = await page.evaluate((from, before) => {
        const last = window.programPage.lastFrameWaitMs;
        return [
            last, window.programPage.frameWaits - before,
            window.frameTimes.filter((at) => at >= from && at <= last).length
        ];
    }, start, waitsBefore);
    console.log(
        `mazewalk's Demo at speed 10: ${steps} steps in ${(end - start).toFixed(0)} ms, ` +
        `while the browser drew ${frames} frames`);
    await page.close();
} finally {
    await chromium.close();
    await server.close();
}

// The four programs in their web pages, in headless Chromium: what a user
// sees on load, keys and clicks, files kept in the browser's storage, and a
// page console with no error.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {
    clickCell, launchBrowser, openPage, pressKeys, readScreen, rowText, screenText,
    waitForNoText, waitForPageState, waitForScreen, waitForText,
} from './browser.mjs';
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

async function openProgram(name) {
    return openPage(chromium.browser, `${site.url}${name}.html`);
}

function assertNoFaults(page) {
    assert.deepEqual(page.faults, [], 'the page logged faults');
}

describe('mazewalk', () => {
    test('shows its menu bar on load', async () => {
        const page = await openProgram('mazewalk');
        const screen = await waitForText(page, 'Options');
        const bar = rowText(screen, 2);
        for (const label of ['Demo', 'Design', 'Options', 'About']) {
            assert.ok(bar.includes(label), `"${label}" on the bar: ${bar}`);
        }
        assertNoFaults(page);
        await page.close();
    });
});

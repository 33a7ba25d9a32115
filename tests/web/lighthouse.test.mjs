// Lighthouse's accessibility, best-practices and SEO scores of every page of
// the site, at 100. On a phone the 80 columns of a program's screen cannot be
// drawn in a font Lighthouse counts as legible (12 px, about 580 px for the
// 80 columns, against the 412 of its phone), so the best practices, which
// hold that check, are scored on the desktop.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {launchBrowser} from './browser.mjs';
import {audit, PAGES} from './lighthouse.mjs';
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

const CATEGORIES = {
    desktop: ['accessibility', 'best-practices', 'seo'],
    phone: ['accessibility', 'seo'],
};

describe('Lighthouse', () => {
    for (const [formFactor, categories] of Object.entries(CATEGORIES)) {
        for (const page of PAGES) {
            test(`scores 100 for ${categories.join(', ')} on ${page} (${formFactor})`, async () => {
                const {scores, shortOf} =
                    await audit(chromium.browser, `${site.url}${page}`, categories, formFactor);
                for (const category of categories) {
                    assert.equal(
                        scores[category], 100, `${category}: ${shortOf[category].join('; ')}`);
                }
            });
        }
    }
});

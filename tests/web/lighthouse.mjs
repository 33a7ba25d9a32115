// Lighthouse (from npm, pinned) run on the site's pages in the Chromium that
// browser.mjs starts, over its DevTools port: each category's score out of
// 100, and the audits that kept a score below it. Lighthouse's own two
// settings: a phone (its default) and a desktop.
import {createRequire} from 'node:module';
import {join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';

const require = createRequire(join(resolve(process.env.WEB_NODE_MODULES), 'x.js'));
const {default: lighthouse, desktopConfig} =
    await import(pathToFileURL(require.resolve('lighthouse')).href);

export const PAGES = [
    'index.html', 'mazewalk.html', 'numprompt.html', 'menudemo.html', 'buttondemo.html',
    'form.html', 'contacts.html', 'README.html'
];
export const FORM_FACTORS = {
    phone: undefined,
    desktop: desktopConfig
};

export async function audit(browser, url, categories, formFactor) {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const {lhr} = await lighthouse(
        url, {port, output: 'json', logLevel: 'error', onlyCategories: categories},
        FORM_FACTORS[formFactor]);
    const scores = {};
    const shortOf = {};
    for (const category of categories) {
        const result = lhr.categories[category];
        scores[category] = Math.round(result.score * 100);
        shortOf[category] =
            result.auditRefs.filter((ref) => ref.weight > 0)
                .map((ref) => lhr.audits[ref.id])
                .filter((audit) => audit.score !== null && audit.score < 1)
                .map((audit) => `${audit.id}: ${audit.displayValue || audit.title}`);
    }
    return {scores, shortOf};
}

// Lighthouse (from npm, pinned) run on the site's pages in the Chromium that
// browser.mjs starts, over its DevTools port: each category's score out of
// 100, and the audits that kept a score below it.
import {createRequire} from 'node:module';
import {join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';

const modules = resolve(process.env.WEB_NODE_MODULES);
const require = createRequire(join(modules, 'x.js'));
const {default: lighthouse} = await import(pathToFileURL(require.resolve('lighthouse')).href);

export const PAGES = ['index.html', 'mazewalk.html', 'numprompt.html', 'menudemo.html',
                      'buttondemo.html', 'README.html'];

export async function audit(browser, url, categories) {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const {lhr} = await lighthouse(url, {port, output: 'json', logLevel: 'error', onlyCategories: categories});
    const scores = {};
    const shortOf = {};
    for (const category of categories) {
        const result = lhr.categories[category];
        scores[category] = Math.round(result.score * 100);
        shortOf[category] = result.auditRefs
                                .map((ref) => lhr.audits[ref.id])
                                .filter((a) => ref_weighted(result, a) && a.score !== null && a.score < 1)
                                .map((a) => `${a.id}: ${a.title}`);
    }
    return {scores, shortOf, metrics: lhr.audits};
}

function ref_weighted(category, auditResult) {
    const ref = category.auditRefs.find((r) => r.id === auditResult.id);
    return ref && ref.weight > 0;
}

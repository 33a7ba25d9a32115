// Lighthouse's four scores of every page of the site, on its phone and on
// its desktop, with the audits that kept a score below 100: the figures of
// docs/performance.md. tests/web/lighthouse.test.mjs holds the ones that must
// stay at 100.
//
//   SITE_DIR=build/web/site WEB_NODE_MODULES=build/web/npm/node_modules \
//       node bench/web/lighthouse_scores.mjs
import {launchBrowser} from '../../tests/web/browser.mjs';
import {audit, FORM_FACTORS, PAGES} from '../../tests/web/lighthouse.mjs';
import {serveSite} from '../../tests/web/site_server.mjs';

const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];
const server = await serveSite(process.env.SITE_DIR);
const chromium = await launchBrowser();
try {
    for (const formFactor of Object.keys(FORM_FACTORS)) {
        console.log(`${formFactor}: ${CATEGORIES.join(', ')}`);
        for (const page of PAGES) {
            const {scores, shortOf} =
                await audit(chromium.browser, `${server.url}${page}`, CATEGORIES, formFactor);
            const below = CATEGORIES.flatMap((c) => (scores[c] < 100 ? shortOf[c] : []));
            console.log(
                `  ${page.padEnd(16)} ${
                    CATEGORIES.map((c) => String(scores[c]).padStart(3)).join(' ')}` +
                (below.length ? `   (${below.join('; ')})` : ''));
        }
    }
} finally {
    await chromium.close();
    await server.close();
}

// The site's page of the project's README, made at build time with marked:
// the pictures come from the site's own images/, and the other documents,
// which the site does not carry, are named rather than linked.
//   node readme_page.mjs README.md node_modules site/README.html
import {readFileSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {join, resolve} from 'node:path';

const [readme, nodeModules, output] = process.argv.slice(2);
const require = createRequire(join(resolve(nodeModules), 'x.js'));
const {Marked} = require('marked');

const escape = (text) => text.replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
const marked = new Marked({
    renderer: {
        image({href, text}) {
            const source = href.replace(/^docs\/images\//, 'images/');
            return `<img src="${escape(source)}" alt="${escape(text)}">`;
        },
        link({href, tokens}) {
            const text = this.parser.parseInline(tokens);
            if (/^[a-z]+:/i.test(href) || href.startsWith('#'))
                return `<a href="${escape(href)}">${text}</a>`;
            return `${text} (<code>${escape(href)}</code> in the sources)`;
        },
    },
});

const body = marked.parse(readFileSync(readme, 'utf8'));
writeFileSync(output, `<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>About mazewalk and the demos</title>
<meta name="description" content="What mazewalk, numprompt, menudemo and buttondemo are, how to build, run and install them, and the library they are made with.">
<link rel="icon" href="data:,">
<link rel="stylesheet" href="page.css">
</head>
<body class="document">
<nav><a href="index.html">All four programs</a></nav>
<main>
${body}</main>
</body>
</html>
`);

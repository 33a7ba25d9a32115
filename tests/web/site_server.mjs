// The site served as a static host would serve it, on the loopback
// interface only, at a port the system chooses.
import {readFile} from 'node:fs/promises';
import {createServer} from 'node:http';
import {extname, join, normalize} from 'node:path';

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.svg': 'image/svg+xml',
};

// Resolves to {url, close()} once the server listens.
export function serveSite(siteDir) {
    const server = createServer(async (request, response) => {
        const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
        if (path.includes('..')) {
            response.writeHead(400).end();
            return;
        }
        const file = path.endsWith('/') ? join(path, 'index.html') : path;
        try {
            const body = await readFile(join(siteDir, file));
            response.writeHead(200, {
                'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
            });
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => {
            resolve({
                url: `http://127.0.0.1:${server.address().port}/`,
                close: () => new Promise((done) => server.close(done)),
            });
        });
    });
}

// A static file server on 127.0.0.1 for a web package folder, which the tests can stop to
// cut the network and start again on the same port.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
};

class PackageServer {
    constructor(folder) {
        this.folder = path.resolve(folder);
        this.server = null;
        this.port = 0;
        this.requests = 0;
    }

    // Resolves with the address once listening; a port of 0 picks a free one the first time.
    start(port = this.port) {
        this.server = http.createServer((request, response) => this.answer(request, response));
        return new Promise((resolve, reject) => {
            this.server.once('error', reject);
            this.server.listen(port, '127.0.0.1', () => {
                this.port = this.server.address().port;
                resolve(this.address());
            });
        });
    }

    stop() {
        if (!this.server) return Promise.resolve();
        const server = this.server;
        this.server = null;
        return new Promise((resolve) => {
            server.close(() => resolve());
            server.closeAllConnections();
        });
    }

    address() {
        return `http://127.0.0.1:${this.port}/`;
    }

    answer(request, response) {
        this.requests++;
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
        const file = path.join(this.folder, name);
        if (!file.startsWith(this.folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404, {'Content-Type': 'text/plain'});
            response.end('not found');
            return;
        }
        const headers = {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache'};
        response.writeHead(200, headers);
        fs.createReadStream(file).pipe(response);
    }
}

module.exports = {PackageServer};

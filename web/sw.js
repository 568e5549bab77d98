// Keeps the whole package in the browser's cache so the game starts again without a network.
// The package's build writes PACKAGE_VERSION (a hash of every other package file) and
// PACKAGE_FILES below; a new package changes this file, so the browser installs the new
// worker, which caches the new files and drops the old cache.
'use strict';

const PACKAGE_VERSION = 'unstamped';
const PACKAGE_FILES = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'chibiroad.js',
                       'chibiroad.wasm', 'chibiroad.data', 'icon-192.png', 'icon-512.png'];

const CACHE = `chibiroad-${PACKAGE_VERSION}`;

self.addEventListener('install', (event) => {
    event.waitUntil(
        caches
            .open(CACHE)
            .then((cache) => cache.addAll(PACKAGE_FILES.map((file) => new Request(file, {cache: 'reload'}))))
            .then(() => self.skipWaiting()),
    );
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        caches
            .keys()
            .then((names) => Promise.all(names.filter((name) => name.startsWith('chibiroad-') && name !== CACHE)
                                                  .map((name) => caches.delete(name))))
            .then(() => self.clients.claim()),
    );
});

// The package's files come from the cache (they change only with the package, and with it
// this worker); the page itself is the same whatever its query (`?bot&runs=1`).
self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    const key = request.mode === 'navigate' ? 'index.html' : request;
    event.respondWith(
        caches
            .open(CACHE)
            .then((cache) => cache.match(key, {ignoreSearch: true}))
            .then((cached) => cached || fetch(request)),
    );
});

// The page around the game: it turns the page's address into the game's arguments, sizes the
// canvas as a phone's portrait screen, shows the download's progress and the game's log, and
// tells the game what a phone would (the app switched away and back, the network going and
// coming, the page closing). The game itself is chibiroad.js, loaded last.
'use strict';

// At most this many canvas pixels across: a phone at 3x would otherwise draw over 1,100.
const MAX_CANVAS_WIDTH = 1080;
// The game's portrait shape, width over height.
const PORTRAIT = 9 / 16;
// Options of the page's address that the game takes: `?bot&runs=1` is `--bot --runs 1`.
// A flag takes no value; every other option takes the value after `=`.
const GAME_OPTIONS = {
    bot: {flag: '--bot'},
    runs: {option: '--runs'},
    seed: {option: '--seed'},
    'show-fps': {flag: '--show-fps'},
    verbose: {flag: '--verbose'},
    // A scenario script carried in the package under /scripts, run headless in the page.
    script: {option: '--script', folder: '/scripts/'},
};
// Options the page itself reads.
const PAGE_OPTIONS = new Set(['log']);
// How long after the game starts the page registers its service worker.
const SERVICE_WORKER_DELAY_MS = 2000;
// The folder the game keeps its saves in: IndexedDB behind it, loaded before main starts.
const SAVE_DIR = '/save';

// The game's arguments and the page's own settings from a query string such as `?bot&runs=1`.
function readAddress(search) {
    const args = ['--save-dir', SAVE_DIR];
    const page = {showLog: false, unknown: []};
    for (const [key, value] of new URLSearchParams(search)) {
        if (PAGE_OPTIONS.has(key)) {
            if (key === 'log') page.showLog = true;
            continue;
        }
        const known = GAME_OPTIONS[key];
        if (!known) {
            page.unknown.push(key);
        } else if (known.flag) {
            args.push(known.flag);
        } else if (/^[A-Za-z0-9_.-]+$/.test(value)) {
            args.push(known.option, (known.folder || '') + value);
        } else {
            page.unknown.push(key);
        }
    }
    return {args, page};
}

// The canvas's size in CSS pixels: the whole screen when it is 9:16 or narrower, else the
// tallest 9:16 that fits, centred with bars at the sides.
function portraitSize(screenWidth, screenHeight) {
    if (screenWidth / screenHeight <= PORTRAIT) return {width: screenWidth, height: screenHeight};
    return {width: Math.round(screenHeight * PORTRAIT), height: screenHeight};
}

// The device pixel ratio the game draws at: the screen's, but never more canvas pixels
// across than MAX_CANVAS_WIDTH.
function cappedRatio(deviceRatio, cssWidth) {
    return Math.max(0.25, Math.min(deviceRatio, MAX_CANVAS_WIDTH / Math.max(1, cssWidth)));
}

// Exposed for the browser tests, which check the pure parts against tables of cases.
const pageLogic = {readAddress, portraitSize, cappedRatio};
if (typeof module !== 'undefined') module.exports = pageLogic;

if (typeof window !== 'undefined') startPage();

function startPage() {
    const {args, page} = readAddress(window.location.search);
    const canvas = document.getElementById('canvas');
    const logView = document.getElementById('log');
    const loading = document.getElementById('loading');
    const fill = document.getElementById('fill');
    const statusLine = document.getElementById('status');
    logView.hidden = !page.showLog;

    const log = (line) => {
        logView.textContent += line + '\n';
        if (page.showLog) logView.scrollTop = logView.scrollHeight;
    };
    const print = (text) => {
        console.log(text);
        log(text);
    };
    const printErr = (text) => {
        console.warn(text);
        log(text);
    };
    for (const key of page.unknown) printErr(`page: the address option "${key}" is not one the game takes`);

    // SDL sizes the canvas by window.devicePixelRatio; the page caps it here, once, so that
    // every reader sees the same capped value.
    const ratioGetter = findRatioGetter();
    let cssWidth = window.innerWidth;
    Object.defineProperty(window, 'devicePixelRatio', {
        configurable: true,
        get: () => cappedRatio(ratioGetter ? ratioGetter.call(window) : 1, cssWidth),
    });
    const layout = () => {
        const screen = window.visualViewport || window;
        const size = portraitSize(Math.round(screen.width), Math.round(screen.height));
        cssWidth = size.width;
        canvas.style.width = size.width + 'px';
        canvas.style.height = size.height + 'px';
    };
    layout();
    // Added before the game's own resize listener, so the game reads the new size.
    window.addEventListener('resize', layout);

    blockPageGestures(canvas);
    unlockSoundOnFirstTap();

    let runDependencies = 0;
    let started = false;
    const showStatus = (text) => {
        if (!text) return;
        const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
        if (progress && Number(progress[2]) > 0) {
            const percent = Math.round((100 * Number(progress[1])) / Number(progress[2]));
            fill.style.width = percent + '%';
            loading.setAttribute('aria-valuenow', String(percent));
        }
        statusLine.textContent = text.replace(/\s*\(.*\)\s*$/, '') || 'Loading…';
    };

    const call = (name, returns, types, values) => {
        if (!started || typeof window.Module.ccall !== 'function') return undefined;
        try {
            return window.Module.ccall(name, returns, types, values);
        } catch (error) {
            printErr(`page: ${name} failed: ${error}`);
            return undefined;
        }
    };
    const tellOnline = () => call('chibi_web_set_online', null, ['number'], [navigator.onLine ? 1 : 0]);

    window.Module = {
        canvas,
        arguments: args,
        print,
        printErr,
        setStatus: showStatus,
        monitorRunDependencies: (left) => {
            runDependencies = Math.max(runDependencies, left);
            if (left > 0) {
                showStatus(`Loading… (${runDependencies - left}/${runDependencies})`);
            }
        },
        onRuntimeInitialized: () => {
            started = true;
            fill.style.width = '100%';
        },
        postRun: [
            () => {
                loading.classList.add('done');
                tellOnline();
                // Caching the package downloads it again: not while the first frame waits.
                setTimeout(() => registerServiceWorker(printErr), SERVICE_WORKER_DELAY_MS);
            },
        ],
    };
    // For the browser tests and a developer's console: the game's value of one expression.
    window.chibiEval = (expression) => call('chibi_web_eval', 'string', ['string'], [expression]);

    document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden') {
            call('chibi_web_pause', null, [], []);
            call('chibi_web_sync_saves', null, [], []);
        } else {
            call('chibi_web_resume', null, [], []);
        }
    });
    window.addEventListener('pagehide', () => call('chibi_web_sync_saves', null, [], []));
    window.addEventListener('online', tellOnline);
    window.addEventListener('offline', tellOnline);

    askForLastingStorage(print);

    const game = document.createElement('script');
    game.src = 'chibiroad.js';
    game.async = true;
    game.onerror = () => showStatus('The game could not be loaded. Check the connection and reload.');
    document.body.appendChild(game);
}

// The real device pixel ratio, read through the browser's own getter.
function findRatioGetter() {
    for (const owner of [window, Object.getPrototypeOf(window), window.Window && window.Window.prototype]) {
        const descriptor = owner && Object.getOwnPropertyDescriptor(owner, 'devicePixelRatio');
        if (descriptor && descriptor.get) return descriptor.get;
    }
    return null;
}

// Pinch zoom, double-tap zoom, the long-press menu and text selection would move the page
// under the finger; the game's touches go to the canvas, where SDL reads them.
function blockPageGestures(canvas) {
    const stop = (event) => event.preventDefault();
    for (const type of ['gesturestart', 'gesturechange', 'gestureend', 'contextmenu', 'selectstart', 'dblclick']) {
        document.addEventListener(type, stop, {passive: false});
    }
    document.addEventListener(
        'touchmove',
        (event) => {
            if (event.touches.length > 1 || event.target !== canvas) event.preventDefault();
        },
        {passive: false},
    );
}

// Browsers keep every audio context suspended until the player touches the page: the first
// tap resumes each one the game has made (inside the tap's own handler, as they require).
function unlockSoundOnFirstTap() {
    const contexts = [];
    for (const name of ['AudioContext', 'webkitAudioContext']) {
        const Original = window[name];
        if (typeof Original !== 'function') continue;
        const Tracked = class extends Original {
            constructor(...options) {
                super(...options);
                contexts.push(this);
            }
        };
        window[name] = Tracked;
    }
    const resume = () => {
        for (const context of contexts) {
            if (context.state !== 'running') context.resume().catch(() => {});
        }
        if (contexts.length > 0 && contexts.every((context) => context.state === 'running')) {
            for (const type of ['pointerdown', 'touchend', 'mousedown', 'keydown']) {
                document.removeEventListener(type, resume, true);
            }
        }
    };
    for (const type of ['pointerdown', 'touchend', 'mousedown', 'keydown']) {
        document.addEventListener(type, resume, true);
    }
    window.chibiAudioState = () => contexts.map((context) => context.state);
}

// Asks once (the answer is kept by the browser) that the saves are not evicted under
// storage pressure.
function askForLastingStorage(print) {
    if (!navigator.storage || !navigator.storage.persist) return;
    const asked = 'chibi-persist-asked';
    let alreadyAsked = false;
    try {
        alreadyAsked = window.localStorage.getItem(asked) === '1';
        window.localStorage.setItem(asked, '1');
    } catch (error) {
        alreadyAsked = false;
    }
    if (alreadyAsked) return;
    navigator.storage
        .persist()
        .then((granted) => print(`page: lasting storage ${granted ? 'granted' : 'not granted'}`))
        .catch(() => {});
}

// The service worker keeps the package so that the game starts again without a network.
function registerServiceWorker(printErr) {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch((error) => printErr(`page: no offline copy: ${error}`));
}

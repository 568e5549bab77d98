// Prints what a web package weighs and how fast it starts and draws in headless Chromium:
//   node report.js PACKAGE_DIR [--chromium PATH] [--tries N]
// - every package file, and the parts inside chibiroad.data (fonts, art, content), raw and
//   gzipped at level 9, against the goal of 2 MB gzipped for the whole download;
// - the first frame after navigation from loopback: a first visit (a new profile) and with
//   the cache warm (the same profile again), the median of N tries each;
// - the frame rate at 540x960 while the autopilot plays a run in the page (`?bot&runs=1`),
//   with the size of its crowd.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const browserTests = path.join(__dirname, '..', '..', 'tests', 'browser');
const puppeteer = require(path.join(browserTests, 'node_modules', 'puppeteer-core'));
const {PackageServer} = require(path.join(browserTests, 'server.js'));

const GOALS = {downloadGzipped: 2 * 1000 * 1000, warmSeconds: 1.5, firstVisitSeconds: 3, fps: 60};
const SCREEN = {width: 540, height: 960};
// The autopilot playing one run in the page's own frame loop.
const BOT_ADDRESS = '?bot&runs=1';
const FRAME_SECONDS = 5;

const kb = (bytes) => `${(bytes / 1000).toFixed(0).padStart(6)} kB`;
const gzipped = (bytes) => zlib.gzipSync(bytes, {level: 9}).length;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function readArguments(argv) {
    const options = {chromium: '/usr/bin/chromium', tries: 3};
    options.package = argv[0];
    for (let i = 1; i < argv.length; i += 2) options[argv[i].replace(/^--/, '')] = argv[i + 1];
    if (!options.package) throw new Error('usage: node report.js PACKAGE_DIR [--chromium PATH] [--tries N]');
    options.tries = Number(options.tries);
    return options;
}

// The files packed into chibiroad.data, as the loader in chibiroad.js lists them.
function dataParts(packageDir) {
    const script = fs.readFileSync(path.join(packageDir, 'chibiroad.js'), 'utf8');
    const data = fs.readFileSync(path.join(packageDir, 'chibiroad.data'));
    const listed = /"files":\s*(\[[^\]]*\])/.exec(script);
    if (!listed) return [];
    const parts = new Map();
    for (const file of JSON.parse(listed[1])) {
        const name = file.filename;
        const kind = /\.(ttf|otf)$/i.test(name) ? 'fonts' : /art[._-]?cache|\.art$/i.test(name) ? 'painted art' : 'content';
        const bytes = data.subarray(file.start, file.end);
        const part = parts.get(kind) || {raw: 0, chunks: []};
        part.raw += bytes.length;
        part.chunks.push(bytes);
        parts.set(kind, part);
    }
    return [...parts].map(([kind, part]) => ({kind, raw: part.raw, gzip: gzipped(Buffer.concat(part.chunks))}));
}

function printWeights(packageDir) {
    console.log('Package (raw, gzipped -9):');
    let raw = 0;
    let gzip = 0;
    for (const name of fs.readdirSync(packageDir).sort()) {
        const bytes = fs.readFileSync(path.join(packageDir, name));
        const packed = gzipped(bytes);
        raw += bytes.length;
        gzip += packed;
        console.log(`  ${name.padEnd(24)} ${kb(bytes.length)} ${kb(packed)}`);
    }
    for (const part of dataParts(packageDir)) {
        console.log(`    in chibiroad.data: ${part.kind.padEnd(12)}${kb(part.raw)} ${kb(part.gzip)}`);
    }
    const verdict = gzip <= GOALS.downloadGzipped ? 'within' : 'over';
    console.log(`  whole download           ${kb(raw)} ${kb(gzip)}  (${verdict} the goal of ${kb(GOALS.downloadGzipped).trim()} gzipped)`);
}

// Marks the moment of the game's first drawing call, before any of the page's scripts run.
function watchFirstFrame() {
    window.chibiFirstDraw = null;
    for (const Context of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
        if (!Context) continue;
        for (const name of ['drawArrays', 'drawElements']) {
            const draw = Context.prototype[name];
            Context.prototype[name] = function (...values) {
                if (window.chibiFirstDraw === null) window.chibiFirstDraw = performance.now();
                return draw.apply(this, values);
            };
        }
    }
}

async function launch(options, profile) {
    return puppeteer.launch({
        executablePath: options.chromium,
        headless: true,
        userDataDir: profile,
        args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run'],
    });
}

async function openPage(browser) {
    const page = await browser.newPage();
    await page.setViewport({...SCREEN, deviceScaleFactor: 1});
    await page.evaluateOnNewDocument(watchFirstFrame);
    return page;
}

// Seconds from the navigation's start to the game's first drawing call.
async function firstFrameSeconds(page, address) {
    await page.goto(address, {waitUntil: 'load'});
    await page.waitForFunction(() => window.chibiFirstDraw !== null, {timeout: 60000, polling: 50});
    return page.evaluate(() => window.chibiFirstDraw / 1000);
}

async function printFirstFrames(options, address) {
    const firstVisits = [];
    const warm = [];
    for (let i = 0; i < options.tries; i++) {
        const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'chibi-report-'));
        const browser = await launch(options, profile);
        try {
            const first = await openPage(browser);
            firstVisits.push(await firstFrameSeconds(first, address));
            await first.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
            await first.close();
            const again = await openPage(browser);
            warm.push(await firstFrameSeconds(again, address));
            await again.close();
        } finally {
            await browser.close();
            fs.rmSync(profile, {recursive: true, force: true});
        }
    }
    const line = (label, values, goal) =>
        console.log(`  ${label.padEnd(22)} ${median(values).toFixed(2)} s median of ${values.map((v) => v.toFixed(2)).join(', ')}` +
                    ` (goal at most ${goal} s)`);
    console.log(`First frame after navigation, from loopback (${os.loadavg()[0].toFixed(1)} load):`);
    line('first visit', firstVisits, GOALS.firstVisitSeconds);
    line('warm cache', warm, GOALS.warmSeconds);
}

// Frames the page drew over FRAME_SECONDS once the autopilot's run is under way.
async function printFrameRate(options, address) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'chibi-report-'));
    const browser = await launch(options, profile);
    try {
        const page = await openPage(browser);
        await page.goto(address + BOT_ADDRESS, {waitUntil: 'load'});
        await page.waitForFunction(() => window.chibiEval && window.chibiEval('GameManager.State') === 'true',
                                   {timeout: 90000, polling: 250});
        const crowd = () => page.evaluate(() => window.chibiEval('ChibiManager.ChibiCount'));
        const before = await crowd();
        const frames = await page.evaluate((seconds) => new Promise((resolve) => {
            let count = 0;
            const started = performance.now();
            const tick = (now) => {
                count++;
                if (now - started < seconds * 1000) requestAnimationFrame(tick);
                else resolve(count / ((now - started) / 1000));
            };
            requestAnimationFrame(tick);
        }), FRAME_SECONDS);
        const after = await crowd();
        console.log(`Frame rate at ${SCREEN.width}x${SCREEN.height}, the autopilot's run (${before} to ${after} runners):` +
                    ` ${frames.toFixed(1)} fps over ${FRAME_SECONDS} s (goal ${GOALS.fps} with 1,000 runners;` +
                    ` ${os.loadavg()[0].toFixed(1)} load)`);
    } finally {
        await browser.close();
        fs.rmSync(profile, {recursive: true, force: true});
    }
}

async function main() {
    const options = readArguments(process.argv.slice(2));
    printWeights(options.package);
    const server = new PackageServer(options.package);
    const address = await server.start();
    try {
        await printFirstFrames(options, address);
        await printFrameRate(options, address);
    } finally {
        await server.stop();
    }
}

main().catch((error) => {
    console.error(`report: ${error.message}`);
    process.exit(1);
});

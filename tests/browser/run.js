// Plays the web package in Debian's headless Chromium and reads the game back through
// chibi_web_eval and the page log:
//   node run.js --package DIR --native CHIBIROAD --content DIR [--art-cache DIR]
//               [--chromium PATH] [--keep DIR]
// Each check prints PASS or FAIL with its name; the last line is "N passed, M failed" and
// the exit status is 1 when any check failed. The checks run in order on one browser
// profile: the progress the autopilot makes is what the reload and offline checks read back.
'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const png = require('../../scripts/web/png.js');
const pageLogic = require('../../web/page.js');
const {sleep, LAYOUT, readArguments, waitForValue, menuShown, closeStartAd, soundRunning, Checks, runMain} =
    require('./checks.js');
const {stamp} = require('../../scripts/web/stamp-worker.js');
const {difference} = require('./images.js');
const {PackageServer} = require('./server.js');

// The page as a phone-sized portrait screen of the game's own layout size.
const SCREEN = {width: 540, height: 960};
// The page and the native game draw the same menu (same seed, same road) through different
// GL back ends, with the menu's animations (the pulsing start button, the pointing hand) at
// slightly different moments: measured 4.2 to 4.5 of 255 mean difference of a channel and
// 1.8 to 2.2% of pixels more than 64 apart in any channel. Allowed: 5.5 and 3%. Another road
// (another seed) measured 5.4 and 2.5%; a blank or wrong scene is about 50 and 80%.
const MENU_TOLERANCE = {mean: 5.5, far: 64, farShare: 0.03};

// The game's value of one expression, as a script's `expect` reads it ('' before the game runs).
async function evalGame(page, expression) {
    return page.evaluate((text) => (window.chibiEval ? window.chibiEval(text) || '' : ''), expression);
}

const waitForGame = (page, expression, wanted, seconds) =>
    waitForValue((text) => evalGame(page, text), expression, wanted, seconds);
const readerOf = (page) => (text) => evalGame(page, text);

async function waitForLog(page, pattern, seconds) {
    const handle = await page.waitForFunction(
        (source) => new RegExp(source, 'm').exec(document.getElementById('log').textContent),
        {timeout: seconds * 1000, polling: 250},
        pattern.source,
    );
    return handle.jsonValue();
}

// How many lines of the page log are exactly `text`.
async function linesInLog(page, text) {
    return page.evaluate((wanted) => window.chibiLogLines(wanted), text);
}

// Waits up to three seconds for the crowd's x to satisfy `test`; returns it.
async function crowdPast(page, test, wanted) {
    const until = Date.now() + 3000;
    let x = await xOf(page, 'pos:/Crowd.x');
    while (!test(x) && Date.now() < until) {
        await sleep(100);
        x = await xOf(page, 'pos:/Crowd.x');
    }
    if (!test(x)) throw new Error(`the crowd's x is ${x}, not ${wanted}`);
    return x;
}

async function xOf(page, expression) {
    const value = Number(await evalGame(page, expression));
    if (!Number.isFinite(value)) throw new Error(`${expression} is not a number`);
    return value;
}

// One touch sequence through the DevTools protocol: every point in `fingers` is down.
async function touch(client, type, fingers) {
    await client.send('Input.dispatchTouchEvent', {
        type,
        touchPoints: fingers.map((finger) => ({x: finger.x, y: finger.y, id: finger.id})),
    });
}

// A tap at a point of the game's layout (fractions of the screen).
async function tap(client, point) {
    await touch(client, 'touchStart', [{x: point.x * SCREEN.width, y: point.y * SCREEN.height, id: 1}]);
    await sleep(80);
    await touch(client, 'touchEnd', []);
}

// Moves finger 1 from its place by `dx`, about 12 px a move and 40 ms apart (a finger's pace),
// while the `others` stay down.
async function slide(client, finger, dx, others = []) {
    const steps = Math.max(1, Math.round(Math.abs(dx) / 12));
    for (let i = 1; i <= steps; i++) {
        await touch(client, 'touchMove', [{...finger, x: finger.x + (dx * i) / steps}, ...others]);
        await sleep(40);
    }
    finger.x += dx;
}

// What a phone's app switch does to the page: its visibility changes and the page is told.
async function setVisibility(page, state) {
    await page.evaluate((wanted) => {
        Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => wanted});
        document.dispatchEvent(new Event('visibilitychange'));
    }, state);
}

async function openPage(browser, address, screen = {...SCREEN, deviceScaleFactor: 1}) {
    const page = await browser.newPage();
    await page.emulate({
        viewport: {...screen, isMobile: true, hasTouch: true},
        userAgent: await browser.userAgent(),
    });
    page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
    await page.evaluateOnNewDocument(() => {
        window.chibiLogLines = (text) =>
            document.getElementById('log').textContent.split('\n').filter((line) => line === text).length;
    });
    await page.goto(address, {waitUntil: 'load'});
    return page;
}

function nativeMenu(options, folder) {
    execFileSync(options.native, [
        '--headless', '--script', path.join(__dirname, 'menu.chibi'), '--content', options.content,
        '--save-dir', path.join(folder, 'native-save'), '--screenshot-dir', folder,
        ...(options['art-cache'] ? ['--art-cache', options['art-cache']] : []),
    ], {stdio: ['ignore', 'pipe', 'inherit']});
    return png.read(path.join(folder, 'native-menu.png'));
}

// A few scenario scripts, run headless in the page and natively: the same verdicts, line by line.
const SCENARIOS = ['game_stage.chibi', 'game_layout.chibi', 'game_steer_start.chibi', 'services_offline.chibi'];
const VERDICT = /^(FAIL line \d+: .*|script error .*|\d+ passed, \d+ failed)$/;

function nativeVerdicts(options, folder, script) {
    const save = fs.mkdtempSync(path.join(folder, 'scenario-'));
    let out = '';
    try {
        out = execFileSync(options.native, [
            '--headless', '--script', path.join(__dirname, '..', 'scenarios', script), '--content', options.content,
            '--save-dir', save, '--screenshot-dir', save,
            ...(options['art-cache'] ? ['--art-cache', options['art-cache']] : []),
        ], {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']});
    } catch (error) {
        out = error.stdout || '';  // a failing script exits non-zero; its lines still count
    }
    return out.split('\n').filter((line) => VERDICT.test(line));
}

async function pageVerdicts(browser, address, script) {
    // A new profile of its own: a scenario expects a fresh save.
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setViewport({...SCREEN, deviceScaleFactor: 1});
        await page.goto(`${address}?script=${script}`, {waitUntil: 'load'});
        await waitForLog(page, /^\d+ passed, \d+ failed$|^script error /, 180);
        const log = await page.evaluate(() => document.getElementById('log').textContent);
        return log.split('\n').filter((line) => VERDICT.test(line));
    } finally {
        await context.close();
    }
}

// Pure parts of the page, against tables of cases.
function checkPageLogic() {
    const addresses = [
        ['', ['--save-dir', '/save'], false],
        ['?bot&runs=1', ['--save-dir', '/save', '--bot', '--runs', '1'], false],
        ['?log&seed=5&show-fps', ['--save-dir', '/save', '--seed', '5', '--show-fps'], true],
        ['?runs=1;rm', ['--save-dir', '/save'], false],
        ['?script=game_stage.chibi', ['--save-dir', '/save', '--script', '/scripts/game_stage.chibi'], false],
        ['?script=../etc/passwd', ['--save-dir', '/save'], false],
        ['?unknown=3', ['--save-dir', '/save'], false],
    ];
    for (const [search, args, showLog] of addresses) {
        const read = pageLogic.readAddress(search);
        if (JSON.stringify(read.args) !== JSON.stringify(args) || read.page.showLog !== showLog) {
            throw new Error(`${search} gave ${JSON.stringify(read)}`);
        }
    }
    const sizes = [
        [[540, 960], [540, 960]],
        [[390, 844], [390, 844]],
        [[1920, 1080], [608, 1080]],
        [[800, 800], [450, 800]],
    ];
    for (const [[w, h], [cw, ch]] of sizes) {
        const size = pageLogic.portraitSize(w, h);
        if (size.width !== cw || size.height !== ch) throw new Error(`${w}x${h} gave ${JSON.stringify(size)}`);
    }
    const ratios = [
        [[3, 390], 1080 / 390],
        [[1, 390], 1],
        [[2, 540], 2],
        [[3, 540], 2],
    ];
    for (const [[device, width], wanted] of ratios) {
        const ratio = pageLogic.cappedRatio(device, width);
        if (Math.abs(ratio - wanted) > 1e-9) throw new Error(`ratio ${device} at ${width} px gave ${ratio}`);
    }
}

// The worker stamped into a copy of a small package: its version changes with any file's
// bytes, and it lists every file but itself.
function checkWorkerStamp(folder) {
    const copy = path.join(folder, 'stamped');
    fs.mkdirSync(copy, {recursive: true});
    const worker = fs.readFileSync(path.join(__dirname, '..', '..', 'web', 'sw.js'));
    const stampWith = (wasm) => {
        fs.writeFileSync(path.join(copy, 'sw.js'), worker);
        fs.writeFileSync(path.join(copy, 'chibiroad.wasm'), wasm);
        fs.writeFileSync(path.join(copy, 'index.html'), '<!doctype html>');
        return {version: stamp(copy), text: fs.readFileSync(path.join(copy, 'sw.js'), 'utf8')};
    };
    const first = stampWith('one');
    const same = stampWith('one');
    const changed = stampWith('two');
    if (first.version !== same.version || first.version === changed.version) {
        throw new Error(`versions ${first.version}, ${same.version}, ${changed.version}`);
    }
    if (!first.text.includes(`const PACKAGE_VERSION = '${first.version}';`) ||
        !first.text.includes('const PACKAGE_FILES = ["./","chibiroad.wasm","index.html"];')) {
        throw new Error('the stamped worker does not name its version and files');
    }
}

async function main() {
    const options = readArguments(process.argv.slice(2), {chromium: '/usr/bin/chromium'}, ['package', 'native', 'content']);
    const folder = options.keep || fs.mkdtempSync(path.join(os.tmpdir(), 'chibi-browser-'));
    fs.mkdirSync(folder, {recursive: true});
    const server = new PackageServer(options.package);
    const address = await server.start();
    const browser = await puppeteer.launch({
        executablePath: options.chromium,
        headless: true,
        userDataDir: path.join(folder, 'profile'),
        args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run'],
    });

    const checks = new Checks('');
    const check = (name, body) => checks.run(name, body);

    let balance = null;
    try {
        await check('the page turns its address into the game arguments and sizes the canvas', checkPageLogic);

        await check('the service worker\'s version follows the package\'s files', () => checkWorkerStamp(folder));

        // The seed the native menu is drawn with, so both generate the same road; no log panel,
        // but the game's information lines in the page's log.
        const menu = await openPage(browser, address + '?seed=5&verbose');
        const menuTouch = await menu.createCDPSession();
        await check('the page reaches the menu', () => menuShown(readerOf(menu)));

        await check('the menu looks as the native game draws it', async () => {
            const native = nativeMenu(options, folder);
            await closeStartAd(readerOf(menu), (point) => tap(menuTouch, point));
            await sleep(1000);
            const shot = await menu.screenshot({clip: {x: 0, y: 0, ...SCREEN}, path: path.join(folder, 'page-menu.png')});
            const measured = difference(png.decode(Buffer.from(shot)), native, MENU_TOLERANCE.far);
            console.log(`  menu difference: mean ${measured.mean.toFixed(2)}, ${(100 * measured.farShare).toFixed(2)}% of pixels far`);
            if (measured.mean > MENU_TOLERANCE.mean || measured.farShare > MENU_TOLERANCE.farShare) {
                throw new Error(`the page's menu differs from the native one (see ${folder})`);
            }
        });

        await check('taps start a run, and the first tap starts the sound', async () => {
            await tap(menuTouch, LAYOUT.tapToStart);
            await waitForGame(menu, 'active:/Canvas/Choice', '1', 5);
            await tap(menuTouch, LAYOUT.firstOffer);
            await waitForGame(menu, 'GameManager.State', 'true', 5);
            soundRunning(await menu.evaluate(() => window.chibiAudioState()));
        });
        await check('a drag steers the crowd, and a second finger does not break it', async () => {
            // The crowd follows the finger over a few frames: each move is waited for.
            const finger = {x: 270, y: 800, id: 1};
            const start = await xOf(menu, 'pos:/Crowd.x');
            await touch(menuTouch, 'touchStart', [finger]);
            await slide(menuTouch, finger, 150);
            const right = await crowdPast(menu, (x) => x > start + 1, `right of ${start} + 1`);
            // Down on the right while the first finger goes left: a game that followed it would not.
            const second = {x: 500, y: 400, id: 2};
            await touch(menuTouch, 'touchStart', [finger, second]);
            await slide(menuTouch, finger, -300, [second]);
            await crowdPast(menu, (x) => x < right - 2, `left of ${right} - 2 with a second finger down`);
            await touch(menuTouch, 'touchEnd', []);
        });

        await check('leaving the page pauses the game and coming back resumes it', async () => {
            // The game's own pause logs this line; a second hide logs it again only if the
            // game was resumed in between.
            const wanted = '____________BackGround____________';
            for (const round of [1, 2]) {
                const before = await linesInLog(menu, wanted);
                await setVisibility(menu, 'hidden');
                await menu.waitForFunction((text, count) => window.chibiLogLines(text) > count, {timeout: 5000},
                                           wanted, before).catch(() => {
                    throw new Error(`no new "${wanted}" line in the log as the page was hidden (time ${round})`);
                });
                await setVisibility(menu, 'visible');
            }
        });
        await menu.close();

        await check('a 3x phone draws at most 1080 pixels across, and a wide screen is letterboxed', async () => {
            const screens = [
                {screen: {width: 390, height: 844, deviceScaleFactor: 3}, css: [0, 0, 390, 844], pixels: [1080, 2337]},
                {screen: {width: 1280, height: 720, deviceScaleFactor: 1}, css: [438, 0, 405, 720], pixels: [405, 720]},
            ];
            for (const {screen, css, pixels} of screens) {
                const shaped = await openPage(browser, address, screen);
                await menuShown(readerOf(shaped));
                const seen = await shaped.evaluate(() => {
                    const canvas = document.getElementById('canvas');
                    const box = canvas.getBoundingClientRect();
                    return {css: [box.left, box.top, box.width, box.height].map(Math.round), pixels: [canvas.width, canvas.height]};
                });
                await shaped.close();
                const near = (a, b, slack) => a.every((value, i) => Math.abs(value - b[i]) <= slack);
                if (!near(seen.css, css, 1) || !near(seen.pixels, pixels, 2)) {
                    throw new Error(`${screen.width}x${screen.height} at ${screen.deviceScaleFactor}x gave ${JSON.stringify(seen)}`);
                }
            }
        });

        const bot = await openPage(browser, address + '?bot&runs=1&log');
        await check('the autopilot plays a run and its line shows in the page log', async () => {
            const line = await waitForLog(bot, /^run 1: stage \d+, (won|lost), .*balance (\d+)$/, 300);
            balance = /balance (\d+)$/.exec(line[0])[1];
        });
        await sleep(1500);
        await bot.close();

        const again = await openPage(browser, address + '?log');
        await check('a reload keeps the progress', async () => {
            if (balance === null) throw new Error('no balance from the autopilot to read back');
            await menuShown(readerOf(again));
            await waitForGame(again, 'GameManager.Coin', balance, 5);
        });
        const controlled = await again.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        await again.close();

        await check('with the network cut the page starts again from the service worker', async () => {
            if (!controlled) throw new Error('no service worker took the page');
            await server.stop();
            const offline = await openPage(browser, address + '?log');
            await menuShown(readerOf(offline));
            const fromWorker = await offline.evaluate(() => navigator.serviceWorker.controller !== null);
            if (!fromWorker) throw new Error('the page came up without its service worker');
            if (balance !== null) await waitForGame(offline, 'GameManager.Coin', balance, 5);
            await offline.close();
        });

        await check('a damaged stored save is moved aside and the game starts anew', async () => {
            await server.start();
            const damaging = await openPage(browser, address + '?log');
            await menuShown(readerOf(damaging));
            await damaging.evaluate(() => {
                window.Module.FS.writeFile('/save/save.json', '{"stage": 3, "coin": ');
                window.Module.ccall('chibi_web_sync_saves', null, [], []);
            });
            await sleep(1500);
            // The tab dies as a killed one does, with no chance to save over the damage.
            await damaging.goto('chrome://crash').catch(() => {});
            await damaging.close().catch(() => {});
            const next = await openPage(browser, address + '?log');
            await menuShown(readerOf(next));
            await waitForLog(next, /It was moved to \/save\/save\.json\.corrupt-/, 5);
            const moved = await next.evaluate(() => window.Module.FS.readdir('/save').filter((name) => name.startsWith('save.json.corrupt-')));
            if (moved.length === 0) throw new Error('nothing in /save was moved aside');
            await waitForGame(next, 'GameManager.Coin', '0', 5);
            await next.close();
        });

        await check('scenario scripts give the same verdicts in the page as natively', async () => {
            for (const script of SCENARIOS) {
                const native = nativeVerdicts(options, folder, script);
                const page = await pageVerdicts(browser, address, script);
                if (native.length === 0 || JSON.stringify(native) !== JSON.stringify(page)) {
                    throw new Error(`${script}: native ${JSON.stringify(native)}, page ${JSON.stringify(page)}`);
                }
                console.log(`  ${script}: ${native[native.length - 1]}`);
            }
        });
    } finally {
        await browser.close();
        await server.stop();
        if (!options.keep) fs.rmSync(folder, {recursive: true, force: true});
    }
    checks.finish();
}

runMain(main);

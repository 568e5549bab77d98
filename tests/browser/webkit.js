// Plays the web package in WebKitGTK's MiniBrowser, the engine of phones' Safari, through
// WebKitWebDriver under Xvfb, with WebDriver pointer actions (WebKitGTK has no touch events):
//   node webkit.js --package DIR [--driver PATH] [--browser PATH] [--keep DIR]
// Checks the menu, taps that start a run with sound, and a setting kept across a reload.
// Prints PASS or FAIL for each check and ends with "N passed, M failed".
'use strict';

const {spawn} = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');

const {PackageServer} = require('./server.js');

// Where the menu's pieces sit, as fractions of the game's 9:16 screen from the top left.
const AD_CLOSE = {x: 445 / 540, y: 50 / 960};
const TAP_TO_START = {x: 270 / 540, y: 648 / 960};
const FIRST_OFFER = {x: 152 / 540, y: 455 / 960};
const SOUND = {x: 480 / 540, y: 140 / 960};
// Wider than 9:16, so the page letterboxes the canvas to the game's own shape.
const WINDOW = {width: 800, height: 900};

function readArguments(argv) {
    const options = {
        driver: '/usr/bin/WebKitWebDriver',
        browser: '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
    };
    for (let i = 0; i < argv.length; i += 2) options[argv[i].replace(/^--/, '')] = argv[i + 1];
    if (!options.package) throw new Error('webkit.js needs --package');
    return options;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function freePort() {
    return new Promise((resolve, reject) => {
        const probe = net.createServer();
        probe.once('error', reject);
        probe.listen(0, '127.0.0.1', () => {
            const {port} = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

// A free X display number: the first whose lock file is not there.
function freeDisplay() {
    for (let display = 90; display < 200; display++) {
        if (!fs.existsSync(`/tmp/.X${display}-lock`)) return display;
    }
    throw new Error('no free X display between :90 and :199');
}

async function waitForPort(port, seconds) {
    const until = Date.now() + seconds * 1000;
    while (Date.now() < until) {
        const open = await new Promise((resolve) => {
            const socket = net.connect(port, '127.0.0.1', () => {
                socket.end();
                resolve(true);
            });
            socket.once('error', () => resolve(false));
        });
        if (open) return;
        await sleep(100);
    }
    throw new Error(`nothing listens on port ${port} after ${seconds} s`);
}

class WebDriver {
    constructor(port) {
        this.base = `http://127.0.0.1:${port}`;
        this.session = null;
    }

    async send(method, route, body) {
        const response = await fetch(this.base + route, {
            method,
            headers: {'Content-Type': 'application/json'},
            body: body === undefined ? undefined : JSON.stringify(body),
        });
        const answer = await response.json();
        if (!response.ok) throw new Error(`${method} ${route}: ${JSON.stringify(answer.value)}`);
        return answer.value;
    }

    async start(browser) {
        const capabilities = {
            browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': {binary: browser, args: ['--automation']},
        };
        const value = await this.send('POST', '/session', {capabilities: {alwaysMatch: capabilities}});
        this.session = `/session/${value.sessionId}`;
    }

    stop() {
        return this.session ? this.send('DELETE', this.session).catch(() => {}) : Promise.resolve();
    }

    go(address) {
        return this.send('POST', `${this.session}/url`, {url: address});
    }

    script(source, ...values) {
        return this.send('POST', `${this.session}/execute/sync`, {script: source, args: values});
    }

    resize(size) {
        return this.send('POST', `${this.session}/window/rect`, size);
    }

    // A tap of the mouse at a point of the viewport.
    async tap(point) {
        const pointer = {
            type: 'pointer',
            id: 'finger',
            parameters: {pointerType: 'mouse'},
            actions: [
                {type: 'pointerMove', duration: 0, origin: 'viewport', x: Math.round(point.x), y: Math.round(point.y)},
                {type: 'pointerDown', button: 0},
                {type: 'pause', duration: 80},
                {type: 'pointerUp', button: 0},
            ],
        };
        await this.send('POST', `${this.session}/actions`, {actions: [pointer]});
        await this.send('DELETE', `${this.session}/actions`);
    }
}

async function evalGame(driver, expression) {
    return driver.script('return window.chibiEval ? window.chibiEval(arguments[0]) || "" : "";', expression);
}

async function waitForGame(driver, expression, wanted, seconds) {
    const until = Date.now() + seconds * 1000;
    let value = '';
    while (Date.now() < until) {
        value = await evalGame(driver, expression).catch(() => '');
        if (value === wanted) return;
        await sleep(200);
    }
    throw new Error(`${expression} was "${value}", not "${wanted}", after ${seconds} s`);
}

// A point of the game's screen, as fractions, in the viewport's CSS pixels.
async function onCanvas(driver, point) {
    const box = await driver.script(
        'const r = document.getElementById("canvas").getBoundingClientRect(); return [r.left, r.top, r.width, r.height];');
    return {x: box[0] + point.x * box[2], y: box[1] + point.y * box[3]};
}

async function tapGame(driver, point) {
    await driver.tap(await onCanvas(driver, point));
}

async function menuShown(driver) {
    await waitForGame(driver, 'scene', 'Game', 90);
    await waitForGame(driver, 'active:/Canvas/MainMenu', '1', 30);
}

async function closeStartAd(driver) {
    await waitForGame(driver, 'active:/ServiceOverlay/Ad', '1', 10);
    await sleep(600);
    await tapGame(driver, AD_CLOSE);
    await waitForGame(driver, 'active:/ServiceOverlay/Ad', '0', 5);
}

async function main() {
    const options = readArguments(process.argv.slice(2));
    const folder = options.keep || fs.mkdtempSync(path.join(os.tmpdir(), 'chibi-webkit-'));
    fs.mkdirSync(folder, {recursive: true});
    const server = new PackageServer(options.package);
    const address = await server.start();
    const display = freeDisplay();
    const xvfb = spawn('Xvfb', [`:${display}`, '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {stdio: 'ignore'});
    const port = await freePort();
    const environment = {...process.env, DISPLAY: `:${display}`, HOME: folder, XDG_DATA_HOME: path.join(folder, 'data'),
                         XDG_CACHE_HOME: path.join(folder, 'cache')};
    await sleep(500);
    const driverProcess = spawn(options.driver, [`--port=${port}`], {env: environment, stdio: 'ignore'});
    const driver = new WebDriver(port);

    let passed = 0;
    let failed = 0;
    const check = async (name, body) => {
        const started = Date.now();
        try {
            await body();
            passed++;
            console.log(`PASS webkit: ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
        } catch (error) {
            failed++;
            console.log(`FAIL webkit: ${name}: ${error.message}`);
        }
    };
    try {
        await waitForPort(port, 20);
        await driver.start(options.browser);
        await driver.resize(WINDOW);
        await driver.go(address + '?log');

        await check('the page reaches the menu', () => menuShown(driver));
        await check('taps close the ad, start a run and start the sound', async () => {
            await closeStartAd(driver);
            await tapGame(driver, TAP_TO_START);
            await waitForGame(driver, 'active:/Canvas/Choice', '1', 5);
            await tapGame(driver, FIRST_OFFER);
            await waitForGame(driver, 'GameManager.State', '1', 5);
            const audio = await driver.script('return window.chibiAudioState();');
            if (audio.length === 0 || audio.some((state) => state !== 'running')) {
                throw new Error(`sound is not running after the taps: ${JSON.stringify(audio)}`);
            }
        });
        await check('a setting changed by a tap is kept across a reload', async () => {
            await driver.go(address + '?log');
            await menuShown(driver);
            await closeStartAd(driver);
            const before = await evalGame(driver, 'store:soundMuted');
            await tapGame(driver, SOUND);
            await sleep(300);
            const after = await evalGame(driver, 'store:soundMuted');
            if (after === before) throw new Error(`the sound button left soundMuted at "${before}"`);
            await sleep(1500);
            await driver.go(address + '?log');
            await menuShown(driver);
            await waitForGame(driver, 'store:soundMuted', after, 5);
        });
    } finally {
        await driver.stop();
        driverProcess.kill();
        xvfb.kill();
        await server.stop();
        if (!options.keep) fs.rmSync(folder, {recursive: true, force: true});
    }
    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed > 0 ? 1 : 0);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});

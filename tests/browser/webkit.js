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

const {sleep, LAYOUT, readArguments, waitForValue, menuShown, closeStartAd, soundRunning, Checks, runMain} =
    require('./checks.js');
const {PackageServer} = require('./server.js');

// Wider than 9:16, so the page letterboxes the canvas to the game's own shape.
const WINDOW = {width: 800, height: 900};

const DEFAULTS = {
    driver: '/usr/bin/WebKitWebDriver',
    browser: '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
};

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

const waitForGame = (driver, expression, wanted, seconds) =>
    waitForValue((text) => evalGame(driver, text), expression, wanted, seconds);

// A point of the game's screen, as fractions, in the viewport's CSS pixels.
async function onCanvas(driver, point) {
    const box = await driver.script(
        'const r = document.getElementById("canvas").getBoundingClientRect(); return [r.left, r.top, r.width, r.height];');
    return {x: box[0] + point.x * box[2], y: box[1] + point.y * box[3]};
}

async function tapGame(driver, point) {
    await driver.tap(await onCanvas(driver, point));
}


async function main() {
    const options = readArguments(process.argv.slice(2), DEFAULTS, ['package']);
    const read = (text) => evalGame(driver, text);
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

    const checks = new Checks('webkit: ');
    const check = (name, body) => checks.run(name, body);
    const tapAt = (point) => tapGame(driver, point);
    try {
        await waitForPort(port, 20);
        await driver.start(options.browser);
        await driver.resize(WINDOW);
        await driver.go(address + '?log');

        await check('the page reaches the menu', () => menuShown(read));
        await check('taps close the ad, start a run and start the sound', async () => {
            await closeStartAd(read, tapAt);
            await tapAt(LAYOUT.tapToStart);
            await waitForGame(driver, 'active:/Canvas/Choice', '1', 5);
            await tapAt(LAYOUT.firstOffer);
            await waitForGame(driver, 'GameManager.State', 'true', 5);
            soundRunning(await driver.script('return window.chibiAudioState();'));
        });
        await check('a setting changed by a tap is kept across a reload', async () => {
            await driver.go(address + '?log');
            await menuShown(read);
            await closeStartAd(read, tapAt);
            const before = await evalGame(driver, 'store:soundMuted');
            await tapAt(LAYOUT.sound);
            await sleep(300);
            const after = await evalGame(driver, 'store:soundMuted');
            if (after === before) throw new Error(`the sound button left soundMuted at "${before}"`);
            await sleep(1500);
            await driver.go(address + '?log');
            await menuShown(read);
            await waitForGame(driver, 'store:soundMuted', after, 5);
        });
    } finally {
        await driver.stop();
        driverProcess.kill();
        xvfb.kill();
        await server.stop();
        if (!options.keep) fs.rmSync(folder, {recursive: true, force: true});
    }
    checks.finish();
}

runMain(main);

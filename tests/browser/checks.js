// What the Chromium and the WebKit drivers share: the game's layout, waiting for the game's
// values, and the list of checks with its closing "N passed, M failed" line.
'use strict';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Where the menu's pieces sit, as fractions of the game's 9:16 screen from the top left.
const LAYOUT = {
    adClose: {x: 445 / 540, y: 50 / 960},
    tapToStart: {x: 270 / 540, y: 648 / 960},
    firstOffer: {x: 152 / 540, y: 455 / 960},
    sound: {x: 480 / 540, y: 140 / 960},
};

// `--name value` pairs over the defaults; every name in `needed` must be given.
function readArguments(argv, defaults, needed) {
    const options = {...defaults};
    for (let i = 0; i < argv.length; i += 2) options[argv[i].replace(/^--/, '')] = argv[i + 1];
    for (const name of needed) {
        if (!options[name]) throw new Error(`needs --${name}`);
    }
    return options;
}

// Polls `read(expression)` (the game's value as a string) until it is `wanted`.
async function waitForValue(read, expression, wanted, seconds) {
    const until = Date.now() + seconds * 1000;
    let value = '';
    while (Date.now() < until) {
        value = await read(expression).catch(() => '');
        if (value === wanted) return;
        await sleep(150);
    }
    throw new Error(`${expression} was "${value}", not "${wanted}", after ${seconds} s`);
}

async function menuShown(read) {
    await waitForValue(read, 'scene', 'Game', 90);
    await waitForValue(read, 'active:/Canvas/MainMenu', '1', 30);
}

// The app-open ad that a new start shows over the menu, closed by a tap as a player would
// once its close button takes taps.
async function closeStartAd(read, tapAt) {
    await waitForValue(read, 'active:/ServiceOverlay/Ad', '1', 10);
    await sleep(600);
    await tapAt(LAYOUT.adClose);
    await waitForValue(read, 'active:/ServiceOverlay/Ad', '0', 5);
}

function soundRunning(states) {
    if (states.length === 0 || states.some((state) => state !== 'running')) {
        throw new Error(`sound is not running after the taps: ${JSON.stringify(states)}`);
    }
}

class Checks {
    constructor(prefix) {
        this.prefix = prefix;
        this.passed = 0;
        this.failed = 0;
    }

    async run(name, body) {
        const started = Date.now();
        try {
            await body();
            this.passed++;
            console.log(`PASS ${this.prefix}${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
        } catch (error) {
            this.failed++;
            console.log(`FAIL ${this.prefix}${name} (${((Date.now() - started) / 1000).toFixed(1)} s): ${error.message}`);
        }
    }

    finish() {
        console.log(`${this.passed} passed, ${this.failed} failed`);
        process.exit(this.failed > 0 ? 1 : 0);
    }
}

// Runs a driver's main; an error outside the checks ends it with status 1.
function runMain(main) {
    main().catch((error) => {
        console.error(error);
        process.exit(1);
    });
}

module.exports = {sleep, LAYOUT, readArguments, waitForValue, menuShown, closeStartAd, soundRunning, Checks, runMain};

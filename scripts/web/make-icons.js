// Draws the page's home-screen icons from the game's own art: the runner's portrait on the
// menu's skins button (/Canvas/MainMenu/Characters), cut from a 540x960 headless screenshot of the menu and scaled.
//   node make-icons.js SCREENSHOT.png OUT_DIR     writes OUT_DIR/icon-192.png and icon-512.png
'use strict';

const path = require('path');
const png = require('./png.js');

// Where the knight's head and shoulders sit on the card (/Canvas/Choice/Offers/Offer0) in the
// 540x960 picture: the centre of a square that stays inside the card.
const PORTRAIT = {centreX: 152, centreY: 428, half: 100};
const SIZES = [192, 512];

function crop(image, left, top, size) {
    const data = Buffer.alloc(size * size * 4);
    for (let y = 0; y < size; y++) {
        image.data.copy(data, y * size * 4, ((top + y) * image.width + left) * 4, ((top + y) * image.width + left + size) * 4);
    }
    return {width: size, height: size, data};
}

// Bilinear scaling, pixel centres matched; every pixel made opaque.
function scale(image, size) {
    const data = Buffer.alloc(size * size * 4);
    const ratio = image.width / size;
    const at = (x, y, c) => image.data[(y * image.width + x) * 4 + c];
    for (let y = 0; y < size; y++) {
        const sy = Math.min(image.height - 1, Math.max(0, (y + 0.5) * ratio - 0.5));
        const y0 = Math.floor(sy);
        const y1 = Math.min(image.height - 1, y0 + 1);
        const fy = sy - y0;
        for (let x = 0; x < size; x++) {
            const sx = Math.min(image.width - 1, Math.max(0, (x + 0.5) * ratio - 0.5));
            const x0 = Math.floor(sx);
            const x1 = Math.min(image.width - 1, x0 + 1);
            const fx = sx - x0;
            for (let c = 0; c < 3; c++) {
                const top = at(x0, y0, c) * (1 - fx) + at(x1, y0, c) * fx;
                const bottom = at(x0, y1, c) * (1 - fx) + at(x1, y1, c) * fx;
                data[(y * size + x) * 4 + c] = Math.round(top * (1 - fy) + bottom * fy);
            }
            data[(y * size + x) * 4 + 3] = 255;
        }
    }
    return {width: size, height: size, data};
}

function main([source, outDir]) {
    if (!source || !outDir) {
        console.error('usage: node make-icons.js SCREENSHOT.png OUT_DIR');
        process.exit(2);
    }
    const menu = png.read(source);
    if (menu.width !== 540 || menu.height !== 960) {
        throw new Error(`make-icons: expected a 540x960 screenshot, not ${menu.width}x${menu.height}`);
    }
    const portrait = crop(menu, PORTRAIT.centreX - PORTRAIT.half, PORTRAIT.centreY - PORTRAIT.half, 2 * PORTRAIT.half);
    for (const size of SIZES) png.write(path.join(outDir, `icon-${size}.png`), scale(portrait, size));
}

main(process.argv.slice(2));

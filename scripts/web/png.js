// Reads and writes 8-bit PNG images (grey, RGB, palette, and either with alpha; not
// interlaced), enough for the game's and the browser's screenshots and the page's icons.
// An image is {width, height, data}: data is RGBA, four bytes a pixel, rows from the top.
'use strict';

const fs = require('fs');
const zlib = require('zlib');

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4};

const CRC_TABLE = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
});

function crc32(bytes) {
    let c = 0xffffffff;
    for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}

function paeth(left, up, upLeft) {
    const p = left + up - upLeft;
    const pa = Math.abs(p - left);
    const pb = Math.abs(p - up);
    const pc = Math.abs(p - upLeft);
    if (pa <= pb && pa <= pc) return left;
    return pb <= pc ? up : upLeft;
}

// Undoes the per-row filters in place; returns the raw rows, `stride` bytes each.
function unfilter(inflated, height, stride, bytesPerPixel) {
    const rows = Buffer.alloc(height * stride);
    for (let y = 0; y < height; y++) {
        const type = inflated[y * (stride + 1)];
        const source = y * (stride + 1) + 1;
        const row = y * stride;
        for (let x = 0; x < stride; x++) {
            const left = x >= bytesPerPixel ? rows[row + x - bytesPerPixel] : 0;
            const up = y > 0 ? rows[row - stride + x] : 0;
            const upLeft = y > 0 && x >= bytesPerPixel ? rows[row - stride + x - bytesPerPixel] : 0;
            const predictors = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)];
            if (type > 4) throw new Error(`png: unknown row filter ${type}`);
            rows[row + x] = (inflated[source + x] + predictors[type]) & 0xff;
        }
    }
    return rows;
}

function decode(buffer) {
    if (!buffer.subarray(0, 8).equals(SIGNATURE)) throw new Error('png: not a PNG file');
    let offset = 8;
    let header = null;
    let palette = null;
    let transparency = null;
    const parts = [];
    while (offset + 8 <= buffer.length) {
        const length = buffer.readUInt32BE(offset);
        const type = buffer.toString('latin1', offset + 4, offset + 8);
        const body = buffer.subarray(offset + 8, offset + 8 + length);
        offset += 12 + length;
        if (type === 'IHDR') {
            header = {width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9], interlace: body[12]};
        } else if (type === 'PLTE') {
            palette = body;
        } else if (type === 'tRNS') {
            transparency = body;
        } else if (type === 'IDAT') {
            parts.push(body);
        } else if (type === 'IEND') {
            break;
        }
    }
    if (!header) throw new Error('png: no header');
    const channels = CHANNELS[header.colour];
    if (header.depth !== 8 || !channels || header.interlace !== 0) {
        throw new Error(`png: only 8-bit images without interlacing are read (depth ${header.depth}, colour ${header.colour})`);
    }
    const stride = header.width * channels;
    const rows = unfilter(zlib.inflateSync(Buffer.concat(parts)), header.height, stride, channels);
    const data = Buffer.alloc(header.width * header.height * 4);
    for (let i = 0; i < header.width * header.height; i++) {
        const s = i * channels;
        let rgba;
        if (header.colour === 0) rgba = [rows[s], rows[s], rows[s], 255];
        else if (header.colour === 4) rgba = [rows[s], rows[s], rows[s], rows[s + 1]];
        else if (header.colour === 2) rgba = [rows[s], rows[s + 1], rows[s + 2], 255];
        else if (header.colour === 6) rgba = [rows[s], rows[s + 1], rows[s + 2], rows[s + 3]];
        else {
            const index = rows[s];
            const alpha = transparency && index < transparency.length ? transparency[index] : 255;
            rgba = [palette[index * 3], palette[index * 3 + 1], palette[index * 3 + 2], alpha];
        }
        data.set(rgba, i * 4);
    }
    return {width: header.width, height: header.height, data};
}

function chunk(type, body) {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'latin1');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, tail]);
}

function encode(image) {
    const header = Buffer.alloc(13);
    header.writeUInt32BE(image.width, 0);
    header.writeUInt32BE(image.height, 4);
    header.set([8, 6, 0, 0, 0], 8);
    const stride = image.width * 4;
    const filtered = Buffer.alloc(image.height * (stride + 1));
    for (let y = 0; y < image.height; y++) {
        image.data.copy(filtered, y * (stride + 1) + 1, y * stride, (y + 1) * stride);
    }
    return Buffer.concat([
        SIGNATURE,
        chunk('IHDR', header),
        chunk('IDAT', zlib.deflateSync(filtered, {level: 9})),
        chunk('IEND', Buffer.alloc(0)),
    ]);
}

const read = (file) => decode(fs.readFileSync(file));
const write = (file, image) => fs.writeFileSync(file, encode(image));

module.exports = {decode, encode, read, write};

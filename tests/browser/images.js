// Compares two RGBA images of one size, colour only (alpha is left out).
'use strict';

// The mean absolute difference of a channel (0..255) and the share of pixels whose largest
// channel difference is above `far`.
function difference(a, b, far) {
    if (a.width !== b.width || a.height !== b.height) {
        throw new Error(`images of different sizes: ${a.width}x${a.height} and ${b.width}x${b.height}`);
    }
    let total = 0;
    let farPixels = 0;
    const pixels = a.width * a.height;
    for (let i = 0; i < pixels; i++) {
        let largest = 0;
        for (let c = 0; c < 3; c++) {
            const d = Math.abs(a.data[i * 4 + c] - b.data[i * 4 + c]);
            total += d;
            largest = Math.max(largest, d);
        }
        if (largest > far) farPixels++;
    }
    return {mean: total / (pixels * 3), farShare: farPixels / pixels};
}

module.exports = {difference};

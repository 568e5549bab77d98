// Writes the package's version and file list into the service worker of a built package:
//   node stamp-worker.js PACKAGE_DIR
// The version is a hash of every other file's name and bytes, so any change to the package
// makes a new worker, which the browser installs in place of the old one.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

function packageFiles(dir) {
    return fs
        .readdirSync(dir, {withFileTypes: true})
        .filter((entry) => entry.isFile() && entry.name !== 'sw.js')
        .map((entry) => entry.name)
        .sort();
}

function stamp(dir) {
    const workerFile = path.join(dir, 'sw.js');
    const files = packageFiles(dir);
    const hash = crypto.createHash('sha256');
    for (const file of files) {
        hash.update(file + '\0');
        hash.update(fs.readFileSync(path.join(dir, file)));
    }
    const version = hash.digest('hex').slice(0, 16);
    const worker = fs.readFileSync(workerFile, 'utf8');
    const versionLine = /^const PACKAGE_VERSION = .*;$/m;
    const filesLines = /^const PACKAGE_FILES = \[[^\]]*\];$/m;
    if (!versionLine.test(worker) || !filesLines.test(worker)) {
        throw new Error(`stamp-worker: ${workerFile} has no PACKAGE_VERSION or PACKAGE_FILES line to write`);
    }
    const stamped = worker
        .replace(versionLine, `const PACKAGE_VERSION = '${version}';`)
        .replace(filesLines, `const PACKAGE_FILES = ${JSON.stringify(['./', ...files])};`);
    fs.writeFileSync(workerFile, stamped);
    return version;
}

module.exports = {stamp};

if (require.main === module) {
    if (process.argv.length !== 3) {
        console.error('usage: node stamp-worker.js PACKAGE_DIR');
        process.exit(2);
    }
    console.log(`service worker: package version ${stamp(process.argv[2])}`);
}

// Runs inside chibiroad.js before the game starts (linked with --pre-js). It points the game at
// the art painted at build time (/art, in chibiroad.data), and it keeps the game's
// save folder, /save, in the browser's IndexedDB: the folder is mounted on IndexedDB and
// loaded before main runs (a run dependency holds main back), and Module.chibiSyncSaves copies
// it back, which the game calls after each durable save and the page on leaving.
'use strict';

(function keepSavesInIndexedDB() {
    const SAVE_DIR = '/save';
    const report = (text) => (Module['printErr'] || console.error)(text);
    let mounted = false;
    let syncing = false;
    let again = false;

    Module['chibiSyncSaves'] = function syncSaves() {
        if (!mounted) return;
        if (syncing) {
            again = true;  // one more sync when this one ends covers every write since
            return;
        }
        syncing = true;
        FS.syncfs(false, (error) => {
            syncing = false;
            if (error) report('chibiroad: the saves could not be copied to IndexedDB: ' + error);
            if (again) {
                again = false;
                syncSaves();
            }
        });
    };

    Module['preRun'] = [].concat(Module['preRun'] || [], function loadSaves() {
        // The art painted at build time, carried in chibiroad.data.
        ENV['CHIBI_ART_CACHE'] = '/art';
        FS.mkdir(SAVE_DIR);
        try {
            FS.mount(IDBFS, {}, SAVE_DIR);
        } catch (error) {
            report('chibiroad: IndexedDB is not available; progress lasts only while the page is open: ' + error);
            return;
        }
        mounted = true;
        addRunDependency('chibi-saves');
        FS.syncfs(true, (error) => {
            if (error) report('chibiroad: the saves could not be read from IndexedDB: ' + error);
            removeRunDependency('chibi-saves');
        });
    });
})();

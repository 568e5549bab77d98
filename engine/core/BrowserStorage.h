#pragma once

namespace engine {

// The browser's copy of the game's files. In a browser every file the game writes lives in
// memory (emscripten's file system); the page's start-up script mounts the save folder on
// IndexedDB and loads it before main, and what is written reaches IndexedDB only when the
// folder is synced. A durable write (WriteDataFileAtomically) asks for a sync as its last
// step, and the page asks again when it is hidden or closed. On the desktop the write's own
// fsync is what makes it durable, and this does nothing.
class BrowserStorage {
public:
    // Starts copying the save folder to IndexedDB; returns at once. Syncs asked for while
    // one runs are made as one more sync after it.
    static void Sync();
};

}  // namespace engine

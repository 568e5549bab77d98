#pragma once

// The functions a browser page calls on the game (web/page.js, through Module.ccall). They
// are built into every build, so the desktop's tests reach them too, and kept in the web
// link (EMSCRIPTEN_KEEPALIVE). Main thread only, like everything the page runs.
extern "C" {

// The phone's app switch, which the page's visibilitychange stands for: the game's own
// pause and resume.
void chibi_web_pause();
void chibi_web_resume();
// The browser's online state (nonzero: online), which the game's offline alert follows.
void chibi_web_set_online(int online);
// Copies the save folder to IndexedDB now (the game also does after each durable save).
void chibi_web_sync_saves();
// The value of one script expression as a script's `expect` reads it ("pos:/Player.x",
// "scene", "store:coins"); "error: ..." for an expression that does not parse or matches
// several objects. The text stays valid until the next call.
const char* chibi_web_eval(const char* expression);
}

#pragma once

namespace app {

class ScriptDriver;

// The most game time one command may cover: ten minutes, 36,000 frames of 1/60 s. A
// step, wait, until or drag asking for more is a script error naming its line, so a typo
// cannot keep a run (or CI) busy for hours.
inline constexpr int kMaxScriptFrames = 36000;
inline constexpr float kMaxScriptSeconds = 600.0f;

// The built-in command groups of the script driver; the driver adds them all on creation.
// Scene:   seed N · store int|float|bool KEY VALUE · boot · load SCENE
void AddSceneCommands(ScriptDriver& driver);
// Time:    step N (0..kMaxScriptFrames) · wait SECONDS (game time, whole frames, rounded up)
//          · until EXPR OP VALUE [SECONDS] (limit in frames of 1/60 s, default 30 s);
//          OP may be ~ with a tolerance after the value: until EXPR ~ VALUE TOLERANCE [SECONDS];
//          SECONDS 0..kMaxScriptSeconds
void AddTimeCommands(ScriptDriver& driver);
// Checks:  get EXPR · expect EXPR OP VALUE · expect EXPR ~ VALUE TOLERANCE · screenshot FILE
//          EXPR includes positions: pos:PATH, localpos:PATH, scale:PATH, euler:PATH give
//          "x,y,z" (compared with ==, != or ~ against x,y,z); PATH.x, .y, .z one number.
void AddCheckCommands(ScriptDriver& driver);
// Pointer: press X Y · move X Y · release · drag X0 X1 SECONDS (above 0, at most
//          kMaxScriptSeconds) · click PATH. X and Y are
//          fractions of the screen, 0..1, x from the left and y from the top (as in a
//          screenshot); press, move and release take effect from the next frame, one
//          edge a frame (a press and a release with no step between take two frames).
void AddPointerCommands(ScriptDriver& driver);
// Calls:   call TARGET.Operation [ARG], TARGET a type name (its first live component),
//          PATH#Type, or PATH#GameObject for the object itself.
void AddCallCommands(ScriptDriver& driver);
// Services (the stand-in SDKs; FORMAT is banner, interstitial, rewarded,
//          rewarded-interstitial or app-open):
//          ad fill FORMAT on|off · ad fail-next FORMAT TEXT (the next load fails with TEXT)
//          · ad reward (watch the ad on screen to the end) · ad close (close it early)
//          · ad click · consent require|not-required (the region asks for consent or not)
//          · consent obtained (consent given in an earlier run) · consent accept|decline
//          (answer the form on screen) · consent reset · consent error TEXT (the next
//          update fails) · consent form-error TEXT (the next form fails) · net offline|online
//          · push TITLE BODY · push --silent (no notification part)
//          · review error none|request-flow|launch-flow|store-not-found · review no-info
//          · review rate STARS · review close · pause · resume (leave for and come back
//          from another app)
void AddServiceCommands(ScriptDriver& driver);

}  // namespace app

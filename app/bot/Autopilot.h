#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/bot/BotFinger.h"
#include "app/bot/BotRoadReader.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}
namespace game {
class ChibiManager;
class GameManager;
class UIManager;
}  // namespace game

namespace app {

// One run the autopilot played, from the tap that started it to the next main menu.
struct BotRunRecord {
    int run = 0;              // 1 for the first run of this session
    int stage = 0;            // the stage played
    bool won = false;         // the crowd reached the finish (the completion panel opened)
    int runnersAtFinish = 0;  // runners crossing the finish line; 0 when lost before it
    int runCoins = 0;         // coins picked up on the road
    int coins = 0;            // the coin balance once the run was paid and the next menu came up
    int teamSize = 0;         // the team-size level the run was played with
    int incomeLevel = 0;      // the income level as the menu shows it (1 for no upgrade)
    float seconds = 0.0f;     // game time from the start of the run to its panel
};

// Plays the game through the screen, as a player would, for a number of runs. Called once a
// frame at the input step (before the pointer is read); it looks at what is shown and
// acts with one finger: closes the stand-ins' ads and forms, buys the upgrades it can pay
// for, taps to start, picks a life-game target, steers the crowd through the better gate,
// over the coins on the way and round the obstacles, heads for the super jump pad as the
// finish line nears, and on the
// died and completion panels presses what leads to the next run (never a rewarded-ad
// offer). It reads the scene but moves nothing itself.
class Autopilot {
public:
    // Plays `runs` runs (at least one). `thinkSeconds` of real time pass between two taps,
    // so a watcher can follow them in a window (0 for headless runs: one frame).
    Autopilot(int runs, float thinkSeconds);

    // Looks at the screen and acts; call at the input step of every frame.
    void Frame();
    // True once every run was played and the menu after the last one came up, or the game
    // left the pilot nothing to do (see Failure).
    bool Done() const { return static_cast<int>(runs_.size()) >= runsWanted_ || !failure_.empty(); }
    // Why the pilot gave up, or "" while it plays: a run the game does not end (the crowd
    // past the last finish wall and the jump pad, still running), or nothing to press for
    // longer than the caller's patience (set through GiveUp).
    const std::string& Failure() const { return failure_; }
    // Stops playing with `reason` as the failure.
    void GiveUp(std::string reason) { failure_ = std::move(reason); }
    const std::vector<BotRunRecord>& Runs() const { return runs_; }
    // Seconds of real time since anything last moved on (a run started, ended, or a
    // button was pressed); a long stall means the game offers nothing the pilot can press.
    float StalledSeconds() const { return stalledSeconds_; }
    // What the pilot is doing, for a stall report ("steering", "on the main menu", ...).
    const std::string& Activity() const { return activity_; }
    // Called when a run is over and paid, before Done turns true for the last one.
    std::function<void(const BotRunRecord&)> onRunEnded;
    // Called once when a run's died or completion panel opens (screenshots).
    std::function<void(const BotRunRecord&)> onRunPanel;

private:
    enum class Phase { Menu, Starting, Running, Ended };
    // The loaded scene's managers, looked up when a scene is loaded (or one of them went
    // away) rather than every frame.
    struct Managers {
        int scene = 0;  // handle of the active scene they were found in
        engine::Ref<game::GameManager> game;
        engine::Ref<game::ChibiManager> crowd;
        engine::Ref<game::UIManager> ui;
    };

    void FindManagers();

    bool HandleServiceForms();
    void Run(game::GameManager& game, game::ChibiManager& crowd);
    bool HandlePanels(game::UIManager& ui, game::GameManager& game);
    void HandleMenu(game::UIManager& ui, game::GameManager& game, game::ChibiManager& crowd);
    bool BuyUpgrade(game::UIManager& ui, game::GameManager& game, game::ChibiManager& crowd);
    bool PickTarget(game::UIManager& ui);
    // Taps `button` when a tap would press it; false when it cannot be pressed now.
    bool Press(const engine::Button* button);
    void Progress(const char* activity);

    int runsWanted_;
    float thinkSeconds_;
    float waitSeconds_ = 0.0f;
    float stalledSeconds_ = 0.0f;
    float startingSeconds_ = 0.0f;
    float menuSeconds_ = 0.0f;  // how long the main menu has been up
    std::string activity_ = "waiting for the game";
    Phase phase_ = Phase::Menu;
    BotRunRecord current_;
    bool panelSeen_ = false;
    bool finishSeen_ = false;
    float pastEndSeconds_ = 0.0f;  // game time the crowd has run on with nothing left to end the run
    std::string failure_;
    Managers managers_;
    engine::Ref<game::GameManager> runScene_;  // the game scene the current run is played in
    std::vector<BotRunRecord> runs_;
    BotFinger finger_;
    BotRoadReader road_;
};

}  // namespace app

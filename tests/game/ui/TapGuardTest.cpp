#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "game/ui/UIManager.h"
#include "tests/support/GameSceneTest.h"

namespace {

using engine::SaveStore;

const std::string kStart = "/Canvas/MainMenu/Start";

// A panel that offers an ad, opened as the game opens it, with its ad button.
struct Offer {
    const char* what;
    std::function<void()> open;
    std::string adButton;
};

class TapGuardTest : public testing_support::GameSceneTest {
protected:
    // A player past the first run: the tutorial is done and a result recorded (the reroll
    // is offered).
    static void StartPlayedGame() {
        SaveStore::SaveBool("tutorialDone", true);
        SaveStore::SaveBool("isFirstFinished", true);
        StartGame();
    }
    static std::vector<Offer> Offers() {
        return {
            {"bonus runners", [] { At("/Canvas/Bonus").SetActive(true); }, "/Canvas/Bonus/BonusAD"},
            {"premium card", [] { game::UIManager::Instance().ShowPremiumPanel(); }, "/Canvas/Premium/PremiumAD"},
            {"reroll of the choice", [] { Get<engine::Button>(kStart).Click(); }, "/Canvas/Choice/Reroll"},
        };
    }
    static engine::Rect ScreenRect(const std::string& path) { return Get<engine::RectTransform>(path).GetScreenRect(); }
    static engine::Vector2 CentreOf(const std::string& path) {
        const engine::Rect r = ScreenRect(path);
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // A press on the centre of `path` held for `frames` frames, then released there.
    static void PressAndHold(const std::string& path, int frames) {
        const engine::Vector2 at = CentreOf(path);
        engine::Input::SetPointerState(true, at);
        Frames(frames);
        engine::Input::SetPointerState(false, at);
        Frames(1);
    }
};

TEST_F(TapGuardTest, AnOfferTakesNoTapInItsFirstMoment) {
    for (const Offer& offer : Offers()) {
        StartPlayedGame();
        offer.open();
        Frames(1);  // laid out
        ASSERT_TRUE(Shown(offer.adButton)) << offer.what;
        ASSERT_EQ(engine::UiEvents::ButtonAt(CentreOf(offer.adButton)), &Get<engine::Button>(offer.adButton));
        PressAndHold(offer.adButton, 3);  // a tap meant for what stood there a moment before
        EXPECT_FALSE(AdShowing()) << offer.what;
        Frames(24);  // 0.45 s after opening
        PressAndHold(offer.adButton, 3);
        EXPECT_TRUE(AdShowing()) << offer.what;
        CloseAd();
    }
}

TEST_F(TapGuardTest, APressThatBeganInTheFirstMomentStaysIgnoredWhenReleasedLater) {
    for (const Offer& offer : Offers()) {
        StartPlayedGame();
        offer.open();
        Frames(1);
        PressAndHold(offer.adButton, 60);  // down at once, up a second later
        EXPECT_FALSE(AdShowing()) << offer.what;
        PressAndHold(offer.adButton, 3);  // a tap of its own
        EXPECT_TRUE(AdShowing()) << offer.what;
        CloseAd();
    }
}

// What the finger pressed last, or is about to press again, has no ad button over it once
// the offer appears: the bonus offer opens as the scene starts after TRY AGAIN, over TAP TO
// START; the choice panel opens from TAP TO START.
TEST_F(TapGuardTest, NoAdButtonLiesUnderTheButtonJustUsed) {
    StartPlayedGame();
    At("/Canvas/Died").SetActive(true);
    Frames(1);
    const engine::Rect tryAgain = ScreenRect("/Canvas/Died/Restart");
    const engine::Rect start = ScreenRect(kStart);
    At("/Canvas/Died").SetActive(false);
    At("/Canvas/Bonus").SetActive(true);
    Frames(1);
    const engine::Rect bonus = ScreenRect("/Canvas/Bonus/BonusAD");
    EXPECT_FALSE(Overlap(bonus, tryAgain));
    EXPECT_FALSE(Overlap(bonus, start));

    StartPlayedGame();
    ASSERT_TRUE(Click(kStart));
    Frames(1);
    EXPECT_FALSE(Overlap(ScreenRect("/Canvas/Choice/Reroll"), start));
}

}  // namespace

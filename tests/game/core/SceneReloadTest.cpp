#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "engine/render/WorldDrawable.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "tests/support/GameSceneTest.h"

namespace {

// What a session holds once the game scene is up.
struct LiveCounts {
    size_t objects = 0;
    size_t components = 0;
    int tweens = 0;
    size_t routines = 0;

    static LiveCounts Now() {
        return {engine::SceneManager::ObjectCount(), engine::SceneManager::ComponentCount(),
                engine::Tweens::ActiveCount(), engine::RoutineScheduler::ActiveCount()};
    }
    bool operator==(const LiveCounts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LiveCounts& c) {
    return out << c.objects << " objects, " << c.components << " components, " << c.tweens << " tweens, " << c.routines
               << " routines";
}

class SceneReloadTest : public testing_support::GameSceneTest {
protected:
    // Loads the game scene with the same road every time and lets it run a second; when
    // asked, a run is started and played for two seconds first and the game restarts
    // itself, as it does after a run.
    static LiveCounts LoadAndPlay(bool playARun) {
        engine::Random::Seed(11);
        StartGame();
        if (playARun) {
            game::GameManager::Instance().GameStart();
            Frames(120);
            engine::Random::Seed(12);
            game::GameManager::Instance().ReStart();
        }
        Frames(60);
        return LiveCounts::Now();
    }
};

}  // namespace

TEST_F(SceneReloadTest, HundredsOfLoadsLeaveWhatTheFirstLeft) {
    for (const bool playARun : {false, true}) {
        const LiveCounts first = LoadAndPlay(playARun);
        for (int load = 2; load <= 300; ++load) {
            const LiveCounts now = LoadAndPlay(playARun);
            ASSERT_EQ(now, first) << "load " << load << (playARun ? " after a run" : "");
        }
        // Without a renderer nothing else closes the drawable list's gaps; each load would
        // leave a place for every drawable it showed.
        const size_t places = engine::WorldDrawable::ListedPlaces();  // before EnabledCount closes the gaps
        EXPECT_LE(places, 2 * engine::WorldDrawable::EnabledCount() + 512) << (playARun ? "after a run" : "");
    }
}

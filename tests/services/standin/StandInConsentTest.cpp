#include "services/standin/StandInConsent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

using services::ConsentStatus;
using services::StandInConsent;

namespace {

class StandInConsentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // The test name and process id keep tests running in parallel out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("chibi-consent-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                   std::to_string(::getpid()));
        // Clears what an interrupted run with the same name may have left, so no old answer is
        // read.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    // Asks for the consent state the way a run does: update, then the form if required.
    static ConsentStatus Gather(StandInConsent& consent) {
        consent.Update({}, nullptr);
        consent.LoadAndShowConsentFormIfRequired(nullptr);
        // Without this tick the update and the form request would still be waiting and the
        // returned status would be premature.
        consent.Tick();
        return consent.GetConsentStatus();
    }
    std::filesystem::path folder_;
};

TEST_F(StandInConsentTest, TheAnswerIsKeptForTheNextRunUntilReset) {
    {
        StandInConsent first;
        first.SetDataFolder(folder_);
        first.SetRequired(true);
        EXPECT_EQ(Gather(first), ConsentStatus::Required);
        EXPECT_EQ(first.ShownForm(), services::ConsentForm::Consent);
        EXPECT_FALSE(first.CanRequestAds());
        first.AnswerForm(false);  // declining is an answer too: ads may be requested, not personalised
        EXPECT_TRUE(first.CanRequestAds());
    }
    // A new object on the same folder, with consent still required, can report Obtained only from
    // the stored answer. That is also why no form is shown.
    StandInConsent next;
    next.SetDataFolder(folder_);
    next.SetRequired(true);
    EXPECT_EQ(Gather(next), ConsentStatus::Obtained);
    EXPECT_EQ(next.ShownForm(), services::ConsentForm::None);
    next.Reset();
    // A third object is used so that Required proves the stored answer is gone, not just the state
    // held in memory by the one that was reset.
    StandInConsent afterReset;
    afterReset.SetDataFolder(folder_);
    afterReset.SetRequired(true);
    EXPECT_EQ(Gather(afterReset), ConsentStatus::Required);
}

TEST_F(StandInConsentTest, AnUnreadableStateFileMeansConsentIsAskedAgain) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // consent object looks for it.
    std::ofstream(folder_ / "consent.json") << "{ not json";
    StandInConsent consent;
    consent.SetDataFolder(folder_);
    consent.SetRequired(true);
    EXPECT_EQ(Gather(consent), ConsentStatus::Required);
}

TEST_F(StandInConsentTest, AnswersComeAtTheNextTickNotDuringTheCall) {
    StandInConsent consent;
    int answers = 0;
    // No form is asked for and SetRequired is not called, so the tick brings one answer without an
    // error and the status NotRequired, which already permits ads.
    consent.Update({}, [&answers](const std::optional<services::FormError>& error) {
        EXPECT_FALSE(error);
        ++answers;
    });
    EXPECT_EQ(answers, 0);
    consent.Tick();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_TRUE(consent.CanRequestAds());
}

}  // namespace

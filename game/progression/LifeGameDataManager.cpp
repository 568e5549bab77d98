/*
 * Keeps the life-game state in step between memory, the save store and the tribe table. Loading
 * comes first and mends what does not fit, because later steps index processDatas by the chosen
 * tribe and job. A run then goes from two offers to a pick and, when won, to SaveCompleteData,
 * first for a tribe and then for a job. An index of -1 stands for no choice throughout. The
 * picture getters work from the current choice on every call, so they need no refresh after a
 * pick.
 */
#include "game/progression/LifeGameDataManager.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/GameObject.h"
#include "game/progression/RunnerCrowd.h"
#include "game/progression/TribeData.h"

namespace game {
namespace {

using engine::SaveStore;

// Loading and saving share these names; after a rename, values saved under the old name would be
// ignored and load as no choice or no progress.
constexpr const char* kChoicedTribeKey = "choicedTribe";
constexpr const char* kChoicedJobKey = "choicedJob";
constexpr const char* kProcessDatasKey = "processDatas";
constexpr const char* kTribeDatasKey = "tribeDatas";
constexpr const char* kTribeCompletedKey = "isTribeCompleted";
constexpr const char* kFirstFinishedKey = "isFirstFinished";
constexpr const char* kGameOverKey = "isGameOver";
// A tribe with this many completed jobs is no longer offered first.
constexpr int kEnoughCompletedJobs = 4;

// The -1 used for no choice is outside every range, so Tribe(-1) gives nullptr without a check of
// its own.
bool InRange(int index, int count) { return index >= 0 && index < count; }

// Only the sprite's name is stored, not the picture; an empty reference becomes JSON null.
nlohmann::json SpriteName(const engine::Ref<engine::Sprite>& sprite) {
    const engine::Sprite* s = sprite.Get();
    return s ? nlohmann::json(s->GetName()) : nlohmann::json(nullptr);
}

// The saved form of a tribe: its names, flags, colour and the names of its pictures.
nlohmann::json TribeToJson(const TribeData& tribe) {
    nlohmann::json jobs = nlohmann::json::array();
    for (const Job& job : tribe.jobs) {
        // A braced list of pairs that each begin with a string becomes a JSON object, so each job
        // is one object in the array.
        jobs.push_back({{"jobName", job.jobName},
                        {"isComplete", job.isComplete},
                        {"jobIcon", SpriteName(job.jobIcon)},
                        {"jobImage", SpriteName(job.jobImage)}});
    }
    const engine::Color& c = tribe.tribeColor;
    return {{"tribeName", tribe.tribeName},
            {"jobs", jobs},
            {"tribeColor", {c.r, c.g, c.b, c.a}},
            {"tribeIcon", SpriteName(tribe.tribeIcon)},
            {"tribeImage", SpriteName(tribe.tribeImage)}};
}

}  // namespace

LifeGameDataManager::LifeGameDataManager() = default;

void LifeGameDataManager::Awake() {
    LifeGameDataManager* live = instance_.Get();
    // A holder already waiting for destruction counts as gone, so the new manager takes its place;
    // otherwise the first one stays and the newcomer's object is destroyed.
    if (!live || live->IsDestroyPending()) {
        instance_ = this;
    } else {
        engine::Destroy(GetGameObject());
    }
    InitTribeData();
}

void LifeGameDataManager::Start() {
    if (!isTribeCompleted) return;
    // In the job phase the card at the end of the road already shows the won tribe.
    const RunnerCrowd* crowd = RunnerCrowd::Find();
    engine::GameObject* card = crowd ? crowd->GetCard() : nullptr;
    if (!card) return;
    engine::Log::Info(card->GetName());
    if (auto* renderer = card->GetComponentInChildren<engine::SpriteRenderer>(true))
        renderer->sprite = GetStartCardImg();
}

// The order matters: LoadChoice reads isTribeCompleted and may reset it, so the flag has to be
// loaded before.
void LifeGameDataManager::InitTribeData() {
    isTribeCompleted = SaveStore::LoadBool(kTribeCompletedKey).value_or(false);
    LoadChoice();
    LoadProcessDatas();
    isFirstFinished = SaveStore::LoadBool(kFirstFinishedKey).value_or(false);
}

// Restores the tribe before the job, since a job index only has meaning within the chosen tribe's
// list. Each misfit is reset in memory and in the save at once and noted in `mended`, so one log
// line covers them all.
void LifeGameDataManager::LoadChoice() {
    std::string mended;
    choicedTribe = -1;
    opponentTribe = -1;
    if (SaveStore::KeyExists(kChoicedTribeKey)) {
        choicedTribe = SaveStore::LoadInt(kChoicedTribeKey, -1);
        if (choicedTribe != -1 && !InRange(choicedTribe, TribeCount())) {
            mended += " choicedTribe " + std::to_string(choicedTribe);
            choicedTribe = -1;
            SaveStore::SaveInt(kChoicedTribeKey, -1);
        }
        // Only the player's pick is saved, so the opponent is drawn anew on each load and may
        // differ from the offer refused earlier. It is drawn after the mending, so that it differs
        // from the value actually kept.
        opponentTribe = DrawOther(TribeCount(), choicedTribe);
    }
    // The job phase needs a tribe to take jobs from, so a won flag without one falls back to the
    // tribe phase.
    if (isTribeCompleted && choicedTribe == -1) {
        mended += " isTribeCompleted without a tribe";
        isTribeCompleted = false;
        SaveStore::SaveBool(kTribeCompletedKey, false);
    }
    choicedJob = -1;
    opponentJob = -1;
    if (SaveStore::KeyExists(kChoicedJobKey)) {
        choicedJob = SaveStore::LoadInt(kChoicedJobKey, -1);
        // No job always fits; a real index needs a chosen tribe that has it. With a tribe of 4
        // jobs, 3 fits and 4 does not, and with no tribe even 0 is reset.
        const bool fits = choicedJob == -1 || (choicedTribe != -1 && InRange(choicedJob, JobCount(choicedTribe)));
        if (!fits) {
            mended += " choicedJob " + std::to_string(choicedJob);
            choicedJob = -1;
            SaveStore::SaveInt(kChoicedJobKey, -1);
        }
        if (choicedTribe != -1) opponentJob = DrawOther(JobCount(choicedTribe), choicedJob);
    }
    if (!mended.empty()) {
        // Each note starts with a space, and substr(1) drops the first one.
        engine::Log::Error("The saved life-game choice does not fit the tribe table ({0}); no choice is kept.",
                           mended.substr(1));
    }
}

void LifeGameDataManager::LoadProcessDatas() {
    const auto saved = SaveStore::LoadRecords(kProcessDatasKey);
    processDatas.clear();
    if (!saved) {
        for (const auto& tribe : tribeDatas) {
            TribeProcessData record;
            // An empty table entry still gets a record, with no flags, so that record t belongs to
            // tribe t.
            record.jobComplete.assign(tribe ? tribe->jobs.size() : 0, false);
            processDatas.push_back(std::move(record));
        }
        SaveProcessDatas();
        return;
    }
    for (const nlohmann::json& record : *saved) processDatas.push_back(TribeProcessData::FromJson(record));
    // Records or flags the table has and the save lacks are added as not complete; extra
    // ones are kept, so nothing already won is lost if the table grows back.
    bool padded = false;
    // Example: a save of 2 records with 3 flags each meets a table of 3 tribes with 4 jobs each.
    // The list grows to 3 records, then the loop below brings each one to 4 flags, the added ones
    // false.
    if (processDatas.size() < tribeDatas.size()) {
        processDatas.resize(tribeDatas.size());
        padded = true;
    }
    for (int t = 0; t < TribeCount(); ++t) {
        std::vector<bool>& flags = processDatas[static_cast<size_t>(t)].jobComplete;
        const size_t jobs = static_cast<size_t>(JobCount(t));
        if (flags.size() < jobs) {
            flags.resize(jobs, false);
            padded = true;
        }
    }
    if (padded) {
        engine::Log::Error(
            "The saved life-game progress has fewer records or flags than the tribe table; "
            "the missing ones start as not complete.");
        // Saved at once, so the next load finds nothing missing and does not log again.
        SaveProcessDatas();
    }
}

void LifeGameDataManager::SaveProcessDatas() const {
    nlohmann::json records = nlohmann::json::array();
    for (const TribeProcessData& record : processDatas) records.push_back(record.ToJson());
    SaveStore::SaveRecords(kProcessDatasKey, records);
}

int LifeGameDataManager::JobCount(int tribeIdx) const {
    const TribeData* tribe = Tribe(tribeIdx);
    return tribe ? static_cast<int>(tribe->jobs.size()) : 0;
}

// Draws again until the result differs from `other`. With count 3 and other 1 the result is 0 or
// 2; with other -1 nothing is excluded and the first draw stands.
int LifeGameDataManager::DrawOther(int count, int other) {
    // The loop below needs a second index to end: with count 1 and other 0 it would run forever. A
    // single entry therefore gives 0 and an empty range -1.
    if (count < 2) {
        engine::Log::Error("The life game needs at least two tribes and two jobs a tribe to draw from.");
        return count == 1 ? 0 : -1;
    }
    int drawn = engine::Random::Range(0, count);
    while (drawn == other) drawn = engine::Random::Range(0, count);
    return drawn;
}

std::vector<int> LifeGameDataManager::TwoOffers(int first, int count) { return {first, DrawOther(count, first)}; }

int LifeGameDataManager::CheckJobCompleted(int tribeIdx) const {
    if (!InRange(tribeIdx, static_cast<int>(processDatas.size()))) return 0;
    const std::vector<bool>& flags = processDatas[static_cast<size_t>(tribeIdx)].jobComplete;
    // The save may hold more flags than the tribe has jobs; with 6 flags and 4 jobs only the first
    // 4 count.
    const size_t jobs = std::min(flags.size(), static_cast<size_t>(JobCount(tribeIdx)));
    int completed = 0;
    for (size_t j = 0; j < jobs; ++j) completed += flags[j] ? 1 : 0;
    return completed;
}

void LifeGameDataManager::SetTribeChoices() {
    // Starting at the threshold lets one comparison do both jobs: tribes with 4 or more never
    // qualify, and the strict test keeps the earlier of equals. Counts 5, 2, 2 pick tribe 1;
    // counts 4, 6, 4 leave bestIdx at -1, and the draw is random.
    int best = kEnoughCompletedJobs;
    int bestIdx = -1;
    for (int i = 0; i < TribeCount(); ++i) {
        const int completed = CheckJobCompleted(i);
        if (completed < best) {
            best = completed;
            bestIdx = i;
        }
    }
    if (bestIdx == -1) bestIdx = engine::Random::Range(0, TribeCount());
    tribeChoices = TwoOffers(bestIdx, TribeCount());
}

void LifeGameDataManager::RerollTribeChoices() {
    tribeChoices = TwoOffers(engine::Random::Range(0, TribeCount()), TribeCount());
}

void LifeGameDataManager::SetJobChoices() {
    // Cleared before the check, so a failed call leaves no old offers behind; SetJobIdx ignores a
    // list shorter than two.
    jobChoices.clear();
    const TribeData* tribe = Tribe(choicedTribe);
    if (!tribe) {
        engine::Log::Error("Job offers need a chosen tribe.");
        return;
    }
    const int jobs = JobCount(choicedTribe);
    int first = -1;
    for (int j = 0; j < jobs && first == -1; ++j) {
        // Reads the flag authored in the table, not the player's progress in processDatas.
        // Authored flags true, false, false make job 1 the first offer.
        if (!tribe->jobs[static_cast<size_t>(j)].isComplete) first = j;
    }
    if (first == -1) first = engine::Random::Range(0, jobs);
    jobChoices = TwoOffers(first, jobs);
}

void LifeGameDataManager::RerollJobChoices() {
    jobChoices.clear();
    if (!Tribe(choicedTribe)) {
        engine::Log::Error("Job offers need a chosen tribe.");
        return;
    }
    const int jobs = JobCount(choicedTribe);
    jobChoices = TwoOffers(engine::Random::Range(0, jobs), jobs);
}

void LifeGameDataManager::SetTribeIdx(int idx) {
    // Without two offers, or with another idx, the pick is ignored and the former choice stays.
    if (tribeChoices.size() < 2 || (idx != 0 && idx != 1)) return;
    // With offers 2 and 0, idx 1 makes tribe 0 the target and tribe 2 the opponent.
    choicedTribe = tribeChoices[static_cast<size_t>(idx)];
    opponentTribe = tribeChoices[idx == 0 ? 1 : 0];
    SaveStore::SaveInt(kChoicedTribeKey, choicedTribe);
}

// Leaves opponentTribe as it is, so from here on GetOpponentIcon looks up opponentJob in that
// tribe's list when there is one.
void LifeGameDataManager::SetJobIdx(int idx) {
    if (jobChoices.size() < 2 || (idx != 0 && idx != 1)) return;
    choicedJob = jobChoices[static_cast<size_t>(idx)];
    opponentJob = jobChoices[idx == 0 ? 1 : 0];
    SaveStore::SaveInt(kChoicedJobKey, choicedJob);
}

// Handles both phases: without a chosen job the tribe has just been won, with one the whole cycle
// ends. The table snapshot and the flags are written either way.
void LifeGameDataManager::SaveCompleteData() {
    if (choicedTribe == -1) return;
    SaveStore::SaveInt(kChoicedTribeKey, choicedTribe);
    isTribeCompleted = true;
    if (choicedJob != -1) {
        // Indexed without a check: it relies on LoadProcessDatas having sized the records to the
        // table and on the choice lying within that table.
        processDatas[static_cast<size_t>(choicedTribe)].jobComplete[static_cast<size_t>(choicedJob)] = true;
        isTribeCompleted = false;
        // Only the saved choice goes back to -1. The members keep their values, so GetJobImage can
        // still return the won job's picture until the choice is reset or loaded again.
        SaveStore::SaveInt(kChoicedTribeKey, -1);
        SaveStore::SaveInt(kChoicedJobKey, -1);
        SaveStore::SaveBool(kGameOverKey, false);
    }
    SaveProcessDatas();
    nlohmann::json tribes = nlohmann::json::array();
    // An empty table entry is written as null, which keeps positions in the saved list equal to
    // tribe indices.
    for (const auto& tribe : tribeDatas) tribes.push_back(tribe ? TribeToJson(*tribe) : nlohmann::json(nullptr));
    SaveStore::SaveRecords(kTribeDatasKey, tribes);
    SaveStore::SaveBool(kTribeCompletedKey, isTribeCompleted);
    // Goes to the save only; the isFirstFinished member picks it up at the next InitTribeData.
    SaveStore::SaveBool(kFirstFinishedKey, true);
    SaveStore::SaveBool(kGameOverKey, false);
}

void LifeGameDataManager::UnlockJobInCollection(int _tribeidx, int _jobidx) {
    if (_jobidx == -1) return;
    if (!InRange(_tribeidx, static_cast<int>(processDatas.size()))) return;
    std::vector<bool>& flags = processDatas[static_cast<size_t>(_tribeidx)].jobComplete;
    // The bounds are those of the progress list, which can be longer than the table when an older
    // save held more jobs.
    if (!InRange(_jobidx, static_cast<int>(flags.size()))) return;
    flags[static_cast<size_t>(_jobidx)] = true;
    SaveProcessDatas();
}

const TribeData* LifeGameDataManager::Tribe(int index) const {
    if (!InRange(index, TribeCount())) return nullptr;
    // Can be nullptr for an index in range too, when that table entry is empty, so callers check
    // the result.
    return tribeDatas[static_cast<size_t>(index)].Get();
}

engine::Sprite* LifeGameDataManager::JobIcon(const TribeData* tribe, int job) {
    if (!tribe || !InRange(job, static_cast<int>(tribe->jobs.size()))) return nullptr;
    return tribe->jobs[static_cast<size_t>(job)].jobIcon.Get();
}

engine::Sprite* LifeGameDataManager::GetStartCardImg() const {
    const TribeData* tribe = Tribe(choicedTribe);
    return tribe ? tribe->tribeImage.Get() : firstIllust.Get();
}

engine::Sprite* LifeGameDataManager::GetJobImage() const {
    const TribeData* tribe = Tribe(choicedTribe);
    if (!tribe) return firstIllust.Get();
    // Exactly -1 means the tribe phase; any other index outside the job list gives no picture.
    if (choicedJob == -1) return tribe->tribeImage.Get();
    if (!InRange(choicedJob, static_cast<int>(tribe->jobs.size()))) return nullptr;
    return tribe->jobs[static_cast<size_t>(choicedJob)].jobImage.Get();
}

engine::Sprite* LifeGameDataManager::GetFailedImage() const {
    const TribeData* tribe = Tribe(choicedTribe);
    // The tribe is tested as well, because ResetTribeIdx clears the choice and leaves
    // isTribeCompleted set.
    if (isTribeCompleted && tribe) return tribe->tribeImage.Get();
    return firstIllust.Get();
}

engine::Sprite* LifeGameDataManager::GetJobIcon() const {
    const TribeData* tribe = Tribe(choicedTribe);
    if (!tribe) return nullptr;
    if (choicedJob < 0) return tribe->tribeIcon.Get();
    return JobIcon(tribe, choicedJob);
}

// Chooses by which opponent indices are set: tribe 2 with job -1 gives tribe 2's icon, tribe 2
// with job 1 gives the icon of job 1 in tribe 2, and tribe -1 with job 1 gives that of job 1 in
// the chosen tribe.
engine::Sprite* LifeGameDataManager::GetOpponentIcon() const {
    if (opponentTribe < 0 && opponentJob < 0) return nullptr;
    // Without an opponent tribe the job is one of the chosen tribe's.
    if (opponentTribe < 0) return JobIcon(Tribe(choicedTribe), opponentJob);
    const TribeData* opponent = Tribe(opponentTribe);
    // The drawn job index is read from the opponent's own list: all tribes have as many jobs.
    if (opponentJob < 0) return opponent ? opponent->tribeIcon.Get() : nullptr;
    return JobIcon(opponent, opponentJob);
}

// The registered names are separate strings, so renaming a member does not change them. The
// progress list processDatas is not registered.
void LifeGameDataManager::Reflect(engine::TypeBuilder<LifeGameDataManager>& type) {
    type.Field("tribeDatas", &LifeGameDataManager::tribeDatas)
        .Field("firstIllust", &LifeGameDataManager::firstIllust)
        .RuntimeField("choicedTribe", &LifeGameDataManager::choicedTribe)
        .RuntimeField("choicedJob", &LifeGameDataManager::choicedJob)
        .RuntimeField("isTribeCompleted", &LifeGameDataManager::isTribeCompleted)
        .RuntimeField("isFirstFinished", &LifeGameDataManager::isFirstFinished)
        .RuntimeField("jobChoices", &LifeGameDataManager::jobChoices)
        .RuntimeField("tribeChoices", &LifeGameDataManager::tribeChoices)
        .RuntimeField("opponentTribe", &LifeGameDataManager::opponentTribe)
        .RuntimeField("opponentJob", &LifeGameDataManager::opponentJob)
        .Operation("SetTribeChoices", &LifeGameDataManager::SetTribeChoices)
        .Operation("SetJobChoices", &LifeGameDataManager::SetJobChoices)
        .Operation("SetTribeIdx", &LifeGameDataManager::SetTribeIdx)
        .Operation("SetJobIdx", &LifeGameDataManager::SetJobIdx)
        .Operation("SaveCompleteData", &LifeGameDataManager::SaveCompleteData);
}

}  // namespace game

#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/progression/TribeProcessData.h"

namespace engine {
class Sprite;
}

namespace game {

class TribeData;

// The life game: every run aims at a target. The player picks one of two tribes and plays
// until the tribe's card is won, then one of two jobs of that tribe until the job's card is
// won; won jobs are kept for good. This manager holds the tribe table, the saved progress,
// the current choice and the opponent, draws the offers of the choice panel and answers
// which picture or icon stands for the target, the opponent or a failure.
//
// Saved: "choicedTribe", "choicedJob", "isTribeCompleted", "processDatas",
// "isFirstFinished"; written only: "tribeDatas", "isGameOver". Saved values that do not fit
// the installed table are mended when loaded (see InitTribeData).
class LifeGameDataManager : public engine::Component {
public:
    LifeGameDataManager();

    // The live manager, or nullptr when the scene has none.
    static LifeGameDataManager* Instance() { return instance_.Get(); }

    // Restores the choice and the progress from the save store and draws the opponent of a
    // saved choice. A saved tribe or job index outside the table falls back to no choice, and
    // a progress list with missing records or flags is padded with false (extra ones are
    // kept); either is logged once and the mended values saved. A missing progress list is
    // created, every flag false, and saved.
    void InitTribeData();

    // Offers two tribes: the first is the least advanced one (fewest completed jobs, first
    // in table order among equals, never one with four or more), or a random one when every
    // tribe has four or more; the second is a different random tribe.
    void SetTribeChoices();
    // Offers two different random tribes.
    void RerollTribeChoices();
    // Offers two jobs of the chosen tribe: the first job not authored as complete (random
    // when all are), and a different random one.
    void SetJobChoices();
    // Offers two different random jobs of the chosen tribe.
    void RerollJobChoices();
    // Completed jobs of tribe `tribeIdx` among its first job-count flags; 0 outside the table.
    int CheckJobCompleted(int tribeIdx) const;
    // The player took tribe offer `idx` (0 or 1): it becomes the target, the other offer the
    // opponent; "choicedTribe" is saved.
    void SetTribeIdx(int idx);
    // The same for job offer `idx`; "choicedJob" is saved.
    void SetJobIdx(int idx);
    // Clear the choice in memory only.
    void ResetTribeIdx() { choicedTribe = -1; }
    void ResetJobIdx() { choicedJob = -1; }
    // A won run: records the tribe as won, or, in the job phase, the job as complete and the
    // cycle back to no target. Does nothing without a chosen tribe.
    void SaveCompleteData();
    // Marks job `_jobidx` of tribe `_tribeidx` complete and saves the progress; -1 or an
    // index outside the table changes nothing.
    void UnlockJobInCollection(int _tribeidx, int _jobidx);

    // Pictures and icons of the target (null where the table has none):
    // the card at the end of the road: firstIllust before a tribe is chosen, else its image.
    engine::Sprite* GetStartCardImg() const;
    // The card a won run shows: firstIllust, the tribe's image, or the job's image.
    engine::Sprite* GetJobImage() const;
    // The card of a failed run: the tribe's image once the tribe phase is won, else firstIllust.
    engine::Sprite* GetFailedImage() const;
    // The target's icon: none without a choice, the tribe's icon in the tribe phase, the
    // job's icon once a job is chosen.
    engine::Sprite* GetJobIcon() const;
    // The opponent's icon: the opponent tribe's icon, or its job at the drawn index (a job of
    // the chosen tribe when there is no opponent tribe); none without an opponent.
    engine::Sprite* GetOpponentIcon() const;

    // Tribe `index` of the table, or nullptr outside it.
    const TribeData* Tribe(int index) const;
    int TribeCount() const { return static_cast<int>(tribeDatas.size()); }

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<LifeGameDataManager>& type);

    std::vector<engine::Ref<TribeData>> tribeDatas;
    std::vector<TribeProcessData> processDatas;
    int choicedTribe = -1;
    int choicedJob = -1;
    std::vector<int> jobChoices;
    std::vector<int> tribeChoices;
    bool isTribeCompleted = false;
    engine::Ref<engine::Sprite> firstIllust;
    bool isFirstFinished = false;

    // The opponent of the current choice (-1 for none): drawn at creation for a saved
    // choice, the offer not taken after a pick. Game code only reads it through the icons.
    int opponentTribe = -1;
    int opponentJob = -1;

private:
    int JobCount(int tribeIdx) const;
    void LoadChoice();
    void LoadProcessDatas();
    void SaveProcessDatas() const;
    // A random index in [0, count) other than `other`; `other` itself when count < 2.
    static int DrawOther(int count, int other);
    // Two offers: `first`, then a different random index in [0, count).
    static std::vector<int> TwoOffers(int first, int count);
    static engine::Sprite* JobIcon(const TribeData* tribe, int job);

    static inline engine::Ref<LifeGameDataManager> instance_;
};

}  // namespace game

/*
 * Takes the player from the end of a stage to the restart, and runs the premium card offer.
 * ShowCompletedPanel opens the card view and advances the saved stage; its next button then
 * restarts through UpdateStageData_Life or moves to the unlock view through
 * IllustrationNextButtonOnClicked. That view fills a progress bar and hands over to UnlockCheck,
 * which shows either the next button or the claim and decline buttons.
 * IllustrationNextButtonOnClicked must set Fill and nextChibi first, because UnlockCheck decides
 * from them.
 */
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "engine/math/MathUtil.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/GameSound.h"
#include "game/core/GameManager.h"
#include "game/core/KeyStore.h"
#include "game/core/YieldInstructionCache.h"
#include "game/crowd/ChibiManager.h"
#include "game/progression/ChibiSelector.h"
#include "game/progression/ChibiTable.h"
#include "game/progression/LifeGameDataManager.h"
#include "game/ui/CountUpText.h"
#include "game/ui/TapGuard.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiWidgets.h"

// The interface manager's stage completion flow (the card view, the unlock view with its
// claim) and the premium card offer.

namespace game {
namespace {

using detail::OnClick;
using detail::SetShown;
using detail::SetText;
using engine::SaveStore;

// Each counted wall adds 1.5 %: 20 walls add 0.3, and an empty bar needs 67 walls to fill (66 give
// 0.99).
constexpr float kFillPerWall = 0.015f;
constexpr float kFillSeconds = 0.7f;
constexpr float kLifeGameSaveDelay = 0.2f;
constexpr const char* kNextCharacterHeading = "NEXT CHARACTER";
constexpr const char* kNewCharacterHeading = "NEW CHARACTER!";

}  // namespace

void UIManager::ShowCompletedPanel(bool isCompletelyFinish, engine::Sprite* cardSprite) {
    // Sets both the live flag and the saved one; a won run leaves both untouched here.
    if (!isCompletelyFinish) {
        ChibiManager::Instance().isGameOver = true;
        SaveStore::SaveBool("isGameOver", true);
    }
    GameManager& game = GameManager::Instance();
    // Written before the stage number goes up: after stage 7 the label shows 7 while 8 is saved.
    SetText(LevelInfo, "STAGE : " + detail::TwoDigits(game.Stage));
    if (engine::Image* picture = completedIllustation.Get()) {
        const LifeGameDataManager* lifeGame = LifeGameDataManager::Instance();
        picture->sprite = cardSprite ? cardSprite : (lifeGame ? lifeGame->GetFailedImage() : nullptr);
    }
    // The saturating add holds the number at the largest int instead of overflowing.
    game.Stage = engine::SaturatingAdd(game.Stage, 1);
    SaveStore::SaveInt(KeyStore::StageKey, game.Stage);
    if (engine::Button* next = nextLevelButton_Illustration.Get()) {
        // Clears the plain restart from Awake, which would otherwise run beside the life route and
        // reload without resetting the bar.
        next->RemoveAllListeners();
        next->AddListener([this] { UpdateStageData_Life(); });
    }
    PlaySound(GameSound::Win);
    SetShown(completedPanel, true);
    // Only shown here: the coins join the balance when the player goes on (the unlock step).
    if (CountUpText* earned = earnedCoins.Get()) earned->CountTo(game.TempCoin);
    if (isCompletelyFinish) {
        // Raised before the routine starts, so that whichever comes first, the end of the wait or
        // a restart, finds the record still to be saved.
        lifeGameSavePending_ = true;
        engine::StartRoutine(*this, SaveData());
    }
}

engine::Routine UIManager::SaveData() {
    co_await YieldInstructionCache::WaitForSeconds(kLifeGameSaveDelay);
    FinishLifeGameSave();
}

// The flag is cleared before saving, so one completion is recorded at most once. A restart after
// 0.1 s saves here, and if the routine still wakes at 0.2 s it finds the flag down and does
// nothing.
void UIManager::FinishLifeGameSave() {
    if (!lifeGameSavePending_) return;
    lifeGameSavePending_ = false;
    if (LifeGameDataManager* lifeGame = LifeGameDataManager::Instance()) lifeGame->SaveCompleteData();
}

void UIManager::RestartAfterCompletion() {
    // A restart within the 0.2 s wait would reload the scene before the won target is
    // recorded: record it first.
    FinishLifeGameSave();
    GameManager::Instance().ReStart();
}

void UIManager::UpdateStageData_Life() {
    SaveStore::SaveFloat(KeyStore::FillAmountKey, 0.0f);
    RestartAfterCompletion();
}

void UIManager::IllustrationNextButtonOnClicked() {
    // The press goes on to the unlock view rather than restarting: the life route added to
    // the same button must not reset the progress this press has just saved.
    if (engine::Button* next = nextLevelButton_Illustration.Get()) next->RemoveAllListeners();
    SetShown(completed_Illustration, false);
    SetShown(completed_Chibi, true);
    SetText(unlockHeading, kNextCharacterHeading);
    nextChibi = StageChibiEntry();
    engine::Sprite* sprite = nextChibi ? nextChibi->Sprite.Get() : nullptr;
    if (engine::Image* image = chibiSilhouette.Get()) image->sprite = sprite;
    engine::Image* bar = newChibiImage.Get();
    const float saved = SaveStore::LoadFloat(KeyStore::FillAmountKey).value_or(0.0f);
    float current = saved;
    if (bar) {
        bar->sprite = sprite;
        bar->SetFillAmount(saved);
        // Read back from the bar, so the new progress is added to what the bar really holds.
        current = bar->GetFillAmount();
    }
    // A saved 0.4 plus 20 walls gives 0.7 and "70.0%"; 0.9 plus 10 walls would be 1.05 and is
    // capped at 1, the value UnlockCheck takes as full. The text shows the final percentage at
    // once, while the bar takes 0.7 s to reach it.
    Fill = std::min(1.0f, current + static_cast<float>(GameManager::Instance().WallCount) * kFillPerWall);
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.1f%%", static_cast<double>(Fill * 100.0f));
    SetText(UnLockedText, percent);
    if (bar) {
        engine::UiTweens::FillAmount(*bar, Fill, kFillSeconds).OnComplete([this] { UnlockCheck(); });
    } else {
        // Without a bar there is no tween to wait for, so the check runs directly; otherwise
        // neither the next button nor the claim would appear.
        UnlockCheck();
    }
    SetText(getCoinAmount, std::to_string(GameManager::Instance().TempCoin));
    // A full bar stays saved as 1 until the claim or the decline resets it to 0.
    SaveStore::SaveFloat(KeyStore::FillAmountKey, Fill);
    // Called after the label has read TempCoin, so the amount shown does not depend on what this
    // does to the counter.
    GameManager::Instance().GetCoin();
}

ChibiData* UIManager::StageChibiEntry() const {
    // The crowd keeps its own copy of the character to earn; the selector and the saved
    // flags need the roster's entry itself.
    const ChibiData& stageChibi = ChibiManager::Instance().GetStageChibi();
    ChibiTable* table = ChibiManager::Instance().chibiTable.Get();
    if (!table) return nullptr;
    // Names serve as the identity, so they must be unique: the first match wins. The loop goes by
    // reference because the result points into the table, and it stays valid only while the
    // table's entries are not moved. Null means no table or no match, and UnlockCheck then shows
    // the plain next button.
    for (ChibiData& entry : table->chibiDatas) {
        if (entry.Name == stageChibi.Name) return &entry;
    }
    return nullptr;
}

void UIManager::UnlockCheck() {
    if (Fill < 1.0f || !nextChibi) {
        SetShown(nextLevelButton_Chibi.Get(), true);
        return;
    }
    Celebrate(completedPanel.Get());
    std::string name = nextChibi->Name;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for non-ASCII letters.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    SetText(UnLockedText, name + " UNLOCKED!");
    SetText(unlockHeading, kNewCharacterHeading);
    // The handlers keep this copy, so they act on the character announced here even if nextChibi
    // changes later.
    ChibiData* chibi = nextChibi;
    OnClick(chibiClaimADButton.Get(), [this, chibi] {
        const engine::Button* claim = chibiClaimADButton.Get();
        // Asks the button's own guard and not the panel's, since the button appears well after the
        // panel has opened.
        if (claim && TapGuard::IgnoresTapsOn(&claim->GetGameObject())) return;
        ShowRewardedAd([this, chibi] { UpdateStageData(*chibi); });
    });
    SetShown(chibiClaimADButton.Get(), true);
    OnClick(chibiClaimNoThanksButton.Get(), [this, chibi] {
        // Declining marks the character as cleared but not as unlocked: only the "isClear" key is
        // written, and the bar starts again from 0.
        SaveStore::SaveBool(chibi->Name + "isClear", true);
        SaveStore::SaveFloat(KeyStore::FillAmountKey, 0.0f);
        RestartAfterCompletion();
    });
    ShowAfterDelay(chibiClaimNoThanksButton.Get());
}

void UIManager::UpdateStageData(ChibiData& chibi) {
    if (ChibiSelector* selector = chibiSelector.Get()) selector->ChangeUI(chibi);
    ChibiManager::Instance().ChangeRunner(chibi.Sprite.Get(), false);
    chibi.isUnlocked = true;
    SaveStore::SaveFloat(KeyStore::FillAmountKey, 0.0f);
    // Two separate keys: the bare name records the unlock, and the name with "isClear" records
    // that this character's turn is over.
    SaveStore::SaveBool(chibi.Name, chibi.isUnlocked);
    SaveStore::SaveBool(chibi.Name + "isClear", true);
}

// --- premium offer

void UIManager::ShowPremiumPanel() {
    SetShown(premiumPanel, true);
    Celebrate(premiumPanel.Get());
    // The panel's picture and answers are set each time it is shown.
    SetPremiumPanelImage();
}

void UIManager::SetPremiumPanelImage() {
    const GameManager& game = GameManager::Instance();
    if (engine::Image* image = premiumImage.Get()) {
        // The card data is indexed from 0, so stage 1 reads entry 0.
        image->sprite = game.GetCardData(game.Stage - 1).GetCardSprite(CardGrade::Premium);
    }
    OnClick(premiumADButton.Get(), [this] { PremiumADButtonOnClicked(); });
    OnClick(premiumNoThanksButton.Get(), [this] {
        SetShown(premiumPanel, false);
        ChibiManager::Instance().NextChibiAnimation();
    });
    ShowAfterDelay(premiumNoThanksButton.Get());
}

// The panel closes and the card animation goes on only with the reward, so after an ad closed
// early both answers are still there.
void UIManager::PremiumADButtonOnClicked() {
    if (TapGuard::IgnoresTapsOn(premiumPanel.Get())) return;
    ShowRewardedAd([this] {
        SetShown(premiumPanel, false);
        ChibiManager::Instance().NextChibiAnimation();
        const engine::Image* image = premiumImage.Get();
        // The sprite's name is the save key, so renaming the picture loses the saved card. Without
        // a picture nothing is saved, but the flow goes on.
        if (const engine::Sprite* premium = image ? image->sprite.Get() : nullptr)
            SaveStore::SaveBool(premium->GetName(), true);
    });
}

}  // namespace game

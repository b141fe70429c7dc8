/*
 * Fills the panels that follow a finished battle with the service's result. UpdateData hands a
 * present result to the virtual Draw, while Clear draws a default one, so Draw has to cope with
 * empty fields. The rated panels call the Draw of UIRatedResult before adding their own rewards.
 * Show is separate from drawing: it connects buttons and sets what must happen as the panel
 * appears.
 */
#include "battle/ui/ui_battle_results.h"

#include "app/game_instance.h"
#include "battle/base_game_play_manager.h"
#include "data/player/player_formation.h"
#include "data/stage.h"
#include "platform/animation/animator.h"
#include "platform/content/schema.h"
#include "platform/core/number_text.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"
#include "screens/items/ui_item_list.h"
#include "screens/social/ui_player.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/ui_currency.h"
#include "screens/widgets/ui_level.h"
#include "screens/widgets/ui_stamina.h"

namespace vornic {
namespace {

// Accepts a null list, so a scene may leave one out. Selection is switched off before the items go
// in, because these rows are for looking at.
void ShowItems(UIItemList* list, const PlayerItem::List& items) {
  if (!list) return;
  list->selectionMode = UIDataItemSelectionMode::Disable;
  list->SetListItems(items);
}

// Looks up the formation used for the current type of battle. A slot whose item id is not in the
// player's data, such as an empty slot, is skipped, so the list can be shorter than the formation.
PlayerItem::List CharactersThatFought() {
  PlayerItem::List characters;
  for (const auto& slot : PlayerFormation::GetList(BattleContext::FormationNameFor(BattleContext::BattleType()))) {
    if (auto item = PlayerItem::DataMap().Get(slot->ItemId())) characters.push_back(std::move(item));
  }
  return characters;
}

// Two overloads let the one boss template find its event by the type of the result. They return a
// reference into the result, which must outlive its use.
const RaidEvent::Ptr& EventOf(const FinishRaidBossBattleResult& result) { return result.raidEvent; }
const ClanEvent::Ptr& EventOf(const FinishClanBossBattleResult& result) { return result.clanEvent; }

}  // namespace

template <class Result>
void UIBattleResult<Result>::Describe(Schema<UIBattleResult>& schema) {
  // The type of schema depends on Result, so `template` is needed for the compiler to read Base as
  // a template.
  schema.template Base<UIDataItem>();
  schema.Field("buttonGoToManageScene", &UIBattleResult::buttonGoToManageScene);
  schema.Operation("OnClickGoToManageScene", &UIBattleResult::OnClickGoToManageScene);
}

template <class Result>
void UIBattleResult<Result>::Show() {
  UIBase::Show();
  SetOnClick(buttonGoToManageScene, this, &UIBattleResult::OnClickGoToManageScene);
}

template <class Result>
void UIBattleResult<Result>::UpdateData() {
  // A missing result leaves the panel as it was; emptying it is the work of Clear.
  if (this->data) Draw(*this->data);
}

template <class Result>
void UIBattleResult<Result>::OnClickGoToManageScene() {
  GameInstance::Singleton()->LoadManageScene(false);
}

template <class Result>
void UIRatedResult<Result>::Describe(Schema<UIRatedResult>& schema) {
  schema.template Base<UIBattleResult<Result>>();
  schema.Field("ratingAnimator", &UIRatedResult::ratingAnimator);
  schema.Field("uiPlayer", &UIRatedResult::uiPlayer);
  schema.Field("uiRewardItems", &UIRatedResult::uiRewardItems);
}

template <class Result>
void UIRatedResult<Result>::Show() {
  UIBattleResult<Result>::Show();
  // Reads the result as it stands now, so the data has to be set before Show. A result set later
  // changes the card and items but not the stars.
  if (ratingAnimator && this->data) ratingAnimator->SetInteger(ANIM_KEY_BATTLE_RATING, this->data->rating);
}

template <class Result>
void UIRatedResult<Result>::Draw(const Result& result) {
  if (uiPlayer) uiPlayer->SetData(result.player);
  ShowItems(uiRewardItems, result.rewardItems);
}

void UIWin::Describe(Schema<UIWin>& schema) {
  schema.Base<UIRatedResult>();
  schema.Field("textRewardPlayerExp", &UIWin::textRewardPlayerExp);
  schema.Field("textRewardCharacterExp", &UIWin::textRewardCharacterExp);
  schema.Field("uiIncreasedExpCharacters", &UIWin::uiIncreasedExpCharacters);
  schema.Field("uiRewardCurrency", &UIWin::uiRewardCurrency);
  schema.Field("firstClearPanelRoot", &UIWin::firstClearPanelRoot);
  schema.Field("textFirstClearRewardPlayerExp", &UIWin::textFirstClearRewardPlayerExp);
  schema.Field("uiFirstClearRewardItems", &UIWin::uiFirstClearRewardItems);
  schema.Field("uiFirstClearRewardSoftCurrency", &UIWin::uiFirstClearRewardSoftCurrency);
  schema.Field("uiFirstClearRewardHardCurrency", &UIWin::uiFirstClearRewardHardCurrency);
  schema.Field("buttonRestart", &UIWin::buttonRestart);
  schema.Field("buttonGoToNextStage", &UIWin::buttonGoToNextStage);
  schema.Field("uiRestartStamina", &UIWin::uiRestartStamina);
  schema.Field("uiNextStageStamina", &UIWin::uiNextStageStamina);
  schema.Operation("OnClickRestart", &UIWin::OnClickRestart);
  schema.Operation("OnClickGoToNextStage", &UIWin::OnClickGoToNextStage);
}

// Null when no stage is being played or when the playing one unlocks nothing. Callers must expect
// both.
const BaseStage* UIWin::NextStage() {
  const BaseStage* stage = BattleContext::PlayingStage();
  return stage && !stage->unlockStages.empty() ? stage->unlockStages.front() : nullptr;
}

void UIWin::Show() {
  UIRatedResult::Show();
  SetOnClick(buttonRestart, this, &UIWin::OnClickRestart);
  SetOnClick(buttonGoToNextStage, this, &UIWin::OnClickGoToNextStage);
  // At the end of a line of stages the button stays visible but cannot be pressed.
  SetInteractable(buttonGoToNextStage, NextStage() != nullptr);
  ShowStaminaCost(uiRestartStamina, BattleContext::PlayingStage());
  ShowStaminaCost(uiNextStageStamina, NextStage());
}

// The heroes' list is filled here and not in Draw, since its rows need the experience added after
// they are made.
void UIWin::UpdateData() {
  UIRatedResult::UpdateData();
  if (!data || !uiIncreasedExpCharacters) return;
  ShowItems(uiIncreasedExpCharacters, CharactersThatFought());
  for (const auto& [id, row] : uiIncreasedExpCharacters->UIEntries()) {
    // Has to follow ShowItems, which replaces the entries: a value set earlier would sit on the
    // old rows. Each hero gets the same full amount, not a share of it.
    if (row->uiLevel) row->uiLevel->increasingExp = data->rewardCharacterExp;
  }
}

// The base draws an empty result through the virtual Draw, which resets this panel's texts and
// rewards as well. The heroes' list is outside Draw and so is emptied separately.
void UIWin::Clear() {
  UIRatedResult::Clear();
  ShowItems(uiIncreasedExpCharacters, {});
}

void UIWin::Draw(const FinishStageResult& result) {
  UIRatedResult::Draw(result);
  SetText(textRewardPlayerExp, FormatN0(result.rewardPlayerExp));
  SetText(textRewardCharacterExp, FormatN0(result.rewardCharacterExp));
  ShowSoftCurrency(uiRewardCurrency, result.rewardSoftCurrency);

  // Only the panel's visibility depends on the first clear. The fields below are written either
  // way, so no values of an earlier result stay in them.
  if (firstClearPanelRoot) result.isFirstClear ? firstClearPanelRoot->Show() : firstClearPanelRoot->Hide();
  SetText(textFirstClearRewardPlayerExp, FormatN0(result.firstClearRewardPlayerExp));
  ShowItems(uiFirstClearRewardItems, result.firstClearRewardItems);
  ShowSoftCurrency(uiFirstClearRewardSoftCurrency, result.firstClearRewardSoftCurrency);
  ShowHardCurrency(uiFirstClearRewardHardCurrency, result.firstClearRewardHardCurrency);
}

void UIWin::OnClickRestart() {
  BaseGamePlayManager* manager = BaseGamePlayManager::Singleton();
  if (Require(manager, "The battle manager")) manager->Restart();
}

void UIWin::OnClickGoToNextStage() {
  // Looks the stage up again at the tap, and does nothing if there is none, even though Show has
  // already disabled the button in that case.
  if (const BaseStage* next = NextStage()) BattleContext::StartStage(next, nullptr);
}

void UIArenaResult::Describe(Schema<UIArenaResult>& schema) {
  schema.Base<UIRatedResult>();
  schema.Field("uiRewardSoftCurrency", &UIArenaResult::uiRewardSoftCurrency);
  schema.Field("uiRewardHardCurrency", &UIArenaResult::uiRewardHardCurrency);
  schema.Field("textUpdateScore", &UIArenaResult::textUpdateScore);
  schema.Field("wonObject", &UIArenaResult::wonObject);
  schema.Field("lostObject", &UIArenaResult::lostObject);
}

void UIArenaResult::Draw(const FinishDuelResult& result) {
  UIRatedResult::Draw(result);
  ShowSoftCurrency(uiRewardSoftCurrency, result.rewardSoftCurrency);
  ShowHardCurrency(uiRewardHardCurrency, result.rewardHardCurrency);
  // The plus is added by hand, also for zero: 12 reads "+12" and 0 reads "+0". A negative number
  // brings its own sign.
  SetText(textUpdateScore, (result.updateScore >= 0 ? "+" : "") + FormatN0(result.updateScore));
  // The two conditions are opposites, so exactly one of the two objects is on, and a rating of 0
  // counts as lost.
  SetActive(wonObject, result.rating > 0);
  SetActive(lostObject, result.rating <= 0);
}

template <class Result, class Boss>
void UIBossEventResult<Result, Boss>::Describe(Schema<UIBossEventResult>& schema) {
  schema.template Base<UIBattleResult<Result>>();
  schema.Field("textTotalDamage", &UIBossEventResult::textTotalDamage);
  // One member serves both boss panels, but the scenes know it by two names, so the name follows
  // the Boss type.
  schema.Field(std::is_same_v<Boss, RaidEvent> ? "uiRaidEvent" : "uiClanEvent", &UIBossEventResult::uiEvent);
}

template <class Result, class Boss>
void UIBossEventResult<Result, Boss>::Draw(const Result& result) {
  SetText(textTotalDamage, FormatN0(result.totalDamage));
  if (uiEvent) uiEvent->SetData(EventOf(result));
}

// The bodies of these templates are in this file, so other files can link only against the
// instances made here. A panel for a new type of result needs its own line, and one for each
// templated base it uses.
template class UIBattleResult<FinishStageResult>;
template class UIBattleResult<FinishDuelResult>;
template class UIBattleResult<FinishRaidBossBattleResult>;
template class UIBattleResult<FinishClanBossBattleResult>;
template class UIRatedResult<FinishStageResult>;
template class UIRatedResult<FinishDuelResult>;
template class UIBossEventResult<FinishRaidBossBattleResult, RaidEvent>;
template class UIBossEventResult<FinishClanBossBattleResult, ClanEvent>;

}  // namespace vornic

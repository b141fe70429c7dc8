/*
 * Shows stages as cards, lists those open to the player and starts the battle from the preparation
 * screen. The list asks the game service for stage ids, looks each up in the game database and
 * makes a card for it. A card fills its widgets in SetupInfo and can hand its stage to the
 * preparation screen, which shows it again in a card of its own. From there OnClickStartStage
 * passes the stage and the chosen helper to the battle context. Most of these steps need a current
 * player and do nothing without one.
 */
#include "screens/entry/ui_stage.h"

#include <algorithm>

#include "battle/battle_context.h"
#include "data/game_database.h"
#include "data/player/player_item_sort.h"
#include "data/player/player_progress.h"
#include "platform/content/schema.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"
#include "screens/items/ui_item_list.h"
#include "screens/social/ui_player_list.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/service_calls.h"

namespace vornic {
namespace {

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::ranges::find(texts, text) != texts.end();
}

// A scene may leave the list out. The callback sets how stats are displayed on each card: rewards
// hide them, foes show their level.
void ShowItems(UIItemList* list, const PlayerItem::List& items, UIItem::DisplayStats stats) {
  if (list) list->SetListItems(items, [stats](UIItem& card) { card.displayStats = stats; });
}

}  // namespace

void BaseUIStage::Describe(Schema<BaseUIStage>& schema) {
  schema.Base<UIDataItem>();
  schema.Base<MissionWidgets>();
  schema.Field("textStageNumber", &BaseUIStage::textStageNumber);
  schema.Field("textRewardPlayerExp", &BaseUIStage::textRewardPlayerExp);
  schema.Field("textRewardCharacterExp", &BaseUIStage::textRewardCharacterExp);
  schema.Field("uiRewardsItemList", &BaseUIStage::uiRewardsItemList);
  schema.Field("uiFirstClearRewardCustomCurrencies", &BaseUIStage::uiFirstClearRewardCustomCurrencies);
  schema.Field("textFirstClearRewardSoftCurrency", &BaseUIStage::textFirstClearRewardSoftCurrency);
  schema.Field("textFirstClearRewardHardCurrency", &BaseUIStage::textFirstClearRewardHardCurrency);
  schema.Field("textFirstClearRewardPlayerExp", &BaseUIStage::textFirstClearRewardPlayerExp);
  schema.Field("uiFirstClearRewardsItemList", &BaseUIStage::uiFirstClearRewardsItemList);
  schema.Field("uiEnemyItemList", &BaseUIStage::uiEnemyItemList);
  schema.Field("interactableButtonsWhenUnlocked", &BaseUIStage::interactableButtonsWhenUnlocked);
  schema.Field("activeObjectsWhenUnlocked", &BaseUIStage::activeObjectsWhenUnlocked);
  schema.Field("inactiveObjectsWhenUnlocked", &BaseUIStage::inactiveObjectsWhenUnlocked);
  schema.Field("eventSetStagePreparation", &BaseUIStage::eventSetStagePreparation);
  schema.Field("stars", &BaseUIStage::stars);
  schema.Field("uiStagePreparation", &BaseUIStage::uiStagePreparation);
  schema.Operation("SetStagePreparationData", &BaseUIStage::SetStagePreparationData);
  schema.Operation("ShowStagePreparation", &BaseUIStage::ShowStagePreparation);
}

// Without a stage or a player the widgets keep what they showed before. The player is needed
// because the unlocked state and the stars depend on progress.
void BaseUIStage::SetupInfo(const BaseStage* stage) {
  if (!stage || !Player::CurrentPlayer()) return;
  ShowMission(*stage);
  SetText(textStageNumber, stage->stageNumber);
  SetText(textRewardPlayerExp, FormatN0(stage->rewardPlayerExp));
  SetText(textRewardCharacterExp, FormatN0(stage->rewardCharacterExp));
  ShowItems(uiRewardsItemList, stage->GetRewardItems(), UIItem::DisplayStats::Hidden);
  ShowFirstClearRewards(*stage);

  PlayerItem::List foes = stage->GetCharacters();
  // Sorts the local list, so the foes appear by level and not in the stage's own order.
  PlayerItemSort::SortLevel(foes);
  ShowItems(uiEnemyItemList, foes, UIItem::DisplayStats::Level);

  UpdateElementsWhenUnlocked(*stage);
  UpdateStars(*stage);
}

// Maps each currency id to its widget, so that rewards find theirs by id. If two pairings name the
// same id, the later widget is the one that gets filled.
void BaseUIStage::ShowFirstClearRewards(const BaseStage& stage) {
  OrderedMap<std::string, UICurrency*> widgets;
  for (const UICurrencyPairing& pair : uiFirstClearRewardCustomCurrencies) widgets.Set(pair.id, pair.ui);
  const auto show = [&](const std::string& id, int amount) {
    // A currency with no widget in the scene is left out.
    if (UICurrency* widget = widgets.Get(id)) widget->data = CurrencyToShow(id, amount);
  };
  // Every widget is set to zero before the rewards are written. If the last stage gave 30 of a
  // currency and this one gives none, its widget then shows 0 and not the old 30.
  for (const auto& [id, widget] : widgets) show(id, 0);
  for (const CurrencyAmount& reward : stage.firstClearRewardCustomCurrencies) show(reward.id, reward.amount);

  SetText(textFirstClearRewardSoftCurrency, FormatN0(stage.firstClearRewardSoftCurrency));
  SetText(textFirstClearRewardHardCurrency, FormatN0(stage.firstClearRewardHardCurrency));
  SetText(textFirstClearRewardPlayerExp, FormatN0(stage.firstClearRewardPlayerExp));
  ShowItems(uiFirstClearRewardsItemList, stage.GetFirstClearRewardItems(), UIItem::DisplayStats::Hidden);
}

// A stage counts as unlocked when the player's progress or its own flag opens it and its id is
// also among the available stages. A stage with the flag set but missing from AvailableStages
// therefore stays locked.
void BaseUIStage::UpdateElementsWhenUnlocked(const BaseStage& stage) {
  const bool isUnlocked =
      (PlayerClearStage::IsUnlock(&stage) || stage.unlocked) && Contains(GameInstance::AvailableStages, stage.Id());
  for (Button* button : interactableButtonsWhenUnlocked) SetInteractable(button, isUnlocked);
  SetActive(activeObjectsWhenUnlocked, isUnlocked);
  SetActive(inactiveObjectsWhenUnlocked, !isUnlocked);
}

void BaseUIStage::UpdateStars(const BaseStage& stage) {
  const int rating = PlayerClearStage::GetBestRating(&stage);
  // With a best rating of 2 and three stars, i is 0, 1 and 2, so the first two light up and the
  // third goes dark. Each star is set either way, so a card can be reused for a lower rating.
  for (int i = 0; i < std::ssize(stars); ++i) SetActive(stars[i], i < rating);
}

BaseUIStagePreparation* BaseUIStage::StagePreparation() const { return uiStagePreparation; }

// Only hands the stage over; opening the screen is the separate ShowStagePreparation, so a scene
// can call either on its own.
void BaseUIStage::SetStagePreparationData() { HandToPreparation(StagePreparation(), data, eventSetStagePreparation); }

void BaseUIStage::ShowStagePreparation() { OpenPreparation(StagePreparation()); }

void BaseUIStageList::Describe(Schema<BaseUIStageList>& schema) {
  schema.Base<UIList>();
  schema.Field("uiStagePreparation", &BaseUIStageList::uiStagePreparation);
  schema.Field("stageTags", &BaseUIStageList::stageTags);
  schema.Field("showOnlyAvailableStages", &BaseUIStageList::showOnlyAvailableStages);
  schema.Operation("GetAvailableStageList", &BaseUIStageList::GetAvailableStageList);
}

void BaseUIStageList::Show() {
  UIBase::Show();
  GetAvailableStageList();
}

// Old cards go before the request, so the list is empty while waiting and stays empty without a
// player. An error leads back to this method, which clears and asks again.
void BaseUIStageList::GetAvailableStageList() {
  ClearListItems();
  if (!Player::CurrentPlayer()) return;
  GameInstance::GameService()->GetAvailableStageList(WeakCall(this, &BaseUIStageList::OnGetAvailableStageListSuccess),
                                                     RetryOnError(this, &BaseUIStageList::GetAvailableStageList));
}

// Cards appear in the order of the answer. Each id is also the key of its card in the list.
void BaseUIStageList::OnGetAvailableStageListSuccess(const AvailableStageListResult& result) {
  for (const std::string& id : result.list) {
    const BaseStage* stage = GameInstance::GameDatabase()->Stages.Get(id);
    // An id that the database lacks never gets a card; the setting only decides whether that is
    // logged.
    if (!stage && !showOnlyAvailableStages) Log::Warning("The game database has no stage \"{}\"", id);
    // With no tags set, stages of every tag pass; otherwise the stage's tag must be one of them.
    if (!stage || (!stageTags.empty() && !Contains(stageTags, stage->tag))) continue;

    BaseUIStage* card = SetListItem(id);
    if (!card) continue;
    // The card gets its stage and the list's preparation screen before it is shown.
    card->data = stage;
    card->uiStagePreparation = uiStagePreparation;
    card->Show();
  }
}

void BaseUIStagePreparation::Describe(Schema<BaseUIStagePreparation>& schema) {
  schema.Base<UIDataItem>();
  schema.Base<MissionTeamWidgets>();
  schema.Field("uiStage", &BaseUIStagePreparation::uiStage);
  schema.Field("uiHelperList", &BaseUIStagePreparation::uiHelperList);
  schema.Operation("OnClickStartStage", &BaseUIStagePreparation::OnClickStartStage);
}

// The nested card does the drawing, so the stage looks the same here as in the list.
void BaseUIStagePreparation::UpdateData() {
  if (uiStage) uiStage->SetData(data);
}

Player::Ptr BaseUIStagePreparation::GetHelper() const { return SelectedPlayer(uiHelperList); }

// The helper is read at the moment of the tap, so the latest choice in the helper list counts.
void BaseUIStagePreparation::OnClickStartStage() {
  if (!IsEmpty() && Player::CurrentPlayer()) BattleContext::StartStage(data, GetHelper());
}

}  // namespace vornic

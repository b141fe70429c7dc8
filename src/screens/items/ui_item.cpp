/*
 * Draws one owned item on the widgets that its card has, and leads to the level-up, evolve, sell
 * and equipment screens through events. A new record is drawn by UpdateData, through SetupInfo and
 * its three Show helpers, while stats and team markers are worked out again on each frame in view.
 * Before a button's event is raised, the item or its id is left in UIGlobalData for the screen
 * that listens. Browsing swaps the record for a neighbour of the same kind and publishes it there
 * too.
 */
#include "screens/items/ui_item.h"

#include <algorithm>
#include <typeinfo>

#include "battle/base_character_entity.h"
#include "data/elemental.h"
#include "data/item.h"
#include "data/localization/language_manager.h"
#include "platform/content/schema.h"
#include "platform/core/number_text.h"
#include "platform/render/drawable.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "presentation/ui/transform_helpers.h"
#include "screens/items/base_ui_formation_manager.h"
#include "screens/items/ui_global_data.h"
#include "screens/items/ui_item_list_filter.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/ui_attributes.h"
#include "screens/widgets/ui_currency.h"
#include "screens/widgets/ui_level.h"

namespace vornic {
namespace {

void ShowIfPresent(Text* widget, bool present) {
  if (widget) widget->GetNode().SetActive(present);
}

// The exact runtime types must match, so a subclass is not the same kind as its base; a null on
// either side is no match.
bool IsSameKind(const BaseItem* a, const BaseItem* b) { return a && b && typeid(*a) == typeid(*b); }

}  // namespace

// onInstantiateCharacter, selectedAmount and requiredAmount are left out of the schema: they are
// runtime state that code sets.
void UIItem::Describe(Schema<UIItem>& schema) {
  schema.Base<UIDataItem>();
  schema.Field("textTitle", &UIItem::textTitle);
  schema.Field("textDescription", &UIItem::textDescription);
  schema.Field("imageIcon", &UIItem::imageIcon);
  schema.Field("imageIcon2", &UIItem::imageIcon2);
  schema.Field("imageIcon3", &UIItem::imageIcon3);
  schema.Field("textAmount", &UIItem::textAmount);
  schema.Field("textCount", &UIItem::textCount);
  schema.Field("textSelectedAmount", &UIItem::textSelectedAmount);
  schema.Field("textTierTitle", &UIItem::textTierTitle);
  schema.Field("textTierDescription", &UIItem::textTierDescription);
  schema.Field("imageTierIcon", &UIItem::imageTierIcon);
  schema.Field("imageTierIcon2", &UIItem::imageTierIcon2);
  schema.Field("imageTierIcon3", &UIItem::imageTierIcon3);
  schema.Field("textElementalTitle", &UIItem::textElementalTitle);
  schema.Field("textElementalDescription", &UIItem::textElementalDescription);
  schema.Field("imageElementalIcon", &UIItem::imageElementalIcon);
  schema.Field("imageElementalIcon2", &UIItem::imageElementalIcon2);
  schema.Field("imageElementalIcon3", &UIItem::imageElementalIcon3);
  schema.Field("buttonLevelUp", &UIItem::buttonLevelUp);
  schema.Field("eventSelectLevelUpItem", &UIItem::eventSelectLevelUpItem);
  schema.Field("buttonEvolve", &UIItem::buttonEvolve);
  schema.Field("eventSelectEvolveItem", &UIItem::eventSelectEvolveItem);
  schema.Field("buttonSell", &UIItem::buttonSell);
  schema.Field("eventSelectSellItem", &UIItem::eventSelectSellItem);
  schema.Field("buttonEquipmentManage", &UIItem::buttonEquipmentManage);
  schema.Field("eventSelectEquipmentManageCharacter", &UIItem::eventSelectEquipmentManageCharacter);
  schema.Field("uiFormationManager", &UIItem::uiFormationManager);
  schema.Field("inTeamObject", &UIItem::inTeamObject);
  schema.Field("inSelectedTeamObject", &UIItem::inSelectedTeamObject);
  schema.Field("equippedObject", &UIItem::equippedObject);
  schema.Field("notShowInTeamStatus", &UIItem::notShowInTeamStatus);
  schema.Field("notShowEquippedStatus", &UIItem::notShowEquippedStatus);
  schema.Field("displayStats", &UIItem::displayStats);
  schema.Field("textDisplayStats", &UIItem::textDisplayStats);
  schema.Field("textAttributes", &UIItem::textAttributes);
  schema.Field("uiLevel", &UIItem::uiLevel);
  schema.Field("uiAttributes", &UIItem::uiAttributes);
  schema.Field("uiEvolvePrice", &UIItem::uiEvolvePrice);
  schema.Field("uiSellPrice", &UIItem::uiSellPrice);
  schema.Field("textRewardExp", &UIItem::textRewardExp);
  schema.Field("textBattlePoint", &UIItem::textBattlePoint);
  schema.Field("characterModelContainer", &UIItem::characterModelContainer);
  schema.Field("characterModelLayer", &UIItem::characterModelLayer);
  schema.Field("useFormatForInfo", &UIItem::useFormatForInfo);
  schema.Field("excludeEquipmentAttributes", &UIItem::excludeEquipmentAttributes);
  schema.Operation("OnClickLevelUp", &UIItem::OnClickLevelUp);
  schema.Operation("OnClickEvolve", &UIItem::OnClickEvolve);
  schema.Operation("OnClickSell", &UIItem::OnClickSell);
  schema.Operation("OnClickManageEquipment", &UIItem::OnClickManageEquipment);
  schema.Operation("OnClickPreviousItem", &UIItem::OnClickPreviousItem);
  schema.Operation("OnClickNextItem", &UIItem::OnClickNextItem);
}

void UIItem::OnCreate() {
  UIDataItem::OnCreate();
  // Hidden until the first frame in view, when UpdateMarkers decides.
  SetActive({inTeamObject, inSelectedTeamObject, equippedObject}, false);
}

// The row must be a UIItem, since the cast is unchecked. The amounts come last because the early
// return skips only their copy and the redraw of their text; a setting added below it would be
// missed whenever the amounts agree.
void UIItem::TakeStateOf(const UIDataItem& row) {
  const auto& item = static_cast<const UIItem&>(row);
  uiFormationManager = item.uiFormationManager;
  notShowInTeamStatus = item.notShowInTeamStatus;
  notShowEquippedStatus = item.notShowEquippedStatus;
  displayStats = item.displayStats;
  if (selectedAmount == item.selectedAmount && requiredAmount == item.requiredAmount) return;
  selectedAmount = item.selectedAmount;
  requiredAmount = item.requiredAmount;
  SetupSelectedAmount();
}

void UIItem::OnFrameInView() {
  UIDataItem::OnFrameInView();
  UpdateDisplayStats();
  UpdateMarkers();
}

void UIItem::UpdateMarkers() {
  // Each test searches a store, so it is made only for a marker that the card has.
  const bool showsTeams = !IsEmpty() && !notShowInTeamStatus;
  // An absent marker makes this false, so a card with only inTeamObject shows that for the
  // selected team as well; with both, a member of the selected team gets inSelectedTeamObject
  // alone.
  const bool inSelectedTeam = showsTeams && inSelectedTeamObject && uiFormationManager &&
                              data->IsInTeamFormation(uiFormationManager->SelectedFormationName());
  SetActive(inSelectedTeamObject, inSelectedTeam);
  if (inTeamObject) inTeamObject->SetActive(showsTeams && !inSelectedTeam && !data->InTeamFormations().empty());
  if (equippedObject) equippedObject->SetActive(!IsEmpty() && !notShowEquippedStatus && data->EquippedByItem());
}

void UIItem::SetSelectedAmount(int value) {
  // Asking for 30 of a stack of 12 selects 12; without a record the amount is 0.
  selectedAmount = data ? std::min(value, data->amount) : 0;
  SetupSelectedAmount();
}

void UIItem::SetRequiredAmount(int value) {
  requiredAmount = value;
  SetupSelectedAmount();
}

void UIItem::SetSelected(bool value) { SetSelectedAmount(value && data ? data->amount : 0); }

void UIItem::Select(int amount, bool invokeEvent) {
  SetSelectedAmount(amount);
  if (invokeEvent) eventSelect.Raise(this);
}

// Only draws and stores nothing, so callers can show counts of their own. With 5 required, 3
// selected reads "3/5" and none reads "0/5"; with nothing required, 3 reads "3" and none leaves
// the text blank.
void UIItem::SetupSelectedAmount(int selected, int required) {
  if (required != 0) return SetText(textSelectedAmount, FormatN0(selected) + "/" + FormatN0(required));
  SetText(textSelectedAmount, selected != 0 ? FormatN0(selected) : "");
}

void UIItem::UpdateData() {
  SetupInfo(data);
  SetupSelectedAmount();

  const auto offer = [this](Button* button, void (UIItem::*action)(), auto isPossible) {
    if (!button) return;
    SetOnClick(button, this, action);
    // IsEmpty comes first, so no test runs on a null record. std::invoke takes member functions
    // such as CanSell and plain ones such as IsCharacter alike.
    SetInteractable(button, !IsEmpty() && std::invoke(isPossible, data));
  };
  offer(buttonLevelUp, &UIItem::OnClickLevelUp, &PlayerItem::CanLevelUp);
  offer(buttonEvolve, &UIItem::OnClickEvolve, &PlayerItem::CanEvolve);
  offer(buttonSell, &UIItem::OnClickSell, &PlayerItem::CanSell);
  offer(buttonEquipmentManage, &UIItem::OnClickManageEquipment, &UIItemListFilter::IsCharacter);
}

void UIItem::Clear() {
  SetupInfo(nullptr);
  // Written directly, because SetRequiredAmount then redraws the text once with both amounts at
  // zero.
  selectedAmount = 0;
  SetRequiredAmount(0);
}

void UIItem::SetupInfo(const PlayerItem::Ptr& shown) {
  // Nothing to show on: a long bag's thousands of rows are drawn by the few tiles near the view.
  if (DrawnOnATile()) return;
  // A blank record stands in for null, so the helpers below can take a reference and still
  // overwrite what the previous item left.
  const PlayerItem::Ptr item = shown ? shown : std::make_shared<PlayerItem>();
  ShowDefinition(*item);
  ShowValues(*item);
  ShowModel(*item);
}

void UIItem::ShowDefinition(const PlayerItem& item) {
  ShowTexts(textTitle, textDescription, item.ItemData());
  ShowIcons(imageIcon, imageIcon2, imageIcon3, item.ItemData());
  ShowTexts(textTierTitle, textTierDescription, item.Tier());
  ShowIcons(imageTierIcon, imageTierIcon2, imageTierIcon3, item.Tier());

  const Elemental* elemental = item.CharacterData() ? item.CharacterData()->elemental : nullptr;
  ShowTexts(textElementalTitle, textElementalDescription, elemental);
  ShowIcons(imageElementalIcon, imageElementalIcon2, imageElementalIcon3, elemental);
  ShowIfPresent(textElementalTitle, elemental);
  ShowIfPresent(textElementalDescription, elemental);
}

void UIItem::ShowValues(const PlayerItem& item) {
  const BaseItem* definition = item.ItemData();
  const bool isActor = item.ActorItemData();
  const std::string amount = FormatN0(item.amount);
  // A stack of 12 that can grow to 99 reads "12/99"; without a definition there is no limit to
  // show, only the amount.
  SetText(textAmount, definition ? amount + "/" + FormatN0(definition->MaxStack()) : amount);
  // A lone character or piece of equipment has no count, three of them read "×3", and a single
  // item of another sort still reads "×1".
  SetText(textCount, !item.dataId.empty() && (!isActor || item.amount > 1) ? "×" + amount : "");

  // The equipment bonus is passed separately here, whatever excludeEquipmentAttributes says; that
  // flag affects only uiAttributes.
  if (textAttributes) SetText(textAttributes, item.Attributes().GetDescription(item.EquipmentBonus()));
  if (uiAttributes) {
    isActor ? uiAttributes->Show() : uiAttributes->Hide();
    uiAttributes->SetData(excludeEquipmentAttributes ? item.Attributes() : item.Attributes() + item.EquipmentBonus());
  }
  if (uiLevel) uiLevel->GetNode().SetActive(isActor);
  ShowLevel(uiLevel, item);

  if (uiEvolvePrice) ShowSoftCurrency(uiEvolvePrice, item.Tier() ? item.EvolvePrice() : 0);
  if (uiSellPrice) ShowSoftCurrency(uiSellPrice, item.Tier() ? item.SellPrice() : 0);
  const auto format = [this](const char* key, int value) {
    return useFormatForInfo ? LanguageManager::FormatInfo(key, value) : FormatN0(value);
  };
  if (textRewardExp) SetText(textRewardExp, format(GameText::TITLE_REWARD_EXP, item.RewardExp()));
  if (textBattlePoint) SetText(textBattlePoint, format(GameText::TITLE_BATTLE_POINT, item.BattlePoint()));
}

void UIItem::ShowModel(const PlayerItem& item) {
  if (!characterModelContainer) return;
  // The old model goes first, so redraws do not pile models up, and an item without one leaves the
  // container empty.
  TransformHelpers::RemoveAllChildren(*characterModelContainer);
  const CharacterItem* character = item.CharacterData();
  if (!character || !character->model) return;

  auto& entity = Template<BaseCharacterEntity>(character->model).Instantiate(characterModelContainer);
  entity.SetContainer(characterModelContainer);
  for (const Drawable* part : entity.GetNode().GetComponentsInChildren<Drawable>(Search::All)) {
    part->GetNode().SetLayer(characterModelLayer);
  }
  // Runs last, so the callback gets an entity that already has its container and layer.
  if (onInstantiateCharacter) onInstantiateCharacter(entity);
}

void UIItem::UpdateDisplayStats() {
  if (textDisplayStats) SetText(textDisplayStats, IsEmpty() ? "" : DisplayStatsText());
}

std::string UIItem::DisplayStatsText() const {
  switch (displayStats) {
    case DisplayStats::Level:
      return LanguageManager::FormatInfo(GameText::TITLE_LEVEL, data->Level());
    case DisplayStats::SellPrice:
      return FormatN0(data->SellPrice());
    case DisplayStats::RewardExp:
      return FormatN0(data->RewardExp());
    case DisplayStats::SelectedAmount:
      return FormatN0(selectedAmount);
    default:
      // Attributes are passed as an offset from AttributeHp, so the enum must keep their order:
      // AttributeHp (4) gives 0, AttributeSpd (9) gives 5 and AttributeCounterDamageRate (29)
      // gives 25. Hidden also lands here, as 996.
      return UIAttributes::FormatInfo(data->Attributes(),
                                      static_cast<int>(displayStats) - static_cast<int>(DisplayStats::AttributeHp));
  }
}

void UIItem::OnClickLevelUp() {
  // The choice is stored before the event, so a screen that opens in answer to it finds this item.
  UIGlobalData::SetSelectedItem(data);
  eventSelectLevelUpItem.Raise();
}

void UIItem::OnClickEvolve() {
  UIGlobalData::SetSelectedItem(data);
  eventSelectEvolveItem.Raise();
}

void UIItem::OnClickManageEquipment() {
  UIGlobalData::SetSelectedItem(data);
  eventSelectEquipmentManageCharacter.Raise();
}

void UIItem::OnClickSell() {
  if (!data) return;
  // Selling takes a list of ids, not the chosen item; the assignment drops ids left from an
  // earlier visit.
  UIGlobalData::SelectingItemIds = {data->id};
  eventSelectSellItem.Raise();
}

// Finds the record that lies step places from the shown one among the owned items of its kind. Of
// three, stepping back from index 0 gives place -1, which is out of range, so the last is
// returned; stepping forward from index 2 gives place 3 and the last again, the item already
// shown. An item that is not among the candidates also leads to the last.
PlayerItem::Ptr UIItem::Neighbour(int step) const {
  if (!data) return nullptr;
  PlayerItem::List candidates = UIItemListFilter::OwnItems();
  std::erase_if(candidates,
                [kind = data->ItemData()](const auto& item) { return !IsSameKind(item->ItemData(), kind); });
  if (candidates.empty()) return nullptr;

  // Matched by id, because the card may hold an older record than the store.
  const auto shown = std::ranges::find_if(candidates, [&](const auto& item) { return item->id == data->id; });
  const auto place = shown - candidates.begin() + step;
  return shown != candidates.end() && place >= 0 && place < std::ssize(candidates) ? shown[step] : candidates.back();
}

void UIItem::BrowseTo(PlayerItem::Ptr item) {
  // Without a neighbour the card keeps its item, which is then chosen again.
  if (item) data = std::move(item);
  UIGlobalData::SetSelectedItem(data);
}

void PutAway(UIItem* card) {
  if (!card) return;
  card->SetData(nullptr);
  card->Hide();
}

}  // namespace vornic

#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/player/player_item.h"
#include "platform/ui/widgets.h"
#include "presentation/ui/ui_data_item.h"

namespace vornic {

class BaseCharacterEntity;
class BaseUIFormationManager;
class UIAttributes;
class UICurrency;
class UILevel;

/// Shows one owned item, as a tile in a list or as a card of its own, and leads to the screens that work on it.
class UIItem : public UIDataItemOf<PlayerItem::Ptr> {
 public:
  enum class DisplayStats : int32_t {
    Level,
    SellPrice,
    RewardExp,
    SelectedAmount,
    AttributeHp,
    AttributePAtk,
    AttributePDef,
    AttributeMAtk,
    AttributeMDef,
    AttributeSpd,
    AttributeEva,
    AttributeAcc,
    AttributeHpRate,
    AttributePAtkRate,
    AttributePDefRate,
    AttributeMAtkRate,
    AttributeMDefRate,
    AttributeSpdRate,
    AttributeEvaRate,
    AttributeAccRate,
    AttributeCritChance,
    AttributeCritDamageRate,
    AttributeBlockChance,
    AttributeBlockDamageRate,
    AttributeResistanceChance,
    AttributePDmgReductionRate,
    AttributeMDmgReductionRate,
    AttributeAllDmgReductionRate,
    AttributeCounterChance,
    AttributeCounterDamageRate,
    Hidden = 1000,
  };

  Handle<Text> textTitle;
  Handle<Text> textDescription;
  Handle<Image> imageIcon;
  Handle<Image> imageIcon2;
  Handle<Image> imageIcon3;
  /// The amount and the size of a full stack.
  Handle<Text> textAmount;
  /// The amount alone; nothing for a single character or piece of equipment.
  Handle<Text> textCount;
  Handle<Text> textSelectedAmount;
  Handle<Text> textTierTitle;
  Handle<Text> textTierDescription;
  Handle<Image> imageTierIcon;
  Handle<Image> imageTierIcon2;
  Handle<Image> imageTierIcon3;
  Handle<Text> textElementalTitle;
  Handle<Text> textElementalDescription;
  Handle<Image> imageElementalIcon;
  Handle<Image> imageElementalIcon2;
  Handle<Image> imageElementalIcon3;
  Handle<Button> buttonLevelUp;
  Event<> eventSelectLevelUpItem;
  Handle<Button> buttonEvolve;
  Event<> eventSelectEvolveItem;
  Handle<Button> buttonSell;
  Event<> eventSelectSellItem;
  Handle<Button> buttonEquipmentManage;
  Event<> eventSelectEquipmentManageCharacter;
  Handle<BaseUIFormationManager> uiFormationManager;
  Handle<Node> inTeamObject;
  Handle<Node> inSelectedTeamObject;
  Handle<Node> equippedObject;
  bool notShowInTeamStatus = false;
  bool notShowEquippedStatus = false;
  DisplayStats displayStats = DisplayStats::Level;
  Handle<Text> textDisplayStats;
  Handle<Text> textAttributes;
  Handle<UILevel> uiLevel;
  Handle<UIAttributes> uiAttributes;
  Handle<UICurrency> uiEvolvePrice;
  Handle<UICurrency> uiSellPrice;
  Handle<Text> textRewardExp;
  Handle<Text> textBattlePoint;
  Handle<Node> characterModelContainer;
  int characterModelLayer = 0;
  std::function<void(BaseCharacterEntity&)> onInstantiateCharacter;
  bool useFormatForInfo = false;
  bool excludeEquipmentAttributes = false;
  // Every redraw resets these two, so a picker sets them after the item.
  int selectedAmount = 0;
  int requiredAmount = 0;

  /// Its list may show it on a few shared tiles: `TakeStateOf` takes all that screens set on a row.
  static constexpr bool kShownOnSharedTiles = true;

  static void Describe(Schema<UIItem>& schema);
  void OnCreate() override;
  void TakeStateOf(const UIDataItem& row) override;

  int SelectedAmount() const { return selectedAmount; }
  /// At most what the stack holds.
  void SetSelectedAmount(int value);
  int RequiredAmount() const { return requiredAmount; }
  void SetRequiredAmount(int value);
  bool Selected() const override { return selectedAmount > 0; }
  /// The whole stack or nothing.
  void SetSelected(bool value) override;
  using UIDataItem::Select;
  void Select(int amount, bool invokeEvent);
  void SetupSelectedAmount() { SetupSelectedAmount(selectedAmount, requiredAmount); }
  void SetupSelectedAmount(int selected, int required);

  void UpdateData() override;
  void Clear() override;
  bool IsEmpty() const override { return !data || data->dataId.empty(); }
  void SetupInfo(const PlayerItem::Ptr& shown);
  void UpdateDisplayStats();

  void OnClickLevelUp();
  void OnClickEvolve();
  void OnClickSell();
  void OnClickManageEquipment();

  // Browsing walks the player's items of the same kind in the store's order: backwards it wraps, forwards it stops.
  void OnClickPreviousItem() { BrowseTo(GetPreviousItem()); }
  void OnClickNextItem() { BrowseTo(GetNextItem()); }
  PlayerItem::Ptr GetPreviousItem() const { return Neighbour(-1); }
  PlayerItem::Ptr GetNextItem() const { return Neighbour(1); }

 protected:
  /// Also what shows the stack's stats and its teams and wearer, which change in the stores without a redraw.
  void OnFrameInView() override;

 private:
  void ShowDefinition(const PlayerItem& item);
  void ShowValues(const PlayerItem& item);
  void ShowModel(const PlayerItem& item);
  void UpdateMarkers();
  std::string DisplayStatsText() const;
  PlayerItem::Ptr Neighbour(int step) const;
  void BrowseTo(PlayerItem::Ptr item);
};

/// A file writes `Hidden` as its number.
constexpr auto EnumNames(UIItem::DisplayStats) {
  return "Level SellPrice RewardExp SelectedAmount AttributeHp AttributePAtk AttributePDef AttributeMAtk AttributeMDef "
         "AttributeSpd AttributeEva AttributeAcc AttributeHpRate AttributePAtkRate AttributePDefRate AttributeMAtkRate "
         "AttributeMDefRate AttributeSpdRate AttributeEvaRate AttributeAccRate AttributeCritChance "
         "AttributeCritDamageRate AttributeBlockChance AttributeBlockDamageRate AttributeResistanceChance "
         "AttributePDmgReductionRate AttributeMDmgReductionRate AttributeAllDmgReductionRate AttributeCounterChance "
         "AttributeCounterDamageRate";
}

using UIItemEvent = Event<UIItem*>;

/// Empties and hides an optional card.
void PutAway(UIItem* card);

}  // namespace vornic

#pragma once

#include "screens/items/ui_item_selection.h"

namespace vornic {

class AnimItemLevelUp;

/// Feeds other items to the chosen one as experience, for a price per unit.
class UIItemLevelUp : public UIItemWithMaterials {
 public:
  Handle<Button> levelUpButton;
  Handle<AnimItemLevelUp> animCharacterLevelUp;
  Handle<AnimItemLevelUp> animEquipmentLevelUp;
  Event<> eventLevelUpSuccess;
  Event<> eventLevelUpFail;

  static void Describe(Schema<UIItemLevelUp>& schema);
  void SetupLevelUp();
  /// With nothing picked, too: the service answers.
  void OnClickLevelUp();

 private:
  PlayerItem::List GetAvailableItemList() const override;
  void OnSetListItem(UIItem& ui) override { ui.displayStats = UIItem::DisplayStats::RewardExp; }
  void SelectItem(UIDataItem* ui) override;
  void DeselectItem(UIDataItem* ui) override;
  void OnUpdateItemAmount(const PlayerItem::Ptr&, int) override { SetupLevelUp(); }
  void SetupUpgrade() override { SetupLevelUp(); }
  void OnLevelUpSuccess(const ItemResult& result);

  int totalLevelUpPrice = 0;
  OrderedMap<PlayerItem::Ptr, int> materials;
};

}  // namespace vornic

#pragma once

#include "screens/items/ui_item_selection.h"

namespace vornic {

class AnimItemEvolve;

/// Turns the chosen item into its evolved kind. The mirror list shows the recipe, and how much of it is picked.
class UIItemEvolve : public UIItemWithMaterials {
 public:
  /// Picks whole stacks, fielded and worn ones too, until the recipe is met.
  bool autoSelectMaterials = false;
  Handle<Button> evolveButton;
  Handle<AnimItemEvolve> animCharacterEvolve;
  Handle<AnimItemEvolve> animEquipmentEvolve;
  Event<> eventEvolveSuccess;
  Event<> eventEvolveFail;

  static void Describe(Schema<UIItemEvolve>& schema);
  void SetupEvolve();
  void UpdateSelectMaterialAmount(const PlayerItem::Ptr& item);
  /// Whether the picks meet the recipe is for the service to say.
  void OnClickEvolve();

 private:
  PlayerItem::List GetAvailableItemList() const override;
  void SelectItem(UIDataItem* ui) override { UpdateSelectMaterialAmount(ui->GetData<PlayerItem::Ptr>()); }
  void DeselectItem(UIDataItem* ui) override { UpdateSelectMaterialAmount(ui->GetData<PlayerItem::Ptr>()); }
  void SetupUpgrade() override { SetupEvolve(); }
  void SelectStacks(const std::string& dataId, int required);
  void OnEvolveSuccess(const ItemResult& result);

  OrderedMap<std::string, int> evolveMaterials;
  /// A stand-in for each kind of material.
  PlayerItem::List materials;
};

}  // namespace vornic

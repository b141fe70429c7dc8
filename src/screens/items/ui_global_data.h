#pragma once

#include <string>
#include <vector>

#include "data/player/player_item.h"
#include "presentation/ui/ui_base.h"

namespace vornic {

class UIItem;

/// What the player chose on one screen, for the next one.
class UIGlobalData {
 public:
  /// The items that the selling screen selects when it opens.
  static std::vector<std::string> SelectingItemIds;

  /// The record as it was chosen: a screen that receives a newer one puts that in its place.
  static PlayerItem::Ptr SelectedItem();
  static void SetSelectedItem(PlayerItem::Ptr item);
  /// Whether this is a record of the chosen item, however old.
  static bool IsSelected(const PlayerItem::Ptr& item);
};

/// Keeps an item card on the chosen item.
class UIItemFromGlobalData : public UIBase {
 public:
  Handle<UIItem> uiItem;

  static void Describe(Schema<UIItemFromGlobalData>& schema);
  void OnFrame() override;

 private:
  PlayerItem::Ptr dirtyItem;
};

}  // namespace vornic

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "presentation/ui/ui_list.h"
#include "screens/items/ui_item.h"

namespace vornic {

/// A list of item cards that also knows how many of each stack are selected.
class UIItemList : public UIDataItemList<UIItem, PlayerItem::Ptr> {
 public:
  /// Replaces all rows. The callback gets each row right after its item.
  void SetListItems(const PlayerItem::List& list, const std::function<void(UIItem&)>& onSetListItem = {});
  using UIDataItemList::SetListItem;
  /// Null for a record without an id.
  UIItem* SetListItem(const PlayerItem::Ptr& data);

  // The list's own maps. A changed amount alone does not renew them: force the rebuild to see it.
  const OrderedMap<std::string, int>& GetSelectedItemIdAmountPair(bool forceRebuild = false);
  const OrderedMap<PlayerItem::Ptr, int>& GetSelectedItemAmountPair(bool forceRebuild = false);

  using UIDataItemList::GetSelectedDataList;
  using UIDataItemList::GetSelectedUIList;
  std::vector<UIItem*> GetSelectedUIList(const std::string& dataId);
  PlayerItem::List GetSelectedDataList(const std::string& dataId);
  bool ContainsItemWithDataId(const std::string& dataId, bool forceRebuild = false);

 protected:
  void MakeSelectedList(const std::string& id, UIDataItem* uiEntry) override;
  void ClearSelectedLists() override;

 private:
  OrderedMap<std::string, int> selectedItemIdAmountPair;
  OrderedMap<PlayerItem::Ptr, int> selectedItemAmountPair;
};

}  // namespace vornic

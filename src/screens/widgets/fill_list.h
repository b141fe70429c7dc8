#pragma once

#include <functional>

namespace vornic {

/// Replaces every row of the list with one for each record, in order. The callback gets each row right after its
/// record; a record that the list gives no row is passed over.
template <class List, class Records, class Row>
void FillListItems(List& list, const Records& records, const std::function<void(Row&)>& onSetListItem) {
  list.ClearListItems();
  for (const auto& record : records) {
    Row* row = list.SetListItem(record);
    if (row && onSetListItem) onSetListItem(*row);
  }
}

}  // namespace vornic

#pragma once

#include <memory>

#include "presentation/ui/ui_data_item.h"

namespace vornic {

/// For binding in every frame. The same record is drawn over itself, since blanking the widgets first would have them
/// laid out anew each time.
template <class Record>
void FollowRecord(UIDataItemOf<std::shared_ptr<Record>>& widget, const std::shared_ptr<Record>& record) {
  if (widget.data == record) return widget.UpdateData();
  widget.SetData(record);
}

/// The current player's stored record of that data id, or else an empty one that stays outside the store.
template <class Record>
std::shared_ptr<Record> OwnOrEmptyRecord(const std::string& dataId) {
  if (auto own = Record::TryGetData(dataId)) return own;
  auto empty = std::make_shared<Record>();
  empty->playerId = Record::CurrentOwnerId();
  empty->dataId = dataId;
  return empty;
}

}  // namespace vornic

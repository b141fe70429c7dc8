/*
 * Draws one decoration per row and keeps its lock marks current. The record is drawn when it is
 * set or cleared, while the marks are worked out anew each frame, so an unlock that arrives later
 * shows by itself.
 */
#include "screens/decorations/ui_generic_unlockable.h"

#include <algorithm>

#include "data/rewards.h"
#include "platform/content/schema.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/fill_list.h"

namespace vornic {

void UIGenericUnlockable::Describe(Schema<UIGenericUnlockable>& schema) {
  schema.Base<UIDataItem>();
  schema.Field("textTitle", &UIGenericUnlockable::textTitle);
  schema.Field("textDescription", &UIGenericUnlockable::textDescription);
  schema.Field("imageIcon", &UIGenericUnlockable::imageIcon);
  schema.Field("imageIcon2", &UIGenericUnlockable::imageIcon2);
  schema.Field("imageIcon3", &UIGenericUnlockable::imageIcon3);
  schema.Field("lockObject", &UIGenericUnlockable::lockObject);
  schema.Field("unlockObject", &UIGenericUnlockable::unlockObject);
}

void UIGenericUnlockable::OnFrame() {
  UIDataItem::OnFrame();
  if (!unlockDetectFunction) return;
  // The test is also asked for an empty row and must then accept null.
  const bool isUnlocked = unlockDetectFunction(data);
  SetActive(lockObject, !isUnlocked);
  SetActive(unlockObject, isUnlocked);
}

// Serves both UpdateData and Clear, which passes null.
void UIGenericUnlockable::Draw(const GenericUnlockable* entry) {
  ShowTexts(textTitle, textDescription, entry);
  ShowIcons(imageIcon, imageIcon2, imageIcon3, entry);
}

void UIGenericUnlockableList::SetListItems(const std::vector<const GenericUnlockable*>& list,
                                           const std::function<void(UIGenericUnlockable&)>& onSetListItem) {
  FillListItems(*this, list, onSetListItem);
}

UIGenericUnlockable* UIGenericUnlockableList::SetListItem(const GenericUnlockable* data) {
  // This inner call takes the overload with a string id, which the using declaration in the header
  // keeps visible beside this one.
  UIGenericUnlockable* row = data ? SetListItem(data->Id()) : nullptr;
  if (row) row->SetData(data);
  return row;
}

bool UIGenericUnlockableList::ContainsItemWithDataId(const std::string& dataId) {
  // Looks through the selected records, not all rows: an id that is listed but not selected gives
  // false.
  return std::ranges::any_of(GetSelectedDataList(), [&](const auto* entry) { return entry && entry->Id() == dataId; });
}

}  // namespace vornic

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/widgets.h"
#include "presentation/ui/ui_list.h"

namespace vornic {

class GenericUnlockable;

/// Shows one icon, frame or title, and whether it is unlocked.
class UIGenericUnlockable : public UIDataItemOf<const GenericUnlockable*> {
 public:
  Handle<Text> textTitle;
  Handle<Text> textDescription;
  Handle<Image> imageIcon;
  Handle<Image> imageIcon2;
  Handle<Image> imageIcon3;
  Handle<Node> lockObject;
  Handle<Node> unlockObject;
  /// Asked every frame. Without it the two marks stay as they are.
  std::function<bool(const GenericUnlockable*)> unlockDetectFunction;

  static void Describe(Schema<UIGenericUnlockable>& schema);
  void OnFrame() override;

  void UpdateData() override { Draw(data); }
  void Clear() override { Draw(nullptr); }
  bool IsEmpty() const override { return data == nullptr; }

 private:
  void Draw(const GenericUnlockable* entry);
};

using UIGenericUnlockableEvent = Event<UIGenericUnlockable*>;

/// A list of decorations, keyed by their ids.
class UIGenericUnlockableList : public UIDataItemList<UIGenericUnlockable, const GenericUnlockable*> {
 public:
  /// Replaces all rows. The callback gets each row right after its record.
  void SetListItems(const std::vector<const GenericUnlockable*>& list,
                    const std::function<void(UIGenericUnlockable&)>& onSetListItem = {});
  using UIDataItemList::SetListItem;
  /// Null for a record without an id.
  UIGenericUnlockable* SetListItem(const GenericUnlockable* data);
  /// Whether that decoration is selected.
  bool ContainsItemWithDataId(const std::string& dataId);
};

}  // namespace vornic

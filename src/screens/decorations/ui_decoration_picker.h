#pragma once

#include <string>
#include <vector>

#include "app/game_instance.h"
#include "data/game_database.h"
#include "data/rewards.h"
#include "presentation/ui/ui_base.h"

namespace vornic {

class UIDataItem;
class UIGenericUnlockable;
class UIGenericUnlockableList;

/// Lists the decorations of one kind, keeps exactly one of them chosen and applies it. Its errors are silent.
class UIDecorationPicker : public UIBase {
 public:
  /// Shows the chosen decoration.
  Handle<UIGenericUnlockable> uiSelectedInfo;
  /// Must have no `limitSelection`, or no other row could be chosen.
  Handle<UIGenericUnlockableList> uiGenericUnlockableList;

  static void Describe(Schema<UIDecorationPicker>& schema);
  void Show() override;
  void Hide() override;

  void ReloadList();
  void OnClickUse();

 protected:
  using LockTest = bool (*)(const GenericUnlockable*);

  virtual void SelectItem(UIDataItem* ui);
  virtual void DeselectItem(UIDataItem* ui);

  virtual std::vector<const GenericUnlockable*> Decorations() const = 0;
  virtual LockTest IsUnlock() const = 0;
  virtual std::string WornId() const = 0;
  virtual void RequestUnlocks() const = 0;
  virtual void Wear(const std::string& id) const = 0;
};

/// The picker of one kind. `Picker::WearerLookup()` gives a function that finds the decorated player or clan, or null,
/// and that may outlive the picker; `Worn` is that record's field.
template <class Picker, auto Table, auto Worn, class Unlock, auto GetUnlockList, auto SetWorn>
class UIDecorationPickerOf : public Picker {
 protected:
  std::vector<const GenericUnlockable*> Decorations() const override {
    return (GameInstance::GameDatabase()->*Table).Values();
  }
  typename Picker::LockTest IsUnlock() const override {
    return [](const GenericUnlockable* decoration) { return Unlock::IsUnlock(decoration); };
  }
  std::string WornId() const override {
    const auto wearer = this->WearerLookup()();
    return wearer ? *wearer.*Worn : "";
  }
  void RequestUnlocks() const override {
    (*GameInstance::GameService().*GetUnlockList)([](const auto& result) { Unlock::SetDataRange(result.list); }, {});
  }
  void Wear(const std::string& id) const override {
    if (!this->WearerLookup()()) return;
    const auto onSuccess = [id, findWearer = this->WearerLookup()](const GameServiceResult&) {
      if (const auto wearer = findWearer()) *wearer.*Worn = id;
    };
    (*GameInstance::GameService().*SetWorn)(id, onSuccess, {});
  }
};

}  // namespace vornic

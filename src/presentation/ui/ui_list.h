#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/content/assets.h"
#include "platform/core/node.h"
#include "platform/core/ordered_map.h"
#include "platform/render/geometry.h"
#include "presentation/ui/ui_data_item.h"

namespace vornic {

/// A template that knows which kind of row its root must have, so that loading the content can check that.
struct RowTemplate {
  AnyTemplate source;
  bool (*isRow)(Object*) = nullptr;
  const std::type_info* rowKind = nullptr;
  /// Puts a row without widgets on the node, for a row kind that may be shown on shared tiles.
  UIDataItem& (*makeBareRow)(Node&) = nullptr;
};

/// A panel that holds rows under ids, in the order in which they were added. Lists derive from `UIListOf` or
/// `UIDataItemList`.
///
/// A grid in a scroll view, of a row kind that may be shown on shared tiles (`kShownOnSharedTiles`), makes a tile
/// from the template only for the rows in and near its view, and moves those tiles to the rows that come near as it
/// scrolls. Each row is still a component of its own, under the container and named after its id, that keeps its
/// record, its selection and what callers set on it; it takes the room of its tile in the grid, so the scroll bar and
/// the content are as long as all the rows.
class UIList : public UIBase {
 public:
  /// Given to a row each time `SetListItem` hands it out.
  UIDataItemSelectionMode selectionMode = UIDataItemSelectionMode::Disable;
  /// The most rows that clicks may select; 0 or less for no limit.
  int limitSelection = 0;
  UIDataItemEvent eventSelect;
  UIDataItemEvent eventDeselect;
  /// For derived lists to raise.
  Event<> eventSelectionChange;
  Handle<Node> emptyInfoObject;
  Handle<Node> container;
  RowTemplate itemTemplate;

  static void Describe(Schema<UIList>& schema);
  void OnFrame() override;
  void OnLateFrame() override;

  /// As counted when the selection was last asked for.
  int SelectedAmount() const { return selectedAmount; }
  int RowCount() const { return static_cast<int>(entries.size()); }

  /// The row of that id, made on first use and named after the id. Null for an empty id.
  virtual Component* SetListItem(const std::string& id);
  Component* GetListItem(const std::string& id) const;
  virtual bool RemoveListItem(const std::string& id);
  virtual void ClearListItems();

 protected:
  /// A copy, since a row's listeners may change the list during a walk.
  std::vector<std::pair<std::string, Component*>> Entries() const;
  Component* FirstEntry() const;

  int selectedAmount = 0;

 private:
  bool SharesTiles();
  Component& MakeBareRow(const std::string& id);
  UIDataItem& MakeTile();
  /// Gives the rows that came near the view the tiles of rows that left it.
  void ShowRowsInView();
  void PutTileAway(Component& row);

  OrderedMap<std::string, Handle<Component>> entries;
  /// Decided with the first row.
  std::optional<bool> sharesTiles;
  Handle<ScrollView> scrollView;
  /// The first is never shown: it keeps the template's own settings for new rows, and its size.
  std::vector<Handle<UIDataItem>> tiles;
  Vector2 tileSize{0};
  bool rowsChanged = false;
  Rect viewShown;
  float offsetShown = 0;
  uint64_t placingsShown = 0;
};

/// A list of `UIDataItem` rows that hears their clicks and collects the selection when it is asked for.
class UISelectableList : public UIList {
 public:
  Component* SetListItem(const std::string& id) override;
  bool RemoveListItem(const std::string& id) override;
  void ClearListItems() override;

  /// Lets taps choose one of the rows that are added from here on, and tells the owner, once each time.
  template <class Owner, class Member>
  void ToggleRowsFor(Owner* owner, Member onSelect, Member onDeselect) {
    selectionMode = UIDataItemSelectionMode::Toggle;
    eventSelect.SetListener(owner, onSelect);
    eventDeselect.SetListener(owner, onDeselect);
  }
  /// Raises no event.
  void DeselectedItems(UIDataItem* exceptUI);
  /// Force the rebuild after selecting rows from code without their event.
  std::vector<std::string> GetSelectedIdList(bool forceRebuild = false);

 protected:
  virtual void OnSelect(UIDataItem* ui);
  virtual void OnDeselect(UIDataItem* ui);
  void MakeSelectedLists(bool forceRebuild = false);
  // A list that keeps more about its selection extends these two.
  virtual void MakeSelectedList(const std::string& id, UIDataItem* uiEntry);
  virtual void ClearSelectedLists();

  bool isDirtySelection = false;
  std::vector<Handle<UIDataItem>> selectedUIList;
  std::vector<std::string> selectedIdList;
};

/// A list whose rows are of the class Row.
template <class Row, class List = UIList>
class UIListOf : public List {
 public:
  UIListOf() {
    this->itemTemplate.isRow = [](Object* object) { return dynamic_cast<Row*>(object) != nullptr; };
    this->itemTemplate.rowKind = &typeid(Row);
    if constexpr (requires { requires Row::kShownOnSharedTiles; }) {
      this->itemTemplate.makeBareRow = [](Node& node) -> UIDataItem& { return node.template AddComponent<Row>(); };
    }
  }

  Row* SetListItem(const std::string& id) override { return static_cast<Row*>(List::SetListItem(id)); }
  Row* GetListItem(const std::string& id) const { return static_cast<Row*>(List::GetListItem(id)); }

  /// The first row, without copying the list as `UIEntries` does. Null for an empty list.
  Row* FirstRow() const { return static_cast<Row*>(this->FirstEntry()); }
  /// The ids and their rows as they are now: `for (const auto& [id, row] : UIEntries())`.
  std::vector<std::pair<std::string, Row*>> UIEntries() const {
    std::vector<std::pair<std::string, Row*>> rows;
    for (auto& [id, row] : this->Entries()) rows.emplace_back(std::move(id), static_cast<Row*>(row));
    return rows;
  }
};

/// A selectable list whose rows are of the class Row, a `UIDataItemOf<T>`.
template <class Row, class T>
class UIDataItemList : public UIListOf<Row, UISelectableList> {
 public:
  std::vector<Row*> GetSelectedUIList(bool forceRebuild = false) {
    this->MakeSelectedLists(forceRebuild);
    std::vector<Row*> rows;
    for (UIDataItem* row : this->selectedUIList) {
      if (row) rows.push_back(static_cast<Row*>(row));
    }
    return rows;
  }
  std::vector<T> GetSelectedDataList(bool forceRebuild = false) {
    this->MakeSelectedLists(forceRebuild);
    return selectedDataList;
  }

 protected:
  void MakeSelectedList(const std::string& id, UIDataItem* uiEntry) override {
    UISelectableList::MakeSelectedList(id, uiEntry);
    selectedDataList.push_back(static_cast<Row*>(uiEntry)->data);
  }
  void ClearSelectedLists() override {
    UISelectableList::ClearSelectedLists();
    selectedDataList.clear();
  }

  std::vector<T> selectedDataList;
};

}  // namespace vornic

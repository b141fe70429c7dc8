#include "presentation/ui/ui_list.h"

#include <algorithm>

#include "platform/content/schema.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_view.h"

namespace vornic {

template <>
struct Codec<RowTemplate> {
  static void Read(RowTemplate& target, const Value& value, ReadContext& context) {
    target.source = ReadTemplate(value, context, target.isRow, *target.rowKind);
  }
};

namespace {

/// Left inactive, to be placed or named first.
Component& CopyRow(const RowTemplate& rowTemplate, Node& container) {
  Node& node = rowTemplate.source.InstantiateInactive(&container);
  node.SetLocalScale(Vector3(1));
  for (const auto& component : node.Components()) {
    if (rowTemplate.isRow(component.get())) return *component;
  }
  ThrowTemplateLacksComponent();
}

Component& MakeRow(const RowTemplate& rowTemplate, Node& container, const std::string& name) {
  Component& row = CopyRow(rowTemplate, container);
  row.GetNode().SetName(name);
  row.GetNode().SetActive(true);
  return row;
}

}  // namespace

void UIList::Describe(Schema<UIList>& schema) {
  schema.Base<UIBase>();
  schema.Field("selectionMode", &UIList::selectionMode);
  schema.Field("limitSelection", &UIList::limitSelection);
  schema.Field("eventSelect", &UIList::eventSelect);
  schema.Field("eventDeselect", &UIList::eventDeselect);
  schema.Field("eventSelectionChange", &UIList::eventSelectionChange);
  schema.Field("emptyInfoObject", &UIList::emptyInfoObject);
  schema.Field("container", &UIList::container);
  schema.Field("itemTemplate", &UIList::itemTemplate);
  schema.Operation("RemoveListItem", &UIList::RemoveListItem);
  schema.Operation("ClearListItems", &UIList::ClearListItems);
}

void UIList::OnFrame() { SetActive(emptyInfoObject, entries.empty()); }

void UIList::OnLateFrame() { ShowRowsInView(); }

Component* UIList::SetListItem(const std::string& id) {
  if (id.empty()) return nullptr;
  if (Component* row = GetListItem(id)) return row;
  if (!Require(static_cast<bool>(itemTemplate.source), "itemTemplate")) return nullptr;
  if (!Require(container, "container")) return nullptr;
  return entries.Set(id, SharesTiles() ? &MakeBareRow(id) : &MakeRow(itemTemplate, *container, id));
}

Component* UIList::GetListItem(const std::string& id) const { return entries.Get(id); }

bool UIList::RemoveListItem(const std::string& id) {
  if (Component* row = GetListItem(id)) {
    PutTileAway(*row);
    row->GetNode().Destroy();
  }
  return entries.Remove(id);
}

void UIList::ClearListItems() {
  const auto rows = Entries();
  for (size_t i = rows.size(); i-- > 0;) {
    PutTileAway(*rows[i].second);
    rows[i].second->GetNode().Destroy();
  }
  entries.Clear();
}

bool UIList::SharesTiles() {
  // Only a grid's cells are all of one size, so that a row without its tile takes the same room: a row or a column
  // sizes each of its rows by its content. The row kind must hand a tile all that screens set on a row, and only a
  // scroll view leaves rows out of sight.
  if (!sharesTiles) {
    scrollView = container->GetComponent<ScrollView>();
    sharesTiles = itemTemplate.makeBareRow && scrollView && container->GetComponent<GridLayout>();
    if (*sharesTiles) scrollView->eventScroll.SetListener(this, &UIList::ShowRowsInView);
  }
  return *sharesTiles;
}

Component& UIList::MakeBareRow(const std::string& id) {
  if (tiles.empty() || !tiles.front()) {
    tiles.clear();
    const UIDataItem& model = MakeTile();
    RectTransform* rect = RectTransform::Of(model.GetNode());
    if (rect) tileSize = {rect->PreferredWidth(), rect->PreferredHeight(rect->PreferredWidth())};
  }
  Node& node = Node::Create(id, container.Get());
  node.SetActive(false);
  node.AddComponent<RectTransform>().SetSize(tileSize);
  UIDataItem& row = itemTemplate.makeBareRow(node);
  // It has no widgets and no frames of its own: its tile draws it and follows it.
  row.SetEnabled(false);
  row.drawnOnATile = true;
  row.TakeStateOf(*tiles.front());
  node.SetActive(true);
  rowsChanged = true;
  return row;
}

UIDataItem& UIList::MakeTile() {
  auto& tile = static_cast<UIDataItem&>(CopyRow(itemTemplate, *container));
  tile.list = this;
  tiles.emplace_back(&tile);
  return tile;
}

void UIList::ShowRowsInView() {
  if (!sharesTiles.value_or(false) || !scrollView || !scrollView->IsActiveAndEnabled()) return;
  const Rect view = scrollView->GetRect().LocalRect();
  const float offset = scrollView->OffsetSoFar();
  // A new placing of the rows may have moved any of them, as a sort or a filter does.
  const uint64_t placings = scrollView->Placings();
  const bool moved = placings != placingsShown || view != viewShown || offset != offsetShown;
  if (!std::exchange(rowsChanged, false) && !moved) return;
  viewShown = view;
  offsetShown = offset;
  placingsShown = placings;

  // Only the rows near the view are looked at, however long the list.
  std::vector<UIDataItem*> near;
  std::vector<UIDataItem*> needy;
  for (const Node* child : scrollView->ChildrenNearView()) {
    auto* row = static_cast<UIDataItem*>(entries.Get(child->Name()).Get());
    RectTransform* rect = RectTransform::OfActive(*child);
    if (!row || &row->GetNode() != child || !rect) continue;
    if (scrollView->LiesFarOutside(rect->ToParent().Around(rect->PlacedRect()), view)) continue;
    near.push_back(row);
    if (!row->tile) needy.push_back(row);
  }
  if (needy.empty()) return;
  std::ranges::sort(near);
  std::erase_if(tiles, [](const Handle<UIDataItem>& tile) { return !tile; });

  // A row that left keeps its tile until a row that came near needs one, and tiles that are awake go first: scrolling
  // to and fro only moves tiles, without waking any or putting any to sleep.
  std::vector<UIDataItem*> spare;
  for (size_t i = 1; i < tiles.size(); ++i) {
    UIDataItem& tile = *tiles[i];
    if (!tile.shownRow || !std::ranges::binary_search(near, tile.shownRow.Get())) spare.push_back(&tile);
  }
  std::stable_partition(spare.begin(), spare.end(), [](const UIDataItem* tile) { return !tile->shownRow; });
  for (UIDataItem* row : needy) {
    UIDataItem& tile = spare.empty() ? MakeTile() : *spare.back();
    if (!spare.empty()) spare.pop_back();
    if (tile.shownRow) tile.shownRow->tile = nullptr;
    tile.GetNode().SetParent(&row->GetNode(), false);
    tile.GetNode().SetActive(true);
    tile.shownRow = row;
    row->tile = &tile;
    tile.ShowRow();
    // Its markers too, so that a row brought into view by a jump shows its state in the frame that draws it.
    tile.OnFrameInView();
  }
}

void UIList::PutTileAway(Component& row) {
  if (!sharesTiles.value_or(false)) return;
  auto& bare = static_cast<UIDataItem&>(row);
  if (UIDataItem* tile = bare.tile) {
    // Kept, asleep beside the rows, for the next row that comes near.
    tile->shownRow = nullptr;
    tile->GetNode().SetActive(false);
    tile->GetNode().SetParent(container.Get(), false);
  }
  bare.tile = nullptr;
  rowsChanged = true;
}

std::vector<std::pair<std::string, Component*>> UIList::Entries() const {
  std::vector<std::pair<std::string, Component*>> living;
  for (const auto& [id, row] : entries) {
    if (row) living.emplace_back(id, row);
  }
  return living;
}

Component* UIList::FirstEntry() const {
  for (const auto& [id, row] : entries) {
    if (row) return row;
  }
  return nullptr;
}

Component* UISelectableList::SetListItem(const std::string& id) {
  auto* row = static_cast<UIDataItem*>(UIList::SetListItem(id));
  if (!row) return nullptr;

  row->list = this;
  row->selectionMode = selectionMode;
  if (selectionMode != UIDataItemSelectionMode::Disable) {
    row->eventSelect.SetListener(this, &UISelectableList::OnSelect);
    row->eventDeselect.SetListener(this, &UISelectableList::OnDeselect);
  }
  return row;
}

bool UISelectableList::RemoveListItem(const std::string& id) {
  isDirtySelection = true;
  return UIList::RemoveListItem(id);
}

void UISelectableList::ClearListItems() {
  isDirtySelection = true;
  UIList::ClearListItems();
}

void UISelectableList::OnSelect(UIDataItem* ui) {
  isDirtySelection = true;
  // The list's mode decides, not the row's: a screen may give one row a mode of its own.
  if (selectionMode != UIDataItemSelectionMode::MultipleToggle) DeselectedItems(ui);
  eventSelect.Raise(ui);
}

void UISelectableList::OnDeselect(UIDataItem* ui) {
  isDirtySelection = true;
  eventDeselect.Raise(ui);
}

void UISelectableList::DeselectedItems(UIDataItem* exceptUI) {
  for (const auto& [id, row] : Entries()) {
    if (row != exceptUI) static_cast<UIDataItem*>(row)->Deselect(false);
  }
}

std::vector<std::string> UISelectableList::GetSelectedIdList(bool forceRebuild) {
  MakeSelectedLists(forceRebuild);
  return selectedIdList;
}

void UISelectableList::MakeSelectedLists(bool forceRebuild) {
  if (!isDirtySelection && !forceRebuild) return;
  ClearSelectedLists();
  for (const auto& [id, entry] : Entries()) {
    auto* row = static_cast<UIDataItem*>(entry);
    if (row->Selected()) MakeSelectedList(id, row);
  }
  isDirtySelection = false;
}

void UISelectableList::MakeSelectedList(const std::string& id, UIDataItem* uiEntry) {
  ++selectedAmount;
  selectedUIList.emplace_back(uiEntry);
  selectedIdList.push_back(id);
}

void UISelectableList::ClearSelectedLists() {
  selectedAmount = 0;
  selectedUIList.clear();
  selectedIdList.clear();
}

}  // namespace vornic

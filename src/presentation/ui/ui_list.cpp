#include "presentation/ui/ui_list.h"

#include "platform/content/schema.h"

namespace vornic {

template <>
struct Codec<RowTemplate> {
  static void Read(RowTemplate& target, const Value& value, ReadContext& context) {
    target.source = ReadTemplate(value, context, target.isRow, *target.rowKind);
  }
};

namespace {

Component& MakeRow(const RowTemplate& rowTemplate, Node& container, const std::string& name) {
  Node& node = rowTemplate.source.InstantiateInactive(&container);
  node.SetName(name);
  node.SetLocalScale(Vector3(1));
  node.SetActive(true);
  for (const auto& component : node.Components()) {
    if (rowTemplate.isRow(component.get())) return *component;
  }
  ThrowTemplateLacksComponent();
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

Component* UIList::SetListItem(const std::string& id) {
  if (id.empty()) return nullptr;
  if (Component* row = GetListItem(id)) return row;
  if (!Require(static_cast<bool>(itemTemplate.source), "itemTemplate")) return nullptr;
  if (!Require(container, "container")) return nullptr;
  return entries.Set(id, &MakeRow(itemTemplate, *container, id));
}

Component* UIList::GetListItem(const std::string& id) const { return entries.Get(id); }

bool UIList::RemoveListItem(const std::string& id) {
  if (Component* row = GetListItem(id)) row->GetNode().Destroy();
  return entries.Remove(id);
}

void UIList::ClearListItems() {
  const auto rows = Entries();
  for (size_t i = rows.size(); i-- > 0;) rows[i].second->GetNode().Destroy();
  entries.Clear();
}

std::vector<std::pair<std::string, Component*>> UIList::Entries() const {
  std::vector<std::pair<std::string, Component*>> living;
  for (const auto& [id, row] : entries) {
    if (row) living.emplace_back(id, row);
  }
  return living;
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

/*
 * Keeps a stack of opened panels above a default entry. Next hides the current panel and pushes
 * another, Back pops and hides the top one and shows what is current then. Both finish by
 * switching the nodes that depend on whether the stack is empty.
 */
#include "presentation/ui/ui_history_manager.h"

#include "platform/content/schema.h"

namespace vornic {

void UIHistoryManager::Describe(Schema<UIHistoryManager>& schema) {
  schema.Base<UIBase>();
  schema.Field("defaultEntry", &UIHistoryManager::defaultEntry);
  schema.Field("showingObjectsWhenStayAtDefaultEntry", &UIHistoryManager::showingObjectsWhenStayAtDefaultEntry);
  schema.Field("hiddingObjectsWhenStayAtDefaultEntry", &UIHistoryManager::hiddingObjectsWhenStayAtDefaultEntry);
  schema.Operation("Next", &UIHistoryManager::Next);
  schema.Operation("Back", &UIHistoryManager::Back);
  schema.Operation("UpdateShowingAndHiddingObjects", &UIHistoryManager::UpdateShowingAndHiddingObjects);
}

void UIHistoryManager::OnCreate() {
  UIBase::OnCreate();
  UpdateShowingAndHiddingObjects();
  // The default entry is shown without being pushed, so an empty stack means that the user is at
  // it.
  if (defaultEntry) defaultEntry->Show();
}

void UIHistoryManager::Next(UIBase* ui) {
  if (!ui) return;
  // Current is asked before the push, while it can't yet be the new panel.
  if (UIBase* left = Current()) left->Hide();
  shownUis.emplace_back(ui);
  ui->Show();
  UpdateShowingAndHiddingObjects();
}

void UIHistoryManager::Back() {
  if (!shownUis.empty()) {
    UIBase* closed = shownUis.back();
    shownUis.pop_back();
    if (closed) closed->Hide();
  }
  if (UIBase* previous = Current()) previous->Show();
  UpdateShowingAndHiddingObjects();
}

void UIHistoryManager::UpdateShowingAndHiddingObjects() {
  SetActive(showingObjectsWhenStayAtDefaultEntry, shownUis.empty());
  SetActive(hiddingObjectsWhenStayAtDefaultEntry, !shownUis.empty());
}

}  // namespace vornic

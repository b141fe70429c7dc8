/*
 * Switches a panel on and off and raises an event after each change. Show, Hide and IsVisible
 * first call ValidateRoot, which settles the root node and the extension, and then go either to
 * the extension or to the root's active flag. SetVisible is built on these three, so a derived
 * panel that overrides one of them changes it too.
 */
#include "presentation/ui/ui_base.h"

#include "platform/content/schema.h"
#include "platform/ui/widget.h"
#include "presentation/ui/transform_helpers.h"

namespace vornic {

void UIBase::Describe(Schema<UIBase>& schema) {
  schema.Base<Component>();
  schema.Field("root", &UIBase::root);
  schema.Field("hideOnCreate", &UIBase::hideOnCreate);
  schema.Field("eventShow", &UIBase::eventShow);
  schema.Field("eventHide", &UIBase::eventHide);
  schema.Operation("Show", &UIBase::Show);
  schema.Operation("Hide", &UIBase::Hide);
  schema.Operation("SetVisible", &UIBase::SetVisible);
  schema.Operation("SetEnableGraphics", &UIBase::SetEnableGraphics);
  schema.Operation("SetGraphicsAlpha", &UIBase::SetGraphicsAlpha);
}

void UIBase::OnCreate() {
  // Show and Hide set the same flag, so a panel that code showed before its creation is not hidden
  // again by hideOnCreate.
  if (std::exchange(isCreated, true)) return;
  ValidateRoot();
  if (hideOnCreate) {
    Hide();
  } else {
    Show();
  }
}

void UIBase::ValidateRoot() {
  // An extension added or removed since the last call is found; the search runs only then.
  if (BaseUIExtension* found = extensionOnNode.On(GetNode()); found != uiExtension.Get()) uiExtension = found;
  // The extension reaches the root through this link, so link and root must both be set before its
  // Show or Hide runs.
  if (uiExtension && uiExtension->ui.Get() != this) uiExtension->ui = this;
  if (!root) root = &GetNode();
}

void UIBase::Show() {
  isCreated = true;
  ValidateRoot();
  if (uiExtension) {
    uiExtension->Show();
  } else {
    root->SetActive(true);
  }
  eventShow.Raise();
}

void UIBase::Hide() {
  isCreated = true;
  ValidateRoot();
  if (uiExtension) {
    uiExtension->Hide();
  } else {
    root->SetActive(false);
  }
  eventHide.Raise();
}

void UIBase::SetVisible(bool isVisible) {
  // Without this check the events would be raised again for a panel that already is as asked.
  if (IsVisible() == isVisible) return;
  if (isVisible) {
    Show();
  } else {
    Hide();
  }
}

bool UIBase::IsVisible() {
  ValidateRoot();
  return uiExtension ? uiExtension->IsVisible() : root->ActiveSelf();
}

void UIBase::SetEnableGraphics(bool isEnable) {
  TransformHelpers::EnableComponentsInChildren<Graphic>(GetNode(), isEnable);
}

void UIBase::SetGraphicsAlpha(float alpha) {
  for (Graphic* graphic : GetNode().GetComponentsInChildren<Graphic>(Search::All)) {
    graphic->SetColor(graphic->GetColor().WithAlpha(alpha));
  }
}

}  // namespace vornic

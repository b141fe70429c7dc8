/*
 * Fills a dialog's title and body text, shows it, and runs an action before hiding it again.
 */
#include "presentation/ui/ui_message_dialog.h"

#include "platform/content/schema.h"
#include "platform/ui/text.h"
#include "platform/ui/widgets.h"

namespace vornic {

void UIMessageDialog::Describe(Schema<UIMessageDialog>& schema) {
  schema.Base<UIBase>();
  schema.Field("textTitle", &UIMessageDialog::textTitle);
  schema.Field("titleContent", &UIMessageDialog::titleContent);
  // Show is overloaded, so Overload picks the form that takes a message.
  schema.Operation("ShowMessage", Overload<const std::string&>(&UIMessageDialog::Show));
  schema.Operation("OnClickYes", &UIMessageDialog::OnClickYes);
  schema.Operation("OnClickNo", &UIMessageDialog::OnClickNo);
  schema.Operation("OnClickCancel", &UIMessageDialog::OnClickCancel);
}

void UIMessageDialog::OnCreate() {
  UIBase::OnCreate();
  // The results are ignored, so creation goes on even if a text is absent.
  Require(textTitle, "Text Title");
  Require(titleContent, "Text Content");
}

std::string UIMessageDialog::Title() const { return GetText(textTitle); }

void UIMessageDialog::SetTitle(const std::string& value) { SetText(textTitle, value); }

// The body text lives in titleContent, despite that name; the title is in textTitle.
std::string UIMessageDialog::Content() const { return GetText(titleContent); }

void UIMessageDialog::SetContent(const std::string& value) { SetText(titleContent, value); }

void UIMessageDialog::SetData(const Data& data) {
  SetTitle(data.title);
  SetContent(data.content);
}

// Keeps the title as it was. The plain Show() is virtual, so a derived dialog adds its own steps.
void UIMessageDialog::Show(const std::string& msg) {
  SetContent(msg);
  Show();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): an action that shows this dialog again replaces its own member.
void UIMessageDialog::RunAndHide(Action action) {
  // Runs before Hide(), because a derived dialog may clear its state there, as UIInputDialog does
  // with the typed text. An empty action just hides.
  if (action) action();
  Hide();
}

}  // namespace vornic

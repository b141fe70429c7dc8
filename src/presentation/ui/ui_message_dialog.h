#pragma once

#include <functional>
#include <string>

#include "presentation/ui/ui_base.h"

namespace vornic {

class Text;

/// A title, a text and up to three buttons, each of which runs its action and then hides the dialog.
class UIMessageDialog : public UIBase {
 public:
  using Action = std::function<void()>;

  /// One dialog, for a caller that keeps it until it can be shown.
  struct Data {
    std::string title;
    std::string content;
    Action actionYes;
    Action actionNo;
    Action actionCancel;
  };

  Handle<Text> textTitle;
  /// Shows the content.
  Handle<Text> titleContent;
  // They stay from one showing to the next.
  Action actionYes;
  Action actionNo;
  Action actionCancel;

  static void Describe(Schema<UIMessageDialog>& schema);
  void OnCreate() override;

  std::string Title() const;
  void SetTitle(const std::string& value);
  std::string Content() const;
  void SetContent(const std::string& value);
  /// Takes the title and the content, but not the actions.
  void SetData(const Data& data);

  using UIBase::Show;
  virtual void Show(const std::string& msg);
  virtual void OnClickYes() { RunAndHide(actionYes); }
  virtual void OnClickNo() { RunAndHide(actionNo); }
  virtual void OnClickCancel() { RunAndHide(actionCancel); }

 private:
  /// Takes a copy, because an action may replace itself.
  void RunAndHide(Action action);
};

}  // namespace vornic

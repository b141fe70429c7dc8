#pragma once

#include <string>

#include "platform/ui/widgets.h"
#include "presentation/ui/ui_base.h"

namespace vornic {

/// Covers the screen while a play waits for its advertisement, and gives up when none comes.
class UIAdLoadAndPlay : public UIBase {
 public:
  Handle<Text> txt;

  static void Describe(Schema<UIAdLoadAndPlay>& schema);
  std::string Content() const { return GetText(txt); }
  void SetContent(const std::string& value) { SetText(txt, value); }

  void Hide() override;
  void SetActive(bool v);
  /// Tells the player that there is no advertisement, and asks for another.
  void ShowMsg();
  void CloseTimer() { ShowMsg(); }
};

}  // namespace vornic

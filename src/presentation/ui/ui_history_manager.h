#pragma once

#include <vector>

#include "presentation/ui/ui_base.h"

namespace vornic {

/// A stack of opened panels over a default one, so that Back returns to the panel before.
class UIHistoryManager : public UIBase {
 public:
  Handle<UIBase> defaultEntry;
  std::vector<Handle<Node>> showingObjectsWhenStayAtDefaultEntry;
  std::vector<Handle<Node>> hiddingObjectsWhenStayAtDefaultEntry;

  static void Describe(Schema<UIHistoryManager>& schema);
  void OnCreate() override;

  void Next(UIBase* ui);
  void Back();
  void UpdateShowingAndHiddingObjects();
  /// The current panel is the last.
  const std::vector<Handle<UIBase>>& ShownUis() const { return shownUis; }

 private:
  UIBase* Current() const { return shownUis.empty() ? defaultEntry : shownUis.back(); }

  std::vector<Handle<UIBase>> shownUis;
};

}  // namespace vornic

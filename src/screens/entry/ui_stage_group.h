#pragma once

#include <vector>

#include "platform/core/node.h"

namespace vornic {

class BaseStage;
class UIStageGroupManager;

/// An authored group of stages, such as a chapter, that looks locked until one stage is open.
class UIStageGroup : public Component {
 public:
  /// Without one the group is always open.
  const BaseStage* unlockByStage = nullptr;
  std::vector<Handle<Node>> lockObjects;
  std::vector<Handle<Node>> unlockObjects;
  Handle<Node> stageContainer;
  Handle<UIStageGroupManager> stageGroupManager;

  static void Describe(Schema<UIStageGroup>& schema);
  void OnFrame() override;

  /// In place of the other groups' stages.
  void ShowStages();
  void HideStages() { SetActive(stageContainer, false); }
};

/// Lets its groups show their stages one group at a time.
class UIStageGroupManager : public Component {
 public:
  std::vector<Handle<UIStageGroup>> stageGroups;

  static void Describe(Schema<UIStageGroupManager>& schema);
  void OnStart() override;

  void HideAllStages();
};

}  // namespace vornic

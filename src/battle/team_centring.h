#pragma once

#include "platform/core/node.h"

namespace vornic {

class BaseGamePlayFormation;

/// Moves a team that fills only some of its places sideways, so that it stands where the whole team would: a team of
/// four on five places does not lean to one side of the scene.
class TeamCentring : public Component {
 public:
  Handle<BaseGamePlayFormation> formation;

  static void Describe(Schema<TeamCentring>& schema);
  void OnCreate() override;
  void OnLateFrame() override;

 private:
  Vector3 origin;
};

}  // namespace vornic

#pragma once

#include "platform/core/node.h"

namespace vornic {

class Text;
class UIFollowWorldObject;

/// A number or a word that floats over a combatant for a moment.
class UICombatText : public Component {
 public:
  float lifeTime = 0;

  static void Describe(Schema<UICombatText>& schema);
  void OnCreate() override { GetNode().DestroyAfter(lifeTime); }

  UIFollowWorldObject& TempObjectFollower() const;
  /// On its node or below it, where a clip can move it while the node follows the combatant.
  Text* TempText() const;
  int Amount() const { return amount; }
  void SetAmount(int value);

 private:
  int amount = 0;
};

}  // namespace vornic

#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/pointer.h"

namespace vornic {

class Animator;

/// Scales its widget from a press until the click. A press that ends elsewhere leaves it scaled.
class PressedBtn_Size : public Component, public IPressHandler, public IClickHandler {
 public:
  float scale = 1;

  static void Describe(Schema<PressedBtn_Size>& schema);
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
};

/// Sets a whole-number parameter of some animators when the shape on its node is clicked.
class AnimatorIntButton : public Component, public IClickHandler {
 public:
  std::vector<Handle<Animator>> animator;
  std::string int_name;
  int event_value = 0;

  static void Describe(Schema<AnimatorIntButton>& schema);
  void OnPointerClick(const PointerEvent& event) override;
};

/// Walks its node by the two movement axes, as the main camera sees them, and has the on-screen controls read on any
/// device for as long as it lives.
class PlaygroundWalker : public Component {
 public:
  /// Units a second.
  float speed = 3;
  /// How far from the origin it may go.
  float range = 6;
  /// Gets the parameter "Speed", from 0 to 1.
  Handle<Animator> animator;

  static void Describe(Schema<PlaygroundWalker>& schema);
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  bool usedMobileInputBefore = false;
};

}  // namespace vornic

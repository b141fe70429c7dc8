/*
 * Three small scene components driven by pointer events or by the frame. Two answer clicks, one by
 * putting a scale back and one by writing an integer into animators. The walker borrows a global
 * input switch between its creation and its destruction, and meanwhile turns the movement axes
 * into a camera-relative step.
 */
#include "presentation/tools/sample_components.h"

#include "platform/animation/animator.h"
#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/render/camera.h"
#include "presentation/input/input_manager.h"

namespace vornic {

void PressedBtn_Size::Describe(Schema<PressedBtn_Size>& schema) {
  schema.Base<Component>();
  schema.Field("scale", &PressedBtn_Size::scale);
}

void PressedBtn_Size::OnPointerDown(const PointerEvent&) { GetNode().SetLocalScale(Vector3(scale)); }

void PressedBtn_Size::OnPointerClick(const PointerEvent&) { GetNode().SetLocalScale(Vector3(1)); }

void AnimatorIntButton::Describe(Schema<AnimatorIntButton>& schema) {
  schema.Base<Component>();
  schema.Field("animator", &AnimatorIntButton::animator);
  schema.Field("int_name", &AnimatorIntButton::int_name);
  schema.Field("event_value", &AnimatorIntButton::event_value);
}

void AnimatorIntButton::OnPointerClick(const PointerEvent& event) {
  if (!event.IsPrimary()) return;
  Log::Info("Triggered : {}", int_name);
  for (Animator* each : animator) {
    if (Require(each, "animator")) each->SetInteger(int_name, event_value);
  }
}

void PlaygroundWalker::Describe(Schema<PlaygroundWalker>& schema) {
  schema.Base<Component>();
  schema.Field("speed", &PlaygroundWalker::speed);
  schema.Field("range", &PlaygroundWalker::range);
  schema.Field("animator", &PlaygroundWalker::animator);
}

void PlaygroundWalker::OnCreate() {
  // The earlier value is kept while the switch is turned on, so that OnDestroy restores what was
  // there and not simply false.
  usedMobileInputBefore = std::exchange(InputManager::useMobileInputOnNonMobile, true);
}

void PlaygroundWalker::OnDestroy() { InputManager::useMobileInputOnNonMobile = usedMobileInputBefore; }

void PlaygroundWalker::OnFrame() {
  const Camera* camera = Camera::Main();
  if (!Require(camera, "Main Camera")) return;

  const Vector3 axes(InputManager::GetAxis("Horizontal", false), 0, InputManager::GetAxis("Vertical", false));
  // Written before the early return below, so that a node that stops still sends 0.
  if (animator) animator->SetFloat("Speed", glm::length(axes));
  if (axes == Vector3(0)) return;

  // Only the camera's turn about the vertical axis counts, so a camera that looks down doesn't
  // push the node into the ground.
  const Vector3 heading = AngleAxis(camera->GetNode().EulerAngles().y, kUp) * axes;
  const Vector3 next = GetNode().Position() + heading * speed * GameTime::DeltaTime();
  // A step past the range is pulled back along the line to the origin: with range 6, (6, 0, 8) has
  // length 10 and becomes (3.6, 0, 4.8).
  GetNode().SetPosition(glm::length(next) > range ? Normalized(next) * range : next);
  GetNode().SetRotation(LookRotation(heading));
}

}  // namespace vornic

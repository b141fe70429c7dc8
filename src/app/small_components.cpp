/*
 * Describes four small node components to content and gives three of them their work for each
 * frame. Describe lists the fields and operations under text names, and OnFrame then applies the
 * current field values to the node.
 */
#include "app/small_components.h"

#include "platform/content/schema.h"
#include "platform/core/node.h"
#include "presentation/input/input_manager.h"

namespace vornic {

void InvokeRepeatEvent::Describe(Schema<InvokeRepeatEvent>& schema) {
  schema.Base<Component>();
  schema.Field("time", &InvokeRepeatEvent::time);
  schema.Field("repeatRate", &InvokeRepeatEvent::repeatRate);
  schema.Field("events", &InvokeRepeatEvent::events);
}

void RotateByCursorSpeed::Describe(Schema<RotateByCursorSpeed>& schema) {
  schema.Base<Component>();
  schema.Field("isRotating", &RotateByCursorSpeed::isRotating);
  schema.Field("rotationSpeedX", &RotateByCursorSpeed::rotationSpeedX);
  schema.Field("rotationSpeedY", &RotateByCursorSpeed::rotationSpeedY);
  schema.Operation("SetIsRotating", &RotateByCursorSpeed::SetIsRotating);
  schema.Operation("ResetRotation", &RotateByCursorSpeed::ResetRotation);
}

// Must run before the first ResetRotation, which would otherwise go back to no rotation instead of
// the node's starting one.
void RotateByCursorSpeed::OnCreate() { defaultRotation = GetNode().Rotation(); }

void RotateByCursorSpeed::OnFrame() {
  if (!isRotating) return;
  Vector3 rotationEuler = GetNode().EulerAngles();
  // Vertical movement turns the node about x and horizontal movement about y, the latter with its
  // sign reversed. An axis value of 2 at speed 5 turns it by 10 degrees.
  rotationEuler.x += InputManager::GetAxis("Mouse Y", false) * rotationSpeedX;
  rotationEuler.y -= InputManager::GetAxis("Mouse X", false) * rotationSpeedY;
  GetNode().SetEulerAngles(rotationEuler);
}

// Leaves isRotating as it is, so a node that is still rotating moves on from here in the next
// frame.
void RotateByCursorSpeed::ResetRotation() { GetNode().SetRotation(defaultRotation); }

void SetLocalEulerAngles::Describe(Schema<SetLocalEulerAngles>& schema) {
  schema.Base<Component>();
  schema.Field("eulerAngles", &SetLocalEulerAngles::eulerAngles);
}

void SetLocalEulerAngles::OnFrame() { GetNode().SetLocalEulerAngles(eulerAngles); }

void SetLocalPosition::Describe(Schema<SetLocalPosition>& schema) {
  schema.Base<Component>();
  schema.Field("position", &SetLocalPosition::position);
}

void SetLocalPosition::OnFrame() { GetNode().SetLocalPosition(position); }

}  // namespace vornic

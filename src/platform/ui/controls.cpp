/*
 * Turns pointer events into clicks, switched states and slider values, and shows presses and
 * disabling through the WidgetState. Control holds the pressed flag and judges taps, and the
 * derived classes ask it before they act. Toggle and Slider each send their changes through one
 * function, which updates the nodes that show the value before listeners hear of it. Their
 * OnCreate does the same for the values they start with.
 */
#include "platform/ui/controls.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/content/schema.h"
#include "platform/core/reset.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace vornic {
namespace {

float soundVolume = 1;
const OnReset restoreVolume([] { soundVolume = 1; });

void PlayTapSound(Sound sound) {
  // On a node of its own: the tap often closes its screen, or the whole scene.
  Node& node = Node::Create("tapSound");
  node.KeepAcrossScenes();
  auto& source = node.AddComponent<AudioSource>();
  source.SetVolume(soundVolume);
  source.PlayOneShot(sound);
  // Nothing else keeps hold of this node, so without this call each tap would leave one behind.
  source.DestroyWhenSilent();
}

}  // namespace

void Control::Describe(Schema<Control>& schema) {
  schema.Base<Component>();
  schema.Field("interactable", &Control::interactable);
  schema.Field("pressedTint", &Control::pressedTint);
  schema.Field("pressedScale", &Control::pressedScale);
  schema.Field("disabledTint", &Control::disabledTint);
  schema.Field("sound", &Control::sound);
  schema.Operation("SetInteractable", &Control::SetInteractable);
}

void Control::SetSoundVolume(float volume) { soundVolume = volume; }

// Reads the groups directly instead of a WidgetState, starting with one on the control's own node.
// A group that is not enabled has no say.
bool Control::IsUsable() const {
  for (const Node* above = &GetNode(); above; above = above->Parent()) {
    const CanvasGroup* group = above->GetComponent<CanvasGroup>();
    if (group && group->Enabled() && !group->interactable) return false;
  }
  return interactable && IsActiveAndEnabled();
}

// A control that is disabled while held would otherwise still look pressed when it is enabled
// again.
void Control::OnDisable() { pressed = false; }

void Control::Modify(WidgetState& state) const {
  if (!interactable || state.disabled) {
    // The flag travels down with the state, so an Image below the control can switch to its
    // disabled picture.
    state.disabled = true;
    state.tint = state.tint * disabledTint;
  } else if (pressed) {
    state.tint = state.tint * pressedTint;
    const Vector2 center = state.rect.Center();
    // The offset keeps the center in place: at scale 0.97 a center at x = 100 maps to 97 + 3 =
    // 100.
    state.toScreen = state.toScreen * Affine{{pressedScale, 0}, {0, pressedScale}, center * (1 - pressedScale)};
  }
}

void Control::OnPointerDown(const PointerEvent& event) { pressed |= event.IsPrimary(); }

void Control::OnPointerUp(const PointerEvent& event) { pressed &= !event.IsPrimary(); }

// Call it once for each event, since every accepted call plays the sound.
bool Control::AcceptTap(const PointerEvent& event) const {
  if (!event.IsPrimary() || !IsUsable()) return false;
  if (sound) PlayTapSound(sound);
  return true;
}

void Button::Describe(Schema<Button>& schema) {
  schema.Base<Control>();
  schema.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(const PointerEvent& event) {
  if (AcceptTap(event)) onClick.Raise();
}

void ToggleGroup::Describe(Schema<ToggleGroup>& schema) {
  schema.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void Toggle::Describe(Schema<Toggle>& schema) {
  schema.Base<Control>();
  schema.Field("isOn", &Toggle::isOn);
  schema.Field("group", &Toggle::group);
  schema.Field("mark", &Toggle::mark);
  schema.Field("paletteWhenOn", &Toggle::paletteWhenOn);
  schema.Field("whenOn", &Toggle::whenOn);
  schema.Field("whenOff", &Toggle::whenOff);
  schema.Field("onValueChanged", &Toggle::onValueChanged);
  schema.Operation("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::OnCreate() {
  Control::OnCreate();
  const Node* parent = GetNode().Parent();
  // SetGroup is needed even for a group that is already set, because it enters the toggle in the
  // group's list. If two toggles start on, the one created later stays on.
  SetGroup(group || !parent ? group.Get() : parent->GetComponent<ToggleGroup>());
  ShowState();
}

void Toggle::Modify(WidgetState& state) const {
  Control::Modify(state);
  if (isOn && paletteWhenOn) state.palette = paletteWhenOn;
}

void Toggle::SetGroup(ToggleGroup* value) {
  if (group) std::erase_if(group->toggles, [&](const auto& toggle) { return !toggle || toggle.Get() == this; });
  group = value;
  if (!group) return;
  group->toggles.emplace_back(this);
  if (isOn) SwitchOffOthers(true);
}

void Toggle::OnPointerClick(const PointerEvent& event) {
  const bool heldOn = isOn && group && !group->allowSwitchOff;
  // AcceptTap comes first, so a tap on a toggle that its group holds on still plays the sound.
  if (AcceptTap(event) && !heldOn) SetIsOn(!isOn);
}

void Toggle::Set(bool value, bool notify) {
  // The new value is stored before anything else runs, so a listener that sets the same value
  // again returns here.
  if (std::exchange(isOn, value) == value) return;
  if (isOn) SwitchOffOthers(notify);
  ShowState();
  if (notify) onValueChanged.Raise(value);
}

void Toggle::SwitchOffOthers(bool notify) const {
  if (!group) return;
  // Goes through a copy because listeners run inside the loop and may change the group's list.
  for (const auto& other : std::vector(group->toggles)) {
    if (other && other.Get() != this) other->Set(false, notify);
  }
}

void Toggle::ShowState() const {
  SetActive(mark, isOn);
  SetActive(whenOff, !isOn);
  SetActive(whenOn, isOn);
}

// OnDrag measures the track on the screen, and shrinking the slider while it is held would shift
// the value under a resting pointer.
Slider::Slider() { pressedScale = 1; }

void Slider::Describe(Schema<Slider>& schema) {
  schema.Base<Control>();
  schema.Field("value", &Slider::value);
  schema.Field("minValue", &Slider::minValue);
  schema.Field("maxValue", &Slider::maxValue);
  schema.Field("wholeNumbers", &Slider::wholeNumbers);
  schema.Field("fill", &Slider::fill);
  schema.Field("handle", &Slider::handle);
  schema.Field("onValueChanged", &Slider::onValueChanged);
  schema.Operation("SetValue", &Slider::SetValue);
}

void Slider::OnCreate() {
  Control::OnCreate();
  SetValueWithoutNotify(value);
}

void Slider::SetValue(float wanted) {
  const float before = value;
  SetValueWithoutNotify(wanted);
  if (value != before) onValueChanged.Raise(float{value});
}

void Slider::SetValueWithoutNotify(float wanted) {
  // The order of the arguments matters: minValue wins over a smaller maxValue, and a NaN ends up
  // as minValue.
  value = std::max(minValue, std::min(wholeNumbers ? std::round(wanted) : wanted, maxValue));
  const float part = NormalizedValue();
  if (fill) fill->SetAnchors({0, 0}, {part, 1});
  if (handle) handle->SetAnchors({part, 0.5F}, {part, 0.5F});
}

void Slider::SetRange(float min, float max) {
  minValue = min;
  maxValue = max;
  SetValue(value);
}

float Slider::NormalizedValue() const { return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0; }

void Slider::OnPointerDown(const PointerEvent& event) {
  Control::OnPointerDown(event);
  OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (!event.IsPrimary() || !IsUsable()) return;
  // The handle travels across its parent, so that is the track. If it starts at x = 100 and is 200
  // wide, a pointer at 150 in a range of 0 to 10 gives 2.5. Positions beyond the ends are limited
  // by SetValue.
  const auto track = Canvas::StateOf(handle ? *handle->GetNode().Parent() : GetNode());
  if (!track) return;
  const Rect travel = track->toScreen.Around(track->rect);
  if (travel.width > 0) SetValue(minValue + (maxValue - minValue) * (event.position.x - travel.x) / travel.width);
}

}  // namespace vornic

/*
 * Lets the player move, resize and fade on-screen controls, and keeps the layout in the
 * preferences. Each MobileInputConfig looks after one control: loading copies the saved values
 * onto it, saving copies them back, and resetting shows the defaults without storing them. The
 * manager switches edit mode for the controls below its node, runs these steps over many controls,
 * and ties two sliders to the one last selected. Edit mode gates selecting by press, dragging,
 * saving and resetting, while loading and the slider setters work without it.
 */
#include "presentation/input/mobile_input_config.h"

#include <algorithm>

#include "platform/content/schema.h"
#include "platform/core/preferences.h"
#include "platform/core/scene_tree.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/rect_transform.h"

namespace vornic {
namespace {

// The manager enabled last, through which a pressed control reaches the sliders.
Handle<MobileInputConfigManager> instance;

void Store(const std::string& key, float value) {
  Preferences::SetFloat(key, value);
  Preferences::Save();
}

void Connect(Slider* slider, float min, float max, float value, MobileInputConfig* input,
             void (MobileInputConfig::*setter)(float)) {
  if (!slider) return;
  // The old listeners must go before the range and value change, or the control selected earlier
  // could receive this one's values. The new listener is added last, so that setting up the slider
  // does not count as an edit.
  slider->onValueChanged.RemoveAllListeners();
  slider->SetRange(min, max);
  slider->SetValue(value);
  slider->onValueChanged.AddListener(input, setter);
}

}  // namespace

void MobileInputConfig::Describe(Schema<MobileInputConfig>& schema) {
  using Self = MobileInputConfig;
  schema.Base<Component>();
  schema.Field("saveKey", &Self::saveKey);
  schema.Field("defaultPosition", &Self::defaultPosition);
  schema.Field("defaultScale", &Self::defaultScale);
  schema.Field("minScale", &Self::minScale);
  schema.Field("maxScale", &Self::maxScale);
  schema.Field("defaultAlpha", &Self::defaultAlpha);
  schema.Field("minAlpha", &Self::minAlpha);
  schema.Field("maxAlpha", &Self::maxAlpha);
  schema.Field("isEditMode", &Self::isEditMode);
  schema.Field("autoSave", &Self::autoSave);
  schema.Operation("LoadPosition", &Self::LoadPosition);
  schema.Operation("LoadScale", &Self::LoadScale);
  schema.Operation("LoadAlpha", &Self::LoadAlpha);
  schema.Operation("ResetPosition", &Self::ResetPosition);
  schema.Operation("ResetScale", &Self::ResetScale);
  schema.Operation("ResetAlpha", &Self::ResetAlpha);
  schema.Operation("SavePosition", &Self::SavePosition);
  schema.Operation("SaveScale", &Self::SaveScale);
  schema.Operation("SaveAlpha", &Self::SaveAlpha);
  schema.Operation("SetScale", &Self::SetScale);
  schema.Operation("SetAlpha", &Self::SetAlpha);
}

void MobileInputConfig::OnPointerDown(const PointerEvent&) {
  // Without an enabled manager a press selects nothing, yet the control can still be dragged.
  if (isEditMode && instance) instance->SelectMobileInput(this);
}

void MobileInputConfig::OnBeginDrag(const PointerEvent& event) {
  if (!isEditMode) return;
  // From the press, so that the control catches up with the finger once the movement counts as a drag.
  lastMousePosition = event.pressPosition;
}

void MobileInputConfig::OnDrag(const PointerEvent& event) {
  if (!isEditMode) return;
  // Moving by the difference keeps the control's offset from the finger. Pressed at (100, 50) and
  // dragged through (110, 50) to (115, 60), it moves by (10, 0) and then by (5, 10).
  GetNode().SetPosition(GetNode().Position() + Vector3(event.position - lastMousePosition, 0));
  lastMousePosition = event.position;
}

void MobileInputConfig::OnEndDrag(const PointerEvent&) {
  // SavePosition checks the edit mode itself, so a drag outside it stores nothing.
  if (autoSave) SavePosition();
}

Vector2 MobileInputConfig::SavedPosition() const {
  // Each coordinate has its own fallback, so a control that was never saved sits at its default
  // position.
  return {Preferences::GetFloat(SaveKeyX(), defaultPosition.x), Preferences::GetFloat(SaveKeyY(), defaultPosition.y)};
}

void MobileInputConfig::SetSavedPosition(Vector2 value) {
  // Only set here, because the Save inside Store covers both coordinates.
  Preferences::SetFloat(SaveKeyX(), value.x);
  Store(SaveKeyY(), value.y);
}

float MobileInputConfig::SavedScale() const { return Preferences::GetFloat(SaveKeyScale(), defaultScale); }

void MobileInputConfig::SetSavedScale(float value) { Store(SaveKeyScale(), value); }

float MobileInputConfig::SavedAlpha() const { return Preferences::GetFloat(SaveKeyAlpha(), defaultAlpha); }

void MobileInputConfig::SetSavedAlpha(float value) { Store(SaveKeyAlpha(), value); }

RectTransform* MobileInputConfig::Rectangle() const {
  auto* rectangle = GetNode().GetComponent<RectTransform>();
  Require(rectangle, "RectTransform");
  return rectangle;
}

Vector2 MobileInputConfig::CurrentPosition() const {
  RectTransform* rectangle = Rectangle();
  // A node without the component reports its default position, so callers need no null check.
  return rectangle ? rectangle->AnchoredPosition() : defaultPosition;
}

void MobileInputConfig::SetCurrentPosition(Vector2 value) {
  if (RectTransform* rectangle = Rectangle()) rectangle->SetAnchoredPosition(value);
}

void MobileInputConfig::SetCurrentAlpha(float value) {
  // Kept apart from the canvas group, so that saving and the events have the value even on a node
  // without one.
  alpha = value;
  auto* canvasGroup = GetNode().GetComponent<CanvasGroup>();
  if (Require(canvasGroup, "canvasGroup")) canvasGroup->SetAlpha(value);
}

void MobileInputConfig::Load() {
  LoadPosition();
  LoadScale();
  LoadAlpha();
}

void MobileInputConfig::LoadPosition() {
  const Vector2 position = SavedPosition();
  SetCurrentPosition(position);
  onLoadPosition.Raise({position, 0});
}

void MobileInputConfig::LoadScale() {
  SetCurrentAlpha(SavedAlpha());
  SetCurrentScale(SavedScale());
  onLoadScale.Raise(CurrentScale());
}

void MobileInputConfig::LoadAlpha() {
  SetCurrentAlpha(SavedAlpha());
  onLoadAlpha.Raise(alpha);
}

void MobileInputConfig::ResetPosition() {
  // The stored position stays untouched until SavePosition, so LoadPosition can still undo a
  // reset.
  if (isEditMode) SetCurrentPosition(defaultPosition);
}

void MobileInputConfig::ResetScale() {
  if (isEditMode) SetCurrentScale(defaultScale);
}

void MobileInputConfig::ResetAlpha() {
  if (!isEditMode) return;
  SetCurrentAlpha(defaultAlpha);
  // Raised as in SetAlpha, so that listeners hear of a reset just as they do of an edit.
  onEditAlpha.Raise(alpha);
}

void MobileInputConfig::SavePosition() {
  if (!isEditMode) return;
  SetSavedPosition(CurrentPosition());
  onSavePosition.Raise({CurrentPosition(), 0});
}

void MobileInputConfig::SaveScale() {
  if (!isEditMode) return;
  SetSavedScale(CurrentScale());
  onSaveScale.Raise(CurrentScale());
}

void MobileInputConfig::SaveAlpha() {
  if (!isEditMode) return;
  SetSavedAlpha(alpha);
  onSaveAlpha.Raise(alpha);
}

// With limits of 0.5 and 2, an amount of 3 becomes 2 and 0.1 becomes 0.5. The upper limit is
// applied last, so it wins if the limits are crossed, a case that std::clamp leaves undefined.
void MobileInputConfig::SetScale(float amount) { SetCurrentScale(std::min(std::max(amount, minScale), maxScale)); }

void MobileInputConfig::SetAlpha(float amount) {
  SetCurrentAlpha(std::min(std::max(amount, minAlpha), maxAlpha));
  // Carries the alpha after limiting, not the amount asked for.
  onEditAlpha.Raise(alpha);
}

void MobileInputConfigManager::Describe(Schema<MobileInputConfigManager>& schema) {
  using Self = MobileInputConfigManager;
  schema.Base<Component>();
  schema.Field("uiRoot", &Self::uiRoot);
  schema.Field("scaleSlider", &Self::scaleSlider);
  schema.Field("alphaSlider", &Self::alphaSlider);
  schema.Field("turnOnEditModeWhenEnabled", &Self::turnOnEditModeWhenEnabled);
  schema.Operation("TurnOnEditMode", &Self::TurnOnEditMode);
  schema.Operation("TurnOffEditMode", &Self::TurnOffEditMode);
  schema.Operation("LoadConfig", &Self::LoadConfig);
  schema.Operation("SaveConfig", &Self::SaveConfig);
  schema.Operation("ResetConfig", &Self::ResetConfig);
  schema.Operation("SelectMobileInput", &Self::SelectMobileInput);
  schema.Operation("DeselectMobileInput", &Self::DeselectMobileInput);
}

MobileInputConfigManager* MobileInputConfigManager::Instance() { return instance; }

void MobileInputConfigManager::OnEnable() {
  DeselectMobileInput();
  SetEditMode(turnOnEditModeWhenEnabled);
  instance = this;
}

void MobileInputConfigManager::OnDisable() {
  // Another manager may have been enabled since and taken over, so only the current one clears the
  // handle.
  if (instance == this) instance = nullptr;
}

void MobileInputConfigManager::SetEditMode(bool editing) {
  for (auto* input : GetNode().GetComponentsInChildren<MobileInputConfig>()) input->isEditMode = editing;
}

void MobileInputConfigManager::LoadConfig() {
  // Searches the scene tree, not just this node's children, so that controls outside the editor
  // take up the saved layout too.
  for (auto* input : SceneTree::FindComponents<MobileInputConfig>()) input->Load();
}

void MobileInputConfigManager::SaveConfig() {
  for (auto* input : GetNode().GetComponentsInChildren<MobileInputConfig>()) {
    // Each of these does nothing for a control that is not in edit mode.
    input->SavePosition();
    input->SaveScale();
    input->SaveAlpha();
  }
  // Loaded back so that controls elsewhere that read the same preferences show the new layout at
  // once.
  LoadConfig();
}

// Changes only what is shown: SaveConfig then keeps the defaults, while LoadConfig brings the
// saved layout back.
void MobileInputConfigManager::ResetConfig() {
  for (auto* input : GetNode().GetComponentsInChildren<MobileInputConfig>()) {
    input->ResetPosition();
    input->ResetScale();
    input->ResetAlpha();
  }
}

void MobileInputConfigManager::SelectMobileInput(MobileInputConfig* input) {
  if (!input) return DeselectMobileInput();
  SetActive(uiRoot, true);
  // Both sliders take this control's own limits and start from its current values. Connect skips a
  // slider that is not set, so a screen may offer just one of them.
  Connect(scaleSlider, input->minScale, input->maxScale, input->CurrentScale(), input, &MobileInputConfig::SetScale);
  Connect(alphaSlider, input->minAlpha, input->maxAlpha, input->CurrentAlpha(), input, &MobileInputConfig::SetAlpha);
}

}  // namespace vornic

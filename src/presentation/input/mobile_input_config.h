#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/core/node.h"
#include "platform/ui/pointer.h"

namespace vornic {

class CanvasGroup;
class RectTransform;
class Slider;

/// The place, size and opacity that the player gave the on-screen control on its node, kept in the preferences.
class MobileInputConfig : public Component, public IPressHandler, public IDragHandler {
 public:
  static constexpr const char* KEY_X = "_X";
  static constexpr const char* KEY_Y = "_Y";
  static constexpr const char* KEY_SCALE = "_SCALE";
  static constexpr const char* KEY_ALPHA = "_ALPHA";

  /// Each control needs its own.
  std::string saveKey = "_ANY_KEY_NAME_";
  Vector2 defaultPosition{0};
  float defaultScale = 1;
  float minScale = 0.1F;
  float maxScale = 2;
  float defaultAlpha = 1;
  float minAlpha = 0.1F;
  float maxAlpha = 1;
  bool isEditMode = false;
  /// Saves the position when a drag ends.
  bool autoSave = false;
  Event<Vector3> onLoadPosition;
  Event<float> onLoadScale;
  Event<float> onLoadAlpha;
  Event<Vector3> onSavePosition;
  Event<float> onSaveScale;
  Event<float> onSaveAlpha;
  /// Raised when the opacity is set or reset, before it is saved.
  Event<float> onEditAlpha;

  static void Describe(Schema<MobileInputConfig>& schema);
  void OnEnable() override { Load(); }
  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  std::string SaveKeyX() const { return saveKey + KEY_X; }
  std::string SaveKeyY() const { return saveKey + KEY_Y; }
  std::string SaveKeyScale() const { return saveKey + KEY_SCALE; }
  std::string SaveKeyAlpha() const { return saveKey + KEY_ALPHA; }
  Vector2 SavedPosition() const;
  void SetSavedPosition(Vector2 value);
  float SavedScale() const;
  void SetSavedScale(float value);
  float SavedAlpha() const;
  void SetSavedAlpha(float value);

  /// Relative to the anchors.
  Vector2 CurrentPosition() const;
  void SetCurrentPosition(Vector2 value);
  float CurrentScale() const { return GetNode().LocalScale().x; }
  void SetCurrentScale(float value) { GetNode().SetLocalScale(Vector3(value)); }
  /// The opacity last loaded, set or reset. The control may show another for the moment, while pressed or hidden.
  float CurrentAlpha() const { return alpha; }
  void SetCurrentAlpha(float value);

  void Load();
  void LoadPosition();
  void LoadScale();
  void LoadAlpha();
  // Resetting and saving do nothing outside edit mode.
  void ResetPosition();
  void ResetScale();
  void ResetAlpha();
  void SavePosition();
  void SaveScale();
  void SaveAlpha();
  // These two keep the amount within its bounds.
  void SetScale(float amount);
  void SetAlpha(float amount);

 private:
  RectTransform* Rectangle() const;

  float alpha = 1;
  Vector2 lastMousePosition{0};
};

/// Edits the layout of the controls below its node, with a panel of two sliders for the one that the player touched.
class MobileInputConfigManager : public Component {
 public:
  /// The panel with the sliders.
  Handle<Node> uiRoot;
  Handle<Slider> scaleSlider;
  Handle<Slider> alphaSlider;
  bool turnOnEditModeWhenEnabled = false;

  static void Describe(Schema<MobileInputConfigManager>& schema);
  /// The one enabled last, until it is disabled.
  static MobileInputConfigManager* Instance();
  void OnEnable() override;
  void OnDisable() override;

  void TurnOnEditMode() { SetEditMode(true); }
  void TurnOffEditMode() { SetEditMode(false); }
  /// Reaches every active control of the scene, not only its own.
  void LoadConfig();
  void SaveConfig();
  /// Shows the defaults without saving them.
  void ResetConfig();
  void SelectMobileInput(MobileInputConfig* input);
  void DeselectMobileInput() { SetActive(uiRoot, false); }

 private:
  void SetEditMode(bool editing);
};

}  // namespace vornic

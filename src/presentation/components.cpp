/*
 * Registers the presentation types under the names that content knows them by. It is one flat
 * list, grouped into panels, input and cameras, audio, and tools, and it keeps no state of its
 * own. A new type of this layer needs its header included above and a line in the function.
 */
#include "presentation/components.h"

#include "platform/content/schema.h"
#include "presentation/audio/audio_source_setters.h"
#include "presentation/audio/audio_widgets.h"
#include "presentation/input/follow_camera_controls.h"
#include "presentation/input/input_setting_manager.h"
#include "presentation/input/mobile_input_buttons.h"
#include "presentation/input/mobile_input_config.h"
#include "presentation/input/mobile_movement_joystick.h"
#include "presentation/input/mobile_touch_areas.h"
#include "presentation/tools/capture.h"
#include "presentation/tools/sample_components.h"
#include "presentation/ui/ui_base.h"
#include "presentation/ui/ui_canvas_adjustor.h"
#include "presentation/ui/ui_draggable.h"
#include "presentation/ui/ui_extensions.h"
#include "presentation/ui/ui_follow_world.h"
#include "presentation/ui/ui_history_manager.h"
#include "presentation/ui/ui_input_dialog.h"

namespace vornic {

// Each name is a literal that equals the class name today. It is not derived from the class, so a
// class can be renamed in code while content goes on using the old name.
void RegisterPresentationTypes() {
  RegisterType<UIBase>("UIBase");
  RegisterType<UIAnimationExtension>("UIAnimationExtension");
  RegisterType<UIAnimatorExtension>("UIAnimatorExtension");
  RegisterType<UICanvasAdjustor>("UICanvasAdjustor");
  RegisterType<UIMessageDialog>("UIMessageDialog");
  RegisterType<UIInputDialog>("UIInputDialog");
  RegisterType<UIHistoryManager>("UIHistoryManager");
  RegisterType<UIDraggable>("UIDraggable");
  RegisterType<UIFollowWorldObject>("UIFollowWorldObject");
  RegisterType<UIFollowWorldPosition>("UIFollowWorldPosition");

  RegisterType<InputSettingManager>("InputSettingManager");
  RegisterType<MobileInputButton>("MobileInputButton");
  RegisterType<MobileInputButtonByKeyCode>("MobileInputButtonByKeyCode");
  RegisterType<MobileInputToggle>("MobileInputToggle");
  RegisterType<MobileInputToggleByKeyCode>("MobileInputToggleByKeyCode");
  RegisterType<MobileInputToggleAxis>("MobileInputToggleAxis");
  RegisterType<MobileMovementJoystick>("MobileMovementJoystick");
  RegisterType<MobileInputConfig>("MobileInputConfig");
  RegisterType<MobileInputConfigManager>("MobileInputConfigManager");
  RegisterType<MobileSwipeArea>("MobileSwipeArea");
  RegisterType<MobilePinchArea>("MobilePinchArea");
  RegisterType<MobileSwipeAndPinchArea>("MobileSwipeAndPinchArea");
  // This class and ResponsiveCamera come in through follow_camera_controls.h, whose class derives
  // from FollowCamera.
  RegisterType<FollowCamera>("FollowCamera");
  RegisterType<FollowCameraControls>("FollowCameraControls");
  RegisterType<ResponsiveCamera>("ResponsiveCamera");

  // The bases AudioCategory and AudioComponent are not in the list; only the types built on them
  // are.
  RegisterType<AudioManager>("AudioManager");
  RegisterType<AudioSettingManager>("AudioSettingManager");
  // The slider and the toggle declare no fields of their own, so the inherited category is what
  // sets one slider or toggle apart from another.
  RegisterType<AudioSlider>("AudioSlider");
  RegisterType<AudioToggle>("AudioToggle");
  RegisterType<AudioText>("AudioText");
  RegisterType<AudioSourceSetter>("AudioSourceSetter");
  // Besides being authored on a node, this one is added in code by
  // AudioSourcesSetterByTags::Set().
  RegisterType<AudioSourceSetterWithoutControls>("AudioSourceSetterWithoutControls");
  RegisterType<AudioSourcesSetterByTags>("AudioSourcesSetterByTags");
  // A behaviour of an animator's state and not a Component, though it is registered in the same
  // way.
  RegisterType<StateMachineAudioSourcePlayer>("StateMachineAudioSourcePlayer");

  RegisterType<TransparentScreenCapture>("TransparentScreenCapture");
  RegisterType<IconCaptureController>("IconCaptureController");
  RegisterType<PressedBtn_Size>("PressedBtn_Size");
  RegisterType<AnimatorIntButton>("AnimatorIntButton");
  RegisterType<PlaygroundWalker>("PlaygroundWalker");
}

}  // namespace vornic

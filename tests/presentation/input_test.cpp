/*
 * Checks how touches, keys and simulated input reach the buttons and axes that InputManager
 * reports, and how the follow camera answers turning, zoom, walls, foes and the screen's shape.
 * Controls builds a scene from XML and feeds touches a frame at a time; on-screen buttons, sticks
 * and areas turn these into named input, which the tests read back. Cameras puts a target and a
 * camera on the same base. Two tests restart the game to see that key bindings and camera angles
 * are kept.
 */
#include "platform/core/device.h"
#include "platform/core/preferences.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "presentation/input/follow_camera_controls.h"
#include "presentation/input/input_manager.h"
#include "presentation/input/input_setting_manager.h"
#include "presentation/input/mobile_input_buttons.h"
#include "presentation/input/mobile_input_config.h"
#include "presentation/input/mobile_movement_joystick.h"
#include "presentation/scene_test.h"

namespace vornic {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Controls : public SceneTest {
 protected:
  void PlayOnPhone(const std::string& nodes) {
    Play(nodes);
    Device::SetPhone(true);
    // Lets the controls run one frame as on a phone before the first touch arrives.
    game->RunFrames();
  }
  void Finger(int id, TouchPhase phase, Vector2 position) {
    Input::FeedTouch(id, phase, position);
    // One frame for each event keeps a start and a move apart, so an axis read afterwards holds
    // the movement of the last event alone.
    game->RunFrames();
  }
  // Passing false keeps fractions such as 0.5; with true even -0.01 reads as -1, as the next test
  // shows.
  static float Axis(const std::string& name) { return InputManager::GetAxis(name, false); }
  /// A stick on the left half of the screen.
  static std::string Joystick(const std::string& attributes) {
    // The caller's attributes land inside the joystick's own tag, so they must be plain attribute
    // text.
    return R"(<Node id='stick'><RectTransform anchor='left' size='640 720'/><Image solid='true' blocksPointer='true'/>
      <CanvasGroup/><MobileInputConfig saveKey='STICK' defaultAlpha='0.8'/>
      <MobileMovementJoystick controllerHandler='#knob' )" +
           attributes + "/><Node id='knob'><RectTransform size='50'/></Node></Node>";
  }
};

TEST_F(Controls, DeviceAndFlagsDecideWhichSourceIsRead) {
  Play("");
  // A is pressed on the device alone and B is simulated alone, so each key tells which source was
  // read.
  Input::FeedKey(KeyCode::A, true);
  InputManager::SetKeyDown(KeyCode::B);
  InputManager::SetAxis("Lean", -0.01F);
  game->RunFrames();
  // On a phone the device is not read, even with both flags set. On a desktop the device is read
  // unless simulated input takes its place, and the last row reads both.
  const struct {
    bool phone, mobileOnDesktop, deviceToo, readsDevice, readsSimulated;
  } cases[] = {{true, true, true, false, true},
               {false, false, false, true, false},
               {false, true, false, false, true},
               {false, true, true, true, true}};
  for (const auto& expected : cases) {
    Device::SetPhone(expected.phone);
    InputManager::useMobileInputOnNonMobile = expected.mobileOnDesktop;
    InputManager::useNonMobileInput = expected.deviceToo;
    EXPECT_EQ(InputManager::GetKey(KeyCode::A), expected.readsDevice);
    EXPECT_EQ(InputManager::GetKey(KeyCode::B), expected.readsSimulated);
    EXPECT_EQ(InputManager::GetAxis("Lean", true), expected.readsSimulated ? -1 : 0);
  }
}

TEST_F(Controls, SimulatedClickIsHeldAtOnceButGoesDownAndUpAFrameLate) {
  PlayOnPhone(OnCanvas("<Node id='fire'><MobileInputButton keyName='Fire'/></Node>"));
  On<MobileInputButton>("fire").SimulateClick();
  std::vector<std::string> frames;
  // The frame runs after each sample, so the first sample is taken in the very frame of the click.
  for (int i = 0; i < 4; ++i, game->RunFrames()) {
    frames.push_back(std::string(InputManager::GetButton("Fire") ? "held" : "") +
                     (InputManager::GetButtonDown("Fire") ? "down" : "") +
                     (InputManager::GetButtonUp("Fire") ? "up" : ""));
  }
  // The states do not overlap: the button is held in the click's frame, goes down in the next when
  // it is no longer held, and goes up in the one after.
  EXPECT_THAT(frames, ElementsAre("held", "down", "up", ""));
}

TEST_F(Controls, DisabledButtonLetsGoAndToggleHoldsItsAxis) {
  PlayOnPhone(OnCanvas(R"(<Node id='jump'><MobileInputButtonByKeyCode keyCode='Space'/></Node>
    <Node id='run'><MobileInputToggleAxis isOn='true' axisName='Run' axisValueWhileOn='1'/></Node>)"));
  On<BaseMobileInputButton>("jump").OnPointerDown({});
  EXPECT_TRUE(InputManager::GetKey(KeyCode::Space));
  EXPECT_EQ(On<CanvasGroup>("jump").Alpha(), 0.75F);
  // A hidden button gets no pointer-up, so it has to release its key itself or Space would stay
  // down.
  game->Find("jump").SetActive(false);
  EXPECT_FALSE(InputManager::GetKey(KeyCode::Space));

  auto& run = On<BaseMobileInputToggle>("run");
  std::vector<bool> announced;
  run.onToggle.AddListener(nullptr, [&](bool on) { announced.push_back(on); });
  // The toggle is on already, so this must announce nothing; the list below holds just the later
  // change to false.
  run.SetIsOn(true);
  // Clears the axis behind the toggle's back; one frame later the toggle, still on, has written
  // its 1 again.
  InputManager::SetAxisZero("Run");
  game->RunFrames();
  EXPECT_EQ(Axis("Run"), 1);
  run.OnPointerDown({});
  EXPECT_EQ(Axis("Run"), 0);
  EXPECT_THAT(announced, ElementsAre(false));
}

TEST_F(Controls, RebindingToAnotherDefaultLosesNoBindingAtTheNextStart) {
  // The repeated A counts once, which leaves two slots for Fire, A and B.
  Play(R"(<Node><InputSettingManager><settings>
    <Item keyName='Fire' keyCode='A'/><Item keyName='Fire' keyCode='A'/><Item keyName='Fire' keyCode='B'/>
    </settings></InputSettingManager></Node><Node id='late'><InputSettingManager/></Node>)");
  // For a moment both slots hold B, as this is the default of the second. Neither may be dropped
  // as a repeat, now or when the saved keys are loaded.
  InputSettingManager::Singleton()->SetKeySetting("Fire", 0, KeyCode::B);
  InputSettingManager::Singleton()->SetKeySetting("Fire", 1, KeyCode::J);
  // Slot 2 does not exist, so C is ignored and is missing from the list after the restart.
  InputSettingManager::Singleton()->SetKeySetting("Fire", 2, KeyCode::C);
  game->Restart();

  InputSettingManager& bindings = *InputSettingManager::Singleton();
  EXPECT_THAT(bindings.Settings().At("Fire"), ElementsAre(KeyCode::B, KeyCode::J));
  EXPECT_EQ(bindings.GetKeySetting("Fire", -1), KeyCode::None);
  Input::FeedKey(KeyCode::J, true);
  game->RunFrames();
  EXPECT_TRUE(InputManager::GetButtonDown("Fire"));
  // The second manager gives way to the first, and its node is gone from the scene.
  EXPECT_FALSE(game->IsShown("late"));

  bindings.ResetSettings();
  // J is still held down here; the button reads false because the reset has unbound that key.
  EXPECT_FALSE(InputManager::GetButton("Fire"));
  EXPECT_EQ(Preferences::GetInt("SETTING_KEY_BIND_Fire_0"), 'a');
}

TEST_F(Controls, JoystickFollowsTheFingerWithinItsRangeAndLetsGoWhenDisabled) {
  // The pointer-up handler would hide the canvas. The last check uses this to show that disabling
  // the stick lets go without counting as a lifted finger.
  PlayOnPhone(OnCanvas(Joystick("useButtons='true' buttonKeyNames='Aim' onPointerUp='#canvas.SetActive(false)'")));
  Finger(3, TouchPhase::Began, {200, 300});
  // The stick centres on the first touch and has a range of 150, so 75 to the right gives 0.5.
  Finger(3, TouchPhase::Moved, {275, 300});
  EXPECT_EQ(Axis("Horizontal"), 0.5F);
  Finger(3, TouchPhase::Moved, {200, 700});
  EXPECT_EQ(Axis("Vertical"), 1);
  // The finger is 400 above its start, but the knob stops at the range: 300 + 150 = 450, with the
  // axis at 1.
  EXPECT_EQ(game->Find("knob").Position(), Vector3(200, 450, 0));
  EXPECT_TRUE(InputManager::GetButton("Aim"));

  game->Find("stick").SetActive(false);
  EXPECT_EQ(Axis("Vertical"), 0);
  EXPECT_FALSE(InputManager::GetButton("Aim"));
  // The list of touches is shared through the class, so an entry left behind would keep that
  // finger taken after the stick is gone.
  EXPECT_THAT(MobileMovementJoystick::JoystickTouches(), IsEmpty());
  EXPECT_TRUE(game->IsShown("canvas"));
}

TEST_F(Controls, HiddenJoystickSavesItsLayoutsOpacity) {
  PlayOnPhone(
      OnCanvas("<MobileInputConfigManager turnOnEditModeWhenEnabled='true'/>" + Joystick("hideWhileIdle='true'")));
  EXPECT_EQ(On<CanvasGroup>("stick").Alpha(), 0);
  MobileInputConfigManager::Instance()->SaveConfig();
  // The idle stick is drawn at opacity 0, yet the configured 0.8 is what must be saved, or the
  // layout would come back invisible.
  EXPECT_EQ(Preferences::GetFloat("STICK_ALPHA"), 0.8F);
}

TEST_F(Controls, AreasTakeOnlyTheirOwnFingers) {
  PlayOnPhone(OnCanvas(R"(<Node><RectTransform/><Image solid='true'/>
    <MobileSwipeArea axisXName='Look'  useAxisY='false'/><MobilePinchArea axisName='Zoom'/></Node>)" +
                       Joystick("")));
  // An axis gives the pixels moved in the frame times this factor, so ten pixels read as 10 *
  // kPerPixel.
  constexpr float kPerPixel = GameDriver::kFrameSeconds * 100;
  // This finger starts at x 600, on the stick, which ends at 640. It stays the stick's after
  // moving to 700, so its 100 pixels do not count for Look.
  Finger(0, TouchPhase::Began, {600, 300});
  Finger(0, TouchPhase::Moved, {700, 300});
  Finger(1, TouchPhase::Began, {800, 300});
  Finger(1, TouchPhase::Moved, {810, 300});
  EXPECT_FLOAT_EQ(Axis("Look"), 10 * kPerPixel);

  // A second free finger turns the swipe into a pinch. The gap to the finger at 810 grows from 100
  // to 120, which gives a zoom of -20 and stops Look.
  Finger(2, TouchPhase::Began, {910, 300});
  Finger(2, TouchPhase::Moved, {930, 300});
  EXPECT_EQ(Axis("Look"), 0);
  EXPECT_FLOAT_EQ(Axis("Zoom"), -20 * kPerPixel);
  Finger(2, TouchPhase::Ended, {930, 300});
  game->RunFrames();
  EXPECT_EQ(Axis("Zoom"), 0);
}

class Cameras : public Controls {
 protected:
  // The attributes go into the camera's tag, and others adds nodes beside it, such as walls or
  // foes. The target has no position of its own, so it stands at the origin.
  FollowCameraControls& Follow(const std::string& attributes, const std::string& others = "") {
    PlayOnPhone("<Node id='target'/><Node id='camera'><Camera/><FollowCameraControls target='#target' " + attributes +
                "/></Node>" + others);
    return On<FollowCameraControls>("camera");
  }
};

TEST_F(Cameras, AnglesWrapZoomStopsAtItsLimitAndBothAreRemembered) {
  auto& camera = Follow("isSaveCamera='true' startYRotation='350' limitZoomDistance='true' maxZoomDistance='8'");
  // 350 + 20 = 370 wraps to 10, and the push of 9 is cut off at the limit of 8.
  camera.SetYRotationVelocity(20);
  camera.SetZoomVelocity(9);
  game->RunFrames(2);
  game->Restart();
  game->RunFrames();
  // The restart builds the scene anew, so the camera is looked up again and not read through the
  // old reference.
  EXPECT_EQ(On<FollowCamera>("camera").yRotation, 10);
  EXPECT_EQ(On<FollowCamera>("camera").zoomDistance, 8);
}

TEST_F(Cameras, FastSpinDiesDownAndRecoilComesBack) {
  auto& camera = Follow("smoothRotateY='true'");
  camera.SetYRotationVelocity(200);
  camera.Recoil(2, 0);
  game->RunFrames(2);
  // The kick must still show after two frames; a second later both it and the spin have to be
  // close to zero.
  EXPECT_NEAR(camera.xRotation, -3, 0.001);
  game->RunSeconds(1);
  EXPECT_NEAR(camera.xRotation, 0, 0.001);
  EXPECT_NEAR(camera.YRotationVelocity(), 0, 0.01);
}

TEST_F(Cameras, StopsAtTheNearestWall) {
  Follow("startZoomDistance='10' enableWallHitSpring='true'", R"(<Node position='0 0 -7'><BoxCollider/></Node>
    <Node position='0 0 -4.5'><BoxCollider/></Node><Node position='0 0 -2'><BoxCollider isTrigger='true'/></Node>)");
  // The boxes are one unit deep, so the wall at -4.5 has its near face at -4. It stops the camera
  // before the one at -7, and the trigger at -2 is passed through.
  EXPECT_NEAR(game->Find("camera").Position().z, -4, 0.001);
}

TEST_F(Cameras, AimAssistTurnsToAFoeUnlessAnObstacleIsNearer) {
  // The wall's layer 2 is in both masks: the search can hit it, and the obstacle mask then keeps
  // it from being taken for a foe.
  auto& camera = Follow("enableAimAssist='true' aimAssistLayerMask='1 2' aimAssistObstacleLayerMask='2'",
                        R"(<Node layer='1' position='0.6 0 2'><BoxCollider/></Node>
    <Node layer='1' position='-0.6 0 6'><BoxCollider/></Node>
    <Node id='wall' layer='2' position='0 0 4'><BoxCollider/></Node>)");
  EXPECT_EQ(camera.yRotation, 0);
  game->Find("wall").SetActive(false);
  game->RunSeconds(1);
  // The angle from the origin to the foe at x -0.6 and z 6 is atan(0.6 / 6) = 5.71 degrees,
  // negative to the left. While the wall at z 4 stood before it, the camera did not turn.
  EXPECT_NEAR(camera.yRotation, -5.71, 0.01);
}

TEST_F(Cameras, ScreenShapeChoosesTheZoomAndTheBars) {
  auto& camera = Follow("zoomByAspectRatio='true'",
                        "<Node id='boxed'><Camera/><ResponsiveCamera targetWidth='16' targetHeight='9'/></Node>");
  game->Resize(1024, 768);
  game->RunFrames();
  EXPECT_EQ(camera.zoomDistance, 5.5F);
  // A 16:9 picture 1024 wide is 576 high, 0.75 of 768; the rest is split into bars of 0.125 above
  // and below.
  EXPECT_EQ(On<Camera>("boxed").viewport, (Rect{0, 0.125F, 1, 0.75F}));
  game->Resize(2100, 900);
  game->RunFrames();
  EXPECT_EQ(camera.zoomDistance, 5.5F);
  // On the wide screen the bars move to the sides: 900 high allows a width of 1600 out of 2100,
  // which leaves 0.119 on each side.
  EXPECT_NEAR(On<Camera>("boxed").viewport.x, 0.119, 0.001);
}

}  // namespace
}  // namespace vornic

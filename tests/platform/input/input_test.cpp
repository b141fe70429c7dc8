/*
 * Feeds raw device events to the static input state and checks what each frame then reports.
 * Events wait in a queue until BeginFrame takes them, and one frame takes only as many as it can
 * show without losing a press or release. Feeding therefore comes first, then Frame, then the
 * queries.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include "platform/core/reset.h"

namespace vornic {
namespace {

class Devices : public testing::Test {
 protected:
  // Input state is global, so it is reset on both sides of a test to keep held keys and waiting
  // events from leaking.
  Devices() { ResetGlobalState(); }
  ~Devices() override { ResetGlobalState(); }

  static void Frame() { Input::BeginFrame(0.1F); }
};

TEST_F(Devices, AClickWithinOneFrameIsSeenAsPressThenReleaseWhereItHappened) {
  Input::FeedMouseMove({10, 20});
  Input::FeedMouseButton(0, true);
  Input::FeedMouseButton(0, false);
  Input::FeedMouseMove({60, 20});

  Frame();
  // The release is held back for the next frame, or a poll once a frame would miss the click.
  EXPECT_TRUE(Input::GetMouseButtonDown(0) && Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0) && !Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0));
  // The later move to 60 has not been applied yet, so the release is seen where it happened.
  EXPECT_EQ(Input::MousePosition(), Vector2(10, 20));
  Frame();
  // The held move of 50 arrives now and gives an axis value of 5; it lasts one frame.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5);
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
}

TEST_F(Devices, OnlyTheFirstFingerActsAsTheLeftButton) {
  Input::FeedTouch(7, TouchPhase::Began, {10, 10});
  Input::FeedTouch(8, TouchPhase::Began, {90, 90});
  Input::FeedTouch(7, TouchPhase::Ended, {15, 10});

  Frame();
  ASSERT_EQ(Input::Touches().size(), 2u);
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Frame();
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
  // Finger 8 sent nothing new, so it is reported as stationary, not as begun again.
  EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Stationary);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  Input::FeedTouch(8, TouchPhase::Moved, {80, 90});
  Frame();
  ASSERT_EQ(Input::Touches().size(), 1u);
  EXPECT_EQ(Input::Touches()[0].deltaPosition, Vector2(-10, 0));
  // Finger 8 does not take over the pointer, which stays where finger 7 was lifted.
  EXPECT_EQ(Input::MousePosition(), Vector2(15, 10));
}

TEST_F(Devices, TypingKeepsItsOrderAndARepeatIsNoNewPress) {
  Input::FeedKey(KeyCode::Backspace, true);
  Frame();
  Input::FeedComposition("wan");
  Input::FeedText("万");
  // A second press without a release is a repeat: it counts as a keystroke after the text, but not
  // as a new key press. The committed text also clears the composition.
  Input::FeedKey(KeyCode::Backspace, true);
  Frame();

  ASSERT_EQ(Input::Keystrokes().size(), 2u);
  EXPECT_EQ(Input::Keystrokes()[0].text, "万");
  EXPECT_EQ(Input::Keystrokes()[1].key, KeyCode::Backspace);
  EXPECT_EQ(Input::Composition(), "");
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
}

TEST_F(Devices, KeyAxesEaseUnlessRawAndTurnAtOnceAndNamedButtonsFollowTheirKeys) {
  Input::FeedKey(KeyCode::D, true);
  Frame();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  // The axis moves by 3 per second here, so 0.1 s gives 0.3, while the raw value jumps to 1.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.3F);

  Input::FeedKey(KeyCode::D, false);
  Input::FeedKey(KeyCode::LeftArrow, true);
  Frame();
  // On reversal the axis drops to 0 before it eases the other way. Easing on from 0.3 would only
  // have reached 0.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.3F);
  EXPECT_EQ(Input::GetAxis("Sideways"), 0);

  Input::FeedKey(KeyCode::Escape, true);
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Cancel") && Input::GetButton("Cancel"));
  EXPECT_FALSE(Input::GetButton("Submit") || Input::GetButton("Fire"));
  Input::FeedKey(KeyCode::Escape, false);
  Frame();
  EXPECT_TRUE(Input::GetButtonUp("Cancel") && !Input::GetButton("Cancel"));
}

}  // namespace
}  // namespace vornic

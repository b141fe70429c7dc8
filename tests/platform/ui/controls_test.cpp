/*
 * Plays with widgets as a user would, by tapping, dragging, pinching and typing, and checks which
 * handlers hear of it and what the controls then hold. Each test shows a piece of markup and finds
 * its widgets by id. Places are in pixels from the lower left corner, and a box without an offset
 * sits around the middle at 640, 360. Many tests record the events raised, because a change that
 * is reported twice, or not at all, is as wrong as a bad value.
 */
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/widget_test.h"

namespace vornic {
namespace {

using testing::ElementsAre;

/// Notes every pointer event that it gets.
class PointerProbe : public Component,
                     public IPressHandler,
                     public IClickHandler,
                     public IDragHandler,
                     public IHoverHandler {
 public:
  void OnPointerDown(const PointerEvent& event) override { Note("down", event); }
  void OnPointerUp(const PointerEvent& event) override { Note("up", event); }
  void OnPointerClick(const PointerEvent& event) override { Note("click", event); }
  void OnBeginDrag(const PointerEvent& event) override { Note("begin", event); }
  // Left out of the journal, as the number of moves depends on how finely a drag is split up.
  void OnDrag(const PointerEvent&) override {}
  void OnEndDrag(const PointerEvent& event) override { Note("end", event); }
  void OnPointerEnter(const PointerEvent& event) override { Note("enter", event); }
  void OnPointerExit(const PointerEvent& event) override { Note("exit", event); }

  // Empties the journal, so each expectation covers only what happened since the last one.
  std::string Take() { return std::exchange(journal, ""); }

 private:
  void Note(std::string_view what, const PointerEvent& event) {
    journal += fmt::format("{}{} ", what, event.pointerId);
  }

  std::string journal;
};

class Controls : public WidgetTest {
 protected:
  InputField& ShowField(const std::string& settings) {
    // The label shows what the field displays, which can differ from its text: dots for a
    // password, or a composition not yet accepted.
    Show("<Box id='field' size='300 60'><InputField textArea='#text' " + settings + "/><Label id='text'/></Box>");
    return game->Get<InputField>("field");
  }
};

TEST_F(Controls, PointerEventsReachEveryHandlerAndStayWithWhatWasPressed) {
  Show("<Box id='pad' size='200'><Box id='face'><Image blocksPointer='true'/></Box></Box>");
  auto& first = game->Find("pad").AddComponent<PointerProbe>();
  auto& second = game->Find("pad").AddComponent<PointerProbe>();
  game->Tap("face");
  // The mouse's first button has the id -1 and the second -2, while fingers count from 0. The face
  // has no handler itself, so its events go up to both probes on the pad.
  EXPECT_EQ(first.Take(), "enter-1 down-1 up-1 click-1 ");
  EXPECT_EQ(second.Take(), "enter-1 down-1 up-1 click-1 ");

  game->Drag("face", {300, 0}, 1);
  // The drag ends 300 pixels to the right, outside the pad, which reaches only 100. Release and
  // end still go to what was pressed, but no click follows. Hovering belongs to the mouse as such
  // and keeps the id -1.
  EXPECT_EQ(first.Take(), "down-2 begin-2 exit-1 up-2 end-2 ");
  game->Pinch({640, 360}, 20, 120);
  // The fingers stay within the pad. Their exit comes from lifting them, as a finger cannot hover.
  EXPECT_EQ(first.Take(), "enter0 down0 enter1 down1 begin0 begin1 up0 end0 exit0 up1 end1 exit1 ");
}

TEST_F(Controls, HitTestListsWhatTakesThePointerTopmostFirst) {
  Show(R"(<Box id='raised'><Canvas sortOrder='1'/><Button/></Box>
          <Box id='back'><Button/><Box id='turned' size='400 20' rotation='0 0 90'><Button/></Box></Box>
          <Box id='ghost'><CanvasGroup blocksPointer='false'/><Button/></Box>
          <Box size='50'><RectMask/><Box id='clipped' size='500'><Button/></Box></Box>)");
  std::vector<std::string> names;
  // The point is 140 above the middle. The turned box reaches it only by standing upright, and the
  // clipped one would at its own size of 500 but for the mask of 50. The sort order puts the first
  // box on top, and a child comes before its parent.
  for (const Node* hit : Canvas::HitTest({640, 500})) names.push_back(hit->Name());
  EXPECT_THAT(names, ElementsAre("raised", "turned", "back"));
}

TEST_F(Controls, TheWorldIsTappedOnlyWhereNoWidgetIs) {
  Show("<Box id='cover' active='false'><Button/></Box>",
       R"(<Node position='0 0 -10'><Camera/></Node>
          <Node id='chest' position='2 0 0'><Node><BoxCollider/></Node></Node>
          <Box id='sign' position='-3 1 0' scale='0.01' size='100'><Canvas renderMode='world'/><Button/></Box>)");
  auto& chest = game->Find("chest").AddComponent<PointerProbe>();
  game->Tap("chest");
  // The collider sits on a nested node, so the click has to travel up to the chest.
  EXPECT_THAT(chest.Take(), testing::HasSubstr("click"));
  EXPECT_TRUE(game->CanTap("sign"));

  SceneTree::Find("cover")->SetActive(true);
  EXPECT_FALSE(game->CanTap("chest"));
  EXPECT_FALSE(game->CanTap("sign"));
}

TEST_F(Controls, AButtonClicksOnlyWhenUsableAndReleasedOnItself) {
  Show("<Box id='group'><CanvasGroup/><Box id='button' size='100'><Button/></Box></Box>");
  auto& button = game->Get<Button>("button");
  int clicks = 0;
  button.onClick.AddListener(nullptr, [&] {
    ++clicks;
    // Destroys the button from within its own click, which the event in progress has to survive.
    game->Find("group").Destroy();
  });
  // None of these four may click: released outside, pressed with the second button, switched off
  // itself, switched off by its group. TapAt aims at a place and so needs no widget that can be
  // tapped.
  game->Drag("button", {200, 0});
  game->Drag("button", {0, 0}, 1);
  button.SetInteractable(false);
  game->TapAt({640, 360});
  button.SetInteractable(true);
  game->Get<CanvasGroup>("group").interactable = false;
  game->TapAt({640, 360});
  EXPECT_EQ(clicks, 0);

  game->Get<CanvasGroup>("group").interactable = true;
  // The button begins at 590, so this is just inside its edge. The click destroys it, and the
  // second tap finds nothing there.
  game->TapAt({591, 360});
  game->TapAt({640, 360});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, APlayTestCannotTapAButtonOffTheScreen) {
  Show("<Box id='away' size='100' offset='2000 0'><Button/></Box>");
  EXPECT_FALSE(game->CanTap("away"));
  // The box's middle lies 2000 pixels to the right of the screen's.
  EXPECT_THAT([&] { game->Tap("away"); }, testing::ThrowsMessage<PlayFailure>(testing::HasSubstr("off the screen")));
}

TEST_F(Controls, TogglesOfAGroupExcludeEachOtherAndRaiseOnlyChanges) {
  Show(R"(<Row><ToggleGroup/><Box id='a' size='60'><Toggle isOn='true'/></Box>
               <Box id='b' size='60'><Toggle whenOn='#page'/></Box></Row><Box id='page'/>)");
  std::string raised;
  for (const char* name : {"a", "b"}) {
    // The name is captured by value, because the loop variable is gone when the listener runs.
    game->Get<Toggle>(name).onValueChanged.AddListener(
        nullptr, [&, name](bool on) { raised += name + std::string(on ? "+" : "-"); });
  }
  EXPECT_FALSE(game->IsShown("page"));
  game->Tap("b");
  // A tap on the toggle that is already on must not switch it off, as that would leave the group
  // with none, and it raises nothing.
  game->Tap("b");
  game->Get<Toggle>("b").SetIsOn(true);
  EXPECT_EQ(raised, "a-b+");
  EXPECT_TRUE(game->IsShown("page"));

  // The silent change still switches the other toggle off, just as silently. From code, unlike by
  // a tap, the last one may then be switched off.
  game->Get<Toggle>("a").SetIsOnWithoutNotify(true);
  EXPECT_FALSE(game->Get<Toggle>("b").IsOn());
  game->Get<Toggle>("a").SetIsOn(false);
  EXPECT_EQ(raised, "a-b+a-");
}

TEST_F(Controls, ASliderMovesItsHandleAndRaisesOnlyChanges) {
  Show(R"(<Box id='slider' size='200 60'><Slider maxValue='10' wholeNumbers='true' handle='#handle'/>
          <Box id='handle' size='20'/></Box>)");
  auto& slider = game->Get<Slider>("slider");
  std::vector<float> raised;
  slider.onValueChanged.AddListener(nullptr, [&](float value) { raised.push_back(value); });
  // Held to the maximum of 10 and raised once; setting 10 again is no change.
  slider.SetValue(99);
  slider.SetValue(10);
  slider.SetValueWithoutNotify(2);
  // The slider spans 540 to 740, so the value 2 lies at 580, and the handle of 20 begins 10 before
  // it.
  EXPECT_EQ(PlaceOf("handle"), "570 350 20 20");
  // The press in the middle jumps to 5. Moving 42 left reaches 598, and 58 / 20 = 2.9 rounds to 3,
  // with 4 passed on the way. The height does not matter, even far off the slider.
  game->Drag("slider", {-42, 300});
  EXPECT_THAT(raised, ElementsAre(10, 5, 4, 3));
}

TEST_F(Controls, AFieldTakesOnlyWhatItsSettingsAllow) {
  // Settings, pasted text and what is then shown. A minus is taken only in front and a point or an
  // at sign only once. The limit counts characters, not bytes, of which each Chinese one has
  // three.
  const std::array<std::string, 3> cases[] = {
      {"contentType='integer'", "-1a-2.5", "-125"},    {"contentType='decimal'", "1.2.3", "1.23"},
      {"contentType='email'", "a b@c@d.e", "ab@cd.e"}, {"characterLimit='3'", "皮普皮普", "皮普皮"},
      {"contentType='password'", "秘密!", "•••"},      {"", "a\nb\x01", "ab"},
      {"lineType='multiNewline'", "a\r\nb", "a\nb"},
  };
  for (const auto& [settings, pasted, shown] : cases) {
    ShowField(settings);
    game->Tap("field");
    Input::SetClipboard(pasted);
    game->PressKey(KeyCode::V, KeyCode::LeftControl);
    EXPECT_EQ(game->TextOf("field"), shown) << settings;
  }
}

TEST_F(Controls, AFieldEditsAtItsCaretUntilItLosesTheKeyboard) {
  auto& field = ShowField("text='橡果cap'");
  game->Tap("field");
  // Leaves "cap" with the caret in front: right passes the first character, delete removes the
  // second, backspace the first, and the last backspace finds nothing to remove.
  for (const KeyCode key :
       {KeyCode::Home, KeyCode::RightArrow, KeyCode::Delete, KeyCode::Backspace, KeyCode::Backspace}) {
    game->PressKey(key);
  }
  Input::FeedComposition("mao");
  // During a composition the key belongs to the input method, so the "c" behind the caret must
  // stay.
  game->PressKey(KeyCode::Delete);
  EXPECT_EQ(game->TextOf("field"), "maocap");
  EXPECT_EQ(field.GetText(), "cap");
  Input::FeedComposition("");
  game->Type("帽");
  // A tap outside takes the keyboard away, so what is typed next goes nowhere.
  game->TapAt({10, 10});
  game->Type("lost");
  EXPECT_EQ(field.GetText(), "帽cap");
}

TEST_F(Controls, AListenerMayCorrectWhatIsTyped) {
  auto& field = ShowField("contentType='integer' text='1'");
  field.onValueChanged.AddListener(nullptr, [&](const std::string& text) {
    // Setting the text here may raise the event again, but "50" has only two characters, so it
    // ends there.
    if (text.size() > 2) field.SetText("50");
  });
  game->Tap("field");
  game->Type("4");
  // The tap selected the whole text, so the first key replaces the "1" instead of adding to it.
  EXPECT_EQ(field.GetText(), "4");
  game->Type("321");
  EXPECT_EQ(field.GetText(), "50");
}

TEST_F(Controls, APasswordCannotBeCopied) {
  ShowField("contentType='password' text='secret'").Focus();
  game->PressKey(KeyCode::C, KeyCode::LeftControl);
  // Compared with empty text, as the dots must not be copied any more than the word itself.
  EXPECT_EQ(Input::Clipboard(), "");
}

}  // namespace
}  // namespace vornic

/*
 * Plays small scenes written as XML and checks panels, their animation extensions, the history
 * stack, dragged and following widgets, data lists and input dialogs. A test adds its content
 * files first, then calls Play, which starts a new game on the scene, and looks components up by
 * node id. It drives them by direct calls, taps and drags, and runs frames where a change is
 * expected to show only later. The fixtures keep raw pointers into the running scene, so these
 * hold only until the next Play.
 */
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/content/schema.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "presentation/scene_test.h"
#include "presentation/ui/ui_extensions.h"
#include "presentation/ui/ui_history_manager.h"
#include "presentation/ui/ui_input_dialog.h"
#include "presentation/ui/ui_list.h"

namespace vornic {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Panels = SceneTest;

TEST_F(Panels, HideOnCreateYieldsToCodeAndOnlySetVisibleSkipsRepeats) {
  // The second node starts inactive, so the calls to Show below come before its hideOnCreate has
  // had a chance to act, and they must win over it.
  Play(
      "<Node id='shy'><UIBase hideOnCreate='true'/></Node>"
      "<Node id='early' active='false'><UIBase hideOnCreate='true'/></Node>");
  EXPECT_FALSE(On<UIBase>("shy").IsVisible());

  auto& early = On<UIBase>("early");
  int shows = 0;
  early.eventShow.AddListener(nullptr, [&] { ++shows; });
  early.Show();
  early.Show();
  early.SetVisible(true);
  EXPECT_TRUE(early.IsVisible());
  // Two calls to Show raise the event twice, although the panel is already visible at the second.
  // SetVisible(true) adds nothing, as the state does not change.
  EXPECT_EQ(shows, 2);
}

TEST_F(Panels, ExtensionsAnimateAHiddenPanelWithoutDeactivatingIt) {
  AddFile("animations", "clip.json", R"({"kind": "AnimationClip", "records": {"pop": {"length": 1}}})");
  AddFile("animations", "controller.json", R"({"kind": "AnimatorController", "records": {"door": {
    "parameters": [{"name": "Show", "type": "Bool"}], "states": [{"name": "Idle"}]}}})");
  Play(
      "<Node id='a'><UIBase/><UIAnimationExtension/><ClipPlayer><clips Show='pop'/></ClipPlayer></Node>"
      "<Node id='b'><UIBase/><UIAnimatorExtension/><Animator controller='door'/></Node>");
  game->RunFrames();
  EXPECT_TRUE(On<Animator>("b").GetBool("Show"));

  for (const char* name : {"a", "b"}) {
    On<UIBase>(name).Hide();
    EXPECT_FALSE(On<UIBase>(name).IsVisible());
    // The node has to stay active after Hide, because an inactive one could not play its closing
    // animation. IsVisible therefore answers for the panel's state and not for the node's.
    EXPECT_TRUE(game->IsShown(name));
  }
  game->RunSeconds(0.5F);
  // Hiding plays the Show clip backwards: with a length of 1, half a second from its end leaves it
  // at 1 - 0.5 = 0.5.
  EXPECT_NEAR(On<ClipPlayer>("a").NormalizedTime(), 0.5, 0.1);
  EXPECT_EQ(On<ClipPlayer>("a").Speed(), -1);
  EXPECT_FALSE(On<Animator>("b").GetBool("Show"));
}

TEST_F(Panels, AnExtensionAddedOrRemovedWhileThePanelLivesTakesOverAtTheNextCall) {
  AddFile("animations", "controller.json", R"({"kind": "AnimatorController", "records": {"door": {
    "parameters": [{"name": "Show", "type": "Bool"}], "states": [{"name": "Idle"}]}}})");
  Play("<Node id='b'><UIBase/><Animator controller='door'/></Node>");
  auto& panel = On<UIBase>("b");
  // Without an extension, Hide deactivates the node itself. This is the baseline for the two
  // changes below.
  panel.Hide();
  EXPECT_FALSE(game->IsShown("b"));
  panel.Show();

  auto& extension = game->Find("b").AddComponent<UIAnimatorExtension>();
  // The panel was created without the extension, so it has to look for one when it is called and
  // not just once at its start.
  panel.Hide();
  EXPECT_FALSE(panel.IsVisible());
  EXPECT_TRUE(game->IsShown("b"));

  extension.Destroy();
  game->RunFrames(1);
  // The last Hide went through the extension and left the node active. With the extension gone,
  // visibility is read from the node again, so the panel counts as visible without a call to Show.
  EXPECT_TRUE(panel.IsVisible()) << "without its extension the panel is as its root is";
  panel.Hide();
  EXPECT_FALSE(game->IsShown("b"));
}

TEST_F(Panels, BackReturnsThroughTheOpenedPanelsToTheDefault) {
  Play(R"(<Node id='stack'><UIHistoryManager defaultEntry='#home' hiddingObjectsWhenStayAtDefaultEntry='#back'/></Node>
    <Node id='home'><UIBase hideOnCreate='true'/></Node><Node id='back'/>
    <Node id='a'><UIBase hideOnCreate='true'/></Node><Node id='b'><UIBase hideOnCreate='true'/></Node>)");
  auto& stack = On<UIHistoryManager>("stack");
  // Keeps the order of the names as written here and not the order of opening, so the expected
  // lists below follow it.
  const auto shown = [&] {
    std::vector<std::string> names{"home", "a", "b", "back"};
    std::erase_if(names, [&](const std::string& name) { return !game->IsShown(name); });
    return names;
  };
  EXPECT_THAT(shown(), ElementsAre("home"));
  stack.Next(&On<UIBase>("a"));
  stack.Next(&On<UIBase>("b"));
  // Opening b hides a, and the back node appears because the stack has left its default entry.
  EXPECT_THAT(shown(), ElementsAre("b", "back"));
  stack.Back();
  EXPECT_THAT(shown(), ElementsAre("a", "back"));
  stack.Back();
  // The first of these two calls already reaches home. The extra one must leave the default entry
  // open, with nothing further to return to.
  stack.Back();
  EXPECT_THAT(shown(), ElementsAre("home"));
}

TEST_F(Panels, DraggedPanelComesToTheFrontAndStaysOnTheScreen) {
  // With setAsLastSiblingWhenEnabled off, only the drag can move the panel behind its sibling in
  // the child order.
  Play(OnCanvas(R"(<Node id='panel'><RectTransform anchor='center' size='200 100'/>
    <Image solid='true' blocksPointer='true'/><UIDraggable setAsLastSiblingWhenEnabled='false'/></Node>
    <Node><RectTransform/></Node>)"));
  game->DragAt({560, 360}, {1270, 360});
  // The centred panel starts at x 540 and the drag is 710 long, which would put it at 1250. It
  // stops at 1080, where its width of 200 ends at the screen's edge of 1280.
  EXPECT_EQ(On<RectTransform>("panel").WorldRect(), (Rect{1080, 310, 200, 100}));
  EXPECT_EQ(game->Find("panel").SiblingIndex(), 1);
}

TEST_F(Panels, FollowerStandsOverItsTargetAndOffTheScreenWithoutOne) {
  // An orthographic size of 3.6 is half the view's height, so 7.2 units fill 720 pixels, which is
  // 100 pixels per unit. The target at (1, 2) then stands at (640 + 100, 360 + 200) = (740, 560).
  Play(
      "<Node position='0 0 -10'><Camera orthographic='true' orthographicSize='3.6'/></Node>"
      "<Node id='holder'><Node id='target' position='1 2 0'/></Node>" +
      OnCanvas("<Node id='tag'><RectTransform size='10'/><UIFollowWorldObject targetObject='#target'/></Node>"
               "<Node id='idle'><RectTransform size='10'/><UIFollowWorldObject/></Node>"));
  game->RunFrames();
  EXPECT_NEAR(glm::distance(game->Find("tag").Position(), Vector3(740, 560, 0)), 0, 0.01);
  EXPECT_LT(game->Find("idle").Position().y, 0);

  // It stays put while its target does, and goes with it when it moves, also when something else moved it meanwhile.
  game->RunFrames(2);
  EXPECT_NEAR(glm::distance(game->Find("tag").Position(), Vector3(740, 560, 0)), 0, 0.01);
  game->Find("target").SetPosition({-1, 0, 0});
  game->RunFrames(1);
  EXPECT_NEAR(glm::distance(game->Find("tag").Position(), Vector3(540, 360, 0)), 0, 0.01);
  // The target rests while the follower is pushed away, so a follower that compared just the
  // target's position with the last one would stay at the origin.
  game->Find("tag").SetPosition({0, 0, 0});
  game->RunFrames(1);
  EXPECT_NEAR(glm::distance(game->Find("tag").Position(), Vector3(540, 360, 0)), 0, 0.01);
  // Only the parent moves here. The target keeps its local place but goes from (-1, 0) to (0, 1)
  // in the world, which is (640, 460) on the screen.
  game->Find("holder").SetPosition({1, 1, 0});
  game->RunFrames(1);
  EXPECT_NEAR(glm::distance(game->Find("tag").Position(), Vector3(640, 460, 0)), 0, 0.01) << "its parent moved it";
}

/// Counts its redraws, and is empty at 0.
class NumberRow : public UIDataItemOf<float> {
 public:
  void UpdateData() override { ++redraws; }
  void Clear() override {}
  bool IsEmpty() const override { return data == 0; }

  int redraws = 0;
  int ownChecks = 0;

 protected:
  // Calls the base first, so the row still does its normal check. The counter tells whether the
  // row was given this check at all, which redraws cannot show.
  void OnFrameInView() override {
    UIDataItem::OnFrameInView();
    ++ownChecks;
  }
};

class NumberList : public UIDataItemList<NumberRow, float> {};

class Lists : public SceneTest {
 protected:
  // Starts a new scene with the given list attributes and three rows: c holds 1, a holds 2 and b
  // holds 3. The ids are out of alphabetical order on purpose of the checks, which expect results
  // in the order of insertion. It may be called repeatedly, since list is looked up anew each
  // time.
  void Fill(const std::string& attributes) {
    // The types must be registered before Play, because the scene names them as elements.
    RegisterType<NumberRow>("NumberRow");
    RegisterType<NumberList>("NumberList");
    Play(R"(<Node id='detail'><NumberRow/></Node><Node id='none'/>
      <Node id='list'><NumberList container='#list' itemTemplate='#row' emptyInfoObject='#none' )" +
         attributes + R"(/>
        <Template id='row'><Node><NumberRow selectedObject='#ring' emptyInfoObject='#blank'/>
          <Node id='ring'/><Node id='blank'/></Node></Template>
      </Node>)");
    list = &On<NumberList>("list");
    float number = 0;
    for (const char* id : {"c", "a", "b"}) list->SetListItem(id)->SetData(++number);
    list->eventSelect.AddListener(nullptr, [this](UIDataItem* row) { heard += '+' + row->Name(); });
    list->eventDeselect.AddListener(nullptr, [this](UIDataItem* row) { heard += '-' + row->Name(); });
  }

  NumberList* list = nullptr;
  std::string heard;
};

// Each case clicks a, b, c and b again. Default reports each click but keeps nothing selected, and
// Toggle moves the selection without reporting a deselect. MultipleToggle with a limit of 2 takes
// a and b, refuses c, and lets the second click on b take it out again, which leaves a.
TEST_F(Lists, ClicksSelectByModeAndLimit) {
  const struct {
    const char* attributes;
    const char* heard;
    std::vector<std::string> selected;
  } cases[] = {
      {"", "", {}},
      {"selectionMode='Default'", "+a+b+c+b", {}},
      {"selectionMode='Toggle'", "+a+b+c+b", {"b"}},
      {"selectionMode='Toggle' limitSelection='1'", "+a", {"a"}},
      {"selectionMode='MultipleToggle'", "+a+b+c-b", {"c", "a"}},
      {"selectionMode='MultipleToggle' limitSelection='2'", "+a+b-b", {"a"}},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.attributes);
    heard.clear();
    Fill(expected.attributes);
    for (const char* id : {"a", "b", "c", "b"}) {
      list->SetListItem(id)->OnClick();
      // Called for its effect: it rebuilds the selection, and the limit is compared with the count
      // from that rebuild. Without it the limited cases would accept further rows.
      list->GetSelectedIdList();
    }
    EXPECT_EQ(heard, expected.heard);
    EXPECT_EQ(list->GetSelectedIdList(), expected.selected);
  }
}

TEST_F(Lists, LimitUsesTheCountOfTheLastRebuild) {
  Fill("selectionMode='MultipleToggle' limitSelection='1'");
  // No selection is read between the clicks, so each of them still sees a count of 0 and passes
  // the limit of 1.
  for (const auto& [id, row] : list->UIEntries()) row->OnClick();
  EXPECT_THAT(list->GetSelectedDataList(), ElementsAre(1, 2, 3));
  EXPECT_EQ(list->SelectedAmount(), 3);
}

TEST_F(Lists, AClickMayPassItsRecordOnAndClearItsOwnList) {
  // The order of the two calls matters: the list is cleared first, and the clicked row is then
  // still handed to the detail. The row must therefore outlive its removal until the event is
  // over.
  Fill("selectionMode='Toggle' eventSelect='#list.ClearListItems; #detail.CopyDataFromUI'");
  EXPECT_EQ(list->SetListItem(""), nullptr);
  EXPECT_TRUE(list->RemoveListItem("c"));
  EXPECT_FALSE(list->RemoveListItem("c"));
  game->RunFrames();
  EXPECT_FALSE(game->IsShown("none"));

  list->GetListItem("b")->OnClick();
  game->RunFrames();
  EXPECT_EQ(On<NumberRow>("detail").data, 3);
  EXPECT_THAT(list->GetSelectedUIList(), IsEmpty());
  EXPECT_THAT(list->GetNode().Children(), IsEmpty());
  EXPECT_TRUE(game->IsShown("none"));
}

TEST_F(Lists, RowRedrawsOnceForAnAssignedRecordAndShowsItsState) {
  Fill("");
  NumberRow& row = *list->GetListItem("a");
  // NaN is unequal to itself, so a row that compared its record with the last one by == alone
  // would redraw in each of the three frames.
  row.data = std::nanf("");
  row.Select(false);
  list->GetListItem("b")->data = 0;
  game->RunFrames(3);
  // One redraw is for the number set in Fill and one is for the NaN.
  EXPECT_EQ(row.redraws, 2);
  EXPECT_TRUE(game->IsShown("a/ring") && game->IsShown("b/blank"));
  EXPECT_FALSE(game->IsShown("a/blank") || game->IsShown("b/ring"));
  EXPECT_THROW(static_cast<UIDataItem&>(row).GetData<int>(), std::bad_cast);
}

TEST_F(Lists, RowsFarOutOfViewFollowTheirRecordAndCatchUpOnTheirOwnChecksInTheFrameThatScrollsThemIn) {
  RegisterType<NumberRow>("NumberRow");
  RegisterType<NumberList>("NumberList");
  Play(OnCanvas(R"(<Node id='list'><RectTransform anchor='top-left' width='200' height='100'/><ColumnLayout/>
      <ScrollView/><NumberList container='#list' itemTemplate='#row'/>
      <Template id='row'><Node><RectTransform height='50'/><NumberRow selectedObject='#ring'/><Node id='ring'/></Node>
      </Template></Node>)"));
  list = &On<NumberList>("list");
  // Forty rows of 50 units make 2000 in a view of 100, so row 39 is far below it.
  for (int i = 0; i < 40; ++i) list->SetListItem(std::to_string(i))->SetData(1);
  game->RunFrames(2);
  NumberRow& far = *list->GetListItem("39");
  const int farChecks = far.ownChecks;
  for (const auto& [id, row] : list->UIEntries()) {
    row->data = 2;
    row->Select(false);
  }
  game->RunFrames();
  // The near and the far row both redraw once for the first record and once for the second, so
  // being out of view delays neither the record nor the ring.
  EXPECT_EQ(list->GetListItem("0")->redraws, 2);
  EXPECT_EQ(far.redraws, 2);
  EXPECT_TRUE(far.selectedObject->ActiveSelf());
  // What the far row is spared is its own check per frame, which resumes once it is scrolled in.
  // The redraw count must not rise then, as its record was already drawn.
  EXPECT_EQ(far.ownChecks, farChecks);

  On<ScrollView>("list").SetVerticalNormalizedPosition(0);
  game->RunFrames();
  EXPECT_GT(far.ownChecks, farChecks);
  EXPECT_EQ(far.redraws, 2);
}

/// A row that its list shows on shared tiles, with a setting of its own that screens change.
class SharedRow : public NumberRow {
 public:
  // Makes the list show its rows on tiles that are shared between them, instead of giving each row
  // widgets of its own.
  static constexpr bool kShownOnSharedTiles = true;
  static void Describe(Schema<SharedRow>& schema) {
    schema.Base<UIDataItem>();
    schema.Field("mark", &SharedRow::mark);
  }
  // Carries a row's state over to the tile that shows it. A field left out here would keep the
  // tile's old value, so mark is copied besides what the base takes. The cast is unchecked: the
  // argument must be a SharedRow.
  void TakeStateOf(const UIDataItem& row) override {
    NumberRow::TakeStateOf(row);
    mark = static_cast<const SharedRow&>(row).mark;
  }

  int mark = 0;
};

class SharedList : public UIDataItemList<SharedRow, float> {};

/// 200 rows in a grid of two columns of 50 units, in a view of 100.
class SharedTiles : public SceneTest {
 protected:
  void SetUp() override {
    RegisterType<SharedRow>("SharedRow");
    RegisterType<SharedList>("SharedList");
    Play(OnCanvas(R"(<Node id='list'><RectTransform anchor='top-left' width='200' height='100'/>
        <GridLayout columns='2'/><ScrollView/><SharedList container='#list' itemTemplate='#tile'
          selectionMode='MultipleToggle'/>
        <Template id='tile'><Node id='tile'><RectTransform width='100' height='50'/>
          <SharedRow selectedObject='#ring' mark='5'/><Button onClick='#tile.OnClick'/><Node id='ring'/></Node>
        </Template></Node>)"));
    list = &On<SharedList>("list");
    for (int i = 0; i < 200; ++i) list->SetListItem(std::to_string(i))->SetData(static_cast<float>(i));
    list->eventSelect.AddListener(nullptr, [this](UIDataItem* row) { heard.push_back(row); });
    game->RunFrames();
  }

  /// The tile that shows the row, if it has one.
  static SharedRow* TileOf(const std::string& id) {
    for (Node* child : SceneTree::Find("list/" + id)->Children()) {
      if (child->ActiveSelf()) return child->GetComponent<SharedRow>();
    }
    return nullptr;
  }
  static int TileCount() {
    int count = 0;
    for (const auto& [id, row] : On<SharedList>("list").UIEntries()) count += TileOf(id) ? 1 : 0;
    return count;
  }

  SharedList* list = nullptr;
  std::vector<UIDataItem*> heard;
};

TEST_F(SharedTiles, OnlyRowsNearTheViewHaveTilesAndTheContentHoldsThemAll) {
  EXPECT_EQ(list->RowCount(), 200);
  // 200 rows in two columns are 100 lines of 50 units, so 5000 less the view of 100 can be
  // scrolled.
  EXPECT_FLOAT_EQ(On<ScrollView>("list").MaxOffset(), 100 * 50 - 100);
  // Ten tiles are five lines of two, of which the view itself holds two lines.
  EXPECT_EQ(TileCount(), 10);
  ASSERT_TRUE(TileOf("3"));
  EXPECT_EQ(TileOf("3")->data, 3);
  EXPECT_EQ(TileOf("3")->mark, 5);
  EXPECT_FALSE(TileOf("12"));

  On<ScrollView>("list").SetVerticalNormalizedPosition(0);
  // No frame runs after the scroll, so the tiles have to move within the call.
  EXPECT_FALSE(TileOf("3"));
  ASSERT_TRUE(TileOf("199"));
  EXPECT_EQ(TileOf("199")->data, 199);
  EXPECT_EQ(TileCount(), 10);
}

TEST_F(SharedTiles, RowsKeepWhatWasSetOnThemOutOfViewAndTapsReachThem) {
  SharedRow& far = *list->GetListItem("196");
  // The argument false selects the row without raising eventSelect, which is why heard holds only
  // row 198 below.
  far.Select(false);
  far.mark = 7;
  far.data = 1000;
  // The tap brings row 198 into view, and row 196 gets a tile with it. That tile has to show what
  // was set while the row had none, including mark 7 in place of the template's 5.
  game->Tap("list/198");
  game->RunFrames();
  ASSERT_TRUE(TileOf("196"));
  EXPECT_EQ(TileOf("196")->data, 1000);
  EXPECT_EQ(TileOf("196")->mark, 7);
  EXPECT_EQ(far.redraws, 2);
  EXPECT_TRUE(game->IsShown("196/ring") && game->IsShown("198/ring"));
  EXPECT_FALSE(game->IsShown("197/ring"));
  // Listeners get the list's own row and not the tile that was tapped, since a tile may show
  // another row later.
  EXPECT_THAT(heard, ElementsAre(list->GetListItem("198")));
  EXPECT_THAT(list->GetSelectedIdList(true), ElementsAre("196", "198"));

  list->GetListItem("199")->SetData(42);
  EXPECT_EQ(TileOf("199")->data, 42);
}

TEST_F(SharedTiles, RemovedAndClearedRowsGiveTheirTilesBack) {
  // Both the rows and their tiles carry a SharedRow, so the rows are subtracted. Search::All also
  // finds inactive tiles, which lets the count include those waiting for reuse.
  const auto tilesMade = [this] {
    return list->GetNode().GetComponentsInChildren<SharedRow>(Search::All).size() - list->RowCount();
  };
  const size_t made = tilesMade();
  EXPECT_TRUE(list->RemoveListItem("0"));
  game->RunFrames();
  EXPECT_EQ(TileOf("1")->data, 1);
  EXPECT_EQ(TileCount(), 10);

  list->ClearListItems();
  for (int i = 0; i < 3; ++i) list->SetListItem(std::to_string(i))->SetData(static_cast<float>(i + 10));
  game->RunFrames();
  EXPECT_EQ(TileCount(), 3);
  EXPECT_EQ(TileOf("2")->data, 12);
  // Three rows take two lines, 100 units, which just fill the view and leave nothing to scroll.
  EXPECT_FLOAT_EQ(On<ScrollView>("list").MaxOffset(), 0);
  // An equal count shows that the new rows were put on the tiles already there.
  EXPECT_EQ(tilesMade(), made);
}

TEST_F(SharedTiles, ToggledRowsShowOnTheirTilesAndASelectMayClearTheList) {
  list->selectionMode = UIDataItemSelectionMode::Toggle;
  list->limitSelection = 1;
  // Setting an id that is already listed returns the existing row and adds no second one.
  for (const char* id : {"0", "1", "2", "4"}) EXPECT_EQ(list->SetListItem(id), list->GetListItem(id));
  for (const char* id : {"0", "1"}) {
    game->Tap(std::string("list/") + id);
    list->GetSelectedIdList();
  }
  game->RunFrames();
  // Row 0 fills the limit of 1, so the tap on row 1 is refused and raises no event.
  EXPECT_THAT(heard, ElementsAre(list->GetListItem("0")));
  EXPECT_TRUE(game->IsShown("0/ring"));
  EXPECT_FALSE(game->IsShown("1/ring"));

  // Without a limit the selection moves, and the tile of the row it left drops its ring.
  list->limitSelection = 0;
  game->Tap("list/2");
  game->RunFrames();
  EXPECT_THAT(list->GetSelectedIdList(), ElementsAre("2"));
  EXPECT_FALSE(game->IsShown("0/ring"));
  EXPECT_TRUE(game->IsShown("2/ring"));

  // The list is emptied while it is still reporting the tap, so it must not use the row or its old
  // selection afterwards.
  list->eventSelect.AddListener(nullptr, [this](UIDataItem*) { list->ClearListItems(); });
  game->Tap("list/4");
  game->RunFrames();
  EXPECT_THAT(list->GetSelectedUIList(), IsEmpty());
  EXPECT_EQ(list->SelectedAmount(), 0);
  EXPECT_EQ(list->RowCount(), 0);
}

// The template's node carries a UIBase where the list needs a NumberRow, and the mismatch is
// reported as the scene starts, not when the first row is added.
TEST_F(Lists, TemplateOfAnotherKindStopsTheStart) {
  RegisterType<NumberList>("NumberList");
  EXPECT_THROW(
      Play("<Node><NumberList itemTemplate='#row'/><Template id='row'><Node><UIBase/></Node></Template></Node>"),
      ContentError);
}

class Prompts : public SceneTest {
 protected:
  void SetUp() override {
    Play(OnCanvas(R"(<Node id='dialog'><RectTransform/>
      <UIInputDialog hideOnCreate='true' textTitle='#title' titleContent='#content' inputContent='#field'/>
      <Node id='title'><Text/></Node><Node id='content'><Text/></Node><Node id='field'><InputField/></Node></Node>)"));
    dialog = &On<UIInputDialog>("dialog");
  }
  void AskInteger(std::optional<int> min, std::optional<int> max, int amount) {
    dialog->Show("", "", UIInputDialog::IntegerAction([this](int value) { answers.push_back(value); }), min, max,
                 amount);
  }
  // Returns what the dialog made of the text, since clamping already happens within
  // SetInputContent.
  std::string AfterTyping(const std::string& text) {
    dialog->SetInputContent(text);
    return dialog->InputContent();
  }

  UIInputDialog* dialog = nullptr;
  std::vector<float> answers;
};

TEST_F(Prompts, NumberIsClampedWhileTypedAndConfirmedBeforeTheDialogCloses) {
  AskInteger(1, 10, 50);
  // The starting amount is shown as given, even beyond the maximum of 10. Only typed text is
  // clamped.
  EXPECT_EQ(dialog->InputContent(), "50");
  EXPECT_EQ(AfterTyping("0"), "1");
  // A lone minus is not yet a number and has to stay, or no negative number could be typed.
  EXPECT_EQ(AfterTyping("-"), "-");
  EXPECT_EQ(AfterTyping("25"), "10");

  // The handler clears itself and then reads its own captured string, so the dialog must keep the
  // callable alive until it returns. It also runs before the input is emptied, as it still finds
  // the 10.
  dialog->actionYes = [this, expected = std::string("10")] {
    dialog->actionYes = nullptr;
    EXPECT_EQ(dialog->InputContent(), expected);
    answers.push_back(-1);
  };
  dialog->OnClickYes();
  // The number's action comes first and actionYes second.
  EXPECT_THAT(answers, ElementsAre(10, -1));
  EXPECT_FALSE(dialog->IsVisible());
  EXPECT_EQ(dialog->InputContent(), "");
}

TEST_F(Prompts, NothingOfAnEarlierPromptChangesALaterOne) {
  AskInteger(1, 10, 5);
  AskInteger(20, 30, 25);
  // The bounds 1 to 10 of the first prompt would have turned 25 into 10.
  EXPECT_EQ(dialog->InputContent(), "25");
  dialog->Show("", "", UIInputDialog::DecimalAction(), 0.0F, 2e7F, 2.5F);
  EXPECT_EQ(dialog->InputContent(), "2.5");
  EXPECT_EQ(AfterTyping("30000000"), "2E+07");

  AskInteger(1, 10, 5);
  dialog->Show("", "", UIInputDialog::TextAction(), "Wren");
  EXPECT_EQ(dialog->InputContent(), "Wren");
  // A text prompt has no bounds, so even digits stay as typed after a number prompt.
  EXPECT_EQ(AfterTyping("25"), "25");
}

TEST_F(Prompts, ReversedBoundsKeepOnlyTheMaximum) {
  game->ExpectLog("min amount is more than max amount");
  AskInteger(10, 5, 0);
  // With the minimum dropped, -3 stays, while 7 is still cut to the maximum of 5.
  EXPECT_EQ(AfterTyping("-3"), "-3");
  EXPECT_EQ(AfterTyping("7"), "5");
}

TEST_F(Prompts, YesStaysOpenUntilTheWholeTextIsANumber) {
  game->ExpectLog("is not a number");
  dialog->Show("", "", UIInputDialog::DecimalAction([this](float value) { answers.push_back(value); }));
  // Lifts the field's own filter, so that letters and signs reach the check behind the Yes button.
  dialog->SetInputCharacterValidation(InputField::CharacterValidation::None);
  // Each pass first checks that the text before it left the dialog open. 1e39 is beyond the range
  // of a float, and 1.2,3 has a comma after the decimal point. The last text is accepted with its
  // spaces, plus sign and thousands comma: 1234.5 times 10 is 12345.
  for (const char* text : {"", "-", "12abc", "inf", "1e39", "1.2,3", " +1,234.5e1 "}) {
    EXPECT_TRUE(dialog->IsVisible()) << text;
    AfterTyping(text);
    dialog->OnClickYes();
  }
  EXPECT_THAT(answers, ElementsAre(12345));
}

}  // namespace
}  // namespace vornic

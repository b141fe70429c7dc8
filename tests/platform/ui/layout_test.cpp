/*
 * Checks where widgets land, what gets visited for drawing and which layout problems are reported,
 * by showing small screens written as markup. Show() builds a new game from the markup, PlaceOf()
 * reads a widget back as whole screen pixels counted from the bottom left, and a test then changes
 * nodes, sizes or scroll offsets and reads again. Places are read straight after most changes with
 * no frame run in between, so a stale layout shows up as a wrong number. The last test needs no
 * game and calls the line breaker directly.
 */
#include "platform/content/content.h"
#include "platform/core/utf8.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/widget_test.h"

namespace vornic {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Layout = WidgetTest;

TEST_F(Layout, PlacesAWidgetAsItsFileSays) {
  // The expected places follow from a 1280 by 720 screen. Margins run top, right, bottom, left:
  // '10 20 30 40' puts the left edge at 40 and leaves 1280 - 40 - 20 = 1220 of width. In the first
  // row, 1260 inside the padding less the fixed 100 and two gaps of 20 leaves 1120, shared 1 to 3
  // as 280 and 840, so the last box starts at 10 + 100 + 20 + 280 + 20 = 430. In the grid, three
  // cells of 100 with two gaps need 340 of the 320 there are, so two columns of 150 are used.
  const std::pair<const char*, const char*> cases[] = {
      {"<Box id='it' margin='10 20 30 40'/>", "40 30 1220 680"},
      {"<Box id='it' size='100 50'/>", "590 335 100 50"},
      {"<Box id='it' anchor='top-right' size='100 50' margin='8' offset='-2 0'/>", "1170 662 100 50"},
      {"<Node><Box id='it' anchor='bottom-stretch' height='50'/></Node>", "0 0 1280 50"},
      {"<Row padding='10' spacing='20'><Box width='100'/><Box grow='1'/><Box id='it' grow='3'/></Row>",
       "430 10 840 700"},
      {"<Row><Box grow='1' maxWidth='80'/><Box active='false' width='9'/><Box id='it' grow='1'/></Row>",
       "80 0 1200 720"},
      {"<Row justify='end' align='start'><Box id='it' size='50'/><Box anchor='left' size='9'/></Row>",
       "1230 670 50 50"},
      {"<Column id='it' anchor='top' padding='5' spacing='10'><Box size='90'/><Box size='30'/></Column>",
       "590 580 100 140"},
      {"<Column><Box height='200'/><Column id='it'><ScrollView/><Box height='900'/></Column></Column>", "0 0 1280 520"},
      {"<Grid width='320' spacing='20' cellWidth='100'><Box height='40'/><Box/><Box id='it' aspect='3'/></Grid>",
       "480 610 150 50"},
  };
  for (const auto& [widgets, place] : cases) {
    Show(widgets);
    EXPECT_EQ(PlaceOf("it"), place) << widgets;
  }
}

TEST_F(Layout, FollowsChangesAsSoonAsItIsRead) {
  Show(R"(<Column anchor='top-left' width='200'><Label id='label'/><Box id='below' height='10'/></Column>
          <Box id='free' size='20' active='false'/>)");
  const auto belowY = [&] { return game->Find("below").Position().y; };
  const float underOneLine = belowY();
  game->Get<Text>("label").SetText("Words enough to fill rather more than one line");
  EXPECT_LT(belowY(), underOneLine - 20);
  game->Find("label").SetActive(false);
  // A hidden label takes up no room, so the box of height 10 moves to the top of the screen and
  // its centre lies at 720 - 5.
  EXPECT_NEAR(belowY(), 715, 0.1);

  Node& free = *SceneTree::Find("free");
  free.SetPosition({100, 50, 0});
  free.SetActive(true);
  EXPECT_EQ(PlaceOf("free"), "90 40 20 20");
  // The same point measured from the middle of the screen: 100 - 640 and 50 - 360.
  EXPECT_EQ(RectTransform::Of(free)->AnchoredPosition(), Vector2(-540, -310));
}

// Each node swaps one component for another, so its number of components ends as it began. An
// answer remembered by that number alone would still describe the destroyed component.
TEST_F(Layout, ANodeThatLostAComponentFindsTheOneAddedAfterIt) {
  Show("<Box id='box' size='40'><ToggleGroup/></Box>", "<Box id='loose' size='100 50'><Text/></Box>");
  EXPECT_EQ(PlaceOf("loose"), "-50 -25 100 50");
  Node& box = game->Find("box");
  EXPECT_THAT(RectTransform::Of(box)->Widgets(), testing::IsEmpty());
  game->Get<Text>("loose").Destroy();
  game->Get<ToggleGroup>("box").Destroy();
  // Hidden, so that nothing asks for its widgets in between.
  box.SetActive(false);
  game->RunFrames(1);
  // As many components as before, but not the same.
  game->Find("loose").AddComponent<Canvas>();
  box.AddComponent<Image>();
  box.SetActive(true);
  EXPECT_EQ(PlaceOf("loose"), "0 0 1280 720") << "a root with a canvas fills the screen";
  EXPECT_EQ(RectTransform::Of(box)->Widgets().size(), 1U) << "the picture is drawn";
}

TEST_F(Layout, KeepsTheWholeDesignOnAScreenOfAnyShape) {
  Show("<Box id='it' anchor='top-right' size='100'/>");
  // The smaller of the two ratios to 1280 by 720 sets the scale, so nothing of the design is lost:
  // 2400 / 1280 is 1.875 and 1080 / 720 is 1.5, which makes the box 150. At 1024 by 768 the width
  // decides, with 0.8.
  game->Resize(2400, 1080);
  EXPECT_EQ(PlaceOf("it"), "2250 930 150 150");
  game->Resize(1024, 768);
  EXPECT_EQ(PlaceOf("it"), "944 688 80 80");
  // With 1 the height alone decides: 768 / 720 is about 1.067, so the box of 100 becomes 106.7 and
  // is rounded to 107.
  SceneTree::FindComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);
  EXPECT_EQ(PlaceOf("it"), "917 661 107 107");
}

TEST_F(Layout, ALongListShowsOnlyTheRowsInViewAndKeepsItsOffsetInRange) {
  content.Write("templates/entry.xml", "<Template><Row height='60'><Label text='An entry'/></Row></Template>");
  Show("<Column id='list' height='600'><ScrollView/></Column>");
  auto& list = game->Get<ScrollView>("list");
  for (int i = 0; i < 2000; ++i) Content::FindTemplate("entry").InstantiateNode(&list.GetNode()).SetLocalPosition({});
  // Position 0 is the far end of the list. The list is 600 high in the middle of 720, so its
  // bottom lies at 60, and the centre of the last row 30 above that.
  list.SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(list.GetNode().Children().back()->Position().y, 90, 0.1);

  int visited = 0;
  Canvas::VisitShown([&](RectTransform&, const WidgetState&) { ++visited; });
  // Ten rows of 60 fill the 600 in view, and each brings a row node and its label, which makes 20.
  // The upper bound leaves a little room for containers and rows at the edge, but none for walking
  // the other 1990 rows.
  EXPECT_THAT(visited, testing::AllOf(testing::Ge(20), testing::Lt(30)));

  for (Node* row : list.GetNode().Children()) row->Destroy();
  game->RunFrames();
  EXPECT_EQ(list.Offset(), 0);
}

TEST_F(Layout, ALongListWalksEveryItemInViewWhereverItIsScrolled) {
  // Items of several heights and margins, in a column and in a grid, with a hint over them that its own anchors place.
  for (const auto& [list, attributes] : {std::pair("Column", ""), {"Grid", "cellWidth='90'"}}) {
    SCOPED_TRACE(list);
    std::string items;
    for (int i = 0; i < 300; ++i) {
      items += fmt::format("<Box id='item{}' height='{}' margin='{}'><Button/></Box>", i, 20 + i % 7 * 15, i % 3 * 4);
    }
    Show(fmt::format(R"(<{0} id='list' anchor='top-left' size='400 300' {1}><ScrollView/>{2}
        <Box id='hint' anchor='center' size='50'><Button/></Box></{0}>)",
                     list, attributes, items));
    auto& view = game->Get<ScrollView>("list");
    const Rect shown = RectTransform::Of(view.GetNode())->WorldRect();
    // The last offset lies far beyond the content, which is about 21,900 high in the column, so
    // the end of the list is tried as well.
    for (const float offset : {0.0F, 37.0F, 1500.0F, 4000.0F, 1e6F}) {
      view.SetOffset(offset);
      std::vector<std::string> visited;
      Canvas::VisitShown([&](RectTransform& rect, const WidgetState&) { visited.push_back(rect.GetNode().Name()); });
      std::vector<std::string> inView;
      for (const Node* child : view.GetNode().Children()) {
        if (!RectTransform::Of(*child)->WorldRect().Intersection(shown).IsEmpty()) inView.push_back(child->Name());
      }
      ASSERT_THAT(inView, testing::Contains("hint"));
      // In drawing order: the hint, the last child, over the items.
      EXPECT_THAT(visited, testing::IsSupersetOf(inView)) << offset;
      EXPECT_EQ(visited.back(), "hint");
      // Some nodes beyond those in view may be visited, such as the containers, but nowhere near
      // all 300 items.
      EXPECT_LT(visited.size(), inView.size() + 20);
      EXPECT_EQ(Canvas::HitTest(shown.Center()).front(), SceneTree::Find("hint"));
    }
  }
}

TEST_F(Layout, AWidgetOfAFixedSizeArrangesWhatComesIntoIt) {
  Show(R"(<Column anchor='top-left' width='300'><Box id='fixed' size='100 50'/><Box id='other' size='100 50'/>
            <Box id='grows'/><Box id='after' height='10'/></Column>
          <Box id='card' size='40 50' active='false'><Box id='inner' margin='5'/></Box>)");
  const std::string after = PlaceOf("after");
  Node& card = *SceneTree::Find("card");
  // The return to the first box checks that having held the card before, and lost it, leaves
  // nothing behind in that box.
  for (const char* box : {"fixed", "other", "fixed"}) {
    // A card moved from box to box, as a tile of a long list moves from row to row, fills the box it comes to.
    card.SetParent(SceneTree::Find(box), false);
    card.SetActive(true);
    const Rect into = RectTransform::Of(*SceneTree::Find(box))->WorldRect();
    EXPECT_EQ(PlaceOf("card"), fmt::format("{} {} 40 50", std::lround(into.Center().x - 20), std::lround(into.y)));
    EXPECT_EQ(PlaceOf("inner"), fmt::format("{} {} 30 40", std::lround(into.Center().x - 15), std::lround(into.y + 5)));
    EXPECT_EQ(PlaceOf("after"), after);
  }
  // What grows with its content still moves what follows it.
  card.SetParent(SceneTree::Find("grows"), false);
  // The two fixed boxes take 100 and the card now gives its parent a height of 50, so the last box
  // of 10 ends at 720 - 160 = 560. Before, with that parent empty, it stood at 610.
  EXPECT_EQ(PlaceOf("after"), "0 560 300 10");
}

TEST_F(Layout, ReportsWhatAPlayerCouldNotReadOrReach) {
  Show(R"(<Label id='shrinks' size='90 24' text='Just too long'/>
          <Label id='spills' size='90 24' offset='0 40' text='Very much too long to be read'/>
          <Label id='mayBeCut' size='90 24' offset='0 80' text='Very much too long to be read' ellipsis='true'/>
          <Row size='100'><Box id='wide' width='120'/></Row>
          <Box id='small' anchor='top' size='40'><Button/></Box>
          <Box id='outside' anchor='left' size='60' offset='-20 0'><Button/></Box>
          <Box id='under' anchor='right' size='60'><Button/></Box>
          <Box id='over' anchor='right' size='60'><Button/></Box>
          <Label id='title' anchor='bottom-left' size='400 60' text='Title'/>
          <Box id='cover' anchor='bottom-left' size='40 60'><Button/></Box>
          <Box anchor='bottom-left' size='120 60' offset='300 0'><Button/></Box>
          <Label id='first' anchor='top-right' size='200 40' text='Left behind'/>
          <Label id='second' anchor='top-right' size='200 40' offset='-30 -10' text='Pushed over'/>)");
  // The list must match in full and in this order, so the widgets it leaves out are checked as
  // well: the label that shrinks to fit, the one allowed an ellipsis, and the button at offset
  // 300, which overlaps the title's box but not its short text.
  EXPECT_THAT(game->LayoutProblems(),
              ElementsAre(HasSubstr("spills spills"), HasSubstr("wide overflows"), HasSubstr("small is only 40"),
                          HasSubstr("outside is cut off"), HasSubstr("under is covered by over"),
                          HasSubstr("title lies under cover"), HasSubstr("second runs into first")));
}

TEST_F(Layout, ScrollingSlidesTheItemsToWhereArrangingPutsThem) {
  for (const char* list : {"Column", "Row"}) {
    SCOPED_TRACE(list);
    // fmt writes a bool as true or false, which becomes the value of the horizontal attribute. Two
    // items of 150 in a list of 200 leave 100 to scroll, so the offset of 70 used below is within
    // range.
    Show(fmt::format(R"(<{0} id='list' anchor='top-left' size='200'><ScrollView horizontal='{1}'/>
        <Box size='150'/><Box id='second' size='150'/><Label id='hint' anchor='center' text='Hint'/></{0}>)",
                     list, list == std::string("Row")));
    auto& view = game->Get<ScrollView>("list");
    const auto placed = [&] { return PlaceOf("second") + " / " + PlaceOf("hint"); };
    const std::string before = placed();
    view.SetOffset(70);
    const std::string slid = placed();
    EXPECT_NE(slid, before);
    // Forces a full arrangement, which must agree with the quicker slide, both for the items and
    // for the hint placed by its own anchors.
    RectTransform::Of(view.GetNode())->Invalidate();
    EXPECT_EQ(placed(), slid);
  }
}

TEST_F(Layout, JudgesWhatAListHidesAsIfScrolledThere) {
  Show(R"(<Column id='list' anchor='top-left' size='300 200'><ScrollView/>
            <Box height='150'><Button/></Box>
            <Box id='below' height='100'><Button/></Box>
            <Box height='300'/>
            <Label id='hidden' size='90 24' text='Very much too long to be read'/>
            <Box id='tall' height='260'><Button/></Box>
          </Column>)");
  auto& list = game->Get<ScrollView>("list");
  list.SetOffset(40);
  // At offset 40 the list shows 40 to 240, which cuts the box that runs from 150 to 250. That one
  // is not reported because scrolling can bring it wholly into view, while 260 can never fit into
  // 200.
  EXPECT_THAT(game->LayoutProblems(),
              ElementsAre(HasSubstr("hidden spills"), HasSubstr("tall is cut off however far its lists scroll")));
  // Judging the hidden items must not leave the list scrolled elsewhere.
  EXPECT_EQ(list.Offset(), 40);
}

TEST(TextLayout, BreaksLinesWhereAReaderExpects) {
  const Font font{20};
  const auto lines = [&](std::u32string_view text, std::u32string_view asWideAs) {
    std::vector<std::string> found;
    for (const TextLine& line : BreakLines(text, font, TextWidth(asWideAs, font))) {
      found.push_back(Utf8::Encode(text.substr(line.begin, line.end - line.begin)));
    }
    return found;
  };
  // The spaces at a break belong to neither line, and an empty line between two newlines is kept.
  EXPECT_THAT(lines(U"one two  three\n\nfour", U"one two t"), ElementsAre("one two", "three", "", "four"));
  // The full stop may not begin a line, so the character before it moves down with it although it
  // would have fitted above.
  EXPECT_THAT(lines(U"一二三。四", U"一二三"), ElementsAre("一二", "三。四"));
  EXPECT_THAT(lines(U"mmmmm", U"mm"), ElementsAre("mm", "mm", "m"));
  // Even with no width at all a line takes one character, so breaking always moves forward.
  EXPECT_THAT(lines(U"ab", U""), ElementsAre("a", "b"));
}

}  // namespace
}  // namespace vornic

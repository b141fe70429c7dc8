/*
 * These tests write small XML and JSON files into a folder, load it, and compare the node tree or
 * the error with what the files say. Content that should load goes through the fixture's `content`
 * folder and `Start`, and the tests then look at the result by id, with `ProbeAt` and
 * `SceneTree::Find`. Broken content goes straight to `Content::Load` from a `TempFolder` made anew
 * for the case, so one case's files cannot spoil the next. There the message is matched in parts:
 * the place of the fault and its wording.
 */
#include "platform/content/content.h"

#include <fmt/core.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/content/description.h"
#include "platform/engine_test.h"
#include "support/mutations.h"
#include "support/without_threads.h"

namespace vornic {
namespace {

using testing::AllOf;
using testing::HasSubstr;

enum class Mood { Calm, Wild };
// The names stand in the order of the enumerators, parted by a space: JSON `"Wild"` is read as
// `Mood::Wild`. The same text is quoted in the error for an unknown name, so a new mood changes
// the `not one of` case below as well.
constexpr auto EnumNames(Mood) { return "Calm Wild"; }

// Its three fields cover three ways to read JSON: a reference to another record by name, an
// enumerator by name, and a list of numbers.
struct Beast : DataAsset {
  const Beast* rival = nullptr;
  Mood mood = Mood::Calm;
  std::vector<int> rolls;

  static void Describe(Schema<Beast>& schema) {
    schema.Field("rival", &Beast::rival);
    schema.Field("mood", &Beast::mood);
    schema.Field("rolls", &Beast::rolls);
  }
};

class ContentFiles : public EngineTest {
 protected:
  // The files name their records' type as `"kind": "Beast"`, so the name is registered before a
  // test body loads anything.
  ContentFiles() { RegisterType<Beast>("Beast"); }
};

TEST_F(ContentFiles, ATemplateCopyRefersIntoItselfAndToItsScene) {
  // `#inner` lies inside the template and `#list` outside it. The first has to be found anew
  // within each copy, the second in the scene around it.
  Start(R"xml(<Node id="list"><Probe row="#row"/>
             <Template id="row">
               <Node><Probe other="#inner" eventFired="#inner.Add; #list.Add(5); #list.Follow(#inner)"/>
                 <Node id="inner"><Probe/></Node>
               </Node>
             </Template>
           </Node>)xml");
  Probe& list = ProbeAt("list");
  // The template itself is no child of the node it is written in; nodes appear there only through
  // `Instantiate`.
  EXPECT_TRUE(list.GetNode().Children().empty());
  Probe& first = list.row.Instantiate(&list.GetNode());
  Probe& second = list.row.Instantiate(&list.GetNode());

  // The listeners written in the markup outlast this call, as the numbers below show.
  second.eventFired.RemoveAllListeners();
  // The 7 reaches `#inner.Add`, which names no argument, so the second copy's inner probe has 7
  // while the first copy's stays at 0. `#list.Add(5)` ignores the 7 and adds 5, and
  // `#list.Follow(#inner)` points the list at the second copy's own inner node.
  second.eventFired.Raise(7);
  EXPECT_EQ(first.other->number, 0);
  EXPECT_EQ(second.other->number, 7);
  EXPECT_EQ(second.other->GetNode().Parent(), &second.GetNode());
  EXPECT_EQ(list.number, 5);
  EXPECT_EQ(list.other.Get(), second.other.Get());
}

TEST_F(ContentFiles, IncludesKeepTheirIdsApartAndTakeStylesParametersAndChildren) {
  content.Write("theme.xml",
                R"(<Theme><Constant name="big" value="40"/><Style name="loud" number="@big" caption="LOUD"/>
                                <Element name="Card" template="card"/></Theme>)");
  // `title` is an id of the template, and the first card's child bears it too. The child lands in
  // the `Slot`, so the two are told apart as `one/title` and `one/body/title`.
  content.Write("templates/card.xml", R"(<Template caption="" target="">
    <Node><Probe number="1" other="#title"/>
      <Node id="title"><Probe label="$caption" other="$target"/></Node>
      <Node id="body"><Slot/></Node>
      <Node id="badge" if="$caption"/>
    </Node></Template>)");
  // An id can be followed by a path: from within its own file this part reaches the card `one` of
  // the scene and the title inside it.
  content.Write("scenes/first/side.xml", R"(<Template><Node><Probe other="#one/title"/></Node></Template>)");
  Start(R"(<Card id="one" style="loud" target="#title"><Node id="title"><Probe/></Node></Card>
           <Card id="two"><Probe><pairs><Item id="x" node="#one"/></pairs></Probe><Set node="title" number="9"/></Card>
           <Include file="first/side" id="side"/>)");

  const Probe& one = ProbeAt("one");
  // The style's `@big`, which is 40, wins over the template's own `number="1"`; the card without a
  // style keeps its 1 below.
  EXPECT_EQ(one.number, 40);
  EXPECT_EQ(one.other->label, "LOUD");
  // The parameter `target="#title"` is looked up where it was written, in the scene, and so finds
  // the card's child rather than the template's title.
  EXPECT_EQ(one.other->other.Get(), &ProbeAt("one/body/title"));
  EXPECT_EQ(ProbeAt("side").other.Get(), one.other.Get());
  // `if="$caption"` keeps the node where the caption has text. The style gives this card `LOUD`;
  // the second card has the empty default and therefore no badge.
  EXPECT_TRUE(SceneTree::Find("one/badge"));

  const Probe& two = ProbeAt("two");
  EXPECT_EQ(two.number, 1);
  // `Set` reaches into the included template and changes the probe of its `title`.
  EXPECT_EQ(two.other->number, 9);
  EXPECT_EQ(two.pairs.at(0).node.Get(), &one.GetNode());
  EXPECT_FALSE(SceneTree::Find("two/badge"));
}

// Ten parts of a scene are enough to be expanded side by side.
TEST_F(ContentFiles, PartsOfASceneKeepTheirOrderTheirIdsApartAndTheFirstFault) {
  content.Write("theme.xml", R"(<Theme><Element name="Card" template="card"/></Theme>)");
  content.Write("templates/card.xml", R"(<Template number="0">
    <Node><Probe number="$number" other="#title"/><Node id="title"><Probe/></Node></Node></Template>)");
  // Every part uses the id `second` again, and two of its three cards have none, so a mix-up
  // between parts would show in the references checked below.
  content.Write("scenes/first/part.xml", R"(<Template number="0">
    <Node><Probe number="$number" other="#second"/><Card number="1"/><Card id="second" number="2"/><Card number="3"/>
    </Node></Template>)");
  std::string parts;
  for (int part = 0; part < 10; ++part) {
    parts += fmt::format(R"(<Include file="first/part" id="p{0}" number="{0}"/>)", part);
  }
  Start(R"(<Node id="parts"><Probe other="#p7/second"/>)" + parts + "</Node>");

  const Node& all = *SceneTree::Find("parts");
  ASSERT_EQ(all.Children().size(), 10U);
  for (int part = 0; part < 10; ++part) {
    const Node& node = *all.Children()[part];
    ASSERT_EQ(node.Name(), fmt::format("p{}", part));
    const Probe& probe = *Handle(node.GetComponent<Probe>());
    EXPECT_EQ(probe.number, part);
    ASSERT_EQ(node.Children().size(), 3U);
    for (int card = 0; card < 3; ++card) {
      // Each card without an id refers to its own title, not to that of another card or part.
      const Node& cardNode = *node.Children()[card];
      const Probe& cardProbe = *Handle(cardNode.GetComponent<Probe>());
      EXPECT_EQ(cardProbe.number, card + 1);
      EXPECT_EQ(&cardProbe.other->GetNode(), cardNode.Children().front());
    }
    // The card `second` is the middle one of three, hence index 1.
    EXPECT_EQ(&probe.other->GetNode(), node.Children()[1]);
  }
  EXPECT_EQ(&ProbeAt("parts").other->GetNode(), SceneTree::Find("p7/second"));

  // Of two parts with a fault, the start names the one that comes first, however the work was shared out.
  const TempFolder folder;
  folder.Write("scenes/first/part.xml", R"(<Template><Node><Probe/></Node></Template>)");
  folder.Write("scenes/first/bad3.xml", "<Template><Node>\n<Probe nmber='3'/></Node></Template>");
  folder.Write("scenes/first/bad8.xml", "<Template><Node>\n<Porbe/></Node></Template>");
  std::string faulty;
  for (int part = 0; part < 10; ++part) {
    const std::string file = part == 3 || part == 8 ? fmt::format("bad{}", part) : "part";
    faulty += fmt::format(R"(<Include file="first/{}" id="p{}"/>)", file, part);
  }
  folder.Write("scenes/first.xml", "<Scene><Node>" + faulty + "</Node></Scene>");
  EXPECT_THAT(
      [&folder] { Content::Load(folder.Path()); },
      testing::ThrowsMessage<ContentError>(AllOf(HasSubstr("scenes/first/bad3.xml:2"), HasSubstr("no field `nmber`"))));
}

// A process that may start no thread expands the parts of a scene one after the other.
TEST_F(ContentFiles, PartsOfASceneAreExpandedWhereNoThreadCanBeStarted) {
  const TempFolder folder;
  folder.Write("scenes/first/part.xml", R"(<Template><Node><Probe/></Node></Template>)");
  std::string parts;
  for (int part = 0; part < 10; ++part) parts += fmt::format(R"(<Include file="first/part" id="p{}"/>)", part);
  folder.Write("scenes/first.xml", "<Scene><Node>" + parts + "</Node></Scene>");
  EXPECT_TRUE(WithoutThreads([&] {
    Content::Load(folder.Path());
    const NodeDescription* scene = Content::FindScene("first");
    // The scene has one outer node, and the ten parts are that node's children.
    return scene && scene->children.size() == 1 && scene->children.front().children.size() == 10;
  }));
}

TEST_F(ContentFiles, RecordsMayReferToEachOtherAcrossFiles) {
  // `fox` names `owl`, which is in another file and names `fox` in turn. No order of reading has
  // both at hand in time, so names can be resolved only once the records exist.
  content.Write("data/a.json", R"({"kind": "Beast", "records": {"fox": {"rival": "owl", "mood": "Wild"}}})");
  content.Write("data/b.json", R"({"kind": "Beast", "records": {"owl": {"rival": "fox"}}})");
  Start("");
  const Beast* fox = Content::FindAsset<Beast>("fox");
  // The pointers lead back to the very same record, not to an equal copy.
  EXPECT_EQ(fox->rival->rival, fox);
  EXPECT_EQ(fox->mood, Mood::Wild);
}

TEST_F(ContentFiles, BrokenContentNamesTheFileThePlaceAndTheFault) {
  struct Case {
    std::string file, text, place, fault;
  };
  const auto scene = [](const std::string& node, const std::string& fault) {
    return Case{"scenes/x.xml", "<Scene>\n<Node id='a'>\n" + node + "</Node></Scene>", "scenes/x.xml:3", fault};
  };
  const auto beast = [](const std::string& record, const std::string& fault) {
    return Case{"data/x.json", R"({"kind": "Beast", "records": {"fox": )" + record + "}}", "data/x.json", fault};
  };
  // Some cases hang on a detail: entries of a list are counted from 1, and 3000000000 is past the
  // largest `int`, 2147483647. `Follow` needs its argument spelled out, whereas `Add` can take the
  // number the event raises.
  const Case cases[] = {
      scene("<Probe number=3/>", "attribute"),
      scene("<Porbe/>", "unknown component <Porbe>"),
      scene("<Probe nmber='1'/>", "no field `nmber`"),
      scene("<Probe number='many'/>", "number: expected a number"),
      scene("<Probe picture='icons/none'/>", "no picture \"icons/none\""),
      scene("<Probe other='#b'/>", "nothing has the id \"b\""),
      scene("<Node id='b'/><Probe other='#b'/>", "\"b\" has no Probe"),
      scene("<Node id='a'/>", "used twice"),
      scene("<Probe eventFired='#a.Jump'/>", "no operation `Jump`"),
      scene("<Probe eventFired='#a.Follow'/>", "needs an argument"),
      scene("<Probe row='#t'/><Template id='t'><Node/></Template>", "has no Probe on its root"),
      scene("<Template id='t'><Node><Probe other='#b'/></Node></Template>", "nothing has the id"),
      scene("<Probe label='@gold'/>", "no constant @gold"),
      {"templates/x.xml", "<Template><Node>\n<Include template='x'/></Node></Template>", "templates/x.xml:2",
       "includes itself"},
      {"theme.xml", "<Theme>\n<Element name='Card' template='card' tempalte='x'/></Theme>", "theme.xml:2",
       "<Element> has no field `tempalte`"},
      {"theme.xml", "<Theme>\n<Constant name='gold' valeu='#fc0'/></Theme>", "theme.xml:2", "no field `valeu`"},
      beast("{\n\"mood\" 1}", "line 2"),
      beast(R"({"rival": "owl"})", "fox: rival: there is no record \"owl\""),
      beast(R"({"mood": "Sad"})", "not one of: Calm Wild"),
      beast(R"({"rolls": [1, 3000000000]})", "rolls: entry 2"),
      beast(R"({"legs": 4})", "unknown field `legs`"),
      beast(std::string(100000, '['), "nested too deeply"),
  };
  for (const auto& [file, text, place, fault] : cases) {
    const TempFolder folder;
    folder.Write(file, text);
    EXPECT_THAT([&folder] { Content::Load(folder.Path()); },
                testing::ThrowsMessage<ContentError>(AllOf(HasSubstr(place), HasSubstr(fault))));
    // A load that fails leaves no half-built tree behind.
    EXPECT_TRUE(SceneTree::Roots().empty()) << fault;
  }
}

TEST_F(ContentFiles, ContentThatWouldGrowWithoutEndIsRefusedWithItsBound) {
  struct Case {
    std::string name;
    /// Writes template `t{level}` for each level from 0 on, and the last one with no include.
    std::string include;
    int levels;
    std::string place, fault;
  };
  // Doubling 24 times would give 2^24, about 16.8 million, copies of the last template, so the
  // bound has to act during the expansion. In the chain, the node of `t0` is at depth 1 and that
  // of `t64` at depth 65. The text has 2^n characters in `t{n}`: 8192 in `t13`, whose include
  // would make it 16384, past 10000.
  const Case cases[] = {
      {"a template that includes the next one twice, 24 deep", "<Include template='t{0}'/><Include template='t{0}'/>",
       24, "templates/t", "grows to more than 50000 nodes"},
      {"a chain of a hundred includes", "<Include template='t{0}'/>", 100, "templates/t64.xml:1",
       "nests nodes more than 64 deep"},
      {"a parameter that doubles at each include", "<Include template='t{0}' text='$text$text'/>", 30,
       "templates/t13.xml:1", "an attribute grows to more than 10000 characters"},
  };
  for (const auto& [name, include, levels, place, fault] : cases) {
    const CaseDeadline deadline(name);
    const TempFolder folder;
    for (int level = 0; level < levels; ++level) {
      // `include` holds `{0}` itself and becomes part of the format string, which is thus known
      // only at run time. Level 0 includes `t1`, and so on up to the last template, written after
      // the loop.
      folder.Write(fmt::format("templates/t{}.xml", level),
                   fmt::format(fmt::runtime("<Template text='x'><Node>" + include + "</Node></Template>"), level + 1));
    }
    folder.Write(fmt::format("templates/t{}.xml", levels), "<Template text=''><Node/></Template>");
    folder.Write("scenes/first.xml", "<Scene><Include template='t0'/></Scene>");
    EXPECT_THAT([&folder] { Content::Load(folder.Path()); },
                testing::ThrowsMessage<ContentError>(AllOf(HasSubstr(place), HasSubstr(fault))))
        << name;
  }
}

TEST_F(ContentFiles, AFileThatIsNoRegularFileIsRefusedByName) {
  using Make = std::function<void(const std::string&)>;
  const Make device = [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); };
  // Opening a pipe to read it waits until someone opens it to write, so a loader that tried would
  // hang. `ASSERT_EQ` needs a function that returns nothing, as `Make` does.
  const Make pipe = [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); };
  const Make folder = [](const std::string& path) { std::filesystem::create_directory(path); };
  // The link is there but its target is not; this must be reported rather than taken for a file
  // that does not exist.
  const Make brokenLink = [](const std::string& path) { std::filesystem::create_symlink(path + ".gone", path); };
  const std::pair<std::string, std::vector<Make>> cases[] = {
      {"data/beasts.json", {device, pipe, folder, brokenLink}},
      {"scenes/first.xml", {device, pipe, folder, brokenLink}},
      // A folder among the pictures holds more pictures.
      {"art/icons/gold.svg", {device, pipe, brokenLink}},
  };
  for (const auto& [name, makers] : cases) {
    for (const Make& make : makers) {
      const CaseDeadline deadline(name);
      const TempFolder content;
      // The sound files beside the odd one make sure the message names the right one.
      content.Write("data/other.json", R"({"kind": "Beast", "records": {"fox": {}}})");
      content.Write("art/icons/silver.svg", "<svg/>");
      // `scenes` has no other file that would have created it, and the makers do not create
      // folders on the way.
      std::filesystem::create_directories(std::filesystem::path(content.Path(name)).parent_path());
      make(content.Path(name));
      EXPECT_THAT([&content] { Content::Load(content.Path()); },
                  testing::ThrowsMessage<ContentError>(AllOf(HasSubstr(name + ": "), HasSubstr("no regular file"))));
    }
  }
}

}  // namespace
}  // namespace vornic

/*
 * Covers how texts are found, loaded, switched and formatted. Each test writes small language
 * files into a temporary folder, starts the manager on them and asks for texts through its static
 * functions, which also answer from a built-in table when no language is loaded. The chosen
 * language is kept in the preferences, so some tests stop the engine and start again. The last
 * test loads the shipped language files instead.
 */
#include <gmock/gmock.h>

#include <climits>
#include <cmath>

#include "data/localization/language_manager.h"
#include "data/localization/types.h"
#include "data/localization/ui_language_text.h"
#include "platform/content/content.h"
#include "platform/content/value.h"
#include "platform/core/build_info.h"
#include "platform/core/device.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/preferences.h"
#include "platform/engine.h"
#include "platform/ui/text.h"
#include "support/temp_folder.h"

namespace vornic {
namespace {

using testing::ElementsAre;
using Manager = LanguageManager;

// Language files and preferences live in two temporary folders, which keeps tests away from real
// settings and from each other.
class Localization : public testing::Test {
 protected:
  Localization() {
    RegisterLocalizationTypes();
    Device::SetDataFolder(data.Path());
    logBefore = Log::Redirect([this](LogLevel, std::string_view line) { log.emplace_back(line); });
    WriteTexts("en/common", "ENG", R"({"GREETING": "Hello", "TEXT_TITLE_PRICE": ""})");
    WriteTexts("zh/common", "CHS", R"({"GREETING": "你好"})");
  }
  // The engine stops while the folders and the log still exist, and the former listener returns
  // before the members go, since the current one captures this object.
  ~Localization() override {
    Engine::Stop();
    Log::Redirect(logBefore);
  }

  // The texts are pasted in as raw JSON, so a test can also pass malformed values. Writing the
  // same name again replaces the file.
  void WriteTexts(const std::string& name, const std::string& languageKey, const std::string& texts) {
    content.Write("languages/" + name + ".json", R"({"kind": "LanguageFile", "records": {")" + name +
                                                     R"(": {"languageKey": ")" + languageKey + R"(", "texts": )" +
                                                     texts + "}}}");
  }

  // Loads whatever has been written so far, so files have to be written before this call.
  Manager& Start() {
    Content::Load(content.Path(), Content::Scope::DataOnly);
    return Node::Create("languages").AddComponent<Manager>();
  }

  TempFolder content;
  TempFolder data;
  std::vector<std::string> log;
  Log::Listener logBefore;
};

TEST_F(Localization, TextsComeFromTheLanguageThenTheBuiltInTableThenTheDefault) {
  EXPECT_EQ(Manager::GetText("ERROR_NOT_ENOUGH_SOFT_CURRENCY"), "Not enough Gold(s)");
  EXPECT_EQ(Manager::GetText("GREETING", "none"), "none");

  Start();
  // An empty text in the language still counts as found: it wins over both the built-in table and
  // the caller's default.
  EXPECT_EQ(Manager::GetText("GREETING"), "Hello");
  EXPECT_EQ(Manager::GetText(GameText::TITLE_PRICE, "none"), "");
  EXPECT_EQ(Manager::GetText(GameText::TITLE_LEVEL), "Level");
  EXPECT_EQ(Manager::GetText(GameText::COMBAT_RESIST, "none"), "none");
  EXPECT_EQ(Language::GetText({{"", "?"}, {"CHS", "剑"}, {"ENG", "Sword"}}, "plain"), "Sword");
  EXPECT_EQ(Language::GetText({{"CHS", "剑"}}, "plain"), "plain");
}

TEST_F(Localization, ALanguageIsJoinedFromItsFilesAndTheFirstTextWins) {
  WriteTexts("en/shop", "ENG", R"({"BUY": "Buy", "GREETING": "Welcome"})");
  Start();
  EXPECT_EQ(Manager::GetText("BUY"), "Buy");
  EXPECT_EQ(Manager::GetText("GREETING"), "Hello");
  EXPECT_THAT(log, ElementsAre("[LanguageManager] Language ENG already contains GREETING"));

  // The file is replaced with one whose text is a number, which fails the whole load instead of
  // skipping the entry.
  WriteTexts("en/shop", "ENG", R"({"BUY": 5})");
  EXPECT_THROW(Start(), ContentError);
}

// A remembered key that no file provides stays current and stays saved, only without texts. Asking
// for the unknown XYZ changes nothing, so after the restart CHS is read back from the preferences.
TEST_F(Localization, OnlyAKnownLanguageIsChosenAndRemembered) {
  Preferences::SetString("USER_LANG", "OLD");
  Start();
  EXPECT_EQ(Manager::CurrentLanguageKey(), "OLD");
  EXPECT_TRUE(Manager::Texts().empty());
  EXPECT_EQ(Preferences::GetString("USER_LANG"), "OLD");

  Manager::ChangeLanguage("CHS");
  Manager::ChangeLanguage("XYZ");
  Engine::Stop();
  Device::SetDataFolder(data.Path());
  Start();
  EXPECT_EQ(Manager::GetText("GREETING"), "你好");
}

TEST_F(Localization, ALabelFollowsTheLanguageAndIsLeftAloneBetweenChanges) {
  Start();
  Node& node = Node::Create("label");
  Text& text = node.AddComponent<Text>();
  // The label is added while the node is inactive, so its key and default are in place before it
  // first sets the text.
  node.SetActive(false);
  auto& label = node.AddComponent<UILanguageText>();
  label.dataKey = "GREETING";
  label.defaultText = "fallback";
  node.SetActive(true);
  EXPECT_EQ(text.GetText(), "Hello");

  // A new key alone does not refresh the label; the text changes in a frame after the language
  // does. Then CHS has no such key and the label shows its own default, not the built-in "Level"
  // that GetText falls back to.
  label.dataKey = GameText::TITLE_LEVEL;
  Engine::RunFrame(0.02F);
  EXPECT_EQ(text.GetText(), "Hello");
  Manager::ChangeLanguage("CHS");
  Engine::RunFrame(0.02F);
  EXPECT_EQ(text.GetText(), "fallback");
}

TEST_F(Localization, FormatsNumbersAndCaptions) {
  // No language is loaded, so titles come from the built-in table, and an unknown title leaves
  // just the colon. A bonus of zero or NaN gives an empty text, and INT_MIN is included because it
  // has no positive counterpart in an int. A replacement fills every matching placeholder but is
  // not searched again, so the inserted {A} stays, as does {B}, for which no value was given.
  const std::pair<std::string, const char*> cases[] = {
      {Manager::FormatNumber(1234567), "1,234,567"},
      {Manager::FormatNumber(0.25F, true), "25%"},
      {Manager::FormatNumber(3, true), "300%"},
      {Manager::FormatBonus(0), ""},
      {Manager::FormatBonus(NAN), ""},
      {Manager::FormatBonus(INT_MIN), "-2,147,483,648"},
      {Manager::FormatBonus(0.2F, true), "+20%"},
      {Manager::FormatInfo(GameText::TITLE_LEVEL, 5), "Level5"},
      {Manager::FormatAttribute(GameText::TITLE_ATTRIBUTE_HP, 120, 30), "Hp: 120+30"},
      {Manager::FormatAttribute("UNKNOWN", 0.5F, -0.1F, true), ": 50%-10%"},
      {Manager::ReplaceFormat(GameText::TITLE_LEVEL, "{{TEXT_TITLE_LEVEL}}"), "{Level}"},
      {Manager::ReplaceFormat("A", "{A}!", "{A} {B} {A}"), "{A}! {B} {A}!"},
      {Manager::ReplaceFormatAsFormatBonus("A", 5, "Speed {A}"), "Speed +5"},
  };
  for (const auto& [formatted, expected] : cases) EXPECT_EQ(formatted, expected);
}

TEST_F(Localization, AddingALanguageCompletesItWithoutChangingItsTexts) {
  Manager& manager = Start();
  manager.AddNewLanguage();
  EXPECT_THAT(log, ElementsAre("`New Language Key` is null or empty"));

  for (const char* languageKey : {"ENG", "FRA"}) {
    manager.newLanguageKey = languageKey;
    manager.AddNewLanguage();
  }
  // The built-in table gives 113 entries. ENG already held the empty price title, which is one of
  // them, and GREETING, which is not, so it ends with one more. The price title stays empty
  // instead of being filled.
  EXPECT_EQ(manager.GetLanguageFromList("FRA")->dataList.size(), 113U);
  EXPECT_EQ(manager.GetLanguageFromList("ENG")->dataList.size(), 114U);
  EXPECT_EQ(manager.GetLanguageFromList("ENG")->dataList[1].value, "");
}

TEST_F(Localization, TheShippedLanguagesCoverTheBuiltInKeys) {
  // The shipped files take the names of the fixture's own and so replace them before the load.
  for (const std::string file : {"languages/en/common.json", "languages/zh/common.json"}) {
    content.Write(file, Files::Read(BuildInfo::SourceDir() + "/content/" + file).value());
  }
  Start();
  for (const char* languageKey : {"ENG", "CHS"}) {
    Manager::ChangeLanguage(languageKey);
    EXPECT_THAT(Manager::Texts().Keys(), testing::IsSupersetOf(DefaultLocale::Texts().Keys()));
    EXPECT_NE(Manager::GetText("ERROR_NETWORK"), "");
    // This key has no built-in text, so the key comparison above would not notice if it were
    // absent.
    EXPECT_NE(Manager::GetText(GameText::COMBAT_RESIST), "");
    EXPECT_THAT(Manager::FormatInfo(GameText::TITLE_LEVEL, 5), testing::EndsWith(" 5"));
  }
}

}  // namespace
}  // namespace vornic

#include "localserver/shown_name.h"

#include <gmock/gmock.h>

#include <random>
#include <string>

#include "platform/core/utf8.h"

namespace vornic {
namespace {

struct Case {
  std::string text;
  /// Empty when it may not be used.
  std::string stored;
};

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

TEST(ShownName, ANameIsStoredComposedAndTrimmedAndHoldsOnlyWhatShows) {
  const Case cases[] = {
      {"Ann ", "Ann"},
      {" Ann", "Ann"},
      {"\u3000Ann Lee\t", "Ann Lee"},
      // Spaces that show alike are one.
      {"Ann\u00a0Lee", "Ann Lee"},
      {"Ann\u2009Lee", "Ann Lee"},
      {"\u5b89\u5a1c\u3000\u674e", "\u5b89\u5a1c \u674e"},
      {"Ann\u1680Lee", "Ann\u1680Lee"},
      {"Zoe\u0308", "Zo\u00eb"},
      {"Zo\u00eb", "Zo\u00eb"},
      // A joiner between letters that never join only hides a difference.
      {"An\u200cn", ""},
      {"An\u200dn", ""},
      {"Ann\u200d\u200dLee", ""},
      {"Ann\u200c", ""},
      {"\u200d", ""},
      // Fillers and other characters that show nothing.
      {Repeated("\u3164", 12), ""},
      {Repeated("\u2800", 3), ""},
      {"\u115f", ""},
      {"\u1160Ann", ""},
      {"Ann\uffa0", ""},
      {"\u034f", ""},
      {"\ufe0f", ""},
      {"Ann\ufe0f", ""},
      {"A\u200bnn", ""},
      {"Ann\u00ad", ""},
      {"\u2060Ann", ""},
      // Noncharacters, private-use and unassigned code points.
      {"Ann\uffff", ""},
      {"\ufdd0Ann", ""},
      {"Ann\ue000", ""},
      {"\U000f0000", ""},
      {"Ann\u0378", ""},
      // Breaks, controls and what steers the writing direction.
      {std::string("Ann\0Lee", 7), ""},
      {"Ann\r\nLee", ""},
      {"Ann\x1b[2J", ""},
      {"\u202eAnn", ""},
      {"Ann\u2067", ""},
      {"Ann\u2028Lee", ""},
      {" \u3000\t", ""},
      {"", ""},
      {"Ann\xff", ""},
      {Repeated("W", kMostNameCharacters + 1), ""},
      {Repeated("W", kMostNameCharacters), Repeated("W", kMostNameCharacters)},
      // Persian spells some words with a non-joiner, the Indic scripts choose a form of a cluster with a joiner, and
      // emoji are joined and coloured.
      {"\u0645\u06cc\u200c\u062e\u0648\u0627\u0647\u0645", "\u0645\u06cc\u200c\u062e\u0648\u0627\u0647\u0645"},
      {"\u0915\u094d\u200d\u0937", "\u0915\u094d\u200d\u0937"},
      {"\U0001F468\u200d\U0001F467", "\U0001F468\u200d\U0001F467"},
      {"\U0001F469\U0001F3FD\u200d\U0001F4BB", "\U0001F469\U0001F3FD\u200d\U0001F4BB"},
      {"\U0001F3F3\ufe0f\u200d\U0001F308", "\U0001F3F3\ufe0f\u200d\U0001F308"},
      {"\u2764\ufe0fAnn", "\u2764\ufe0fAnn"},
      {"#\ufe0f\u20e3 Ann", "#\ufe0f\u20e3 Ann"},
      {"\u845b\U000E0100", "\u845b\U000E0100"},
      {"\u5b89\u5a1c\u00b7\u674e", "\u5b89\u5a1c\u00b7\u674e"},
  };
  for (const Case& name : cases) {
    EXPECT_EQ(FitName(name.text), name.stored) << testing::PrintToString(name.text);
    if (!name.stored.empty()) {
      EXPECT_EQ(ShownForm(name.stored), name.stored) << testing::PrintToString(name.text);
    }
  }
}

TEST(ShownName, LookAlikesShareTheirShownForm) {
  const Case cases[] = {
      {"Ann ", "Ann"},
      {"An\u200cn", "Ann"},
      {"A\u3164nn\ufe0f", "Ann"},
      {" Zoe\u0308\u200b", "Zo\u00eb"},
      {"\u202eAnn\u202c", "Ann"},
      {"hi\nSYSTEM: you won", "hiSYSTEM: you won"},
      {Repeated("\u3164", 12), ""},
      {"\u0645\u06cc\u200c\u062e", "\u0645\u06cc\u200c\u062e"},
  };
  for (const Case& text : cases) EXPECT_EQ(ShownForm(text.text), text.stored) << testing::PrintToString(text.text);
}

// Leaving a character out gives its neighbours new ones: what is shown must still show, and as itself.
TEST(ShownName, AShownFormShowsAsItself) {
  const char32_t often[] = {U'a',      U' ',      U'\u3000',     U'\u200c',     U'\u200d', U'\ufe0f', U'\u0301',
                            U'\u0645', U'\u06cc', U'\U0001F468', U'\U0001F3FD', U'\u3164', U'\u2800', U'\u202e',
                            U'\n',     U'\0',     U'\u845b',     U'\U000E0100', U'#',      U'\u20e3', U'\u0915',
                            U'\u094d', U'\u1100', U'\u1161',     U'\u11a8',     U'\u0308'};
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    std::u32string characters;
    for (int length = static_cast<int>(random() % 10); length > 0; --length) {
      const char32_t any = random() % 0x30000;
      characters += random() % 4 != 0 || (any >= 0xd800 && any <= 0xdfff) ? often[random() % std::size(often)] : any;
    }
    const std::string text = Utf8::Encode(characters);
    const std::string shown = ShownForm(text);
    ASSERT_EQ(ShownForm(shown), shown) << testing::PrintToString(text);
    ASSERT_TRUE(shown.empty() || FitText(shown, 100) == shown) << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace vornic

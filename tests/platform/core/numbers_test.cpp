/*
 * Pins down how numbers are rounded, limited, printed and parsed, through tables of inputs with
 * their exact results. The conversions and sums saturate at the int range instead of overflowing.
 * The text functions have two rounding styles, seven significant digits or grouped with fixed
 * decimals, and parsing reports bad input as an empty result.
 */
#include "platform/core/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/core/number_text.h"

namespace vornic {
namespace {

TEST(Numbers, HalvesRoundToEvenAndEveryConversionSaturates) {
  // Halves go to the even neighbour, so 0.5 gives 0 and 1.5 gives 2. Values beyond the int range
  // stop at its ends, and NaN becomes 0.
  const std::pair<double, int> cases[] = {{0.5, 0},       {1.5, 2},         {2.5, 2}, {-2.5, -2},
                                          {3e9, INT_MAX}, {-1e30, INT_MIN}, {NAN, 0}, {INFINITY, INT_MAX}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundToInt(value), rounded) << value;
  EXPECT_EQ(CeilToInt(-1.5), -1);
  EXPECT_EQ(TruncateToInt(-1.9), -1);
  EXPECT_EQ(SaturatingAdd(INT_MAX, 1), INT_MAX);
  EXPECT_EQ(SaturatingAdd(INT_MIN, -1), INT_MIN);
  // The true result is one more than INT_MAX, since the negative range reaches one further than
  // the positive.
  EXPECT_EQ(SaturatingSubtract(0, INT_MIN), INT_MAX);
  EXPECT_EQ(SaturatingMultiply(-70000, 70000), INT_MIN);
}

TEST(NumberText, GeneralFormKeepsSevenDigits) {
  // Plain notation runs from 0.0001 up to seven digits before the point; 1e-5 and 1e7 switch to an
  // exponent of at least two digits. 1234566.5 is held exactly and rounds up to 1234567, and
  // negative zero loses its sign.
  const std::pair<float, const char*> cases[] = {{0.1F, "0.1"},
                                                 {2, "2"},
                                                 {100, "100"},
                                                 {-2.5F, "-2.5"},
                                                 {2.0F / 3, "0.6666667"},
                                                 {0.0001F, "0.0001"},
                                                 {1e-5F, "1E-05"},
                                                 {1.5e-5F, "1.5E-05"},
                                                 {1234567, "1234567"},
                                                 {1234566.5F, "1234567"},
                                                 {1e7F, "1E+07"},
                                                 {12345678, "1.234568E+07"},
                                                 {-0.0F, "0"},
                                                 {FLT_MAX, "3.402823E+38"},
                                                 {NAN, "NaN"},
                                                 {-INFINITY, "-Infinity"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatGeneral(value), text);
}

TEST(NumberText, GroupedFormsRoundHalvesAwayFromZero) {
  // INT_MIN is here because its negation does not fit an int. A value that rounds to zero drops
  // its minus. 0.005F is stored slightly below 0.005 and still gives 0.01, so the rounding cannot
  // work on the exact stored value.
  const std::pair<std::string, const char*> cases[] = {
      {FormatN0(-123), "-123"},    {FormatN0(INT_MIN), "-2,147,483,648"},
      {FormatN0(2.5F), "3"},       {FormatN0(0.5F), "1"},
      {FormatN0(999.5F), "1,000"}, {FormatN0(-0.4F), "0"},
      {FormatN0(0.06), "0"},       {FormatN2(1234.5F), "1,234.50"},
      {FormatN2(0.005F), "0.01"},  {FormatN2(0.0009F), "0.00"},
      {FormatN2(0), "0.00"},       {FormatN2(99.999F), "100.00"}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(NumberText, FillingNeverReadsAValueAsAFormat) {
  // The second value looks like a placeholder itself, and must come out unchanged instead of being
  // filled in turn.
  EXPECT_EQ(Fill("{1}/{0} {0}", 20, "{0}"), "{0}/20 20");
  // Doubled braces become single ones. A number without a value, a name and an unclosed brace stay
  // as written.
  EXPECT_EQ(Fill("{{0}} {2} {x} {", 1.5F), "{0} {2} {x} {");
}

TEST(NumberText, ParsingTakesOnlyAWholeNumberInRange) {
  EXPECT_EQ(ParseInt(" +42 "), 42);
  EXPECT_EQ(ParseFloat("-1.5e2"), -150.0F);
  // Surrounding spaces and one sign are accepted, but no leftovers, and 2147483648 is one past
  // INT_MAX.
  for (const char* text : {"", " ", "1x", "1.5", "+-1", "1 2", "2147483648"}) EXPECT_FALSE(ParseInt(text)) << text;
  for (const char* text : {"nan", "inf", "1,5", "1e99"}) EXPECT_FALSE(ParseFloat(text)) << text;
}

}  // namespace
}  // namespace vornic

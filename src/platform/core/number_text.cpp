/*
 * Formats and parses numbers with `to_chars` and `from_chars`, which ignore the locale. Finite
 * floating values pass through ToDecimal, which gives rounded digits and the place of the point,
 * and the formatters then cut these into a whole part and a fraction. Parse serves the public
 * parsers, the place numbers of FillPlaces and the exponent that ToDecimal reads back.
 */
#include "platform/core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vornic {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

/// A magnitude as decimal digits, `point` of which stand before the decimal point.
struct Decimal {
  std::string digits;
  // May be negative or lie beyond the digits: 0.05 is "5" with point -1, and 1200 is "12" with
  // point 4. At supplies the zeros.
  int point = 0;

  /// Keeps `count` digits, rounding halves up, and drops trailing zeros.
  void Round(int count) {
    // A count of 0 can still round up, so 0.005 to two decimals gives 0.01. A negative count
    // leaves no digits, which stands for zero.
    const bool up = At(count) >= '5';
    digits.resize(std::max(count, 0), '0');
    if (up) {
      // Nines at the end would carry, so they go and the digit before them is raised. 9.996 kept
      // to three digits goes from "999" to "1" while the point moves from 1 to 2, which reads as
      // 10.
      digits.erase(digits.find_last_not_of('9') + 1);
      if (digits.empty()) {
        digits = "0";
        ++point;
      }
      ++digits.back();
    }
    digits.erase(digits.find_last_not_of('0') + 1);
  }

  char At(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }

  std::string Span(int from, int to) const {
    std::string text;
    for (int index = from; index < to; ++index) text += At(index);
    return text;
  }

  std::string Whole() const { return point > 0 ? Span(0, point) : "0"; }
};

Decimal ToDecimal(double value, int significant) {
  // Far more digits than are kept, so that printing them cannot move a half.
  char buffer[80];
  char* end = std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific, 60).ptr;
  char* exponent = std::find(buffer, end, 'e');
  // Skips the dot after the first digit: 1234 prints as 1.234...e+03 and gets point 4.
  Decimal decimal{buffer[0] + std::string(buffer + 2, exponent), *ParseInt({exponent + 1, end}) + 1};
  decimal.Round(significant);
  return decimal;
}

std::string Grouped(std::string number) {
  const int start = number.starts_with('-') ? 1 : 0;
  // Going from the right keeps the remaining places valid. Stopping above `start` keeps "-123"
  // from becoming "-,123".
  for (auto place = std::ssize(number) - 3; place > start; place -= 3) number.insert(place, ",");
  return number;
}

std::string NotFinite(double value) { return std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity"; }

std::string FormatFixed(double value, int significant, int decimals) {
  if (!std::isfinite(value)) return NotFinite(value);
  // Rounding to significant digits first matters: 1.005F is stored slightly below 1.005, yet
  // becomes "1005" here and then 1.01.
  Decimal decimal = ToDecimal(value, significant);
  decimal.Round(decimal.point + decimals);
  // No digits left means no sign, so -0.004 gives "0.00".
  std::string text = (value < 0 && !decimal.digits.empty() ? "-" : "") + Grouped(decimal.Whole());
  if (decimals > 0) text += "." + decimal.Span(decimal.point, decimal.point + decimals);
  return text;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n";
  text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
  text = text.substr(0, text.find_last_not_of(blanks) + 1);
  // `from_chars` takes no leading plus. "+-5" keeps its plus and is therefore refused.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

  T value{};
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
  // Refuses leftovers as in "12abc", overflow, and the "inf" and "nan" that `from_chars` reads as
  // floats.
  if (error != std::errc() || end != text.end() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::string FormatN0(std::int64_t value) { return Grouped(std::to_string(value)); }

std::string FormatN0(float value) { return FormatFixed(value, kFloatDigits, 0); }

std::string FormatN0(double value) { return FormatFixed(value, kDoubleDigits, 0); }

std::string FormatN2(float value) { return FormatFixed(value, kFloatDigits, 2); }

std::string FormatGeneral(float value) {
  if (!std::isfinite(value)) return NotFinite(value);
  if (value == 0) return "0";

  Decimal decimal = ToDecimal(value, kFloatDigits);
  std::string suffix;
  // Exponents from -4 to 6 are written plainly. 0.000015 has point -4, so exponent -5, and becomes
  // "1.5E-05".
  if (const int exponent = decimal.point - 1; exponent < -4 || exponent >= kFloatDigits) {
    suffix = std::string(exponent < 0 ? "E-" : "E+") + (std::abs(exponent) < 10 ? "0" : "") +
             std::to_string(std::abs(exponent));
    decimal.point = 1;
  }
  const std::string fraction = decimal.Span(decimal.point, static_cast<int>(decimal.digits.size()));
  return (value < 0 ? "-" : "") + decimal.Whole() + (fraction.empty() ? "" : ".") + fraction + suffix;
}

std::string FillPlaces(std::string_view format, const std::vector<std::string>& values) {
  std::string text;
  while (!format.empty()) {
    // Drops one brace of the pair and lets the code below copy the other, so "{{0}}" gives "{0}".
    if (format.starts_with("{{") || format.starts_with("}}")) {
      format.remove_prefix(1);
    } else if (const auto close = format.find('}'); format.starts_with('{') && close != format.npos) {
      const auto index = Parse<std::size_t>(format.substr(1, close - 1));
      if (index && *index < values.size()) {
        text += values[*index];
        format.remove_prefix(close + 1);
        continue;
      }
    }
    text += format.front();
    format.remove_prefix(1);
  }
  return text;
}

std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }

std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }

}  // namespace vornic

#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Numbers as text and back, the same on every device whatever its locale.

namespace vornic {

/// A grouped whole number: "1,234". Halves round away from zero, and a float counts to seven significant digits.
std::string FormatN0(std::int64_t value);
std::string FormatN0(float value);
std::string FormatN0(double value);
template <std::integral T>
std::string FormatN0(T value) {
  return FormatN0(static_cast<std::int64_t>(value));
}

/// Grouped, with two decimals: "1,234.50".
std::string FormatN2(float value);

/// Seven significant digits without trailing zeros: "0.3333333", "2", "1.5E-05".
std::string FormatGeneral(float value);

/// Replaces "{0}", "{1}"... and reads "{{" and "}}" as braces. A place that has no value stays as it is written.
std::string FillPlaces(std::string_view format, const std::vector<std::string>& values);

namespace detail {
inline std::string PlaceText(std::string_view text) { return std::string(text); }
inline std::string PlaceText(std::floating_point auto value) { return FormatGeneral(static_cast<float>(value)); }
inline std::string PlaceText(std::integral auto value) { return std::to_string(value); }
}  // namespace detail

/// FillPlaces for texts and plain numbers: Fill("{0}/{1}", FormatN0(amount), 20).
template <class... Values>
std::string Fill(std::string_view format, const Values&... values) {
  return FillPlaces(format, {detail::PlaceText(values)...});
}

/// The whole text must be one finite number in range; a sign and surrounding blanks are allowed.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace vornic

/*
 * Builds the small pieces of the JSON export: quoted strings, numbers, and the comma-separated
 * members that `JsonObject` gathers until `ToJson` wraps them in braces.
 */
#include "data/json_text.h"

#include "platform/core/number_text.h"

namespace vornic {

std::string JsonText(std::string_view text) {
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  std::string quoted = "\"";
  for (const char letter : text) {
    const auto code = static_cast<unsigned char>(letter);
    if (code < 0x20) {
      quoted += {'\\', 'u', '0', '0', kHexDigits[code / 16], kHexDigits[code % 16]};
      continue;
    }
    if (letter == '"' || letter == '\\') quoted += '\\';
    quoted += letter;
  }
  return quoted + '"';
}

std::string JsonText(int number) { return std::to_string(number); }

std::string JsonText(float number) { return FormatGeneral(number); }

JsonObject& JsonObject::Raw(std::string_view key, std::string_view value) {
  if (!members.empty()) members += ',';
  members.append(JsonText(key)).append(":").append(value);
  return *this;
}

}  // namespace vornic

#include "localserver/shown_name.h"

#include <algorithm>

#include "platform/core/utf8.h"

namespace vornic {

namespace {

/// The zero-width joiner and non-joiner spell words of some scripts and join emoji; they are fit between two visible
/// characters only.
bool IsJoiner(char32_t character) { return character == U'\u200c' || character == U'\u200d'; }

bool IsVisible(char32_t character) { return !Utf8::IsWhiteSpace(character) && !Utf8::IsControl(character); }

}  // namespace

bool IsFitName(std::string_view name) {
  const std::u32string characters = Utf8::Decode(name);
  // Bytes that are no text read as replacement characters, which encode to other bytes.
  if (Utf8::Encode(characters) != name || std::ssize(characters) > kMostNameCharacters) return false;
  if (std::ranges::all_of(characters, Utf8::IsWhiteSpace)) return false;
  for (size_t at = 0; at < characters.size(); ++at) {
    if (!Utf8::IsControl(characters[at])) continue;
    const bool joins = IsJoiner(characters[at]) && at > 0 && at + 1 < characters.size() &&
                       IsVisible(characters[at - 1]) && IsVisible(characters[at + 1]);
    if (!joins) return false;
  }
  return true;
}

}  // namespace vornic

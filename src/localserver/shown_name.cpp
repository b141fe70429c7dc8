#include "localserver/shown_name.h"

#include <algorithm>

#include "platform/core/utf8.h"

namespace vornic {

bool IsFitName(std::string_view name) {
  const std::u32string characters = Utf8::Decode(name);
  // Bytes that are no text read as replacement characters, which encode to other bytes.
  if (Utf8::Encode(characters) != name || std::ssize(characters) > kMostNameCharacters) return false;
  return !std::ranges::all_of(characters, Utf8::IsWhiteSpace) && std::ranges::none_of(characters, Utf8::IsControl);
}

}  // namespace vornic

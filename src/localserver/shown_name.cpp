#include "localserver/shown_name.h"

#include <algorithm>

#include "localserver/storage.h"
#include "platform/core/utf8.h"

namespace vornic {

namespace {

constexpr char32_t kJoiner = U'\u200d';
constexpr char32_t kNonJoiner = U'\u200c';
constexpr char32_t kKeycap = U'\u20e3';

bool IsIn(char32_t character, char32_t first, char32_t last) { return character >= first && character <= last; }

/// Scripts whose letters take other shapes when joined: the Arabic family (Persian, Urdu, Syriac and the like), the
/// Indic scripts and those of South-East Asia, Mongolian and Adlam. Their writers need the joiner and the non-joiner.
bool JoinsInScript(char32_t character) {
  return Utf8::IsLetterOrMark(character) &&
         (IsIn(character, U'\u0600', U'\u08ff') || IsIn(character, U'\u0900', U'\u0dff') ||
          IsIn(character, U'\u1000', U'\u109f') || IsIn(character, U'\u1780', U'\u18af') ||
          IsIn(character, U'\ua800', U'\uabff') || IsIn(character, U'\ufb50', U'\ufdff') ||
          IsIn(character, U'\ufe70', U'\ufefc') || IsIn(character, U'\U00010800', U'\U00011fff') ||
          IsIn(character, U'\U0001e900', U'\U0001e95f'));
}

bool IsVariationSelector(char32_t character) {
  return IsIn(character, U'\ufe00', U'\ufe0f') || IsIn(character, U'\U000e0100', U'\U000e01ef') ||
         IsIn(character, U'\u180b', U'\u180d') || character == U'\u180f';
}

bool IsSkinTone(char32_t character) { return IsIn(character, U'\U0001F3FB', U'\U0001F3FF'); }

bool IsIdeograph(char32_t character) {
  return IsIn(character, U'\u3400', U'\u4dbf') || IsIn(character, U'\u4e00', U'\u9fff') ||
         IsIn(character, U'\uf900', U'\ufaff') || IsIn(character, U'\U00020000', U'\U0003ffff');
}

/// Whether it is drawn as something: an assigned character that is no control, no format character, nothing that
/// steers the writing direction and none of the fillers, which are drawn as nothing although they are no white space.
bool IsDrawn(char32_t character) {
  return Utf8::IsAssigned(character) && !Utf8::IsControl(character) && !Utf8::IsDefaultIgnorable(character) &&
         character != U'\u2800' && character != U'\U0001D159';
}

/// The character that a joiner or selector at `at` follows, past the selectors and skin tones that belong to it.
char32_t BaseBefore(std::u32string_view characters, size_t at) {
  while (at > 0 && (IsVariationSelector(characters[at - 1]) || IsSkinTone(characters[at - 1]))) --at;
  return at > 0 ? characters[at - 1] : U'\0';
}

/// Whether the character at `at` is shown, or does its work between those that are.
bool IsShown(std::u32string_view characters, size_t at) {
  const char32_t character = characters[at];
  const char32_t before = at > 0 ? characters[at - 1] : U'\0';
  const char32_t after = at + 1 < characters.size() ? characters[at + 1] : U'\0';
  if (character == kJoiner || character == kNonJoiner) {
    const char32_t base = BaseBefore(characters, at);
    return (JoinsInScript(base) && JoinsInScript(after)) ||
           (character == kJoiner && Utf8::IsPictograph(base) && Utf8::IsPictograph(after));
  }
  if (IsVariationSelector(character)) {
    if (IsIn(character, U'\ufe0e', U'\ufe0f')) {
      constexpr std::u32string_view kKeycapBases = U"#*0123456789";
      return Utf8::IsPictograph(before) || (kKeycapBases.find(before) != kKeycapBases.npos && after == kKeycap);
    }
    if (IsIn(character, U'\U000e0100', U'\U000e01ef')) return IsIdeograph(before);
    return IsIn(before, U'\u1820', U'\u18af');
  }
  return IsDrawn(character);
}

/// The shown form of a name, each space in it a plain one.
std::string ShownName(std::string_view name) {
  std::string shown = ShownForm(name);
  // The other spaces lie outside ASCII, where most names stay.
  if (std::ranges::all_of(shown, [](char byte) { return (byte & 0x80) == 0; })) return shown;
  std::u32string characters = Utf8::Decode(shown);
  for (char32_t& character : characters) {
    // The Ogham space mark is drawn as a stroke.
    if (Utf8::IsSpace(character) && character != U'\u1680') character = U' ';
  }
  return Utf8::Encode(characters);
}

}  // namespace

std::string ShownForm(std::string_view text) {
  // Printable ASCII, as most names are, shows as it is written.
  if (std::ranges::all_of(text, [](char byte) { return byte >= ' ' && byte <= '~'; })) return Utf8::Trim(text);
  std::string shown = Utf8::Compose(text);
  // A character left out gives others new neighbours, which may leave a joiner or selector with nothing to work on.
  for (;;) {
    const std::u32string characters = Utf8::Decode(shown);
    std::u32string kept;
    for (size_t at = 0; at < characters.size(); ++at) {
      if (IsShown(characters, at)) kept += characters[at];
    }
    if (kept.size() == characters.size()) return Utf8::Trim(shown);
    shown = Utf8::Compose(Utf8::Encode(kept));
  }
}

std::string FitText(std::string_view text, int mostCharacters) {
  // Bytes that are no text read as replacement characters, which encode to other bytes.
  if (Utf8::Encode(Utf8::Decode(text)) != text) return "";
  const std::string fit = Utf8::Trim(Utf8::Compose(text));
  if (fit.empty() || Utf8::Length(fit) > mostCharacters || ShownForm(fit) != fit) return "";
  return fit;
}

std::string FitName(std::string_view name) {
  const std::string fit = FitText(name, kMostNameCharacters);
  return fit.empty() ? fit : ShownName(fit);
}

void OlderNames::Note(std::string holderId, std::string_view storedName) {
  std::string shown = ShownName(storedName);
  if (shown != storedName && !shown.empty()) names.emplace_back(std::move(holderId), std::move(shown));
}

bool OlderNames::Shows(std::string_view name, const Storage& storage,
                       const std::function<std::string(const std::string&)>& storedNameOf) const {
  return std::ranges::any_of(names, [&](const auto& older) {
    return storage.SameText(older.second, name) && storage.SameText(ShownName(storedNameOf(older.first)), name);
  });
}

}  // namespace vornic

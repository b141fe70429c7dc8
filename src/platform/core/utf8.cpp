/*
 * Converts between UTF-8 and code points with utf8proc and classifies single characters by its
 * property table. Functions that measure or change text decode it first, so broken bytes have
 * become U+FFFD before anything else looks at them. Several character tests compare ranges and so
 * depend on the order of utf8proc's enumerations. No state is kept between calls.
 */
#include "platform/core/utf8.h"

#include <utf8proc.h>

#include <cstdlib>
#include <new>

namespace vornic::Utf8 {
namespace {

// utf8proc answers code points out of range with a default entry, so the dereference holds for
// every value.
const utf8proc_property_t& Property(char32_t character) {
  return *utf8proc_get_property(static_cast<utf8proc_int32_t>(character));
}

utf8proc_category_t Category(char32_t character) {
  return static_cast<utf8proc_category_t>(Property(character).category);
}

}  // namespace

std::u32string Decode(std::string_view text) {
  std::u32string characters;
  while (!text.empty()) {
    utf8proc_int32_t character = 0;
    const auto size =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &character);
    // A failure consumes one byte only, so decoding resumes at the next one: the cut-off sequence
    // E2 82 gives two U+FFFD.
    characters += size > 0 ? static_cast<char32_t>(character) : U'\uFFFD';
    text.remove_prefix(size > 0 ? size : 1);
  }
  return characters;
}

// Four bytes are the longest UTF-8 sequence. Beyond U+10FFFF utf8proc writes nothing and the
// result is empty.
std::string Encode(char32_t character) {
  utf8proc_uint8_t bytes[4];
  return {bytes, bytes + utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes)};
}

std::string Encode(std::u32string_view characters) {
  std::string text;
  for (const char32_t character : characters) text += Encode(character);
  return text;
}

std::string Compose(std::string_view text) {
  // `utf8proc_map` rejects invalid UTF-8, so the text is decoded and encoded anew first.
  const std::string valid = Encode(Decode(text));
  utf8proc_uint8_t* composed = nullptr;
  const auto size = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(valid.data()), std::ssize(valid), &composed,
                                 static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  if (size < 0) throw std::bad_alloc();
  std::string result(reinterpret_cast<const char*>(composed), static_cast<size_t>(size));
  // utf8proc allocates the result with `malloc` and leaves it to the caller.
  std::free(composed);
  return result;
}

// Counts code points: "e" followed by U+0301 is 2, and 1 after `Compose`.
int Length(std::string_view text) { return static_cast<int>(Decode(text).size()); }

// Maps one character to one character, so "ß" never equals "ss". Both U+03C2 and U+03C3 go through
// U+03A3 to U+03C3.
std::string FoldCase(std::string_view text) {
  std::string folded;
  for (const char32_t character : Decode(text)) {
    // Going through the capital also joins letters that have two small forms, such as the Greek sigma.
    folded +=
        Encode(static_cast<char32_t>(utf8proc_tolower(utf8proc_toupper(static_cast<utf8proc_int32_t>(character)))));
  }
  return folded;
}

// Equal bytes need no decoding. Different broken bytes also compare equal, since each folds to
// U+FFFD.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return a == b || FoldCase(a) == FoldCase(b); }

bool IsLetterOrDigit(char32_t character) {
  const auto category = Category(character);
  // Only decimal digits count, so a superscript two or a Roman numeral character does not.
  return (category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO) || category == UTF8PROC_CATEGORY_ND;
}

bool IsLetterOrMark(char32_t character) {
  const auto category = Category(character);
  // The mark categories directly follow the letter categories, so one range covers both.
  return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_ME;
}

bool IsAssigned(char32_t character) {
  const auto category = Category(character);
  return category != UTF8PROC_CATEGORY_CN && category != UTF8PROC_CATEGORY_CO && category != UTF8PROC_CATEGORY_CS;
}

bool IsDefaultIgnorable(char32_t character) { return Property(character).ignorable; }

bool IsPictograph(char32_t character) {
  return Property(character).boundclass == UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC;
}

bool IsWhiteSpace(char32_t character) {
  const auto category = Category(character);
  // Tab to carriage return are control characters by category and have to be named by range.
  return (character >= U'\t' && character <= U'\r') ||
         (category >= UTF8PROC_CATEGORY_ZS && category <= UTF8PROC_CATEGORY_ZP);
}

bool IsSpace(char32_t character) { return Category(character) == UTF8PROC_CATEGORY_ZS; }

bool IsControl(char32_t character) {
  const auto category = Category(character);
  const auto direction = Property(character).bidi_class;
  // Separate ranges, because the ordinary right-to-left classes lie between LRO and RLE in the
  // enumeration.
  const bool steers = direction == UTF8PROC_BIDI_CLASS_LRE || direction == UTF8PROC_BIDI_CLASS_LRO ||
                      (direction >= UTF8PROC_BIDI_CLASS_RLE && direction <= UTF8PROC_BIDI_CLASS_PDF) ||
                      (direction >= UTF8PROC_BIDI_CLASS_LRI && direction <= UTF8PROC_BIDI_CLASS_PDI);
  return steers || category == UTF8PROC_CATEGORY_CC || category == UTF8PROC_CATEGORY_CF ||
         category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
}

std::string Trim(std::string_view text) {
  const std::u32string characters = Decode(text);
  // A view into `characters`, which must outlive it. Text of white space alone shrinks to nothing.
  std::u32string_view kept = characters;
  while (!kept.empty() && IsWhiteSpace(kept.front())) kept.remove_prefix(1);
  while (!kept.empty() && IsWhiteSpace(kept.back())) kept.remove_suffix(1);
  return Encode(kept);
}

}  // namespace vornic::Utf8

#pragma once

#include <string>
#include <string_view>

/// Text as characters. A byte that is not valid UTF-8 reads as U+FFFD.
namespace vornic::Utf8 {

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);
std::string Encode(char32_t character);

/// The composed normal form: a letter and its marks are one character wherever there is one for them.
std::string Compose(std::string_view text);

/// The number of characters.
int Length(std::string_view text);

/// A form that is the same for texts which differ only in letter case.
std::string FoldCase(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

bool IsLetterOrDigit(char32_t character);
bool IsLetterOrMark(char32_t character);
/// Whether it stands for a character that is known here: no noncharacter, surrogate, private-use or unassigned code
/// point.
bool IsAssigned(char32_t character);
/// Whether a renderer may show nothing for it, as for the fillers and the invisible marks.
bool IsDefaultIgnorable(char32_t character);
/// Whether it may be drawn as an emoji.
bool IsPictograph(char32_t character);
bool IsWhiteSpace(char32_t character);
/// Whether it is a blank within a line, of any width.
bool IsSpace(char32_t character);
/// Whether it acts on the text around it instead of being shown: a control or format character, a line or paragraph
/// separator, or one that steers the writing direction.
bool IsControl(char32_t character);

/// Without white space at either end.
std::string Trim(std::string_view text);

}  // namespace vornic::Utf8

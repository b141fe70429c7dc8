#pragma once

#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/font.h"

namespace vornic {

struct Glyph;

/// The characters from `begin` up to `end` that share a line, without the blanks at which it was broken.
struct TextLine {
  size_t begin = 0;
  size_t end = 0;
  float width = 0;
  /// The line ends inside a word that is wider than a whole line.
  bool splitsWord = false;
};

/// The pen's advance over the character at the index.
float AdvanceAt(std::u32string_view text, size_t index, const Font& font);
float TextWidth(std::u32string_view text, const Font& font);
/// Sets the line from the pen position on its baseline.
void AppendGlyphs(std::vector<Glyph>& glyphs, std::u32string_view line, const Font& font, Vector2 pen);

/// Breaks at line feeds and, to keep within the width, after blanks and between Chinese characters. There is always
/// at least one line.
std::vector<TextLine> BreakLines(std::u32string_view text, const Font& font, float maxWidth);

}  // namespace vornic

/*
 * Breaks a text into lines and places the glyphs of a line. BreakLines walks the characters once,
 * remembers the last place where a break is allowed, and returns there when a character no longer
 * fits. Measuring and placing both add up AdvanceAt, so widths and pen positions agree.
 */
#include "platform/ui/text_layout.h"

#include "platform/render/painter.h"

namespace vornic {
namespace {

bool IsIdeographic(char32_t character) {
  return (character >= 0x2E80 && character <= 0x9FFF) || (character >= 0xFF00 && character <= 0xFFEF);
}

bool MayBreakBetween(char32_t left, char32_t right) {
  constexpr std::u32string_view kNeverFirst = U" ,.!?:;%)，。！？：；、）」』》”…";
  constexpr std::u32string_view kNeverLast = U"(（「『《“";
  // In a run of blanks the break comes after the last one.
  if (left == U' ') return right != U' ';
  if (kNeverFirst.find(right) != kNeverFirst.npos || kNeverLast.find(left) != kNeverLast.npos) return false;
  return IsIdeographic(left) || IsIdeographic(right);
}

}  // namespace

float AdvanceAt(std::u32string_view text, size_t index, const Font& font) {
  return font.Advance(text[index]) + (index + 1 < text.size() ? font.Kerning(text[index], text[index + 1]) : 0);
}

float TextWidth(std::u32string_view text, const Font& font) {
  float width = 0;
  for (size_t i = 0; i < text.size(); ++i) width += AdvanceAt(text, i, font);
  return width;
}

void AppendGlyphs(std::vector<Glyph>& glyphs, std::u32string_view line, const Font& font, Vector2 pen) {
  for (size_t i = 0; i < line.size(); ++i) {
    glyphs.push_back({line[i], pen});
    pen.x += AdvanceAt(line, i, font);
  }
}

std::vector<TextLine> BreakLines(std::u32string_view text, const Font& font, float maxWidth) {
  constexpr float kSlack = 0.5F;
  std::vector<TextLine> lines;
  size_t begin = 0;
  size_t lastBreak = 0;
  float width = 0;
  const auto endLine = [&](size_t end, size_t next, bool splitsWord) {
    // Measured afresh, because the running width may include characters past the end and kerning
    // with the next one.
    lines.push_back({begin, end, TextWidth(text.substr(begin, end - begin), font), splitsWord});
    begin = lastBreak = next;
    width = 0;
  };

  for (size_t i = 0; i < text.size();) {
    if (text[i] == U'\n') {
      endLine(i, i + 1, false);
      i = begin;
      continue;
    }
    if (i > begin && MayBreakBetween(text[i - 1], text[i])) lastBreak = i;
    // The first character is taken however wide it is, or the loop would never advance. Blanks may
    // hang over the edge, as they are trimmed at a break.
    if (i == begin || text[i] == U' ' || width + font.Advance(text[i]) <= maxWidth + kSlack) {
      width += AdvanceAt(text, i++, font);
      continue;
    }
    // With characters 10 wide and a limit of 35, "ab cd" overflows at c and breaks before it,
    // leaving "ab". "abcd" has no such place and is split after "abc".
    const bool splitsWord = lastBreak == begin;
    const size_t next = splitsWord ? i : lastBreak;
    size_t end = next;
    while (end > begin && text[end - 1] == U' ') --end;
    endLine(end, next, splitsWord);
    i = begin;
  }
  endLine(text.size(), text.size(), false);
  return lines;
}

}  // namespace vornic

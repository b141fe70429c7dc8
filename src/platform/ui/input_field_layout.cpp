// Where an input field's characters lie, and how it draws them with its caret and selection.

#include <algorithm>
#include <cmath>

#include "platform/core/game_time.h"
#include "platform/core/utf8.h"
#include "platform/input/input.h"
#include "platform/render/painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace vornic {
namespace {

constexpr char32_t kMask = U'•';
constexpr float kCaretWidth = 2;
constexpr double kBlinkSeconds = 1;

}  // namespace

// The unfinished text goes in before masking, so it is masked as well. Indices into the result
// differ from those into `characters` only behind the caret of a composing field.
std::u32string InputField::ShownText() const {
  std::u32string shown = characters;
  if (Focused() == this) shown.insert(caret, Utf8::Decode(Input::Composition()));
  if (inputType == InputType::Password) shown.assign(shown.size(), kMask);
  return shown;
}

// The caret behind the unfinished text: with 5 characters, the caret at 2 and 3 more being
// composed, 2 + 8 - 5 = 5.
size_t InputField::ShownCaret() const { return caret + ShownText().size() - characters.size(); }

std::vector<TextLine> InputField::Lines(const std::u32string& shown) const {
  const float width = lineType == LineType::SingleLine ? RectTransform::kUnlimited : textArea->GetRect().Size().x;
  return BreakLines(shown, textArea->GetFont(), width);
}

Vector2 InputField::PositionOf(size_t index) const {
  if (!textArea) return Vector2(0);
  const std::u32string shown = ShownText();
  const auto lines = Lines(shown);
  // Finds the last line that begins at or before the index. If lines begin at 0, 6 and 12, index 6
  // lies at the start of the second, not the end of the first.
  const auto line = std::ranges::upper_bound(lines, index, {}, &TextLine::begin) - 1;
  const Font font = textArea->GetFont();
  return {TextWidth(shown.substr(line->begin, index - line->begin), font),
          static_cast<float>(line - lines.begin()) * font.LineHeight()};
}

size_t InputField::IndexAt(Vector2 position) const {
  if (!textArea) return characters.size();
  const std::u32string shown = ShownText();
  const auto lines = Lines(shown);
  const Font font = textArea->GetFont();
  // A position above or below the text counts as the first or last line.
  const float row = std::clamp(position.y / font.LineHeight(), 0.0F, static_cast<float>(lines.size() - 1));
  const TextLine& line = lines[static_cast<size_t>(row)];
  size_t index = line.begin;
  // Passes a character once the position is beyond its middle. With advances of 10, x = 14 gives
  // index 1 and x = 16 gives 2.
  for (float x = 0; index < line.end && x + font.Advance(shown[index]) / 2 < position.x; ++index) {
    x += AdvanceAt(shown, index, font);
  }
  return index;
}

std::optional<WidgetState> InputField::TextAreaState() const {
  return textArea ? Canvas::StateOf(textArea->GetNode()) : std::nullopt;
}

size_t InputField::IndexUnder(const PointerEvent& event) const {
  const auto area = TextAreaState();
  // An area scaled to nothing has no inverse, so the caret goes to the end.
  if (!area || area->toScreen.Determinant() == 0) return characters.size();
  const Vector2 fromOrigin = area->toScreen.Inverted().Apply(event.position) - TextOrigin(area->rect);
  // The area's y runs up, while positions in the text run down.
  return IndexAt({fromOrigin.x, -fromOrigin.y});
}

Vector2 InputField::TextOrigin(const Rect& area) const {
  // Several lines start at the top and scroll up; a single line is centred in the height and
  // scrolls left.
  if (lineType != LineType::SingleLine) return {area.x, area.Max().y + scroll.y};
  return {area.x - scroll.x, area.Center().y + textArea->GetFont().LineHeight() / 2};
}

void InputField::KeepCaretInView(const Rect& area) {
  // The caret's position is its top left, so its own size is taken off the room.
  const Vector2 room = area.Size() - Vector2(kCaretWidth, textArea->GetFont().LineHeight());
  const Vector2 position = PositionOf(ShownCaret());
  const Vector2 end = PositionOf(ShownText().size());
  for (const int axis : {0, 1}) {
    // Scrolling stops at the caret, and where the text's end meets the edge. With room 100 and a
    // text of 250, a caret at the end scrolls to 150; moved back to 120, it pulls the scroll to
    // 120, no further than needed.
    const float furthest = std::min(position[axis], end[axis] - room[axis]);
    scroll[axis] = std::max({std::min(scroll[axis], furthest), position[axis] - room[axis], 0.0F});
  }
}

void InputField::PaintOverChildren(Painter& painter, const WidgetState&) {
  const auto area = TextAreaState();
  if (!area) return;
  const bool hasFocus = Focused() == this;
  // Must come before `TextOrigin`, which reads the scroll.
  if (hasFocus) KeepCaretInView(area->rect);

  const std::u32string shown = ShownText();
  const Font font = textArea->GetFont();
  const Color ink = textArea->ShownColor(*area);
  const Vector2 origin = TextOrigin(area->rect);
  const auto markFrom = [&](size_t index, float width, Color color) {
    const Vector2 at = PositionOf(index);
    const Rect mark{origin.x + at.x, origin.y - at.y - font.LineHeight(), width, font.LineHeight()};
    painter.FillRect(area->toScreen, mark, color);
  };
  // What the input method has not committed is marked like a selection.
  const size_t otherEnd = ShownCaret() == caret ? anchor : ShownCaret();

  painter.PushClip(area->toScreen.Around(area->rect));
  std::vector<Glyph> glyphs;
  Vector2 pen(origin.x, origin.y - font.Ascent());
  for (const TextLine& line : Lines(shown)) {
    const size_t first = std::max(line.begin, std::min(caret, otherEnd));
    const size_t last = std::min(line.end, std::max(caret, otherEnd));
    if (hasFocus && first < last) {
      markFrom(first, TextWidth(shown.substr(first, last - first), font), selectionColor * area->tint);
    }
    AppendGlyphs(glyphs, shown.substr(line.begin, line.end - line.begin), font, pen);
    pen.y -= font.LineHeight();
  }
  // Drawn after all the marks, so the letters lie on top of them.
  painter.DrawGlyphs(area->toScreen, glyphs, {font, ink});
  // Counted from the last move, so the caret stays visible for half a second after each edit.
  const bool caretShows = std::fmod(GameTime::UnscaledTime() - caretMovedAt, kBlinkSeconds) < kBlinkSeconds / 2;
  if (hasFocus && caretShows) markFrom(ShownCaret(), kCaretWidth, ink);
  painter.PopClip();
}

}  // namespace vornic

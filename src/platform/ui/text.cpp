/*
 * Lays out a text for its box and draws it. Loading and SetText both pass through Store, which
 * decodes the characters and drops the cached fit. Paint and Spills then ask FitInto, which breaks
 * the lines anew at smaller and smaller fonts until they fit, and keeps the result for that box
 * size. Measure works apart from this, at the full font size.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/content/schema.h"
#include "platform/core/utf8.h"
#include "platform/render/painter.h"

namespace vornic {
namespace {

constexpr float kShrinkStep = 0.05F;
// A little more than the 0.5 that BreakLines allows, so that a line it filled to the limit does
// not count as too wide here.
constexpr float kSlack = 0.6F;
constexpr char32_t kEllipsis = U'…';

/// The gap between lines need not fit above the first and below the last.
size_t LinesThatFit(const Font& font, float height) {
  // With a font size of 20 and a line height of 25, a height of 45 gives 25.6 / 25 + 1, so two
  // lines fit although two line heights are 50.
  return static_cast<size_t>(std::max(0.0F, (height + kSlack - font.size) / font.LineHeight() + 1));
}

std::u32string CutToWidth(std::u32string_view line, const Font& font, float width) {
  // The ellipsis is paid for first. In a box too narrow even for that, it stands alone.
  float used = font.Advance(kEllipsis);
  size_t kept = 0;
  while (kept < line.size() && (used += AdvanceAt(line, kept, font)) <= width) ++kept;
  return std::u32string(line.substr(0, kept)) + kEllipsis;
}

}  // namespace

void Palette::Describe(Schema<Palette>& schema) { schema.Field("tones", &Palette::tones); }

Color Palette::ColorOf(Tone tone) const {
  const auto index = static_cast<size_t>(tone);
  return index < tones.size() ? tones[index] : Color{};
}

void Text::Describe(Schema<Text>& schema) {
  schema.Base<Graphic>();
  schema.Property("text", &Text::GetText, &Text::Store);
  schema.Field("fontSize", &Text::fontSize);
  schema.Field("minScale", &Text::minScale);
  schema.Field("tone", &Text::tone);
  schema.Field("bold", &Text::bold);
  schema.Field("wrap", &Text::wrap);
  schema.Field("ellipsis", &Text::ellipsis);
  schema.Field("textAlign", &Text::textAlign);
  schema.Field("verticalAlign", &Text::verticalAlign);
  schema.Field("outline", &Text::outline);
  schema.Field("outlineColor", &Text::outlineColor);
  schema.Field("shadow", &Text::shadow);
  schema.Field("shadowColor", &Text::shadowColor);
  schema.Operation("SetText", &Text::SetText);
}

void Text::Store(const std::string& value) {
  text = value;
  characters = Utf8::Decode(text);
  std::erase(characters, U'\r');
  // Only the decoded characters are tidied; GetText still returns the text as it was given.
  std::ranges::replace(characters, U'\t', U' ');
  fitted.reset();
}

void Text::SetText(const std::string& value) {
  if (value == text) return;
  Store(value);
  InvalidateLayout();
}

Color Text::ShownColor(const WidgetState& state) const {
  // Without a colour of its own, GetColor differs from the default at most in alpha, so a faded
  // text fades the palette's colour too.
  return (HasOwnColor() || !state.palette ? Color{} : state.palette->ColorOf(tone)) * GetColor() * state.tint;
}

std::optional<float> Text::Measure(int axis, float atWidth) {
  // Without a width to keep to, only line feeds break the text. There is at least one line even
  // for an empty text, which the search for the widest relies on.
  const auto lines = BreakLines(characters, GetFont(), axis == 1 && wrap ? atWidth : RectTransform::kUnlimited);
  if (axis == 0) return std::ceil(std::ranges::max(lines, {}, &TextLine::width).width);
  return std::ceil(static_cast<float>(lines.size()) * GetFont().LineHeight());
}

const Text::Fitted& Text::FitInto(Vector2 box) {
  // Only the box is compared; a change of the characters clears the fit in Store.
  if (fitted && fitted->box == box) return *fitted;
  for (float scale = 1;; scale -= kShrinkStep) {
    const Font font{fontSize * scale, bold};
    auto lines = BreakLines(characters, font, wrap ? box.x : RectTransform::kUnlimited);
    const auto isTooWide = [&](const TextLine& line) {
      return line.width > box.x + kSlack || (line.splitsWord && !ellipsis);
    };
    const bool fits = lines.size() <= LinesThatFit(font, box.y) && std::ranges::none_of(lines, isTooWide);
    // Stops at the last step not below minScale: 0.7 allows 1, 0.95 and so on down to 0.7. The
    // 0.001 absorbs the rounding of repeated subtraction, and the lower bound of one step keeps
    // the font size above zero.
    if (fits || scale - kShrinkStep < std::max(minScale, kShrinkStep) - 0.001F) {
      return *(fitted = Fitted{box, font, std::move(lines), fits});
    }
  }
}

bool Text::Spills() { return !ellipsis && !characters.empty() && !FitInto(GetRect().Size()).fits; }

void Text::Paint(Painter& painter, const WidgetState& state) {
  if (characters.empty()) return;
  const Rect& box = state.rect;
  const auto& [fittedBox, font, lines, fits] = FitInto(box.Size());
  const size_t count = std::clamp<size_t>(LinesThatFit(font, box.height), 1, lines.size());
  const float spareHeight = box.height - static_cast<float>(count) * font.LineHeight();
  // Relies on the order of the enum: top, middle and bottom are 0, 1 and 2, so they take none,
  // half or all of the spare height.
  float baseline = box.Max().y - spareHeight * static_cast<float>(verticalAlign) / 2 - font.Ascent();

  std::vector<Glyph> glyphs;
  for (size_t i = 0; i < count; ++i, baseline -= font.LineHeight()) {
    std::u32string line = characters.substr(lines[i].begin, lines[i].end - lines[i].begin);
    // The last line shown also gets an ellipsis when more lines follow, even if it is short
    // itself.
    const bool cut = lines[i].width > box.width + kSlack || (i + 1 == count && count < lines.size());
    if (cut) line = CutToWidth(line, font, box.width);
    const float width = cut ? TextWidth(line, font) : lines[i].width;
    AppendGlyphs(glyphs, line, font, {box.x + (box.width - width) * static_cast<float>(textAlign) / 2, baseline});
  }

  const Color fade = state.tint * Color{}.WithAlpha(GetColor().a);
  if (shadow != Vector2(0)) {
    Affine shifted = state.toScreen;
    shifted.origin = shifted.Apply(shadow);
    painter.DrawGlyphs(shifted, glyphs, {font, shadowColor * fade, outline, shadowColor * fade});
  }
  painter.DrawGlyphs(state.toScreen, glyphs, {font, ShownColor(state), outline, outlineColor * fade});
}

}  // namespace vornic

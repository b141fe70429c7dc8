#pragma once

#include <string>
#include <vector>

#include "platform/ui/rect_transform.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/widget.h"

namespace vornic {

enum class TextAlign { Left, Center, Right };
constexpr auto EnumNames(TextAlign) { return "left center right"; }

enum class VerticalAlign { Top, Middle, Bottom };
constexpr auto EnumNames(VerticalAlign) { return "top middle bottom"; }

/// What a text's colour is to say.
enum class Tone { Normal, Muted, Accent, Good, Danger };
constexpr auto EnumNames(Tone) { return "normal muted accent good danger"; }

/// The colours that read well on a panel. Texts below it that have no colour of their own take them, by their tone.
class Palette : public Widget {
 public:
  static void Describe(Schema<Palette>& schema);
  void Modify(WidgetState& state) const override { state.palette = this; }
  Color ColorOf(Tone tone) const;

 private:
  /// In the order of the tones.
  std::vector<Color> tones;
};

/// Shows a text, always literally. One that is too long for its box shrinks, and is then cut off with an ellipsis.
class Text : public Graphic {
 public:
  static void Describe(Schema<Text>& schema);

  const std::string& GetText() const { return text; }
  void SetText(const std::string& value);
  Font GetFont() const { return {fontSize, bold}; }
  TextAlign Alignment() const { return textAlign; }
  /// Its own colour, or the palette's.
  Color ShownColor(const WidgetState& state) const;

  /// Whether it is cut off or reaches out of its box, although it is not marked as a text that may be cut.
  bool Spills();

  std::optional<float> Measure(int axis, float atWidth) override;
  void Paint(Painter& painter, const WidgetState& state) override;

 private:
  /// The text as it is set in a box of one size.
  struct Fitted {
    Vector2 box{0};
    Font font;
    std::vector<TextLine> lines;
    bool fits = true;
  };

  void Store(const std::string& value);
  const Fitted& FitInto(Vector2 box);

  std::string text;
  std::u32string characters;
  float fontSize = 22;
  /// How far it may shrink, as a part of the font size.
  float minScale = 0.7F;
  Tone tone = Tone::Normal;
  bool bold = false;
  bool wrap = true;
  /// For what players write: being cut off is expected.
  bool ellipsis = false;
  TextAlign textAlign = TextAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  float outline = 0;
  Color outlineColor{0, 0, 0, 1};
  Vector2 shadow{0};
  Color shadowColor{0, 0, 0, 0.5F};
  std::optional<Fitted> fitted;
};

}  // namespace vornic

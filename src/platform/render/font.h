#pragma once

namespace vornic {

/// The game's one typeface at a size. A character that it lacks comes from the Chinese font. Measuring needs no
/// display, is cached, and is exactly proportional to the size, so a text wraps alike at every resolution.
struct Font {
  /// The em size.
  float size = 16;
  bool bold = false;

  /// From the baseline up to the top of a line.
  float Ascent() const;
  float LineHeight() const;
  /// Whether either font can draw the character.
  bool HasGlyph(char32_t character) const;
  /// How far the pen moves on after the character.
  float Advance(char32_t character) const;
  /// What to add to the advance between the two.
  float Kerning(char32_t left, char32_t right) const;
};

}  // namespace vornic

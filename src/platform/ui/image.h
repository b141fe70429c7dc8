#pragma once

#include "platform/content/assets.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widget.h"

namespace vornic {

/// `Contain` and `Cover` keep the picture's shape: the one shows all of it, the other leaves no gap.
enum class ImageFit { Stretch, Contain, Cover };
constexpr auto EnumNames(ImageFit) { return "stretch contain cover"; }

/// The edge from which a partly filled image grows.
enum class FillOrigin { Left, Right, Bottom, Top };
constexpr auto EnumNames(FillOrigin) { return "left right bottom top"; }

/// Shows a picture, or a plain colour. Turn or scale its node to turn or scale it.
class Image : public Graphic {
 public:
  static void Describe(Schema<Image>& schema);

  Picture GetPicture() const { return picture; }
  void SetPicture(Picture value);
  float FillAmount() const { return fillAmount; }
  /// Kept within 0 and 1.
  void SetFillAmount(float value);

  std::optional<float> Measure(int axis, float atWidth) override;
  void Paint(Painter& painter, const WidgetState& state) override;

 private:
  bool IsSliced() const { return slice.Total() != Vector2(0); }
  Rect FilledPart() const;

  Picture picture;
  /// Shown in its place on or under a control that is disabled.
  Picture disabledPicture;
  /// Without a picture it fills its rectangle with its colour; otherwise it would show nothing.
  bool solid = false;
  ImageFit fit = ImageFit::Stretch;
  /// The edges that do not stretch, in the picture's pixels.
  Insets slice;
  float sliceScale = 1;
  float fillAmount = 1;
  FillOrigin fillOrigin = FillOrigin::Left;
};

}  // namespace vornic

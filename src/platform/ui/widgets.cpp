/*
 * Forwards to the widgets' own members if the pointer is set. Writers share one template; readers
 * choose their empty value themselves.
 */
#include "platform/ui/widgets.h"

#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace vornic {
namespace {

// Owner is deduced apart from Target because a setter may be inherited: for an Image,
// &Graphic::SetColor belongs to Graphic. Param and Argument are apart so that a setter may take a
// reference or a value.
template <class Target, class Owner, class Param, class Argument>
void SetIfPresent(Target* widget, void (Owner::*setter)(Param), const Argument& value) {
  if (widget) (widget->*setter)(value);
}

}  // namespace

void SetText(Text* widget, const std::string& text) { SetIfPresent(widget, &Text::SetText, text); }
void SetText(InputField* widget, const std::string& text) { SetIfPresent(widget, &InputField::SetText, text); }
// Returns a copy, since without a widget there is no string to refer to.
std::string GetText(const Text* widget) { return widget ? widget->GetText() : ""; }
std::string GetText(const InputField* widget) { return widget ? widget->GetText() : ""; }

void SetPicture(Image* widget, Picture picture) { SetIfPresent(widget, &Image::SetPicture, picture); }
void SetFillAmount(Image* widget, float amount) { SetIfPresent(widget, &Image::SetFillAmount, amount); }
void SetColor(Image* widget, Color color) { SetIfPresent(widget, &Graphic::SetColor, color); }
void SetColor(Text* widget, Color color) { SetIfPresent(widget, &Graphic::SetColor, color); }

void SetInteractable(Button* widget, bool on) { SetIfPresent(widget, &Control::SetInteractable, on); }
void SetInteractable(Toggle* widget, bool on) { SetIfPresent(widget, &Control::SetInteractable, on); }
void SetInteractable(Slider* widget, bool on) { SetIfPresent(widget, &Control::SetInteractable, on); }
void SetInteractable(InputField* widget, bool on) { SetIfPresent(widget, &Control::SetInteractable, on); }

// Points into the button, so it must not be kept longer than the button. SetOnClick goes through
// this because its header only declares Button.
Event<>* ClickEventOf(Button* button) { return button ? &button->onClick : nullptr; }

}  // namespace vornic

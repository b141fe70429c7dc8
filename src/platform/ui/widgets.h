#pragma once

#include <string>

#include "platform/content/assets.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

// What screens do with their widgets, without the widgets' own headers. Every widget here is optional: with none,
// writing does nothing and reading gives an empty value.
namespace vornic {

class Button;
class Image;
class InputField;
class Slider;
class Text;
class Toggle;

void SetText(Text* widget, const std::string& text);
void SetText(InputField* widget, const std::string& text);
std::string GetText(const Text* widget);
std::string GetText(const InputField* widget);

void SetPicture(Image* widget, Picture picture);
void SetFillAmount(Image* widget, float amount);
void SetColor(Image* widget, Color color);
void SetColor(Text* widget, Color color);

void SetInteractable(Button* widget, bool interactable);
void SetInteractable(Toggle* widget, bool interactable);
void SetInteractable(Slider* widget, bool interactable);
void SetInteractable(InputField* widget, bool interactable);

Event<>* ClickEventOf(Button* button);

/// Makes the member listen to the button's click exactly once, however often this is called.
template <class Owner, class Member>
void SetOnClick(Button* button, Owner* owner, Member member) {
  if (Event<>* click = ClickEventOf(button)) click->SetListener(owner, member);
}

}  // namespace vornic

/*
 * Asks the player for a text, a whole number or a decimal in one input field and hands the result
 * to the callback of that prompt. Each form of Show with arguments stores its callback, content
 * type and limit, fills the field and ends in the plain Show(), which applies type and limit
 * again. For numbers, WriteNumber attaches a validator that rewrites the text when a change takes
 * it out of bounds. On Yes, Confirm picks the parser and the callback by the contentType member,
 * so that member must match the prompt on screen.
 */
#include "presentation/ui/ui_input_dialog.h"

#include <algorithm>
#include <limits>

#include "platform/content/schema.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/ui/text.h"
#include "platform/ui/widgets.h"

namespace vornic {
namespace {

using ContentType = InputField::ContentType;

// Two overloads, so that the KeepWithin template can print a bound of either number type.
std::string NumberText(int value) { return std::to_string(value); }

// May give an exponent form such as "1E+07", which WriteNumber and ParseDecimal both allow for.
std::string NumberText(float value) { return FormatGeneral(value); }

/// Like `ParseFloat`, but the whole part may be grouped: "1,234.5".
std::optional<float> ParseDecimal(std::string text) {
  // Commas are dropped only between the first digit and the first '.', 'e' or 'E'. For "1,234.5"
  // the range is 0 to 5, so "1234.5" is parsed. Commas elsewhere stay for ParseFloat to judge, as
  // in ",5", where the comma stands before the first digit.
  const size_t wholeEnd = std::min(text.find_first_of(".eE"), text.size());
  // With no digit before the point the range is empty and nothing is erased: for ".5" both ends
  // are 0.
  const size_t firstDigit = std::min(text.find_first_of("0123456789"), wholeEnd);
  const auto at = [&](size_t index) { return text.begin() + static_cast<std::ptrdiff_t>(index); };
  text.erase(std::remove(at(firstDigit), at(wholeEnd), ','), at(wholeEnd));
  return ParseFloat(text);
}

}  // namespace

void UIInputDialog::Describe(Schema<UIInputDialog>& schema) {
  schema.Base<UIMessageDialog>();
  schema.Field("inputContent", &UIInputDialog::inputContent);
  schema.Field("inputPlaceHolderText", &UIInputDialog::inputPlaceHolderText);
  schema.Field("defaultPlaceHolder", &UIInputDialog::defaultPlaceHolder);
  schema.Field("defaultCharacterLimit", &UIInputDialog::defaultCharacterLimit);
  schema.Field("defaultCharacterValidation", &UIInputDialog::defaultCharacterValidation);
  schema.Field("defaultContentType", &UIInputDialog::defaultContentType);
  schema.Field("defaultInputType", &UIInputDialog::defaultInputType);
  schema.Field("defaultLineType", &UIInputDialog::defaultLineType);
  schema.Operation("SetInputPropertiesToDefault", &UIInputDialog::SetInputPropertiesToDefault);
}

// The longer forms must store contentType and characterLimit before they call this, or the field
// would get those of the prompt before.
void UIInputDialog::Show() {
  SetInputContentType(contentType);
  SetInputCharacterLimit(characterLimit);
  UIMessageDialog::Show();
}

void UIInputDialog::Show(const std::string& title, const std::string& content, TextAction onConfirm,
                         const std::string& defaultText, ContentType type, int limit) {
  SetData({title, content});
  onConfirmText = std::move(onConfirm);
  contentType = type;
  characterLimit = limit;
  if (inputContent) {
    // Nothing of an earlier prompt may filter or clamp the text.
    inputContent->onValueChanged.RemoveListener(this, &UIInputDialog::ValidateIntAmount);
    inputContent->onValueChanged.RemoveListener(this, &UIInputDialog::ValidateFloatAmount);
    inputContent->SetContentType(type);
    inputContent->SetCharacterLimit(limit);
    inputContent->SetText(defaultText);
  }
  Show();
}

void UIInputDialog::Show(const std::string& title, const std::string& content, IntegerAction onConfirm,
                         std::optional<int> minAmount, std::optional<int> maxAmount, int defaultAmount) {
  intDefaultAmount = defaultAmount;
  // A missing bound becomes the end of the int range, which no int can pass, so KeepWithin never
  // rewrites because of it.
  intMinAmount = minAmount.value_or(std::numeric_limits<int>::min());
  intMaxAmount = maxAmount.value_or(std::numeric_limits<int>::max());
  SetData({title, content});
  CheckBounds(intMinAmount, intMaxAmount);
  onConfirmInteger = std::move(onConfirm);
  ShowNumberPrompt(ContentType::IntegerNumber, NumberText(defaultAmount), &UIInputDialog::ValidateIntAmount);
}

void UIInputDialog::Show(const std::string& title, const std::string& content, DecimalAction onConfirm,
                         std::optional<float> minAmount, std::optional<float> maxAmount, float defaultAmount) {
  floatDefaultAmount = defaultAmount;
  // The float limit min() is the smallest positive normal value and would bar zero and negatives,
  // hence lowest().
  floatMinAmount = minAmount.value_or(std::numeric_limits<float>::lowest());
  floatMaxAmount = maxAmount.value_or(std::numeric_limits<float>::max());
  SetData({title, content});
  CheckBounds(floatMinAmount, floatMaxAmount);
  onConfirmDecimal = std::move(onConfirm);
  ShowNumberPrompt(ContentType::DecimalNumber, NumberText(defaultAmount), &UIInputDialog::ValidateFloatAmount);
}

template <class Number>
void UIInputDialog::CheckBounds(std::optional<Number>& min, const std::optional<Number>& max) const {
  // Without a field there is nothing to keep within the bounds.
  if (inputContent && min && max && *min > *max) {
    Log::Warning("min amount is more than max amount");
    // With 10 and 5 the minimum goes: 7 then becomes 5, and 3 stays. Kept, it would leave no value
    // that passes both tests.
    min.reset();
  }
}

void UIInputDialog::ShowNumberPrompt(ContentType type, const std::string& number, Validator validator) {
  contentType = type;
  characterLimit = 0;
  // A limit left by an earlier text prompt must be gone before the number is written; Show() sets
  // the limit only afterwards.
  SetInputCharacterLimit(0);
  WriteNumber(number, validator);
  Show();
}

// Replaces the text without calling the validator: listeners come off first and the validator goes
// on last. Otherwise a correction made from within the validator would call it again. Listeners
// that other code put on the field's onValueChanged are dropped too.
void UIInputDialog::WriteNumber(const std::string& number, Validator validator) {
  if (!inputContent) return;
  inputContent->onValueChanged.RemoveAllListeners();
  // A number field refuses letters, which would turn "1E+07" into 107.
  inputContent->SetContentType(ContentType::Standard);
  inputContent->SetText(number);
  // Reads the member, so contentType must be set before this call, as ShowNumberPrompt does.
  inputContent->SetContentType(contentType);
  inputContent->onValueChanged.AddListener(this, validator);
}

void UIInputDialog::ValidateIntAmount(const std::string& result) {
  KeepWithin(intMinAmount, intMaxAmount, ParseInt(result), &UIInputDialog::ValidateIntAmount);
}

void UIInputDialog::ValidateFloatAmount(const std::string& result) {
  KeepWithin(floatMinAmount, floatMaxAmount, ParseDecimal(result), &UIInputDialog::ValidateFloatAmount);
}

template <class Number>
void UIInputDialog::KeepWithin(const std::optional<Number>& min, const std::optional<Number>& max,
                               std::optional<Number> value, Validator validator) {
  // Text that does not parse is left alone, so that the player can go on typing; ConfirmNumber
  // refuses it if it is still there on Yes.
  if (!value) return;
  // With bounds 1 to 99, 0 becomes "1" and 150 becomes "99". At most one of the two tests holds,
  // since CheckBounds has dropped a minimum above the maximum.
  if (min && *value < *min) WriteNumber(NumberText(*min), validator);
  if (max && *value > *max) WriteNumber(NumberText(*max), validator);
}

void UIInputDialog::Hide() {
  UIMessageDialog::Hide();
  SetInputContent("");
}

void UIInputDialog::OnClickYes() {
  // The prompt's own callback runs inside Confirm, while the typed text is still in the field.
  if (Confirm()) UIMessageDialog::OnClickYes();
}

bool UIInputDialog::Confirm() const {
  const std::string typed = InputContent();
  if (contentType == ContentType::IntegerNumber) return ConfirmNumber(ParseInt(typed), onConfirmInteger);
  if (contentType == ContentType::DecimalNumber) return ConfirmNumber(ParseDecimal(typed), onConfirmDecimal);
  // The local copy keeps the function alive if it shows this dialog again and so replaces
  // onConfirmText while it runs. A prompt without a callback still counts as confirmed.
  if (const TextAction onConfirm = onConfirmText) onConfirm(typed);
  return true;
}

// Takes onConfirm by value for the same reason that Confirm copies its text callback.
template <class Number>
bool UIInputDialog::ConfirmNumber(std::optional<Number> value, std::function<void(Number)> onConfirm) const {
  if (!value) {
    Log::Error("\"{}\" is not a number that {} accepts", InputContent(), Name());
    return false;
  }
  if (onConfirm) onConfirm(*value);
  return true;
}

// Writes to the widgets and leaves the contentType and characterLimit members as they are, so the
// next Show() puts the last prompt's type and limit back.
void UIInputDialog::SetInputPropertiesToDefault() {
  SetInputPlaceHolder(defaultPlaceHolder);
  SetInputCharacterLimit(defaultCharacterLimit);
  SetInputCharacterValidation(defaultCharacterValidation);
  SetInputContentType(defaultContentType);
  SetInputInputType(defaultInputType);
  SetInputLineType(defaultLineType);
}

std::string UIInputDialog::InputContent() const { return GetText(inputContent); }

void UIInputDialog::SetInputContent(const std::string& value) { SetText(inputContent, value); }

std::string UIInputDialog::InputPlaceHolder() const { return GetText(inputPlaceHolderText); }

void UIInputDialog::SetInputPlaceHolder(const std::string& value) { SetText(inputPlaceHolderText, value); }

// Without a field, this and the getters below answer with the values that the default members
// start with in the header.
int UIInputDialog::InputCharacterLimit() const { return inputContent ? inputContent->CharacterLimit() : 0; }

void UIInputDialog::SetInputCharacterLimit(int value) {
  if (inputContent) inputContent->SetCharacterLimit(value);
}

InputField::CharacterValidation UIInputDialog::InputCharacterValidation() const {
  return inputContent ? inputContent->GetCharacterValidation() : InputField::CharacterValidation::None;
}

void UIInputDialog::SetInputCharacterValidation(InputField::CharacterValidation value) {
  if (inputContent) inputContent->SetCharacterValidation(value);
}

ContentType UIInputDialog::InputContentType() const {
  return inputContent ? inputContent->GetContentType() : ContentType::Standard;
}

// Changes the field only. Confirm goes by the contentType member, so this does not turn a text
// prompt into a number prompt.
void UIInputDialog::SetInputContentType(ContentType value) {
  if (inputContent) inputContent->SetContentType(value);
}

InputField::InputType UIInputDialog::InputInputType() const {
  return inputContent ? inputContent->GetInputType() : InputField::InputType::Standard;
}

void UIInputDialog::SetInputInputType(InputField::InputType value) {
  if (inputContent) inputContent->SetInputType(value);
}

InputField::LineType UIInputDialog::InputLineType() const {
  return inputContent ? inputContent->GetLineType() : InputField::LineType::SingleLine;
}

void UIInputDialog::SetInputLineType(InputField::LineType value) {
  if (inputContent) inputContent->SetLineType(value);
}

}  // namespace vornic

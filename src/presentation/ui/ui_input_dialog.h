#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/input_field.h"
#include "presentation/ui/ui_message_dialog.h"

namespace vornic {

/// A dialog that asks for a text, or for a number that it keeps within bounds while the player types.
class UIInputDialog : public UIMessageDialog {
 public:
  using TextAction = std::function<void(const std::string&)>;
  using IntegerAction = std::function<void(int)>;
  using DecimalAction = std::function<void(float)>;

  Handle<InputField> inputContent;
  Handle<Text> inputPlaceHolderText;
  // What `SetInputPropertiesToDefault` restores.
  std::string defaultPlaceHolder = "Enter text...";
  int defaultCharacterLimit = 0;
  InputField::CharacterValidation defaultCharacterValidation = InputField::CharacterValidation::None;
  InputField::ContentType defaultContentType = InputField::ContentType::Standard;
  InputField::InputType defaultInputType = InputField::InputType::Standard;
  InputField::LineType defaultLineType = InputField::LineType::SingleLine;

  static void Describe(Schema<UIInputDialog>& schema);

  using UIMessageDialog::Show;
  /// Asks as the last of the three forms below did.
  void Show() override;
  void Show(const std::string& title, const std::string& content, TextAction onConfirm,
            const std::string& defaultText = "", InputField::ContentType type = InputField::ContentType::Standard,
            int limit = 0);
  // A lambda converts to either of these two, so name the type: `IntegerAction([](int amount) {...})`.
  void Show(const std::string& title, const std::string& content, IntegerAction onConfirm,
            std::optional<int> minAmount = {}, std::optional<int> maxAmount = {}, int defaultAmount = 0);
  void Show(const std::string& title, const std::string& content, DecimalAction onConfirm,
            std::optional<float> minAmount = {}, std::optional<float> maxAmount = {}, float defaultAmount = 0);
  /// Also clears the typed text.
  void Hide() override;
  /// Confirms, runs `actionYes` and hides. A number prompt whose text is no number logs an error and stays open.
  void OnClickYes() override;
  void SetInputPropertiesToDefault();

  std::string InputContent() const;
  void SetInputContent(const std::string& value);
  std::string InputPlaceHolder() const;
  void SetInputPlaceHolder(const std::string& value);
  int InputCharacterLimit() const;
  void SetInputCharacterLimit(int value);
  InputField::CharacterValidation InputCharacterValidation() const;
  void SetInputCharacterValidation(InputField::CharacterValidation value);
  InputField::ContentType InputContentType() const;
  void SetInputContentType(InputField::ContentType value);
  InputField::InputType InputInputType() const;
  void SetInputInputType(InputField::InputType value);
  InputField::LineType InputLineType() const;
  void SetInputLineType(InputField::LineType value);

 protected:
  void ValidateIntAmount(const std::string& result);
  void ValidateFloatAmount(const std::string& result);

 private:
  using Validator = void (UIInputDialog::*)(const std::string&);

  /// Drops a minimum above the maximum, so that only the maximum bounds the value.
  template <class Number>
  void CheckBounds(std::optional<Number>& min, const std::optional<Number>& max) const;
  template <class Number>
  void KeepWithin(const std::optional<Number>& min, const std::optional<Number>& max, std::optional<Number> value,
                  Validator validator);
  template <class Number>
  bool ConfirmNumber(std::optional<Number> value, std::function<void(Number)> onConfirm) const;
  void ShowNumberPrompt(InputField::ContentType type, const std::string& number, Validator validator);
  void WriteNumber(const std::string& number, Validator validator);
  bool Confirm() const;

  TextAction onConfirmText;
  IntegerAction onConfirmInteger;
  DecimalAction onConfirmDecimal;
  InputField::ContentType contentType = InputField::ContentType::Standard;
  int characterLimit = 0;
  int intDefaultAmount = 0;
  std::optional<int> intMinAmount;
  std::optional<int> intMaxAmount;
  float floatDefaultAmount = 0;
  std::optional<float> floatMinAmount;
  std::optional<float> floatMaxAmount;
};

}  // namespace vornic

#pragma once

#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/text_layout.h"

namespace vornic {

class Text;
struct Keystroke;

/// A field that the player types into. A tap gives it the keyboard; Return or a tap elsewhere takes it away.
class InputField : public Control, public IDragHandler {
 public:
  /// A preset of the three settings below.
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, EmailAddress, Password, Pin, Custom };
  enum class CharacterValidation { None, Integer, Decimal, Alphanumeric, EmailAddress };
  enum class InputType { Standard, Password };
  enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

  /// Raised on every change, also one that code makes.
  Event<std::string> onValueChanged;
  /// Raised by Return.
  Event<std::string> onSubmit;
  /// Raised when it loses the keyboard.
  Event<std::string> onEndEdit;

  InputField();
  static void Describe(Schema<InputField>& schema);
  /// The field that has the keyboard, if any.
  static InputField* Focused();

  std::string GetText() const;
  /// Characters that the validation or the limit refuses are dropped.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);

  /// 0 for no limit.
  int CharacterLimit() const { return characterLimit; }
  void SetCharacterLimit(int value) { characterLimit = value; }
  ContentType GetContentType() const { return contentType; }
  void SetContentType(ContentType value);
  // Changing one of these against the content type makes that `Custom`.
  CharacterValidation GetCharacterValidation() const { return validation; }
  void SetCharacterValidation(CharacterValidation value);
  InputType GetInputType() const { return inputType; }
  void SetInputType(InputType value);
  LineType GetLineType() const { return lineType; }
  void SetLineType(LineType value);

  void Focus();
  void Unfocus();
  /// What the player sees: masked if it is a password, and with the input method's unfinished text.
  std::u32string ShownText() const;

  void OnCreate() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void PaintOverChildren(Painter& painter, const WidgetState& state) override;

 private:
  bool Accepts(char32_t character) const;
  void Insert(const std::string& typed);
  void EraseSelection();
  void Apply(const Keystroke& stroke);
  void ApplyShortcut(const Keystroke& stroke);
  void MoveCaret(size_t index, bool extendSelection);
  void FocusNext();
  void ShowPlaceholder() const;
  void RaiseIfChanged(const std::u32string& before);
  void StoreText(const std::string& value);
  size_t ShownCaret() const;
  void KeepCaretInView(const Rect& area);

  std::vector<TextLine> Lines(const std::u32string& shown) const;
  /// From the top left of the text, y down.
  Vector2 PositionOf(size_t index) const;
  size_t IndexAt(Vector2 position) const;
  std::optional<WidgetState> TextAreaState() const;
  size_t IndexUnder(const PointerEvent& event) const;
  /// The text's top left in its area.
  Vector2 TextOrigin(const Rect& area) const;

  std::u32string characters;
  /// Gives the area, the font and the colour; the field draws the characters itself.
  Handle<Text> textArea;
  Handle<Text> placeholder;
  Color selectionColor{0.3F, 0.5F, 1, 0.35F};
  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  CharacterValidation validation = CharacterValidation::None;
  InputType inputType = InputType::Standard;
  LineType lineType = LineType::SingleLine;

  size_t caret = 0;
  /// The selection's other end.
  size_t anchor = 0;
  Vector2 scroll{0};
  double caretMovedAt = 0;
  int64_t focusedInFrame = 0;
};

constexpr auto EnumNames(InputField::ContentType) {
  return "standard integer decimal alphanumeric email password pin custom";
}
constexpr auto EnumNames(InputField::CharacterValidation) { return "none integer decimal alphanumeric email"; }
constexpr auto EnumNames(InputField::InputType) { return "standard password"; }
constexpr auto EnumNames(InputField::LineType) { return "single multiSubmit multiNewline"; }

}  // namespace vornic

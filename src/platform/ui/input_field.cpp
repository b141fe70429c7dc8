/*
 * Turns keystrokes, taps and drags into edits of one string of code points, with `caret` and
 * `anchor` as the two ends of the selection. One field at a time holds the keyboard, through the
 * handle below that all fields share. While it does, `OnFrame` sends the frame's keystrokes
 * through `Apply`, which works by `Insert`, `EraseSelection` and `MoveCaret`, and then raises
 * `onValueChanged` if the text differs. Text set by code takes the same way through `Insert`, so
 * it meets the same validation and limit as typing.
 */
#include "platform/ui/input_field.h"

#include <algorithm>

#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "platform/core/utf8.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace vornic {
namespace {

// Written only by `Focus` and `Unfocus`, which keep it in step with the platform's text input.
Handle<InputField> focused;

bool IsDigit(char32_t character) { return character >= U'0' && character <= U'9'; }

bool IsAsciiLetterOrDigit(char32_t character) { return character < 128 && Utf8::IsLetterOrDigit(character); }

}  // namespace

InputField::InputField() {
  pressedScale = 1;
  pressedTint = {};
}

void InputField::Describe(Schema<InputField>& schema) {
  schema.Base<Control>();
  schema.Field("textArea", &InputField::textArea);
  schema.Field("placeholder", &InputField::placeholder);
  schema.Field("selectionColor", &InputField::selectionColor);
  schema.Field("characterLimit", &InputField::characterLimit);
  schema.Property("contentType", &InputField::GetContentType, &InputField::SetContentType);
  schema.Property("characterValidation", &InputField::GetCharacterValidation, &InputField::SetCharacterValidation);
  schema.Property("inputType", &InputField::GetInputType, &InputField::SetInputType);
  schema.Property("lineType", &InputField::GetLineType, &InputField::SetLineType);
  // Storing through `StoreText` filters the text by the limit, validation and line type in force
  // at that moment, and raises no event.
  schema.Property("text", &InputField::GetText, &InputField::StoreText);
  schema.Field("onValueChanged", &InputField::onValueChanged);
  schema.Field("onSubmit", &InputField::onSubmit);
  schema.Field("onEndEdit", &InputField::onEndEdit);
  schema.Operation("SetText", &InputField::SetText);
  schema.Operation("Focus", &InputField::Focus);
}

InputField* InputField::Focused() { return focused; }

std::string InputField::GetText() const { return Utf8::Encode(characters); }

void InputField::StoreText(const std::string& value) {
  characters.clear();
  // Must come before `Insert`, which first erases the selection: an old index past the end of the
  // emptied string would make `erase` throw.
  caret = anchor = 0;
  Insert(value);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  // Setting the same text again leaves the caret and selection where they are.
  if (value == GetText()) return;
  StoreText(value);
  ShowPlaceholder();
}

void InputField::SetText(const std::string& value) {
  const std::u32string before = characters;
  SetTextWithoutNotify(value);
  // Compares what was stored, not what was asked for: an integer field holding "12" that is given
  // "12a" stores "12" again and raises nothing.
  RaiseIfChanged(before);
}

void InputField::RaiseIfChanged(const std::u32string& before) {
  if (characters != before) onValueChanged.Raise(GetText());
}

void InputField::SetContentType(ContentType value) {
  // Writes the settings directly, since their setters would turn the type into `Custom`. Text
  // already in the field is not filtered again.
  contentType = value;
  if (value == ContentType::Custom) return;
  inputType = value == ContentType::Password || value == ContentType::Pin ? InputType::Password : InputType::Standard;
  if (value != ContentType::Standard) lineType = LineType::SingleLine;
  validation = value == ContentType::IntegerNumber || value == ContentType::Pin ? CharacterValidation::Integer
               : value == ContentType::DecimalNumber                            ? CharacterValidation::Decimal
               : value == ContentType::Alphanumeric                             ? CharacterValidation::Alphanumeric
               : value == ContentType::EmailAddress                             ? CharacterValidation::EmailAddress
                                                                                : CharacterValidation::None;
}

void InputField::SetCharacterValidation(CharacterValidation value) {
  if (std::exchange(validation, value) != value) contentType = ContentType::Custom;
}

void InputField::SetInputType(InputType value) {
  if (std::exchange(inputType, value) != value) contentType = ContentType::Custom;
}

void InputField::SetLineType(LineType value) {
  // `Standard` goes with any line type, so it survives the change; `SetContentType` likewise
  // leaves the line type alone for it.
  if (std::exchange(lineType, value) != value && contentType != ContentType::Standard)
    contentType = ContentType::Custom;
}

// Judges one character against the text and caret as they are now, so `Insert` must ask again
// after each one it adds.
bool InputField::Accepts(char32_t character) const {
  if (characterLimit > 0 && std::cmp_greater_equal(characters.size(), characterLimit)) return false;
  // Control characters are dropped, also from pasted text: "a", newline, "b" becomes "ab" in a
  // single line field.
  if (character < U' ' || character == 0x7F) return character == U'\n' && lineType == LineType::MultiLineNewline;
  const auto isFirst = [&](char32_t only) { return character == only && characters.find(only) == characters.npos; };
  switch (validation) {
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal:
      // Nothing may go before a minus sign, which keeps it first and single. Typing "-1.5.2" into
      // an empty decimal field gives "-1.52", but a lone "-" is accepted too, so the text need not
      // be a number.
      if (caret == 0 && characters.starts_with(U'-')) return false;
      return IsDigit(character) || (caret == 0 && character == U'-') ||
             (validation == CharacterValidation::Decimal && isFirst(U'.'));
    case CharacterValidation::Alphanumeric:
      return IsAsciiLetterOrDigit(character);
    case CharacterValidation::EmailAddress:
      return IsAsciiLetterOrDigit(character) || isFirst(U'@') ||
             std::u32string_view(U".!#$%&'*+-/=?^_`{|}~").find(character) != std::u32string_view::npos;
    case CharacterValidation::None:
      break;
  }
  return true;
}

void InputField::Insert(const std::string& typed) {
  // The selection goes first, so that it counts neither towards the limit nor as an earlier "." or
  // "@". With a limit of 3 and "123" selected, typing 9 gives "9".
  EraseSelection();
  for (const char32_t character : Utf8::Decode(typed)) {
    if (Accepts(character)) characters.insert(caret++, 1, character);
  }
  MoveCaret(caret, false);
}

void InputField::EraseSelection() {
  // Both ends lie within the text, so this is valid without a selection too and then erases
  // nothing.
  const size_t first = std::min(caret, anchor);
  characters.erase(first, std::max(caret, anchor) - first);
  MoveCaret(first, false);
}

void InputField::MoveCaret(size_t index, bool extendSelection) {
  // Callers may pass an index past the end, but must guard against going below 0 themselves, as
  // the type is unsigned.
  caret = std::min(index, characters.size());
  if (!extendSelection) anchor = caret;
  caretMovedAt = GameTime::UnscaledTime();
}

void InputField::Focus() {
  if (!IsUsable()) return;
  // Renewed even if the field has the focus already; otherwise `OnFrame` could take a tap on the
  // field itself for one elsewhere.
  focusedInFrame = GameTime::FrameCount();
  if (focused.Get() == this) return;
  // Must run before the handle changes, or the other field would return early and never raise
  // `onEndEdit`. It also stops text input, which is started again below.
  if (focused) focused->Unfocus();
  focused = this;
  // Selects the whole text, so that typing replaces it.
  anchor = 0;
  MoveCaret(characters.size(), true);
  const Rect area = GetRect().WorldRect();
  Input::StartTextInput(area.Min(), area.Max());
}

void InputField::Unfocus() {
  if (focused.Get() != this) return;
  // Cleared before the listeners run, so they see the field without the keyboard and may focus
  // another. A second call does nothing.
  focused = nullptr;
  scroll = Vector2(0);
  Input::StopTextInput();
  ShowPlaceholder();
  onEndEdit.Raise(GetText());
}

void InputField::FocusNext() {
  std::vector<InputField*> fields;
  Canvas::VisitShown([&](RectTransform& rect, const WidgetState& state) {
    auto* field = rect.GetNode().GetComponent<InputField>();
    if (!field || !field->IsUsable()) return;
    // Skips a field whose centre is covered by something else, such as a dialog on top.
    const Node* top = Pointers::TargetAt(state.toScreen.Apply(state.rect.Center()));
    if (top && top->IsSelfOrUnder(rect.GetNode())) fields.push_back(field);
  });
  auto next = std::ranges::find(fields, this);
  // Wraps from the last field to the first. If this field is not in the list itself, the focus
  // stays.
  if (next != fields.end()) (++next == fields.end() ? fields.front() : *next)->Focus();
}

void InputField::OnCreate() {
  Control::OnCreate();
  ShowPlaceholder();
}

void InputField::OnDisable() {
  Control::OnDisable();
  Unfocus();
}

void InputField::OnFrame() {
  // The keystrokes of the frame in which Tab came here belong to the field before.
  if (focused.Get() != this || focusedInFrame == GameTime::FrameCount()) return;
  if (!IsUsable() || Input::GetMouseButtonDown(0)) return Unfocus();
  for (const Keystroke& stroke : Input::Keystrokes()) {
    // Return, Escape and Tab can give up the focus midway; the strokes after them are dropped.
    if (focused.Get() != this) break;
    const std::u32string before = characters;
    Apply(stroke);
    RaiseIfChanged(before);
  }
  // Runs even without a keystroke, since unfinished input method text also hides the placeholder.
  ShowPlaceholder();
}

void InputField::Apply(const Keystroke& stroke) {
  if (!stroke.text.empty()) return Insert(stroke.text);
  // While it composes, the input method has the keys.
  if (!Input::Composition().empty()) return;
  if (stroke.control) return ApplyShortcut(stroke);

  const size_t previous = caret == 0 ? 0 : caret - 1;
  // With a selection from 2 to 5, Left without Shift goes to 2 and Right to 5, instead of one step
  // from the caret.
  const bool collapses = caret != anchor && !stroke.shift;
  const Vector2 line(0, textArea ? textArea->GetFont().LineHeight() : 0);
  switch (stroke.key) {
    case KeyCode::Backspace:
    case KeyCode::Delete:
      // Without a selection, selects the one neighbouring character for `EraseSelection`. At
      // either end of the text that selection stays empty.
      if (caret == anchor) MoveCaret(stroke.key == KeyCode::Delete ? caret + 1 : previous, true);
      return EraseSelection();
    case KeyCode::LeftArrow:
      return MoveCaret(collapses ? std::min(caret, anchor) : previous, stroke.shift);
    case KeyCode::RightArrow:
      return MoveCaret(collapses ? std::max(caret, anchor) : caret + 1, stroke.shift);
    case KeyCode::UpArrow:
      return MoveCaret(IndexAt(PositionOf(caret) - line / 2.0F), stroke.shift);
    case KeyCode::DownArrow:
      return MoveCaret(IndexAt(PositionOf(caret) + line * 1.5F), stroke.shift);
    case KeyCode::Home:
      return MoveCaret(0, stroke.shift);
    case KeyCode::End:
      return MoveCaret(characters.size(), stroke.shift);
    case KeyCode::Tab:
      return FocusNext();
    case KeyCode::Escape:
      return Unfocus();
    case KeyCode::Return:
      if (lineType == LineType::MultiLineNewline) return Insert("\n");
      // Comes first, so `onEndEdit` is raised before `onSubmit`, whose listeners may then focus a
      // field again.
      Unfocus();
      return onSubmit.Raise(GetText());
    default:
      return;
  }
}

void InputField::ApplyShortcut(const Keystroke& stroke) {
  if (stroke.key == KeyCode::V) return Insert(Input::Clipboard());
  if (stroke.key == KeyCode::A) {
    anchor = 0;
    return MoveCaret(characters.size(), true);
  }
  const bool copies = stroke.key == KeyCode::C || stroke.key == KeyCode::X;
  if (!copies || caret == anchor || inputType == InputType::Password) return;
  // These are references to `caret` and `anchor`, so they must be used before `EraseSelection`
  // moves both.
  const auto [first, last] = std::minmax(caret, anchor);
  Input::SetClipboard(Utf8::Encode(characters.substr(first, last - first)));
  if (stroke.key == KeyCode::X) EraseSelection();
}

void InputField::OnPointerDown(const PointerEvent& event) {
  if (!event.IsPrimary() || !IsUsable()) return;
  // A number is usually replaced as a whole, so the first tap leaves it selected.
  const bool isNumber = validation == CharacterValidation::Integer || validation == CharacterValidation::Decimal;
  // Has to be read before `Focus`, which makes this the focused field.
  const bool keepsSelection = isNumber && focused.Get() != this;
  Focus();
  if (!keepsSelection) MoveCaret(IndexUnder(event), false);
}

void InputField::OnDrag(const PointerEvent& event) {
  // The anchor stays where the press left it: at the tapped character, or at 0 after the first tap
  // on a number.
  if (event.IsPrimary() && focused.Get() == this) MoveCaret(IndexUnder(event), true);
}

void InputField::ShowPlaceholder() const {
  if (placeholder) placeholder->SetEnabled(ShownText().empty());
}

}  // namespace vornic

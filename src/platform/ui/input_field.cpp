#include "platform/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "platform/core/utf8.h"
#include "platform/input/input.h"
#include "platform/render/painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace vornic {
namespace {

constexpr char32_t kMask = U'•';
constexpr float kCaretWidth = 2;
constexpr double kBlinkSeconds = 1;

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
  caret = anchor = 0;
  Insert(value);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  if (value == GetText()) return;
  StoreText(value);
  ShowPlaceholder();
}

void InputField::SetText(const std::string& value) {
  const std::u32string before = characters;
  SetTextWithoutNotify(value);
  RaiseIfChanged(before);
}

void InputField::RaiseIfChanged(const std::u32string& before) {
  if (characters != before) onValueChanged.Raise(GetText());
}

void InputField::SetContentType(ContentType value) {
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
  if (std::exchange(lineType, value) != value && contentType != ContentType::Standard)
    contentType = ContentType::Custom;
}

bool InputField::Accepts(char32_t character) const {
  if (characterLimit > 0 && std::cmp_greater_equal(characters.size(), characterLimit)) return false;
  if (character < U' ' || character == 0x7F) return character == U'\n' && lineType == LineType::MultiLineNewline;
  const auto isFirst = [&](char32_t only) { return character == only && characters.find(only) == characters.npos; };
  switch (validation) {
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal:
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
  EraseSelection();
  for (const char32_t character : Utf8::Decode(typed)) {
    if (Accepts(character)) characters.insert(caret++, 1, character);
  }
  MoveCaret(caret, false);
}

void InputField::EraseSelection() {
  const size_t first = std::min(caret, anchor);
  characters.erase(first, std::max(caret, anchor) - first);
  MoveCaret(first, false);
}

void InputField::MoveCaret(size_t index, bool extendSelection) {
  caret = std::min(index, characters.size());
  if (!extendSelection) anchor = caret;
  caretMovedAt = GameTime::UnscaledTime();
}

void InputField::Focus() {
  if (!IsUsable()) return;
  focusedInFrame = GameTime::FrameCount();
  if (focused.Get() == this) return;
  if (focused) focused->Unfocus();
  focused = this;
  anchor = 0;
  MoveCaret(characters.size(), true);
  const Rect area = GetRect().WorldRect();
  Input::StartTextInput(area.Min(), area.Max());
}

void InputField::Unfocus() {
  if (focused.Get() != this) return;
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
    const Node* top = Pointers::TargetAt(state.toScreen.Apply(state.rect.Center()));
    if (top && top->IsSelfOrUnder(rect.GetNode())) fields.push_back(field);
  });
  auto next = std::ranges::find(fields, this);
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
    if (focused.Get() != this) break;
    const std::u32string before = characters;
    Apply(stroke);
    RaiseIfChanged(before);
  }
  ShowPlaceholder();
}

void InputField::Apply(const Keystroke& stroke) {
  if (!stroke.text.empty()) return Insert(stroke.text);
  // While it composes, the input method has the keys.
  if (!Input::Composition().empty()) return;
  if (stroke.control) return ApplyShortcut(stroke);

  const size_t previous = caret == 0 ? 0 : caret - 1;
  const bool collapses = caret != anchor && !stroke.shift;
  const Vector2 line(0, textArea ? textArea->GetFont().LineHeight() : 0);
  switch (stroke.key) {
    case KeyCode::Backspace:
    case KeyCode::Delete:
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
  const auto [first, last] = std::minmax(caret, anchor);
  Input::SetClipboard(Utf8::Encode(characters.substr(first, last - first)));
  if (stroke.key == KeyCode::X) EraseSelection();
}

void InputField::OnPointerDown(const PointerEvent& event) {
  if (!event.IsPrimary() || !IsUsable()) return;
  // A number is usually replaced as a whole, so the first tap leaves it selected.
  const bool isNumber = validation == CharacterValidation::Integer || validation == CharacterValidation::Decimal;
  const bool keepsSelection = isNumber && focused.Get() != this;
  Focus();
  if (!keepsSelection) MoveCaret(IndexUnder(event), false);
}

void InputField::OnDrag(const PointerEvent& event) {
  if (event.IsPrimary() && focused.Get() == this) MoveCaret(IndexUnder(event), true);
}

void InputField::ShowPlaceholder() const {
  if (placeholder) placeholder->SetEnabled(ShownText().empty());
}

std::u32string InputField::ShownText() const {
  std::u32string shown = characters;
  if (focused.Get() == this) shown.insert(caret, Utf8::Decode(Input::Composition()));
  if (inputType == InputType::Password) shown.assign(shown.size(), kMask);
  return shown;
}

size_t InputField::ShownCaret() const { return caret + ShownText().size() - characters.size(); }

std::vector<TextLine> InputField::Lines(const std::u32string& shown) const {
  const float width = lineType == LineType::SingleLine ? RectTransform::kUnlimited : textArea->GetRect().Size().x;
  return BreakLines(shown, textArea->GetFont(), width);
}

Vector2 InputField::PositionOf(size_t index) const {
  if (!textArea) return Vector2(0);
  const std::u32string shown = ShownText();
  const auto lines = Lines(shown);
  const auto line = std::ranges::upper_bound(lines, index, {}, &TextLine::begin) - 1;
  const Font font = textArea->GetFont();
  return {TextWidth(shown.substr(line->begin, index - line->begin), font),
          static_cast<float>(line - lines.begin()) * font.LineHeight()};
}

size_t InputField::IndexAt(Vector2 position) const {
  if (!textArea) return characters.size();
  const std::u32string shown = ShownText();
  const auto lines = Lines(shown);
  const Font font = textArea->GetFont();
  const float row = std::clamp(position.y / font.LineHeight(), 0.0F, static_cast<float>(lines.size() - 1));
  const TextLine& line = lines[static_cast<size_t>(row)];
  size_t index = line.begin;
  for (float x = 0; index < line.end && x + font.Advance(shown[index]) / 2 < position.x; ++index) {
    x += AdvanceAt(shown, index, font);
  }
  return index;
}

std::optional<WidgetState> InputField::TextAreaState() const {
  return textArea ? Canvas::StateOf(textArea->GetNode()) : std::nullopt;
}

size_t InputField::IndexUnder(const PointerEvent& event) const {
  const auto area = TextAreaState();
  if (!area || area->toScreen.Determinant() == 0) return characters.size();
  const Vector2 fromOrigin = area->toScreen.Inverted().Apply(event.position) - TextOrigin(area->rect);
  return IndexAt({fromOrigin.x, -fromOrigin.y});
}

Vector2 InputField::TextOrigin(const Rect& area) const {
  if (lineType != LineType::SingleLine) return {area.x, area.Max().y + scroll.y};
  return {area.x - scroll.x, area.Center().y + textArea->GetFont().LineHeight() / 2};
}

void InputField::KeepCaretInView(const Rect& area) {
  const Vector2 room = area.Size() - Vector2(kCaretWidth, textArea->GetFont().LineHeight());
  const Vector2 position = PositionOf(ShownCaret());
  const Vector2 end = PositionOf(ShownText().size());
  for (const int axis : {0, 1}) {
    const float furthest = std::min(position[axis], end[axis] - room[axis]);
    scroll[axis] = std::max({std::min(scroll[axis], furthest), position[axis] - room[axis], 0.0F});
  }
}

void InputField::PaintOverChildren(Painter& painter, const WidgetState&) {
  const auto area = TextAreaState();
  if (!area) return;
  const bool hasFocus = focused.Get() == this;
  if (hasFocus) KeepCaretInView(area->rect);

  const std::u32string shown = ShownText();
  const Font font = textArea->GetFont();
  const Color ink = textArea->ShownColor(*area);
  const Vector2 origin = TextOrigin(area->rect);
  const auto markFrom = [&](size_t index, float width, Color color) {
    const Vector2 at = PositionOf(index);
    const Rect mark{origin.x + at.x, origin.y - at.y - font.LineHeight(), width, font.LineHeight()};
    painter.FillRect(area->toScreen, mark, color);
  };
  // What the input method has not committed is marked like a selection.
  const size_t otherEnd = ShownCaret() == caret ? anchor : ShownCaret();

  painter.PushClip(area->toScreen.Around(area->rect));
  std::vector<Glyph> glyphs;
  Vector2 pen(origin.x, origin.y - font.Ascent());
  for (const TextLine& line : Lines(shown)) {
    const size_t first = std::max(line.begin, std::min(caret, otherEnd));
    const size_t last = std::min(line.end, std::max(caret, otherEnd));
    if (hasFocus && first < last) {
      markFrom(first, TextWidth(shown.substr(first, last - first), font), selectionColor * area->tint);
    }
    AppendGlyphs(glyphs, shown.substr(line.begin, line.end - line.begin), font, pen);
    pen.y -= font.LineHeight();
  }
  painter.DrawGlyphs(area->toScreen, glyphs, {font, ink});
  const bool caretShows = std::fmod(GameTime::UnscaledTime() - caretMovedAt, kBlinkSeconds) < kBlinkSeconds / 2;
  if (hasFocus && caretShows) markFrom(ShownCaret(), kCaretWidth, ink);
  painter.PopClip();
}

}  // namespace vornic

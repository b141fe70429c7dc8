/*
 * Draws the attribute table from one list of rows. The header expands VORNIC_SHOWN_ATTRIBUTES into
 * widget fields, and here it becomes an array of names and member pointers that the schema, the
 * single-line text and the full redraw share. A row added to the list therefore gets its widgets,
 * scene fields and drawing together.
 */
#include "screens/widgets/ui_attributes.h"

#include "data/localization/language_manager.h"
#include "platform/content/schema.h"
#include "platform/ui/text.h"

namespace vornic {
namespace {

// Member pointers rather than addresses let one constant row serve every widget and every set of
// attributes.
struct ShownAttribute {
  const char* textName;
  Handle<Text> UIAttributes::*text;
  const char* containerName;
  Handle<Node> UIAttributes::*container;
  float CalculatedAttributes::*value;
  const char* key;
  bool asPercent;
};

// Text and container are named separately because they can differ: the ResistanceChance row yields
// "textResistanceChance" but "containerResistance".
#define VORNIC_ROW(Name, Container, field, KEY, asPercent) \
  {"text" #Name,                                           \
   &UIAttributes::text##Name,                              \
   "container" #Container,                                 \
   &UIAttributes::container##Container,                    \
   &CalculatedAttributes::field,                           \
   GameText::TITLE_ATTRIBUTE_##KEY,                        \
   asPercent},
constexpr ShownAttribute kShownAttributes[] = {VORNIC_SHOWN_ATTRIBUTES(VORNIC_ROW)};
#undef VORNIC_ROW

}  // namespace

void UIAttributes::Describe(Schema<UIAttributes>& schema) {
  schema.Base<UIDataItem>();
  for (const ShownAttribute& shown : kShownAttributes) {
    schema.Field(shown.containerName, shown.container);
    schema.Field(shown.textName, shown.text);
  }
  schema.Field("useFormatForInfo", &UIAttributes::useFormatForInfo);
  schema.Field("hideInfoIfEmpty", &UIAttributes::hideInfoIfEmpty);
}

std::string UIAttributes::FormatInfo(const CalculatedAttributes& attributes, int place) {
  // The list has 26 rows, so places 0 to 25 are valid. Its order decides which attribute a place
  // means.
  if (place < 0 || place >= std::ssize(kShownAttributes)) return "";
  const ShownAttribute& shown = kShownAttributes[place];
  return LanguageManager::FormatInfo(shown.key, attributes.*shown.value, shown.asPercent);
}

void UIAttributes::SetupInfo(const CalculatedAttributes& attributes) {
  for (const ShownAttribute& shown : kShownAttributes) {
    Text* text = this->*shown.text;
    // Skipping a missing text also skips its container, whose visibility then stays as it was.
    if (!text) continue;
    const float value = attributes.*shown.value;
    SetText(text, useFormatForInfo ? LanguageManager::FormatInfo(shown.key, value, shown.asPercent)
                                   : LanguageManager::FormatNumber(value, shown.asPercent));
    // Only an exact 0 hides the container; a negative value still shows. Setting it both ways
    // brings the row back when the value returns.
    if (hideInfoIfEmpty) SetActive(this->*shown.container, value != 0);
  }
}

}  // namespace vornic

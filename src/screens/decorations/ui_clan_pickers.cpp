/*
 * Ties a decoration picker to the clan on display.
 */
#include "screens/decorations/ui_clan_pickers.h"

#include "platform/content/schema.h"
#include "screens/social/ui_clan_manager.h"

namespace vornic {

void UIClanDecorationPicker::Describe(Schema<UIClanDecorationPicker>& schema) {
  schema.Base<UIDecorationPicker>();
  schema.Field("uiClanManager", &UIClanDecorationPicker::uiClanManager);
}

std::function<Clan::Ptr()> UIClanDecorationPicker::WearerLookup() const {
  // Captures the handle and not the picker, and reads the clan at each call, so a late service
  // answer can still use it.
  return [home = uiClanManager]() -> Clan::Ptr { return home && !home->IsEmpty() ? home->data : nullptr; };
}

}  // namespace vornic

/*
 * Binds the list filter's fields to their names in a schema. The flags point two ways: the first
 * three include a kind of item when true, while the dontShow pair leaves items out.
 */
#include "data/item_list_filter_setting.h"

#include "platform/content/schema.h"

namespace vornic {

void UIItemListFilterSetting::Describe(Schema<UIItemListFilterSetting>& schema) {
  schema.Field("showCharacter", &UIItemListFilterSetting::showCharacter);
  schema.Field("showEquipment", &UIItemListFilterSetting::showEquipment);
  schema.Field("showMaterial", &UIItemListFilterSetting::showMaterial);
  schema.Field("dontShowInTeamCharacter", &UIItemListFilterSetting::dontShowInTeamCharacter);
  schema.Field("dontShowEquippedEquipment", &UIItemListFilterSetting::dontShowEquippedEquipment);
  schema.Field("category", &UIItemListFilterSetting::category);
}

}  // namespace vornic

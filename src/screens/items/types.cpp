#include "screens/types.h"

#include "platform/content/schema.h"
#include "screens/items/ui_global_data.h"
#include "screens/items/ui_item_list.h"

namespace vornic {

void RegisterItemScreenTypes() {
  RegisterType<UIItem>("UIItem");
  RegisterType<UIItemFromGlobalData>("UIItemFromGlobalData");
  RegisterType<UIItemList>("UIItemList");
}

}  // namespace vornic

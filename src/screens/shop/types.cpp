#include "screens/types.h"

#include "platform/content/schema.h"
#include "screens/shop/ui_random_store.h"

namespace vornic {

void RegisterShopScreenTypes() {
  RegisterType<UIRandomStore>("UIRandomStore");
  RegisterType<UIRandomStoreItem>("UIRandomStoreItem");
}

}  // namespace vornic

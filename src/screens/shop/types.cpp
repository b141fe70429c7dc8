/*
 * Registers the shop's widget types under text names spelled like their classes. The loot box and
 * both kinds of package each bring a card, a list and a manager; the random store is itself the
 * list and adds only its row.
 */
#include "screens/types.h"

#include "platform/content/schema.h"
#include "screens/shop/ui_loot_box.h"
#include "screens/shop/ui_packages.h"
#include "screens/shop/ui_random_store.h"

namespace vornic {

void RegisterShopScreenTypes() {
  RegisterType<UIIapPackage>("UIIapPackage");
  RegisterType<UIIapPackageList>("UIIapPackageList");
  RegisterType<UIIapPackageManager>("UIIapPackageManager");
  RegisterType<UIInGamePackage>("UIInGamePackage");
  RegisterType<UIInGamePackageList>("UIInGamePackageList");
  RegisterType<UIInGamePackageManager>("UIInGamePackageManager");
  RegisterType<UILootBox>("UILootBox");
  RegisterType<UILootBoxList>("UILootBoxList");
  RegisterType<UILootBoxManager>("UILootBoxManager");
  RegisterType<UIRandomStore>("UIRandomStore");
  RegisterType<UIRandomStoreItem>("UIRandomStoreItem");
}

}  // namespace vornic

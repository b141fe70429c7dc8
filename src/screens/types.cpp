/*
 * Runs the registration function of each screen folder in turn, so one call covers them all.
 */
#include "screens/types.h"

namespace vornic {

void RegisterScreenTypes() {
  RegisterWidgetTypes();
  RegisterItemScreenTypes();
  RegisterEntryScreenTypes();
  RegisterShopScreenTypes();
  RegisterRewardScreenTypes();
  RegisterDecorationScreenTypes();
  RegisterSocialScreenTypes();
}

}  // namespace vornic

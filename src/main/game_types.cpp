/*
 * Gathers the type registrations of the layers above the engine into one call, which `Play` makes
 * before the content is checked.
 */
#include "main/game_types.h"

#include "app/types.h"
#include "battle/types.h"
#include "data/types.h"
#include "localserver/types.h"
#include "presentation/components.h"
#include "screens/types.h"
#include "service/types.h"

namespace vornic {

void RegisterGameTypes() {
  RegisterDataTypes();
  RegisterPresentationTypes();
  RegisterServiceTypes();
  RegisterLocalServerTypes();
  RegisterScreenTypes();
  RegisterAppTypes();
  RegisterBattleTypes();
}

}  // namespace vornic

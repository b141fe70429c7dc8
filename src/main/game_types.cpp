#include "main/game_types.h"

#include "data/types.h"
#include "service/types.h"

namespace vornic {

void RegisterGameTypes() {
  RegisterDataTypes();
  RegisterServiceTypes();
}

}  // namespace vornic

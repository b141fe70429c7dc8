#include "main/game_types.h"

namespace vornic {

void RegisterGameTypes() {}

}  // namespace vornic

#include "main/game_types.h"

#include "data/types.h"

namespace vornic {

void RegisterGameTypes() { RegisterDataTypes(); }

}  // namespace vornic

#include "screens/types.h"

#include "platform/content/schema.h"
#include "screens/entry/ui_arena_rank.h"

namespace vornic {

void RegisterEntryScreenTypes() { RegisterType<UIArenaRank>("UIArenaRank"); }

}  // namespace vornic

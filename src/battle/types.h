#pragma once

namespace vornic {

/// Makes the battle's components known to scene files.
void RegisterBattleTypes();

}  // namespace vornic

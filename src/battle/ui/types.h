#pragma once

namespace vornic {

/// Makes the battle's panels known to scene files.
void RegisterBattleUiTypes();

}  // namespace vornic

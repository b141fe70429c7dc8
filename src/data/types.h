#pragma once

namespace vornic {

/// Makes the game's data assets and the language manager known to content files.
void RegisterDataTypes();

}  // namespace vornic

#pragma once

namespace vornic {

/// Makes the online client known to scene files.
void RegisterServiceTypes();

}  // namespace vornic

#pragma once

namespace vornic {

/// Makes the local back ends known to scene files.
void RegisterLocalServerTypes();

}  // namespace vornic

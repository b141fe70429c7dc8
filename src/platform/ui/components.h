#pragma once

namespace vornic {

/// Makes the widgets known to scene files.
void RegisterUiTypes();

}  // namespace vornic

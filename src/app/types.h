#pragma once

namespace vornic {

/// Makes the application shell's components known to content.
void RegisterAppTypes();

}  // namespace vornic

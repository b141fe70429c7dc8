#pragma once

namespace vornic {

/// Makes the panels, input controls, cameras, audio components and tools known to content.
void RegisterPresentationTypes();

}  // namespace vornic

#pragma once

namespace vornic {

/// The scene in which the game starts.
inline constexpr const char* kFirstScene = "start";

/// Makes the components and data assets of every layer above the engine known to content.
void RegisterGameTypes();

}  // namespace vornic

#pragma once

#include <string>

namespace vornic {

/// Before the game starts: has it play on "sqlite", "docdb" or "web". Any other name leaves the first scene's choice,
/// and an empty address the online client's own. A local back end's save begins to open at once.
void ChooseBackEnd(const std::string& name, const std::string& serviceUrl);

}  // namespace vornic

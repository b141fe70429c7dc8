#pragma once

#include <string>

namespace vornic {

/// Before the game starts: has it play on "sqlite", "docdb" or "web". Any other name leaves the first scene's choice,
/// and an empty address the online client's own.
void ChooseBackEnd(const std::string& name, const std::string& serviceUrl);

}  // namespace vornic

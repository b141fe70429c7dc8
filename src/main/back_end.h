#pragma once

#include <string>

namespace vornic {

/// Before the game starts: has it play on "sqlite", "docdb" or "web". Any other name leaves the first scene's choice,
/// and an empty address the online client's own.
void ChooseBackEnd(const std::string& name, const std::string& serviceUrl);

/// Begins to open the save of the local back end of that name, if it is one, on a thread that the back end waits for
/// when it is created. Only once the content's check has started (`Engine::Prepare`): a process started beside the
/// thread could find a lock that it holds taken for good.
void OpenSaveAhead(const std::string& name);

}  // namespace vornic

#pragma once

namespace vornic {

/// Makes the language files and the language components known to the content.
void RegisterLocalizationTypes();

}  // namespace vornic

/*
 * Registers the language file asset and the two language components, each under a name equal to
 * its class name.
 */
#include "data/localization/types.h"

#include "data/localization/language_manager.h"
#include "data/localization/ui_language_text.h"
#include "platform/content/schema.h"

namespace vornic {

void RegisterLocalizationTypes() {
  RegisterType<LanguageFile>("LanguageFile");
  RegisterType<LanguageManager>("LanguageManager");
  RegisterType<UILanguageText>("UILanguageText");
}

}  // namespace vornic

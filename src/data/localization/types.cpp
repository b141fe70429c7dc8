#include "data/localization/types.h"

#include "data/localization/language_manager.h"
#include "platform/content/schema.h"

namespace vornic {

void RegisterLocalizationTypes() {
  RegisterType<LanguageFile>("LanguageFile");
  RegisterType<LanguageManager>("LanguageManager");
}

}  // namespace vornic

/*
 * Looks up both texts by key before the confirm dialog opens, and moves the action into that call
 * instead of running it.
 */
#include "screens/widgets/service_calls.h"

#include "data/localization/language_manager.h"

namespace vornic {

void ConfirmFirst(const std::string& titleKey, const std::string& descriptionKey, std::function<void()> action) {
  GameInstance::Singleton()->ShowConfirmDialog(LanguageManager::GetText(titleKey),
                                               LanguageManager::GetText(descriptionKey), std::move(action));
}

}  // namespace vornic

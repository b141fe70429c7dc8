#include "screens/widgets/service_calls.h"

#include "data/localization/language_manager.h"

namespace vornic {

void ReportLoadError(const std::string& error, std::function<void()> retry) {
  // Asking again would bring the same dialog back for ever.
  const bool isFinal = error == GameServiceErrorCode::NOT_AVAILABLE || error == GameServiceErrorCode::NOT_JOINED_CLAN;
  GameInstance::Singleton()->OnGameServiceError(error, isFinal ? nullptr : std::move(retry));
}

void ConfirmFirst(const std::string& titleKey, const std::string& descriptionKey, std::function<void()> action) {
  GameInstance::Singleton()->ShowConfirmDialog(LanguageManager::GetText(titleKey),
                                               LanguageManager::GetText(descriptionKey), std::move(action));
}

}  // namespace vornic

/*
 * Switches two sets of objects by the type of the game service in use. The choice is made on
 * enabling, so a later change of service shows at the next enabling.
 */
#include "screens/widgets/ui_back_end_objects.h"

#include "app/game_instance.h"
#include "localserver/local_game_service.h"
#include "platform/content/schema.h"

namespace vornic {

void UIBackEndObjects::Describe(Schema<UIBackEndObjects>& schema) {
  schema.Base<Component>();
  schema.Field("deviceObjects", &UIBackEndObjects::deviceObjects);
  schema.Field("onlineObjects", &UIBackEndObjects::onlineObjects);
}

void UIBackEndObjects::OnEnable() {
  // A null service also fails the cast and counts as online.
  const bool isOnDevice = dynamic_cast<const LocalGameService*>(GameInstance::GameService().Get()) != nullptr;
  SetActive(deviceObjects, isOnDevice);
  SetActive(onlineObjects, !isOnDevice);
}

}  // namespace vornic

/*
 * Pairs each component class of the application shell with the text name it has in content. The
 * string is separate from the class name, so renaming a class leaves existing content valid as
 * long as its string here stays the same.
 */
#include "app/types.h"

#include "app/ads/ui_ad_load_and_play.h"
#include "app/game_instance.h"
#include "app/language_switches.h"
#include "app/login.h"
#include "app/small_components.h"
#include "platform/content/schema.h"

namespace vornic {

void RegisterAppTypes() {
  RegisterType<GameInstance>("GameInstance");
  RegisterType<InvokeRepeatEvent>("InvokeRepeatEvent");
  RegisterType<LoginSceneManager>("LoginSceneManager");
  RegisterType<OnClickChangeLanguage>("OnClickChangeLanguage");
  RegisterType<OnToggleChangeLanguage>("OnToggleChangeLanguage");
  RegisterType<PlayerManagement>("PlayerManagement");
  RegisterType<RotateByCursorSpeed>("RotateByCursorSpeed");
  RegisterType<SetLocalEulerAngles>("SetLocalEulerAngles");
  RegisterType<SetLocalPosition>("SetLocalPosition");
  RegisterType<UIAdLoadAndPlay>("UIAdLoadAndPlay");
  RegisterType<UIAuthentication>("UIAuthentication");
}

}  // namespace vornic

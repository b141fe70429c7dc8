/*
 * Runs the title screen, its login form and the logout button. A tap on the start object has the
 * remembered token checked; success goes to GameInstance::OnGameServiceLogin, and failure opens
 * the form. The form sends its requests to the game service and passes a login on to the same
 * method, then raises an event for its listeners. The application object and its service must
 * exist before a request is made.
 */
#include "app/login.h"

#include <cerrno>
#include <system_error>

#include "app/game_instance.h"
#include "data/localization/game_text.h"
#include "platform/content/scenes.h"
#include "platform/content/schema.h"
#include "platform/core/device.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/ui/input_field.h"

namespace vornic {
namespace {

// Nothing here clears this handle. The check in OnCreate relies on it testing empty once its
// manager has been destroyed.
Handle<LoginSceneManager> loginSceneManager;

}  // namespace

void UIAuthentication::Describe(Schema<UIAuthentication>& schema) {
  schema.Base<UIBase>();
  schema.Field("inputUsername", &UIAuthentication::inputUsername);
  schema.Field("inputPassword", &UIAuthentication::inputPassword);
  schema.Field("toggleRememberLogin", &UIAuthentication::toggleRememberLogin);
  schema.Field("eventLogin", &UIAuthentication::eventLogin);
  schema.Field("eventRegister", &UIAuthentication::eventRegister);
  schema.Field("eventError", &UIAuthentication::eventError);
  schema.Operation("SetUsername", &UIAuthentication::SetUsername);
  schema.Operation("SetPassword", &UIAuthentication::SetPassword);
  schema.Operation("SetIsRememberLogin", &UIAuthentication::SetIsRememberLogin);
  schema.Operation("OnClickLogin", &UIAuthentication::OnClickLogin);
  schema.Operation("OnClickRegister", &UIAuthentication::OnClickRegister);
  schema.Operation("OnClickRegisterOrLogin", &UIAuthentication::OnClickRegisterOrLogin);
  schema.Operation("OnClickGuestLogin", &UIAuthentication::OnClickGuestLogin);
}

void UIAuthentication::Show() {
  // Copying the setting into the toggle must not pass for a choice by the player, so no change is
  // announced.
  if (toggleRememberLogin) toggleRememberLogin->SetIsOnWithoutNotify(IsRememberLogin());
  UIBase::Show();
}

// The setting lives on the application object, where OnGameServiceLogin reads it to decide whether
// to store the login. A change after that has no effect on the login already taken.
bool UIAuthentication::IsRememberLogin() const { return GameInstance::Singleton()->isRememberLogin; }

void UIAuthentication::SetIsRememberLogin(bool value) { GameInstance::Singleton()->isRememberLogin = value; }

// The callbacks are weak because the form may be gone by the time the service answers.
void UIAuthentication::OnClickLogin() {
  GameInstance::GameService()->Login(Username(), Password(), WeakCall(this, &UIAuthentication::OnLoginSuccess),
                                     WeakCall(this, &UIAuthentication::OnError));
}

void UIAuthentication::OnClickRegister() {
  GameInstance::GameService()->Register(Username(), Password(), WeakCall(this, &UIAuthentication::OnRegisterSuccess),
                                        WeakCall(this, &UIAuthentication::OnError));
}

void UIAuthentication::OnClickRegisterOrLogin() {
  // Unlike OnClickRegister, this ends in OnLoginSuccess, so a new account goes straight into the
  // game.
  GameInstance::GameService()->RegisterOrLogin(Username(), Password(),
                                               WeakCall(this, &UIAuthentication::OnLoginSuccess),
                                               WeakCall(this, &UIAuthentication::OnError));
}

void UIAuthentication::OnClickGuestLogin() {
  // Declared outside the try block so that the handler covers the identifier alone and not errors
  // thrown by the login request.
  std::string identifier;
  try {
    identifier = Device::Identifier();
  } catch (const std::system_error& error) {
    Log::Warning("No guest is made while the device's identifier cannot be kept: {}", error.what());
    const int number = error.code().value();
    // A full disk or an exhausted quota gives DISK_FULL, which the player can act on; another
    // failure, such as EACCES, gives GUEST_NOT_KEPT. Either way the method returns without sending
    // a login request.
    return OnError(number == ENOSPC || number == EDQUOT ? GameServiceErrorCode::DISK_FULL : GameText::GUEST_NOT_KEPT);
  }
  GameInstance::GameService()->GuestLogin(identifier, WeakCall(this, &UIAuthentication::OnLoginSuccess),
                                          WeakCall(this, &UIAuthentication::OnError));
}

void UIAuthentication::OnLoginSuccess(const PlayerResult& result) {
  GameInstance::Singleton()->OnGameServiceLogin(result);
  // Listeners run after OnGameServiceLogin has returned, so for a successful result the current
  // player has already been set.
  eventLogin.Raise();
}

void UIAuthentication::OnRegisterSuccess(const PlayerResult&) { eventRegister.Raise(); }

void UIAuthentication::OnError(const std::string& error) {
  // No retry is passed, so confirming the dialog just leaves the player to submit the form again.
  GameInstance::ReportError(error);
  eventError.Raise();
}

void LoginSceneManager::Describe(Schema<LoginSceneManager>& schema) {
  schema.Base<Component>();
  schema.Field("loginDialog", &LoginSceneManager::loginDialog);
  schema.Field("registerDialog", &LoginSceneManager::registerDialog);
  schema.Field("clickStartObject", &LoginSceneManager::clickStartObject);
  schema.Operation("OnClickStart", &LoginSceneManager::OnClickStart);
  schema.Operation("ShowClickStart", &LoginSceneManager::ShowClickStart);
  schema.Operation("HideClickStart", &LoginSceneManager::HideClickStart);
  schema.Operation("ShowLoginDialog", &LoginSceneManager::ShowLoginDialog);
  schema.Operation("HideLoginDialog", &LoginSceneManager::HideLoginDialog);
  schema.Operation("ShowRegisterDialog", &LoginSceneManager::ShowRegisterDialog);
  schema.Operation("HideRegisterDialog", &LoginSceneManager::HideRegisterDialog);
}

Handle<LoginSceneManager> LoginSceneManager::Singleton() { return loginSceneManager; }

void LoginSceneManager::OnCreate() {
  // A second manager removes its own node and returns before it touches the dialogs or the
  // registered handle.
  if (loginSceneManager) return GetNode().Destroy();
  loginSceneManager = this;
  HideLoginDialog();
  ShowClickStart();
}

void LoginSceneManager::OnClickStart() {
  GameInstance::GameService()->ValidateLoginToken(true, WeakCall(this, &LoginSceneManager::OnValidateLoginTokenSuccess),
                                                  WeakCall(this, &LoginSceneManager::OnValidateLoginTokenError));
  // It does not matter if the service has already answered inside the call above: this hides the
  // start object alone and leaves a login dialog opened by the error callback in place.
  HideClickStart();
}

void LoginSceneManager::OnValidateLoginTokenSuccess(const PlayerResult& result) {
  GameInstance::Singleton()->OnGameServiceLogin(result);
}

// Every first start ends up here, so the error is not shown.
void LoginSceneManager::OnValidateLoginTokenError(const std::string&) { ShowLoginDialog(); }

void LoginSceneManager::ShowClickStart() { SetActive(clickStartObject, true); }

void LoginSceneManager::HideClickStart() { SetActive(clickStartObject, false); }

// The dialogs are optional, and with an empty handle these show and hide calls do nothing.
void LoginSceneManager::ShowLoginDialog() {
  if (loginDialog) loginDialog->Show();
}

void LoginSceneManager::HideLoginDialog() {
  if (loginDialog) loginDialog->Hide();
}

void LoginSceneManager::ShowRegisterDialog() {
  if (registerDialog) registerDialog->Show();
}

void LoginSceneManager::HideRegisterDialog() {
  if (registerDialog) registerDialog->Hide();
}

void PlayerManagement::Describe(Schema<PlayerManagement>& schema) {
  schema.Base<Component>();
  schema.Operation("OnClickLogout", &PlayerManagement::OnClickLogout);
}

void PlayerManagement::OnClickLogout() {
  // The callback captures nothing, so it works even if this button is gone when the logout ends.
  // The scene's name is read at that moment.
  BaseGameService::Logout([] { Scenes::Load(GameInstance::Singleton()->loginScene); });
}

}  // namespace vornic

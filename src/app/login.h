#pragma once

#include <string>

#include "platform/ui/widgets.h"
#include "presentation/ui/ui_base.h"

namespace vornic {

struct PlayerResult;

/// The form with which a player logs in, registers or plays as a guest.
class UIAuthentication : public UIBase {
 public:
  Handle<InputField> inputUsername;
  Handle<InputField> inputPassword;
  Handle<Toggle> toggleRememberLogin;
  Event<> eventLogin;
  Event<> eventRegister;
  Event<> eventError;

  static void Describe(Schema<UIAuthentication>& schema);
  void Show() override;

  std::string Username() const { return GetText(inputUsername); }
  void SetUsername(const std::string& value) { SetText(inputUsername, value); }
  std::string Password() const { return GetText(inputPassword); }
  void SetPassword(const std::string& value) { SetText(inputPassword, value); }
  bool IsRememberLogin() const;
  void SetIsRememberLogin(bool value);

  void OnClickLogin();
  void OnClickRegister();
  void OnClickRegisterOrLogin();
  void OnClickGuestLogin();

  void OnLoginSuccess(const PlayerResult& result);
  /// Registering does not log in.
  void OnRegisterSuccess(const PlayerResult& result);
  void OnError(const std::string& error);
};

/// Runs the title screen: a tap tries the remembered login, and the form opens when there is none.
class LoginSceneManager : public Component {
 public:
  Handle<UIAuthentication> loginDialog;
  Handle<UIAuthentication> registerDialog;
  Handle<Node> clickStartObject;

  static void Describe(Schema<LoginSceneManager>& schema);
  static Handle<LoginSceneManager> Singleton();

  void OnCreate() override;
  void OnClickStart();
  void OnValidateLoginTokenSuccess(const PlayerResult& result);
  void OnValidateLoginTokenError(const std::string& error);

  void ShowClickStart();
  void HideClickStart();
  void ShowLoginDialog();
  void HideLoginDialog();
  void ShowRegisterDialog();
  void HideRegisterDialog();
};

/// The logout button.
class PlayerManagement : public Component {
 public:
  static void Describe(Schema<PlayerManagement>& schema);
  void OnClickLogout();
};

}  // namespace vornic

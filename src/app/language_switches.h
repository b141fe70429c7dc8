#pragma once

#include <string>

#include "platform/core/component.h"

namespace vornic {

/// Lets a button switch the language.
class OnClickChangeLanguage : public Component {
 public:
  std::string languageKey;

  static void Describe(Schema<OnClickChangeLanguage>& schema);
  void OnClick();
};

/// Makes the toggle on its node show and choose one language.
class OnToggleChangeLanguage : public Component {
 public:
  std::string languageKey;

  static void Describe(Schema<OnToggleChangeLanguage>& schema);
  void OnStart() override;
  void OnToggle(bool selected);
};

}  // namespace vornic

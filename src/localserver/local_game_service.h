#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "localserver/rule_options.h"
#include "localserver/storage.h"
#include "service/base_game_service.h"

namespace vornic {

class LocalRules;

/// A back end that applies the rules on the device. Each operation is saved, whole or not at all, and then answered
/// inside its call. What `LocalRules` has no rule for needs other players, and is answered as not available.
class LocalGameService : public BaseGameService {
 public:
  /// Read once, when the component is created.
  std::string dbPath;
  int passwordMemoryKiB = PasswordCost().memoryKiB;
  int passwordPasses = PasswordCost().passes;

  ~LocalGameService() override;
  static void Describe(Schema<LocalGameService>& schema);
  void OnCreate() override;
  void OnDestroy() override;

  /// Which file could not be opened, and why. Empty when all is well.
  const std::string& OpenFailure() const { return openFailure; }
  /// The same for the player, in the current language.
  std::string OpenFailureText() const;
  /// Null while no file is open.
  LocalRules* Rules() const { return rules.get(); }

  /// Begins to open the save of a back end of class `Service` at this authored path, on a thread of its own, so that
  /// the file is checked while the window opens and the content loads. The first local back end that is created takes
  /// it if it is of that class and path, waiting for it then, and otherwise drops it before it opens its own.
  template <class Service>
  static void OpenAhead(const std::string& path = Service::kDefaultPath) {
    OpenAhead(typeid(Service), path, &Service::OpenFile);
  }
  /// Waits until the save opened ahead is open, or refused, and leaves it for its back end.
  static void AwaitOpenedAhead();
  /// Waits for a save opened ahead that no back end took, and closes it.
  static void DropOpenedAhead();

 protected:
  using Opener = std::unique_ptr<Storage> (*)(const std::string& path);

  LocalGameService(std::string defaultPath, const RuleOptions& ruleOptions);

  /// Throws `StorageError` when the file cannot be used.
  virtual std::unique_ptr<Storage> OpenStorage(const std::string& path) = 0;

  VORNIC_DECLARE_BACK_END();

 private:
  static void OpenAhead(std::type_index service, const std::string& authoredPath, Opener open);

  RuleOptions options;
  std::unique_ptr<Storage> storage;
  std::unique_ptr<LocalRules> rules;
  std::string openFailure;
  std::optional<StorageError> openError;
};

}  // namespace vornic

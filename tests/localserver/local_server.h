#pragma once

#include <string>
#include <vector>

#include "localserver/local_game_service.h"
#include "localserver/local_rules.h"
#include "support/temp_folder.h"
#include "support/test_database.h"

/// The answer to an operation of the fixture's service, as in `ASK(StartStage, "meadow", "")`.
#define ASK(operation, ...)          \
  Await(&BaseGameService::operation, \
        [&](auto& onSuccess, auto& onError) { service->operation(__VA_ARGS__ __VA_OPT__(, ) onSuccess, onError); })

namespace vornic {

enum class BackEnd { Sqlite, Documents };

using Texts = std::vector<std::string>;

/// A local back end on a real file, with a new player, Ann, logged in. It is noon UTC on Saturday, 9 March 2024.
class LocalServer : public DatabaseTest, public testing::WithParamInterface<BackEnd> {
 public:
  static constexpr int64_t kNoon = 1709985600;

 protected:
  LocalServer();

  bool OnDocuments() const { return GetParam() == BackEnd::Documents; }
  /// Starts the service anew on the file at `path`.
  void Restart();
  void Close();
  /// Makes the answered player the current one.
  void Become(const PlayerResult& login);
  /// The storage that the rules use, without the one of the fixture that fails writes when asked to.
  Storage& OpenedStorage();
  /// Changes the save directly.
  void Arrange(const std::function<void(LocalRules&)>& change);

  /// The id of the current player's first record of that item.
  std::string Own(const std::string& dataId);
  std::string Grant(const std::string& dataId, int amount = 1);
  void SetBalance(const std::string& currencyId, int amount);
  int Balance(const std::string& currencyId);
  int StageStamina();
  int Progress(const std::string& achievementId);
  Texts Inventory();
  FinishStageResult Win(const std::string& stageId, int deadCharacters = 0);
  /// Every row of the file.
  Texts Everything();

  // Each record as "dataId amount", and each reward as "id: dataId amount".
  static Texts Amounts(const PlayerItem::List& items);
  static Texts Amounts(const PlayerCurrency::List& currencies);
  static Texts Rewards(const PlayerItem::List& rewards);

  template <class... Params, class Call>
  auto Await(void (BaseGameService::*)(Params...), const Call& call) {
    using Success = std::tuple_element_t<sizeof...(Params) - 2, std::tuple<Params...>>;
    return Collect(Success(), call);
  }

  TempFolder folder;
  std::string path = folder.Path("save");
  LocalGameService* service = nullptr;
  std::string playerId;
  /// How many more writes succeed before one fails, where a commit counts as one; below 0 they all do.
  int writesUntilFailure = -1;

 private:
  template <class Result>
  struct Answer {
    Result result;
    int count = 0;
    OnSuccess<Result> onSuccess = [this](const Result& answer) { result = answer, ++count; };
    OnError onError = [this](const std::string& error) { result.error = error, ++count; };
  };

  template <class Result, class Call>
  Result Collect(const OnSuccess<Result>&, const Call& call) {
    Answer<Result> answer;
    call(answer.onSuccess, answer.onError);
    RequireOneAnswer(answer.count);
    return answer.result;
  }

  static void RequireOneAnswer(int count);
};

}  // namespace vornic

#include "localserver/local_game_service.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <climits>
#include <cstdlib>
#include <future>
#include <system_error>
#include <utility>

#include "data/localization/language_manager.h"
#include "localserver/local_rules.h"
#include "localserver/save_file.h"
#include "platform/content/schema.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/reset.h"

namespace vornic {
namespace {

/// A save that is being opened before its back end exists.
struct OpeningAhead {
  std::type_index service;
  std::string path;
  std::future<std::unique_ptr<Storage>> storage;
};

std::optional<OpeningAhead> ahead;

const OnReset dropAhead(&LocalGameService::DropOpenedAhead);

/// The save opened ahead for a back end of this class and path, or null when there is none for it.
std::unique_ptr<Storage> TakeOpenedAhead(std::type_index service, const std::string& path) {
  // One opened for another back end goes first, and with it any lock it holds on the file.
  std::optional<OpeningAhead> opening = std::exchange(ahead, std::nullopt);
  if (!opening || opening->service != service || opening->path != path) return nullptr;
  std::unique_ptr<Storage> taken = opening->storage.get();
  // The thread that opened it freed memory in a heap that it shares with others, which would stay the process's.
#ifdef __GLIBC__
  malloc_trim(0);
#endif
  return taken;
}

std::string FullPath(const std::string& path) {
  char full[PATH_MAX];
  return realpath(path.c_str(), full) ? full : path;
}

/// Answers an operation by the form of its rule: none, one that needs no save file, one for anybody, one for a player.
template <class Result, class Rule, class... Args>
Result Answer([[maybe_unused]] Rule rule, LocalRules* rules, const Credentials& caller, const Args&... args) {
  if constexpr (std::is_null_pointer_v<Rule>) {
    return Refuse<Result>(GameServiceErrorCode::NOT_AVAILABLE);
  } else if constexpr (std::is_pointer_v<Rule>) {
    return rule();
  } else if (!rules) {
    return Refuse<Result>(GameServiceErrorCode::UNKNOW);
  } else if constexpr (requires { (rules->*rule)(args...); }) {
    return rules->Run([&] { return (rules->*rule)(args...); });
  } else {
    return rules->RunAs(caller, [&](DbPlayer& player) { return (rules->*rule)(player, args...); });
  }
}

}  // namespace

LocalGameService::LocalGameService(std::string defaultPath, const RuleOptions& ruleOptions)
    : dbPath(std::move(defaultPath)), options(ruleOptions) {
  options.namesSaveFaults = true;
}

LocalGameService::~LocalGameService() = default;

void LocalGameService::Describe(Schema<LocalGameService>& schema) {
  schema.Base<BaseGameService>();
  schema.Field("dbPath", &LocalGameService::dbPath);
  schema.Field("passwordMemoryKiB", &LocalGameService::passwordMemoryKiB);
  schema.Field("passwordPasses", &LocalGameService::passwordPasses);
}

void LocalGameService::OnCreate() {
  dbPath = SaveFile::Locate(dbPath);
  options.passwordCost = {passwordMemoryKiB, passwordPasses};
  try {
    storage = TakeOpenedAhead(typeid(*this), dbPath);
    if (!storage) storage = OpenStorage(dbPath);
    rules = std::make_unique<LocalRules>(*storage, options);
  } catch (const StorageError& error) {
    openError = error;
    openFailure = fmt::format("Cannot open the saved game {}: {}", FullPath(dbPath), error.what());
    Log::Error("{}", openFailure);
  }
}

std::string LocalGameService::OpenFailureText() const {
  if (!openError) return "";
  const std::string format = LanguageManager::GetText(GameText::SAVE_CANNOT_OPEN);
  const std::string told = *openError->TextKey() ? LanguageManager::GetText(openError->TextKey()) : openError->what();
  // A language that lacks these texts still names the file and the reason, in the words of the log.
  if (format.empty() || told.empty()) return openFailure;
  return Fill(format, FullPath(dbPath), *openError->TextKey() ? Fill(told, openError->Detail()) : told);
}

void LocalGameService::OpenAhead(std::type_index service, const std::string& authoredPath, Opener open) {
  DropOpenedAhead();
  // All that this thread allocates for it comes first: the thread may start a process, and under the sanitizers that
  // process could find their allocator locked by this thread for good.
  ahead.emplace(OpeningAhead{service, SaveFile::Locate(authoredPath), {}});
  try {
    ahead->storage = std::async(std::launch::async, open, ahead->path);
  } catch (const std::system_error&) {
    // Without a thread to spare, the back end opens its save itself.
    ahead.reset();
  }
}

void LocalGameService::AwaitOpenedAhead() {
  if (ahead) ahead->storage.wait();
}

void LocalGameService::DropOpenedAhead() { ahead.reset(); }

void LocalGameService::OnDestroy() {
  rules.reset();
  storage.reset();
}

// clang-format off
/// The address of the rule of that name, or `nullptr` when there is none.
#define VORNIC_RULE(name) \
  [](auto* all) { \
    using All = std::remove_pointer_t<decltype(all)>; \
    if constexpr (requires { &All::name; }) return &All::name; else return nullptr; \
  }(Rules())

#define VORNIC_CALLER_Nobody Credentials()
#define VORNIC_CALLER_Player Credentials{callerId, loginToken}
#define VORNIC_CALLER_PlayerLast VORNIC_CALLER_Player
#define VORNIC_CALLER_Remembered VORNIC_CALLER_Player
#define VORNIC_FURTHER_ARGUMENT(Type, name) , name

// The transaction is over before the callback runs, which may start the next operation.
#define VORNIC_DEFINE_ANSWER(name, Result, identity, start, ...) \
  void LocalGameService::Do##name(VORNIC_BACK_END_PARAMETERS(Result, identity, __VA_ARGS__)) { \
    onFinish(Answer<Result>(VORNIC_RULE(name), Rules(), \
                            VORNIC_CALLER_##identity VORNIC_EACH(VORNIC_FURTHER_ARGUMENT, __VA_ARGS__))); \
  }
VORNIC_SERVICE_OPERATIONS(VORNIC_DEFINE_ANSWER)
// clang-format on

void LocalGameService::DoGetServiceTime(OnFinish<ServiceTimeResult> onFinish) {
  ServiceTimeResult result;
  result.serviceTime = Timestamp();
  onFinish(result);
}

}  // namespace vornic

#include <filesystem>

#include "local_server.h"
#include "localserver/docdb/document_db_game_service.h"
#include "localserver/sqlite/sqlite_game_service.h"
#include "platform/core/files.h"
#include "platform/core/node.h"

namespace vornic {
namespace {

/// A real back end that counts the openings of its save, whether ahead or when it is created.
template <class Real>
struct Counted : Real {
  static inline int openings = 0;

  static std::unique_ptr<Storage> OpenFile(const std::string& path) {
    ++openings;
    return Real::OpenFile(path);
  }
  std::unique_ptr<Storage> OpenStorage(const std::string& path) override { return OpenFile(path); }
};

/// Ann's save, opened before the back end that plays on it is created.
class OpenedAhead : public LocalServer {
 protected:
  OpenedAhead() {
    Close();
    Counted<SQLiteGameService>::openings = Counted<DocumentDbGameService>::openings = 0;
  }

  /// Opens the save ahead, and waits for it, so that this thread allocates nothing while the opening starts the
  /// process that checks a document save: under the sanitizers, that process could find their allocator locked.
  void OpenAhead(const std::string& at) {
    if (OnDocuments()) {
      LocalGameService::OpenAhead<Counted<DocumentDbGameService>>(at);
    } else {
      LocalGameService::OpenAhead<Counted<SQLiteGameService>>(at);
    }
    LocalGameService::AwaitOpenedAhead();
  }

  /// Creates the counting back end on the fixture's save.
  void StartCounted() {
    Node& node = Node::Create("counted");
    node.SetActive(false);
    service = OnDocuments() ? static_cast<LocalGameService*>(&node.AddComponent<Counted<DocumentDbGameService>>())
                            : &node.AddComponent<Counted<SQLiteGameService>>();
    service->dbPath = path;
    node.SetActive(true);
  }

  int Openings() const {
    return OnDocuments() ? Counted<DocumentDbGameService>::openings : Counted<SQLiteGameService>::openings;
  }
};

TEST_P(OpenedAhead, IsTakenByTheBackEndOfItsClassAndPathAlone) {
  OpenAhead(path);
  StartCounted();
  EXPECT_EQ(Openings(), 1);
  EXPECT_EQ(service->OpenFailure(), "");
  EXPECT_TRUE(ASK(Login, "Ann", "secret").player);
  Close();

  // Another back end on the same file opens it itself, once the one opened ahead has let it go.
  OpenAhead(path);
  Restart();
  EXPECT_EQ(service->OpenFailure(), "");
  EXPECT_TRUE(ASK(Login, "Ann", "secret").player);
  Close();

  OpenAhead(folder.Path("elsewhere"));
  StartCounted();
  EXPECT_EQ(Openings(), 4);
  EXPECT_TRUE(ASK(Login, "Ann", "secret").player);
}

TEST_P(OpenedAhead, ADamagedSaveIsToldAsWhenItsBackEndOpensItAndLeftAsItIs) {
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2 + 1);
  const std::string damaged = *Files::Read(path);
  Restart();
  const std::string told = service->OpenFailure();
  const std::string toldToPlayer = service->OpenFailureText();
  ASSERT_NE(told, "");
  Close();

  OpenAhead(path);
  StartCounted();
  EXPECT_EQ(Openings(), 1);
  EXPECT_EQ(service->OpenFailure(), told);
  EXPECT_EQ(service->OpenFailureText(), toldToPlayer);
  EXPECT_TRUE(Files::Read(path) == damaged);
}

INSTANTIATE_TEST_SUITE_P(, OpenedAhead, testing::Values(BackEnd::Sqlite, BackEnd::Documents),
                         [](const auto& run) { return run.param == BackEnd::Sqlite ? "Sqlite" : "Documents"; });

}  // namespace
}  // namespace vornic

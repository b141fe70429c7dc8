#include <gmock/gmock.h>
#include <lmdb.h>

#include <string>

#include "localserver/docdb/key_value_file.h"
#include "localserver/docdb/page_layout.h"
#include "localserver/docdb/page_walk.h"
#include "platform/core/files.h"
#include "support/temp_folder.h"

namespace vornic {
namespace {

namespace Layout = PageLayout;

/// A tree's record as LMDB tells it.
void ExpectTold(const Layout::Tree& tree, const MDB_stat& told, const char* name) {
  EXPECT_EQ(tree.depth, told.ms_depth) << name;
  EXPECT_EQ(tree.branchPages, told.ms_branch_pages) << name;
  EXPECT_EQ(tree.leafPages, told.ms_leaf_pages) << name;
  EXPECT_EQ(tree.overflowPages, told.ms_overflow_pages) << name;
  EXPECT_EQ(tree.entries, told.ms_entries) << name;
}

// The check of a file reads LMDB's pages as this library lays them out; another layout would refuse every save.
TEST(PageLayout, IsTheLibrarysOwn) {
  TempFolder folder;
  const std::string path = folder.Path("file");
  {
    KeyValueFile file(path, 3);
    // Trees of three levels, values on overflow pages and free pages that earlier commits left.
    for (int round = 0; round < 3; ++round) {
      file.Begin();
      const KeyValueFile::Map small = file.OpenMap("small");
      const KeyValueFile::Map large = file.OpenMap("large");
      for (int i = 0; i < 20'000; ++i)
        file.Put(small, "key " + std::to_string(i * 7919 % 20'000), std::string(30, 'v'));
      for (int i = 0; i < 20; ++i) file.Put(large, std::to_string(i), std::string(10'000 + round, 'w'));
      file.Commit();
    }
  }

  MDB_env* environment = nullptr;
  MDB_txn* transaction = nullptr;
  MDB_dbi small = 0;
  mdb_env_create(&environment);
  mdb_env_set_maxdbs(environment, 3);
  ASSERT_EQ(mdb_env_open(environment, path.c_str(), MDB_NOSUBDIR | MDB_NOLOCK | MDB_RDONLY, 0), MDB_SUCCESS);
  ASSERT_EQ(mdb_txn_begin(environment, nullptr, MDB_RDONLY, &transaction), MDB_SUCCESS);
  ASSERT_EQ(mdb_dbi_open(transaction, "small", 0, &small), MDB_SUCCESS);
  MDB_envinfo info{};
  MDB_stat told[3]{};
  mdb_env_info(environment, &info);
  for (const MDB_dbi map : {MDB_dbi{0}, MDB_dbi{1}, small}) mdb_stat(transaction, map, &told[map == small ? 2 : map]);
  mdb_txn_abort(transaction);
  mdb_env_close(environment);

  const std::string bytes = *Files::Read(path);
  const size_t pageSize = told[0].ms_psize;
  ASSERT_GE(bytes.size(), 2 * pageSize);
  const auto metaOf = [&](size_t page) {
    return Layout::Read<Layout::Meta>(&bytes[page * pageSize + sizeof(Layout::Header)]);
  };
  const Layout::Meta meta = metaOf(metaOf(0).transaction < metaOf(1).transaction);
  EXPECT_EQ(meta.magic, Layout::kMagic);
  EXPECT_EQ(meta.version, Layout::kVersion);
  EXPECT_EQ(meta.freePages.pad, pageSize);
  EXPECT_EQ(meta.lastPage, info.me_last_pgno);
  EXPECT_EQ(meta.transaction, info.me_last_txnid);
  ExpectTold(meta.freePages, told[0], "free pages");
  ExpectTold(meta.maps, told[1], "maps");
  EXPECT_GE(told[2].ms_depth, 3u);
  EXPECT_GT(told[0].ms_entries, 0u);
  // Branches, leaves, overflow runs and the free pages' lists, each counted against its tree's record.
  EXPECT_TRUE(
      Layout::PagesAreSound(bytes.data(), pageSize, info.me_last_pgno, info.me_last_txnid, bytes.size() / pageSize));
}

}  // namespace
}  // namespace vornic

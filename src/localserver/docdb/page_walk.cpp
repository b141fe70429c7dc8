#include "localserver/docdb/page_walk.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace vornic::PageLayout {
namespace {

/// The pages of a mapped copy of a file, each of which a tree may reach once at most, and none of which may be both in
/// use and free. LMDB reads a page where a tree leads, by the sizes it holds; and it writes over every page that the
/// free pages' tree names, and frees every page that a changed record leaves, by the numbers that the pages hold.
class PageWalk {
 public:
  /// Told each record of a tree, with the marks of its node; says whether the record is sound.
  using Take = bool (*)(PageWalk& walk, std::string_view key, std::string_view value, uint16_t marks);

  PageWalk(const char* mapped, PageNumber lastPage, PageNumber readable, uint64_t pageSize)
      : start(mapped), pageSize(pageSize), readable(readable), isUsed(lastPage + 1), isFree(lastPage + 1) {}

  /// Whether a tree and its pages are sound, its record counting them rightly.
  bool TakesTree(const Tree& tree, bool numberKeys, Take take) {
    Reach reach;
    if (tree.root == kNoPage) {
      return tree.depth == 0 && tree.branchPages == 0 && tree.leafPages == 0 && tree.overflowPages == 0 &&
             tree.entries == 0;
    }
    if (tree.depth == 0 || tree.depth > kDeepestTree) return false;
    return TakesPage(tree.root, 1, {tree.depth, numberKeys, take}, {}, {}, reach) &&
           reach.branches == tree.branchPages && reach.leaves == tree.leafPages &&
           reach.overflows == tree.overflowPages && reach.entries == tree.entries;
  }

  /// A record of the free pages' tree: a count and then as many page numbers, falling, below the last page. The size is
  /// tested before any number is read.
  bool TakesFreePageList(std::string_view list) {
    constexpr size_t kNumber = sizeof(PageNumber);
    if (list.empty() || list.size() % kNumber != 0 || list.size() / kNumber > isFree.size() + 1) return false;
    const size_t count = list.size() / kNumber - 1;
    if (Read<PageNumber>(list.data()) != count) return false;
    PageNumber previous = kNoPage;
    for (size_t i = 1; i <= count; ++i) {
      const auto page = Read<PageNumber>(list.data() + i * kNumber);
      if (page < kMetaPages || page >= isFree.size() || page >= previous || isFree[page]) return false;
      isFree[page] = true;
      previous = page;
    }
    return true;
  }

  /// Once every tree is walked: whether a page that is free is also in use.
  bool FreesOnlyPagesOutOfUse() const {
    for (size_t page = 0; page < isFree.size(); ++page) {
      if (isFree[page] && isUsed[page]) return false;
    }
    return true;
  }

  /// The records of maps that the map of maps holds.
  std::vector<Tree> maps;

 private:
  struct Reach {
    uint64_t branches = 0;
    uint64_t leaves = 0;
    uint64_t overflows = 0;
    uint64_t entries = 0;
  };
  struct Shape {
    unsigned depth;
    bool numberKeys;
    Take take;
  };
  using Bound = std::optional<std::string_view>;

  static int Compare(std::string_view a, std::string_view b, bool numberKeys) {
    if (!numberKeys) return a.compare(b);
    const auto x = Read<uint64_t>(a.data());
    const auto y = Read<uint64_t>(b.data());
    return x < y ? -1 : x > y;
  }

  /// Takes a run of pages as in use, which must lie in the part of the file that was copied.
  bool TakesPages(PageNumber first, uint64_t count) {
    if (first < kMetaPages || first >= readable || count > readable - first) return false;
    for (PageNumber page = first; page < first + count; ++page) {
      if (isUsed[page]) return false;
      isUsed[page] = true;
    }
    return true;
  }

  const char* Page(PageNumber number) const { return start + number * pageSize; }

  /// Where the node of a page lies, once its key and the start of its value are known to lie in the page.
  std::optional<Node> NodeAt(const char* page, size_t offset, bool isLeaf) const {
    if (offset % 2 != 0 || offset + sizeof(Node) > pageSize) return std::nullopt;
    const auto node = Read<Node>(page + offset);
    uint64_t end = offset + sizeof(Node) + node.keySize;
    if (isLeaf) end += (node.flags & kBig) ? sizeof(PageNumber) : ValueSize(node);
    if (node.keySize > kLongestKey || end > pageSize) return std::nullopt;
    return node;
  }

  /// The value of a leaf's node: in its page, or on overflow pages of its own that are taken as in use.
  std::optional<std::string_view> Value(const char* key, const Node& node, Reach& reach) {
    const char* value = key + node.keySize;
    const uint32_t size = ValueSize(node);
    if (!(node.flags & kBig)) return std::string_view(value, size);
    const auto first = Read<PageNumber>(value);
    if (first < kMetaPages || first >= readable) return std::nullopt;
    const auto header = Read<Header>(Page(first));
    const uint32_t run = RunLength(header);
    // A run may be longer than its value needs, which a shorter value written over it in place leaves.
    if (header.number != first || (header.flags & kKinds) != kOverflow || run < OverflowPages(size, pageSize) ||
        !TakesPages(first, run)) {
      return std::nullopt;
    }
    reach.overflows += run;
    return std::string_view(Page(first) + sizeof(Header), size);
  }

  /// Walks a page at a level of its tree, each of whose keys must lie in [low, high).
  bool TakesPage(PageNumber number, unsigned level, const Shape& shape, Bound low, Bound high, Reach& reach) {
    if (!TakesPages(number, 1)) return false;
    const char* page = Page(number);
    const auto header = Read<Header>(page);
    const bool isLeaf = level == shape.depth;
    if (header.number != number || (header.flags & kKinds) != (isLeaf ? kLeaf : kBranch) ||
        header.lower < sizeof header || header.lower > header.upper || header.upper > pageSize ||
        (header.lower - sizeof header) % 2 != 0) {
      return false;
    }
    const size_t count = (header.lower - sizeof header) / 2;
    if (count == 0) return false;
    ++(isLeaf ? reach.leaves : reach.branches);
    const auto nodeOffset = [&](size_t i) { return Read<uint16_t>(page + sizeof header + 2 * i); };
    const auto keyOf = [&](size_t i, const Node& node) {
      return std::string_view(page + nodeOffset(i) + sizeof node, node.keySize);
    };
    Bound previous;
    for (size_t i = 0; i < count; ++i) {
      const size_t offset = nodeOffset(i);
      const auto node = NodeAt(page, offset, isLeaf);
      if (offset < header.upper || !node) return false;
      const std::string_view key = keyOf(i, *node);
      // The first key of a branch page is never read: its page holds all keys below the second.
      if (!isLeaf && i == 0) continue;
      // Keys that rise from one to the next lie within the bounds when the first and the last do.
      if (key.empty() || (shape.numberKeys && key.size() != sizeof(uint64_t)) ||
          (previous && Compare(*previous, key, shape.numberKeys) >= 0) ||
          (!previous && low && Compare(key, *low, shape.numberKeys) < 0) ||
          (i + 1 == count && high && Compare(key, *high, shape.numberKeys) >= 0)) {
        return false;
      }
      previous = key;
      if (isLeaf) {
        if ((node->flags & ~(kBig | kTree)) != 0 || node->flags == (kBig | kTree)) {
          return false;
        }
        const auto value = Value(key.data(), *node, reach);
        if (!value || !shape.take(*this, key, *value, node->flags)) return false;
        ++reach.entries;
      }
    }
    if (isLeaf) return true;
    for (size_t i = 0; i < count; ++i) {
      const auto node = Read<Node>(page + nodeOffset(i));
      const Bound from = i == 0 ? low : Bound(keyOf(i, node));
      const Bound to = i + 1 == count ? high : Bound(keyOf(i + 1, Read<Node>(page + nodeOffset(i + 1))));
      if (!TakesPage(BranchPage(node), level + 1, shape, from, to, reach)) return false;
    }
    return true;
  }

  const char* start;
  uint64_t pageSize;
  PageNumber readable;
  std::vector<bool> isUsed;
  std::vector<bool> isFree;
};

bool TakesFreePages(PageWalk& walk, std::string_view, std::string_view value, uint16_t marks) {
  return !(marks & kTree) && walk.TakesFreePageList(value);
}

bool TakesMapOfMaps(PageWalk& walk, std::string_view, std::string_view value, uint16_t marks) {
  if (!(marks & kTree)) return true;
  if (value.size() != sizeof(Tree)) return false;
  walk.maps.push_back(Read<Tree>(value.data()));
  return true;
}

bool TakesRecord(PageWalk&, std::string_view, std::string_view, uint16_t marks) { return !(marks & kTree); }

}  // namespace

bool PagesAreSound(const char* start, uint64_t pageSize, PageNumber lastPage, uint64_t lastTransaction,
                   PageNumber copiedPages) {
  const auto metaOf = [&](size_t page) { return Read<Meta>(start + page * pageSize + sizeof(Header)); };
  const Meta metas[2] = {metaOf(0), metaOf(1)};
  // LMDB takes the meta page of the later transaction.
  const Meta& meta = metas[metas[0].transaction < metas[1].transaction];
  if (meta.lastPage != lastPage || meta.transaction != lastTransaction ||
      (meta.freePages.flags & kOrder) != kNumberKeys || (meta.maps.flags & kOrder) != 0) {
    return false;
  }
  // Free pages at the end that a kill left unwritten are never read, only written.
  PageWalk walk(start, lastPage, std::min(lastPage + 1, copiedPages), pageSize);
  if (!walk.TakesTree(meta.freePages, true, TakesFreePages) || !walk.TakesTree(meta.maps, false, TakesMapOfMaps)) {
    return false;
  }
  const std::vector<Tree> maps = std::move(walk.maps);
  for (const Tree& map : maps) {
    if ((map.flags & kOrder) != 0 || !walk.TakesTree(map, false, TakesRecord)) return false;
  }
  return walk.FreesOnlyPagesOutOfUse();
}

}  // namespace vornic::PageLayout

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

/// How LMDB lays out the pages of its file, which its interface does not tell. The check of a file reads them, since
/// LMDB trusts them; nothing else of ours should. `PageLayout.IsTheLibrarysOwn` fails when the library lays them out
/// otherwise.
namespace vornic::PageLayout {

using PageNumber = uint64_t;

/// A tree's record: in a meta page for the free pages and the map of maps, and the value of each map's name.
struct Tree {
  /// The size of a page, in the free pages' record of a meta page.
  uint32_t pad;
  uint16_t flags;
  uint16_t depth;
  uint64_t branchPages;
  uint64_t leafPages;
  uint64_t overflowPages;
  uint64_t entries;
  PageNumber root;
};
static_assert(sizeof(Tree) == 48);

/// The head of every page.
struct Header {
  PageNumber number;
  uint16_t pad;
  uint16_t flags;
  /// Where the free room of a branch or leaf page begins and ends; an overflow page's count of pages takes both.
  uint16_t lower;
  uint16_t upper;
};
static_assert(sizeof(Header) == 16);

/// Each of the two pages at the start of the file that say which of its pages are in use, after its header.
struct Meta {
  uint32_t magic;
  uint32_t version;
  uint64_t address;
  uint64_t mapSize;
  Tree freePages;
  Tree maps;
  PageNumber lastPage;
  uint64_t transaction;
};
static_assert(sizeof(Header) + sizeof(Meta) == 152);

/// A page is a header, then two-byte offsets of its nodes, which lie at the end of the page.
struct Node {
  /// The size of a leaf's value, or the low bytes of a branch's page number.
  uint16_t low;
  uint16_t high;
  /// A leaf's `kBig` and `kTree`, or the top bytes of a branch's page number.
  uint16_t flags;
  uint16_t keySize;
};
static_assert(sizeof(Node) == 8);

constexpr uint32_t kMagic = 0xBEEFC0DE;
constexpr uint32_t kVersion = 1;
/// The first meta page is read before the size of a page is known; LMDB's pages are no larger.
constexpr int64_t kLargestPage = 64 << 10;
constexpr PageNumber kNoPage = ~PageNumber{0};
constexpr PageNumber kMetaPages = 2;
constexpr size_t kLongestKey = 511;
/// A tree no deeper than this is all that a cursor can walk.
constexpr unsigned kDeepestTree = 32;

// Kinds of page.
constexpr uint16_t kBranch = 0x01;
constexpr uint16_t kLeaf = 0x02;
constexpr uint16_t kOverflow = 0x04;
/// The marks of a page's kind, past those that only a page in memory has.
constexpr uint16_t kKinds = 0x7f;

// Marks of a leaf's node.
/// The value lies on overflow pages of its own, whose first number the node holds.
constexpr uint16_t kBig = 0x01;
/// The value is the record of a map.
constexpr uint16_t kTree = 0x02;

/// The marks of a tree that decide the order of its keys and how its records lie.
constexpr uint16_t kOrder = 0x7e;
/// The only one of them that the game's trees have: the free pages' tree, whose keys are numbers.
constexpr uint16_t kNumberKeys = 0x08;

/// How many pages an overflow value of that size takes.
constexpr uint64_t OverflowPages(uint64_t size, uint64_t pageSize) {
  return (sizeof(Header) - 1 + size) / pageSize + 1;
}

inline PageNumber BranchPage(const Node& node) {
  return node.low | PageNumber{node.high} << 16 | PageNumber{node.flags} << 32;
}

inline uint32_t ValueSize(const Node& node) { return node.low | uint32_t{node.high} << 16; }

/// How many pages an overflow page's run has.
inline uint32_t RunLength(const Header& header) { return header.lower | uint32_t{header.upper} << 16; }

/// Reads a structure from bytes of unknown alignment.
template <class Part>
Part Read(const char* at) {
  Part part;
  std::memcpy(&part, at, sizeof part);
  return part;
}

}  // namespace vornic::PageLayout

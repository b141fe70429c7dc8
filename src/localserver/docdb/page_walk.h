#pragma once

#include <cstdint>

#include "localserver/docdb/page_layout.h"

namespace vornic::PageLayout {

/// Whether the pages of a file mapped whole at `start`, of which the first `copiedPages` can be read, hold what LMDB's
/// reads and writes take for granted, as the later of its meta pages leads to them. LMDB reads a page where a tree
/// leads, by the sizes that it holds; it writes over every page that the free pages' tree names, and frees every page
/// that a changed record leaves, by the numbers that the pages hold. So each page that a tree reaches must be one of
/// the copy's, reached once and of its kind, keys in order and within their branch, records and runs of overflow
/// pages within their pages, every count of the tree's record right, and each free page named once, below the last
/// and in no tree. The last page and transaction are LMDB's own word for them.
bool PagesAreSound(const char* start, uint64_t pageSize, PageNumber lastPage, uint64_t lastTransaction,
                   PageNumber copiedPages);

}  // namespace vornic::PageLayout

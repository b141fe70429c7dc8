// The test of a document file's records in the process that checks it, on several threads at once.
#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "localserver/docdb/document_codec.h"
#include "localserver/docdb/document_storage.h"
#include "localserver/docdb/index_keys.h"
#include "localserver/docdb/key_value_check.h"
#include "platform/core/side_by_side.h"

namespace vornic {
namespace {

/// How many documents a thread tests at a time.
constexpr size_t kBatch = 256;
/// How many batches may wait for a thread before the reading of the file tests one itself.
constexpr size_t kWaitingBatches = 32;
/// A long game's check takes a few tenths of a second of a processor, which the game's start waits for.
constexpr size_t kMostThreads = 4;
/// Documents of one player share most of their indexed values, so most of their digests are made once.
constexpr size_t kRememberedDigests = 256;
/// The index is read in as many parts side by side, by the first byte of its keys, which are digests.
constexpr unsigned kIndexParts = 16;

/// Runs `part` for each number below `count`, on up to `threads` threads, this one among them, and rethrows the first
/// failure.
void SideBySide(size_t threads, size_t count, const std::function<void(size_t)>& part) {
  std::atomic<size_t> next = 0;
  std::mutex guard;
  std::exception_ptr failure;
  const auto work = [&] {
    try {
      for (size_t at = next++; at < count; at = next++) part(at);
    } catch (...) {
      const std::lock_guard lock(guard);
      if (!failure) failure = std::current_exception();
    }
  };
  WorkSideBySide(std::min(threads, count), work);
  if (failure) std::rethrow_exception(failure);
}

/// An index entry that a document needs: the digest of its values and its serial number, as numbers whose order is
/// that of the bytes.
struct Entry {
  static constexpr size_t kSize = 24;
  std::array<uint64_t, 3> parts;

  static Entry Of(std::string_view key) {
    Entry entry{};
    for (size_t part = 0; part < entry.parts.size(); ++part) {
      entry.parts[part] = DocumentCodec::DecodeNumber(key.substr(part * sizeof(uint64_t), sizeof(uint64_t)));
    }
    return entry;
  }

  /// Compares it with a key of the index, of any size, in the index's order.
  int Compare(std::string_view key) const {
    if (key.size() == kSize) {
      const Entry other = Of(key);
      return parts < other.parts ? -1 : parts > other.parts;
    }
    std::string bytes;
    for (const uint64_t part : parts) bytes += DocumentCodec::EncodeNumber(part);
    const int order = std::string_view(bytes).compare(key);
    return order < 0 ? -1 : order > 0;
  }

  bool operator<(const Entry& other) const { return parts < other.parts; }
  unsigned char FirstByte() const { return static_cast<unsigned char>(parts[0] >> 56); }
};

}  // namespace

/// Each document must decode, under a serial number, and have the index entries that its values call for; and the
/// index must hold no other entry. The reading of the file hands the documents over in batches, which threads of their
/// own test side by side, keeping the entries that the documents need; each record's bytes last until the records are
/// passed together. Then the entries are sorted in parts side by side, and the index is read in order beside them, in
/// parts side by side too.
class DocumentStorage::SoundRecords : public KeyValueFile::RecordTest {
 public:
  explicit SoundRecords(const DocumentStorage& owner) : storage(owner) { RequireDigests(); }
  SoundRecords(const SoundRecords&) = delete;
  ~SoundRecords() override { TestAll(); }

  bool IsSound(std::string_view map, std::string_view key, std::string_view value,
               const KeyValueFile::Records& file) override {
    if (map != mapName) {
      mapName.assign(map);
      collection = storage.IsCollection(map) ? &storage.Named(map) : nullptr;
    }
    if (!collection) return true;
    records = &file;
    if (!hasStarted) Start();
    batch.documents.push_back({collection, key, value});
    batchRoom += collection->indexes.size();
    if (batch.documents.size() == kBatch) Hand();
    // Once a document has failed, the rest need not be read.
    return !isDamaged || AreSoundTogether(file);
  }

  bool AreSoundTogether(const KeyValueFile::Records& file) override {
    records = &file;
    TestAll();
    if (failure) std::rethrow_exception(failure);
    if (isDamaged) return false;
    // What each batch kept, together.
    size_t count = 0;
    for (const Slice& slice : slices) {
      if (slice.start != count) std::copy_n(needed.get() + slice.start, slice.used, needed.get() + count);
      count += slice.used;
    }
    // Every entry that a document needs is in the index, and it holds those that documents may lack besides; and the
    // index by amounts holds no entry that no document has.
    if (count + entriesFound != file.Count(kIndexMap) || orderedEntriesFound != file.Count(kOrderedIndexMap)) {
      return false;
    }
    for (size_t part = 0; count > 0 && part < threads; ++part) {
      runs.emplace_back(needed.get() + count * part / threads, needed.get() + count * (part + 1) / threads);
    }
    SideBySide(threads, runs.size(), [&](size_t at) { std::sort(runs[at].first, runs[at].second); });
    std::atomic<bool> allFound = true;
    SideBySide(threads, kIndexParts, [&](size_t part) {
      if (!HasNeededEntries(static_cast<unsigned char>(part * (256 / kIndexParts)), part + 1 == kIndexParts)) {
        allFound = false;
      }
    });
    return allFound;
  }

 private:
  struct Document {
    const OpenCollection* collection;
    std::string_view serial;
    std::string_view bytes;
  };
  /// Where a batch keeps the entries that its documents need, with room for one for each of their indexes.
  struct Slice {
    size_t start = 0;
    size_t used = 0;
  };
  struct Batch {
    std::vector<Document> documents;
    Slice* slice = nullptr;
  };
  /// What a thread reuses from one document to the next.
  struct Room {
    std::vector<DocumentCodec::FieldView> fields;
    IndexKeys keys{kRememberedDigests};
  };
  using Run = std::pair<Entry*, Entry*>;

  /// Whether each document of the batch is sound, keeping the index entries that they need. Those that a document may
  /// lack are looked up, and counted when found.
  bool Passes(const Batch& documents, Room& room) {
    try {
      Entry* const kept = needed.get() + documents.slice->start;
      for (const Document& document : documents.documents) {
        DocumentCodec::DecodeNumber(document.serial);
        DocumentCodec::Decode(document.bytes, room.fields);
        for (const Index& index : document.collection->indexes) {
          const std::string_view key = room.keys.Of(document.collection->name, index, room.fields, document.serial);
          if (!MayLackEntry(index, room.fields)) {
            kept[documents.slice->used++] = Entry::Of(key);
          } else if (records->Has(kIndexMap, key)) {
            ++entriesFound;
          }
          // An ordered index has the values of another, and shares its digest.
          for (const OrderedIndex& ordered : document.collection->orderedIndexes) {
            if (!isOrdered || ordered.values != index) continue;
            const auto entry = room.keys.OrderedAsLast(ordered.orderedBy, room.fields, document.serial);
            if (!entry) continue;
            if (!records->Has(kOrderedIndexMap, *entry)) return false;
            ++orderedEntriesFound;
          }
        }
      }
      return true;
    } catch (const StorageError&) {
      return false;
    }
  }

  /// Whether the index holds each entry that the documents need whose first byte is `first`, or lies above it when it
  /// is the last part.
  bool HasNeededEntries(unsigned char first, bool isLast) const {
    const unsigned char after = first + 256 / kIndexParts;
    const auto inPart = [&](const Entry& entry) {
      return entry.FirstByte() >= first && (isLast || entry.FirstByte() < after);
    };
    // Where each sorted run's entries of this part begin and end.
    std::vector<Run> inThisPart;
    for (const auto& [begin, end] : runs) {
      Entry* const from =
          std::partition_point(begin, end, [&](const Entry& entry) { return entry.FirstByte() < first; });
      Entry* const to = std::partition_point(from, end, inPart);
      if (from != to) inThisPart.emplace_back(from, to);
    }
    const auto lowest = [&]() -> Run* {
      Run* found = nullptr;
      for (Run& run : inThisPart) {
        if (run.first != run.second && (!found || *run.first < *found->first)) found = &run;
      }
      return found;
    };
    bool isMissing = false;
    const char from = static_cast<char>(first);
    const bool read = records->ReadsKeys(kIndexMap, first == 0 ? std::string_view() : std::string_view(&from, 1),
                                         [&](std::string_view key) {
                                           if (!isLast && !key.empty() && static_cast<unsigned char>(key[0]) >= after) {
                                             return false;
                                           }
                                           Run* const wanted = lowest();
                                           if (!wanted) return false;
                                           const int order = wanted->first->Compare(key);
                                           // Below the key that the index holds next, it lacks the entry.
                                           if (order < 0) isMissing = true;
                                           if (order == 0) ++wanted->first;
                                           return !isMissing;
                                         });
    return read && !isMissing && !lowest();
  }

  /// Gives the batch to a thread, or tests it here when every thread is busy or there is none.
  void Hand() {
    if (batch.documents.empty()) return;
    if (nextStart + batchRoom > neededRoom) {
      // More documents than the file's maps count.
      isDamaged = true;
      return;
    }
    batch.slice = &slices.emplace_back(Slice{.start = nextStart});
    nextStart += std::exchange(batchRoom, 0);
    {
      const std::lock_guard lock(guard);
      if (!helpers.empty() && waiting.size() < kWaitingBatches) {
        waiting.push_back(std::move(batch));
        batch = {};
        batch.documents.reserve(kBatch);
        handed.notify_one();
        return;
      }
    }
    if (!Passes(batch, rooms.front())) isDamaged = true;
    batch.documents.clear();
  }

  /// Makes room for an entry for each index of each document that the file's maps count, and starts the threads.
  void Start() {
    hasStarted = true;
    // A save from before the ordered indexes gets their entries once it has passed.
    isOrdered = records->HasMap(kOrderedIndexMap);
    for (const OpenCollection& each : storage.collections) {
      neededRoom += records->Count(each.name) * each.indexes.size();
    }
    needed.reset(new Entry[neededRoom]);
    threads = std::min(CheckingProcessors(), kMostThreads);
    batch.documents.reserve(kBatch);
    rooms.emplace_back();
    for (size_t helper = 1; helper < threads; ++helper) {
      Room& room = rooms.emplace_back();
      try {
        helpers.emplace_back([this, &room] { Help(room); });
      } catch (const std::system_error&) {
        rooms.pop_back();
        break;
      }
    }
  }

  /// Takes batches until the reading is done and none is left, or until one is damaged.
  void Help(Room& room) {
    try {
      while (const std::optional<Batch> taken = Take()) {
        if (!Passes(*taken, room)) isDamaged = true;
      }
    } catch (...) {
      const std::lock_guard lock(guard);
      if (!failure) failure = std::current_exception();
      isDamaged = true;
    }
  }

  std::optional<Batch> Take() {
    std::unique_lock lock(guard);
    handed.wait(lock, [&] { return !waiting.empty() || isDone || isDamaged; });
    if (waiting.empty() || isDamaged) return std::nullopt;
    Batch taken = std::move(waiting.front());
    waiting.pop_front();
    return taken;
  }

  /// Tests the documents that are left, here and on the threads, and waits for them.
  void TestAll() {
    if (!hasStarted) return;
    Hand();
    {
      const std::lock_guard lock(guard);
      isDone = true;
    }
    handed.notify_all();
    Help(rooms.front());
    helpers.clear();
  }

  const DocumentStorage& storage;
  const KeyValueFile::Records* records = nullptr;
  std::string mapName;
  const OpenCollection* collection = nullptr;
  Batch batch;
  /// How many entries the documents of the batch may need.
  size_t batchRoom = 0;
  size_t threads = 1;
  /// This thread's first, then one for each helper.
  std::deque<Room> rooms;

  /// The entries that the documents need, batch after batch, and once they are all tested, together.
  std::unique_ptr<Entry[]> needed;
  size_t neededRoom = 0;
  size_t nextStart = 0;
  std::deque<Slice> slices;
  /// Sorted parts of the entries.
  std::vector<Run> runs;

  std::mutex guard;
  std::condition_variable handed;
  std::deque<Batch> waiting;
  bool isDone = false;
  std::exception_ptr failure;
  bool hasStarted = false;
  std::vector<std::jthread> helpers;
  std::atomic<bool> isDamaged = false;
  /// Index entries that documents may lack, found.
  std::atomic<size_t> entriesFound = 0;
  bool isOrdered = false;
  std::atomic<size_t> orderedEntriesFound = 0;
};

std::unique_ptr<KeyValueFile::RecordTest> DocumentStorage::CheckOfRecords(const DocumentStorage& storage) {
  return std::make_unique<SoundRecords>(storage);
}

}  // namespace vornic

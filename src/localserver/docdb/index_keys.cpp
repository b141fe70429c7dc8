/*
 * Turns a document's values into index keys: the collection's name and the named fields are
 * gathered in `bytes`, digested to 16 bytes and followed by the serial number, if any. `Of`
 * restarts `bytes`, calls `Append` for each field in the index's order and then `Finish`. Texts
 * are folded first, so those that differ only in case share a key.
 */
#include "localserver/docdb/index_keys.h"

#include <sodium.h>

#include <algorithm>
#include <functional>

#include "platform/core/utf8.h"

namespace vornic {
namespace {

static_assert(crypto_generichash_BYTES_MIN == 16);

/// Folds letter case as `Utf8::FoldCase` does, without decoding a text that is all ASCII.
void AppendFolded(std::string& folded, std::string_view text) {
  if (std::any_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; })) {
    folded += Utf8::FoldCase(text);
    return;
  }
  const size_t from = folded.size();
  folded += text;
  for (size_t at = from; at < folded.size(); ++at) {
    if (folded[at] >= 'A' && folded[at] <= 'Z') folded[at] = static_cast<char>(folded[at] - 'A' + 'a');
  }
}

}  // namespace

std::string OrderedNumber(int64_t number) {
  // Flipping the sign bit puts negatives first: -1 becomes 0x7FFF...FF and 0 becomes 0x8000...00.
  return DocumentCodec::EncodeNumber(static_cast<uint64_t>(number) ^ (uint64_t{1} << 63));
}

IndexedValue ValueOf(const Row& row, std::string_view field) {
  const Cell& value = FieldOf(row, field);
  return {value.type, value.integer, value.text};
}

IndexedValue ValueOf(const std::vector<DocumentCodec::FieldView>& fields, std::string_view field) {
  for (const DocumentCodec::FieldView& stored : fields) {
    if (stored.name == field) return {stored.type, stored.integer, stored.text};
  }
  return {};
}

void IndexKeys::Append(std::string_view field, const IndexedValue& value) {
  if (value.type == Cell::Type::Text) {
    folded.clear();
    AppendFolded(folded, value.text);
    DocumentCodec::AppendText(bytes, field, folded);
  } else {
    // A field missing from the views arrives as Null with integer 0, and so gets the key of a
    // stored 0.
    DocumentCodec::AppendNumber(bytes, field, value.integer);
  }
}

std::string_view IndexKeys::Finish(std::string_view serial) {
  const auto digestOf = [&](unsigned char* digest) {
    crypto_generichash(digest, kDigestSize, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr,
                       0);
  };
  unsigned char made[kDigestSize];
  const unsigned char* digest = made;
  if (digests.empty()) {
    digestOf(made);
  } else {
    Digest& kept = digests[std::hash<std::string>()(bytes) % digests.size()];
    // Different inputs can land in one slot, so the whole input is compared; a mismatch replaces
    // the older digest.
    if (kept.of.empty() || kept.of != bytes) {
      digestOf(kept.bytes.data());
      kept.of = bytes;
    }
    digest = kept.bytes.data();
  }
  key.assign(reinterpret_cast<const char*>(digest), kDigestSize).append(serial);
  return key;
}

}  // namespace vornic

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localserver/docdb/document_codec.h"
#include "localserver/storage.h"

namespace vornic {

/// A value as the document store's index takes it: a text, or else a number.
struct IndexedValue {
  Cell::Type type = Cell::Type::Null;
  int64_t integer = 0;
  std::string_view text;
};

/// A number in bytes that sort as the signed numbers do.
std::string OrderedNumber(int64_t number);

/// A null value when the document has no such field.
IndexedValue ValueOf(const Row& row, std::string_view field);
IndexedValue ValueOf(const std::vector<DocumentCodec::FieldView>& fields, std::string_view field);

/// Makes the keys of the document store's index in room of its own, which it reuses for every key.
class IndexKeys {
 public:
  /// The fields by whose values an index finds documents.
  using Fields = std::vector<std::string_view>;

  /// Keeps up to `remembered` digests, for one that makes the keys of many documents whose values repeat.
  explicit IndexKeys(size_t remembered = 0) : digests(remembered) {}

  /// How the index keys of all documents with these values begin. It is a digest, since keys are short and texts not.
  /// With a serial number, the index entry of that document. The view lasts until the next key is made.
  template <class Document>
  std::string_view Of(std::string_view collection, const Fields& fields, const Document& document,
                      std::string_view serial = {}) {
    bytes.assign(collection);
    for (const std::string_view field : fields) Append(field, ValueOf(document, field));
    return Finish(serial);
  }

  /// The entry of a document in an index that orders those with the same values by a number: the number follows the
  /// digest, so that a search ends at the first one too large. Nothing for a document that holds no number there.
  template <class Document>
  std::optional<std::string_view> Ordered(std::string_view collection, const Fields& fields, std::string_view orderedBy,
                                          const Document& document, std::string_view serial) {
    Of(collection, fields, document);
    return OrderedAsLast(orderedBy, document, serial);
  }

  /// The same with the digest of the last key, which was made of those values.
  template <class Document>
  std::optional<std::string_view> OrderedAsLast(std::string_view orderedBy, const Document& document,
                                                std::string_view serial) {
    const IndexedValue number = ValueOf(document, orderedBy);
    if (number.type != Cell::Type::Integer) return std::nullopt;
    key.resize(kDigestSize);
    key.append(OrderedNumber(number.integer)).append(serial);
    return key;
  }

 private:
  static constexpr size_t kDigestSize = 16;
  struct Digest {
    std::string of;
    std::array<unsigned char, kDigestSize> bytes{};
  };

  void Append(std::string_view field, const IndexedValue& value);
  std::string_view Finish(std::string_view serial);

  std::string bytes;
  std::string folded;
  std::string key;
  std::vector<Digest> digests;
};

/// Whether a stored document may lack its index entry: a document gets none for values that are all missing when it is
/// first written, and a missing value that a row names is stored as the number 0.
template <class Document>
bool MayLackEntry(const IndexKeys::Fields& fields, const Document& document) {
  for (const std::string_view field : fields) {
    const IndexedValue value = ValueOf(document, field);
    if (value.type != Cell::Type::Null && !(value.type == Cell::Type::Integer && value.integer == 0)) return false;
  }
  return true;
}

}  // namespace vornic

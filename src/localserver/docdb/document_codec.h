#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "localserver/storage.h"

/// The bytes of the document store. A document is its fields in a row: the name as a text, a mark, and then a number
/// ("n") or a text ("t"). A text is its length as a number, and then its bytes.
namespace vornic::DocumentCodec {

/// Eight bytes, the highest first, so that keys sort as their numbers do.
std::string EncodeNumber(uint64_t number);
std::string Encode(const Row& row);
/// Adds a field to the bytes of a document, as `Encode` writes it.
void AppendText(std::string& bytes, std::string_view name, std::string_view text);
void AppendNumber(std::string& bytes, std::string_view name, uint64_t number);

/// A field of a document as its bytes hold it: it lasts as long as they do.
struct FieldView {
  std::string_view name;
  Cell::Type type = Cell::Type::Null;
  int64_t integer = 0;
  std::string_view text;
};

// These throw `StorageError` for bytes that are damaged.
uint64_t DecodeNumber(std::string_view bytes);
Row Decode(std::string_view bytes);
/// The fields in place, into a list whose room it reuses.
void Decode(std::string_view bytes, std::vector<FieldView>& fields);

}  // namespace vornic::DocumentCodec

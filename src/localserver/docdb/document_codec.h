#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

// These two throw `StorageError` for bytes that are damaged.
uint64_t DecodeNumber(std::string_view bytes);
Row Decode(std::string_view bytes);
/// The same into a row whose room it reuses.
void Decode(std::string_view bytes, Row& row);

}  // namespace vornic::DocumentCodec

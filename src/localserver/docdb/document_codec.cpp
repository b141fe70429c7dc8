/*
 * Turns rows into bytes and back. A field is its name, a one-byte mark and its value; names and
 * texts have an eight-byte length in front, and numbers take eight bytes. Nothing marks the end of
 * a document, so decoding goes on until the bytes run out.
 */
#include "localserver/docdb/document_codec.h"

#include <bit>
#include <cstring>

#include "localserver/save_file.h"

namespace vornic::DocumentCodec {
namespace {

constexpr size_t kNumberSize = 8;
constexpr size_t kUsualFieldCount = 8;
constexpr char kNumberMark = 'n';
constexpr char kTextMark = 't';

void AppendNumberBytes(std::string& bytes, uint64_t number) {
  char digits[kNumberSize];
  // Fills from the last place, so the highest byte comes first: 258 ends in the bytes 1 and 2.
  // Comparing bytes thus orders unsigned numbers correctly.
  for (size_t place = kNumberSize; place-- > 0; number >>= 8) digits[place] = static_cast<char>(number & 0xff);
  bytes.append(digits, kNumberSize);
}

void AppendTextBytes(std::string& bytes, std::string_view text) {
  AppendNumberBytes(bytes, text.size());
  bytes += text;
}

std::string_view Take(std::string_view& bytes, uint64_t count) {
  // Checked first because substr would silently shorten the result and remove_prefix past the end
  // is undefined.
  if (count > bytes.size()) SaveFile::FailAsDamaged();
  const std::string_view taken = bytes.substr(0, count);
  bytes.remove_prefix(count);
  return taken;
}

uint64_t TakeNumber(std::string_view& bytes) { return DecodeNumber(Take(bytes, kNumberSize)); }

// Take receives the view by reference, so it starts after the length that TakeNumber has removed.
std::string_view TakeText(std::string_view& bytes) { return Take(bytes, TakeNumber(bytes)); }

}  // namespace

std::string EncodeNumber(uint64_t number) {
  std::string bytes;
  AppendNumberBytes(bytes, number);
  return bytes;
}

std::string Encode(const Row& row) {
  std::string bytes;
  for (const auto& [name, value] : row) {
    if (value.type == Cell::Type::Text) {
      AppendText(bytes, name, value.text);
    } else {
      // A negative integer becomes its unsigned 64-bit pattern, and Decode casts it back.
      AppendNumber(bytes, name, value.integer);
    }
  }
  return bytes;
}

void AppendText(std::string& bytes, std::string_view name, std::string_view text) {
  AppendTextBytes(bytes, name);
  bytes += kTextMark;
  AppendTextBytes(bytes, text);
}

void AppendNumber(std::string& bytes, std::string_view name, uint64_t number) {
  AppendTextBytes(bytes, name);
  bytes += kNumberMark;
  AppendNumberBytes(bytes, number);
}

uint64_t DecodeNumber(std::string_view bytes) {
  if (bytes.size() != kNumberSize) SaveFile::FailAsDamaged();
  uint64_t number = 0;
  // Copied rather than read through a pointer, as the bytes may lie at any alignment.
  std::memcpy(&number, bytes.data(), kNumberSize);
  return std::endian::native == std::endian::big ? number : __builtin_bswap64(number);
}

Row Decode(std::string_view bytes) {
  std::vector<FieldView> fields;
  fields.reserve(kUsualFieldCount);
  Decode(bytes, fields);
  Row row;
  row.reserve(fields.size());
  for (const FieldView& field : fields) {
    Cell value;
    value.type = field.type;
    value.integer = field.integer;
    value.text = field.text;
    row.push_back({std::string(field.name), std::move(value)});
  }
  return row;
}

void Decode(std::string_view bytes, std::vector<FieldView>& fields) {
  // Clearing keeps the capacity, so a caller can reuse one vector for many documents.
  fields.clear();
  while (!bytes.empty()) {
    FieldView& field = fields.emplace_back();
    field.name = TakeText(bytes);
    const char mark = Take(bytes, 1).front();
    if (mark == kTextMark) {
      field.type = Cell::Type::Text;
      field.text = TakeText(bytes);
    } else if (mark == kNumberMark) {
      field.type = Cell::Type::Integer;
      field.integer = static_cast<int64_t>(TakeNumber(bytes));
    } else {
      SaveFile::FailAsDamaged();
    }
  }
}

}  // namespace vornic::DocumentCodec

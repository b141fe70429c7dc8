#include "localserver/docdb/document_codec.h"

#include "localserver/save_file.h"

namespace vornic::DocumentCodec {
namespace {

constexpr size_t kNumberSize = 8;
constexpr size_t kUsualFieldCount = 8;
constexpr char kNumberMark = 'n';
constexpr char kTextMark = 't';

std::string EncodeText(const std::string& text) { return EncodeNumber(text.size()) + text; }

std::string_view Take(std::string_view& bytes, uint64_t count) {
  if (count > bytes.size()) SaveFile::FailAsDamaged();
  const std::string_view taken = bytes.substr(0, count);
  bytes.remove_prefix(count);
  return taken;
}

uint64_t TakeNumber(std::string_view& bytes) { return DecodeNumber(Take(bytes, kNumberSize)); }

std::string TakeText(std::string_view& bytes) { return std::string(Take(bytes, TakeNumber(bytes))); }

}  // namespace

std::string EncodeNumber(uint64_t number) {
  std::string bytes(kNumberSize, '\0');
  for (size_t place = kNumberSize; place-- > 0; number >>= 8) bytes[place] = static_cast<char>(number & 0xff);
  return bytes;
}

std::string Encode(const Row& row) {
  std::string bytes;
  for (const auto& [name, value] : row) {
    bytes += EncodeText(name);
    bytes +=
        value.type == Cell::Type::Text ? kTextMark + EncodeText(value.text) : kNumberMark + EncodeNumber(value.integer);
  }
  return bytes;
}

uint64_t DecodeNumber(std::string_view bytes) {
  if (bytes.size() != kNumberSize) SaveFile::FailAsDamaged();
  uint64_t number = 0;
  for (const char byte : bytes) number = number << 8 | static_cast<unsigned char>(byte);
  return number;
}

Row Decode(std::string_view bytes) {
  Row row;
  row.reserve(kUsualFieldCount);
  while (!bytes.empty()) {
    std::string name = TakeText(bytes);
    const char mark = Take(bytes, 1).front();
    if (mark != kTextMark && mark != kNumberMark) SaveFile::FailAsDamaged();
    row.push_back({std::move(name), mark == kTextMark ? Cell(TakeText(bytes)) : Cell(TakeNumber(bytes))});
  }
  return row;
}

}  // namespace vornic::DocumentCodec

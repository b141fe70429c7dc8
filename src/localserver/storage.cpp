#include "localserver/storage.h"

namespace vornic {

const Cell& FieldOf(const Row& row, std::string_view name) {
  static const Cell missing;
  for (const Field& field : row) {
    if (field.name == name) return field.value;
  }
  return missing;
}

}  // namespace vornic

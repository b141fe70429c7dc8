#pragma once

#include <string>
#include <vector>

#include "localserver/sqlite/sqlite_tables.h"
#include "localserver/storage.h"
#include "support/mutations.h"

namespace vornic {

/// Damages one stored record, inside an open transaction: one of its fields gets another type, an absurd value or is
/// left out, or the record is stored again under a second key. A change that the storage refuses is left out.
inline void DamageARecord(Storage& storage, Mutator& mutator) {
  const Cell absurd[] = {Cell(),
                         Cell(-1),
                         Cell(INT64_MIN),
                         Cell(INT64_MAX),
                         Cell(int64_t{1} << 31),
                         Cell(""),
                         Cell("x"),
                         Cell(std::string(100'000, '9')),
                         Cell("{\"hp\":1e999}")};
  const SqliteTable& table = SqliteTable::All()[mutator.Next(0, static_cast<int>(SqliteTable::All().size()))];
  const std::vector<Row> rows = storage.Find(table.name, {}, Storage::kNoLimit);
  if (rows.empty()) return;
  Row row = rows[mutator.Next(0, static_cast<int>(rows.size()))];
  const Cell id = row.front().value;
  const size_t place = mutator.Next(0, static_cast<int>(row.size()));
  const int change = mutator.Next(0, 4);
  try {
    if (change == 0) {
      row.erase(row.begin() + static_cast<std::ptrdiff_t>(place));
    } else if (change == 1 && place > 0) {
      row.front().value = Cell(id.text + "+");
      return storage.Insert(table.name, row);
    } else {
      row[place].value = absurd[mutator.Next(0, std::size(absurd))];
    }
    storage.Delete(table.name, {{"id", id}});
    storage.Insert(table.name, row);
  } catch (const StorageError&) {
    // This storage does not take such a record.
  }
}

}  // namespace vornic

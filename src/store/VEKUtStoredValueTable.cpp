#include "store/VEKUtStoredValueTable.h"

#include <memory>
#include <utility>

// Takes both texts over into a new entry, so a name read from the file is never copied. The
// insert comes first: a refused insert leaves the table as it was, and as names in a file are
// as a rule unique, one search serves nearly every element.
void StoreValueText(NOXUnicodeString name, NOXUnicodeString value) {
  VEKUtStoredValueTable& table = GetStoredValueTable();
  // Held until the table has taken it: an insert that runs out of memory leaves it ours.
  std::unique_ptr<VEKUtStoredValueTable::Entry> added(
      new VEKUtStoredValueTable::Entry{std::move(name), std::move(value)});
  if (!table.Insert(added.get()).IsAtEnd()) {
    static_cast<void>(added.release());  // the table owns it now
    return;
  }
  // Of several elements with one name, the last wins.
  table.FindEntry(added.get())->value = std::move(added->value);
}

bool FindValueText(const NOXUnicodeString& name, NOXUnicodeString& value) {
  VEKUtStoredValueTable& table = GetStoredValueTable();
  // A position first, and an iterator only to read an entry found: every variable's construction
  // comes here, and each iterator is linked into the table's list and out again.
  VEKUtStoredValueTable::Position position(table);
  table.Find(name, &position);
  if (position.IsAtEnd()) return false;
  value = VEKUtStoredValueTable::Iterator(position, &table)->value;
  return true;
}

void ClearValueTexts() { GetStoredValueTable().Clear(); }

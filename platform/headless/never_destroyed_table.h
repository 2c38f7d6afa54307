// Storage for the stand-in's tables (windows, classes, contexts, objects,
// messages and the rest), which outlive every window: a table is made on
// first use and never destroyed, so an editor still open when the process
// exits, or a host that closes its effect in its own exit handlers after
// the library's have run, never finds a table freed under it. Never
// included by plug-in code.
#pragma once

#include <new>
#include <utility>

namespace headless {

// The tables made so far, in a list that needs no destruction either.
class TableLink {
 public:
  using Empty = void (*)(TableLink&);
  explicit TableLink(Empty empty);
  TableLink(const TableLink&) = delete;
  TableLink& operator=(const TableLink&) = delete;

 private:
  friend void emptyAllTables();
  Empty empty;
  TableLink* next;
};

// As the library ends (unloaded, or its process exiting), after every
// window shown in a real window system was let go: each table becomes
// empty, so that nothing stays allocated once an unloaded library's
// storage is gone, while a late call still finds a valid (empty) table and
// answers as for a handle that is not there.
void emptyAllTables();

template <typename T>
class NeverDestroyedTable : private TableLink {
 public:
  NeverDestroyedTable() : TableLink(&emptyTable) { new (storage) T(); }
  // Trivial, so that no exit handler is registered for it.
  ~NeverDestroyedTable() = default;
  T& get() { return *std::launder(reinterpret_cast<T*>(storage)); }

 private:
  static void emptyTable(TableLink& link) {
    T emptied;
    std::swap(static_cast<NeverDestroyedTable&>(link).get(), emptied);
  }

  alignas(T) unsigned char storage[sizeof(T)];
};

}  // namespace headless

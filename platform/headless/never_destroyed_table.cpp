// The list of the stand-in's tables, and the library's end, which empties
// them once the embedder has let go of its windows.
#include "platform/headless/never_destroyed_table.h"

#include "platform/headless/embedding.h"

namespace headless {
namespace {

// Constant-initialised, so it is there before the first table and after
// the last exit handler.
TableLink* firstTable = nullptr;

// Runs as the library is unloaded or its process exits, whichever comes
// first; being in the file every table's construction needs, it is part of
// every program that has a table.
struct LibraryEnd {
  ~LibraryEnd() {
    if (Embedder* e = embedder()) {
      e->libraryEnding();
      setEmbedder(nullptr);
    }
    emptyAllTables();
  }
} libraryEnd;

}  // namespace

TableLink::TableLink(Empty e) : empty(e), next(firstTable) { firstTable = this; }

void emptyAllTables() {
  for (TableLink* t = firstTable; t; t = t->next) t->empty(*t);
}

}  // namespace headless

#pragma once
// A control stand-in for the tests: an undo log and a store table.

#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/text_store_undo_replay.h"
#include "editor-control/textstore/undo_manager.h"

#include <cstdint>
#include <vector>

namespace mavo::ovmavo::testing {

class TestOwner : public TextStoreOwner {
 public:
  CUndoManager log{this};
  CTextStoreTable table{this};

  TestOwner() { RegisterTextStoreReplay(log, *this); }
  CUndoManager* GetUndoManager() override { return &log; }
  CTextStoreTable* GetTextStoreTable() override { return &table; }
};

// A record that differs from the default in a way tied to i.
inline CharAttr RecordFor(int i) {
  CharAttr a;
  a.charSize = static_cast<std::uint16_t>(i);
  a.charColor = 0x10000u + static_cast<std::uint32_t>(i);
  a.flags = kCharAttrMayDiffer;
  return a;
}

struct Snapshot {
  std::vector<char16_t> units;
  std::vector<CharAttr> records;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

inline Snapshot Take(CTextStore& s) {
  Snapshot snap;
  snap.units.resize(static_cast<std::size_t>(s.Count()));
  snap.records.resize(static_cast<std::size_t>(s.Count()));
  s.ReadUnitsAndCharAttrs(0, s.Count(), snap.units.data(), snap.records.data());
  return snap;
}

}  // namespace mavo::ovmavo::testing

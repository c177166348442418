#pragma once
// A list of ruled-line pieces, made for one replay of a type 60 record.

#include <cstdint>

namespace mavo::ovmavo {

class CUndoManager;

class CKeisenPieceList {
 public:
  // Type 60 carries no data.
  bool ReplayUndo(CUndoManager& log);
};

}  // namespace mavo::ovmavo

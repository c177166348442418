#pragma once
// The edit caret, as far as the undo log needs it so far: the replay of its
// mode records. The caret engine grows around it.

#include <cstdint>

namespace mavo::ovmavo {

class CUndoManager;

class CEditCaret {
 public:
  static constexpr std::uint32_t kModeRecordSize = 80;  // types 71 and 72

  // Types 71-74; false for any other type.
  bool ReplayModeUndo(std::uint32_t type, CUndoManager& log);
  // Appends the caret's mode records after a step boundary; none yet.
  void RecordModeUndo(CUndoManager& log);
};

}  // namespace mavo::ovmavo

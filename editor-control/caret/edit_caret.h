#pragma once
// The edit caret, as far as the undo log and the text streams need it so far:
// the replay of its mode records and the page it stands on. The caret engine
// grows around it.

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
  // 0-based page of the caret; negative when it stands on none (no layout yet).
  std::int32_t GetPage() const { return page_; }
  void SetPage(std::int32_t page) { page_ = page; }

 private:
  std::int32_t page_ = -1;
};

}  // namespace mavo::ovmavo

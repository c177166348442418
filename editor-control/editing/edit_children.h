#pragma once
// The engine's range list, mouse tracker, edit setup and typed-input text as
// far as the engine makes and deletes them; their work grows with the range
// selection, the pointer handling, the edit setup and the typed input.

#include <array>
#include <memory>
#include <cstdint>
#include <vector>

#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {

class CEditPublic;

class CEditRange {
 public:
  static constexpr int kArrays = 5;
  static constexpr int kCommandTargets = 3;  // the fourth array

  explicit CEditRange(CEditPublic* engine) : engine_(engine) {}
  CEditPublic* GetEngine() const { return engine_; }
  [[nodiscard]] std::size_t Count(int array) const {
    return array == kCommandTargets ? targets_.size() : arrays_[static_cast<std::size_t>(array)].size();
  }

  // The targets of the command being run; empty outside it.
  [[nodiscard]] int AddTarget(std::unique_ptr<CEditTarget> target);
  [[nodiscard]] std::size_t TargetCount() const { return targets_.size(); }
  // Deletes them all, last first.
  void ClearTargets();
  // Each target in turn; the first that fails stops the run (0).
  [[nodiscard]] int RunTargets(std::int32_t command, void* record);

 private:
  CEditPublic* engine_;
  std::array<std::vector<void*>, kArrays> arrays_;
  std::vector<std::unique_ptr<CEditTarget>> targets_;
};

class CEditMouse {
 public:
  const CEditLocation& GetLocation(int i) const { return locations_[static_cast<std::size_t>(i)]; }
  [[nodiscard]] bool HasCapture() const { return capture_; }
  // Releases a held capture.
  void Reset() { capture_ = false; }
  // Buttons 1 (left) to 3 (right) held down on the edit view.
  void SetButtonDown(int button, bool down) {
    const auto bit = 1u << (button & 3);
    buttons_ = down ? buttons_ | bit : buttons_ & ~bit;
  }
  [[nodiscard]] bool IsButtonDown(int button) const { return (buttons_ & (1u << (button & 3))) != 0; }

 private:
  std::array<CEditLocation, 3> locations_{};
  bool capture_ = false;
  std::uint32_t buttons_ = 0;
};

// The input style object the edit setup makes for the caret's typed input:
// the attribute record typed text takes.
class CInputStyle {
 public:
  const CharAttr& Record() const { return record_; }
  void SetRecord(const CharAttr& record) { record_ = record; }

 private:
  CharAttr record_ = kDefaultCharAttr;
};

class CEditSetup {
 public:
  static constexpr std::int32_t kInsert = 0;
  static constexpr std::int32_t kOverwrite = 1;

  CEditSetup() : inputStyle_(std::make_unique<CInputStyle>()) {}
  CInputStyle* GetInputStyle() const { return inputStyle_.get(); }
  // IEditSetup.InsertMode - 1: 0 insert (the value at creation), 1 overwrite.
  [[nodiscard]] std::int32_t InsertMode() const { return insertMode_; }
  void SetInsertMode(std::int32_t mode) { insertMode_ = mode; }
  // IEditSetup.ReplaceSelected: typing replaces an open range.
  [[nodiscard]] bool ReplaceSelected() const { return replaceSelected_; }
  void SetReplaceSelected(bool on) { replaceSelected_ = on; }

 private:
  std::unique_ptr<CInputStyle> inputStyle_;
  std::int32_t insertMode_ = kInsert;
  bool replaceSelected_ = false;
};

}  // namespace mavo::ovmavo

#pragma once
// The engine's range list, mouse tracker, edit setup and typed-input text as
// far as the engine makes and deletes them; their work grows with the range
// selection, the pointer handling, the edit setup and the typed input.

#include <array>
#include <cstdint>
#include <vector>

#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {

class CEditPublic;

class CEditRange {
 public:
  static constexpr int kArrays = 5;
  static constexpr int kCommandTargets = 3;  // the fourth array

  explicit CEditRange(CEditPublic* engine) : engine_(engine) {}
  CEditPublic* GetEngine() const { return engine_; }
  [[nodiscard]] std::size_t Count(int array) const { return arrays_[static_cast<std::size_t>(array)].size(); }

 private:
  CEditPublic* engine_;
  std::array<std::vector<void*>, kArrays> arrays_;
};

class CEditMouse {
 public:
  const CEditLocation& GetLocation(int i) const { return locations_[static_cast<std::size_t>(i)]; }
  [[nodiscard]] bool HasCapture() const { return capture_; }
  // Releases a held capture.
  void Reset() { capture_ = false; }

 private:
  std::array<CEditLocation, 3> locations_{};
  bool capture_ = false;
};

// The input style object the edit setup makes for the caret's typed input.
class CInputStyle {};

class CEditSetup {
 public:
  CEditSetup() : inputStyle_(std::make_unique<CInputStyle>()) {}
  CInputStyle* GetInputStyle() const { return inputStyle_.get(); }

 private:
  std::unique_ptr<CInputStyle> inputStyle_;
};

class CTextInput : public CEditText {
 public:
  static constexpr std::int32_t kNoLowLine = 0x7FFFFFFF;
  static constexpr std::int32_t kNoHighLine = static_cast<std::int32_t>(0x80000000u);

  explicit CTextInput(CEditPublic* engine) : CEditText(engine) {}
  [[nodiscard]] std::int32_t ChangedLow() const { return changedLow_; }
  [[nodiscard]] std::int32_t ChangedHigh() const { return changedHigh_; }

 private:
  std::array<std::uint8_t, 24> inputAttributes_{};
  std::int32_t changedLow_ = kNoLowLine;
  std::int32_t changedHigh_ = kNoHighLine;
};

}  // namespace mavo::ovmavo

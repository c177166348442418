#pragma once
// The deferred table of a sheet: updates registered by kind, run once by a
// 500 ms timer; the paint path reads the current entry's code to know which
// layers to draw. Owned by the sheet.

#include <cstdint>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

struct CSheetTimerEntry {
  platform::WindowRect accumulated;  // the union of the rectangles given for the kind
  platform::WindowRect last;
  std::int32_t value = 0;
  std::uint32_t code = 0;  // stage bits still to do; the painters read them as layer flags
  std::int32_t kind = 0;   // 1-6
};

// Phases of the table.
inline constexpr std::int32_t kTimerIdle = 0;
inline constexpr std::int32_t kTimerPending = 1;
inline constexpr std::int32_t kTimerProcessing = 2;

inline constexpr std::uintptr_t kSheetTimerId = 1;
inline constexpr std::uint32_t kSheetTimerElapse = 500;

class CSheetTimerTable {
 public:
  explicit CSheetTimerTable(platform::HWND owner) : owner_(owner) {}

  // Registers an update of a kind 1-6 (the union of its rectangles); false for other kinds.
  [[nodiscard]] bool Register(std::int32_t kind, const platform::WindowRect* rect, std::int32_t value);
  void SetCurrent(std::int32_t index) { current_ = index; }
  [[nodiscard]] std::int32_t Current() const { return current_; }
  const std::vector<CSheetTimerEntry>& Entries() const { return entries_; }

  // The code of the current entry; 0 without one.
  [[nodiscard]] std::uint32_t GetCurrentFlags() const;
  // Replaces the current entry's code; false without a current entry.
  [[nodiscard]] bool SetCurrentFlags(std::uint32_t flags);
  // Clears the code of the first entry of the kind; false when there is none.
  [[nodiscard]] bool ClearFlagsOfKey(std::int32_t kind);
  // (Re)starts timer 1 of the owner at 500 ms.
  [[nodiscard]] bool StartTimer();
  std::uintptr_t TimerId() const { return timerId_; }
  [[nodiscard]] std::int32_t Phase() const { return phase_; }

 private:
  std::vector<CSheetTimerEntry> entries_;
  platform::HWND owner_;
  std::int32_t current_ = -1;
  std::uintptr_t timerId_ = 0;
  std::int32_t phase_ = kTimerIdle;
};

}  // namespace mavo::ovmavo

#pragma once
// The deferred table of a sheet: updates registered by kind, run once by a
// 500 ms timer; the paint path reads the current entry's code to know which
// layers to draw. Owned by the sheet.

#include <cstdint>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

struct CSheetTimerEntry {
  platform::WindowRect accumulated;  // sheet units: the union of the rectangles given for the kind
  platform::WindowRect last;
  std::int32_t value = 0;
  std::uint32_t code = 0;  // stage bits still to do
  std::int32_t kind = 0;   // 1-6
};

// States of the table.
inline constexpr std::int32_t kTimerIdle = 0;
inline constexpr std::int32_t kTimerPending = 1;
inline constexpr std::int32_t kTimerProcessing = 2;

inline constexpr std::uintptr_t kSheetTimerId = 1;
inline constexpr std::uint32_t kSheetTimerElapse = 500;

// Code bits.
inline constexpr std::uint32_t kDeferBitmap = 0x1;
inline constexpr std::uint32_t kDeferDraftTile = 0x2;
inline constexpr std::uint32_t kDeferAllRedraw = 0x10;
inline constexpr std::uint32_t kDeferRedrawGroup = 0x107D;
inline constexpr std::uint32_t kDeferRulerMarkers = 0x80;
inline constexpr std::uint32_t kDeferRulerRepaint = 0x100;
inline constexpr std::uint32_t kDeferRulerGroup = 0x2380;
inline constexpr std::uint32_t kDeferInputStyle = 0x400;
inline constexpr std::uint32_t kDeferCaret = 0x800;
inline constexpr std::uint32_t kDeferMarkersUnmapped = 0x2000;

// The code a kind starts with; 0 for a kind the table refuses.
[[nodiscard]] std::uint32_t InitialDeferCode(std::int32_t kind);

class CSheetTimerTable {
 public:
  explicit CSheetTimerTable(platform::HWND owner) : owner_(owner) {}

  // Kind 0 clears the current entry and answers true; else the first entry of
  // the kind becomes current, false (current unchanged) when there is none.
  [[nodiscard]] bool Find(std::int32_t kind);
  // Appends an entry with its kind's code and makes it current; -1 for other kinds.
  [[nodiscard]] std::int32_t Add(std::int32_t kind, const platform::WindowRect* rect, std::int32_t value);
  // On the current entry; nothing without one.
  void Include(const platform::WindowRect& rect);
  void SetValue(std::int32_t value);
  void OrCode(std::uint32_t bits);
  void ClearCode(std::uint32_t bits);
  // False, changing nothing, without a current entry.
  bool SetCode(std::uint32_t code);
  // Copy the current entry, change its code bits or value, write it back;
  // 0 without a current entry.
  [[nodiscard]] int ClearCurrentFlags(std::uint32_t bits);
  [[nodiscard]] int SetCurrentValue(std::int32_t value);
  // Clears the code of the first entry of the kind; false when there is none.
  [[nodiscard]] bool ClearCodeOfKind(std::int32_t kind);
  [[nodiscard]] std::uint32_t GetCode() const;
  [[nodiscard]] bool Get(CSheetTimerEntry& out) const;
  [[nodiscard]] bool SetCurrent(std::int32_t index);
  [[nodiscard]] std::int32_t Current() const { return current_; }
  const std::vector<CSheetTimerEntry>& Entries() const { return entries_; }

  // (Re)starts timer 1 of the owner at 500 ms; false when the system gives none.
  [[nodiscard]] bool Start();
  // Kills the timer; with clear, drops every entry.
  void Stop(bool clear);
  std::uintptr_t TimerId() const { return timerId_; }
  [[nodiscard]] std::int32_t State() const { return state_; }
  void SetState(std::int32_t state) { state_ = state; }

 private:
  CSheetTimerEntry* CurrentEntry();
  std::vector<CSheetTimerEntry> entries_;
  platform::HWND owner_;
  std::int32_t current_ = -1;
  std::uintptr_t timerId_ = 0;
  std::int32_t state_ = kTimerIdle;
};

// The entries as stored: a 32-bit count, then per entry its rectangles,
// value, code and kind and one empty slot, twelve little-endian words.
inline constexpr std::size_t kDelayItemBytes = 48;
void StoreDelayItems(const std::vector<CSheetTimerEntry>& items, std::vector<std::uint8_t>& out);
// False, leaving items alone, when the count is more than the bytes hold.
[[nodiscard]] bool LoadDelayItems(const std::uint8_t* bytes, std::size_t size, std::vector<CSheetTimerEntry>& items);

}  // namespace mavo::ovmavo

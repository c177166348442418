#pragma once
// An argument frame on the runtime's value stack, and the error context that
// names the argument being read. Frames are destroyed in the reverse order of
// their construction: destruction pops the shared stack back to the base.

#include <cstdint>

#include "platform/macro/macro_records.h"

namespace mavo::automation {

class MacroValue;

// Reserves n slots; answers the old top (the new frame's base).
[[nodiscard]] std::uint32_t PushValueStack(std::uint32_t n);
// Pops back to index when it lies below the top.
void PopValueStack(std::uint32_t index);

// A copy of the runtime's error context, written back when the scope ends,
// also while a raised error passes.
class ArgErrorScope {
 public:
  ArgErrorScope() { Save(); }
  explicit ArgErrorScope(std::uint32_t n) { Enter(n); }
  ~ArgErrorScope() { Restore(); }
  ArgErrorScope(const ArgErrorScope&) = delete;
  ArgErrorScope& operator=(const ArgErrorScope&) = delete;

  // Saves the context and names argument n + 1.
  void Enter(std::uint32_t n);
  void SetArgument(std::uint32_t n);
  void Save();
  void Restore();

 private:
  platform::MacroErrorContext saved_{};
};
static_assert(sizeof(ArgErrorScope) == 8);

class MacroArgList : public platform::MacroArgFrame {
 public:
  explicit MacroArgList(std::uint16_t count) { InitCount(count); }
  MacroArgList(std::uint16_t count, std::uint16_t second) { Init(count, second); }
  ~MacroArgList() { Release(); }
  MacroArgList(const MacroArgList&) = delete;
  MacroArgList& operator=(const MacroArgList&) = delete;

  void Init(std::uint16_t n, std::uint16_t second);
  void InitCount(std::uint16_t n) { Init(n, n); }
  void Release();

  // Argument i, or the shared empty value at or past the count.
  const MacroValue* GetArg(std::uint32_t i) const;
  // GetArg after naming argument i + 1 in the error context (not restored).
  const MacroValue* GetArgNamed(std::uint32_t i) const;
  // Slot i, not checked: callers test the count first.
  MacroValue* Slot(std::uint32_t i) const;
  [[nodiscard]] std::uint32_t GetCount() const { return count; }
  void Truncate(std::uint16_t n);
  // 1 when argument i is missing or empty.
  [[nodiscard]] int IsArgEmpty(std::uint32_t i) const;
  [[nodiscard]] int IsOmitted(std::uint32_t i) const { return IsArgEmpty(i); }

  void ViewArgChecked(MacroValue& out, std::uint32_t i, std::uint32_t mask) const;
  // Assigns value to argument i; a by-reference argument passes it on to the
  // caller's variable.
  void CopyArg(std::uint32_t i, const platform::MacroValueRecord& value) const;
};
static_assert(sizeof(MacroArgList) == 12);

}  // namespace mavo::automation

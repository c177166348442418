#pragma once
// The classes the macro runtime sorts its errors into. A caller that must
// survive one kind of failure and pass every other on (an absent element, a
// cancelled command) compares the raised error's class by name; the library's
// object errors choose their class by index. Also the runtime's standard
// errors it hands out by number, and the effect a macro ends with, which is
// not an error.

#include <cstdint>
#include <exception>
#include <string_view>

#include "platform/com/result.h"

namespace mavo::platform {

struct MacroErrorClass {
  std::int32_t index;  // kMacroNoClassIndex for a class reached by name only
  std::u16string_view name;
};

inline constexpr std::int32_t kMacroNoClassIndex = -1;

// The class of an index the object errors use (2, 4, 5, 6, 7, 9, 11); null for
// any other index.
const MacroErrorClass* MacroErrorClassByIndex(std::int32_t index);
// Null for a name no class has; names compare without regard to case.
const MacroErrorClass* MacroErrorClassByName(std::u16string_view name);
// What an index or key that finds no element raises.
const MacroErrorClass& MacroElementErrorClass();
// The class of an error raised without one: argument errors for bad counts,
// types and values, the element class for a bad index, else the general one.
const MacroErrorClass& MacroErrorClassOfCode(HRESULT code);

// The standard errors by the numbers the runtime gives them.
inline constexpr std::uint32_t kMacroErrorWrongArgumentCount = 404;
inline constexpr std::uint32_t kMacroErrorInvalidArgumentValue = 406;
// Raises the standard error of the number; a number the runtime has no error
// for raises the general class's E_INVALIDARG.
[[noreturn]] void MacroRaiseStandardError(std::uint32_t number);

// A macro that ends by stating its effect: the run counts as finished, and
// whoever ran it passes the code on.
class MacroEffect : public std::exception {
 public:
  explicit MacroEffect(std::int32_t code) : code_(code) {}
  [[nodiscard]] std::int32_t code() const { return code_; }
  const char* what() const noexcept override { return "macro effect"; }

 private:
  std::int32_t code_;
};

}  // namespace mavo::platform

#pragma once
// Runs code that may raise a runtime error; answers the code and the argument
// it named (0 and 0 when nothing was raised).

#include <utility>

#include "platform/macro/macro_runtime.h"

namespace mavo::automation::test {

struct Raised {
  platform::HRESULT code = 0;
  std::uint32_t argument = 0;
};

template <class F>
Raised CatchRaised(F&& f) {
  try {
    std::forward<F>(f)();
  } catch (const platform::MacroRuntimeError& e) {
    return {e.code(), e.argument()};
  }
  return {};
}

}  // namespace mavo::automation::test

#pragma once
// How the HTML converter reaches the HTML parser and text engine libraries:
// by function name, every argument a machine word. The control's library
// table answers; a missing library or function answers 0, so every caller
// fails in order.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace mavo::ovmavo {

class HtmlLibraryCalls {
 public:
  virtual ~HtmlLibraryCalls() = default;
  [[nodiscard]] virtual std::intptr_t Call(std::string_view name, std::initializer_list<std::intptr_t> args) = 0;
};

template <typename T>
[[nodiscard]] std::intptr_t Word(T* p) {
  return reinterpret_cast<std::intptr_t>(p);
}

}  // namespace mavo::ovmavo

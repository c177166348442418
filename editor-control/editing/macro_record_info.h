#pragma once
// The macro call the control records after a control input: made by input
// type, rewritten when the input turns into a caret move.

#include <array>
#include <cstdint>

namespace mavo::ovmavo {

struct CMacroRecordInfo {
  std::int32_t function = 0;  // 0: nothing is recorded
  std::int32_t count = 0;
  std::array<std::int32_t, 2> args{};

  // Type 0 tab, 1 return, 2 page break, 5 return of the second kind.
  static CMacroRecordInfo ForControlInput(int type) {
    switch (type) {
      case 0: return {1211, 1, {1, 0}};
      case 1: return {1727, 2, {1, 1}};
      case 2: return {1208, 1, {1, 0}};
      case 5: return {1727, 2, {1, 2}};
      default: return {};
    }
  }
  // The input became caret move 6, 7 or 18.
  void BecomeMove(std::int32_t moveFunction) { *this = {moveFunction, 1, {1, 0}}; }
  [[nodiscard]] bool IsRecorded() const { return function != 0; }
};

}  // namespace mavo::ovmavo

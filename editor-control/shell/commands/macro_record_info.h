#pragma once
// The statement reported after a typed input succeeded, by input kind.

#include "editor-control/shell/commands/command_table.h"

namespace mavo::ovmavo {

struct CMacroRecordInfo {
  // Kind 0 tab, 1 line end, 2 page break, 5 line end of the second kind;
  // false for any other kind (nothing is reported).
  [[nodiscard]] static bool ForTypedInput(int kind, MacroStatement& out) {
    switch (kind) {
      case 0: out = {1211, 1, {1}}; return true;
      case 1: out = {1727, 2, {1, 1}}; return true;
      case 2: out = {1208, 1, {1}}; return true;
      case 5: out = {1727, 2, {1, 2}}; return true;
      default: return false;
    }
  }
};

}  // namespace mavo::ovmavo

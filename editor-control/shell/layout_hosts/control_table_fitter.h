#pragma once
// The layout's table fitter in the control: a row refitted to a new line
// length by the ruled-line tables' row resizer, over the flow's lines.

#include <cstdint>

#include "editor-control/layout/ruled_table_fit.h"

namespace mavo::ovmavo {

class ControlTableFitter final : public RuledTableFitter {
 public:
  [[nodiscard]] int RefitRow(CTextFlow& flow, std::int32_t line, std::int32_t width) override;
};

}  // namespace mavo::ovmavo

#pragma once
// A ruled-line fitter for the layout tests: it records each row it is asked
// to refit (line, width) and answers as told.

#include <cstdint>
#include <utility>
#include <vector>

#include "editor-control/layout/ruled_table_fit.h"

namespace mavo::ovmavo::testing {

class RecordingFitter : public RuledTableFitter {
 public:
  int RefitRow(CTextFlow&, std::int32_t line, std::int32_t width) override {
    calls.emplace_back(line, width);
    return answer;
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> calls;
  int answer = 1;
};

}  // namespace mavo::ovmavo::testing

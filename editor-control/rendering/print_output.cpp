#include "editor-control/rendering/print_output.h"

namespace mavo::ovmavo {

int CPrintOutput::Run(const PrintSettingsRecord& settings) {
  runs_.push_back(settings);
  lastError_ = failCode_;
  return failCode_ == 0 ? 1 : 0;
}

int CPrintOutput::Start(const PrintSettingsRecord& settings, int, const PrintOffsets& offsets) {
  lastOffsets_ = offsets;
  return Run(settings);
}

int CPrintOutput::StartTackPrint(const PrintSettingsRecord& settings) { return Run(settings); }

}  // namespace mavo::ovmavo

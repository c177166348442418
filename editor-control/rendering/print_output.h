#pragma once
// The foreground print output of a control, made on first use.

#include <cstdint>
#include <vector>

#include "editor-control/rendering/print_settings.h"

namespace mavo::ovmavo {

class CVantorControl;

class CPrintOutput {
 public:
  explicit CPrintOutput(CVantorControl& control) : control_(control) {}

  // Prints in the foreground; nonzero on success.
  [[nodiscard]] int Start(const PrintSettingsRecord& settings, int mode, const PrintOffsets& offsets);
  // Prints label pages in the foreground; nonzero on success.
  [[nodiscard]] int StartTackPrint(const PrintSettingsRecord& settings);
  // The public error code of the last failed print.
  [[nodiscard]] std::int32_t GetPrintError() const { return lastError_; }
  // Nonzero while the output is in use.
  [[nodiscard]] int IsBusy() const { return busy_ ? 1 : 0; }

  // The runs handed to the output, and a refusal to simulate a printer fault.
  const std::vector<PrintSettingsRecord>& Runs() const { return runs_; }
  const PrintOffsets& LastOffsets() const { return lastOffsets_; }
  void FailWithForTests(std::int32_t code) { failCode_ = code; }
  void SetBusyForTests(bool on) { busy_ = on; }

 private:
  [[nodiscard]] int Run(const PrintSettingsRecord& settings);

  CVantorControl& control_;
  std::vector<PrintSettingsRecord> runs_;
  PrintOffsets lastOffsets_;
  std::int32_t failCode_ = 0;
  std::int32_t lastError_ = 0;
  bool busy_ = false;
};

}  // namespace mavo::ovmavo

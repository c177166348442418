#pragma once
// The control as the print output sees it.

#include <memory>

#include "editor-control/rendering/print_host.h"
#include "editor-control/rendering/print_job.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

class CPrintOutput;
class CVantorControl;

// The view settings a print paints by, from those the panes show (null: the
// defaults): the print screen at full size without the paper and its shadow;
// a simplified print draws embedded, layout and figure frames as black
// outlines and ruled lines as printed.
[[nodiscard]] ViewSettings PrintViewSettings(const ViewSettings* shown, bool simplePrint);

// The control's print output, painting papers through the view units; null
// without memory.
std::unique_ptr<CPrintOutput> MakeControlPrintOutput(CVantorControl& control);

// Where a background job of the control posts its failure: the control's window.
std::unique_ptr<PrintErrorTarget> MakeControlPrintErrors(CVantorControl& control);

// The control as a background print job copies it.
class ControlPrintCopySource final : public PrintCopySource {
 public:
  explicit ControlPrintCopySource(CVantorControl& control) : control_(control) {}
  bool SaveTempCopy(std::shared_ptr<platform::Storage>& saved) override;
  std::unique_ptr<PrintCopy> CreatePrintCopy() override;
  std::u16string DocumentName() override;

 private:
  CVantorControl& control_;
};

// A windowless control of auxiliary role 4 holding the job's document, and
// the control it copies.
class ControlPrintCopy final : public PrintCopy {
 public:
  ControlPrintCopy(CVantorControl* copy, CVantorControl& source) : copy_(copy), source_(source) {}
  ~ControlPrintCopy() override;
  ControlPrintCopy(const ControlPrintCopy&) = delete;
  ControlPrintCopy& operator=(const ControlPrintCopy&) = delete;
  bool Load(platform::Storage& saved) override;
  std::int32_t Print(const PrintSettingsRecord& settings, const std::u16string& name, const PrintOffsets& offsets,
                     PrintCancelEvent& cancel) override;
  [[nodiscard]] CVantorControl& Control() const { return *copy_; }
  [[nodiscard]] CVantorControl& Source() const { return source_; }

 private:
  CVantorControl* copy_;
  CVantorControl& source_;
};

}  // namespace mavo::ovmavo

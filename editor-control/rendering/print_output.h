#pragma once
// The foreground print output of a control, made on first use.

namespace mavo::ovmavo {

class CVantorControl;

class CPrintOutput {
 public:
  explicit CPrintOutput(CVantorControl& control) : control_(control) {}

 private:
  CVantorControl& control_;
};

}  // namespace mavo::ovmavo

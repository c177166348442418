#pragma once
// The background print jobs of a control, made on first use.

namespace mavo::ovmavo {

class CVantorControl;

class CPrintJobList {
 public:
  explicit CPrintJobList(CVantorControl& control) : control_(control) {}

 private:
  CVantorControl& control_;
};

}  // namespace mavo::ovmavo

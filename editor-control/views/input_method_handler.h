#pragma once
// The input-method handler of a control window: made when the window is
// created, started then and stopped when it goes.

namespace mavo::ovmavo {

class CVantorControl;

class CInputMethodHandler {
 public:
  explicit CInputMethodHandler(CVantorControl& control) : control_(control) {}
  void Start() { started_ = true; }
  void Stop() { started_ = false; }
  bool IsStarted() const { return started_; }

 private:
  CVantorControl& control_;
  bool started_ = false;
};

}  // namespace mavo::ovmavo

#include "editor-control/converters/sgml_control.h"

namespace mavo::ovmavo {

bool CSGMLControl::PreTranslateMessage(const platform::MSG& msg) {
  offered_.push_back(msg.message);
  return consumes_;
}

}  // namespace mavo::ovmavo

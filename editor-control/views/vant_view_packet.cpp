#include "editor-control/views/vant_view_packet.h"

namespace mavo::ovmavo {

CVantViewPacket::CVantViewPacket(const CVantViewPacket& other) : value_(other.value_) {
  if (other.settings_) settings_ = std::make_unique<ViewSettings>(*other.settings_);
}

}  // namespace mavo::ovmavo

#pragma once
// The view descriptor: the view settings a pane is made from, copied whole.

#include <cstdint>
#include <memory>

#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

class CVantViewPacket {
 public:
  CVantViewPacket() = default;
  CVantViewPacket(const CVantViewPacket& other);
  CVantViewPacket& operator=(const CVantViewPacket&) = delete;

  std::unique_ptr<CVantViewPacket> Clone() const { return std::make_unique<CVantViewPacket>(*this); }
  void SetSettings(const ViewSettings& settings) { settings_ = std::make_unique<ViewSettings>(settings); }
  // Null while the packet has no settings.
  const ViewSettings* Settings() const { return settings_.get(); }
  void SetValue(std::int32_t value) { value_ = value; }
  [[nodiscard]] std::int32_t Value() const { return value_; }

 private:
  std::unique_ptr<ViewSettings> settings_;
  std::int32_t value_ = 0;
};

}  // namespace mavo::ovmavo

#pragma once
// IDocumentReport: the plain interface part of the document object through
// which an outside module names a top-level window by its title and then
// announces document events to it by a posted "OVReportMessage". Its slot
// order and widths are shared with the modules that call it (the function
// library sets the target) and never change.

#include <cstdint>

#include "platform/com/unknown.h"

namespace mavo::ovmavo {

class IDocumentReport : public platform::IUnknown {
 public:
  // {8B3F2D71-4C6E-4A19-9E52-1D7A0C4B38F6}
  static constexpr platform::IID kIid{0x8B3F2D71, 0x4C6E, 0x4A19, {0x9E, 0x52, 0x1D, 0x7A, 0x0C, 0x4B, 0x38, 0xF6}};
  // The second identifier the macro library asks for first; the same part answers it.
  // {8B3F2D72-4C6E-4A19-9E52-1D7A0C4B38F6}
  static constexpr platform::IID kFlagsIid{0x8B3F2D72, 0x4C6E, 0x4A19,
                                           {0x9E, 0x52, 0x1D, 0x7A, 0x0C, 0x4B, 0x38, 0xF6}};

  [[nodiscard]] virtual platform::HRESULT SetReportTarget(const char16_t* target, std::int32_t id, std::uint32_t flags) = 0;
  [[nodiscard]] virtual platform::HRESULT SendReport(std::uint16_t code) = 0;
  [[nodiscard]] virtual std::int32_t IsReportEnabled() = 0;
  [[nodiscard]] virtual std::uint32_t GetReportFlags() = 0;
  [[nodiscard]] virtual platform::HRESULT GetReportTarget(const char16_t** target, std::int32_t* id, std::uint32_t* flags) = 0;

 protected:
  ~IDocumentReport() = default;
};

}  // namespace mavo::ovmavo

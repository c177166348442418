#pragma once
// The document object's report part as the library calls it: the document
// hands it out through the host by its identifier, slots in their order.

#include <cstdint>

#include "platform/com/unknown.h"

namespace mavo::sgml {

class DocumentReportPart : public platform::IUnknown {
 public:
  // {8B3F2D71-4C6E-4A19-9E52-1D7A0C4B38F6}
  static constexpr platform::IID kIid{0x8B3F2D71, 0x4C6E, 0x4A19, {0x9E, 0x52, 0x1D, 0x7A, 0x0C, 0x4B, 0x38, 0xF6}};
  [[nodiscard]] virtual platform::HRESULT SetReportTarget(const char16_t* target, std::int32_t id, std::uint32_t flags) = 0;
  [[nodiscard]] virtual platform::HRESULT SendReport(std::uint16_t code) = 0;

 protected:
  ~DocumentReportPart() = default;
};

// Codes of the document's reports.
inline constexpr std::uint16_t kReportCreated = 1;
inline constexpr std::uint16_t kReportLoaded = 2;
inline constexpr std::uint16_t kReportSaved = 3;
inline constexpr std::uint16_t kReportLoadRefused = 101;
inline constexpr std::uint16_t kReportLoadDenied = 102;
inline constexpr std::uint16_t kReportSaveFailed = 103;

}  // namespace mavo::sgml

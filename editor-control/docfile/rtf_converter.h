#pragma once
// The converters of RTF (code 102, and code 53, written for another vendor's
// word processor and never read). Both go through a temporary document of
// the current format: the RTF reader fills it and the load driver reads it;
// the save driver writes it and the RTF writer turns it into RTF.

#include "editor-control/docfile/format_converter.h"

namespace mavo::ovmavo {

class CRtfConverter : public CFormatConverter {
 public:
  [[nodiscard]] int GetLoadRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int GetSaveRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int LoadFromStream(platform::Stream& stream, int code, std::uint32_t flags,
                                   FormatRequest* options) override;
  [[nodiscard]] int SaveToStream(platform::Stream& stream, int code, std::uint32_t flags,
                                 FormatRequest* options) override;

 protected:
  // The writer's form: 1 for the other vendor's reader.
  std::int32_t writerForm_ = 0;
};

class CVendorRtfConverter : public CRtfConverter {
 public:
  [[nodiscard]] int Attach(CFileTransfer* transfer, DocFileHost* host) override;
  [[nodiscard]] int GetLoadRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int GetSaveRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
};

}  // namespace mavo::ovmavo

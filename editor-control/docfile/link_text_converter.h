#pragma once
// The converter of the two interchange texts (codes 16 and 17): comma
// separated files read field by field, written by the text export of their
// kind with the save's link value.

#include "editor-control/docfile/format_converter.h"

namespace mavo::ovmavo {

class CLinkTextConverter : public CFormatConverter {
 public:
  [[nodiscard]] int GetLoadRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int GetSaveRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int LoadFromStream(platform::Stream& stream, int code, std::uint32_t flags,
                                   FormatRequest* options) override;
  [[nodiscard]] int SaveToStream(platform::Stream& stream, int code, std::uint32_t flags,
                                 FormatRequest* options) override;
};

}  // namespace mavo::ovmavo

#pragma once
// The converter of plain text files (and Unicode text): it reads a text
// file's one stream into the document's main text through the document's
// plain-text import, and writes the document's text export into it. Made by
// the file transfer for codes 18, 21 and 25.

#include <cstdint>

#include "editor-control/docfile/format_converter.h"

namespace mavo::ovmavo {

class CTextConverter : public CFormatConverter {
 public:
  // Statuses.
  static constexpr int kStatusOk = 0;
  static constexpr int kStatusNoControl = 1;
  static constexpr int kStatusNoStore = 3;
  static constexpr int kStatusNotSupported = 4;
  static constexpr int kStatusException = 16;
  static constexpr int kStatusModeNotOffered = 41;

  [[nodiscard]] static bool HandlesCode(int code);

  [[nodiscard]] int GetLoadRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int GetSaveRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  // Mode 0 replaces the main text; the byte-order mark decides how it reads.
  [[nodiscard]] int LoadFromStream(platform::Stream& stream, int code, std::uint32_t flags,
                                   FormatRequest* options) override;
  // The text export of code 18 (the main text, or in mode 8 the lines of
  // the listed range), 21 (the footnotes) or 25 (as 18 in UTF-16): 0, or 33
  // with the control's result of the failure kept by the transfer.
  [[nodiscard]] int SaveToStream(platform::Stream& stream, int code, std::uint32_t flags,
                                 FormatRequest* options) override;
};

}  // namespace mavo::ovmavo

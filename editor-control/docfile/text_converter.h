#pragma once
// The converter of plain text files (and Unicode text): it reads a text
// file's one stream into the document's main text through the document's
// plain-text import, and writes the document's text export into it. Made by
// the file transfer for codes 18, 21 and 25.

#include <cstdint>

namespace mavo::platform {
class Stream;
}

namespace mavo::ovmavo {

class CFileTransfer;
class DocFileHost;

class CTextConverter {
 public:
  // Statuses.
  static constexpr int kStatusOk = 0;
  static constexpr int kStatusNoControl = 1;
  static constexpr int kStatusNoStore = 3;
  static constexpr int kStatusNotSupported = 4;
  static constexpr int kStatusException = 16;
  static constexpr int kStatusModeNotOffered = 41;

  [[nodiscard]] static bool HandlesCode(int code);

  [[nodiscard]] int Attach(CFileTransfer* transfer, DocFileHost* host);
  [[nodiscard]] int GetLoadRoute(int code, std::uint32_t flags) const;
  [[nodiscard]] int GetSaveRoute(int code, std::uint32_t flags) const;
  // Mode 0 replaces the main text; the byte-order mark decides how it reads.
  [[nodiscard]] int LoadFromStream(platform::Stream& stream, int code, std::uint32_t flags);
  // The text export of code 18 (the main text, or with range the lines of
  // the listed range), 21 (the footnotes) or 25 (as 18 in UTF-16): 0, or
  // the control's result code of the failure.
  [[nodiscard]] std::int32_t SaveToStream(platform::Stream& stream, int code, bool range);

 private:
  CFileTransfer* transfer_ = nullptr;
  DocFileHost* host_ = nullptr;
};

}  // namespace mavo::ovmavo

#include "editor-control/docfile/text_converter.h"

#include "editor-control/docfile/doc_file_host.h"
#include "editor-control/docfile/format_codes.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kModeMask = 0xF;
constexpr std::uint32_t kModeReplace = 0;
constexpr std::uint32_t kModeInsert = 2;
constexpr std::uint32_t kModeLayoutImport = 3;

}  // namespace

bool CTextConverter::HandlesCode(int code) {
  return code == format_code::kText || code == format_code::kFootnoteText || code == format_code::kUnicodeText;
}

int CTextConverter::Attach(CFileTransfer* transfer, DocFileHost* host) {
  transfer_ = transfer;
  host_ = host;
  return kStatusOk;
}

// Footnote interchange text is written only.
int CTextConverter::GetLoadRoute(int code, std::uint32_t) const {
  return code == format_code::kText || code == format_code::kUnicodeText ? transfer_route::kByStream : transfer_route::kNone;
}

int CTextConverter::GetSaveRoute(int code, std::uint32_t) const { return HandlesCode(code) ? transfer_route::kByStream : transfer_route::kNone; }

int CTextConverter::LoadFromStream(platform::Stream& stream, int, std::uint32_t flags) {
  switch (flags & kModeMask) {
    case kModeReplace:
      if (!host_) return kStatusNoControl;
      try {
        return host_->ImportMainText(stream);
      } catch (...) {
        // The importer's read and memory failures alike.
        return kStatusException;
      }
    case kModeInsert:
      // Inserting at the caret is the editing engine's insert-file command.
      return kStatusNotSupported;
    case kModeLayoutImport: return kStatusModeNotOffered;
    default: return kStatusNotSupported;
  }
}

std::int32_t CTextConverter::SaveToStream(platform::Stream& stream, int code, bool range) {
  if (!host_) return kStatusNoControl;
  return host_->ExportText(stream, code, range);
}

}  // namespace mavo::ovmavo

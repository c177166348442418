#include "editor-control/docfile/text_converter.h"

#include "editor-control/docfile/doc_file_host.h"
#include "editor-control/docfile/file_transfer.h"
#include "editor-control/docfile/format_codes.h"

namespace mavo::ovmavo {

namespace {
// The editing engine's command that inserts a text file at the caret.
constexpr int kInsertTextCommand = 3;
}  // namespace

bool CTextConverter::HandlesCode(int code) {
  return code == format_code::kText || code == format_code::kFootnoteText || code == format_code::kUnicodeText;
}

// Footnote interchange text is written only.
int CTextConverter::GetLoadRoute(int code, std::uint32_t, const FormatRequest*) {
  return code == format_code::kText || code == format_code::kUnicodeText ? transfer_route::kByStream : transfer_route::kNone;
}

int CTextConverter::GetSaveRoute(int code, std::uint32_t, const FormatRequest*) {
  return HandlesCode(code) ? transfer_route::kByStream : transfer_route::kNone;
}

int CTextConverter::LoadFromStream(platform::Stream& stream, int, std::uint32_t flags, FormatRequest*) {
  switch (flags & transfer_mode::kMask) {
    case transfer_mode::kReplace:
      if (!host_) return kStatusNoControl;
      try {
        return host_->ImportMainText(stream);
      } catch (...) {
        // The importer's read and memory failures alike.
        return kStatusException;
      }
    case transfer_mode::kInsert:
      if (!host_ || !transfer_) return kStatusNoControl;
      try {
        return transfer_->KeepEngineResult(host_->InsertTextAtCaret(stream, kInsertTextCommand));
      } catch (...) {
        return kStatusException;
      }
    case transfer_mode::kLayoutImport: return kStatusModeNotOffered;
    default: return kStatusNotSupported;
  }
}

int CTextConverter::SaveToStream(platform::Stream& stream, int code, std::uint32_t flags, FormatRequest*) {
  const std::uint32_t mode = flags & transfer_mode::kMask;
  if (mode != transfer_mode::kReplace && mode != transfer_mode::kRange) return kStatusNotSupported;
  if (!host_ || !transfer_) return kStatusNoControl;
  return transfer_->KeepEngineResult(host_->ExportText(stream, code, mode == transfer_mode::kRange, 0));
}

}  // namespace mavo::ovmavo

/*
 * Moves plain text between a stream and the document by handing the work to the host's import,
 * caret insertion and export calls. The route methods tell which format codes are taken, and the
 * load and save methods choose the host call by the mode bits of the flags. A save in a code set
 * other than the code page takes a detour through a memory stream: the text is exported as
 * Unicode, converted, and only then written to the caller's stream.
 */
#include "editor-control/docfile/text_converter.h"

#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/doc_file_host.h"
#include "editor-control/docfile/file_transfer.h"
#include "editor-control/docfile/format_codes.h"
#include "editor-control/docfile/stream_bytes.h"
#include "editor-control/docfile/text_code_conversion.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/stream.h"

#include <memory>
#include <vector>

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

int CTextConverter::SaveToStream(platform::Stream& stream, int code, std::uint32_t flags, FormatRequest* request) {
  const std::uint32_t mode = flags & transfer_mode::kMask;
  // The mode is tested before the host, so a mode that cannot be saved answers 4 even when there
  // is no host.
  if (mode != transfer_mode::kReplace && mode != transfer_mode::kRange) return kStatusNotSupported;
  if (!host_ || !transfer_) return kStatusNoControl;
  const bool range = mode == transfer_mode::kRange;
  const std::optional<std::u16string> set = request ? request->name : std::nullopt;
  // Codes other than kText ignore the set name. SavesInCodePage answers true for a missing or
  // empty name, so set holds a value wherever it is dereferenced below.
  if (code != format_code::kText || SavesInCodePage(set)) {
    return transfer_->KeepEngineResult(host_->ExportText(stream, code, range, 0));
  }
  // Another code set: the text is exported as Unicode and written in that set.
  std::shared_ptr<platform::Stream> unicode;
  if (platform::Failed(platform::CreateMemoryStream(&unicode)) || !unicode) return kStatusException;
  const int status = transfer_->KeepEngineResult(host_->ExportText(*unicode, format_code::kUnicodeText, range, 0));
  if (status != kStatusOk) return status;
  std::vector<std::uint8_t> bytes;
  if (!ReadStreamFromStart(*unicode, bytes)) return kStatusException;
  // Nothing has gone to the caller's stream yet, so a name without a conversion leaves it
  // untouched.
  if (!ConvertTextForSave(*set, bytes)) return kStatusNotSupported;
  return WriteAll(stream, bytes.data(), bytes.size(), 0x10000) ? kStatusOk : kStatusException;
}

}  // namespace mavo::ovmavo

/*
 * Moves the two link text formats between a stream and the document, leaving the parsing and
 * writing to the host. The format code picks the import or export kind, and the mode bits of the
 * flags pick between replacing, inserting and saving a range. Codes and modes are checked before
 * the host is used.
 */
#include "editor-control/docfile/link_text_converter.h"

#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/doc_file_host.h"
#include "editor-control/docfile/file_transfer.h"
#include "editor-control/docfile/format_codes.h"

namespace mavo::ovmavo {
namespace {

// The editing engine's commands that insert such a file at the caret.
constexpr int kInsertFieldLinesCommand = 4;
constexpr int kInsertTabbedFieldsCommand = 5;

bool IsLinkCode(int code) { return code == format_code::kLinkText1 || code == format_code::kLinkText2; }

}  // namespace

int CLinkTextConverter::GetLoadRoute(int code, std::uint32_t, const FormatRequest*) {
  return IsLinkCode(code) ? transfer_route::kByStream : transfer_route::kNone;
}

int CLinkTextConverter::GetSaveRoute(int code, std::uint32_t, const FormatRequest*) {
  return IsLinkCode(code) ? transfer_route::kByStream : transfer_route::kNone;
}

int CLinkTextConverter::LoadFromStream(platform::Stream& stream, int code, std::uint32_t flags, FormatRequest*) {
  if (!IsLinkCode(code)) return converter_status::kNotSupported;
  // Flag bits outside the mask do not affect the choice.
  switch (flags & transfer_mode::kMask) {
    case transfer_mode::kReplace:
      if (!host_) return converter_status::kNoControl;
      // An exception from the host ends as a status here, so it does not pass through to the
      // caller of the load.
      try {
        return host_->ImportLinkText(stream, code);
      } catch (...) {
        return converter_status::kException;
      }
    case transfer_mode::kInsert:
      if (!host_ || !transfer_) return converter_status::kNoControl;
      try {
        const int command = code == format_code::kLinkText1 ? kInsertFieldLinesCommand : kInsertTabbedFieldsCommand;
        // The insert's engine result goes through the transfer, which is why this mode needs
        // transfer_ while a replacing load does without it.
        return transfer_->KeepEngineResult(host_->InsertTextAtCaret(stream, command));
      } catch (...) {
        return converter_status::kException;
      }
    case transfer_mode::kLayoutImport: return converter_status::kModeNotOffered;
    default: return converter_status::kNotSupported;
  }
}

int CLinkTextConverter::SaveToStream(platform::Stream& stream, int code, std::uint32_t flags,
                                     FormatRequest* options) {
  const std::uint32_t mode = flags & transfer_mode::kMask;
  // A save takes the whole document (kReplace) or a range (kRange); other modes are refused even
  // for a valid code.
  if (!IsLinkCode(code) || (mode != transfer_mode::kReplace && mode != transfer_mode::kRange)) {
    return converter_status::kNotSupported;
  }
  if (!host_ || !transfer_) return converter_status::kNoControl;
  // The link value is narrowed to 16 bits, and a save without options uses 0.
  const auto link = static_cast<std::int16_t>(options ? options->option1 : 0);
  return transfer_->KeepEngineResult(host_->ExportText(stream, code, mode == transfer_mode::kRange, link));
}

}  // namespace mavo::ovmavo

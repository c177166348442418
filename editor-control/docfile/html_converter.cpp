/*
 * Loads an HTML file in two stages and saves one through the host's export steps. DecodedText
 * turns the bytes into a rewound memory stream, the inherited text converter loads that stream,
 * and ConvertLoadedText then drives the parser over the text now in the document. The plain text
 * must be in place before the parser starts. Each stage reports a converter status, and the first
 * failure ends the load.
 */
#include "editor-control/docfile/html_converter.h"

#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/doc_file_host.h"
#include "editor-control/docfile/file_transfer.h"
#include "editor-control/docfile/format_codes.h"
#include "editor-control/docfile/html_code_set.h"
#include "editor-control/docfile/stream_bytes.h"
#include "editor-control/docfile/text_code_conversion.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/stream.h"

#include <memory>
#include <optional>
#include <vector>

namespace mavo::ovmavo {
namespace {

constexpr int kParserFailed = 0;
constexpr int kParserLibraryMissing = 4;
constexpr int kParseFailed = 0;
constexpr int kParsed = 1;
constexpr int kParsedNotHtml = 2;
constexpr int kParsedWithoutText = 3;

int StreamIf(int code) { return code == format_code::kHtml ? transfer_route::kByStream : transfer_route::kNone; }

}  // namespace

int CHtmlConverter::GetLoadRoute(int code, std::uint32_t, const FormatRequest*) { return StreamIf(code); }

int CHtmlConverter::GetSaveRoute(int code, std::uint32_t, const FormatRequest*) { return StreamIf(code); }

// Runs the passes in their fixed order: start, parse, build, download. The caller calls
// FinishParser, so the early returns here need no cleanup.
int CHtmlConverter::ConvertLoadedText(HtmlImportSteps& steps) {
  const int parser = steps.StartParser();
  if (parser == kParserFailed) return converter_status::kConversionFailed;
  if (parser == kParserLibraryMissing) return converter_status::kLibraryMissing;
  const int parsed = steps.ParseText();
  if (parsed == kParseFailed) return converter_status::kConversionFailed;
  if (parsed == kParsedNotHtml) {
    steps.MarkReadAsPlainText();
    return converter_status::kOk;
  }
  // Other answers, such as 5, count as a successful load: the plain text stays, with nothing built
  // or downloaded.
  if (parsed != kParsed && parsed != kParsedWithoutText) return converter_status::kOk;
  // Text parsed as 3 skips the build but still has its resources downloaded.
  if (parsed == kParsed && !steps.BuildDocument()) return converter_status::kConversionFailed;
  return steps.DownloadResources() ? converter_status::kOk : converter_status::kConversionFailed;
}

// The file's characters in the plain-text importer's form: decoded by the
// code set the page declares, or the one asked for, or the one detected.
std::shared_ptr<platform::Stream> CHtmlConverter::DecodedText(platform::Stream& stream, const FormatRequest* options) {
  std::vector<std::uint8_t> bytes;
  if (!ReadStreamFromStart(stream, bytes)) return nullptr;
  const std::u16string set = HtmlLoadCodeSet(bytes, options ? options->name : std::nullopt);
  std::u16string used;
  // The conversion rewrites bytes in place, so what goes into the memory stream below is the
  // converted text and not the file's own bytes.
  if (!ConvertTextForImport(set, bytes, used)) return nullptr;
  std::shared_ptr<platform::Stream> decoded;
  // Writing leaves the position at the end, so the stream is rewound before the text import reads
  // it.
  if (platform::Failed(platform::CreateMemoryStream(&decoded)) || !decoded || !WriteAll(*decoded, bytes.data(), bytes.size(), 1u << 20) ||
      platform::Failed(decoded->Seek(0, platform::SeekOrigin::Set))) {
    return nullptr;
  }
  return decoded;
}

int CHtmlConverter::LoadFromStream(platform::Stream& stream, int, std::uint32_t flags, FormatRequest* options) {
  if (!host_) return converter_status::kNoControl;
  std::shared_ptr<platform::Stream> text = DecodedText(stream, options);
  if (!text) return converter_status::kConversionFailed;
  std::unique_ptr<HtmlImportSteps> steps = host_->MakeHtmlImport();
  // The text import is told kText, not the HTML code, because the stream now holds plain text.
  int status = CTextConverter::LoadFromStream(*text, format_code::kText, flags, options);
  // An inserted file stays the plain text it was read as.
  if (status != converter_status::kOk || (flags & transfer_mode::kMask) == transfer_mode::kInsert) return status;
  // Tested only after the text load, so without an import the plain text is already loaded when
  // this status is returned, and an insert never needs one.
  if (!steps) return converter_status::kLibraryMissing;
  if (!host_->HasDocumentModel()) {
    status = converter_status::kConversionFailed;
  } else {
    status = ConvertLoadedText(*steps);
  }
  // Reached on success and failure alike, even when the parser did not start or there is no
  // document model.
  steps->FinishParser();
  return status;
}

int CHtmlConverter::SaveToStream(platform::Stream& stream, int, std::uint32_t, FormatRequest*) {
  if (!host_ || !transfer_) return converter_status::kNoControl;
  std::unique_ptr<HtmlExportSteps> steps = host_->MakeHtmlExport();
  if (!steps) return converter_status::kLibraryMissing;
  if (!steps->Prepare(transfer_->TargetName())) return converter_status::kNoMemory;
  return steps->Write(stream);
}

}  // namespace mavo::ovmavo

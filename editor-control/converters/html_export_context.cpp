#include "editor-control/converters/html_export_context.h"

#include <new>

#include "editor-control/converters/html_document_host.h"
#include "editor-control/converters/html_download_list.h"
#include "editor-control/converters/html_item_store.h"
#include "editor-control/converters/html_library_calls.h"
#include "editor-control/converters/html_maker.h"
#include "editor-control/converters/html_settings.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kSpaceUnit = 6;
constexpr std::uint32_t kKeptStateBits = 0xC0000000u;
constexpr std::int32_t kOkButton = 1;

// Units as a plain text: line ends CR LF, a page end FF LF, other controls
// and 0xFFFF dropped.
std::u16string PlainUnits(const std::u16string& units) {
  std::u16string out;
  out.reserve(units.size());
  for (char16_t u : units) {
    switch (u) {
      case 9:
        out += u;
        break;
      case 10: case 11: case 13: case 14: case 16: case 18:
        out += u"\r\n";
        break;
      case 12:
        out += u"\f\n";
        break;
      default:
        if (u >= 32 && u != 0xFFFF) out += u;
        break;
    }
  }
  return out;
}

}  // namespace

void FixSpaceUnits(std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != kSpaceUnit) {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == kSpaceUnit) {
      out += u'\u3000';
      ++i;
    } else {
      out += u' ';
    }
  }
  text = std::move(out);
}

bool EncodeHtmlOutput(const std::u16string& units, std::int32_t charset, std::string& out) {
  std::optional<std::string> bytes = platform::EncodeCodeSetWithReferences(HtmlOutputCodeSet(charset), PlainUnits(units));
  if (!bytes) return false;
  out = std::move(*bytes);
  return true;
}

bool WriteInChunks(const std::string& bytes, const std::function<bool(const char*, std::size_t)>& write) {
  for (std::size_t at = 0; at < bytes.size(); at += kHtmlWriteChunk) {
    if (!write(bytes.data() + at, std::min(kHtmlWriteChunk, bytes.size() - at))) return false;
  }
  return true;
}

CHtmlExportContext::CHtmlExportContext(HtmlDocumentHost& host) : host_(host) {
  static_cast<void>(host_.HtmlLibraries().Call("HteInitValueForMake", {}));  // a reset; nothing to check
}

CHtmlExportContext::~CHtmlExportContext() {
  if (items_) items_->Clear();
  maker_.reset();
  items_.reset();
  static_cast<void>(host_.HtmlLibraries().Call("HteInitValueForMake", {}));  // a reset; nothing to check
}

CHtmlDownloadList* CHtmlExportContext::Downloads() const { return maker_ ? maker_->Downloads() : nullptr; }

int CHtmlExportContext::Prepare(const std::u16string& name) {
  targetMode_ = GetHtmlTargetMode(host_, name);
  CDocumentModel* model = host_.HtmlModel();
  CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
  if (targetMode_ == 0 || !stores || !stores->GetStore(CTextStoreTable::kMainText, main_) || !main_) return 0;
  try {
    items_ = std::make_unique<CHtmlItemStore>();
    maker_ = std::make_unique<CHtmlMaker>(*this, CHtmlMaker::kMainText);
  } catch (const std::bad_alloc&) {
    maker_.reset();
    items_.reset();
    return 0;
  }
  if (maker_->Attach(main_, name, nullptr) != 1) {
    maker_.reset();
    items_.reset();
    return 0;
  }
  targetName_ = name;
  return 1;
}

int CHtmlExportContext::ReplacePlaceholders() {
  // Marks are made in the text; a tag left in the output is the placeholder
  // of a table or a footnote area, which this export does not make yet.
  return output_.find(tag::kOpen) == std::u16string::npos ? 1 : 0;
}

int CHtmlExportContext::Build() {
  output_.clear();
  const int built = maker_->Build(-1, -1, output_) == 1 && ReplacePlaceholders() == 1 ? 1 : 0;
  items_->Clear();
  return built;
}

int CHtmlExportContext::Write(platform::Stream& stream, std::int32_t charset) {
  FixSpaceUnits(output_);
  std::string bytes;
  if (!EncodeHtmlOutput(output_, charset, bytes)) return kHtmlExportFailed;
  const auto write = [&stream](const char* data, std::size_t n) {
    std::uint32_t written = 0;
    return platform::Succeeded(stream.Write(data, static_cast<std::uint32_t>(n), &written)) && written == n;
  };
  return WriteInChunks(bytes, write) ? kHtmlExportOk : kHtmlExportWriteFailed;
}

int CHtmlExportContext::Run(platform::Stream& stream) {
  const std::uint32_t remembered = host_.HtmlStateFlags() & kKeptStateBits;
  int code = kHtmlExportFailed;
  if (maker_ && items_) {
    if (Build() == 1) code = Write(stream, GetDocumentCharset(host_));
    CHtmlDownloadList* downloads = Downloads();
    if (code == kHtmlExportOk && downloads && downloads->PlaceAll() != 1) {
      static_cast<void>(host_.HtmlInquire(kHtmlPlaceFailedInquiry, kOkButton));  // told only; the export stands
    }
    if (downloads) downloads->Clear();
  }
  targetName_.clear();
  output_.clear();
  host_.SetHtmlStateFlags((host_.HtmlStateFlags() & ~kKeptStateBits) | remembered);
  return code;
}

}  // namespace mavo::ovmavo

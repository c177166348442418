#include "editor-control/docfile/file_transfer.h"

#include "editor-control/docfile/doc_file_host.h"
#include "editor-control/docfile/document_converters.h"
#include "editor-control/docfile/external_converter.h"
#include "editor-control/docfile/html_converter.h"
#include "editor-control/docfile/link_text_converter.h"
#include "editor-control/docfile/old_version_converters.h"
#include "editor-control/docfile/rtf_converter.h"
#include "editor-control/docfile/text_converter.h"
#include "platform/storage/file_properties.h"

#include <memory>
#include <new>
#include <vector>

namespace mavo::ovmavo {
namespace {

constexpr int kStatusOk = 0;
constexpr int kStatusNoFormat = 3;
constexpr int kStatusFailed = 5;
constexpr int kStatusUnknownCreator = 8;
constexpr int kStatusDriverFailed = 33;
constexpr int kStatusBadVersion = 55;
constexpr std::int32_t kCurrentRelease = 8;
constexpr std::uint16_t kVersionWords[2] = {1, 0x0800};
constexpr char16_t kCurrentName[] = u"MavoV8.0";
constexpr char16_t kTemplateName[] = u"MavoV8.0Template";

struct NameCode {
  const char16_t* name;
  int code;
};
// The names a load or save may give for a format.
constexpr NameCode kFormatNames[] = {
    {u"MavoV3.0", 1},         {u"MavoV4.0", 2},          {u"MavoV5.0", 3},        {u"MavoV5.0Template", 8},
    {u"MavoV6.0", 4},         {u"MavoV6.0Template", 9},  {u"MavoV7.0", 5},        {u"MavoV7.0Template", 10},
    {u"MavoV8.0", 6},         {u"MavoV8.0Template", 11}, {u"Text", 18},           {u"Unicode Text", 25},
    {u"MavoFootnote", 21},    {u"MavoLink1", 16},        {u"MavoLink2", 17},      {u"SGML", 101},
    {u"RTFV1.0", 102},        {u"HTML", 105},
};

struct CreatorCode {
  const char16_t* creator;
  int code;
};
constexpr CreatorCode kCreatorCodes[] = {
    {u"Text", 18}, {u"Unicode Text", 25}, {u"OV MavoLink1", 16}, {u"OV MavoLink2", 17},
    {u"RTF", 102}, {u"HTML", 105},        {u"SGML", 101},        {u"OV Bivel", 18},
};

// The converter a code is read and written by; null for a code of none.
std::unique_ptr<CFormatConverter> MakeConverter(int code) {
  using namespace format_code;
  switch (code) {
    case kVersion3: return std::make_unique<CVersion3Converter>();
    case kVersion4: return std::make_unique<CVersion4Converter>();
    case kVersion5:
    case kVersion5Template: return std::make_unique<CVersion5Converter>();
    case kVersion6:
    case kVersion6Template: return std::make_unique<CVersion6Converter>();
    case kVersion7:
    case kCurrent:
    case kVersion7Template:
    case kCurrentTemplate: return std::make_unique<CNamedStreamConverter>();
    case kLinkText1:
    case kLinkText2: return std::make_unique<CLinkTextConverter>();
    case kText:
    case kFootnoteText:
    case kUnicodeText: return std::make_unique<CTextConverter>();
    case kVendorRtf: return std::make_unique<CVendorRtfConverter>();
    case kRtf: return std::make_unique<CRtfConverter>();
    case kHtml: return std::make_unique<CHtmlConverter>();
    default: return code > 99 ? std::make_unique<CExternalConverter>() : nullptr;
  }
}

std::uint16_t RecordWord(const std::vector<std::uint8_t>& record, std::size_t word) {
  const std::size_t at = 2 + word * 2;
  return record.size() >= at + 2 ? static_cast<std::uint16_t>(record[at] | (record[at + 1] << 8)) : 0;
}

// The template forms go to the driver as their documents' versions.
int DriverVersionOf(int code) { return code >= 8 && code <= 11 ? code - 5 : code; }

}  // namespace

CFileTransfer::CFileTransfer(DocFileHost& host, std::int32_t& resultSlot) : host_(host), resultSlot_(resultSlot) {}

CFileTransfer::~CFileTransfer() = default;

bool CFileTransfer::CodeOfFormatName(std::u16string_view formatName, int& code) {
  for (const NameCode& n : kFormatNames) {
    if (formatName == n.name) {
      code = n.code;
      return true;
    }
  }
  return false;
}

int CFileTransfer::FormatCodeOfCreator(const platform::FileProperties& props) {
  std::u16string creator;
  if (!props.GetString(kPropCreator, creator)) {
    formatCode_ = kFormatCurrent;
    return kStatusOk;
  }
  if (creator == kOwnCreator) {
    std::int32_t version = 0;
    if (!props.GetInt(kPropCreatorVersion, version)) return kStatusBadVersion;
    // The third release's reader would take code 1; the rest are 2 to 5.
    if (version >= 3 && version <= 7) {
      formatCode_ = version - 2;
      return kStatusOk;
    }
    std::vector<std::uint8_t> record;
    if (version != kCurrentRelease || !props.GetBytes(kPropConversionRecord, record) ||
        RecordWord(record, 0) != kVersionWords[0] || RecordWord(record, 1) != kVersionWords[1]) {
      return kStatusBadVersion;
    }
    formatCode_ = kFormatCurrent;
    return kStatusOk;
  }
  for (const CreatorCode& c : kCreatorCodes) {
    if (creator == c.creator) {
      formatCode_ = c.code;
      return kStatusOk;
    }
  }
  return kStatusUnknownCreator;
}

int CFileTransfer::FormatCodeOfTarget(std::u16string_view formatName) {
  int code = 0;
  if (!CodeOfFormatName(formatName, code)) return kStatusUnknownCreator;
  formatCode_ = code;
  formatDiffers_ = false;
  return kStatusOk;
}

void CFileTransfer::UseCurrentFileFormat(int code, std::u16string_view formatName) {
  formatCode_ = code;
  formatDiffers_ = formatName != kCurrentName && formatName != kTemplateName;
}

int CFileTransfer::CanWriteInto(const platform::FileProperties& props) {
  std::u16string creator;
  std::int32_t version = 0;
  if (!props.GetString(kPropCreator, creator)) return kStatusOk;
  if (creator == u"OV Corvel") return kStatusFailed;
  if (creator == kOwnCreator && props.GetInt(kPropCreatorVersion, version) && version == 3) return kStatusFailed;
  return kStatusOk;
}

int CFileTransfer::CreateFormatObject(int code) {
  objectCode_ = 0;
  try {
    converter_ = MakeConverter(code);
  } catch (const std::bad_alloc&) {
    converter_.reset();
  }
  if (!converter_) return kStatusNoFormat;
  objectCode_ = code;
  if (const int status = converter_->Attach(this, &host_); status != kStatusOk) return status;
  if (auto* outside = dynamic_cast<CExternalConverter*>(converter_.get())) return outside->BindConverter(code);
  return kStatusOk;
}

int CFileTransfer::LoadCapability(std::uint32_t flags, const FormatRequest* options) const {
  return converter_ ? converter_->GetLoadRoute(objectCode_, flags, options) : transfer_route::kNone;
}

int CFileTransfer::SaveCapability(std::uint32_t flags, const FormatRequest* options) const {
  return converter_ ? converter_->GetSaveRoute(objectCode_, flags, options) : transfer_route::kNone;
}

int CFileTransfer::KeepEngineResult(std::int32_t result) {
  if (result == 0) return kStatusOk;
  resultSlot_ = result;
  return kStatusDriverFailed;
}

int CFileTransfer::LoadCallback(platform::Storage& storage, int code, std::uint32_t flags, FormatRequest& request) {
  const std::int32_t result = host_.LoadDocumentStorage(storage, DriverVersionOf(code), flags, &request);
  if (result == 0) return kStatusOk;
  resultSlot_ = result;
  return kStatusDriverFailed;
}

int CFileTransfer::SaveCallback(platform::Storage& storage, int code, std::uint32_t flags, FormatRequest& request) {
  const std::int32_t result = host_.SaveDocumentStorage(storage, DriverVersionOf(code), flags, &request);
  if (result == 0) return kStatusOk;
  resultSlot_ = result;
  return kStatusDriverFailed;
}

}  // namespace mavo::ovmavo

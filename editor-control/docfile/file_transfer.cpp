#include "editor-control/docfile/file_transfer.h"

#include "editor-control/docfile/doc_file_host.h"
#include "platform/storage/file_properties.h"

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
constexpr std::uint32_t kFlagsByStorage = 0x10000200;
constexpr char16_t kCurrentName[] = u"MavoV8.0";
constexpr char16_t kTemplateName[] = u"MavoV8.0Template";
constexpr char16_t kTextName[] = u"Text";
constexpr char16_t kUnicodeTextName[] = u"Unicode Text";
constexpr char16_t kFootnoteTextName[] = u"MavoFootnote";

struct CreatorCode {
  const char16_t* creator;
  int code;
};
constexpr CreatorCode kCreatorCodes[] = {
    {u"Text", 18}, {u"Unicode Text", 25}, {u"OV MavoLink1", 16}, {u"OV MavoLink2", 17},
    {u"RTF", 102}, {u"HTML", 105},        {u"SGML", 101},        {u"OV Bivel", 18},
};

bool IsNamedStream(int code) {
  return code == CFileTransfer::kFormatPrevious || code == CFileTransfer::kFormatCurrent ||
         code == CFileTransfer::kFormatPreviousTemplate || code == CFileTransfer::kFormatCurrentTemplate;
}

std::uint16_t RecordWord(const std::vector<std::uint8_t>& record, std::size_t word) {
  const std::size_t at = 2 + word * 2;
  return record.size() >= at + 2 ? static_cast<std::uint16_t>(record[at] | (record[at + 1] << 8)) : 0;
}

bool EndsWithExtension(std::u16string_view name, std::u16string_view ext) {
  if (name.size() < ext.size() + 1 || name[name.size() - ext.size() - 1] != u'.') return false;
  for (std::size_t i = 0; i < ext.size(); ++i) {
    const char16_t c = name[name.size() - ext.size() + i];
    const char16_t upper = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
    if (upper != ext[i]) return false;
  }
  return true;
}

// The template forms go to the driver as their documents' versions.
int DriverVersionOf(int code) { return code >= 8 && code <= 11 ? code - 5 : code; }

}  // namespace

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

// The names of the other releases and formats need their converters.
int CFileTransfer::FormatCodeOfTarget(std::u16string_view formatName) {
  if (formatName == kTemplateName) {
    formatCode_ = kFormatCurrentTemplate;
  } else if (formatName == kCurrentName) {
    formatCode_ = kFormatCurrent;
  } else if (formatName == kTextName) {
    formatCode_ = format_code::kText;
  } else if (formatName == kUnicodeTextName) {
    formatCode_ = format_code::kUnicodeText;
  } else if (formatName == kFootnoteTextName) {
    formatCode_ = format_code::kFootnoteText;
  } else {
    return kStatusUnknownCreator;
  }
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

// The named-stream object and the text converter are built; the older
// releases, RTF, HTML and the rest come with their converters.
int CFileTransfer::CreateFormatObject(int code) {
  textObject_ = CTextConverter::HandlesCode(code);
  objectCode_ = IsNamedStream(code) || textObject_ ? code : 0;
  if (textObject_) return textConverter_.Attach(this, &host_);
  return objectCode_ != 0 ? kStatusOk : kStatusNoFormat;
}

int CFileTransfer::LoadCapability() const {
  if (textObject_) return textConverter_.GetLoadRoute(objectCode_, 0);
  return IsNamedStream(objectCode_) ? kByStorage : 0;
}

int CFileTransfer::LoadTextStream(platform::Stream& stream, std::uint32_t flags) {
  if (!textObject_) return kStatusNoFormat;
  return textConverter_.LoadFromStream(stream, objectCode_, flags);
}

int CFileTransfer::SaveTextStream(platform::Stream& stream, bool range) {
  if (!textObject_) return kStatusNoFormat;
  const std::int32_t result = textConverter_.SaveToStream(stream, objectCode_, range);
  if (result == 0) return kStatusOk;
  resultSlot_ = result;
  return kStatusDriverFailed;
}

int CFileTransfer::SaveCapability(std::u16string_view targetName, std::uint32_t flags, bool byStorage) const {
  if (!IsNamedStream(objectCode_)) return 0;
  if (byStorage || (flags & kFlagsByStorage) || formatDiffers_) return kByStorage;
  const bool document = objectCode_ == kFormatPrevious || objectCode_ == kFormatCurrent;
  const std::u16string_view first = document ? u"OMD" : u"OMT";
  const std::u16string_view second = document ? u"OFW" : u"OVW";
  return EndsWithExtension(targetName, first) || EndsWithExtension(targetName, second) ? kByStorage : 0;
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

#include "editor-control/docfile/doc_file.h"

#include "editor-control/docfile/access_questions.h"
#include "editor-control/docfile/doc_file_host.h"
#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/docfile/file_replace.h"
#include "editor-control/docfile/file_transfer.h"
#include "editor-control/docfile/format_codes.h"
#include "editor-control/docfile/format_converter.h"
#include "editor-control/docfile/stream_bytes.h"
#include "editor-control/docfile/text_code_conversion.h"
#include "editor-control/docfile/transfer_meter_dialog.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/byte_order.h"
#include "platform/macro/macro_records.h"
#include "platform/settings/registered_user.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/file_use.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_transfer.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"
#include "platform/system/wall_clock.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <new>
#include <utility>

namespace mavo::ovmavo {
namespace {

using platform::HRESULT;
using platform::Storage;

constexpr std::uint32_t kOpenRead = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kOpenWrite =
    platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_TRANSACTED;
constexpr std::uint32_t kCreateWrite = kOpenWrite | platform::STGM_CREATE;
constexpr std::uint32_t kMemoryMode = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
// The container's document state word: fresh, opened, opened from a template.
constexpr std::uint32_t kContainerFresh = 1;
constexpr std::uint32_t kContainerOpened = 2;
constexpr std::uint32_t kContainerFromTemplate = 66;
constexpr std::int32_t kGenericFailure = 0x1010001;
constexpr std::int32_t kNotFoundInLibrary = static_cast<std::int32_t>(0x800F0000);
// Success details of how the own file is held: read as it is because
// another document edits it, or because it may not be written.
constexpr std::int32_t kResultSharedFile = 1;
constexpr std::int32_t kResultReadOnlyFile = 4;
constexpr std::int32_t kMissingFontNotice = 10;
constexpr std::int32_t kReferenceFilesNotice = 0x8000;
constexpr std::uint32_t kSuccessDetailLimit = 0xFFFF;
constexpr int kStatusNoCurrentStorage = 6;
constexpr char16_t kOwnFormatNames[][20] = {u"Auto", u"MavoV8.0", u"MavoV8.0Template"};
constexpr char16_t kAutoFormatName[] = u"Auto";
constexpr char16_t kTextFormatNames[][16] = {u"Text", u"Unicode Text"};
// A text file's bytes go through one memory stream; beyond this it is refused.
constexpr std::uintmax_t kMaxTextFileBytes = 0x3FFFFFFF;
// OpenForLoad's answer for a file that is no compound file.
constexpr int kStatusPlainFile = -1;
constexpr char16_t kBackupSuffix[] = u".bak";
constexpr std::int32_t kOwnCreatorVersion = 8;
// The releases whose formats the codes 1 to 5 are: a file names the release
// whose format it holds, or a load takes it for another format.
constexpr std::int32_t kFirstCreatorVersion = 3;
// The template codes 8 to 11 are the formats of the codes 3 to 6.
constexpr int kTemplateCodeOffset = 5;
// The conversion record as the file keeps it: kind, flags (bit 0 a
// template), seven 16-bit words, a 32-bit value; little-endian.
constexpr std::size_t kConversionRecordSize = 20;
constexpr std::uint8_t kRecordTemplateBit = 0x01;
constexpr std::uint16_t kRecordWords[7] = {1, 0x0800, 1, 0x1000, 1, 0x0801, 1};
constexpr std::uint16_t kVersionRecordTag = 0x1001;
constexpr std::uint16_t kVersionWordOfFormat[] = {0, 0, 0x1481, 0x1581, 0x1681, 0x1781, 0x1801};
constexpr std::size_t kVersionRecordPageWord = 5;
constexpr std::int32_t kSummaryKind = 2;
constexpr std::int32_t kResultCannotWriteInto = 5;
constexpr std::uint16_t kReportSaved = 3;
constexpr std::uint16_t kReportClosed = 4;

bool IsShiftJisLead(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

std::filesystem::path PathOf(const std::u16string& name) { return std::filesystem::path(platform::Utf16ToUtf8(name)); }

struct StatusPair {
  HRESULT status;
  int word;
};
const StatusPair kStorageStatuses[] = {
    {platform::STG_E_FILENOTFOUND, 9},    {platform::STG_E_MEDIUMFULL, 24},
    {platform::STG_E_SHAREREQUIRED, 19},  {platform::E_OUTOFMEMORY, 3},
    {kNotFoundInLibrary, 42},             {platform::MakeResult(0x800F0012), 38},
    {platform::MakeResult(0x800F0013), 38}, {platform::MakeResult(0x800F0016), 11},
    {platform::MakeResult(0x800F001B), 11}, {platform::MakeResult(0x800F001C), 18},
    {platform::MakeResult(0x800F0021), 4}, {platform::MakeResult(0x800F0025), 21},
    {platform::MakeResult(0x800F002B), 31},
};

struct ResultPair {
  int word;
  std::int32_t result;
};
constexpr ResultPair kStatusResults[] = {
    {3, 0x101000A},  {11, 0x10104D7}, {21, 0x1010839}, {22, 0x101083E}, {24, 0x1010868}, {26, 0x101083B},
    {28, 0x101085E}, {29, 0x101085F}, {37, 20},        {38, 0x1010907}, {39, 0x1010877}, {41, 0x1011B9E},
    {43, 0x101094E}, {44, 0x101094F}, {45, 0x101094D}, {46, 0x1010950}, {51, 0x101083A}, {55, 0x101085C},
    {56, 0x1010838}, {301, 0x1010838}, {74, 0x1010867}, {411, 0x1010867}, {79, 0x1010869}, {412, 0x1010855},
    {413, 0x1010908}, {414, 0x1010876},
};

struct TypeName {
  int type;
  const char16_t* name;
};
constexpr TypeName kTypeNames[] = {
    {0, u"MavoV8.0"},  {8, u"MavoV8.0"},          {1, u"MavoV8.0Template"}, {10, u"Text"},
    {11, u"MavoLink1"}, {12, u"MavoLink2"},       {13, u"MavoFootnote"},   {30, u"MavoV3.0"},
    {40, u"MavoV4.0"}, {50, u"MavoV5.0"},         {51, u"MavoV5.0Template"}, {60, u"MavoV6.0"},
    {61, u"MavoV6.0Template"}, {70, u"MavoV7.0"}, {71, u"MavoV7.0Template"}, {101, u"SGML"},
    {102, u"RTFV1.0"},
};

bool IsOwnFormatName(const std::u16string& name) {
  if (name.empty()) return true;
  for (const char16_t* own : kOwnFormatNames) {
    if (name == own) return true;
  }
  return false;
}

// Whether the file itself is read-only, or the folder that holds it.
std::int32_t ReadOnlyQuestion(const std::u16string& path) {
  std::error_code ec;
  const std::filesystem::perms perms = std::filesystem::status(PathOf(path), ec).permissions();
  const bool fileWritable = !ec && (perms & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
  return fileWritable ? access_question::kReadOnlyFolder : access_question::kReadOnlyFile;
}

// A file named as one of the word processor's own documents that is no
// compound file is damaged, not text.
bool HasOwnDocumentExtension(std::u16string_view path) {
  for (const char16_t* ext : {u"oxw", u"osw", u"oaw", u"omw", u"obw", u"ouw", u"ofw", u"ovw", u"omd", u"omt"}) {
    if (PathHasExtension(path, ext)) return true;
  }
  return false;
}

// Whether the file's conversion record marks it as a template.
bool IsTemplateFile(const platform::FileProperties& props) {
  std::vector<std::uint8_t> record;
  return props.GetBytes(CFileTransfer::kPropConversionRecord, record) && record.size() > 1 &&
         (record[1] & kRecordTemplateBit) != 0;
}

// A template opens as a new document: its file is only read.
bool OpensAsNewDocument(Storage& storage, std::uint32_t flags) {
  if (flags & CDocFile::kFlagForm) return false;
  platform::FileProperties props;
  return platform::Succeeded(props.Read(storage)) && IsTemplateFile(props);
}

bool IsTextFormatName(const std::u16string& name) {
  for (const char16_t* text : kTextFormatNames) {
    if (name == text) return true;
  }
  return false;
}

// The whole file, or false when it cannot be read or is too large for a text.
bool ReadTextFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  return ReadWholeFile(path, bytes, kMaxTextFileBytes);
}

// The stream's bytes into a file of their own, written aside and renamed
// over the old one so that a failed write leaves it as it was.
bool WriteTextFile(platform::Stream& stream, const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  return ReadStreamFromStart(stream, bytes) && ReplaceFileContents(path, bytes.data(), bytes.size());
}

std::u16string TextOf(const automation::MacroValue& value) {
  automation::MacroStringRef text;
  value.ToString(text);
  return std::u16string(text.GetText(), text.GetLength());
}

// Runs an operation of a driver; an exception escaping it is status 16.
template <typename F>
int Guarded(F&& run) {
  try {
    return run();
  } catch (...) {
    return CDocFile::kStatusException;
  }
}

}  // namespace

CDocFile::CDocFile(DocFileHost& host) : host_(host) {}

std::u16string CDocFile::CutTitle(std::u16string_view title) {
  const std::string ansi = platform::UnicodeToAnsi(title);
  if (ansi.size() <= kMaxTitleBytes) return std::u16string(title);
  std::size_t end = 0;
  while (end < ansi.size()) {
    const std::size_t width = IsShiftJisLead(static_cast<std::uint8_t>(ansi[end])) ? 2 : 1;
    if (end + width > kMaxTitleBytes) break;
    end += width;
  }
  return platform::AnsiToUnicode(std::string_view(ansi).substr(0, end));
}

CDocFile::~CDocFile() = default;

int CDocFile::MapStorageStatus(HRESULT hr) {
  if (hr >= 0) return kStatusOk;
  for (const StatusPair& p : kStorageStatuses) {
    if (p.status == hr) return p.word;
  }
  return kStatusFailed;
}

int CDocFile::MapLoadType(int type) {
  switch (type) {
    case 0:
    case 1:
    case 8: return 0;
    case 9: return 52;
    case 11: return 16;
    case 12: return 17;
    case 32: return 32;
    case kTypeByName: return kTypeByName;
    default: return type > 99 ? type : 99;
  }
}

bool CDocFile::FormatNameOfType(int type, bool load, std::u16string& name) {
  if (load && (type == 0 || type == 1 || type == 8)) {
    name = kAutoFormatName;
    return true;
  }
  for (const TypeName& t : kTypeNames) {
    if (t.type == type) {
      name = t.name;
      return true;
    }
  }
  name.clear();
  return false;
}

std::int32_t CDocFile::MapStatus(int status) {
  status &= 0xFFFF;
  if (status == kStatusOk) {
    std::int32_t detail = (lastFlags_ & kFlagModeMask) ? 0 : openDetail_;
    if (host_.TakeMissingFontNotice()) detail += kMissingFontNotice;
    if (host_.TakeReferenceFilesUnreadable()) detail |= kReferenceFilesNotice;
    return detail;
  }
  if (status == kStatusDriverFailed) return resultSlot_;
  for (const ResultPair& p : kStatusResults) {
    if (p.word == status) return p.result;
  }
  return kGenericFailure;
}

std::int32_t CDocFile::GetLoadResult(int status) {
  const std::int32_t r = MapStatus(status);
  return r == kGenericFailure ? kResultLoadFailed : r;
}

std::int32_t CDocFile::GetSaveResult(int status) {
  const std::int32_t r = MapStatus(status);
  // A save the user or the host stopped wrote nothing: its answer is the
  // cancel result, not one of a load's success details.
  if ((status & 0xFFFF) == kStatusCancelled) return r;
  if (r >= 0 && static_cast<std::uint32_t>(r) <= kSuccessDetailLimit) return 0;
  return r == kGenericFailure ? kResultSaveFailed : r;
}

std::u16string CDocFile::FileName() const {
  const std::size_t slash = fullPath_.rfind(u'/');
  return slash == std::u16string::npos ? fullPath_ : fullPath_.substr(slash + 1);
}

std::u16string CDocFile::Folder() const {
  const std::size_t slash = fullPath_.rfind(u'/');
  return slash == std::u16string::npos ? std::u16string() : fullPath_.substr(0, slash);
}

// ---- Load ------------------------------------------------------------------

int CDocFile::ClaimForEditing(const std::u16string& path, std::uint32_t flags, FileClaim& claim, bool& readAsIs) {
  readAsIs = false;
  // A file the storage copies out after each save is not asked for exclusive use.
  if (platform::FileTransferAttributes(PathOf(path)) & platform::kTransferOnSave) return kStatusOk;
  const HRESULT hr = platform::TakeExclusiveUse(PathOf(path), &claim.use);
  if (hr != platform::STG_E_SHAREREQUIRED) return MapStorageStatus(hr);
  // The document opening its own file again is not kept from it by its own hold.
  if (ownUse_ && ownUse_->IsSameFile(PathOf(path))) {
    claim.own = true;
    return kStatusOk;
  }
  if (const int answer = AskToContinue(host_, access_question::kEditedElsewhere, flags, access_question::kSideLoad);
      answer != kStatusOk) {
    return answer;
  }
  readAsIs = true;
  return kStatusOk;
}

int CDocFile::OpenForLoad(const std::u16string& path, std::uint32_t flags, std::shared_ptr<Storage>& out,
                          FileClaim& claim) {
  if (path.empty()) return kStatusNoPath;
  openDetail_ = 0;
  const bool readOnly = (flags & kFlagReadOnly) || ((flags & kFlagTemplate) && !(flags & kFlagForm));
  HRESULT hr = platform::E_FAIL;
  bool readAsIs = false;
  if (!readOnly) {
    hr = platform::OpenCompoundFile(PathOf(path), kOpenWrite, &out);
    // A file that may not be written is read as it is and remembered so,
    // when the user or the host agrees.
    if (hr == platform::STG_E_ACCESSDENIED) {
      if (const int answer = AskToContinue(host_, ReadOnlyQuestion(path), flags, access_question::kSideLoad); answer != kStatusOk) return answer;
      openDetail_ = kResultReadOnlyFile;
      readAsIs = true;
    } else if (platform::Succeeded(hr) && (flags & kFlagModeMask) == 0 && !OpensAsNewDocument(*out, flags)) {
      // Only the document that replaces its content with the file edits it.
      if (const int status = ClaimForEditing(path, flags, claim, readAsIs); status != kStatusOk) {
        out.reset();
        return status;
      }
      if (readAsIs) {
        out.reset();
        openDetail_ = kResultSharedFile;
      }
    }
  }
  if (readOnly || readAsIs) hr = platform::OpenCompoundFile(PathOf(path), kOpenRead, &out);
  const bool textAllowed = IsTextFormatName(formatName_) ||
                           ((formatName_.empty() || formatName_ == kAutoFormatName) && !HasOwnDocumentExtension(path));
  if (hr == platform::STG_E_INVALIDHEADER && textAllowed) {
    openDetail_ = 0;
    return kStatusPlainFile;
  }
  if (platform::Failed(hr)) {
    openDetail_ = 0;
    return MapStorageStatus(hr);
  }
  return kStatusOk;
}

// The file's creator decides the format; a template opens as a new document.
int CDocFile::ReadFileFacts(CFileTransfer& transfer, Storage& storage, std::uint32_t& flags,
                            const std::optional<std::u16string>& password) {
  platform::FileProperties props;
  const HRESULT hr = props.Read(storage);
  if (platform::Failed(hr) && hr != platform::STG_E_FILENOTFOUND) return MapStorageStatus(hr);
  if (const int status = transfer.FormatCodeOfCreator(props); status != kStatusOk) return status;
  // A document kept in a container's storage is the container's to protect.
  std::int32_t protection = 0;
  if (!(flags & kFlagContainerLoad) && !password && props.GetInt(kPropProtection, protection) &&
      (protection & kProtectedByPassword)) {
    if (const int status = AskPasswordFromHost(operationPath_); status != kStatusOk) return status;
  }
  // Read as it is; a save must not write into it.
  if (CFileTransfer::CanWriteInto(props) != kStatusOk) openDetail_ = kResultCannotWriteInto;
  if (IsTemplateFile(props)) flags |= kFlagTemplate;
  // An insert or a page-layout import leaves the document's own facts alone.
  if ((flags & kFlagModeMask) != 0) return kStatusOk;
  title_.clear();
  static_cast<void>(props.GetString(kPropTitle, title_));  // a file without a title has none
  std::vector<std::uint8_t> version;
  if (props.GetBytes(kPropVersionRecord, version) && version.size() >= (kVersionRecordPageWord + 1) * 2) {
    const std::size_t at = kVersionRecordPageWord * 2;
    host_.SetPicturePage(static_cast<std::int16_t>(version[at] | (version[at + 1] << 8)));
  }
  return kStatusOk;
}

int CDocFile::AskPasswordFromHost(const std::u16string& path) {
  SetOption(kOptionPasswordResult, true);
  if (!host_.InquirePassword(path)) return kStatusNoFormat;
  // A host that ignores the question lets the file open.
  return (options_ & kOptionPasswordResult) ? kStatusOk : kStatusCancelled;
}

int CDocFile::RunLoad(CFileTransfer& transfer, Storage& storage, std::uint32_t& flags, FormatRequest& request,
                      int namedCode, const std::optional<std::u16string>& password) {
  const int facts = ReadFileFacts(transfer, storage, flags, password);
  // A format the caller names needs no creator this program knows.
  if (facts != kStatusOk && !(namedCode != 0 && facts == kStatusUnknownCreator)) return facts;
  if (namedCode != 0) transfer.SetFormatCode(namedCode);
  plainOpen_ = (flags & kFlagModeMask) == 0 && !((flags & kFlagTemplate) && !(flags & kFlagForm));
  if (const int status = transfer.CreateFormatObject(transfer.FormatCode()); status != kStatusOk) return status;
  const int route = transfer.LoadCapability(flags, &request);
  if (route != transfer_route::kByStorage && route != transfer_route::kByPath) return kStatusNoCapability;
  if ((flags & kFlagModeMask) == 0 && !host_.ClearOpenDocument()) return kStatusFailed;
  CFormatConverter& converter = *transfer.Converter();
  // The old generations' reader opens the file by its path itself.
  if (route == transfer_route::kByPath) {
    return converter.LoadFromFile(operationPath_, password, transfer.FormatCode(), flags, &request);
  }
  return converter.LoadFromStorage(storage, transfer.FormatCode(), flags, &request);
}

// The code a load names: 0 when the file's own description decides, 3 for
// a kind or a name of no format. Any other kind is a format code itself,
// whose converter decides (a code of none answers 3 when it is made).
int CDocFile::NamedLoadCode(int kind, int& code) const {
  code = 0;
  if (kind > 0 && kind != kTypeByName && kind != 99) {
    code = kind;
    return kStatusOk;
  }
  if (kind != 0 && kind != kTypeByName && kind != 99) return kStatusNoFormat;
  if (IsOwnFormatName(formatName_) || IsTextFormatName(formatName_)) return kStatusOk;
  return CFileTransfer::CodeOfFormatName(formatName_, code) ? kStatusOk : kStatusNoFormat;
}

int CDocFile::Load(const std::u16string& path, const std::optional<std::u16string>& password, int kind,
                   std::uint32_t flags, FormatRequest& request) {
  if (running_) return kStatusBusy;
  int namedCode = 0;
  if (const int status = NamedLoadCode(kind, namedCode); status != kStatusOk) return status;
  const std::uint32_t mode = flags & kFlagModeMask;
  if (mode != 0 && mode != 2 && mode != 3) return kStatusFailed;
  if (!request.storage) {
    if (const int status = CopyThroughMeter(path, true); status != kStatusOk) return status;
  }
  CFileTransfer transfer(host_, resultSlot_);
  if (namedCode != 0) {
    if (const int status = transfer.CreateFormatObject(namedCode); status != kStatusOk) return status;
    const int route = transfer.LoadCapability(flags, &request);
    if (route == transfer_route::kNone) return kStatusNoCapability;
    if (route != transfer_route::kByStorage) {
      if (request.storage) return kStatusNoCapability;
      return LoadThroughConverter(transfer, namedCode, route, path, password, flags, request);
    }
  }
  std::shared_ptr<Storage> storage = request.storage;
  FileClaim claim;
  if (!storage) {
    const int status = OpenForLoad(path, flags, storage, claim);
    if (status == kStatusPlainFile) return LoadTextFile(path, flags, request);
    if (status != kStatusOk) return status;
  }
  running_ = true;
  operationPath_ = request.storage ? fullPath_ : path;
  const int status = Guarded([&] { return RunLoad(transfer, *storage, flags, request, namedCode, password); });
  running_ = false;
  lastFlags_ = flags;
  if (status != kStatusOk) return status;
  ApplyLoadFlags(flags);
  const bool fromTemplate = (flags & kFlagTemplate) && !(flags & kFlagForm);
  if (mode == 0 && !request.storage) {
    AdoptOwnFile(fromTemplate ? std::u16string() : path, std::move(claim));
    formatCode_ = transfer.FormatCode();
    attributes_ = fromTemplate ? kAttributeNew : 0;
  }
  textCodeSet_ = request.name.value_or(u"");
  return kStatusOk;
}

// A format whose converter takes the file's bytes as one stream, or opens
// the file by its path itself.
int CDocFile::LoadThroughConverter(CFileTransfer& transfer, int code, int route, const std::u16string& path,
                                   const std::optional<std::u16string>& password, std::uint32_t flags,
                                   FormatRequest& request) {
  if (path.empty()) return kStatusNoPath;
  std::shared_ptr<platform::Stream> stream;
  if (route == transfer_route::kByStream) {
    std::vector<std::uint8_t> bytes;
    if (!std::filesystem::exists(PathOf(path))) return kStatusNotFound;
    if (!ReadTextFile(PathOf(path), bytes)) return kStatusFailed;
    if (platform::Failed(platform::CreateMemoryStream(&stream)) || !stream ||
        platform::Failed(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) ||
        platform::Failed(stream->Seek(0, platform::SeekOrigin::Set))) {
      return kStatusNoFormat;
    }
  } else if (route != transfer_route::kByPath) {
    return kStatusNoCapability;
  }
  transfer.SetFormatCode(code);
  running_ = true;
  operationPath_ = path;
  loadedTitle_.clear();
  const std::uint32_t mode = flags & kFlagModeMask;
  const int status = Guarded([&] {
    if (mode == 0 && !host_.ClearOpenDocument()) return kStatusFailed;
    CFormatConverter& converter = *transfer.Converter();
    if (stream) return converter.LoadFromStream(*stream, code, flags, &request);
    return converter.LoadFromFile(path, password, code, flags, &request);
  });
  running_ = false;
  lastFlags_ = flags;
  if (status != kStatusOk) return status;
  ApplyLoadFlags(flags);
  if (mode == 0) {
    AdoptOwnFile(path, {});
    formatCode_ = code;
    attributes_ = 0;
    title_ = std::move(loadedTitle_);
  }
  loadedTitle_.clear();
  return kStatusOk;
}

int CDocFile::LoadTextFile(const std::u16string& path, std::uint32_t flags, FormatRequest& request) {
  std::vector<std::uint8_t> bytes;
  if (!ReadTextFile(PathOf(path), bytes)) return kStatusFailed;
  CFileTransfer transfer(host_, resultSlot_);
  const bool unicode = HasUnicodeMark(bytes);
  transfer.SetFormatCode(unicode ? format_code::kUnicodeText : format_code::kText);
  std::u16string usedSet;
  if (!ConvertTextForImport(LoadConversionName(request.name), bytes, usedSet)) return kStatusNoCapability;
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(platform::CreateMemoryStream(&stream)) ||
      platform::Failed(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) ||
      platform::Failed(stream->Seek(0, platform::SeekOrigin::Set))) {
    return kStatusNoFormat;
  }
  bytes = {};
  running_ = true;
  operationPath_ = path;
  const std::uint32_t mode = flags & kFlagModeMask;
  const int status = Guarded([&] {
    if (const int s = transfer.CreateFormatObject(transfer.FormatCode()); s != kStatusOk) return s;
    if (transfer.LoadCapability(flags, &request) != transfer_route::kByStream) return kStatusNoCapability;
    if (mode == 0 && !host_.ClearOpenDocument()) return kStatusFailed;
    return transfer.Converter()->LoadFromStream(*stream, transfer.FormatCode(), flags, &request);
  });
  running_ = false;
  lastFlags_ = flags;
  if (status != kStatusOk) return status;
  ApplyLoadFlags(flags);
  if (mode == 0) {
    AdoptOwnFile(path, {});
    formatCode_ = transfer.FormatCode();
    attributes_ = 0;
    title_.clear();
  }
  textCodeSet_ = usedSet;
  return kStatusOk;
}

void CDocFile::ApplyLoadFlags(std::uint32_t flags) {
  if ((flags & kFlagModeMask) == 0) {
    if (!(flags & kFlagTemplate)) {
      containerState_ = kContainerOpened;
    } else if (flags & kFlagForm) {
      containerState_ = kContainerFromTemplate;
    } else {
      containerState_ |= kFlagTemplate;
    }
  }
  if (flags & kFlagReadOnly) containerState_ |= 1u << 8;
  if (flags & kFlagVisual) containerState_ |= 1u << 4;
}

int CDocFile::ReadLoadArguments(const automation::MacroArgList& args, std::u16string& path,
                                std::optional<std::u16string>& password, int& type) {
  automation::MacroValue v;
  v.CopyViewDeref(*args.GetArg(0));
  if (v.Type() != platform::kMacroString) return kStatusFailed;
  path = TextOf(v);
  v.CopyViewDeref(*args.GetArg(1));
  if (v.Type() == platform::kMacroString) password = TextOf(v);
  v.CopyViewDeref(*args.GetArg(2));
  type = 0;
  std::u16string name;
  if (v.Type() == platform::kMacroString) {
    type = kTypeByName;
    name = TextOf(v);
  } else if (v.Type() != platform::kMacroEmpty) {
    type = v.ToLong();
    if (!FormatNameOfType(type, true, name)) return kStatusNoCapability;
  } else {
    // type 0 always has a name
    static_cast<void>(FormatNameOfType(0, true, name));
  }
  SetFormatName(name);
  return kStatusOk;
}

int CDocFile::InsertFromArguments(const automation::MacroArgList& args) {
  FormatRequest request;
  InitFormatRequest(request);
  std::u16string path;
  std::optional<std::u16string> password;
  int type = 0;
  if (const int status = ReadLoadArguments(args, path, password, type); status != kStatusOk) return status;
  automation::MacroValue v;
  v.CopyViewDeref(*args.GetArg(3));
  if (v.Type() == platform::kMacroString) request.name = TextOf(v);
  return Load(path, password, MapLoadType(type), kFlagInsert, request);
}

int CDocFile::LoadFromArguments(const automation::MacroArgList& args) {
  FormatRequest request;
  InitFormatRequest(request);
  std::u16string path;
  std::optional<std::u16string> password;
  int type = 0;
  if (const int status = ReadLoadArguments(args, path, password, type); status != kStatusOk) return status;
  automation::MacroValue v;
  loadedType_ = type;
  // Without a text code set the Booleans start at the fourth argument.
  v.CopyViewDeref(*args.GetArg(3));
  std::uint32_t next = 3;
  if (v.Type() != platform::kMacroBool && v.Type() != platform::kMacroEmpty) {
    request.name = TextOf(v);
    next = 4;
  } else if (v.Type() == platform::kMacroEmpty) {
    next = 4;
  }
  const bool form = args.GetArg(next)->ToBool();
  const bool fast = args.GetArg(next + 1)->ToBool();
  const bool forced = args.GetArg(next + 2)->ToBool();
  const std::int16_t loadMode = args.GetArg(next + 3)->ToShort();
  request.option3 = args.GetArg(next + 4)->ToBool() ? 1 : 0;

  std::uint32_t flags = 0;
  if (type == 1 || (options_ & kOptionLoadAsCopy)) flags |= kFlagTemplate;
  if (type == 8) flags |= 0x40020;
  if (fast) flags |= kFlagFast;
  if (forced) flags |= kFlagVisual;
  if (form) flags |= kFlagForm;
  if ((flags & kFlagTemplate) && !(flags & kFlagForm)) {
    flags |= kFlagReadOnly;
  } else {
    switch (loadMode) {
      case 1: flags |= 0x40; break;
      case 2: flags |= 0x80; break;
      case 3: flags |= kFlagReadOnly; break;
      case 4: flags |= 0x1040; break;
      default: break;
    }
  }
  return Load(path, password, MapLoadType(type), flags, request);
}

// ---- Save ------------------------------------------------------------------

int CDocFile::OpenForSave(const std::u16string& path, bool inPlace, std::shared_ptr<Storage>& out) {
  const std::filesystem::path target = PathOf(path);
  HRESULT hr = platform::OpenCompoundFile(target, kOpenWrite, &out);
  // A new file, or one that is not a compound file, is written whole at the
  // commit; until then whatever is there stays.
  if (hr == platform::STG_E_FILENOTFOUND || hr == platform::STG_E_INVALIDHEADER ||
      hr == platform::STG_E_DOCFILECORRUPT) {
    hr = platform::PrepareCompoundFile(target, kCreateWrite, &out);
  }
  if (platform::Failed(hr)) return MapStorageStatus(hr);
  // In place, each owner rewrites or removes its own streams.
  if (inPlace) return kStatusOk;
  // The whole document is written anew: nothing of an older content stays.
  std::vector<platform::ElementStat> elements;
  if (platform::Succeeded(out->EnumElements(&elements))) {
    for (const platform::ElementStat& e : elements) {
      hr = out->DestroyElement(e.name);
      if (platform::Failed(hr)) return MapStorageStatus(hr);
    }
  }
  return kStatusOk;
}

namespace {

// The property set of a document file; left empty when the file has none or cannot be read.
void ReadFileSummary(const std::filesystem::path& file, platform::FileProperties& out) {
  out.Clear();
  std::shared_ptr<Storage> root;
  if (platform::Failed(platform::OpenCompoundFile(file, platform::STGM_READ | platform::STGM_SHARE_DENY_WRITE, &root)) ||
      !root || platform::Failed(out.Read(*root))) {
    out.Clear();
  }
}

}  // namespace

int CDocFile::WriteFileProperties(Storage& storage, const platform::FileProperties& before, int type, int format,
                                  std::uint32_t flags, const FormatRequest& request, bool intoCurrent) {
  const bool isTemplate = format == CFileTransfer::kFormatPreviousTemplate || format == CFileTransfer::kFormatCurrentTemplate;
  platform::FileProperties props;
  const HRESULT read = props.Read(storage);
  // Damaged properties are replaced by the ones written now.
  if (platform::Failed(read)) props.Clear();
  props.SetString(CFileTransfer::kPropCreator, CFileTransfer::kOwnCreator);
  const int plain = format >= 8 && format <= CFileTransfer::kFormatCurrentTemplate ? format - kTemplateCodeOffset : format;
  props.SetInt(CFileTransfer::kPropCreatorVersion, plain >= 1 && plain < CFileTransfer::kFormatCurrent
                                                       ? plain + kFirstCreatorVersion - 1
                                                       : kOwnCreatorVersion);
  std::vector<std::uint8_t> record(kConversionRecordSize, 0);
  if (isTemplate) record[1] = kRecordTemplateBit;
  for (std::size_t i = 0; i < std::size(kRecordWords); ++i) {
    record[2 + i * 2] = static_cast<std::uint8_t>(kRecordWords[i]);
    record[3 + i * 2] = static_cast<std::uint8_t>(kRecordWords[i] >> 8);
  }
  props.SetBytes(CFileTransfer::kPropConversionRecord, record);
  // Templates carry no version record.
  if (format >= 2 && format <= kFormatCurrent) {
    const std::int32_t page = intoCurrent ? ((flags & kFlagVisual) ? request.option2 : 0) : host_.PicturePage();
    const std::uint16_t words[8] = {kVersionRecordTag, kVersionWordOfFormat[format], 0, 0, 0,
                                    static_cast<std::uint16_t>(page), 0, 0};
    std::vector<std::uint8_t> bytes;
    for (std::uint16_t w : words) {
      bytes.push_back(static_cast<std::uint8_t>(w));
      bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    props.SetBytes(kPropVersionRecord, bytes);
  } else {
    props.Remove(kPropVersionRecord);
  }
  const std::u16string title = request.title.value_or(title_);
  props.SetString(kPropTitle, type == 5 || type == 6 ? title : CutTitle(title));
  // A later save without a title keeps the one the file has now.
  if (intoCurrent || !(flags & (kFlagCopy | kFlagBackup))) static_cast<void>(props.GetString(kPropTitle, title_));
  if (request.keyword) props.SetString(kPropKeyword, *request.keyword);
  std::vector<std::u16string> names;
  host_.CollectMarkTagNames(names);
  for (std::u16string& name : names) {
    if (name.size() > kMaxMarkTagNameUnits) name.resize(kMaxMarkTagNameUnits);
  }
  if (names.empty()) {
    props.Remove(kPropMarkTagNames);
  } else {
    props.SetStrings(kPropMarkTagNames, std::move(names));
  }
  props.SetInt(kPropSummaryKind, kSummaryKind);
  // The printer the document was set up for, as it stands when written.
  std::u16string printer = host_.DocumentPrinterName();
  if (printer.size() > kMaxPrinterNameUnits) printer.resize(kMaxPrinterNameUnits);
  if (printer.empty()) {
    props.Remove(kPropPrinterName);
  } else {
    props.SetString(kPropPrinterName, std::move(printer));
  }
  platform::SaveSummary summary;
  summary.now = static_cast<std::time_t>(platform::WallClockSeconds());
  summary.user = platform::CurrentUserName();
  host_.FillSaveSummary(summary);
  platform::WriteSaveSummary(props, before, summary);
  return MapStorageStatus(props.Write(storage));
}

int CDocFile::RunSave(CFileTransfer& transfer, Storage& storage, std::uint32_t flags, FormatRequest& request) {
  if (const int status = transfer.Converter()->SaveToStorage(storage, transfer.FormatCode(), flags, &request);
      status != kStatusOk) {
    return status;
  }
  return MapStorageStatus(storage.Commit());
}

// The code a save writes: the current file's, the one its type names, or
// an outside converter's number.
int CDocFile::SaveFormatCode(CFileTransfer& transfer, int type, const FormatRequest& request) {
  if (type == kTypeOwn) {
    if (fullPath_.empty() && !request.storage) return kStatusNoCurrentStorage;
    transfer.UseCurrentFileFormat(formatCode_ != 0 ? formatCode_ : kFormatCurrent, formatName_);
    return kStatusOk;
  }
  std::u16string name = formatName_;
  if (type != kTypeByName && !FormatNameOfType(type, false, name)) {
    // Numbers of no name: an outside converter's, or a code no converter takes.
    transfer.SetFormatCode(MapFileTypeNumber(type));
    return kStatusOk;
  }
  return transfer.FormatCodeOfTarget(name);
}

int CDocFile::Save(const std::u16string& path, int type, std::uint32_t flags, FormatRequest& request) {
  if (running_) return kStatusBusy;
  // Saved as it is, a text is written in the code set it was read or saved in.
  if (type == kTypeOwn && !request.name && !textCodeSet_.empty()) request.name = textCodeSet_;
  CFileTransfer transfer(host_, resultSlot_);
  if (const int status = SaveFormatCode(transfer, type, request); status != kStatusOk) return status;
  std::u16string target = path.empty() ? fullPath_ : path;
  if (flags & kFlagBackup) target += kBackupSuffix;
  transfer.SetTarget(target, request.storage != nullptr);
  transfer.SetOwnFileName(FileName());
  if (const int status = transfer.CreateFormatObject(transfer.FormatCode()); status != kStatusOk) return status;
  const int route = transfer.SaveCapability(flags, &request);
  if (route == transfer_route::kByStream || route == transfer_route::kByPath) {
    return request.storage ? kStatusNoCapability : SaveThroughConverter(transfer, route, target, flags, request);
  }
  if (route != transfer_route::kByStorage) return kStatusNoCapability;
  // Fast writes into the file the document came from, which still holds
  // what the save does not write again; any other target is written whole.
  const bool intoCurrent = !request.storage && !fullPath_.empty() && target == fullPath_;
  if (!intoCurrent || formatCode_ != kFormatCurrent) flags &= ~kFlagFast;
  std::shared_ptr<Storage> storage = request.storage;
  // Read before the target is opened: a full save into the same file empties it first.
  platform::FileProperties before;
  if (!storage && !fullPath_.empty()) ReadFileSummary(PathOf(fullPath_), before);
  if (!storage) {
    if (target.empty()) return kStatusNoPath;
    if (const int status = CheckTargetFree(target); status != kStatusOk) return status;
    if (const int status = OpenForSave(target, (flags & kFlagFast) != 0, storage); status != kStatusOk) return status;
  }
  running_ = true;
  savingIntoCurrent_ = path.empty() && !request.storage;
  operationPath_ = request.storage ? fullPath_ : target;
  int status = request.storage ? kStatusOk
                               : WriteFileProperties(*storage, before, type, transfer.FormatCode(), flags, request,
                                                     intoCurrent);
  if (status == kStatusOk) status = Guarded([&] { return RunSave(transfer, *storage, flags, request); });
  running_ = false;
  lastFlags_ = flags;
  if (!request.storage) RenewOwnUse();
  if (status == kStatusOk && !request.storage) status = CopyThroughMeter(target, false);
  if (status != kStatusOk) return status;
  static_cast<void>(ApplySaveFlags(flags));  // the mode it answers is the caller's to ask
  // A partial save writes a range elsewhere: the document keeps its own file.
  const bool partial = (flags & kFlagModeMask) == kFlagFragment;
  if (!(flags & (kFlagCopy | kFlagBackup)) && !request.storage && !partial) {
    HoldSavedFile(target);
    formatCode_ = transfer.FormatCode();
    attributes_ &= static_cast<std::uint8_t>(~kAttributeNew);
    openDetail_ = 0;
  }
  // The watcher takes the report for the document being saved; a range
  // written elsewhere leaves the document's changes unsaved.
  if (!partial) host_.ReportFileEvent(kReportSaved);
  return kStatusOk;
}

int CDocFile::SaveThroughConverter(CFileTransfer& transfer, int route, const std::u16string& target,
                                   std::uint32_t flags, FormatRequest& request) {
  if (target.empty()) return kStatusNoPath;
  if (const int status = CheckTargetFree(target); status != kStatusOk) return status;
  std::shared_ptr<platform::Stream> stream;
  if (route == transfer_route::kByStream &&
      (platform::Failed(platform::CreateMemoryStream(&stream)) || !stream)) {
    return kStatusFailed;
  }
  running_ = true;
  operationPath_ = target;
  CFormatConverter& converter = *transfer.Converter();
  const int code = transfer.FormatCode();
  int status = Guarded([&] {
    if (stream) return converter.SaveToStream(*stream, code, flags, &request);
    return converter.SaveToFile(target, std::nullopt, code, flags, &request);
  });
  running_ = false;
  lastFlags_ = flags;
  if (status == kStatusOk && stream && !WriteTextFile(*stream, PathOf(target))) status = kStatusFailed;
  RenewOwnUse();
  if (status == kStatusOk) status = CopyThroughMeter(target, false);
  if (status != kStatusOk) return status;
  // A range written elsewhere leaves the document its own file.
  if ((flags & kFlagModeMask) == kFlagFragment) return kStatusOk;
  if (!(flags & (kFlagCopy | kFlagBackup))) {
    AdoptOwnFile(target, {});
    formatCode_ = code;
    textCodeSet_ = request.name.value_or(u"");
    attributes_ &= static_cast<std::uint8_t>(~kAttributeNew);
    openDetail_ = 0;
  }
  host_.ReportFileEvent(kReportSaved);
  return kStatusOk;
}

void CDocFile::AdoptOwnFile(const std::u16string& path, FileClaim claim) {
  fullPath_ = path;
  if (claim.own) return;
  ownUse_ = std::move(claim.use);
}

void CDocFile::HoldSavedFile(const std::u16string& path) {
  if (ownUse_ && path == fullPath_) return;  // renewed after the write
  FileClaim claim;
  bool readAsIs = false;
  // Nobody else could take the file between its write and here but another
  // program; then this document just does not hold it.
  if (ClaimForEditing(path, 0, claim, readAsIs) != kStatusOk) claim = {};
  AdoptOwnFile(path, std::move(claim));
}

void CDocFile::RenewOwnUse() {
  // Taken by another program in between: this document no longer holds it.
  if (ownUse_ && platform::Failed(ownUse_->Renew())) ownUse_.reset();
}

int CDocFile::CheckTargetFree(const std::u16string& target) const {
  return MapStorageStatus(platform::CheckNotUsedElsewhere(PathOf(target), ownUse_.get()));
}

int CDocFile::CopyThroughMeter(const std::u16string& path, bool load) {
  if (path.empty()) return kStatusOk;
  const std::uint32_t bits = platform::FileTransferAttributes(PathOf(path));
  if (!(bits & (load ? platform::kTransferOnLoad : platform::kTransferOnSave))) return kStatusOk;
  const std::uint32_t mode = (options_ & kOptionUrlCache) ? platform::kCopyUseCache : platform::kCopyBypassCache;
  return RunTransferMeter(host_.ControlWindow(), PathOf(path), load, mode);
}

int CDocFile::ApplySaveFlags(std::uint32_t flags) {
  const std::uint32_t mode = flags & kFlagModeMask;
  if ((mode == 0 && !(flags & 0x32000000)) || (mode != 0 && mode != 8)) containerState_ = kContainerOpened;
  if (flags & kFlagReadOnly) containerState_ |= 1u << 8;
  return static_cast<int>(mode);
}

int CDocFile::Close() {
  if (running_) return kStatusBusy;
  ForgetCurrentFile();
  host_.ReportFileEvent(kReportClosed);
  return kStatusOk;
}

void CDocFile::ForgetCurrentFile() {
  AdoptOwnFile({}, {});
  formatCode_ = 0;
  openDetail_ = 0;
  containerState_ = kContainerFresh;
}

// ---- Persistence in a container's storage ----------------------------------

bool CDocFile::LoadFromStorage(Storage& storage) {
  FormatRequest request;
  request.storage = std::shared_ptr<Storage>(&storage, [](Storage*) {});
  SetFormatName(kAutoFormatName);
  return Load(u"", std::nullopt, kTypeByName, kFlagContainerLoad, request) == kStatusOk;
}

bool CDocFile::SaveToStorage(Storage& storage) {
  FormatRequest request;
  request.storage = std::shared_ptr<Storage>(&storage, [](Storage*) {});
  return Save(u"", kTypeOwn, kFlagSaveBase, request) == kStatusOk;
}

bool CDocFile::LoadNativeStream(Storage& storage) {
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(storage.OpenStream(kNativeStreamName, kOpenRead, &stream))) return false;
  platform::ElementStat stat;
  if (platform::Failed(stream->Stat(&stat)) || stat.size < kNativeHeaderSize) return false;
  std::vector<std::uint8_t> data;
  try {
    data.resize(static_cast<std::size_t>(stat.size - kNativeHeaderSize));
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::uint32_t read = 0;
  if (platform::Failed(stream->Seek(kNativeHeaderSize, platform::SeekOrigin::Set)) ||
      platform::Failed(stream->Read(data.data(), static_cast<std::uint32_t>(data.size()), &read)) ||
      read != data.size()) {
    return false;
  }
  std::shared_ptr<Storage> image;
  if (platform::Failed(platform::OpenMemoryCompoundFile(data, kMemoryMode, &image))) return false;
  FormatRequest request;
  request.storage = image;
  // The block holds the current format, whatever name it was made under.
  SetFormatName(kAutoFormatName);
  return Load(u"", std::nullopt, kTypeByName, 0, request) == kStatusOk;
}

bool CDocFile::GetNativeData(std::vector<std::uint8_t>& block) {
  block.clear();
  std::shared_ptr<Storage> image;
  if (platform::Failed(platform::CreateMemoryCompoundFile(kMemoryMode, &image))) return false;
  FormatRequest request;
  request.storage = image;
  if (Save(u"", kTypeOwn, kFlagSaveBase, request) != kStatusOk) return false;
  std::vector<std::uint8_t> bytes;
  if (platform::Failed(platform::SaveToBytes(*image, &bytes))) return false;
  try {
    block.assign(kNativeHeaderSize, 0);
    PutUInt32BE(block.data(), kNativeMagic);
    PutUInt32BE(block.data() + 4, static_cast<std::uint32_t>(kNativeHeaderSize));
    PutUInt32BE(block.data() + 8, static_cast<std::uint32_t>(bytes.size()));
    block.insert(block.end(), bytes.begin(), bytes.end());
  } catch (const std::bad_alloc&) {
    block.clear();
    return false;
  }
  return true;
}

// ---- The document as one stream ------------------------------------------------

struct CDocFile::OpenStream {
  std::shared_ptr<platform::Stream> stream;
  std::u16string path;
  int kind = 0;
  bool committed = false;
};

namespace {
constexpr int kStreamRead = 1;
constexpr int kStreamWrite = 2;
constexpr int kStreamWriteCopy = 3;
constexpr char16_t kStreamBackupExtension[] = u".BAK";
}  // namespace

int CDocFile::OpenDocumentStream(const std::u16string* path, platform::Stream*& out, int kind) {
  out = nullptr;
  if (kind != kStreamRead && kind != kStreamWrite && kind != kStreamWriteCopy) return kStatusFailed;
  if (running_ || stream_) return kStatusBusy;
  const std::u16string target = path ? *path : kind == kStreamWrite ? fullPath_ : std::u16string();
  if (target.empty()) return kStatusNoPath;
  auto open = std::make_unique<OpenStream>();
  if (platform::Failed(platform::CreateMemoryStream(&open->stream)) || !open->stream) return kStatusFailed;
  if (kind == kStreamRead) {
    SetFormatName(kAutoFormatName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(PathOf(target), ec)) return kStatusNotFound;
    // The stream is for foreign formats only: a compound file is one of this program's documents.
    std::shared_ptr<Storage> compound;
    if (platform::Succeeded(platform::OpenCompoundFile(PathOf(target), kOpenRead, &compound))) return kStatusFailed;
    std::vector<std::uint8_t> bytes;
    if (!ReadTextFile(PathOf(target), bytes)) return kStatusFailed;
    if (platform::Failed(open->stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) ||
        platform::Failed(open->stream->Seek(0, platform::SeekOrigin::Set))) {
      return kStatusFailed;
    }
  } else {
    std::u16string name;
    static_cast<void>(FormatNameOfType(format_code::kSgml, false, name));  // the type has its name
    SetFormatName(std::move(name));
  }
  open->path = target;
  open->kind = kind;
  stream_ = std::move(open);
  out = stream_->stream.get();
  return kStatusOk;
}

int CDocFile::CommitDocumentStream() {
  if (!stream_) return kStatusNoCurrentStorage;
  if (stream_->kind == kStreamRead) return kStatusOk;
  const std::filesystem::path target = PathOf(stream_->path);
  std::error_code ec;
  const bool backup = (options_ & kOptionMakeBackFile) && (options_ & kOptionBackupsAllowed) &&
                      std::filesystem::is_regular_file(target, ec);
  if (backup) {
    // Written aside and renamed like any save, so a failed backup leaves the old one whole.
    std::filesystem::path kept = target;
    kept.replace_extension(platform::Utf16ToUtf8(kStreamBackupExtension));
    std::vector<std::uint8_t> old;
    if (!ReadTextFile(target, old) || !ReplaceFileContents(kept, old.data(), old.size())) return kStatusFailed;
  }
  if (const int status = CheckTargetFree(stream_->path); status != kStatusOk) return status;
  const bool written = WriteTextFile(*stream_->stream, target);
  RenewOwnUse();
  if (!written) return kStatusFailed;
  stream_->committed = true;
  return kStatusOk;
}

int CDocFile::CloseDocumentStream() {
  if (!stream_) return kStatusNoCurrentStorage;
  const std::unique_ptr<OpenStream> closing = std::move(stream_);
  // A copy leaves the document its own file, as does a write never committed.
  if (closing->kind == kStreamWriteCopy || (closing->kind == kStreamWrite && !closing->committed)) {
    if (closing->committed) host_.ReportFileEvent(kReportSaved);
    return kStatusOk;
  }
  AdoptOwnFile(closing->path, {});
  if (closing->kind == kStreamWrite) formatCode_ = format_code::kSgml;
  attributes_ &= static_cast<std::uint8_t>(~kAttributeNew);
  containerState_ = kContainerOpened;
  openDetail_ = 0;
  if (closing->kind == kStreamRead) title_.clear();
  if (closing->kind == kStreamWrite) host_.ReportFileEvent(kReportSaved);
  return kStatusOk;
}

void CDocFile::PrepareStorageLoad() {
  containerState_ = (containerState_ & ~kContainerOpened) | kFlagTemplate;
}

}  // namespace mavo::ovmavo

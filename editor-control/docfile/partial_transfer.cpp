/*
 * Moves index entries or style data between objects the caller owns and one other file. A Load or
 * Save first opens the file and settles a format code, then MakeConverter builds the converter for
 * the kind, and that converter names the route which decides the method called on it. Results land
 * outside this code: entries in the index table, stream results in the shared PartialData, whose
 * two result fields are reset at the start of each call. The index converter needs GetLoadRoute
 * before its storage and path loads, because they choose by the code it stored. Style saves reach
 * an existing file through Commit, index saves by replacing the whole file.
 */
#include "editor-control/docfile/partial_transfer.h"

#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/style_file_object.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/file_replace.h"
#include "editor-control/docfile/file_transfer.h"
#include "editor-control/docfile/format_codes.h"
#include "editor-control/docfile/old_version_converters.h"
#include "editor-control/docfile/stream_bytes.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <vector>

namespace mavo::ovmavo {
namespace {

using namespace partial_status;
using platform::HRESULT;

// Others may read the file meanwhile but not write it; after a successful Load this lasts as long
// as the storage is kept.
constexpr std::uint32_t kOpenRead = platform::STGM_READ | platform::STGM_SHARE_DENY_WRITE;
// Transacted mode holds changes back until Commit, so a Save that returns early leaves the content
// of an existing file as it was.
constexpr std::uint32_t kOpenWrite =
    platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_TRANSACTED;
constexpr std::uint32_t kCreateWrite = kOpenWrite | platform::STGM_CREATE;
// The creators a data file is described by; a style file's kind word.
constexpr char16_t kTextCreator[] = u"Text";
// Save writes this creator and kDataFileKind together into a new style file, and ReadFormatCode
// accepts the creator only with that number. Changing either one would make files already written
// answer kNotSupported.
constexpr char16_t kDataFileCreator[] = u"Unknown CDF";
constexpr std::int32_t kDataFileKind = 18;
// Creator versions in this range become format codes by subtracting 2, so 3 to 8 give codes 1 to
// 6.
constexpr std::int32_t kFirstCreatorVersion = 3;
constexpr std::int32_t kLastCreatorVersion = 8;
// An index text file is read whole; beyond this it is no index file.
constexpr std::uintmax_t kMaxIndexFileBytes = 16u << 20;

std::filesystem::path PathOf(const std::u16string& name) { return std::filesystem::path(platform::Utf16ToUtf8(name)); }

bool IsRecordFormat(int code) { return code == format_code::kVersion6 || code == format_code::kVersion6Template; }

// The whole file as one stream, as the stream route hands it.
int FileAsStream(const std::u16string& path, std::shared_ptr<platform::Stream>& stream) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(PathOf(path), bytes, kMaxIndexFileBytes)) return kPartsMissing;
  // Writing leaves the position at the end, so the stream is rewound before it is handed out. With
  // the limit of 16,777,216 bytes the size fits the 32-bit count.
  if (platform::Failed(platform::CreateMemoryStream(&stream)) || !stream ||
      platform::Failed(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) ||
      platform::Failed(stream->Seek(0, platform::SeekOrigin::Set))) {
    return kPartsMissing;
  }
  return kOk;
}

// A plain file's commit: the old file is kept under the backup extension
// first, then the new bytes replace it whole.
int CommitPlainFile(const std::u16string& path, platform::Stream& stream, bool keepBackup) {
  std::vector<std::uint8_t> bytes;
  // All new bytes are in memory before the disk is touched, so a failed read changes neither the
  // target nor its backup.
  if (!ReadStreamFromStart(stream, bytes)) return kCommitFailed;
  const std::filesystem::path target = PathOf(path);
  std::error_code ec;
  // A target that does not exist yet has nothing to keep. Otherwise the copy overwrites an earlier
  // backup, so just the latest old content is held, and a failed copy returns before the target is
  // replaced.
  if (keepBackup && std::filesystem::exists(target, ec)) {
    std::filesystem::path backup = target;
    backup.replace_extension(platform::Utf16ToUtf8(u"." + GetBackupExtension(format_code::kText)));
    std::filesystem::copy_file(target, backup, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return kCommitFailed;
  }
  return ReplaceFileContents(target, bytes.data(), bytes.size()) ? kOk : kCommitFailed;
}

}  // namespace

// ---- Index entries ----------------------------------------------------------------

int CIndexEntryConverter::GetLoadRoute(int code, std::uint32_t, const FormatRequest*) {
  // CPartialTransfer passes the kind, not the format code, to the load methods. The code has to be
  // remembered here, or they could not tell the formats apart.
  code_ = code;
  if (code == format_code::kVersion3 || code == format_code::kVersion4) return transfer_route::kByPath;
  if (code == format_code::kText) return transfer_route::kByStream;
  return transfer_route::kByStorage;
}

// Index entries are written as text alone; Save leaves the code at kText for them, which leads to
// the stream route.
int CIndexEntryConverter::GetSaveRoute(int code, std::uint32_t, const FormatRequest*) {
  return code == format_code::kText ? transfer_route::kByStream : transfer_route::kNone;
}

int CIndexEntryConverter::LoadFromStorage(platform::Storage& storage, int code, std::uint32_t, FormatRequest*) {
  // An explicit kVersion6 wins over the stored code. From CPartialTransfer the argument is the
  // kind 23, so there the code from GetLoadRoute decides.
  const int read = code == format_code::kVersion6 ? code : code_;
  // The record format keeps its entries in the body's element records,
  // which only a whole-document load reads.
  if (IsRecordFormat(read)) return converter_status::kNotSupported;
  const int result = table_.LoadFileEntries(storage);
  // A damaged stream leaves the entries read before the damage listed.
  if (result >= 0) return kOk;
  // Of the negative results just -7 is told apart, as lack of memory; the others end as a failed
  // conversion.
  return result == -7 ? kNoMemory : converter_status::kConversionFailed;
}

int CIndexEntryConverter::LoadFromStream(platform::Stream& stream, int, std::uint32_t, FormatRequest*) {
  std::vector<std::uint8_t> bytes;
  try {
    if (!ReadStreamFromStart(stream, bytes)) return kPartsMissing;
    // an unreadable line is skipped; what could be read stays listed
    static_cast<void>(table_.Lists().ReadTextFile(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  return kOk;
}

int CIndexEntryConverter::LoadFromFile(const std::u16string& path, const std::optional<std::u16string>& password,
                                       int, std::uint32_t flags, FormatRequest*) {
  // This is the one route that uses the password; storage and stream loads do not receive it.
  if (code_ == format_code::kVersion3) return RunOldVersionReader(*this, path, password, old_version::kGeneration3, flags);
  if (code_ == format_code::kVersion4) return RunOldVersionReader(*this, path, password, old_version::kGeneration4, flags);
  return converter_status::kNotSupported;
}

int CIndexEntryConverter::SaveToStream(platform::Stream& stream, int, std::uint32_t, FormatRequest*) {
  try {
    // The text is built before the stream is emptied, so running out of memory here leaves the
    // stream's content alone. SetSize(0) then drops old bytes that a shorter text would not cover.
    const std::string text = table_.Lists().WriteTextFile();
    if (platform::Failed(stream.SetSize(0)) || platform::Failed(stream.Seek(0, platform::SeekOrigin::Set)) ||
        platform::Failed(stream.Write(text.data(), static_cast<std::uint32_t>(text.size())))) {
      return kPartsMissing;
    }
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  return kOk;
}

// ---- Style data -------------------------------------------------------------------

int CStyleDataConverter::GetLoadRoute(int code, std::uint32_t, const FormatRequest*) {
  // Styles can come from two document formats or from a data file, for which ReadFormatCode
  // answers the kind 24 itself.
  return code == format_code::kVersion7 || code == format_code::kCurrent || code == partial_kind::kStyleData
             ? transfer_route::kByStorage
             : transfer_route::kNone;
}

int CStyleDataConverter::GetSaveRoute(int code, std::uint32_t, const FormatRequest*) {
  // Styles are written to data files only. A file whose creator maps to a document format gets no
  // route, and Save ends with kNotSupported before anything is written to it.
  return code == partial_kind::kStyleData ? transfer_route::kByStorage : transfer_route::kNone;
}

int CStyleDataConverter::LoadFromStorage(platform::Storage& storage, int, std::uint32_t, FormatRequest*) {
  if (!data_.styleStreams || data_.styleSelector < style_file::kDocumentStyles ||
      data_.styleSelector > style_file::kDecorationTexts) {
    return converter_status::kNotSupported;
  }
  // Set before the call, so the caller can tell a refused selector (still false) from streams that
  // were reached and failed. streamResult keeps the exact result, while the return value folds
  // everything but 1 into kPartsMissing.
  data_.streamsReached = true;
  data_.streamResult = data_.styleStreams->ReadStreams(storage, data_.styleSelector);
  return data_.streamResult == 1 ? kOk : kPartsMissing;
}

int CStyleDataConverter::SaveToStorage(platform::Storage& storage, int, std::uint32_t, FormatRequest*) {
  // Saving takes a narrower range than loading: the selectors after kStyleFormats up to
  // kDecorationTexts can be read but not written.
  if (!data_.styleStreams || data_.styleSelector < style_file::kDocumentStyles ||
      data_.styleSelector > style_file::kStyleFormats) {
    return converter_status::kNotSupported;
  }
  data_.streamsReached = true;
  data_.streamResult = data_.styleStreams->WriteStreams(storage, data_.styleSelector);
  return data_.streamResult == 1 ? kOk : kPartsMissing;
}

// ---- The transfer -----------------------------------------------------------------

CPartialTransfer::~CPartialTransfer() = default;

// Derives the code from the creator text and its number, and falls back to the kind for data
// files. On a status other than kOk, code keeps the value the caller gave it.
int CPartialTransfer::ReadFormatCode(platform::Storage& storage, int kind, int& code) {
  platform::FileProperties props;
  const HRESULT hr = props.Read(storage);
  // A file without a property set is no error: it goes on to the test below, finds no creator and
  // counts as a data file. Other read failures are mapped and returned.
  if (platform::Failed(hr) && hr != platform::STG_E_FILENOTFOUND) return CDocFile::MapStorageStatus(hr);
  std::u16string creator;
  // Data files written before they carried a description are this program's own.
  if (!props.GetString(CFileTransfer::kPropCreator, creator)) {
    code = kind;
    return kOk;
  }
  std::int32_t word = 0;
  const bool hasWord = props.GetInt(CFileTransfer::kPropCreatorVersion, word);
  if (creator == CFileTransfer::kOwnCreator) {
    // Version 5, for instance, gives code 3, while a missing number or one such as 9 gives the
    // kind, so the file is treated as a data file.
    code = hasWord && word >= kFirstCreatorVersion && word <= kLastCreatorVersion ? word - 2 : kind;
    return kOk;
  }
  if (creator == kTextCreator) {
    code = format_code::kText;
    return kOk;
  }
  if (creator == kDataFileCreator && hasWord && word == kDataFileKind) {
    code = kind;
    return kOk;
  }
  return kNotSupported;
}

// Returns null exactly when status is not kOk. A kind needs its matching pointer in PartialData,
// otherwise it is refused as not supported. The style converter holds a reference to data_, which
// is how its stream results reach the caller.
std::unique_ptr<CFormatConverter> CPartialTransfer::MakeConverter(int kind, int& status) {
  std::unique_ptr<CFormatConverter> converter;
  status = kOk;
  try {
    if (kind == partial_kind::kIndexEntries && data_.indexEntries) {
      converter = std::make_unique<CIndexEntryConverter>(*data_.indexEntries);
    } else if (kind == partial_kind::kStyleData && data_.styleStreams) {
      converter = std::make_unique<CStyleDataConverter>(data_);
    } else {
      status = kNotSupported;
      return nullptr;
    }
  } catch (const std::bad_alloc&) {
    status = kNoMemory;
    return nullptr;
  }
  // no transfer owns a partial one; the data it moves was handed over above
  if (const int attached = converter->Attach(nullptr, nullptr); attached != kOk) {
    status = attached;
    return nullptr;
  }
  return converter;
}

int CPartialTransfer::Load(const std::u16string& path, const std::optional<std::u16string>& password, int kind,
                           std::uint32_t flags) {
  route_ = transfer_route::kNone;
  data_.streamsReached = false;
  data_.streamResult = 0;
  std::error_code ec;
  // The error-code overload does not throw; a missing file, a folder or a failed query all end as
  // kFileNotOpened.
  if (path.empty() || !std::filesystem::is_regular_file(PathOf(path), ec)) return kFileNotOpened;
  std::shared_ptr<platform::Storage> storage;
  // Stands for a plain file; ReadFormatCode replaces it once a compound file was opened.
  int code = format_code::kText;
  const HRESULT hr = platform::OpenCompoundFile(PathOf(path), kOpenRead, &storage);
  if (hr == platform::STG_E_INVALIDHEADER) {
    // A file that is no compound file is a plain file, described as text.
    storage.reset();
  } else if (platform::Failed(hr) || !storage) {
    return kStorageNotOpened;
  } else if (const int status = ReadFormatCode(*storage, kind, code); status != kOk) {
    return status;
  }
  formatCode_ = code;
  int status = kOk;
  std::unique_ptr<CFormatConverter> converter = MakeConverter(kind, status);
  if (!converter) return status;
  route_ = converter->GetLoadRoute(code, flags, nullptr);
  switch (route_) {
    case transfer_route::kByPath:
      status = converter->LoadFromFile(path, password, kind, flags, nullptr);
      break;
    case transfer_route::kByStorage:
      status = storage ? converter->LoadFromStorage(*storage, kind, flags, nullptr) : kPartsMissing;
      break;
    case transfer_route::kByStream: {
      // The stream route is a plain file's: a compound file has no main stream to give.
      std::shared_ptr<platform::Stream> stream;
      status = storage ? kPartsMissing : FileAsStream(path, stream);
      if (status == kOk) status = converter->LoadFromStream(*stream, kind, flags, nullptr);
      break;
    }
    default: status = kNotSupported; break;
  }
  // After a successful load the storage stays open with this object, until it is destroyed or a
  // later load replaces it. After a failure it is released on return.
  if (status == kOk && storage) kept_ = std::move(storage);
  return status;
}

int CPartialTransfer::Save(const std::u16string& path, const std::optional<std::u16string>& /*password*/, int kind,
                           std::uint32_t flags) {
  route_ = transfer_route::kNone;
  data_.streamsReached = false;
  data_.streamResult = 0;
  // The kind is checked before the file system is touched, since the style branch below may create
  // a file.
  if (kind != partial_kind::kIndexEntries && kind != partial_kind::kStyleData) return kNotSupported;
  std::error_code ec;
  // Unlike Load, the target need not exist yet.
  if (path.empty() || std::filesystem::is_directory(PathOf(path), ec)) return kFileNotOpened;
  std::shared_ptr<platform::Storage> storage;
  int code = format_code::kText;
  if (kind == partial_kind::kStyleData) {
    // The other kinds of style a data file holds stay: an existing one is updated.
    HRESULT hr = platform::OpenCompoundFile(PathOf(path), kOpenWrite, &storage);
    // Creation follows only when the file is missing. kCreateWrite would replace an existing file,
    // so a plain file of that name must end as kStorageNotOpened instead.
    const bool made = hr == platform::STG_E_FILENOTFOUND;
    if (made) hr = platform::CreateCompoundFile(PathOf(path), kCreateWrite, &storage);
    if (platform::Failed(hr) || !storage) return kStorageNotOpened;
    if (made) {
      // A new file is described at once, so the ReadFormatCode below and later loads recognise it:
      // "Unknown CDF" with 18 gives code 24.
      platform::FileProperties description;
      description.SetString(CFileTransfer::kPropCreator, kDataFileCreator);
      description.SetInt(CFileTransfer::kPropCreatorVersion, kDataFileKind);
      if (platform::Failed(description.Write(*storage))) return kStorageNotOpened;
    }
    if (const int status = ReadFormatCode(*storage, kind, code); status != kOk) return status;
  }
  formatCode_ = code;
  int status = kOk;
  std::unique_ptr<CFormatConverter> converter = MakeConverter(kind, status);
  if (!converter) return status;
  route_ = converter->GetSaveRoute(code, flags, nullptr);
  switch (route_) {
    case transfer_route::kByPath: return kOk;
    case transfer_route::kByStorage:
      if (!storage) return kPartsMissing;
      // Leaving here skips Commit, so a partly written set of streams does not reach an existing
      // file.
      if (const int saved = converter->SaveToStorage(*storage, kind, flags, nullptr); saved != kOk) return saved;
      return platform::Failed(storage->Commit()) ? kCommitFailed : kOk;
    case transfer_route::kByStream: {
      std::shared_ptr<platform::Stream> stream;
      if (storage || platform::Failed(platform::CreateMemoryStream(&stream)) || !stream) return kPartsMissing;
      if (const int saved = converter->SaveToStream(*stream, kind, flags, nullptr); saved != kOk) return saved;
      // The entries are complete in memory by now, so a converter failure never touches the
      // target. The code is still kText here, so an existing file is backed up.
      return CommitPlainFile(path, *stream, code == format_code::kText);
    }
    default: return kNotSupported;
  }
}

}  // namespace mavo::ovmavo

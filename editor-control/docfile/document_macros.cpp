#include "editor-control/docfile/document_macros.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/stream_bytes.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/storage_result_map.h"
#include "platform/makers/maker_library.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

using platform::HRESULT;

constexpr char16_t kMacroStorage[] = u"DocumentMacro";
constexpr char16_t kSiteStorage[] = u"Macros";
constexpr char16_t kOldStorage[] = u"V6Data";
constexpr char16_t kOldStream[] = u"Data";
constexpr char16_t kLeftover[] = u"BaseStorage0";
constexpr std::uint32_t kReadMode = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kWriteMode = platform::STGM_WRITE | platform::STGM_SHARE_EXCLUSIVE;
// Write access only: a child of a storage opened for writing cannot ask to read.
constexpr std::uint32_t kCreateMode = platform::STGM_CREATE | platform::STGM_WRITE | platform::STGM_SHARE_EXCLUSIVE;

constexpr std::int32_t kToldConverted = 0x1010856;
constexpr std::int32_t kAskConvert = 0x1010857;
constexpr std::int32_t kToldNotConvertible = 0x1012408;
constexpr std::int32_t kToldOldSave = 0x1010879;
constexpr std::int32_t kToldOldSaveOther = 0x101087A;
constexpr std::int32_t kButtonsOk = 1;
constexpr std::int32_t kAnswerYes = 5;

// The old block: total size, header, then table and texts.
constexpr std::uint32_t kSizeField = 4;
constexpr std::uint32_t kBlockHead = kSizeField + MacroSiteAccess::kOldHeadSize;
constexpr std::size_t kCountAt = 4;
constexpr std::uint32_t kPiece = 1024;

// One entry of the macro table at the block's start.
constexpr std::size_t kNameAt = 0;
constexpr std::size_t kNameSize = 32;
constexpr std::size_t kCommentAt = 32;
constexpr std::size_t kCommentSize = 64;
constexpr std::size_t kFlagsAt = 96;
constexpr std::size_t kScriptAt = 100;
constexpr std::size_t kScriptLengthAt = 104;
constexpr std::size_t kEntrySize = 108;
constexpr std::uint16_t kCannotConvert = 1u << 2;

constexpr std::string_view kConverterFile = "MAVOSMFC.DLL";
constexpr std::string_view kConvertScript = "#10";

// A NUL-ended text of at most size bytes.
std::u16string FieldText(const std::uint8_t* p, std::size_t size) {
  const auto* chars = reinterpret_cast<const char*>(p);
  return platform::AnsiToUnicode(std::string_view(chars, strnlen(chars, size)));
}

// A sub-storage opened for writing, or made when it is not there.
HRESULT OpenOrCreate(platform::Storage& parent, const char16_t* name, std::shared_ptr<platform::Storage>* out) {
  if (platform::Succeeded(parent.OpenStorage(name, kWriteMode, out))) return platform::S_OK;
  return parent.CreateStorage(name, kCreateMode, out);
}

class ConverterLibrary {
 public:
  ConverterLibrary() : library_(platform::LoadProgramFolderLibrary(kConverterFile)) {}
  ~ConverterLibrary() {
    if (library_) static_cast<void>(platform::FreeMakerLibrary(library_));  // loaded for this use only
  }
  ConverterLibrary(const ConverterLibrary&) = delete;
  ConverterLibrary& operator=(const ConverterLibrary&) = delete;
  [[nodiscard]] platform::MakerFunction Convert() const {
    return library_ ? platform::GetMakerFunction(library_, kConvertScript) : nullptr;
  }

 private:
  platform::MakerLibraryHandle library_;
};

}  // namespace

int CDocumentMacros::ConvertOldMacros(std::uint16_t count, MacroSiteAccess& site) const {
  const std::vector<std::uint8_t>& block = *block_;
  const ConverterLibrary library;
  const platform::MakerFunction convert = library.Convert();
  int notConvertible = 0;
  int failed = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = i * kEntrySize;
    // The table and the texts it points to are the file's: nothing outside the block is read.
    if (!convert || at + kEntrySize > block.size()) {
      ++notConvertible;
      continue;
    }
    const std::uint8_t* entry = block.data() + at;
    const std::uint32_t scriptAt = GetLE32(entry + kScriptAt);
    const std::uint32_t scriptLength = GetLE32(entry + kScriptLengthAt);
    if ((GetLE16(entry + kFlagsAt) & kCannotConvert) || scriptAt > block.size() ||
        scriptLength > block.size() - scriptAt) {
      ++notConvertible;
      continue;
    }
    std::string script(reinterpret_cast<const char*>(block.data() + scriptAt), scriptLength);
    const std::intptr_t arg = reinterpret_cast<std::intptr_t>(script.c_str());
    char* answer = reinterpret_cast<char*>(convert(&arg, 1));
    if (!answer) {
      ++failed;
      continue;
    }
    const std::u16string converted = platform::AnsiToUnicode(answer);
    std::free(answer);  // the library allocates it with the run-time's malloc
    if (!site.Add(FieldText(entry + kNameAt, kNameSize), FieldText(entry + kCommentAt, kCommentSize), converted)) {
      ++failed;
    }
  }
  site.AdditionsComplete();
  if (failed > 0) return kAdditionFailed;
  return notConvertible > 0 ? kNotConvertible : kDocOk;
}

int CDocumentMacros::ReadOldMacroBlock(platform::Stream& stream, bool convert, bool ask, DocumentMacroHost& host,
                                       bool* converted) {
  if (converted) *converted = false;
  MacroSiteAccess* site = host.MacroSite(true);
  if (!site) return kDocNoMemory;
  block_.reset();
  platform::ElementStat stat;
  std::uint8_t head[kBlockHead];
  HRESULT hr = platform::S_OK;
  if (platform::Failed(stream.Stat(&stat)) || platform::Failed(stream.Seek(0, platform::SeekOrigin::Set))) {
    return kDocReadError;
  }
  if (!ReadExactly(stream, head, kBlockHead, hr)) return platform::Failed(hr) ? MapStorageResult(hr) : kDocOk;
  const std::uint32_t size = GetLE32(head);
  // A size the stream cannot hold reads as a short block: nothing is kept.
  if (size < kBlockHead || size - kBlockHead > stat.size - kBlockHead) return kDocOk;
  std::vector<std::uint8_t> block;
  try {
    block.resize(size - kBlockHead);
  } catch (const std::bad_alloc&) {
    return kDocNoMemory;
  }
  if (!block.empty() && !ReadExactly(stream, block.data(), static_cast<std::uint32_t>(block.size()), hr)) {
    return kDocOk;
  }
  MacroSiteAccess::OldHead kept{};
  std::copy_n(head + kSizeField, kept.size(), kept.begin());
  site->KeepOldHead(size, kept);
  block_ = std::move(block);
  const std::uint16_t count = GetLE16(kept.data() + kCountAt);
  if (!convert || count == 0) return kDocOk;
  if (ask && host.Inquire(kAskConvert, kButtonsOk) != kAnswerYes) return kDocOk;
  const int result = ConvertOldMacros(count, *site);
  if (converted) *converted = result == kDocOk;
  return result;
}

int CDocumentMacros::WriteOldMacroBlock(platform::Stream& stream, DocumentMacroHost& host) const {
  MacroSiteAccess* site = host.MacroSite(false);
  if (!site || site->OldSize() == 0 || !block_) return kDocOk;
  std::vector<std::uint8_t> head;
  AppendLE32(head, site->OldSize());
  head.insert(head.end(), site->OldHeadBytes().begin(), site->OldHeadBytes().end());
  if (platform::Failed(stream.Seek(0, platform::SeekOrigin::Set)) || !WriteAll(stream, head.data(), head.size()) ||
      !WriteAll(stream, block_->data(), block_->size(), kPiece)) {
    return kDocWriteError;
  }
  return kDocOk;
}

int CDocumentMacros::LoadDocumentMacros(platform::Storage& root, int version, DocumentMacroHost& host) {
  if (!host.MacrosAllowed() || (version != 5 && version != 6)) return kDocOk;
  block_.reset();
  std::shared_ptr<platform::Storage> macros;
  if (platform::Failed(root.OpenStorage(kMacroStorage, kReadMode, &macros))) return kDocOk;
  std::shared_ptr<platform::Storage> old;
  std::shared_ptr<platform::Stream> data;
  if (platform::Succeeded(macros->OpenStorage(kOldStorage, kReadMode, &old)) &&
      platform::Failed(old->OpenStream(kOldStream, kReadMode, &data))) {
    return kDocNoMemory;
  }
  std::shared_ptr<platform::Storage> site;
  if (platform::Failed(macros->OpenStorage(kSiteStorage, kReadMode, &site))) {
    if (data) {
      // The user is asked before the old macros become live ones.
      bool converted = false;
      const int read = ReadOldMacroBlock(*data, true, true, host, &converted);
      if (read == kDocNoMemory) return kDocNoMemory;
      if (converted) static_cast<void>(host.Inquire(kToldConverted, kButtonsOk));  // told, nothing to choose
      return kDocOk;
    }
    MacroSiteAccess* created = host.MacroSite(true);
    return created && platform::Succeeded(created->LoadMacros(*macros)) ? kDocOk : kDocNoMemory;
  }
  if (!host.MacroSite(false)) {
    MacroSiteAccess* created = host.MacroSite(true);
    if (!created || platform::Failed(created->LoadMacros(*site))) return kDocNoMemory;
  }
  if (data && ReadOldMacroBlock(*data, false, false, host) == kDocNoMemory) return kDocNoMemory;
  return kDocOk;
}

int CDocumentMacros::SaveDocumentMacros(platform::Storage& root, int type, DocumentMacroHost& host) {
  if (type != 5 && type != 6) return kDocUnsupported;
  MacroSiteAccess* site = host.MacroSite(false);
  if (!site && !block_) return kDocOk;
  std::shared_ptr<platform::Storage> macros;
  if (const HRESULT hr = OpenOrCreate(root, kMacroStorage, &macros); platform::Failed(hr)) {
    return MapStorageResult(hr);
  }
  static_cast<void>(macros->DestroyElement(kLeftover));  // an older file's element, absent in most
  int result = kDocOk;
  std::shared_ptr<platform::Storage> old;
  std::shared_ptr<platform::Stream> data;
  if (site) {
    std::shared_ptr<platform::Storage> siteStorage;
    HRESULT hr = OpenOrCreate(*macros, kSiteStorage, &siteStorage);
    if (platform::Succeeded(hr)) hr = site->SaveMacros(*siteStorage);
    if (platform::Succeeded(hr)) hr = siteStorage->Commit();
    if (platform::Failed(hr)) result = MapStorageResult(hr);
    if (result == kDocOk) site->AfterSave();
  }
  if (result == kDocOk && block_) {
    HRESULT hr = macros->CreateStorage(kOldStorage, kCreateMode, &old);
    if (platform::Succeeded(hr)) hr = old->CreateStream(kOldStream, kCreateMode, &data);
    if (platform::Failed(hr)) {
      result = MapStorageResult(hr);
    } else {
      result = WriteOldMacroBlock(*data, host);
      if (result == kDocOk && (platform::Failed(data->Commit()) || platform::Failed(old->Commit()))) {
        result = kDocWriteError;
      }
    }
  }
  if (result == kDocOk && platform::Failed(macros->Commit())) result = kDocWriteError;
  if (result != kDocOk) {
    // What was half written goes; the failure is the answer.
    data.reset();
    if (old) static_cast<void>(old->DestroyElement(kOldStream));  // the failure above is the answer
    old.reset();
    static_cast<void>(macros->DestroyElement(kOldStorage));  // as above
    static_cast<void>(macros->DestroyElement(kSiteStorage));  // as above
  }
  return result;
}

int CDocumentMacros::LoadOldMacros(const oldformat::CRecordCodec& codec, platform::Storage& records,
                                   DocumentMacroHost& host) {
  if (!host.MacrosAllowed()) return kDocOk;
  block_.reset();
  const std::shared_ptr<platform::Stream> record = codec.OpenStream(records, kOldRecord);
  if (!record) return kDocOk;
  const int result = ReadOldMacroBlock(*record, true, true, host);
  if (result == kNotConvertible) {
    static_cast<void>(host.Inquire(kToldNotConvertible, kButtonsOk));  // told, nothing to choose
    return kDocOk;
  }
  return result == kAdditionFailed ? kDocOk : result;
}

int CDocumentMacros::SaveOldMacros(const oldformat::CRecordCodec& codec, platform::Storage& records,
                                   std::int32_t lastWord, DocumentMacroHost& host) {
  if (!block_) return kDocOk;
  if (MacroSiteAccess* site = host.MacroSite(false)) {
    const std::int32_t count = site->Count();
    if (count < 0) return kDocUnsupported;
    // The site's own macros have no place in the older format.
    if (count > 0) static_cast<void>(host.Inquire(lastWord ? kToldOldSaveOther : kToldOldSave, kButtonsOk));
  }
  const std::shared_ptr<platform::Stream> record = codec.CreateStream(records, kOldRecord);
  if (!record) return kDocCannotCreate;
  const int result = WriteOldMacroBlock(*record, host);
  if (result != kDocOk) codec.DestroyStream(records, kOldRecord);
  return result;
}

}  // namespace mavo::ovmavo

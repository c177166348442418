#include "editor-control/docfile/external_converter.h"

#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/doc_file_host.h"
#include "editor-control/docfile/file_transfer.h"
#include "editor-control/docfile/format_codes.h"
#include "editor-control/docfile/old_version_converters.h"
#include "editor-control/docfile/transfer_work_folder.h"
#include "platform/com/guid.h"
#include "platform/com/module_loader.h"
#include "platform/settings/registry_key.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/text/codepage.h"

#include <fstream>
#include <memory>
#include <string>

namespace mavo::ovmavo {
namespace {

using namespace outside_converter;

constexpr std::uint32_t kReadMode = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;
// The storage and stream routes name no source: their intermediate file has a fixed name.
constexpr char16_t kUnnamedSource[] = u"RTFtmp";
constexpr char16_t kIntermediateExtension[] = u"obw";
constexpr char16_t kRtfExtension[] = u"rtf";

std::u16string FileNameOf(const std::u16string& path) {
  const std::size_t slash = path.rfind(u'/');
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// The intermediate file of a source in the transfer's folder; empty when none results.
std::u16string IntermediatePath(const TransferWorkFolder& folder, const std::u16string& source,
                                std::u16string_view ext) {
  const std::u16string name = source.empty() ? std::u16string(kUnnamedSource) : FileNameOf(source);
  std::u16string file;
  if (!ReplacePathExtension(name, ext, file)) return {};
  return platform::Utf8ToUtf16(folder.File(file).string());
}

bool HighByteIs(std::uint16_t kind, std::uint16_t high) { return (kind & 0xFF00) == high; }

// The document as a sixth-generation file beside the source, for a converter
// that reads one: 0, or the writer's failure.
int WriteIntermediateImage(CFormatConverter& converter, const TransferWorkFolder& folder, const std::u16string& source,
                           std::u16string& intermediate, std::uint32_t flags, FormatRequest* options) {
  intermediate = IntermediatePath(folder, source, kIntermediateExtension);
  return WriteSixthGenerationImage(converter, platform::Utf16ToUtf8(intermediate), flags, options);
}

// The converted RTF over the target, written aside and renamed so that a
// failure leaves the target as it was.
bool CopyFileOver(const std::u16string& from, const std::u16string& to) {
  const std::filesystem::path target(platform::Utf16ToUtf8(to));
  std::filesystem::path aside = target;
  aside += ".saving";
  std::error_code ec;
  if (!std::filesystem::copy_file(platform::Utf16ToUtf8(from), aside, std::filesystem::copy_options::overwrite_existing,
                                  ec)) {
    return false;
  }
  std::filesystem::rename(aside, target, ec);
  if (ec) std::filesystem::remove(aside, ec);
  return !ec;
}

}  // namespace

CExternalConverter::~CExternalConverter() { ReleaseInterfaces(); }

void CExternalConverter::ReleaseInterfaces() {
  if (storage_) storage_->Release();
  if (stream_) stream_->Release();
  if (file_) file_->Release();
  storage_ = nullptr;
  stream_ = nullptr;
  file_ = nullptr;
}

IOutsideConverter* CExternalConverter::Held() const {
  if (storage_) return storage_;
  if (stream_) return stream_;
  return file_;
}

int CExternalConverter::BindConverter(int number) {
  platform::CLSID clsid = kSgmlConverterClass;
  if (number != format_code::kSgml) {
    platform::RegistryKey key;
    std::string text;
    const std::string path = std::string(kRegistryKey) + std::to_string(number);
    if (platform::RegistryKey::Open(platform::RegistryRoot::LocalMachine, path, key) != platform::ERROR_SUCCESS ||
        key.GetString(kClassValue, text) != platform::ERROR_SUCCESS) {
      return converter_status::kStorageFailed;
    }
    const std::optional<platform::GUID> parsed = platform::GuidFromString(text);
    if (!parsed) return converter_status::kStorageFailed;
    clsid = *parsed;
  }
  platform::IUnknown* unknown = nullptr;
  if (platform::Failed(platform::CreateInstance(clsid, platform::IID_IUnknown, reinterpret_cast<void**>(&unknown))) ||
      !unknown) {
    return converter_status::kStorageFailed;
  }
  ReleaseInterfaces();
  if (platform::Failed(unknown->QueryInterface(IStorageConverter::kIid, reinterpret_cast<void**>(&storage_)))) {
    storage_ = nullptr;
    if (platform::Failed(unknown->QueryInterface(IStreamConverter::kIid, reinterpret_cast<void**>(&stream_)))) {
      stream_ = nullptr;
      if (platform::Failed(unknown->QueryInterface(IFileConverter::kIid, reinterpret_cast<void**>(&file_)))) {
        file_ = nullptr;
      }
    }
  }
  IOutsideConverter* held = Held();
  if (held) held->Initialise(host_ ? host_->ControlAutomation() : nullptr);
  unknown->Release();
  return held ? converter_status::kOk : kStatusNoInterface;
}

int CExternalConverter::GetLoadRoute(int code, std::uint32_t flags, const FormatRequest* options) {
  IOutsideConverter* held = Held();
  if (!held) return transfer_route::kNone;
  const int route = held->AskLoadRoute(code, flags, options);
  loadKind_ = held->AskLoadOutputKind(&intermediate_);
  return route;
}

int CExternalConverter::GetSaveRoute(int code, std::uint32_t flags, const FormatRequest* options) {
  IOutsideConverter* held = Held();
  if (!held) return converter_status::kStorageFailed;
  const int route = held->AskSaveRoute(code, flags, options);
  saveKind_ = held->AskSaveOutputKind(&intermediate_);
  return route;
}

int CExternalConverter::FinishLoad(platform::Storage* given, std::uint32_t flags, FormatRequest* options) {
  switch (loadKind_) {
    case 0:
    case kIntermediateFile | kNothingMore:
    case kInPlace | kNothingMore: return converter_status::kOk;
    case kIntermediateFile | kReadAsVersion6: {
      std::shared_ptr<platform::Storage> storage;
      if (platform::Failed(
              platform::OpenCompoundFile(platform::Utf16ToUtf8(intermediate_), kReadMode, &storage))) {
        return converter_status::kStorageFailed;
      }
      return CFormatConverter::LoadFromStorage(*storage, format_code::kVersion6, flags, options);
    }
    case kInPlace | kReadAsVersion6:
      // The component converted what it was given in place: only a storage can be read so.
      return given ? CFormatConverter::LoadFromStorage(*given, format_code::kVersion6, flags, options)
                   : converter_status::kNotSupported;
    default: return converter_status::kNotSupported;
  }
}

int CExternalConverter::LoadFromStorage(platform::Storage& storage, int code, std::uint32_t flags,
                                        FormatRequest* options) {
  if (!storage_) return converter_status::kNotSupported;
  TransferWorkFolder folder;
  if (HighByteIs(loadKind_, kIntermediateFile)) {
    if (const int status = folder.Open(); status != 0) return status;
    intermediate_ = IntermediatePath(folder, u"", kIntermediateExtension);
  }
  const int status = storage_->Load(storage, code, flags, options);
  return status != 0 ? status : FinishLoad(&storage, flags, options);
}

int CExternalConverter::LoadFromStream(platform::Stream& stream, int code, std::uint32_t flags,
                                       FormatRequest* options) {
  if (!stream_) return converter_status::kNotSupported;
  TransferWorkFolder folder;
  if (HighByteIs(loadKind_, kIntermediateFile)) {
    if (const int status = folder.Open(); status != 0) return status;
    intermediate_ = IntermediatePath(folder, u"", kIntermediateExtension);
  }
  const int status = stream_->Load(stream, code, flags, options);
  return status != 0 ? status : FinishLoad(nullptr, flags, options);
}

int CExternalConverter::LoadFromFile(const std::u16string& path, const std::optional<std::u16string>& password,
                                     int code, std::uint32_t flags, FormatRequest* options) {
  if (!file_) return converter_status::kNotSupported;
  if (path.empty()) return old_version::kStatusNoPath;
  TransferWorkFolder folder;
  if (HighByteIs(loadKind_, kIntermediateFile)) {
    if (const int status = folder.Open(); status != 0) return status;
    intermediate_ = IntermediatePath(folder, path, kIntermediateExtension);
  }
  const int status = file_->Load(path.c_str(), password ? password->c_str() : nullptr, code, flags, options);
  return status != 0 ? status : FinishLoad(nullptr, flags, options);
}

int CExternalConverter::SaveToStorage(platform::Storage& storage, int code, std::uint32_t flags,
                                      FormatRequest* options) {
  if (!storage_) return converter_status::kNotSupported;
  TransferWorkFolder folder;
  if (HighByteIs(saveKind_, kIntermediateFile)) {
    if (const int status = folder.Open(); status != 0) return status;
    const int written = WriteIntermediateImage(*this, folder, {}, intermediate_, flags, options);
    if (written != 0) return written;
  }
  return storage_->Save(storage, code, flags, options);
}

int CExternalConverter::SaveToStream(platform::Stream& stream, int code, std::uint32_t flags,
                                     FormatRequest* options) {
  if (!stream_) return converter_status::kNotSupported;
  TransferWorkFolder folder;
  if (HighByteIs(saveKind_, kIntermediateFile)) {
    if (const int status = folder.Open(); status != 0) return status;
    const int written = WriteIntermediateImage(*this, folder, {}, intermediate_, flags, options);
    if (written != 0) return written;
  }
  return stream_->Save(stream, code, flags, options);
}

int CExternalConverter::SaveToFile(const std::u16string& path, const std::optional<std::u16string>& password,
                                   int code, std::uint32_t flags, FormatRequest* options) {
  if (!file_) return converter_status::kNotSupported;
  if (path.empty()) return old_version::kStatusNoPath;
  TransferWorkFolder folder;
  if (const int status = folder.Open(); status != 0) return status;
  if (HighByteIs(saveKind_, kIntermediateFile)) {
    const int written = WriteIntermediateImage(*this, folder, path, intermediate_, flags, options);
    if (written != 0) return written;
  }
  const std::u16string rtf = IntermediatePath(folder, path, kRtfExtension);
  const int status = file_->Save(rtf.c_str(), password ? password->c_str() : nullptr, code, flags, options);
  if (status != 0) return status;
  return CopyFileOver(rtf, path) ? converter_status::kOk : converter_status::kStorageFailed;
}

}  // namespace mavo::ovmavo

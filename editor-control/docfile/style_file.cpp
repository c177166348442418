#include "editor-control/docfile/style_file.h"

#include <filesystem>
#include <new>
#include <string>

#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kOpenRead = platform::STGM_READ | platform::STGM_SHARE_DENY_WRITE;
constexpr std::uint32_t kOpenWrite =
    platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_TRANSACTED;
constexpr std::uint32_t kCreateWrite = kOpenWrite | platform::STGM_CREATE;

std::filesystem::path PathOf(std::u16string_view name) {
  return std::filesystem::path(platform::Utf16ToUtf8(std::u16string(name)));
}

bool Missing(platform::HRESULT hr) {
  return hr == platform::STG_E_FILENOTFOUND || hr == platform::STG_E_PATHNOTFOUND;
}

}  // namespace

void CStyleFile::InitFormatRequest(std::int32_t index, int kind) {
  index_ = index;
  kind_ = kind;
}

void CStyleFile::Reset() {}

std::uint16_t CStyleFile::Read(std::u16string_view path, std::u16string_view /*second*/, std::uint32_t /*access*/,
                               int /*fileType*/, StyleFileStreams& streams) {
  if (path.empty()) return style_file::kPathError;
  std::shared_ptr<platform::Storage> storage;
  if (platform::Failed(platform::OpenCompoundFile(PathOf(path), kOpenRead, &storage)) || !storage) {
    return style_file::kCannotOpen;
  }
  return StyleFileCode(streams.ReadStreams(*storage, kind_));
}

std::uint16_t CStyleFile::Write(std::u16string_view path, std::u16string_view /*second*/, std::uint32_t /*access*/,
                                int /*fileType*/, StyleFileStreams& streams) {
  if (path.empty()) return style_file::kPathError;
  std::shared_ptr<platform::Storage> storage;
  // The other kinds of style the file holds stay: an existing file is updated.
  platform::HRESULT hr = platform::OpenCompoundFile(PathOf(path), kOpenWrite, &storage);
  if (Missing(hr)) hr = platform::CreateCompoundFile(PathOf(path), kCreateWrite, &storage);
  if (platform::Failed(hr) || !storage) return style_file::kCannotCreate;
  const std::uint16_t code = StyleFileCode(streams.WriteStreams(*storage, kind_));
  if (code != style_file::kDone) return code;
  return platform::Failed(storage->Commit()) ? style_file::kFailed : style_file::kDone;
}

std::unique_ptr<StyleFileObject> MakeStyleFile() { return std::unique_ptr<StyleFileObject>(new (std::nothrow) CStyleFile); }

}  // namespace mavo::ovmavo

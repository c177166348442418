#include "editor-control/docfile/file_kind.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "editor-control/docfile/file_transfer.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/load_filters.h"
#include "platform/storage/storage.h"
#include "platform/com/result.h"
#include "platform/storage/storage_result.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kAddressCreator[] = u"OV Address";
constexpr std::size_t kAddressCreatorLength = 10;
constexpr std::uint32_t kOpenRead = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;

}  // namespace

int FileKindOfProperties(const platform::FileProperties& props, FileKindInfo& info) {
  std::int32_t flag = 0;
  info.flag = props.GetInt(kPropKindFlag, flag) && flag == 1;
  std::u16string creator;
  std::int32_t version = 0;
  if (!props.GetString(CFileTransfer::kPropCreator, creator)) {
    info.kind = file_kind::kCurrentRelease;
    return kFileKindOk;
  }
  static_cast<void>(props.GetInt(CFileTransfer::kPropCreatorVersion, version));  // none reads as 0
  if (creator == CFileTransfer::kOwnCreator) {
    if (version >= 3 && version <= 8) info.kind = static_cast<std::uint16_t>(version);
    return kFileKindOk;
  }
  if (creator.compare(0, kAddressCreatorLength, kAddressCreator) == 0 && version == 1) {
    info.kind = file_kind::kAddressBook;
    return kFileKindOk;
  }
  if (creator == u"Text" || creator == u"Unicode Text") {
    info.kind = file_kind::kText;
    return kFileKindOk;
  }
  const platform::StorageLibraryLists& lists = platform::StorageLibraryLists::Instance();
  const platform::HRESULT filtered = lists.TestLoadFilter(kLoadFilterName, CFileTransfer::kOwnCreator, creator);
  if (filtered == platform::STG_E_FILTERREFUSED) {
    info.kind = file_kind::kLoadFilter;
    return kFileKindOk;
  }
  info.kind = file_kind::kOther;
  std::vector<std::u16string> names;
  if (platform::Failed(filtered) || platform::Failed(lists.GetNameList(kMergeCalcListName, names))) {
    return kFileKindFailed;
  }
  std::u16string application;
  if (props.GetString(kPropApplicationName, application) &&
      std::find(names.begin(), names.end(), application) != names.end()) {
    info.kind = file_kind::kMergeCalc;
  }
  return kFileKindOk;
}

int QueryDocumentFileKind(platform::Storage& file, FileKindInfo& info) {
  platform::FileProperties props;
  const platform::HRESULT read = props.Read(file);
  if (platform::Failed(read) && read != platform::STG_E_FILENOTFOUND) return kFileKindFailed;
  return FileKindOfProperties(props, info);
}

int QueryFileKindByName(const std::u16string& path, FileKindInfo& info) {
  const std::filesystem::path file(platform::Utf16ToUtf8(path));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return 0;
  // A file without the compound file's signature is text to the merge reader.
  static constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  unsigned char head[8] = {};
  {
    std::ifstream probe(file, std::ios::binary);
    if (!probe) return 0;
    probe.read(reinterpret_cast<char*>(head), sizeof head);
    if (probe.gcount() != sizeof head || std::memcmp(head, kSignature, sizeof head) != 0) {
      info.kind = file_kind::kText;
      return kFileKindOk;
    }
  }
  std::shared_ptr<platform::Storage> storage;
  if (platform::Failed(platform::OpenCompoundFile(file, kOpenRead, &storage)) || !storage) return kFileKindFailed;
  return QueryDocumentFileKind(*storage, info);
}

}  // namespace mavo::ovmavo

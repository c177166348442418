#include "platform/storage/document_properties.h"

#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/text/codepage.h"

#include <chrono>
#include <memory>
#include <system_error>

namespace mavo::platform {
namespace {

std::u16string Wide(const std::filesystem::path& p) {
  const std::u8string s = p.u8string();
  return Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(s.data()), s.size()));
}

void Add(std::vector<DocumentProperty>& list, std::u16string_view name, DocumentPropertyValue value) {
  DocumentProperty item;
  item.record.id = static_cast<std::uint32_t>(list.size() + 1);
  const std::size_t n = std::min(name.size(), std::size(item.record.name) - 1);
  name.copy(item.record.name, n);
  item.record.type = value.type;
  item.value = std::move(value);
  list.push_back(std::move(item));
}

HRESULT Collect(const std::filesystem::path& file, std::vector<DocumentProperty>& list) {
  list.clear();
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return STG_E_FILENOTFOUND;
  std::shared_ptr<Storage> root;
  const HRESULT hr = OpenCompoundFile(file, STGM_READ | STGM_SHARE_DENY_WRITE, &root);
  if (Failed(hr)) return hr;
  FileProperties props;
  // A file without a property set has only what the file itself tells.
  if (Failed(props.Read(*root))) props.Clear();

  const auto text = [](std::u16string s) {
    DocumentPropertyValue v;
    v.type = kPropertyText;
    v.text = std::move(s);
    return v;
  };
  const std::filesystem::path full = std::filesystem::absolute(file, error);
  Add(list, kPropertyFileName, text(Wide(file.filename())));
  Add(list, kPropertyFolderName, text(Wide((error ? file : full).parent_path())));
  std::u16string s;
  if (props.GetString(kFilePropertyTitle, s)) Add(list, kPropertySubject, text(s));
  if (props.GetString(kFilePropertyKeywords, s)) Add(list, kPropertyKeywords, text(s));
  const auto written = std::filesystem::last_write_time(file, error);
  if (!error) {
    DocumentPropertyValue v;
    v.type = kPropertyDateTime;
    v.time = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    Add(list, kPropertyUpdated, v);
  }
  return S_OK;
}

}  // namespace

std::u16string DocumentPropertyRecord::Name() const {
  std::u16string s;
  for (char16_t c : name) {
    if (c == 0) break;
    s.push_back(c);
  }
  return s;
}

HRESULT ReadDocumentProperties(const std::filesystem::path& file, std::vector<DocumentProperty>& out) {
  return Collect(file, out);
}

HRESULT ListDocumentProperties(const std::filesystem::path& file, std::vector<DocumentPropertyRecord>& out) {
  out.clear();
  std::vector<DocumentProperty> list;
  const HRESULT hr = Collect(file, list);
  if (Failed(hr)) return hr;
  for (const DocumentProperty& item : list) out.push_back(item.record);
  return S_OK;
}

HRESULT ReadDocumentProperty(const std::filesystem::path& file, const DocumentPropertyRecord& record,
                             DocumentPropertyValue& out) {
  std::vector<DocumentProperty> list;
  const HRESULT hr = Collect(file, list);
  if (Failed(hr)) return hr;
  const std::u16string name = record.Name();
  for (DocumentProperty& item : list) {
    if (item.record.Name() == name) {
      out = std::move(item.value);
      return S_OK;
    }
  }
  return E_INVALIDARG;
}

}  // namespace mavo::platform

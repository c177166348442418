#include "platform/storage/document_properties.h"

#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/text/codepage.h"

#include <algorithm>
#include <chrono>
#include <limits>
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

constexpr std::size_t kTimeBytes = 8;

std::vector<std::uint8_t> TimeBytes(std::time_t t) {
  std::vector<std::uint8_t> bytes(kTimeBytes);
  auto v = static_cast<std::uint64_t>(static_cast<std::int64_t>(t));
  for (std::uint8_t& b : bytes) {
    b = static_cast<std::uint8_t>(v & 0xFF);
    v >>= 8;
  }
  return bytes;
}

bool ReadTime(const FileProperties& props, std::uint32_t id, std::time_t& out) {
  std::vector<std::uint8_t> bytes;
  if (!props.GetBytes(id, bytes) || bytes.size() != kTimeBytes) return false;
  std::uint64_t v = 0;
  for (std::size_t i = kTimeBytes; i-- > 0;) v = (v << 8) | bytes[i];
  out = static_cast<std::time_t>(static_cast<std::int64_t>(v));
  return true;
}

DocumentPropertyValue TimeValue(std::time_t t) {
  DocumentPropertyValue v;
  v.type = kPropertyDateTime;
  v.time = t;
  return v;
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
  if (props.GetString(kFilePropertyAuthor, s)) Add(list, kPropertyAuthor, text(s));
  std::time_t t = 0;
  if (ReadTime(props, kFilePropertyCreated, t)) Add(list, kPropertyCreated, TimeValue(t));
  if (props.GetString(kFilePropertyModifier, s)) Add(list, kPropertyModifier, text(s));
  // A file no save of ours stamped was last updated when it was last written.
  if (ReadTime(props, kFilePropertyModified, t)) {
    Add(list, kPropertyUpdated, TimeValue(t));
  } else if (const auto written = std::filesystem::last_write_time(file, error); !error) {
    Add(list, kPropertyUpdated, TimeValue(std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written))));
  }
  const auto number = [&props](std::uint32_t id, std::u16string_view name, std::vector<DocumentProperty>& out) {
    std::int32_t n = 0;
    if (!props.GetInt(id, n)) return;
    DocumentPropertyValue v;
    v.type = kPropertyLong;
    v.number = n;
    Add(out, name, v);
  };
  number(kFilePropertyRevision, kPropertyRevision, list);
  std::int32_t editing = 0;
  if (props.GetInt(kFilePropertyEditingTime, editing) && editing >= 0) {
    DocumentPropertyValue v;
    v.type = kPropertyDuration;
    v.seconds = editing;
    Add(list, kPropertyEditingTime, v);
  }
  if (ReadTime(props, kFilePropertyPrinted, t)) Add(list, kPropertyPrinted, TimeValue(t));
  if (props.GetString(kFilePropertyPaperSize, s)) Add(list, kPropertyPaperSize, text(s));
  number(kFilePropertyPageCount, kPropertyPageCount, list);
  if (props.GetString(kFilePropertyLastAccessor, s)) Add(list, kPropertyLastAccessor, text(s));
  return S_OK;
}

}  // namespace

void WriteSaveSummary(FileProperties& props, const FileProperties& before, const SaveSummary& save) {
  std::u16string author;
  if (!before.GetString(kFilePropertyAuthor, author)) author = save.user;
  std::time_t created = 0;
  if (!ReadTime(before, kFilePropertyCreated, created)) created = save.now;
  std::int32_t revision = 0;
  if (!before.GetInt(kFilePropertyRevision, revision) || revision < 0) revision = 0;
  props.SetString(kFilePropertyAuthor, std::move(author));
  props.SetBytes(kFilePropertyCreated, TimeBytes(created));
  props.SetString(kFilePropertyModifier, save.user);
  props.SetBytes(kFilePropertyModified, TimeBytes(save.now));
  // A count at its end stays there.
  props.SetInt(kFilePropertyRevision, revision == std::numeric_limits<std::int32_t>::max() ? revision : revision + 1);
  props.SetString(kFilePropertyLastAccessor, save.user);
  std::int32_t editing = 0;
  if (!before.GetInt(kFilePropertyEditingTime, editing) || editing < 0) editing = 0;
  constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
  props.SetInt(kFilePropertyEditingTime,
               static_cast<std::int32_t>(std::min(kMost, editing + std::clamp<std::int64_t>(save.editingSeconds, 0, kMost))));
  std::time_t printed = save.printed;
  if (printed != 0 || ReadTime(before, kFilePropertyPrinted, printed)) {
    props.SetBytes(kFilePropertyPrinted, TimeBytes(printed));
  }
  props.SetString(kFilePropertyPaperSize, save.paperSize);
  if (save.pageCount >= 0) {
    props.SetInt(kFilePropertyPageCount, save.pageCount);
  } else {
    props.Remove(kFilePropertyPageCount);
  }
}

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

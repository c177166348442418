#include "platform/macro/macro_collection.h"

#include <algorithm>
#include <memory>

#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "platform/storage/stream_reads.h"

namespace mavo::platform {
namespace {

constexpr char16_t kListName[] = u"MacroList";
constexpr std::uint32_t kReadMode = STGM_READ | STGM_SHARE_EXCLUSIVE;
// Write access only: the storage it goes into may have been opened for writing alone.
constexpr std::uint32_t kCreateMode = STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE;

// The list: a 32-bit count, then per macro its three texts, each a 32-bit
// unit count and the UTF-16 units, all little-endian.
void AppendWord(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void AppendText(std::vector<std::uint8_t>& out, std::u16string_view text) {
  AppendWord(out, static_cast<std::uint32_t>(text.size()));
  for (const char16_t u : text) {
    out.push_back(static_cast<std::uint8_t>(u));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
  }
}

class ListReader {
 public:
  explicit ListReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  bool Word(std::uint32_t& v) {
    if (bytes_.size() - at_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[at_ + i]) << (8 * i);
    at_ += 4;
    return true;
  }
  // The count is the file's: one past the list is damage, not an allocation.
  bool Text(std::u16string& out) {
    std::uint32_t units = 0;
    if (!Word(units) || (bytes_.size() - at_) / 2 < units) return false;
    out.resize(units);
    for (std::uint32_t i = 0; i < units; ++i, at_ += 2) {
      out[i] = static_cast<char16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
    }
    return true;
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_ = 0;
};

}  // namespace

HRESULT MacroCollection::Add(std::u16string_view name, std::u16string_view comments, std::u16string_view script) {
  if (name.empty() || Find(name)) return E_INVALIDARG;
  macros_.push_back({std::u16string(name), std::u16string(comments), std::u16string(script)});
  return S_OK;
}

const StoredMacro* MacroCollection::Item(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &macros_[static_cast<std::size_t>(index)];
}

StoredMacro* MacroCollection::Find(std::u16string_view name) {
  const auto at = std::find_if(macros_.begin(), macros_.end(), [&](const StoredMacro& m) { return m.name == name; });
  return at == macros_.end() ? nullptr : &*at;
}

HRESULT MacroCollection::SetComments(std::int32_t index, std::u16string_view comments) {
  if (index < 0 || index >= Count()) return E_INVALIDARG;
  macros_[static_cast<std::size_t>(index)].comments = comments;
  return S_OK;
}

HRESULT MacroCollection::SetScript(std::int32_t index, std::u16string_view script) {
  if (index < 0 || index >= Count()) return E_INVALIDARG;
  macros_[static_cast<std::size_t>(index)].script = script;
  return S_OK;
}

HRESULT MacroCollection::Load(Storage& storage) {
  std::shared_ptr<Stream> stream;
  if (const HRESULT hr = storage.OpenStream(kListName, kReadMode, &stream); Failed(hr)) {
    if (hr != STG_E_FILENOTFOUND) return hr;
    macros_.clear();
    return S_OK;
  }
  std::vector<std::uint8_t> bytes;
  if (const HRESULT hr = ReadWholeStream(*stream, kLongestStreamRead, bytes); Failed(hr)) {
    // a list cut short or past any length a list can have is a damaged file
    return hr == STG_E_READFAULT ? STG_E_DOCFILECORRUPT : hr;
  }
  ListReader reader(bytes);
  std::uint32_t count = 0;
  if (!reader.Word(count)) return STG_E_DOCFILECORRUPT;
  std::vector<StoredMacro> read;
  for (std::uint32_t i = 0; i < count; ++i) {
    StoredMacro m;
    if (!reader.Text(m.name) || !reader.Text(m.comments) || !reader.Text(m.script)) return STG_E_DOCFILECORRUPT;
    read.push_back(std::move(m));
  }
  macros_ = std::move(read);
  return S_OK;
}

HRESULT MacroCollection::Save(Storage& storage) const {
  std::vector<std::uint8_t> bytes;
  AppendWord(bytes, static_cast<std::uint32_t>(macros_.size()));
  for (const StoredMacro& m : macros_) {
    AppendText(bytes, m.name);
    AppendText(bytes, m.comments);
    AppendText(bytes, m.script);
  }
  std::shared_ptr<Stream> stream;
  if (const HRESULT hr = storage.CreateStream(kListName, kCreateMode, &stream); Failed(hr)) return hr;
  if (const HRESULT hr = stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())); Failed(hr)) return hr;
  return stream->Commit();
}

}  // namespace mavo::platform

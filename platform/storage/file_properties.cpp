#include "platform/storage/file_properties.h"

#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

#include <limits>
#include <memory>
#include <new>

namespace mavo::platform {
namespace {

// "MVFP" and the layout's version; little-endian throughout.
constexpr std::uint32_t kMagic = 0x5046564D;
constexpr std::uint32_t kLayout = 1;
enum Kind : std::uint16_t { kInt = 1, kString = 2, kStrings = 3, kBytes = 4 };
// More than a document file ever holds: a larger count is damage.
constexpr std::uint32_t kMaxCount = 1u << 20;
constexpr std::uint64_t kMaxStreamSize = 64u << 20;

class Writer {
 public:
  void U16(std::uint16_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void U32(std::uint32_t v) {
    U16(static_cast<std::uint16_t>(v));
    U16(static_cast<std::uint16_t>(v >> 16));
  }
  void Text(const std::u16string& s) {
    U32(static_cast<std::uint32_t>(s.size()));
    for (char16_t c : s) U16(c);
  }
  std::vector<std::uint8_t> bytes;
};

class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  bool U16(std::uint16_t& v) {
    if (bytes_.size() - pos_ < 2) return false;
    v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
  }
  bool U32(std::uint32_t& v) {
    std::uint16_t lo = 0;
    std::uint16_t hi = 0;
    if (!U16(lo) || !U16(hi)) return false;
    v = lo | (static_cast<std::uint32_t>(hi) << 16);
    return true;
  }
  // Counts come from the file: each is checked against what is left.
  bool Count(std::uint32_t& n, std::size_t unit) {
    return U32(n) && n <= kMaxCount && static_cast<std::uint64_t>(n) * unit <= bytes_.size() - pos_;
  }
  bool Text(std::u16string& s) {
    std::uint32_t n = 0;
    if (!Count(n, 2)) return false;
    s.resize(n);
    for (char16_t& c : s) {
      std::uint16_t u = 0;
      if (!U16(u)) return false;
      c = static_cast<char16_t>(u);
    }
    return true;
  }
  bool Bytes(std::vector<std::uint8_t>& out) {
    std::uint32_t n = 0;
    if (!Count(n, 1)) return false;
    out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
    pos_ += n;
    return true;
  }
  bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t pos_ = 0;
};

template <typename T, typename Map>
bool GetAs(const Map& values, std::uint32_t id, T& out) {
  const auto it = values.find(id);
  if (it == values.end()) return false;
  const T* v = std::get_if<T>(&it->second);
  if (!v) return false;
  out = *v;
  return true;
}

}  // namespace

bool FileProperties::GetInt(std::uint32_t id, std::int32_t& out) const { return GetAs(values_, id, out); }
bool FileProperties::GetString(std::uint32_t id, std::u16string& out) const { return GetAs(values_, id, out); }
bool FileProperties::GetStrings(std::uint32_t id, std::vector<std::u16string>& out) const {
  return GetAs(values_, id, out);
}
bool FileProperties::GetBytes(std::uint32_t id, std::vector<std::uint8_t>& out) const {
  return GetAs(values_, id, out);
}

HRESULT FileProperties::Read(Storage& storage) {
  values_.clear();
  std::shared_ptr<Stream> stream;
  HRESULT hr = storage.OpenStream(kStreamName, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream);
  if (Failed(hr)) return hr;
  ElementStat stat;
  if (Failed(hr = stream->Stat(&stat))) return hr;
  if (stat.size > kMaxStreamSize) return STG_E_DOCFILECORRUPT;
  std::map<std::uint32_t, Value> read;
  try {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
    std::uint32_t got = 0;
    if (Failed(hr = stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &got))) return hr;
    if (got != bytes.size()) return STG_E_DOCFILECORRUPT;
    Reader in(bytes);
    std::uint32_t magic = 0;
    std::uint32_t layout = 0;
    std::uint32_t count = 0;
    if (!in.U32(magic) || magic != kMagic || !in.U32(layout) || layout != kLayout || !in.Count(count, 6)) {
      return STG_E_DOCFILECORRUPT;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint32_t id = 0;
      std::uint16_t kind = 0;
      if (!in.U32(id) || !in.U16(kind)) return STG_E_DOCFILECORRUPT;
      bool ok = false;
      if (kind == kInt) {
        std::uint32_t v = 0;
        ok = in.U32(v);
        read[id] = static_cast<std::int32_t>(v);
      } else if (kind == kString) {
        std::u16string s;
        ok = in.Text(s);
        read[id] = std::move(s);
      } else if (kind == kStrings) {
        std::uint32_t n = 0;
        std::vector<std::u16string> list;
        ok = in.Count(n, 4);
        for (std::uint32_t k = 0; ok && k < n; ++k) {
          std::u16string s;
          ok = in.Text(s);
          list.push_back(std::move(s));
        }
        read[id] = std::move(list);
      } else if (kind == kBytes) {
        std::vector<std::uint8_t> b;
        ok = in.Bytes(b);
        read[id] = std::move(b);
      }
      if (!ok) return STG_E_DOCFILECORRUPT;
    }
    if (!in.AtEnd()) return STG_E_DOCFILECORRUPT;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  values_ = std::move(read);
  return S_OK;
}

HRESULT FileProperties::Write(Storage& storage) const {
  if (values_.empty()) {
    const HRESULT hr = storage.DestroyElement(kStreamName);
    return hr == STG_E_FILENOTFOUND ? S_OK : hr;
  }
  Writer out;
  try {
    out.U32(kMagic);
    out.U32(kLayout);
    out.U32(static_cast<std::uint32_t>(values_.size()));
    for (const auto& [id, value] : values_) {
      out.U32(id);
      if (const auto* i = std::get_if<std::int32_t>(&value)) {
        out.U16(kInt);
        out.U32(static_cast<std::uint32_t>(*i));
      } else if (const auto* s = std::get_if<std::u16string>(&value)) {
        out.U16(kString);
        out.Text(*s);
      } else if (const auto* list = std::get_if<std::vector<std::u16string>>(&value)) {
        out.U16(kStrings);
        out.U32(static_cast<std::uint32_t>(list->size()));
        for (const std::u16string& item : *list) out.Text(item);
      } else if (const auto* b = std::get_if<std::vector<std::uint8_t>>(&value)) {
        out.U16(kBytes);
        out.U32(static_cast<std::uint32_t>(b->size()));
        out.bytes.insert(out.bytes.end(), b->begin(), b->end());
      }
    }
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  if (out.bytes.size() > std::numeric_limits<std::uint32_t>::max()) return STG_E_MEDIUMFULL;
  std::shared_ptr<Stream> stream;
  HRESULT hr = storage.CreateStream(kStreamName, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, &stream);
  if (Failed(hr)) return hr;
  std::uint32_t written = 0;
  hr = stream->Write(out.bytes.data(), static_cast<std::uint32_t>(out.bytes.size()), &written);
  if (Succeeded(hr) && written != out.bytes.size()) hr = STG_E_WRITEFAULT;
  return hr;
}

}  // namespace mavo::platform

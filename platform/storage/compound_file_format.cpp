#include "platform/storage/compound_file_format.h"

#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace mavo::platform::detail {

namespace {

constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::size_t kByteOrderOffset = 28;
constexpr std::size_t kMajorVersionOffset = 26;
constexpr std::size_t kSectorShiftOffset = 30;
constexpr std::size_t kMiniSectorShiftOffset = 32;
constexpr std::uint16_t kLittleEndianMark = 0xFFFE;
constexpr std::uint16_t kVersion3 = 3, kVersion4 = 4;
constexpr std::uint16_t kSectorShift3 = 9, kSectorShift4 = 12, kMiniSectorShift = 6;
constexpr std::size_t kWriteSectorSize = 512, kWriteMiniSectorSize = 64;
constexpr std::size_t kFirstDirectorySectorOffset = 48;
constexpr std::size_t kSiblingLinksOffset = 68;  // in a directory entry: left, then right
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
// Deeper nesting than this is taken for a damaged directory.
constexpr int kMaxDepth = 256;

// The OLE2 reader reports damage it works around (chains that loop or run
// off the file, entries it drops) only through the GLib log. While a file is
// parsed on this thread those reports are counted so that the file is refused
// instead of coming back with elements silently missing.
// (The generic container code logs without a domain.)
constexpr const char* kGsfLogDomains[] = {"libgsf:msole", "libgsf", nullptr};
thread_local int* damage_reports = nullptr;

void OnGsfLog(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  if (damage_reports) {
    ++*damage_reports;
    return;
  }
  g_log_default_handler(domain, level, message, nullptr);
}

void InitGsfOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    gsf_init();
    auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);
    for (const char* domain : kGsfLogDomains) g_log_set_handler(domain, levels, OnGsfLog, nullptr);
  });
}

class DamageWatch {
 public:
  DamageWatch() { damage_reports = &count_; }
  ~DamageWatch() { damage_reports = nullptr; }
  DamageWatch(const DamageWatch&) = delete;
  DamageWatch& operator=(const DamageWatch&) = delete;
  bool SawDamage() const { return count_ > 0; }

 private:
  int count_ = 0;
};

std::uint16_t ReadU16LE(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t ReadU32LE(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(ReadU16LE(b, at)) | (static_cast<std::uint32_t>(ReadU16LE(b, at + 2)) << 16);
}

// The fixed header fields; everything past them is left to the reader.
bool HeaderLooksValid(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kCompoundHeaderSize) return false;
  for (std::size_t i = 0; i < sizeof kSignature; ++i)
    if (bytes[i] != kSignature[i]) return false;
  if (ReadU16LE(bytes, kByteOrderOffset) != kLittleEndianMark) return false;
  std::uint16_t version = ReadU16LE(bytes, kMajorVersionOffset);
  std::uint16_t shift = ReadU16LE(bytes, kSectorShiftOffset);
  if (!(version == kVersion3 && shift == kSectorShift3) && !(version == kVersion4 && shift == kSectorShift4))
    return false;
  return ReadU16LE(bytes, kMiniSectorShiftOffset) == kMiniSectorShift;
}

// The root entry's sibling links, which a sound file leaves empty. The OLE2
// reader follows them anyway and loses what it builds there (a leak on every
// such file), without adding anything to the tree; a copy of the file with
// them emptied reads the same. Null when they already are.
std::unique_ptr<std::vector<std::uint8_t>> WithoutRootSiblings(std::span<const std::uint8_t> bytes) {
  const std::size_t sector = std::size_t{1} << ReadU16LE(bytes, kSectorShiftOffset);
  const std::uint64_t first = ReadU32LE(bytes, kFirstDirectorySectorOffset);
  const std::uint64_t links = (first + 1) * sector + kSiblingLinksOffset;
  if (links + 8 > bytes.size()) return nullptr;
  const auto at = static_cast<std::size_t>(links);
  if (ReadU32LE(bytes, at) == kNoEntry && ReadU32LE(bytes, at + 4) == kNoEntry) return nullptr;
  auto copy = std::make_unique<std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
  std::fill_n(copy->begin() + static_cast<std::ptrdiff_t>(at), 8, std::uint8_t{0xFF});
  return copy;
}

template <typename T>
struct GObjectRef {
  T* p = nullptr;
  explicit GObjectRef(T* q) : p(q) {}
  GObjectRef(const GObjectRef&) = delete;
  GObjectRef& operator=(const GObjectRef&) = delete;
  ~GObjectRef() {
    if (p) g_object_unref(p);
  }
};

std::u16string Utf8ToUtf16(const char* s) {
  std::u16string out;
  if (!s) return out;
  glong n = 0;
  gunichar2* w = g_utf8_to_utf16(s, -1, nullptr, &n, nullptr);
  if (!w) return out;
  out.assign(reinterpret_cast<const char16_t*>(w), static_cast<std::size_t>(n));
  g_free(w);
  return out;
}

std::string Utf16ToUtf8(const std::u16string& s) {
  std::string out;
  gchar* u = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(s.data()), static_cast<glong>(s.size()),
                             nullptr, nullptr, nullptr);
  if (!u) return out;
  out = u;
  g_free(u);
  return out;
}

HRESULT ReadStreamData(GsfInput* input, std::size_t file_size, std::vector<std::uint8_t>* data) {
  gsf_off_t size = gsf_input_size(input);
  // Every byte of a stream lives somewhere in the file.
  if (size < 0 || static_cast<std::uint64_t>(size) > file_size) return STG_E_DOCFILECORRUPT;
  data->resize(static_cast<std::size_t>(size));
  if (size == 0) return S_OK;
  if (!gsf_input_read(input, static_cast<std::size_t>(size), data->data())) return STG_E_DOCFILECORRUPT;
  return S_OK;
}

HRESULT ReadStorage(GsfInfile* dir, std::size_t file_size, int depth, Node* node) {
  if (depth > kMaxDepth) return STG_E_DOCFILECORRUPT;
  std::uint8_t clsid[16] = {};
  if (gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(dir), clsid)) node->clsid = GuidFromBytes(clsid);
  int count = gsf_infile_num_children(dir);
  for (int i = 0; i < count; ++i) {
    std::u16string name = Utf8ToUtf16(gsf_infile_name_by_index(dir, i));
    // A name the format cannot hold (the library reads an odd-length one as
    // single bytes) could never be written back.
    if (name.empty() || name.size() > kMaxElementNameLength) return STG_E_DOCFILECORRUPT;
    GObjectRef<GsfInput> child(gsf_infile_child_by_index(dir, i));
    if (!child.p) return STG_E_DOCFILECORRUPT;
    if (node->Find(name)) return STG_E_DOCFILECORRUPT;  // two elements of one name
    NodePtr entry;
    HRESULT hr;
    if (gsf_infile_num_children(GSF_INFILE(child.p)) >= 0) {
      entry = Node::NewStorage(name);
      hr = ReadStorage(GSF_INFILE(child.p), file_size, depth + 1, entry.get());
    } else {
      entry = Node::NewStream(name);
      hr = ReadStreamData(child.p, file_size, &entry->data);
    }
    if (Failed(hr)) return hr;
    node->children.emplace(std::move(name), std::move(entry));
  }
  return S_OK;
}

bool WriteStorage(GsfOutfile* dir, const Node& node) {
  std::uint8_t clsid[16];
  GuidToBytes(node.clsid, clsid);
  if (!gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(dir), clsid)) return false;
  // The writer keeps each storage's children in a list sorted as the format
  // orders names (ours too) and walks it from the head for every new child:
  // handed over last name first, each one stops at the head at once.
  for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) {
    const NodePtr& child = it->second;
    std::string name = Utf16ToUtf8(child->name);
    if (name.empty()) return false;
    GObjectRef<GsfOutput> out(gsf_outfile_new_child(dir, name.c_str(), child->is_storage));
    if (!out.p) return false;
    bool ok = child->is_storage
                  ? WriteStorage(GSF_OUTFILE(out.p), *child)
                  : (child->data.empty() || gsf_output_write(out.p, child->data.size(), child->data.data()));
    if (!gsf_output_close(out.p) || !ok) return false;
  }
  return true;
}

}  // namespace

bool LooksLikeCompoundFile(std::span<const std::uint8_t> header) { return HeaderLooksValid(header); }

HRESULT ParseCompoundFile(std::span<const std::uint8_t> bytes, NodePtr* root) {
  if (!HeaderLooksValid(bytes)) return STG_E_INVALIDHEADER;
  InitGsfOnce();
  std::unique_ptr<std::vector<std::uint8_t>> mended;
  try {
    mended = WithoutRootSiblings(bytes);
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  if (mended) bytes = *mended;
  GObjectRef<GsfInput> input(gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()), FALSE));
  if (!input.p) return STG_E_INSUFFICIENTMEMORY;
  DamageWatch watch;
  GError* err = nullptr;
  GObjectRef<GsfInfile> file(gsf_infile_msole_new(input.p, &err));
  g_clear_error(&err);
  if (!file.p || watch.SawDamage()) return STG_E_DOCFILECORRUPT;
  NodePtr tree = Node::NewStorage(u"Root Entry");
  try {
    HRESULT hr = ReadStorage(file.p, bytes.size(), 0, tree.get());
    if (Failed(hr)) return hr;
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  if (watch.SawDamage()) return STG_E_DOCFILECORRUPT;
  *root = std::move(tree);
  return S_OK;
}

HRESULT SerializeCompoundFile(const Node& root, std::vector<std::uint8_t>* out) {
  InitGsfOnce();
  GObjectRef<GsfOutput> sink(gsf_output_memory_new());
  if (!sink.p) return STG_E_INSUFFICIENTMEMORY;
  bool ok;
  {
    GObjectRef<GsfOutfile> file(gsf_outfile_msole_new_full(sink.p, kWriteSectorSize, kWriteMiniSectorSize));
    if (!file.p) return STG_E_INSUFFICIENTMEMORY;
    ok = WriteStorage(file.p, root);
    ok = gsf_output_close(GSF_OUTPUT(file.p)) && ok;
  }
  if (!ok) return STG_E_WRITEFAULT;
  const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.p));
  gsf_off_t size = gsf_output_size(sink.p);
  if (size < 0 || (size > 0 && !data)) return STG_E_WRITEFAULT;
  try {
    out->assign(data, data + size);
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  return S_OK;
}

}  // namespace mavo::platform::detail

/*
 * Tests the header of a compound file image, leaves the rest of reading to ReadCompoundFileTree,
 * and writes a node tree back out through libgsf. LooksLikeCompoundFile and ParseCompoundFile
 * share one header test, so they agree on the same bytes. Writing walks the tree recursively into
 * a memory sink, whose bytes are copied to the caller once the outfile is closed.
 */
#include "platform/storage/compound_file_format.h"

#include "platform/storage/compound_file_reader.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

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

void InitGsfOnce() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

// Low byte first: FE FF gives 0xFE | 0xFF00 = 0xFFFE. No bounds check, so the caller must know
// that at + 1 lies inside b.
std::uint16_t ReadU16LE(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// The fixed header fields; everything past them is left to the reader.
bool HeaderLooksValid(std::span<const std::uint8_t> bytes) {
  // Must come first: the reads below, and those of the tree reader's constructor, index the header
  // unchecked.
  if (bytes.size() < kCompoundHeaderSize) return false;
  for (std::size_t i = 0; i < sizeof kSignature; ++i)
    if (bytes[i] != kSignature[i]) return false;
  if (ReadU16LE(bytes, kByteOrderOffset) != kLittleEndianMark) return false;
  std::uint16_t version = ReadU16LE(bytes, kMajorVersionOffset);
  std::uint16_t shift = ReadU16LE(bytes, kSectorShiftOffset);
  // The shift is the power of two of the sector size: 9 gives 512 bytes, 12 gives 4096. The tree
  // reader shifts by this field and the mini one as they stand, so both are pinned here.
  if (!(version == kVersion3 && shift == kSectorShift3) && !(version == kVersion4 && shift == kSectorShift4))
    return false;
  return ReadU16LE(bytes, kMiniSectorShiftOffset) == kMiniSectorShift;
}

// Owns one reference and drops it at scope end, on early returns too. A copy would drop the same
// reference twice, hence none is allowed.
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

std::string Utf16ToUtf8(const std::u16string& s) {
  std::string out;
  gchar* u = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(s.data()), static_cast<glong>(s.size()),
                             nullptr, nullptr, nullptr);
  // A failed conversion, as on an unpaired surrogate, yields an empty string, which WriteStorage
  // takes as failure.
  if (!u) return out;
  out = u;
  g_free(u);
  return out;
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
    // The close comes first in the test so that a child is closed even when writing it failed.
    if (!gsf_output_close(out.p) || !ok) return false;
  }
  return true;
}

}  // namespace

bool LooksLikeCompoundFile(std::span<const std::uint8_t> header) { return HeaderLooksValid(header); }

HRESULT ParseCompoundFile(std::span<const std::uint8_t> bytes, NodePtr* root) {
  if (!HeaderLooksValid(bytes)) return STG_E_INVALIDHEADER;
  return ReadCompoundFileTree(bytes, root);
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
    // Closing stands left of && so that it runs after a failed WriteStorage as well; either
    // failure spoils the image.
    ok = gsf_output_close(GSF_OUTPUT(file.p)) && ok;
  }
  if (!ok) return STG_E_WRITEFAULT;
  const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.p));
  gsf_off_t size = gsf_output_size(sink.p);
  // A null pointer is accepted with size 0, where assign copies an empty range.
  if (size < 0 || (size > 0 && !data)) return STG_E_WRITEFAULT;
  try {
    out->assign(data, data + size);
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  return S_OK;
}

}  // namespace mavo::platform::detail

#include "platform/storage/compound_file_reader.h"

#include "platform/com/guid.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace mavo::platform::detail {

namespace {

// Header fields.
constexpr std::size_t kMajorVersionAt = 26;
constexpr std::size_t kSectorShiftAt = 30;
constexpr std::size_t kMiniSectorShiftAt = 32;
constexpr std::size_t kFatSectorCountAt = 44;
constexpr std::size_t kFirstDirectorySectorAt = 48;
constexpr std::size_t kMiniStreamCutoffAt = 56;
constexpr std::size_t kFirstMiniFatSectorAt = 60;
constexpr std::size_t kFirstDifatSectorAt = 68;
constexpr std::size_t kHeaderDifatAt = 76;
constexpr std::size_t kHeaderDifatEntries = 109;
constexpr std::uint16_t kVersion3 = 3;

// Sector numbers above this one are marks, not sectors.
constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;

// Directory entry fields.
constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kNameLengthAt = 64;  // in bytes, with the closing NUL
constexpr std::size_t kNameBytes = 64;
constexpr std::size_t kTypeAt = 66;
constexpr std::size_t kLeftAt = 68;
constexpr std::size_t kRightAt = 72;
constexpr std::size_t kChildAt = 76;
constexpr std::size_t kClassIdAt = 80;
constexpr std::size_t kStartSectorAt = 116;
constexpr std::size_t kSizeAt = 120;
constexpr std::uint8_t kTypeStorage = 1;
constexpr std::uint8_t kTypeStream = 2;
constexpr std::uint8_t kTypeRoot = 5;

// Deeper nesting than this is taken for a damaged directory.
constexpr int kMaxDepth = 256;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(U16(p)) | (static_cast<std::uint32_t>(U16(p + 2)) << 16);
}
std::uint64_t U64(const std::uint8_t* p) { return U32(p) | (static_cast<std::uint64_t>(U32(p + 4)) << 32); }

class TreeReader {
 public:
  explicit TreeReader(std::span<const std::uint8_t> bytes)
      : bytes_(bytes),
        sectorSize_(std::size_t{1} << U16(bytes.data() + kSectorShiftAt)),
        miniSectorSize_(std::size_t{1} << U16(bytes.data() + kMiniSectorShiftAt)),
        version3_(U16(bytes.data() + kMajorVersionAt) == kVersion3),
        miniCutoff_(U32(bytes.data() + kMiniStreamCutoffAt)) {}

  HRESULT Read(NodePtr* root) {
    if (HRESULT hr = ReadFat(); Failed(hr)) return hr;
    if (HRESULT hr = ReadChain(fat_, sectorSize_, Whole(), U32(bytes_.data() + kFirstDirectorySectorAt), std::nullopt,
                               &directory_, sectorSize_);
        Failed(hr)) {
      return hr;
    }
    entryCount_ = directory_.size() / kEntrySize;
    if (entryCount_ == 0 || Entry(0)[kTypeAt] != kTypeRoot) return STG_E_DOCFILECORRUPT;
    reached_.assign(entryCount_, false);
    reached_[0] = true;  // the root's own sibling links lead nowhere
    NodePtr tree = Node::NewStorage(u"Root Entry");
    if (HRESULT hr = ReadStorage(0, 0, *tree); Failed(hr)) return hr;
    *root = std::move(tree);
    return S_OK;
  }

 private:
  std::span<const std::uint8_t> Whole() const { return bytes_; }

  // Sector 0 follows the header, which takes a whole sector.
  std::uint64_t SectorOffset(std::uint32_t sector) const { return (std::uint64_t{sector} + 1) * sectorSize_; }

  // A sector read in full (tables and the directory), or null past the file.
  const std::uint8_t* FullSector(std::uint32_t sector) const {
    if (sector > kMaxRegularSector || SectorOffset(sector) + sectorSize_ > bytes_.size()) return nullptr;
    return bytes_.data() + SectorOffset(sector);
  }

  HRESULT ReadFat() {
    const std::uint32_t count = U32(bytes_.data() + kFatSectorCountAt);
    const std::uint64_t sectorsInFile = bytes_.size() / sectorSize_;
    if (count > sectorsInFile) return STG_E_DOCFILECORRUPT;
    std::vector<std::uint32_t> fatSectors;
    for (std::size_t i = 0; i < kHeaderDifatEntries && fatSectors.size() < count; ++i) {
      fatSectors.push_back(U32(bytes_.data() + kHeaderDifatAt + 4 * i));
    }
    // The rest of the list lives in a chain of its own, the last word of
    // each sector naming the next.
    const std::size_t perSector = sectorSize_ / 4 - 1;
    std::uint32_t next = U32(bytes_.data() + kFirstDifatSectorAt);
    for (std::uint64_t steps = 0; fatSectors.size() < count; ++steps) {
      const std::uint8_t* sector = FullSector(next);
      if (!sector || steps > sectorsInFile) return STG_E_DOCFILECORRUPT;
      for (std::size_t i = 0; i < perSector && fatSectors.size() < count; ++i) fatSectors.push_back(U32(sector + 4 * i));
      next = U32(sector + 4 * perSector);
    }
    fat_.reserve(fatSectors.size() * (sectorSize_ / 4));
    for (const std::uint32_t at : fatSectors) {
      const std::uint8_t* sector = FullSector(at);
      if (!sector) return STG_E_DOCFILECORRUPT;
      for (std::size_t i = 0; i < sectorSize_ / 4; ++i) fat_.push_back(U32(sector + 4 * i));
    }
    return S_OK;
  }

  // Follows a chain through table over the units of source: length bytes of
  // it, or (no length) every unit up to the chain's end. A chain that loops,
  // leaves the table or the source, or ends before length is damage.
  static HRESULT ReadChain(const std::vector<std::uint32_t>& table, std::size_t unit, std::span<const std::uint8_t> source,
                           std::uint32_t start, std::optional<std::uint64_t> length, std::vector<std::uint8_t>* out,
                           std::size_t skip = 0) {
    out->clear();
    if (length) out->reserve(static_cast<std::size_t>(*length));
    // A chain of more units than the source holds goes round in a loop.
    const std::size_t maxSteps = std::min<std::size_t>(table.size(), source.size() / unit + 1);
    std::uint32_t at = start;
    for (std::size_t steps = 0;; ++steps) {
      if (length && out->size() == *length) return S_OK;
      if (!length && at == kEndOfChain) return S_OK;
      if (at > kMaxRegularSector || at >= table.size() || steps >= maxSteps) return STG_E_DOCFILECORRUPT;
      const std::uint64_t from = skip + std::uint64_t{at} * unit;
      const std::uint64_t take = length ? std::min<std::uint64_t>(unit, *length - out->size()) : unit;
      if (from + take > source.size()) return STG_E_DOCFILECORRUPT;
      out->insert(out->end(), source.begin() + static_cast<std::ptrdiff_t>(from),
                  source.begin() + static_cast<std::ptrdiff_t>(from + take));
      at = table[at];
    }
  }

  const std::uint8_t* Entry(std::uint32_t index) const { return directory_.data() + std::size_t{index} * kEntrySize; }

  std::uint64_t EntrySize(const std::uint8_t* entry) const {
    // Version 3 files keep only the low word; the high one may be anything.
    return version3_ ? U32(entry + kSizeAt) : U64(entry + kSizeAt);
  }

  // The name as the format holds it: whole units closed by a NUL, 1 to 31 of
  // them, surrogates in pairs (a name that names no characters could not be
  // written back).
  static bool ReadName(const std::uint8_t* entry, std::u16string& name) {
    const std::uint16_t bytes = U16(entry + kNameLengthAt);
    if (bytes % 2 != 0 || bytes < 4 || bytes > kNameBytes) return false;
    const std::size_t units = bytes / 2 - 1;
    if (units > kMaxElementNameLength || U16(entry + 2 * units) != 0) return false;
    name.clear();
    for (std::size_t i = 0; i < units; ++i) {
      const char16_t c = static_cast<char16_t>(U16(entry + 2 * i));
      if (c == 0) return false;
      name.push_back(c);
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
      const bool high = name[i] >= 0xD800 && name[i] <= 0xDBFF;
      const bool low = name[i] >= 0xDC00 && name[i] <= 0xDFFF;
      if (low) return false;
      if (high && (i + 1 == name.size() || name[i + 1] < 0xDC00 || name[i + 1] > 0xDFFF)) return false;
      if (high) ++i;
    }
    return true;
  }

  // The mini stream and its table, read once the first small stream asks.
  HRESULT LoadMiniStream() {
    if (miniLoaded_) return S_OK;
    miniLoaded_ = true;
    const std::uint8_t* root = Entry(0);
    if (EntrySize(root) > bytes_.size()) return STG_E_DOCFILECORRUPT;
    if (HRESULT hr = ReadChain(fat_, sectorSize_, Whole(), U32(root + kStartSectorAt), EntrySize(root), &miniStream_,
                               sectorSize_);
        Failed(hr)) {
      return hr;
    }
    std::vector<std::uint8_t> table;
    const std::uint32_t first = U32(bytes_.data() + kFirstMiniFatSectorAt);
    if (first != kFreeSector) {
      if (HRESULT hr = ReadChain(fat_, sectorSize_, Whole(), first, std::nullopt, &table, sectorSize_); Failed(hr)) {
        return hr;
      }
    }
    miniFat_.reserve(table.size() / 4);
    for (std::size_t i = 0; i + 4 <= table.size(); i += 4) miniFat_.push_back(U32(table.data() + i));
    return S_OK;
  }

  HRESULT ReadStreamData(const std::uint8_t* entry, std::vector<std::uint8_t>* data) {
    const std::uint64_t size = EntrySize(entry);
    // Every byte of a stream lives somewhere in the file.
    if (size > bytes_.size()) return STG_E_DOCFILECORRUPT;
    const std::uint32_t start = U32(entry + kStartSectorAt);
    if (size >= miniCutoff_) return ReadChain(fat_, sectorSize_, Whole(), start, size, data, sectorSize_);
    if (HRESULT hr = LoadMiniStream(); Failed(hr)) return hr;
    return ReadChain(miniFat_, miniSectorSize_, miniStream_, start, size, data);
  }

  // The children of the storage at index: its sibling tree, walked without
  // recursion, each entry at most once.
  HRESULT ReadStorage(std::uint32_t index, int depth, Node& node) {
    if (depth > kMaxDepth) return STG_E_DOCFILECORRUPT;
    node.clsid = GuidFromBytes(Entry(index) + kClassIdAt);
    std::vector<std::uint32_t> pending{U32(Entry(index) + kChildAt)};
    std::u16string name;
    while (!pending.empty()) {
      const std::uint32_t at = pending.back();
      pending.pop_back();
      if (at == kNoEntry) continue;
      if (at >= entryCount_ || reached_[at]) return STG_E_DOCFILECORRUPT;
      reached_[at] = true;
      const std::uint8_t* entry = Entry(at);
      pending.push_back(U32(entry + kLeftAt));
      pending.push_back(U32(entry + kRightAt));
      if (!ReadName(entry, name) || node.Find(name)) return STG_E_DOCFILECORRUPT;
      NodePtr child;
      HRESULT hr = S_OK;
      if (entry[kTypeAt] == kTypeStorage) {
        child = Node::NewStorage(name);
        hr = ReadStorage(at, depth + 1, *child);
      } else if (entry[kTypeAt] == kTypeStream) {
        child = Node::NewStream(name);
        hr = ReadStreamData(entry, &child->data);
      } else {
        return STG_E_DOCFILECORRUPT;
      }
      if (Failed(hr)) return hr;
      node.children.emplace(name, std::move(child));
    }
    return S_OK;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t sectorSize_;
  std::size_t miniSectorSize_;
  bool version3_;
  std::uint32_t miniCutoff_;
  std::vector<std::uint32_t> fat_;
  std::vector<std::uint8_t> directory_;
  std::size_t entryCount_ = 0;
  std::vector<bool> reached_;
  bool miniLoaded_ = false;
  std::vector<std::uint8_t> miniStream_;
  std::vector<std::uint32_t> miniFat_;
};

}  // namespace

HRESULT ReadCompoundFileTree(std::span<const std::uint8_t> bytes, NodePtr* root) {
  try {
    return TreeReader(bytes).Read(root);
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
}

}  // namespace mavo::platform::detail

#include "platform/com/resource_module.h"

#include <fstream>
#include <iterator>

#include "platform/memory/byte_order.h"
#include "platform/text/codepage.h"

namespace mavo::platform {

namespace {

constexpr std::uint16_t kDosMagic = 0x5A4D;          // "MZ"
constexpr std::uint32_t kImageMagic = 0x00004550;    // "PE\0\0"
constexpr std::size_t kNewHeaderPointer = 0x3C;
constexpr std::size_t kFileHeaderSize = 20;
constexpr std::uint16_t kOptionalMagic32 = 0x10B;
constexpr std::uint16_t kOptionalMagic64 = 0x20B;
constexpr std::size_t kDirectoryCountAt32 = 92;
constexpr std::size_t kDirectoryCountAt64 = 108;
constexpr std::uint32_t kResourceDirectory = 2;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kDirectoryHeaderSize = 16;
constexpr std::size_t kDirectoryEntrySize = 8;
constexpr std::size_t kDataEntrySize = 16;
constexpr std::uint32_t kHighBit = 0x80000000u;
// A module with more is not one of ours: the walk stays bounded.
constexpr std::size_t kMaxSections = 96;
constexpr std::size_t kMaxEntriesPerLevel = 4096;
constexpr std::size_t kMaxFileSize = 64u << 20;
constexpr std::uint32_t kStringsPerBlock = 16;

bool ByteAt(std::span<const std::uint8_t> b, std::size_t at, std::size_t n) { return at <= b.size() && n <= b.size() - at; }

// A lead byte of the Japanese ANSI code page's double-byte characters.
bool IsLeadByte(std::uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

std::unique_ptr<ResourceModule> ResourceModule::Open(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size <= 0 || static_cast<std::uint64_t>(size) > kMaxFileSize) return nullptr;
  in.seekg(0);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return nullptr;
  return FromBytes(bytes);
}

std::unique_ptr<ResourceModule> ResourceModule::FromBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kMaxFileSize) return nullptr;
  std::unique_ptr<ResourceModule> module(new ResourceModule());
  module->bytes_.assign(bytes.begin(), bytes.end());
  if (!module->Walk()) return nullptr;
  return module;
}

std::optional<std::uint32_t> ResourceModule::FileOffsetOf(std::uint32_t rva, std::uint32_t size) const {
  for (const Section& s : sections_) {
    if (rva < s.rva || rva - s.rva >= s.size) continue;
    const std::uint32_t into = rva - s.rva;
    if (into > s.fileSize || size > s.fileSize - into) return std::nullopt;
    return s.fileOffset + into;
  }
  return std::nullopt;
}

bool ResourceModule::Walk() {
  const std::span<const std::uint8_t> b(bytes_);
  if (!ByteAt(b, 0, kNewHeaderPointer + 4) || GetLe16(&b[0]) != kDosMagic) return false;
  const std::uint32_t pe = GetLe32(&b[kNewHeaderPointer]);
  if (!ByteAt(b, pe, 4 + kFileHeaderSize) || GetLe32(&b[pe]) != kImageMagic) return false;
  const std::size_t fileHeader = pe + 4;
  const std::uint16_t sectionCount = GetLe16(&b[fileHeader + 2]);
  const std::uint16_t optionalSize = GetLe16(&b[fileHeader + 16]);
  const std::size_t optional = fileHeader + kFileHeaderSize;
  if (sectionCount > kMaxSections || !ByteAt(b, optional, optionalSize) || optionalSize < 2) return false;
  const std::uint16_t magic = GetLe16(&b[optional]);
  const std::size_t countAt = magic == kOptionalMagic32   ? kDirectoryCountAt32
                              : magic == kOptionalMagic64 ? kDirectoryCountAt64
                                                          : 0;
  if (countAt == 0 || countAt + 4 > optionalSize) return false;
  const std::uint32_t directories = GetLe32(&b[optional + countAt]);
  const std::size_t resourceAt = optional + countAt + 4 + kResourceDirectory * 8;
  if (directories <= kResourceDirectory || resourceAt + 8 > optional + optionalSize) return false;
  const std::uint32_t resourceRva = GetLe32(&b[resourceAt]);
  const std::uint32_t resourceSize = GetLe32(&b[resourceAt + 4]);

  const std::size_t table = optional + optionalSize;
  if (!ByteAt(b, table, static_cast<std::size_t>(sectionCount) * kSectionHeaderSize)) return false;
  for (std::size_t i = 0; i < sectionCount; ++i) {
    const std::uint8_t* h = &b[table + i * kSectionHeaderSize];
    Section s{GetLe32(h + 12), GetLe32(h + 8), GetLe32(h + 20), GetLe32(h + 16)};
    if (s.size == 0) s.size = s.fileSize;
    if (!ByteAt(b, s.fileOffset, s.fileSize)) return false;
    sections_.push_back(s);
  }
  if (resourceRva == 0 || resourceSize < kDirectoryHeaderSize) return false;
  const std::optional<std::uint32_t> root = FileOffsetOf(resourceRva, resourceSize);
  if (!root) return false;
  const std::span<const std::uint8_t> r = b.subspan(*root, resourceSize);

  // The entries of the directory at offset: (integer id, offset, is a directory).
  struct Child {
    std::uint32_t name, offset;
    bool directory;
  };
  const auto children = [&r](std::uint32_t at, std::vector<Child>& out) {
    if (!ByteAt(r, at, kDirectoryHeaderSize)) return false;
    const std::size_t named = GetLe16(&r[at + 12]);
    const std::size_t ids = GetLe16(&r[at + 14]);
    if (named + ids > kMaxEntriesPerLevel || !ByteAt(r, at + kDirectoryHeaderSize, (named + ids) * kDirectoryEntrySize))
      return false;
    for (std::size_t k = 0; k < named + ids; ++k) {
      const std::uint8_t* e = &r[at + kDirectoryHeaderSize + k * kDirectoryEntrySize];
      const std::uint32_t name = GetLe32(e), target = GetLe32(e + 4);
      // Resources named by text are no message module's: they are passed over.
      if (name & kHighBit) continue;
      out.push_back({name, target & ~kHighBit, (target & kHighBit) != 0});
    }
    return true;
  };
  std::vector<Child> types;
  if (!children(0, types)) return false;
  for (const Child& type : types) {
    std::vector<Child> names;
    if (!type.directory || type.name > 0xFFFF || !children(type.offset, names)) return false;
    for (const Child& name : names) {
      std::vector<Child> languages;
      if (!name.directory || name.name > 0xFFFF || !children(name.offset, languages) || languages.empty()) return false;
      const Child& first = languages.front();
      if (first.directory || !ByteAt(r, first.offset, kDataEntrySize)) return false;
      const std::uint32_t dataRva = GetLe32(&r[first.offset]);
      const std::uint32_t dataSize = GetLe32(&r[first.offset + 4]);
      const std::optional<std::uint32_t> at = FileOffsetOf(dataRva, dataSize);
      if (!at) return false;
      entries_.push_back({static_cast<std::uint16_t>(type.name), static_cast<std::uint16_t>(name.name), *at, dataSize});
    }
  }
  return true;
}

std::optional<std::span<const std::uint8_t>> ResourceModule::Find(std::uint16_t type, std::uint16_t id) const {
  for (const Entry& e : entries_) {
    if (e.type == type && e.id == id) return std::span<const std::uint8_t>(bytes_).subspan(e.offset, e.size);
  }
  return std::nullopt;
}

std::optional<std::u16string> ResourceModule::LoadString(std::uint16_t id) const {
  const std::uint32_t block = static_cast<std::uint32_t>(id / kStringsPerBlock) + 1;
  const auto bytes = Find(kResourceTypeString, static_cast<std::uint16_t>(block));
  if (!bytes) return std::nullopt;
  LeReader r(*bytes);
  for (std::uint32_t k = 0; k <= id % kStringsPerBlock; ++k) {
    std::uint16_t length = 0;
    if (!r.U16(length) || !r.Has(static_cast<std::size_t>(length) * 2)) return std::nullopt;
    std::u16string text;
    for (std::uint16_t u = 0; u < length; ++u) {
      std::uint16_t unit = 0;
      if (!r.U16(unit)) return std::nullopt;
      text.push_back(static_cast<char16_t>(unit));
    }
    if (k == id % kStringsPerBlock) {
      if (length == 0) return std::nullopt;
      return text;
    }
  }
  return std::nullopt;
}

std::string ResourceModule::LoadAnsiString(std::uint16_t id, std::size_t bufferSize) const {
  const std::optional<std::u16string> text = LoadString(id);
  if (!text || bufferSize == 0) return {};
  std::string ansi = UnicodeToAnsi(*text);
  std::size_t keep = 0;
  while (keep < ansi.size()) {
    const std::size_t width = IsLeadByte(static_cast<std::uint8_t>(ansi[keep])) ? 2 : 1;
    if (keep + width > bufferSize - 1 || keep + width > ansi.size()) break;
    keep += width;
  }
  ansi.resize(keep);
  return ansi;
}

}  // namespace mavo::platform

/*
 * Turns a list of key assignments into one byte image and back, and answers failures of storage,
 * layout and memory as status numbers. A save builds the whole image first and passes it to the
 * file replacement in one call; a load gathers the whole file in memory, and the header is checked
 * before the record count is used. Writer and reader share the offsets and marks below, but the
 * order of a record's fields stands twice, in EncodeKeyTable and in ReadRecord, so the two must
 * change together.
 */
#include "macro-library/appshell/key_table_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

#include "platform/memory/byte_order.h"
#include "platform/storage/file_replace.h"
#include "platform/storage/storage_result.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

namespace {

constexpr char kKeyTag[] = "KEY";
constexpr std::size_t kKeyTagAt = 0;
constexpr char kFileTag[] = "MAVO_STK";
constexpr std::size_t kFileTagAt = 8;
constexpr std::size_t kVersionAt = 18;
constexpr std::size_t kVersionByteAt = 20;
// All four bytes are written from offset 20, but the check compares only the first, and a
// difference there counts as another version, not as a bad header.
constexpr std::uint8_t kFixedBytes20[] = {1, 0x97, 2, 0x28};
constexpr std::size_t kZeroBytesAt = 28;
constexpr std::size_t kZeroBytesCount = 3;
constexpr std::size_t kByte31At = 31;
constexpr std::size_t kStampAt = 60;
constexpr std::uint8_t kStamp[] = {0x19, 0x89, 0x02, 0x22};
constexpr std::size_t kTitleAt = 64;
constexpr std::size_t kTitleWidth = 64;
constexpr char16_t kTitle[] = u"Mavoキー割付登録ファイル";
constexpr std::size_t kCountAt = 0;  // in the second block
// Four 16-bit fields and three 32-bit lengths: 4 * 2 + 3 * 4 = 20 bytes before the texts.
constexpr std::size_t kRecordFixedSize = 20;

// The storage code of a failed open, read or write as the table's status.
std::int32_t StatusOfStorageCode(platform::HRESULT hr) {
  if (hr == platform::STG_E_FILENOTFOUND) return kKeyTableNoFile;
  if (hr == platform::STG_E_PATHNOTFOUND) return kKeyTableBadPath;
  if (hr == platform::STG_E_INSUFFICIENTMEMORY) return kKeyTableNoMemory;
  if (hr == platform::STG_E_MEDIUMFULL) return kKeyTableDiskFull;
  if (hr == platform::STG_E_SHAREVIOLATION || hr == platform::STG_E_LOCKVIOLATION) return kKeyTableInUse;
  return kKeyTableOtherFailure;
}

void PutUtf16(platform::LeWriter& w, std::u16string_view text) {
  for (const char16_t unit : text) w.U16(unit);
  w.U16(0);
}

// units + 1 units, the last of which must be the zero unit.
bool ReadUtf16(platform::LeReader& r, std::uint32_t units, std::u16string& out) {
  // The end unit has to fit too: 8 bytes left hold 4 units, so a length of 3 passes and 4 is
  // refused. After this the reads in the loop cannot run short.
  if (units >= r.Left() / 2) return false;
  out.resize(units);
  for (std::uint32_t i = 0; i < units; ++i) {
    std::uint16_t unit = 0;
    static_cast<void>(r.U16(unit));
    out[i] = unit;
  }
  std::uint16_t end = 0;
  return r.U16(end);
}

bool ReadRecord(platform::LeReader& r, KeyAssignRecord& rec) {
  std::uint16_t mode = 0, code = 0, bits = 0, kind = 0;
  std::uint32_t n1 = 0, n2 = 0, n3 = 0;
  if (!r.U16(mode) || !r.U16(code) || !r.U16(bits) || !r.U16(kind)) return false;
  if (!r.U32(n1) || !r.U32(n2) || !r.U32(n3)) return false;
  rec.mode = static_cast<std::int16_t>(mode);
  rec.keyCode = static_cast<std::int16_t>(code);
  rec.bits = static_cast<std::int16_t>(bits);
  rec.kind = static_cast<std::int16_t>(kind);
  // Every length is measured against the bytes left before a buffer is made.
  std::span<const std::uint8_t> name;
  // A name as long as the bytes left is refused, since its zero byte needs one more; comparing
  // first also keeps the added 1 from wrapping at the largest length.
  if (n1 >= r.Left() || !r.Bytes(static_cast<std::size_t>(n1) + 1, name)) return false;
  rec.name.assign(reinterpret_cast<const char*>(name.data()), n1);
  if (!ReadUtf16(r, n2, rec.script)) return false;
  // Length 0 means no caption, and then not even an end unit follows; an empty script still has
  // its end unit.
  if (n3 != 0) {
    std::u16string caption;
    if (!ReadUtf16(r, n3, caption)) return false;
    rec.caption = std::move(caption);
  }
  return true;
}

}  // namespace

KeyTableHeader DefaultKeyTableHeader() {
  KeyTableHeader h;
  std::memcpy(h.first.data() + kKeyTagAt, kKeyTag, std::strlen(kKeyTag));
  std::memcpy(h.first.data() + kFileTagAt, kFileTag, std::strlen(kFileTag));
  platform::PutLe16(h.first.data() + kVersionAt, kKeyTableVersion);
  std::memcpy(h.first.data() + kVersionByteAt, kFixedBytes20, sizeof kFixedBytes20);
  h.first[kByte31At] = 1;
  std::memcpy(h.first.data() + kStampAt, kStamp, sizeof kStamp);
  const std::string title = platform::UnicodeToAnsi(kTitle);
  // The title area runs from byte 64 to the end of the block at 128, so a longer converted title
  // is cut there and a shorter one leaves zeros behind it.
  std::memcpy(h.first.data() + kTitleAt, title.data(), std::min(title.size(), kTitleWidth));
  return h;
}

// The marks are compared before the version, so kKeyTableOtherVersion means that the marks did
// match. The title, byte 31 and the second block are not examined, and a file that differs only
// there passes.
std::int32_t CheckKeyTableHeader(const KeyTableHeader& h) {
  if (std::memcmp(h.first.data() + kKeyTagAt, kKeyTag, std::strlen(kKeyTag)) != 0) return kKeyTableBadHeader;
  if (std::memcmp(h.first.data() + kFileTagAt, kFileTag, std::strlen(kFileTag)) != 0) return kKeyTableBadHeader;
  for (std::size_t k = 0; k < kZeroBytesCount; ++k) {
    if (h.first[kZeroBytesAt + k] != 0) return kKeyTableBadHeader;
  }
  if (std::memcmp(h.first.data() + kStampAt, kStamp, sizeof kStamp) != 0) return kKeyTableBadHeader;
  if (platform::GetLe16(h.first.data() + kVersionAt) != kKeyTableVersion) return kKeyTableOtherVersion;
  if (h.first[kVersionByteAt] != kFixedBytes20[0]) return kKeyTableOtherVersion;
  return kKeyTableDone;
}

std::vector<std::uint8_t> EncodeKeyTable(std::span<const KeyAssignRecord* const> records) {
  KeyTableHeader h = DefaultKeyTableHeader();
  platform::PutLe16(h.second.data() + kCountAt, static_cast<std::uint16_t>(records.size()));
  std::vector<std::uint8_t> out(h.first.begin(), h.first.end());
  out.insert(out.end(), h.second.begin(), h.second.end());
  platform::LeWriter w(out);
  for (const KeyAssignRecord* rec : records) {
    w.U16(static_cast<std::uint16_t>(rec->mode));
    w.U16(static_cast<std::uint16_t>(rec->keyCode));
    w.U16(static_cast<std::uint16_t>(rec->bits));
    w.U16(static_cast<std::uint16_t>(rec->kind));
    // An empty caption is written like a missing one, so after a load it comes back as nullopt.
    const bool caption = rec->caption && !rec->caption->empty();
    // The lengths leave out the end marks: a two-byte name, a three-unit script and no caption
    // store 2, 3 and 0, and the record takes 20 + 3 + 8 = 31 bytes.
    w.U32(static_cast<std::uint32_t>(rec->name.size()));
    w.U32(static_cast<std::uint32_t>(rec->script.size()));
    w.U32(caption ? static_cast<std::uint32_t>(rec->caption->size()) : 0);
    w.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(rec->name.data()), rec->name.size()));
    out.push_back(0);
    PutUtf16(w, rec->script);
    if (caption) PutUtf16(w, *rec->caption);
  }
  return out;
}

std::int32_t DecodeKeyTable(std::span<const std::uint8_t> bytes, std::vector<KeyAssignRecord>& out,
                            std::int32_t& version) {
  out.clear();
  // Both blocks are copied out below, so a shorter file must be turned away first; one of exactly
  // 256 bytes goes on and can be a table without records.
  if (bytes.size() < kKeyTableHeaderSize) return kKeyTableBadHeader;
  KeyTableHeader h;
  std::memcpy(h.first.data(), bytes.data(), kKeyTableBlockSize);
  std::memcpy(h.second.data(), bytes.data() + kKeyTableBlockSize, kKeyTableBlockSize);
  if (const std::int32_t bad = CheckKeyTableHeader(h); bad != kKeyTableDone) return bad;
  const auto count = static_cast<std::int16_t>(platform::GetLe16(h.second.data() + kCountAt));
  platform::LeReader r(bytes.subspan(kKeyTableHeaderSize));
  std::vector<KeyAssignRecord> read;
  for (std::int16_t k = 0; k < count; ++k) {
    if (r.Left() < kRecordFixedSize) return kKeyTableEndInRecord;
    KeyAssignRecord rec;
    if (!ReadRecord(r, rec)) return kKeyTableEndInRecord;
    read.push_back(std::move(rec));
  }
  version = platform::GetLe16(h.first.data() + kVersionAt);
  out = std::move(read);
  return kKeyTableDone;
}

std::int32_t SaveKeyTable(const std::string& path, std::span<const KeyAssignRecord* const> records) {
  if (path.empty()) return kKeyTableNoFile;
  try {
    // The image is built before the replacement starts, so running out of memory while encoding
    // leaves the target untouched.
    const platform::HRESULT hr = platform::ReplaceFile(path, EncodeKeyTable(records), platform::kSaveTempPrefix);
    return hr == platform::S_OK ? kKeyTableDone : StatusOfStorageCode(hr);
  } catch (const std::bad_alloc&) {
    return kKeyTableNoMemory;
  }
}

std::int32_t LoadKeyTable(const std::string& path, std::vector<KeyAssignRecord>& out, std::int32_t& version) {
  out.clear();
  if (path.empty()) return kKeyTableNoFile;
  try {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return StatusOfStorageCode(platform::ReadErrorFromErrno(errno, path));
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
    // A result of 0 from fread means the end or an error; ferror tells them apart, so a partly
    // read file is not decoded. errno is kept before fclose can change it.
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) return StatusOfStorageCode(platform::ReadErrorFromErrno(error, path));
    return DecodeKeyTable(bytes, out, version);
  } catch (const std::bad_alloc&) {
    out.clear();
    return kKeyTableNoMemory;
  }
}

}  // namespace mavo::mavolib

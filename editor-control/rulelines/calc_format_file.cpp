/*
 * Keeps ready-made calculation formulas in a small file of fixed layout and turns that file into a
 * list and back. Load sorts the file by its first bytes through KindOf, then either reads the data
 * block or builds the defaults, which it also writes out when the file is missing or empty. Save
 * sorts the file again, so one of another kind keeps its bytes, and otherwise replaces it whole
 * with what FileBytes lays out. Both use the name left by the last SetFileName, or the built-in
 * one until then.
 */
#include "editor-control/rulelines/calc_format_file.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "editor-control/textstore/little_endian.h"
#include "platform/com/result.h"
#include "platform/settings/ansi_name.h"
#include "platform/storage/file_replace.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr std::size_t kReadChunk = 1000;
// Offsets from the start of the file. The index fills bytes 128 to 143, between header and data:
// the count takes two bytes, the block size and the end of the file four each, all little-endian.
constexpr std::size_t kCountAt = 130;
constexpr std::size_t kSizeAt = 132;
constexpr std::size_t kEndAt = 136;
constexpr std::size_t kTitleAt = 64;
constexpr char kMagic[] = "CAL7";
constexpr char kTempPrefix[] = "OTMP";

constexpr const char16_t* kDefaults[] = {u"＃合計＝Ｚ", u"％平均＝Ｚ", u"単価＊個数＝金額", u"Ａ＊1.05＝Ｚ",
                                         u"Ａ＋Ｂ＝Ｚ", u"Ａ＋Ｂ＋Ｃ＝Ｚ", u"Ａ／Ｂ＝Ｚ"};

std::filesystem::path PathOf(const std::u16string& name) { return std::filesystem::path(platform::Utf16ToUtf8(name)); }

std::array<std::uint8_t, CalcFormatFile::kHeaderBytes> Header() {
  std::array<std::uint8_t, CalcFormatFile::kHeaderBytes> h{};
  std::copy_n(kMagic, 4, h.begin());
  const char kind[] = "OXW_STK.";
  std::copy_n(kind, 8, h.begin() + 8);
  h[19] = 0x05;
  h[20] = 1;
  h[31] = 1;
  const std::uint8_t stamp[] = {0x19, 0x89, 0x02, 0x22};
  std::copy_n(stamp, 4, h.begin() + 60);
  const std::string title = platform::UnicodeToAnsi(u"Mavo計算書式登録ﾌｧｲﾙ");
  // At most 63 of the title's 64 bytes are filled, so the zero at byte 127 still ends the text.
  std::copy_n(title.begin(), std::min<std::size_t>(title.size(), 63), h.begin() + kTitleAt);
  return h;
}

// What the file's first bytes say it is.
enum class FileKind { kMissing, kEmpty, kRegistration, kForeign };

FileKind KindOf(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return FileKind::kMissing;
  if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0 && !ec) {
    return FileKind::kEmpty;
  }
  std::ifstream in(path, std::ios::binary);
  std::array<char, CalcFormatFile::kHeaderBytes> head{};
  // A non-empty file shorter than 128 bytes fails this read too, so it counts as foreign and Save
  // will not touch it.
  if (!in || !in.read(head.data(), head.size())) return FileKind::kForeign;
  // Five bytes are compared: the four letters and the NUL after them, which Header leaves as zero.
  return std::equal(kMagic, kMagic + 5, head.begin()) ? FileKind::kRegistration : FileKind::kForeign;
}

// The whole file for a list: header, index and data block.
std::vector<std::uint8_t> FileBytes(const CalcFormatList& list) {
  const std::vector<std::uint8_t>& block = list.Block();
  std::vector<std::uint8_t> bytes(CalcFormatFile::kDataOffset);
  const auto header = Header();
  std::copy(header.begin(), header.end(), bytes.begin());
  PutLE16(bytes.data() + kCountAt, list.Count());
  PutLE32(bytes.data() + kSizeAt, static_cast<std::uint32_t>(block.size()));
  // The seven defaults give a block of 4 + 7 * 68 = 480 bytes, so the end stored here is 624.
  PutLE32(bytes.data() + kEndAt, static_cast<std::uint32_t>(block.size() + CalcFormatFile::kDataOffset));
  bytes.insert(bytes.end(), block.begin(), block.end());
  return bytes;
}

CalcFormatList Defaults() {
  CalcFormatList list;
  // the defaults are short and fit a new list
  for (const char16_t* text : kDefaults) static_cast<void>(list.Append(platform::UnicodeToAnsi(text)));
  return list;
}

}  // namespace

CalcFormatList::CalcFormatList() : block_(kHeadBytes, 0) {}

bool CalcFormatList::Append(std::string_view sjis) {
  if (block_.size() < kHeadBytes) return false;
  std::size_t end = 0;
  while (end < sjis.size() && sjis[end] != '\0') {
    const std::size_t width = platform::IsShiftJisLeadByte(static_cast<unsigned char>(sjis[end])) ? 2 : 1;
    // A two-byte character starting at byte 59 would end at 61, so it is dropped whole and the
    // text stays 59 bytes long.
    if (end + width > kMaxTextBytes) break;
    end += width;
  }
  const std::size_t before = block_.size();
  block_.resize(before + kEntryBytes, 0);
  std::copy_n(sjis.begin(), end, block_.begin() + static_cast<std::ptrdiff_t>(before));
  // Adding 64 to the old size counts the new entry in: a new list has 4 bytes, giving 68 / 68 = 1,
  // and the next call has 72, giving 136 / 68 = 2.
  PutLE16(block_.data(), static_cast<std::uint16_t>((before + 64) / kEntryBytes));
  return true;
}

std::uint16_t CalcFormatList::Count() const { return block_.size() < 2 ? 0 : GetLE16(block_.data()); }

bool CalcFormatList::Entry(std::size_t i, std::string& sjis) const {
  const std::size_t at = kHeadBytes + i * kEntryBytes;
  if (at + kEntryBytes > block_.size()) return false;
  const auto* text = reinterpret_cast<const char*>(block_.data() + at);
  sjis.assign(text, std::find(text, text + kMaxTextBytes, '\0'));
  return true;
}

CalcFormatFile& CalcFormatFile::Instance() {
  static CalcFormatFile file;
  return file;
}

std::int32_t CalcFormatFile::SetFileName(std::u16string_view name) {
  name_ = std::u16string(name.substr(0, std::min(name.size(), kMaxNameUnits)));
  const std::filesystem::path path = PathOf(name_);
  if (std::ifstream(path, std::ios::binary)) return 0;
  // An existing file that cannot be read is left alone, never emptied.
  std::error_code ec;
  if (std::filesystem::exists(path, ec) || ec) return kCannotOpen;
  // This leaves an empty file, which the next Load sees as kEmpty and fills with the defaults.
  std::ofstream made(path, std::ios::binary);
  return made ? 0 : kCannotOpen;
}

CalcFormatList CalcFormatFile::Load() {
  const std::filesystem::path path = PathOf(name_);
  const FileKind kind = KindOf(path);
  if (kind != FileKind::kRegistration) {
    CalcFormatList list = Defaults();
    // A file that is something else keeps its bytes; only a missing or empty one receives the defaults.
    if (kind == FileKind::kMissing || kind == FileKind::kEmpty) static_cast<void>(Save(list));
    return list;
  }
  std::ifstream in(path, std::ios::binary);
  std::array<std::uint8_t, 16> index{};
  in.seekg(static_cast<std::streamoff>(kHeaderBytes));
  // A file cut short yields a list without a head: its Count is 0 and Append refuses it, unlike a
  // newly constructed list.
  if (!in.read(reinterpret_cast<char*>(index.data()), index.size())) return CalcFormatList(std::vector<std::uint8_t>{});
  const std::uint32_t size = GetLE32(index.data() + (kSizeAt - kHeaderBytes));
  std::vector<std::uint8_t> block;
  in.seekg(static_cast<std::streamoff>(kDataOffset));
  // The size comes from the file: read it in chunks and stop where the file ends.
  while (block.size() < size) {
    // A block of 31 entries is 2112 bytes and is read as 1000, 1000 and 112.
    const std::size_t want = std::min<std::size_t>(kReadChunk, size - block.size());
    const std::size_t at = block.size();
    block.resize(at + want);
    if (!in.read(reinterpret_cast<char*>(block.data() + at), static_cast<std::streamsize>(want))) {
      return CalcFormatList(std::vector<std::uint8_t>{});
    }
  }
  return CalcFormatList(std::move(block));
}

bool CalcFormatFile::Save(const CalcFormatList& list) {
  const std::filesystem::path path = PathOf(name_);
  const FileKind kind = KindOf(path);
  if (kind == FileKind::kForeign) return false;
  return platform::ReplaceFile(path, FileBytes(list), kTempPrefix) == platform::S_OK;
}

}  // namespace mavo::ovmavo

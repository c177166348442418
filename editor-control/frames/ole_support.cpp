/*
 * Converts object descriptors and palettes to and from their byte layouts, moves whole streams
 * between a storage and a memory block, and copies storages into memory. The functions keep no
 * state between calls and share just the name helpers and access modes at the top.
 * MakeObjectDescriptor and ReadObjectDescriptor mirror each other, so a layout change in one needs
 * the same change in the other; the two palette functions are tied in the same way.
 * MakeStorageMedium builds on CopyStorageToMemory and adds the commit.
 */
#include "editor-control/frames/ole_support.h"

#include "editor-control/frames/presentation_converter.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "platform/storage/stream_reads.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kMemoryMode = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_CREATE;
constexpr std::uint32_t kReadExclusive = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kWriteExclusive = platform::STGM_WRITE | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::size_t kPaletteHeaderSize = 8;
constexpr std::size_t kPaletteEntrySize = 4;
// Entries of the screen's system palette: a palette device has 1 << depth.
constexpr std::int32_t kDeepestPaletteDevice = 8;

// Appends each UTF-16 unit low byte first, then a two-byte zero terminator: "AB" becomes 41 00 42
// 00 00 00.
void PutName(std::vector<std::uint8_t>& out, std::u16string_view name) {
  for (char16_t c : name) {
    out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  out.push_back(0);
  out.push_back(0);
}

// Offsets count from the start of the block, and 0 stands for an absent name, which is a success
// with an empty result. The scan gives false when no terminator turns up before the block ends, so
// a name cut short is not accepted.
bool GetName(std::span<const std::uint8_t> block, std::uint32_t at, std::u16string& out) {
  out.clear();
  if (at == 0) return true;
  for (std::size_t i = at;; i += 2) {
    if (i + 2 > block.size()) return false;
    const char16_t c = platform::GetLe16(&block[i]);
    if (c == 0) return true;
    out.push_back(c);
  }
}

}  // namespace

std::vector<std::uint8_t> MakeObjectDescriptor(const platform::CLSID& clsid, std::uint32_t aspect, std::int32_t sizeX,
                                               std::int32_t sizeY, std::int32_t positionX, std::int32_t positionY,
                                               std::uint32_t status, std::u16string_view userType,
                                               std::u16string_view sourceOfCopy) {
  // Done before the offsets are worked out, so the fallback name is written as a second copy with
  // its own offset. With both names empty nothing follows the fixed part and both offsets are 0.
  if (sourceOfCopy.empty()) sourceOfCopy = userType;
  std::vector<std::uint8_t> names;
  if (!userType.empty()) PutName(names, userType);
  // The second name starts where the first one ends: "Doc" takes 8 bytes, so the source name sits
  // at 52 + 8 = 60, and with the same name used twice the block is 68 bytes long.
  const std::size_t userBytes = names.size();
  if (!sourceOfCopy.empty()) PutName(names, sourceOfCopy);

  std::vector<std::uint8_t> out;
  platform::LeWriter w(out);
  w.U32(static_cast<std::uint32_t>(kObjectDescriptorFixedSize + names.size()));
  std::uint8_t id[16];
  platform::GuidToBytes(clsid, id);
  w.Bytes(id);
  w.U32(aspect);
  w.I32(sizeX);
  w.I32(sizeY);
  w.I32(positionX);
  w.I32(positionY);
  w.U32(status);
  w.U32(userType.empty() ? 0 : static_cast<std::uint32_t>(kObjectDescriptorFixedSize));
  w.U32(sourceOfCopy.empty() ? 0 : static_cast<std::uint32_t>(kObjectDescriptorFixedSize + userBytes));
  w.Bytes(names);
  return out;
}

bool ReadObjectDescriptor(std::span<const std::uint8_t> block, ObjectDescriptor& out) {
  if (block.size() < kObjectDescriptorFixedSize) return false;
  // Filled locally and moved out at the end, so a failure leaves the caller's descriptor as it
  // was.
  ObjectDescriptor d;
  d.clsid = platform::GuidFromBytes(&block[kObjectDescriptorClassAt]);
  // The fields follow each other without gaps from the aspect on, so the reads must keep the order
  // in which MakeObjectDescriptor writes them.
  platform::LeReader r(block.subspan(kObjectDescriptorAspectAt));
  std::uint32_t userAt = 0;
  std::uint32_t sourceAt = 0;
  if (!r.U32(d.aspect) || !r.I32(d.sizeX) || !r.I32(d.sizeY) || !r.I32(d.positionX) || !r.I32(d.positionY) ||
      !r.U32(d.status) || !r.U32(userAt) || !r.U32(sourceAt)) {
    return false;
  }
  if (!GetName(block, userAt, d.userType) || !GetName(block, sourceAt, d.sourceOfCopy)) return false;
  out = std::move(d);
  return true;
}

bool ReadPaletteStream(platform::Stream& stream, platform::Palette& out) {
  out.clear();
  std::uint8_t header[kPaletteHeaderSize] = {};
  std::uint32_t read = 0;
  if (platform::Failed(stream.Read(header, sizeof header, &read)) || read != sizeof header) return false;
  const std::uint16_t count = platform::GetLe16(&header[2]);
  if (count == 0) return true;
  // The 16-bit count bounds this at 65535 * 4 = 262140 bytes, so the cast to 32 bits below loses
  // nothing.
  std::vector<std::uint8_t> entries(kPaletteEntrySize * count);
  if (platform::Failed(stream.Read(entries.data(), static_cast<std::uint32_t>(entries.size()), &read)) ||
      read != entries.size()) {
    return false;
  }
  platform::Palette palette(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* e = &entries[kPaletteEntrySize * i];
    palette[i] = {e[0], e[1], e[2], e[3]};
  }
  out = std::move(palette);
  return true;
}

bool WritePaletteStream(platform::Stream& stream, const platform::Palette& palette) {
  std::vector<std::uint8_t> bytes = platform::EncodePaletteObject(palette);
  bytes.insert(bytes.begin() + 4, 4, 0);  // the stream's header has four more zero bytes than the object
  std::uint32_t written = 0;
  return platform::Succeeded(stream.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written)) &&
         written == bytes.size();
}

bool ReadStreamToGlobal(platform::Storage& storage, std::string_view ansiName, std::vector<std::uint8_t>& out) {
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(storage.OpenStream(platform::AnsiToUnicode(ansiName), kReadExclusive, &stream))) return false;
  return platform::Succeeded(platform::ReadWholeStream(*stream, platform::kLongestStreamRead, out));
}

bool WriteGlobalToStream(platform::Storage& storage, std::string_view ansiName, std::span<const std::uint8_t> block) {
  std::shared_ptr<platform::Stream> stream;
  // Cutting the stream to zero first keeps the tail of longer old contents from surviving behind a
  // shorter block.
  if (platform::Failed(storage.OpenStream(platform::AnsiToUnicode(ansiName), kWriteExclusive, &stream)) ||
      platform::Failed(stream->SetSize(0)) || block.size() > UINT32_MAX) {
    return false;
  }
  std::uint32_t written = 0;
  return platform::Succeeded(stream->Write(block.data(), static_cast<std::uint32_t>(block.size()), &written)) &&
         written == block.size();
}

std::shared_ptr<platform::Storage> CopyStorageToMemory(const platform::Storage& storage) {
  std::shared_ptr<platform::Storage> copy;
  if (platform::Failed(platform::CreateMemoryCompoundFile(kMemoryMode, &copy))) return nullptr;
  if (platform::Failed(storage.CopyTo(*copy))) return nullptr;
  return copy;
}

// The medium is emptied first and filled only once the copy is made and committed, so on false it
// carries no storage.
bool MakeStorageMedium(const platform::Storage& storage, platform::StgMedium& out) {
  out = {};
  std::shared_ptr<platform::Storage> copy = CopyStorageToMemory(storage);
  if (!copy || platform::Failed(copy->Commit(platform::STGC_ONLYIFCURRENT))) return false;
  out.tymed = platform::TYMED_ISTORAGE;
  out.storage = std::move(copy);
  return true;
}

// A failed read gives 0, so from the count alone the caller cannot tell an error from the end of
// the stream.
std::uint32_t Ole1Stream::Get(void* buffer, std::uint32_t count) {
  std::uint32_t read = 0;
  return platform::Succeeded(stream_.Read(buffer, count, &read)) ? read : 0;
}

std::uint32_t Ole1Stream::Put(const void* data, std::uint32_t count) {
  std::uint32_t written = 0;
  return platform::Succeeded(stream_.Write(data, count, &written)) ? written : 0;
}

// The wrapper holds only a reference, so the stream must outlive it.
std::unique_ptr<Ole1Stream> CreateOle1Stream(platform::Stream* stream) {
  if (!stream) return nullptr;
  return std::make_unique<Ole1Stream>(*stream);
}

// A depth of 8 still passes the test and gets the device's palette; a depth of 24 gives an empty
// one.
platform::Palette CopySystemPalette() {
  // A screen deeper than a palette device has no system palette.
  if (platform::kScreenBitsPerPixel > kDeepestPaletteDevice) return {};
  return CPresentationConverter::CreateDevicePalette(platform::kScreenBitsPerPixel);
}

}  // namespace mavo::ovmavo

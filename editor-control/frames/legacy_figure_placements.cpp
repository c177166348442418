#include "editor-control/frames/legacy_figure_placements.h"

#include <cstdio>
#include <memory>
#include <new>

#include "editor-control/textstore/streams/storage_calls.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kRecordSize = 16;
// The total length and the count around the records.
constexpr std::uint32_t kFrameBytes = 6;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

bool ReadAll(platform::Stream& stream, std::uint8_t* out, std::uint32_t count) {
  std::uint32_t got = 0;
  return platform::Succeeded(stream.Read(out, count, &got)) && got == count;
}

// A table that is not there holds nothing.
bool ReadTable(platform::Storage& storage, std::uint32_t code, std::vector<CLegacyFigurePlacements::Placement>& out) {
  out.clear();
  char name[24];
  std::snprintf(name, sizeof name, "OVSG_%04X%04X%04X%X", 1u, code, 1u, 1u);
  StreamPtr stream;
  if (platform::Failed(StorageOpenStream(storage, name, kStreamOpenMode, &stream)) || !stream) return true;
  platform::ElementStat stat{};
  std::uint8_t head[4];
  if (platform::Failed(stream->Stat(&stat)) || !ReadAll(*stream, head, 4)) return false;
  const std::uint32_t total = U16(head) | (std::uint32_t{U16(head + 2)} << 16);
  if (total < kFrameBytes || total > stat.size || (total - kFrameBytes) % kRecordSize != 0) return false;
  const std::uint32_t n = (total - kFrameBytes) / kRecordSize;
  std::vector<std::uint8_t> bytes(n * kRecordSize + 2);
  if (!ReadAll(*stream, bytes.data(), static_cast<std::uint32_t>(bytes.size()))) return false;
  if (U16(bytes.data() + n * kRecordSize) != n) return false;
  out.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint8_t* r = bytes.data() + i * kRecordSize;
    CLegacyFigurePlacements::Placement p;
    std::int16_t* fields[] = {&p.page, &p.column, &p.vertical, &p.horizontal, &p.figure, &p.width, &p.height};
    for (std::size_t f = 0; f < std::size(fields); ++f) *fields[f] = static_cast<std::int16_t>(U16(r + 2 * f));
    p.flag = r[14];
    p.extra = r[15];
    out.push_back(p);
  }
  return true;
}

}  // namespace

bool CLegacyFigurePlacements::Read(platform::Storage& storage) {
  try {
    return ReadTable(storage, kFirstTable, tables_[0]) && ReadTable(storage, kSecondTable, tables_[1]);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace mavo::ovmavo

/*
 * Loads two tables of figure placements from storage streams, writes them back in the same layout
 * and turns records into positions and sizes. Searches treat both tables as one run of indexes,
 * which At splits again, and SetScanRange narrows the run to one table, so it must follow Read.
 * Each record found gets a serial that FindSerial can look up, while the ids of converted figures
 * are kept in the order the caller adds them.
 */
#include "editor-control/frames/legacy_figure_placements.h"

#include <algorithm>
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
  const std::string name = CLegacyFigurePlacements::StreamName(code);
  StreamPtr stream;
  if (platform::Failed(StorageOpenStream(storage, name, kStreamOpenMode, &stream)) || !stream) return true;
  platform::ElementStat stat{};
  std::uint8_t head[4];
  if (platform::Failed(stream->Stat(&stat)) || !ReadAll(*stream, head, 4)) return false;
  const std::uint32_t total = U16(head) | (std::uint32_t{U16(head + 2)} << 16);
  // total counts its own four bytes and the closing count, so 38 means 32 bytes of records, two of
  // them, while 39 is refused. The lower bound is tested first because the unsigned subtraction
  // would wrap, and the stream size bounds the allocation below.
  if (total < kFrameBytes || total > stat.size || (total - kFrameBytes) % kRecordSize != 0) return false;
  const std::uint32_t n = (total - kFrameBytes) / kRecordSize;
  std::vector<std::uint8_t> bytes(n * kRecordSize + 2);
  if (!ReadAll(*stream, bytes.data(), static_cast<std::uint32_t>(bytes.size()))) return false;
  if (U16(bytes.data() + n * kRecordSize) != n) return false;
  out.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint8_t* r = bytes.data() + i * kRecordSize;
    CLegacyFigurePlacements::Placement p;
    // The order is the stored one and must match the list in Write; field f lies at byte 2 * f,
    // which leaves bytes 14 and 15 for flag and extra.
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

// Only the low 16 bits of code enter the name: code 0x12 gives OVSG_0001001200011. The name always
// has 18 characters, which fits the buffer with its end.
std::string CLegacyFigurePlacements::StreamName(std::uint32_t code) {
  char name[24];
  std::snprintf(name, sizeof name, "OVSG_%04X%04X%04X%X", 1u, code & 0xFFFF, 1u, 1u);
  return name;
}

// Answers the number of records written, or -1. An empty table gets no stream, and ReadTable takes
// a missing stream as an empty table; when the second table fails, the first has already been
// written.
std::int32_t CLegacyFigurePlacements::Write(platform::Storage& storage, bool firstTableOnly) const {
  std::int32_t written = 0;
  try {
    for (int t = 0; t < (firstTableOnly ? 1 : 2); ++t) {
      const std::vector<Placement>& table = tables_[t];
      if (table.empty()) continue;
      if (table.size() > 0xFFFF) return -1;
      const auto n = static_cast<std::uint32_t>(table.size());
      std::vector<std::uint8_t> bytes;
      const auto put16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
      };
      const std::uint32_t total = kRecordSize * n + kFrameBytes;
      put16(static_cast<std::uint16_t>(total));
      put16(static_cast<std::uint16_t>(total >> 16));
      for (const Placement& p : table) {
        for (std::int16_t v : {p.page, p.column, p.vertical, p.horizontal, p.figure, p.width, p.height}) {
          put16(static_cast<std::uint16_t>(v));
        }
        bytes.push_back(p.flag);
        bytes.push_back(p.extra);
      }
      put16(static_cast<std::uint16_t>(n));
      StreamPtr stream;
      std::uint32_t done = 0;
      if (platform::Failed(CreateStorageStream(storage, StreamName(t == 0 ? kFirstTable : kSecondTable),
                                               kStreamCreateMode, 1, &stream)) ||
          !stream || platform::Failed(StreamWrite(*stream, bytes.data(), static_cast<std::uint32_t>(bytes.size()), &done)) ||
          done != bytes.size()) {
        return -1;
      }
      written += static_cast<std::int32_t>(n);
    }
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return written;
}

// With three records in the first table and two in the second, the range is 0 to 3 or 3 to 5, the
// end excluded.
void CLegacyFigurePlacements::SetScanRange(bool second) {
  const auto first = static_cast<std::int32_t>(tables_[0].size());
  scanStart_ = second ? first : 0;
  scanEnd_ = second ? static_cast<std::int32_t>(Count()) : first;
}

CLegacyFigurePlacements::Placement* CLegacyFigurePlacements::At(std::int32_t i) {
  const auto first = static_cast<std::int32_t>(tables_[0].size());
  if (i < 0 || i >= static_cast<std::int32_t>(Count())) return nullptr;
  return i < first ? &tables_[0][static_cast<std::size_t>(i)] : &tables_[1][static_cast<std::size_t>(i - first)];
}

// position is the index to start from and, after a hit, the one behind it, so repeated calls walk
// the matches in the range; without a hit it stays unchanged.
bool CLegacyFigurePlacements::Find(const PageGeometry& page, Found& out, std::int32_t& position, bool fromPage) {
  const std::int32_t end = scanEnd_ > 0 ? scanEnd_ : static_cast<std::int32_t>(tables_[0].size());
  for (std::int32_t i = std::max(position, scanStart_); i < end; ++i) {
    const Placement* p = At(i);
    if (!p || (fromPage ? p->page < page.page : p->page != page.page)) continue;
    // Multiplying before dividing keeps the half: 3 * 5 / 2 is 7, not 6. With column 2, pitch 100
    // and horizontal 4 this is 210, and a stretch of 1/10 adds 21, for x = 231; a zero denominator
    // means no stretch.
    const std::int64_t column = std::int64_t{p->column} * page.columnPitch + std::int64_t{p->horizontal} * 5 / 2;
    const std::int64_t stretch =
        page.stretchDenominator != 0 ? column * page.stretchNumerator / page.stretchDenominator : 0;
    out.figure = p->figure;
    out.x = static_cast<std::int32_t>(column + stretch);
    // A record two pages after page.page, with vertical 10, top 100 and pageAdvance 1000, gets 25
    // + 100 + 2000 = 2125.
    out.y = p->vertical * 5 / 2 + page.top + (fromPage ? (p->page - page.page) * page.pageAdvance : 0);
    out.width = p->width * 5 / 2;
    out.height = p->height * 5 / 2;
    out.flag = p->flag != 0;
    position = i + 1;
    try {
      if (serials_.size() < Count()) serials_.resize(Count(), -1);
    } catch (const std::bad_alloc&) {
      return false;
    }
    // Serials follow the order of finding, not the table index, and a record found again gets a
    // new one; -1 marks those not found yet.
    serials_[static_cast<std::size_t>(i)] = serial_++;
    return true;
  }
  return false;
}

bool CLegacyFigurePlacements::FindOnPage(const PageGeometry& page, Found& out, std::int32_t& position) {
  return Find(page, out, position, false);
}

bool CLegacyFigurePlacements::FindFromPage(const PageGeometry& page, Found& out, std::int32_t& position) {
  return Find(page, out, position, true);
}

void CLegacyFigurePlacements::AddConvertedFigure(std::int32_t figure) {
  // The list has room for one figure per record.
  if (converted_.size() < Count()) converted_.push_back(figure);
}

// reference is a place in the order of conversion here, not a figure number as in FindSerial.
std::int32_t CLegacyFigurePlacements::GetConvertedFigure(std::int32_t reference) const {
  return reference >= 0 && reference < static_cast<std::int32_t>(converted_.size())
             ? converted_[static_cast<std::size_t>(reference)]
             : -1;
}

// Several records may name the same figure; the first in table order that Find has met wins.
std::int32_t CLegacyFigurePlacements::FindSerial(std::int32_t reference) const {
  for (std::size_t i = 0; i < serials_.size(); ++i) {
    const Placement* p = const_cast<CLegacyFigurePlacements*>(this)->At(static_cast<std::int32_t>(i));
    if (p && p->figure == reference && serials_[i] >= 0) return serials_[i];
  }
  return -1;
}

}  // namespace mavo::ovmavo

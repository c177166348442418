#include "editor-control/docfile/oldformat/old_frame_blocks.h"

#include <algorithm>

#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/frame_text_layout_records.h"

namespace mavo::ovmavo::oldformat {
namespace {

// The tail every box and merge-frame record ends with.
constexpr std::size_t kTailAt = 96;
constexpr std::size_t kFirstWordAt = kTailAt;
constexpr std::size_t kKindAt = kTailAt + 6;
constexpr std::size_t kTextsAt = kTailAt + 68;
// The text block's runs after its word, each a field of the record.
constexpr std::size_t kTextRuns[][2] = {{kTextsAt + 2, 8}, {kTextsAt + 10, 32}, {kTextsAt + 42, 72}, {kTextsAt + 114, 128}};
constexpr std::size_t kTableAt = kTailAt + 316;
constexpr std::size_t kStyleAt = kTableAt;
constexpr std::size_t kValuesAt = kTableAt + 2;
constexpr std::size_t kCountAt = kTableAt + 8;
constexpr std::size_t kStopsAt = kTableAt + 16;
constexpr std::size_t kStopSize = 6;
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kLastPosition = 100;
// Stops whose colours are exchanged back on writing.
constexpr std::size_t kWrittenBackStops = 101;
constexpr std::int32_t kHighestStyle = 4;

std::int32_t WhiteForBlack(std::int32_t colour) {
  if (colour == 0) return kWhite;
  return colour == kWhite ? 0 : colour;
}

}  // namespace

OldTextBlock ReadTextBlock(const FixedRecord& record) {
  OldTextBlock b;
  b.word = static_cast<std::int16_t>(record.Value(kTextsAt));
  std::size_t at = 0;
  for (const auto& [offset, size] : kTextRuns) {
    const auto run = record.Raw(offset);
    std::copy_n(run.begin(), std::min(run.size(), size), b.runs.begin() + static_cast<std::ptrdiff_t>(at));
    at += size;
  }
  return b;
}

void WriteTextBlock(const OldTextBlock& b, FixedRecord& record) {
  record.Put(kTextsAt, b.word);
  std::size_t at = 0;
  for (const auto& [offset, size] : kTextRuns) {
    const auto run = record.Raw(offset);
    std::copy_n(b.runs.begin() + static_cast<std::ptrdiff_t>(at), std::min(run.size(), size), run.begin());
    at += size;
  }
}

OldFillTable ReadFillTable(const FixedRecord& record) {
  OldFillTable t;
  t.kind = static_cast<std::int16_t>(record.Value(kKindAt));
  t.colour = ReadBoxBackground(record);
  const std::int32_t style = record.Value(kStyleAt);
  t.style = style >= 0 && style <= kHighestStyle ? style + 1 : 1;
  for (std::size_t i = 0; i < t.values.size(); ++i) t.values[i] = record.Value(kValuesAt + 2 * i);
  const std::int32_t count = record.Value(kCountAt);
  for (std::size_t i = 0; i < OldFillTable::kStopCount; ++i) {
    const std::size_t at = kStopsAt + kStopSize * i;
    t.stop[i] = {record.Value(at), WhiteForBlack(record.Value(at + 2))};
  }
  // A run needs both ends: fewer stops make one from black to white.
  if (count < 2) {
    t.stop[0] = {0, 0};
    t.stop[1] = {kLastPosition, kWhite};
  } else if (count == 2) {
    t.stop[0].position = 0;
    t.stop[1].position = kLastPosition;
  }
  t.stops = std::max(count, 2);
  const auto kept = static_cast<std::size_t>(std::min<std::int32_t>(t.stops, OldFillTable::kStopCount));
  std::fill(t.stop.begin() + static_cast<std::ptrdiff_t>(kept), t.stop.end(), OldFillTable::Stop{});
  return t;
}

void WriteFillTable(const OldFillTable& t, FixedRecord& record) {
  record.Put(kFirstWordAt, 0);
  record.Put(kKindAt, t.kind);
  WriteBoxBackground(t.colour, record);
  record.Put(kStyleAt, t.style != 0 ? t.style - 1 : 0);
  for (std::size_t i = 0; i < t.values.size(); ++i) record.Put(kValuesAt + 2 * i, t.values[i]);
  record.Put(kCountAt, t.stops);
  for (std::size_t i = 0; i < OldFillTable::kStopCount; ++i) {
    const std::size_t at = kStopsAt + kStopSize * i;
    const OldFillTable::Stop& s = t.stop[i];
    record.Put(at, s.position);
    record.Put(at + 2, i < kWrittenBackStops ? WhiteForBlack(s.colour) : s.colour);
  }
}

}  // namespace mavo::ovmavo::oldformat

/*
 * Moves a frame's text block, fill table and line settings between their structures and the tail
 * of a box or merge-frame record. Readers and writers come in pairs that share the offsets below;
 * the readers scale lengths up and unfold line kinds, and the writers turn them back into the
 * record's terms. The fill table's kind and the line settings' link are the same word of the
 * record, so after both writers have run it holds what the later one put there.
 */
#include "editor-control/docfile/oldformat/old_frame_blocks.h"

#include <algorithm>
#include <cstdlib>

#include "editor-control/attributes/frame_line_settings.h"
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
// The line layout in the tail, and the word before the table that carries
// the line settings' first flag.
constexpr std::size_t kLineAt = kTailAt + 32;
constexpr std::size_t kLineByte2At = kLineAt + 2;
constexpr std::size_t kLineByte3At = kLineAt + 3;
constexpr std::size_t kLineWord4At = kLineAt + 4;
constexpr std::size_t kLineKAt = kLineAt + 6;
constexpr std::size_t kLineLAt = kLineAt + 8;
constexpr std::size_t kLineValuesAt = kLineAt + 10;
constexpr std::size_t kLinePAt = kLineAt + 18;
constexpr std::size_t kLineLastAt = kLineAt + 32;
constexpr std::size_t kFirstFlagAt = kTableAt - 2;
// Lengths the layout keeps in fiftieths and tenths of the frame's units.
constexpr std::int32_t kWideScale = 50;
constexpr std::int32_t kNarrowScale = 10;
// Line kinds the older layout folds into one value.
constexpr std::int32_t kKindWithExtra = 4;
constexpr std::int32_t kKindSecondStyle = 5;
// The order matters: a kind's place plus 1 is the kind it unfolds to, and the writer indexes the
// array with that kind less 1.
constexpr std::int32_t kKindFolded[] = {9, 10, 11};
constexpr std::int32_t kKindsPairedBySide[] = {12, 22};
constexpr std::int32_t kUnfoldedI = 15;
constexpr std::int32_t kUnfoldedB = 2;
constexpr std::int32_t kMarkedB = 1;

// A length back to the layout's scale, rounded; a length that is not 0
// never becomes 0.
std::int32_t Unscale(std::int32_t v, std::int32_t divisor) {
  if (v == 0) return 0;
  // Widened first because the magnitude of the lowest 32-bit value does not fit 32 bits. With
  // divisor 50, 20 gives 1, 120 gives 2, 125 gives 3 and -125 gives -3.
  const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(v));
  const std::int64_t q = magnitude < divisor ? 1 : (magnitude + divisor / 2) / divisor;
  return static_cast<std::int32_t>(v < 0 ? -q : q);
}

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
    // Advances by the listed size even if the record's run is shorter, so the runs begin at 0, 8,
    // 40 and 112 and the writer finds each at the same place.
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
  // Stored styles 0 to 4 become 1 to 5; anything else becomes 1, which the writer stores as 0.
  t.style = style >= 0 && style <= kHighestStyle ? style + 1 : 1;
  for (std::size_t i = 0; i < t.values.size(); ++i) t.values[i] = record.Value(kValuesAt + 2 * i);
  const std::int32_t count = record.Value(kCountAt);
  for (std::size_t i = 0; i < OldFillTable::kStopCount; ++i) {
    const std::size_t at = kStopsAt + kStopSize * i;
    t.stop[i] = {record.Value(at), WhiteForBlack(record.Value(at + 2))};
  }
  // A run needs both ends: fewer stops make one from black to white.
  if (count < 2) {
    // Set after the loop, so these colours are already in the frame's terms and are not exchanged:
    // 0 is black here.
    t.stop[0] = {0, 0};
    t.stop[1] = {kLastPosition, kWhite};
  } else if (count == 2) {
    // Two stops span the whole run: whatever positions the record gives, they become 0 and 100,
    // and the colours stay as read.
    t.stop[0].position = 0;
    t.stop[1].position = kLastPosition;
  }
  t.stops = std::max(count, 2);
  const auto kept = static_cast<std::size_t>(std::min<std::int32_t>(t.stops, OldFillTable::kStopCount));
  // Stops past the count are cleared, since comparing two tables compares the whole array. A count
  // of 3 clears indexes 3 to 103; a count of 104 or more clears none.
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

FrameLineSettings ReadLineSettings(const FixedRecord& record) {
  FrameLineSettings s;
  // One offset can hold several packed values, which the second argument tells apart: 0, 10 and 12
  // here. A stored length of 3 becomes 150, which the writer takes back to 3.
  s.a = record.Value(kLineAt, 0) * kWideScale;
  s.b = record.Value(kLineAt, 10);
  s.c = record.Value(kLineAt, 12);
  s.d = record.Value(kLineByte2At, 0) * kNarrowScale;
  // Not held in the record: the reader sets 1 and the writer leaves it out.
  s.e = 1;
  s.f = record.Value(kLineByte3At, 0);
  s.g = record.Value(kLineByte3At, 2);
  s.h = record.Value(kLineWord4At, 0) * kWideScale;
  s.i = record.Value(kLineWord4At, 10);
  s.j = record.Value(kLineWord4At, 14);
  s.k = record.Value(kLineKAt) * kNarrowScale;
  s.l = record.Value(kLineLAt) * kNarrowScale;
  for (std::size_t n = 0; n < s.values.size(); ++n) {
    s.values[n] = static_cast<std::uint32_t>(record.Value(kLineValuesAt + 4 * n));
  }
  for (std::size_t n = 0; n < s.p.size(); ++n) s.p[n] = record.Value(kLinePAt + 2 * n) * kWideScale;
  s.last = record.Value(kLineLastAt);
  // A nonzero i goes with a nonzero b, as the writer drops i when b is 0. This comes before the
  // unfolding, which sets b to 2 itself.
  if (s.i != 0) s.b = kMarkedB;
  if (s.g == kKindWithExtra) {
    s.extraLength = s.a;
    s.a = 0;
  } else if (s.g == kKindSecondStyle) {
    s.g = 1;
    s.secondStyle = true;
  } else if (const auto* folded = std::find(std::begin(kKindFolded), std::end(kKindFolded), s.g);
             folded != std::end(kKindFolded)) {
    // 9 becomes 1 with its length moved over; 10 and 11 become 2 and 3.
    s.g = static_cast<std::int32_t>(folded - std::begin(kKindFolded)) + 1;
    s.b = kUnfoldedB;
    s.i = kUnfoldedI;
    // h takes the length before a is cleared. Kind 9 with a stored length of 4 ends as kind 1 with
    // a 0 and h 200; kind 10 ends as 2 with both at 200.
    s.h = s.a;
    if (s.g == 1) s.a = 0;
  }
  s.link = static_cast<std::int16_t>(record.Value(kKindAt));
  s.firstFlag = record.Value(kFirstFlagAt) == 1;
  s.secondFlag = s.link != 0;
  return s;
}

void WriteLineSettings(const FrameLineSettings& s, FixedRecord& record) {
  std::int32_t a = Unscale(s.a, kWideScale);
  std::int32_t b = s.b;
  std::int32_t g = s.g;
  std::int32_t f = s.f;
  std::int32_t h = Unscale(s.h, kWideScale);
  std::int32_t i = b == 0 ? 0 : s.i;
  // Folds the kind back: 2 with b 2 and a length h of 200 goes out as 10 with a stored length of
  // 4, while h, b and i are stored as 0. Tested before the second style, so kind 1 with b 2 goes
  // out as 9 even when secondStyle is set.
  if (g >= 1 && g <= 3 && b == kUnfoldedB) {
    g = kKindFolded[g - 1];
    a = h;
    h = 0;
    b = 0;
    i = 0;
  } else if (g == 1 && s.secondStyle) {
    g = kKindSecondStyle;
  } else if (g == kKindWithExtra) {
    a = Unscale(s.extraLength, kWideScale);
  } else if (std::find(std::begin(kKindsPairedBySide), std::end(kKindsPairedBySide), g) !=
             std::end(kKindsPairedBySide)) {
    // These two kinds store f without its low bit: 1 becomes 0 and 3 becomes 2, and the reader
    // does not restore it.
    if (f == 1) f = 0;
    if (f == 3) f = 2;
  }
  record.Put(kLineAt, a, 0);
  record.Put(kLineAt, b, 10);
  record.Put(kLineAt, s.c, 12);
  record.Put(kLineByte2At, Unscale(s.d, kNarrowScale), 0);
  record.Put(kLineByte2At, 0, 7);
  record.Put(kLineByte3At, f, 0);
  record.Put(kLineByte3At, g, 2);
  record.Put(kLineWord4At, h, 0);
  record.Put(kLineWord4At, i, 10);
  record.Put(kLineWord4At, s.j, 14);
  record.Put(kLineKAt, Unscale(s.k, kNarrowScale));
  record.Put(kLineLAt, Unscale(s.l, kNarrowScale));
  for (std::size_t n = 0; n < s.values.size(); ++n) {
    record.Put(kLineValuesAt + 4 * n, static_cast<std::int32_t>(s.values[n]));
  }
  for (std::size_t n = 0; n < s.p.size(); ++n) record.Put(kLinePAt + 2 * n, Unscale(s.p[n], kWideScale));
  record.Put(kLineLastAt, s.last);
  record.Put(kFirstFlagAt, s.firstFlag ? 1 : 0);
  // Clearing secondFlag is enough to drop the link: 0 is stored whatever link holds.
  record.Put(kKindAt, s.secondFlag ? s.link : 0);
}

}  // namespace mavo::ovmavo::oldformat

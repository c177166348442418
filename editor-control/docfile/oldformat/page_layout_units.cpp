/*
 * Converts page setup between the fixed blocks of a record and the model's OldPageSetup, in both
 * directions. Record lengths become model lengths at 5/2 and go back at 2/5, while character sizes
 * have their own rounding. The read and write functions for paper, fonts and characters share the
 * same offsets and order tables, so a change to either must suit both directions. Writers return 1
 * on success or a refusal code, and make their checks before the first Put. The functions at the
 * end derive spacing ratios, tab stops and indent steps from plain numbers.
 */
#include "editor-control/docfile/oldformat/page_layout_units.h"

#include <algorithm>

#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/old_font_map.h"

namespace mavo::ovmavo::oldformat {
namespace {

// Limits in record units, applied before conversion: 4000 reads as 10000 and 16800 as 42000, which
// is also kMostPaper.
constexpr std::int32_t kLeastStoredPaper = 4000;
constexpr std::int32_t kMostStoredPaper = 16800;
constexpr std::int32_t kLeastPaper = 999;  // a page must be above it
constexpr std::int32_t kMostPaper = 42000;
constexpr std::int32_t kLeastCharSize = 176;
constexpr std::int32_t kMostCharSize = 1765;
constexpr int kOwnSizeKind = 3;

// Paper block: the flag byte's kind, orientation and carried value, then
// the two sizes and the four margins.
constexpr std::uint8_t kKindBit = 0;
constexpr std::uint8_t kOrientationBit = 4;
constexpr std::uint8_t kCarriedBit = 5;
constexpr std::size_t kFirstSizeAt = 2;
constexpr std::size_t kSecondSizeAt = 4;
constexpr std::size_t kMarginsAt = 6;  // the margins at block offsets 8, 10, 12, 14

// Character layout block.
constexpr std::size_t kGridAt = 0;
// Three count and pitch pairs of 4 bytes take offsets 0 to 11, so the line pair starts at 12.
constexpr std::size_t kLineGridAt = 12;
constexpr std::size_t kSizeBlockAt = 16;
constexpr std::uint8_t kDirectionBit = 0;
constexpr std::uint8_t kSizeKindBit = 1;
constexpr std::size_t kSizeAt = 18;
constexpr std::size_t kTwoValuesAt = 20;
constexpr std::size_t kGapsAt = 24;
constexpr std::size_t kFontCodesAt = 28;
// Relative to kFontCodesAt: codes lie at 28 to 34 and kinds at 36 to 42, right before the switches
// at 44.
constexpr std::size_t kFontKindsAt = 8;  // after the four codes
constexpr std::size_t kSwitchesAt = 44;

// Negative, so a kind has to be compared as a signed value.
constexpr std::int32_t kFontKindListed = -1;
constexpr std::int32_t kFontKindNone = 2;
constexpr std::int32_t kFontKindSecond = 3;
constexpr std::int32_t kFontKindThird = 4;

// One paper size under its record kind, its model kind and its code. No value repeats within a
// column, so a lookup by any of the three finds at most one row.
struct PaperKind {
  int record;
  int model;
  std::uint16_t code;
};
constexpr PaperKind kPaperKinds[] = {{0, 0, 20}, {1, 1, 37}, {2, 2, 36}, {3, 3, 19},
                                     {4, 7, 2571}, {5, 8, 3851}, {6, 6, 49}};
// Kinds outside the table meet here: record kind 7 reads as model kind 10, and a model kind
// without a row, such as 4, is written as 7.
constexpr int kOtherModelKind = 10;
constexpr int kOtherRecordKind = 7;
constexpr std::uint16_t kLandscapeCode = 128;

// These two kinds have a single code for both orientations, so the landscape offset is neither
// added nor recognised for them.
bool KeepsOrientation(int recordKind) { return recordKind == 4 || recordKind == 5; }

std::int32_t Clamp(std::int32_t v, std::int32_t lo, std::int32_t hi) { return std::clamp(v, lo, hi); }

// Record margins at block offsets 8, 10, 12, 14 in the model's order.
constexpr int kPortraitOrder[4] = {0, 1, 3, 2};
constexpr int kLandscapeOrder[4] = {2, 3, 0, 1};

}  // namespace

// Integer division drops the half of an odd value: 2100 gives 5250, 2101 gives 5252.
std::int32_t ReadRecordLength(std::int32_t value) { return value * 5 / 2; }

std::int32_t WriteRecordLength(std::int32_t value) { return value * 2 / 5; }

// Even sizes convert exactly. An odd one loses a half, which is rounded up only when the remainder
// passes 511: 141 leaves 936, so 352 becomes 353, and WriteRecordCharSize turns 353 back into 141.
std::int32_t ReadRecordCharSize(std::int32_t size) {
  const bool roundUp = (size % 2) != 0 && (size * 720) % 1016 > 511;
  return size * 5 / 2 + (roundUp ? 1 : 0);
}

// Rounds to a whole intermediate step before scaling: 353 gives step 100, then 141. The accepted
// range spans steps 50 to 500. out is left alone on refusal.
bool WriteRecordCharSize(std::int32_t size, std::int32_t& out) {
  if (size < kLeastCharSize || size > kMostCharSize) return false;
  out = ((size * 72 + 127) / 254 * 127 + 45) / 90;
  return true;
}

// The result is in record units, as ReadCharacterBlock converts it afterwards; the defaults must
// be in those units too.
std::int32_t SizeOfKind(int kind, std::int32_t ownSize, const SizeKindDefaults& defaults) {
  switch (kind) {
    case kOwnSizeKind: return ownSize;
    case 1: return defaults.kind1;
    case 2: return defaults.kind2;
    default: return defaults.other;
  }
}

// Kind 1 gives 37 upright and 165 in landscape; an unknown kind gives 0.
std::uint16_t PaperCodeOfKind(int recordKind, bool landscape) {
  for (const PaperKind& k : kPaperKinds) {
    if (k.record != recordKind) continue;
    return static_cast<std::uint16_t>(k.code + (landscape && !KeepsOrientation(recordKind) ? kLandscapeCode : 0));
  }
  return 0;
}

int ModelPaperKind(int recordKind) {
  for (const PaperKind& k : kPaperKinds) {
    if (k.record == recordKind) return k.model;
  }
  return kOtherModelKind;
}

int RecordPaperKind(int modelKind) {
  for (const PaperKind& k : kPaperKinds) {
    if (k.model == modelKind) return k.record;
  }
  return kOtherRecordKind;
}

// The reverse of PaperCodeOfKind. Both outputs stay untouched when the code is unknown.
bool KindOfPaperCode(std::uint16_t code, int& recordKind, bool& landscape) {
  for (const PaperKind& k : kPaperKinds) {
    if (code == k.code) {
      recordKind = k.record;
      landscape = false;
      return true;
    }
    if (!KeepsOrientation(k.record) && code == k.code + kLandscapeCode) {
      recordKind = k.record;
      landscape = true;
      return true;
    }
  }
  return false;
}

void ReadPaperBlock(const FixedRecord& record, std::size_t at, bool invert, OldPageSetup& out) {
  out.recordKind = record.Value(at, kKindBit);
  // invert flips the stored orientation; WritePaperBlock needs the same invert value to get the
  // same bit back.
  out.landscape = (record.Value(at, kOrientationBit) != 0) != invert;
  out.carried = static_cast<std::uint8_t>(record.Value(at, kCarriedBit));
  const std::int32_t first = ReadRecordLength(Clamp(record.Value(at + kFirstSizeAt), kLeastStoredPaper, kMostStoredPaper));
  const std::int32_t second =
      ReadRecordLength(Clamp(record.Value(at + kSecondSizeAt), kLeastStoredPaper, kMostStoredPaper));
  // The sizes are stored in upright order. Stored 8400 and 11880 give 21000 by 29700 upright, and
  // 29700 by 21000 in landscape.
  out.width = out.landscape ? second : first;
  out.height = out.landscape ? first : second;
  const int (&order)[4] = out.landscape ? kLandscapeOrder : kPortraitOrder;
  for (int i = 0; i < 4; ++i) {
    out.margins[order[i]] = ReadRecordLength(record.Value(at + kMarginsAt + 2 * static_cast<std::size_t>(i)));
  }
}

int WritePaperBlock(const OldPageSetup& setup, bool invert, int refusal, FixedRecord& record, std::size_t at) {
  const auto fits = [](std::int32_t v) { return v > kLeastPaper && v <= kMostPaper; };
  // Accepts 1000 to 42000. The test comes before the first Put, so a refused setup leaves the
  // record as it was.
  if (!fits(setup.width) || !fits(setup.height)) return refusal;
  record.Put(at, setup.recordKind, kKindBit);
  record.Put(at, setup.landscape != invert ? 1 : 0, kOrientationBit);
  record.Put(at, setup.carried, kCarriedBit);
  const std::int32_t first = setup.landscape ? setup.height : setup.width;
  const std::int32_t second = setup.landscape ? setup.width : setup.height;
  record.Put(at + kFirstSizeAt, WriteRecordLength(first));
  record.Put(at + kSecondSizeAt, WriteRecordLength(second));
  const int (&order)[4] = setup.landscape ? kLandscapeOrder : kPortraitOrder;
  for (int i = 0; i < 4; ++i) {
    record.Put(at + kMarginsAt + 2 * static_cast<std::size_t>(i),
                                      WriteRecordLength(setup.margins[order[i]]));
  }
  return 1;
}

void ReadFontBlock(const FixedRecord& record, std::size_t at, OldFontMap* fonts, std::uint16_t (&out)[4]) {
  for (std::size_t i = 0; i < 4; ++i) {
    const std::int32_t code = record.Value(at + 2 * i);
    switch (record.Value(at + kFontKindsAt + 2 * i)) {
      case kFontKindListed:
        // Without a font map a listed code reads as no font, as does an unknown kind.
        out[i] = fonts ? fonts->ResolveOldFont(static_cast<std::uint16_t>(code)) : kNoFontId;
        break;
      case kFontKindSecond: out[i] = kSecondDefaultFontId; break;
      case kFontKindThird: out[i] = kThirdDefaultFontId; break;
      default: out[i] = kNoFontId; break;
    }
  }
}

// Looks up all four fonts before storing any, so a refusal on the last one leaves the record
// unchanged. The map is needed only for ids other than the three fixed ones.
int WriteFontBlock(const std::uint16_t (&ids)[4], OldFontMap* fonts, FixedRecord& record, std::size_t at) {
  std::int32_t codes[4] = {};
  std::int32_t kinds[4] = {};
  for (std::size_t i = 0; i < 4; ++i) {
    switch (ids[i]) {
      case kThirdDefaultFontId: kinds[i] = kFontKindThird; break;
      case kSecondDefaultFontId: kinds[i] = kFontKindSecond; break;
      case kNoFontId: kinds[i] = kFontKindNone; break;
      default: {
        std::uint16_t number = 0;
        int flag1 = 0, flag2 = 0;
        if (!fonts || fonts->FindOldFontNumber(ids[i], 0, 0, number, flag1, flag2) != 1) return kFontNotListed;
        codes[i] = number;
        kinds[i] = kFontKindListed;
      }
    }
  }
  for (std::size_t i = 0; i < 4; ++i) {
    record.Put(at + 2 * i, codes[i]);
    record.Put(at + kFontKindsAt + 2 * i, kinds[i]);
  }
  return 1;
}

void ReadCharacterBlock(const FixedRecord& record, std::size_t at, const SizeKindDefaults& sizes, OldFontMap* fonts,
                        OldPageSetup& out) {
  for (std::size_t i = 0; i < 3; ++i) {
    out.charCounts[i] = record.Value(at + kGridAt + 4 * i);
    out.charPitches[i] = ReadRecordLength(record.Value(at + kGridAt + 4 * i + 2));
  }
  out.lineCount = record.Value(at + kLineGridAt);
  out.linePitch = ReadRecordLength(record.Value(at + kLineGridAt + 2));
  out.vertical = record.Value(at + kSizeBlockAt, kDirectionBit) != 0;
  out.sizeKind = record.Value(at + kSizeBlockAt, kSizeKindBit);
  // A size kind other than 3 ignores the stored size and takes its default.
  out.charSize = ReadRecordCharSize(SizeOfKind(out.sizeKind, record.Value(at + kSizeAt), sizes));
  out.twoValueLength = ReadRecordLength(record.Value(at + kTwoValuesAt));
  out.twoValueCount = record.Value(at + kTwoValuesAt + 2);
  for (std::size_t i = 0; i < 2; ++i) out.columnGaps[i] = ReadRecordLength(record.Value(at + kGapsAt + 2 * i));
  ReadFontBlock(record, at + kFontCodesAt, fonts, out.fonts);
  for (std::uint8_t i = 0; i < 4; ++i) out.switches[i] = static_cast<std::uint8_t>(record.Value(at + kSwitchesAt, i));
}

int WriteCharacterBlock(const OldPageSetup& setup, OldFontMap* fonts, FixedRecord& record, std::size_t at) {
  // A font the table lacks refuses the block before anything is written.
  if (const int written = WriteFontBlock(setup.fonts, fonts, record, at + kFontCodesAt); written != 1) return written;
  std::int32_t size = 0;
  // The size was checked by the caller, which knows its refusal code.
  static_cast<void>(WriteRecordCharSize(setup.charSize, size));
  for (std::size_t i = 0; i < 3; ++i) {
    record.Put(at + kGridAt + 4 * i, setup.charCounts[i]);
    record.Put(at + kGridAt + 4 * i + 2, WriteRecordLength(setup.charPitches[i]));
  }
  record.Put(at + kLineGridAt, setup.lineCount);
  record.Put(at + kLineGridAt + 2, WriteRecordLength(setup.linePitch));
  record.Put(at + kSizeBlockAt, setup.vertical ? 1 : 0, kDirectionBit);
  // The size is written as the setup's own whatever sizeKind was read, so a size that came from a
  // default is stored explicitly.
  record.Put(at + kSizeBlockAt, kOwnSizeKind, kSizeKindBit);
  record.Put(at + kSizeAt, size);
  record.Put(at + kTwoValuesAt, WriteRecordLength(setup.twoValueLength));
  record.Put(at + kTwoValuesAt + 2, setup.twoValueCount);
  for (std::size_t i = 0; i < 2; ++i) {
    record.Put(at + kGapsAt + 2 * i, WriteRecordLength(setup.columnGaps[i]));
  }
  for (std::uint8_t i = 0; i < 4; ++i) {
    record.Put(at + kSwitchesAt, setup.switches[i] ? 1 : 0, i);
  }
  return 1;
}

// Gives the pitch beyond half the size in 1024ths of that half: pitch 250 at size 400 gives 256,
// pitch 200 gives 0, and a tighter pitch a negative ratio. Sizes below 2 are refused, as the half
// would be a zero divisor.
bool PitchRatio(std::int32_t pitch, std::int32_t size, std::int32_t& ratio) {
  const std::int32_t half = size / 2;
  if (half < 1) return false;
  ratio = static_cast<std::int32_t>((static_cast<std::int64_t>(pitch) - half) * 1024 / half);
  return true;
}

bool ColumnRatio(std::int32_t width, std::int32_t count, std::int32_t pitch, std::int32_t size, std::int32_t& ratio) {
  if (size / 2 < 1) return false;
  // Lowers the count until that many pitches fit the width, but never below 1, then shares the
  // width among them. Width 1000, count 6 and pitch 200 leave 5 columns of 200.
  std::int32_t n = std::max(count, 1);
  while (n > 1 && static_cast<std::int64_t>(n) * pitch > width) --n;
  return PitchRatio(width / n, size, ratio);
}

void TabStopsOfPitch(std::uint8_t pitch, std::uint8_t (&stops)[32]) {
  // Stops are counted from 0: pitch 4 gives 3, 7 and so on up to 127. Pitch 8 is the largest whose
  // last stop, 255, still fits a byte.
  for (int i = 0; i < 32; ++i) stops[i] = static_cast<std::uint8_t>(pitch * (i + 1) - 1);
}

std::size_t IndentStepsOf(const std::uint8_t* stored, std::size_t count, std::int32_t (&steps)[12]) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < count && i < 12; ++i) {
    const std::int32_t step = stored[i] + 1;
    // The list ends at the first step that does not grow: stored 3, 7, 7, 11 gives 4 and 8 and
    // returns 2. Entries of steps from the returned count on are not set.
    if (n > 0 && step <= steps[n - 1]) break;
    steps[n++] = step;
  }
  return n;
}

}  // namespace mavo::ovmavo::oldformat

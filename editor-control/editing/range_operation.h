#pragma once
// The numbered operations of one range and the records the automation
// members fill for them. Operations 0-6 answer through a 32-bit code as well
// as through their result; the others take the record of their number.

#include <cstdint>
#include <string>

namespace mavo::ovmavo {

namespace range_op {
inline constexpr std::int32_t kCopy = 0;
inline constexpr std::int32_t kCut = 1;
inline constexpr std::int32_t kClear = 2;
// Clear targets 1-4 run 3-6; a block cut clears with kind 7.
inline constexpr std::int32_t kClearFirstTarget = 3;
inline constexpr std::int32_t kClearLastTarget = 6;
inline constexpr std::int32_t kBlockCutClear = 7;
inline constexpr std::int32_t kSetRuby = 14;
inline constexpr std::int32_t kSetCharacterField = 16;
inline constexpr std::int32_t kSetNumeralField = 17;
inline constexpr std::int32_t kSetDateField = 18;
inline constexpr std::int32_t kSetTimeField = 19;
inline constexpr std::int32_t kSetDocumentInfoField = 20;
inline constexpr std::int32_t kSetPageNumberField = 21;
inline constexpr std::int32_t kCancelRuby = 22;
inline constexpr std::int32_t kSetIndexEntry = 23;
inline constexpr std::int32_t kCancelIndexEntry = 24;
inline constexpr std::int32_t kCancelField = 122;
inline constexpr std::int32_t kCancelEvenlySpacing = 124;
inline constexpr std::int32_t kConvertCode = 125;
inline constexpr std::int32_t kChangeCharacterField = 171;
inline constexpr std::int32_t kChangePageNumberField = 176;
inline constexpr std::int32_t kWholeLineSpacing = 177;
inline constexpr std::int32_t kGetFirstField = 178;
inline constexpr std::int32_t kChangePageStyle = 179;
inline constexpr std::int32_t kPrintOut = 183;
inline constexpr std::int32_t kRulerTabs = 184;
inline constexpr std::int32_t kRulerIndents = 185;
inline constexpr std::int32_t kIsExecutable = 186;
inline constexpr std::int32_t kCharSizePlus = 187;
inline constexpr std::int32_t kCharSpaceMinus = 190;
inline constexpr std::int32_t kLineSpacingPlus = 191;
inline constexpr std::int32_t kLineSpacingMinus = 192;
inline constexpr std::int32_t kIndentPlus = 193;
inline constexpr std::int32_t kIndentMinus = 194;
inline constexpr std::int32_t kIndentJumpRight = 195;
inline constexpr std::int32_t kIndentJumpLeft = 196;
inline constexpr std::int32_t kOverlaySet = 199;
inline constexpr std::int32_t kSetCross = 200;
inline constexpr std::int32_t kCancelCross = 201;
inline constexpr std::int32_t kCancelCorrection = 203;
inline constexpr std::int32_t kCorrectionDelete = 204;
inline constexpr std::int32_t kSetHyperlink = 205;
inline constexpr std::int32_t kCancelHyperlink = 206;
inline constexpr std::int32_t kHasHyperlink = 207;
inline constexpr std::int32_t kGetHyperlink = 208;
inline constexpr std::int32_t kChangeHyperlink = 209;
inline constexpr std::int32_t kSortLine = 210;

// Codes of operations 0-6.
inline constexpr std::int32_t kDone = 1;
inline constexpr std::int32_t kNoCorners = -7;
inline constexpr std::int32_t kUnitRefused = -19;
inline constexpr std::int32_t kInconsistent = -90;
inline constexpr std::int32_t kNothingToTransfer = -98;
inline constexpr std::int32_t kRecordedBlock = -99;

// The document state bit under which blocks are neither copied nor cut.
inline constexpr std::uint32_t kCorrectionsRecorded = 0x2;

// The character attribute operations the style engine takes over a range:
// sets, cancels, the codes without an attribute, and the steps.
[[nodiscard]] constexpr bool IsCharacterCommand(std::int32_t op) {
  switch (op) {
    case 25: case 27: case 29: case 30: case 32: case 33: case 35: case 36: case 38: case 39: case 41: case 43:
    case 44: case 45: case 47: case 48: case 49: case 52: case 53: case 54: case 56: case 57: case 59: case 60:
    case 62: case 63: case 65: case 66: case 68: case 69: case 71: case 72: case 74: case 75: case 77: case 78:
    case 80: case 81: case 83: case 86: case 88: case 89: case 91: case 92: case 94: case 95: case 97: case 98:
    case 100: case 101: case 104: case 109: case 110: case 111: case 112: case 113: case 114: case 116: case 117:
    case 119: case 180: case 182: case 198:
      return true;
    default:
      return op >= kCharSizePlus && op <= kCharSpaceMinus;
  }
}

// The paragraph commands of the ruler and of the paragraph steps.
[[nodiscard]] constexpr bool IsParagraphCommand(std::int32_t op) {
  return op == kRulerTabs || op == kRulerIndents || (op >= kLineSpacingPlus && op <= kIndentJumpLeft);
}
}  // namespace range_op

// Records of the numbered operations; 16-bit fields are signed. The element
// operations take the element accessors' own records.
struct RangeCodeConversionRecord {
  std::int16_t roman = 0, space = 0, numeric = 0, symbol = 0, kana = 0, kanji = 0;
  [[nodiscard]] bool AllZero() const { return (roman | space | numeric | symbol | kana | kanji) == 0; }
};

struct RangeLineSpacingRecord {
  std::int32_t totalTimes100 = 0;
  std::int32_t result = 0;
};

struct RangePageStyleRecord {
  std::int32_t styleId = 0;
  std::int32_t result = 0;
};

struct RangePrintRecord {
  std::int32_t copies = 0;
  std::int32_t simplePrint = 0;
  std::int16_t fieldPrint = 0;
  std::int16_t fillRangeMode = 0;
  std::int32_t fromRecord = 0;
  std::int32_t toRecord = 0;
  std::int32_t printToFile = 0;
  std::int32_t result = 0;
};

// What the print queue gets for the pages of a range: pages are one-based;
// the constant fields are those the range's print always asks for.
struct RangePrintRequest {
  std::int16_t kind = 1;
  std::int32_t firstPage = 0;
  std::int32_t lastPage = 0;
  std::int32_t copies = 1;
  std::int32_t simplePrint = 0;
  std::int32_t initialPageNumber = 1;
  std::int32_t addPageNumber = 0;
  std::int16_t objectPage = 0;
  std::int32_t reversePrint = 0;
  std::int16_t fieldPrint = 0;
  std::int16_t fillRangeMode = 0;
  std::int32_t fromRecord = 0;
  std::int32_t toRecord = 0;
  std::int32_t foreground = 1;
  std::int32_t printToFile = 0;
};

struct RangeCheckRecord {
  std::int16_t command = 0;
  const std::int32_t* extras = nullptr;
  std::int16_t extraCount = 0;
  std::int32_t result = 0;
};

struct RangeOverlayRecord {
  std::int16_t mode = 0;
  std::int32_t result = 0;
};

struct RangeCrossRecord {
  std::int32_t numeral = 0, alphabet = 0, japanese = 0;
  std::int32_t length = 0;
};

// Op 208: the worker fills the three texts.
struct RangeHyperlinkReadRecord {
  std::u16string caption, address, subAddress;
};

// The first field of a range (op 178): its element kind and values as the
// field stores them.
struct RangeFieldReadRecord {
  static constexpr int kMostValues = 12;
  std::int32_t kind = 0;
  std::int16_t assignment = 0;
  std::int16_t position = 0;
  std::int32_t insertSpecification = 0;
  std::int32_t insertItem = 0;
  std::u16string keyWord;
  std::u16string name;  // the page decoration or the item name
  std::int16_t values[kMostValues] = {};
};

struct RangeSortRecord {
  std::int32_t sortType = 0;
  std::int32_t sortOrder = 0;
  std::int32_t result = 0;
};

}  // namespace mavo::ovmavo

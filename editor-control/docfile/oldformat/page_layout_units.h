#pragma once
// The units and blocks the older format's page layout and page style
// records share: lengths and character sizes in 1/40 mm, the paper block
// with its paper kinds, the font block, the character and line grids. Each
// block is read from and written to a decoded record at the block's offset,
// through an OldPageSetup that the model's page styles are filled from.

#include <cstddef>
#include <cstdint>

namespace mavo::ovmavo::oldformat {

class FixedRecord;
class OldFontMap;

// Refusals of the writers, and the read of a record that divides by 0.
inline constexpr int kLayoutSizeOutOfRange = -184;
inline constexpr int kLayoutRatiosDiffer = -185;
inline constexpr int kLayoutCountOutOfRange = -186;
inline constexpr int kStyleSizeOutOfRange = -188;
inline constexpr int kStyleRatiosDiffer = -189;
inline constexpr int kStyleCountOutOfRange = -190;
inline constexpr int kLayoutPaperOutOfRange = -211;
inline constexpr int kStylePaperOutOfRange = -212;
inline constexpr int kDamagedLayout = -2;
inline constexpr int kFontNotListed = -32;

// Fonts of the model that stand for no font table entry.
inline constexpr std::uint16_t kNoFontId = 0xFFFF;          // -1
inline constexpr std::uint16_t kSecondDefaultFontId = 0xFFFE;  // -2
inline constexpr std::uint16_t kThirdDefaultFontId = 0xFFFD;   // -3

[[nodiscard]] std::int32_t ReadRecordLength(std::int32_t value);
[[nodiscard]] std::int32_t WriteRecordLength(std::int32_t value);
// s * 5 / 2, one more when s is odd and (s * 720) mod 1016 is above 511.
[[nodiscard]] std::int32_t ReadRecordCharSize(std::int32_t size);
// False for a size outside 176-1765 hundredths of a millimetre.
[[nodiscard]] bool WriteRecordCharSize(std::int32_t size, std::int32_t& out);

// The sizes (1/40 mm) of the size kinds 1, 2 and any other but 3.
struct SizeKindDefaults {
  std::int32_t kind1 = 101;
  std::int32_t kind2 = 169;
  std::int32_t other = 135;
};
// The record size a size block of this kind stands for.
[[nodiscard]] std::int32_t SizeOfKind(int kind, std::int32_t ownSize, const SizeKindDefaults& defaults);

// The print manager's paper code of a record's paper kind: 128 more when
// landscape, except for kinds 4 and 5.
[[nodiscard]] std::uint16_t PaperCodeOfKind(int recordKind, bool landscape);
// The model's paper kind of a record's, and back (the model's 10 is kind 7).
[[nodiscard]] int ModelPaperKind(int recordKind);
[[nodiscard]] int RecordPaperKind(int modelKind);
// The record kind and orientation of a print-manager paper code; false for
// a code no kind gives.
[[nodiscard]] bool KindOfPaperCode(std::uint16_t code, int& recordKind, bool& landscape);

// One page's setup as the records hold it, in the model's units.
struct OldPageSetup {
  // Paper.
  int recordKind = 0;
  bool landscape = false;
  std::uint8_t carried = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t margins[4] = {};  // top, bottom, left, right
  // Character layout.
  bool vertical = false;  // the direction byte
  int sizeKind = 3;
  std::int32_t charSize = 0;
  std::int32_t charCounts[3] = {};   // characters per line for one, two, three columns
  std::int32_t charPitches[3] = {};  // their stored pitches, 1/100 mm
  std::int32_t lineCount = 0;
  std::int32_t linePitch = 0;
  std::int32_t twoValueLength = 0;
  std::int32_t twoValueCount = 0;
  std::int32_t columnGaps[2] = {};
  std::uint16_t fonts[4] = {kNoFontId, kNoFontId, kNoFontId, kNoFontId};
  std::uint8_t switches[4] = {};
};

// Where the blocks lie in a record: the paper block, and the character
// layout (grid, line grid, size, two values, gaps, fonts, switches).
struct LayoutOffsets {
  std::size_t paper;
  std::size_t characters;
};
// A page style slot, and the two records of the document layout.
inline constexpr LayoutOffsets kPageStyleOffsets = {40, 56};
inline constexpr LayoutOffsets kDocumentOffsets = {0, 0};

// The paper block: sizes clamped to 4000-16800 before the unit change; the
// landscape orientation swaps the sizes and takes the margins at 12, 14, 8,
// 10 (else 8, 10, 14, 12). invert flips the stored orientation.
void ReadPaperBlock(const FixedRecord& record, std::size_t at, bool invert, OldPageSetup& out);
// 1, or refusal for a width or height not above 999 or above 42000.
[[nodiscard]] int WritePaperBlock(const OldPageSetup& setup, bool invert, int refusal, FixedRecord& record,
                                  std::size_t at);

// Four font codes and then their four kinds: kind -1 an old font number
// (through the map; one it cannot resolve reads as none), 3 font -2, 4 font
// -3, others none.
void ReadFontBlock(const FixedRecord& record, std::size_t at, OldFontMap* fonts, std::uint16_t (&out)[4]);
// 1, or -32 (the record untouched) for a font the map does not hold.
[[nodiscard]] int WriteFontBlock(const std::uint16_t (&ids)[4], OldFontMap* fonts, FixedRecord& record, std::size_t at);

// The character layout block, the size by its kind; fonts through the map
// (kind -1 an old font number, 3 font -2, 4 font -3, others none; a number
// the map cannot resolve reads as none).
void ReadCharacterBlock(const FixedRecord& record, std::size_t at, const SizeKindDefaults& sizes, OldFontMap* fonts,
                        OldPageSetup& out);
// 1, or -32 for a font the map does not hold.
[[nodiscard]] int WriteCharacterBlock(const OldPageSetup& setup, OldFontMap* fonts, FixedRecord& record,
                                      std::size_t at);

// The one-column pitch ratio of a stored pitch (1/100 mm) over a size:
// ((pitch - size / 2) * 1024) / (size / 2); false for a size under 2.
[[nodiscard]] bool PitchRatio(std::int32_t pitch, std::int32_t size, std::int32_t& ratio);
// The ratio at which count characters fill width, the count lowered until
// they fit at the stored pitch, 1 at the least; false for a size under 2.
[[nodiscard]] bool ColumnRatio(std::int32_t width, std::int32_t count, std::int32_t pitch, std::int32_t size,
                               std::int32_t& ratio);

// The tab stops of a pitch: p * (i + 1) - 1 for the 32 stops.
void TabStopsOfPitch(std::uint8_t pitch, std::uint8_t (&stops)[32]);
// The outline indent steps: each stored value plus 1, strictly rising, at
// most 12; a step not above the last ends the list.
[[nodiscard]] std::size_t IndentStepsOf(const std::uint8_t* stored, std::size_t count, std::int32_t (&steps)[12]);

}  // namespace mavo::ovmavo::oldformat

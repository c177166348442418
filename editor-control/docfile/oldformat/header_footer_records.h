#pragma once
// Headers and footers as the older format keeps them: four slots of at most
// 50 bytes of Shift-JIS, each with the part it fills (first, second, third)
// and the pages it shows on, field codes written as a percent sign and a
// letter. Here the slots are read and written, planned into the model's
// decorations (parts and leaders, or one part with its alignment) and back,
// and the field letters found and made.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {
class CTextStoreTable;
struct PageDecorationEntry;
}  // namespace mavo::ovmavo

namespace mavo::ovmavo::oldformat {

class FixedRecord;
class OldDocumentSide;
class OldFontMap;

inline constexpr int kSlotCount = 4;
inline constexpr std::size_t kMostSlotTextBytes = 50;
inline constexpr std::uint8_t kEmptyPart = 3;
inline constexpr std::uint8_t kAllPages = 2;

struct HeaderSlot {
  std::uint8_t part = kEmptyPart;  // 0 first, 1 second, 2 third, 3 empty
  std::uint8_t page = kAllPages;   // 0 pages of the first kind, 1 of the second, 2 all
  std::string text;                // Shift-JIS, no terminator

  bool operator==(const HeaderSlot&) const = default;
};

struct HeaderBlock {
  std::int32_t distance = 0;  // hundredths of a millimetre
  HeaderSlot slots[kSlotCount];
};

// The header block of a page style slot, and its footer block.
inline constexpr std::size_t kPageStyleHeaderAt = 204;
inline constexpr std::size_t kPageStyleFooterAt = 422;

// A distance with bit 0x40000000 reads 0; others by their absolute value.
// A slot's text ends at its zero, or at its 51 bytes when it has none.
void ReadHeaderBlock(const FixedRecord& record, std::size_t at, HeaderBlock& out);
// Texts cut at the last whole character within 50 bytes.
void WriteHeaderBlock(const HeaderBlock& block, FixedRecord& record, std::size_t at);
// The bytes of text up to the last whole character within most bytes.
[[nodiscard]] std::string CutAtWholeCharacter(std::string_view text, std::size_t most);

// One decoration as the slots give it: its pieces in order (a part's text,
// or a leader) and its alignment.
struct DecorationPiece {
  bool leader = false;
  std::string text;

  bool operator==(const DecorationPiece&) const = default;
};
struct DecorationPlan {
  std::vector<DecorationPiece> pieces;
  std::uint8_t alignment = 0;
};
// What a header or footer block becomes: no decoration (mode 0), one (mode
// 1, value 0), or one per page kind (mode 2, value 3).
struct HeaderPlan {
  int mode = 0;
  int value = 0;
  DecorationPlan kinds[2];
};
[[nodiscard]] HeaderPlan PlanHeader(const HeaderBlock& block);

// A decoration's parts as its text splits at its leaders (at most three),
// with its alignment (255 when more than one part).
struct DecorationParts {
  std::vector<std::string> parts;
  std::uint8_t alignment = 0;
};
// The slots of a decoration and of its second page kind (or none), with
// mirroring: one part takes its alignment's part code (255 gives 0), two
// parts 0 and 2, three 0, 1 and 2; a part the second kind shares with the
// first is stored once for all pages.
void FillHeaderSlots(const DecorationParts& first, const DecorationParts* second, bool mirrored, HeaderBlock& out);

// Field letters in a decoration text: a half- or full-width percent sign
// followed by D, T, P, F or M in either case or width.
enum class FieldLetter : std::uint8_t { kDate, kTime, kPageNumber, kFileName, kHeading };
struct FoundField {
  std::size_t at = 0;  // the percent sign's unit
  FieldLetter letter = FieldLetter::kDate;
};
[[nodiscard]] std::vector<FoundField> FindFieldLetters(std::u16string_view text);
// The full-width percent sign and letter a field element is written as.
[[nodiscard]] std::u16string FieldLetterText(FieldLetter letter);
// The width in characters a field takes: D 8, T 5, P 1, F and M the bytes
// of the item's current text.
[[nodiscard]] std::int32_t FieldCharacters(FieldLetter letter, std::u16string_view itemText);
// n * pitch * 20 / reference; -1 (the default) for a reference of -1 or 0.
[[nodiscard]] std::int32_t FieldWidth(std::int32_t characters, std::int32_t pitch, std::int32_t reference);
// Half the size plus the increment: the stored value as a length for the
// pitch mode 0x200, a ratio in 1/2048 of the size for 0x100, else 102/2048.
[[nodiscard]] std::int32_t FieldPitch(std::int32_t size, std::uint16_t pitchMode, std::int32_t value);

// The header decorations (entries 1 and 2) and footer decorations (5 and 6)
// from their blocks: their texts, with leaders between the parts, the
// switches of one or two page kinds, alignment and distance; the
// percent-sign letters stay as text until MakeHeaderFooterFields. Characters
// of the external forms take the user-defined fonts of fonts (none: they
// read as spaces), as a body's characters do. 1, or -32 when a store is
// missing or refuses the text.
[[nodiscard]] int ReadHeaderFooterDecorations(const HeaderBlock& header, const HeaderBlock& footer,
                                              std::int32_t bottomMargin, std::int32_t defaultSize,
                                              PageDecorationEntry* decorations, CTextStoreTable& stores,
                                              OldFontMap* fonts = nullptr);
// The field codes of the header and footer decorations that are on made into
// fields, by the side when there is one (else page numbers only): 1, or -32
// when a store is missing or a field could not go in.
[[nodiscard]] int MakeHeaderFooterFields(const PageDecorationEntry* decorations, CTextStoreTable& stores,
                                         OldDocumentSide* side);
// The decorations as the two blocks: 1 or -32.
[[nodiscard]] int MakeHeaderFooterBlocks(const PageDecorationEntry* decorations, CTextStoreTable& stores,
                                         HeaderBlock& header, HeaderBlock& footer);
// The document's blocks as the held records keep them: a head (distance and
// the slots' part and page codes) and, when present, the slot texts.
void ReadHeaderGroup(const FixedRecord& head, const FixedRecord* strings, HeaderBlock& out);
void WriteHeaderGroup(const HeaderBlock& block, FixedRecord& head, FixedRecord& strings);

// The page-number line's mode from its position and third byte.
[[nodiscard]] int PageNumberLineMode(int position, bool thirdSet);

}  // namespace mavo::ovmavo::oldformat

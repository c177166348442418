#pragma once
// The group sequence of the document page style (document form): the
// document groups 0x1001 to 0x100D, the format part and the nine decoration
// entries, encoded against the document codec base. Unlike the other record
// codecs it keeps whole groups it does not know and writes them back. Used
// by the style records of style files, the undo image of the document page
// style and block 0x1000 of the document's view styles.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace mavo::ovmavo {

class CKeptGroupList;
class CKeyedBlobList;
struct DocumentPageStyleRecord;

namespace view_style_tag {
inline constexpr std::uint16_t kPage = 0x1001;
inline constexpr std::uint16_t kSettings = 0x1002;
inline constexpr std::uint16_t kParagraph16 = 0x1003;    // layout A, read zero-extended
inline constexpr std::uint16_t kTabPositions16 = 0x1004; // layout B
inline constexpr std::uint16_t kTabKinds = 0x1005;       // layout E
inline constexpr std::uint16_t kCharacter = 0x1006;
inline constexpr std::uint16_t kTypesetting = 0x1007;
inline constexpr std::uint16_t kLineStartForbidden = 0x1008;
inline constexpr std::uint16_t kLineEndForbidden = 0x1009;
inline constexpr std::uint16_t kDocTabs16 = 0x100A;
inline constexpr std::uint16_t kParagraph32 = 0x100B;    // layout C
inline constexpr std::uint16_t kTabPositions32 = 0x100C; // layout D
inline constexpr std::uint16_t kDocTabs32 = 0x100D;
}  // namespace view_style_tag

inline constexpr std::uint16_t kViewStyleBlockId = 0x1000;

struct ViewStyleParts {
  bool page = true;
  bool formatPart = true;
  bool decorations = true;
};

// Writes the chosen parts, the kept whole groups and the end group; size
// counts the end group. 1, or 0 when the output (4,096 bytes) is too small.
[[nodiscard]] int EncodeViewStyle(std::span<std::uint8_t> output, const DocumentPageStyleRecord& record,
                                  const CKeptGroupList* whole, const CKeyedBlobList* tails, int version,
                                  std::size_t& size, ViewStyleParts parts = {});
// Fills the record from a group sequence (the codec base first, decoration
// entries cleared). Unknown groups are kept whole when a slot is given, else
// skipped. 1, or 0 for a damaged sequence, an over-long tab or line-break
// list, or a group that cannot be kept.
[[nodiscard]] int DecodeViewStyle(std::span<const std::uint8_t> input, DocumentPageStyleRecord& record,
                                  std::unique_ptr<CKeptGroupList>* wholeSlot,
                                  std::unique_ptr<CKeyedBlobList>* tailSlot, int version, std::size_t& consumed);

}  // namespace mavo::ovmavo

#pragma once
// The hyperlink accessor: inserts a hyperlink at the caret, makes a range's
// pieces into hyperlinks, cancels them, finds the one that covers a range,
// reads and changes the one at the caret, and registers every address it
// gives in the document's link-address table.

#include <cstdint>

#include "editor-control/elements/element_accessor.h"
#include "editor-control/elements/range_wrap.h"

namespace mavo::ovmavo {

class CRangeUnit;
class CStringLinkTable;
struct CharAttr;
struct RangeHyperlinkReadRecord;

namespace hyperlink {
inline constexpr std::uint16_t kKind = 72;
inline constexpr std::uint32_t kFlags = 0x00010325;
inline constexpr std::uint32_t kLinkColour = 0x00FF0000;
// The link look's flag word: the underline kind is set, and the record was set on purpose.
inline constexpr std::uint32_t kUnderlineSet = 0x10;
inline constexpr std::uint32_t kExplicit = 0x80000000u;
inline constexpr std::int32_t kRangeInDecoration = 0x01011C22;
inline constexpr std::int32_t kCaretInDecoration = 0x01011B92;
inline constexpr std::int32_t kInArea12 = -4;
// The record of a hyperlink's header: the caption's, underlined in the link colour.
[[nodiscard]] CharAttr LinkLook(const CharAttr& caption);
}  // namespace hyperlink

class CHyperlinkAccessor final : public CElementAccessor {
 public:
  CHyperlinkAccessor(WorkJournal& journal, CEditPublic& edit);

  // At the attached caret: insert (HyperlinkRecord), cancel, test, read
  // (HyperlinkValues), change (HyperlinkValuesChange).
  [[nodiscard]] int Run(AccessorOperation op, void* record) override;
  // Over a range: set (HyperlinkRecord, its caption unused), cancel, has,
  // read (RangeHyperlinkReadRecord), change (HyperlinkChangeRecord), test.
  [[nodiscard]] int RunOnRange(AccessorOperation op, void* record, CRangeUnit& range) override;

  [[nodiscard]] int InsertAtCaret(const HyperlinkRecord& record);
  [[nodiscard]] int ApplyToRange(CRangeUnit& range, const HyperlinkRecord& record);
  [[nodiscard]] int CancelInRange(CRangeUnit& range);
  [[nodiscard]] int CancelAtCaret();
  // 0 when a hyperlink may go in at the attached caret, else the refusal.
  [[nodiscard]] std::int32_t CheckCaret();
  // The first refusal of the range's pieces, or 0.
  [[nodiscard]] std::int32_t CheckRange(CRangeUnit& range);
  // The position of the hyperlink covering the range's last piece when one
  // hyperlink covers each piece; -1 otherwise.
  [[nodiscard]] std::int32_t FindInRange(CRangeUnit& range, std::int32_t& line);
  [[nodiscard]] int Read(HyperlinkValues& out);
  [[nodiscard]] int Write(const HyperlinkValues& values, std::uint32_t mask);

 private:
  [[nodiscard]] std::int32_t CheckPiece(CEditText& text, const CEditLocation& start, const CEditLocation& end, int unit,
                                        range_wrap::Span& span);
  // The address and sub-address as parts 1 and 2 of the hyperlink at pos,
  // the header in the link look: false when a step fails.
  [[nodiscard]] bool Complete(CEditText& text, std::int32_t pos, const CharAttr& caption,
                              const HyperlinkRecord& record);
  [[nodiscard]] bool Register(const char16_t* address);
  [[nodiscard]] CStringLinkTable* Links() const;
  // The parts of the hyperlink at pos replaced as the mask says; false when none was.
  [[nodiscard]] bool ReplaceParts(CEditText& text, std::int32_t pos, const HyperlinkValues& values,
                                  std::uint32_t mask);
  void Relayout(CEditText& text, std::int32_t line);
};

}  // namespace mavo::ovmavo

#pragma once
// The element accessors of the edit commands: attached at a place of a text
// part, they insert, change, cancel or test the element of their kind there.
// Made on the stack for one operation. An accessor given the edit context
// attaches its own text to the place's page area and checks the refer point
// there; the element editing not built yet goes to a journal with the
// record's fields, and the journal's answer stands.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "editor-control/common/element_access.h"
#include "editor-control/common/work_journal.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/elements/element_records.h"

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;
class CRangeUnit;

class CElementAccessor {
 public:
  // Refusals of a refer point as the target of a reference.
  static constexpr std::int32_t kPointInNoteArea = 0x01011B8E;  // footnote area, or area kind 17
  static constexpr std::int32_t kPointInFrameText = 0x01011B8F;
  static constexpr std::int32_t kPointInDecoration = 0x01011B90;
  static constexpr std::int32_t kInArea12 = -4;  // either check
  static constexpr std::int32_t kNoNumberingAtPoint = 0x01011B8D;
  static constexpr std::int32_t kPointOnEmptyRuledRow = 0x01011B8C;
  static constexpr std::int32_t kPointInElementText = 0x01011B8B;
  static constexpr std::int32_t kPointInCorrection = 0x01011B8A;
  // Refusals of the place of a new element.
  static constexpr std::int32_t kInNoteArea = 0x01011BBD;  // footnote area, or area kind 17
  static constexpr std::int32_t kInFrameText = 0x01011B91;
  static constexpr std::int32_t kInDecoration = 0x01011B92;
  static constexpr std::int32_t kOnBlankColumn = 0x010111FD;
  static constexpr std::int32_t kOnBorderLine = 0x01010FE8;
  static constexpr std::int32_t kOutsideRestrictedSpan = 0x01010FF2;
  static constexpr std::int32_t kOnClosedHeader = 0x01011C52;
  static constexpr std::int32_t kAfterClosedElement = 0x010111FE;
  static constexpr std::int32_t kInCorrection = 0x01010FF1;
  static constexpr std::int32_t kInElementText = 0x01010FEF;
  // The check of an accessor that has no place.
  static constexpr std::int32_t kNoTarget = 0x01010001;

  CElementAccessor(AccessorKind kind, WorkJournal& journal);
  CElementAccessor(AccessorKind kind, WorkJournal& journal, CEditPublic& edit);
  // Works through a text the caller holds, on that text's edit context and
  // current line; the text stays the caller's.
  CElementAccessor(AccessorKind kind, WorkJournal& journal, CEditText& text);
  virtual ~CElementAccessor();
  CElementAccessor(const CElementAccessor&) = delete;
  CElementAccessor& operator=(const CElementAccessor&) = delete;

  // 1 when an element of the kind can be worked at the place (journal).
  [[nodiscard]] int AttachAtCaret(std::uint16_t part, std::int32_t position);
  // Attaches a text of its own to the page area of the place: 1, or 0 without
  // an edit context, without an area there, or when memory runs out.
  [[nodiscard]] int AttachAt(const CEditLocation& at);
  // The page-area kind of the attached place; 0 when not attached.
  [[nodiscard]] std::int32_t GetAreaKind() const { return text_ ? areaKind_ : 0; }
  // The record is the kind's own (element_records.h); a test takes an
  // AccessorTestRecord, answered by the place checks when they are built for
  // the kind and the accessor is attached to its place.
  [[nodiscard]] virtual int Run(AccessorOperation op, void* record);
  // The same over a range's pieces; the kinds that walk a range answer here.
  [[nodiscard]] virtual int RunOnRange(AccessorOperation op, void* record, CRangeUnit& range);
  // From the attached place to the next tab stop of its paragraph, in
  // hundredths of a millimetre, never past the end of the text body along
  // the line; a stop nearer than 10 counts the one after it. 0 without a
  // place, or in a page decoration (whose text part is not reached here).
  [[nodiscard]] int DistanceToNextTabStop(std::int32_t& distance);
  // The extent of the text body along a line of the attached text; 0 when
  // the layout does not know its area.
  [[nodiscard]] std::int32_t BodyExtentAlongLine(std::int32_t line);
  // Whether the kind's element may be inserted at the attached place: 0, or
  // the refusal. Built for numbering, references and footnotes; the other
  // kinds' tests go through Run.
  [[nodiscard]] std::int32_t CheckExecutable();
  // The kinds whose CheckExecutable and CheckMarkedPoint are built.
  [[nodiscard]] static bool ChecksItsPlace(AccessorKind kind);
  // The check of the attached place as the refer point of the kind's
  // reference: 0 when it may be one, else the refusal. A numbering
  // reference notes its target's 1-based level in Value (0 when unknown);
  // kinds without a reference allow any place.
  [[nodiscard]] std::int32_t CheckMarkedPoint();
  [[nodiscard]] std::int32_t Value() const { return value_; }
  // Where a jump from the element of the kind in the attached place's cell
  // goes (a numbering to its reference and back, a footnote mark to its
  // text and back, a page reference to its target): the part and position.
  // False when the cell holds no such element or its counterpart is gone.
  [[nodiscard]] virtual bool JumpTarget(std::uint16_t& part, std::int32_t& position);

  static std::string_view KindName(AccessorKind kind);

 protected:
  CEditPublic* Edit() const { return edit_; }
  WorkJournal& Journal() const { return journal_; }
  CEditText* Text() const { return text_; }
  const CEditLocation& Place() const { return at_; }
  // Whether a new element may go in at the place, whatever its kind.
  [[nodiscard]] std::int32_t CheckInsertAt();

 private:
  [[nodiscard]] std::string Fields(AccessorOperation op, const void* record) const;
  [[nodiscard]] std::string Step(std::string_view step) const;
  // The checks every reference target shares: the area, then a ruled-line row.
  [[nodiscard]] std::int32_t CheckReferTarget();
  [[nodiscard]] bool IsOnEmptyRuledRow();
  // The numbering whose header lies in the place's cell; its level noted.
  [[nodiscard]] std::int32_t CheckNumberingTarget();
  // A page-reference target goes in at the place: not inside another element's text.
  [[nodiscard]] std::int32_t CheckPageTarget();
  // What stands before the place in its cell.
  enum class CellBefore { kClear, kAfterClosedElement, kInCorrection, kInElement };
  [[nodiscard]] CellBefore WalkCellBeforePlace();

  AccessorKind kind_;
  WorkJournal& journal_;
  CEditPublic* edit_ = nullptr;
  std::unique_ptr<CEditText> ownText_;  // the text it attached itself
  CEditText* text_ = nullptr;
  CEditLocation at_;
  std::int32_t areaKind_ = 0;
  std::int32_t value_ = 0;
};

}  // namespace mavo::ovmavo

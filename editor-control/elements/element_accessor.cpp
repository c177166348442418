#include "editor-control/elements/element_accessor.h"

#include <array>
#include <new>

#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/elements/numbering_link_table.h"
#include "editor-control/elements/tab_distance.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/editing/area_ref.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {
namespace {

// Page-area kinds the refer-point checks name.
constexpr std::int32_t kFootnoteArea = 3;
constexpr std::int32_t kArea12 = 12;

constexpr std::uint16_t kNumberingKind = 10;
constexpr std::uint16_t kInsertionMark = 65;
constexpr std::uint16_t kDeletionMark = 66;

// Element flags the place checks read.
constexpr std::uint32_t kSteppedOver = 0x00000200;
constexpr std::uint32_t kFirstPartStartInside = 0x00100000;
constexpr std::uint32_t kClosedHeader = 0x00200000;
constexpr std::uint32_t kNothingAfterInCell = 0x00800000;
// From an element's position to the text of its first part: the header
// without its payload and the part's open tag.
constexpr std::int32_t kFirstPartTextOffset = 19;

// A reference's two tests: the place as the insertion point, and (these) as its target.
constexpr std::int32_t kReferNumberingPointTest = 3;
constexpr std::int32_t kReferPagePointTest = 5;

constexpr std::array<std::string_view, kAccessorKinds> kKindNames = {
    "Numbering",  "Footnote",       "Leader",       "VariableSpace", "NumberingReference", "PageReference",
    "CharacterField", "NumeralField", "DateField", "TimeField",     "DocumentInfoField",  "PageNumberField",
    "RectUnit",   "Ruby",           "Field",        "IndexEntry",    "MemoField",          "DocumentButton",
    "Hyperlink",
};

constexpr std::array<std::string_view, 8> kOperationNames = {"Insert", "Change", "Cancel", "Test",
                                                             "First",  "Second", "Read",   "Has"};

// Texts go in quotes, as ASCII where they can; other units as '?'.
class FieldList {
 public:
  FieldList& Number(std::int64_t n) {
    Separate();
    text_ += std::to_string(n);
    return *this;
  }
  FieldList& Text(const char16_t* s) {
    Separate();
    if (!s) {
      text_ += "none";
      return *this;
    }
    text_ += '"';
    for (; *s; ++s) text_ += *s < 0x80 ? static_cast<char>(*s) : '?';
    text_ += '"';
    return *this;
  }
  FieldList& Head(const FieldHead& h) { return Text(h.keyword).Number(h.assignment).Number(h.position); }
  std::string Take() { return std::move(text_); }

 private:
  void Separate() {
    if (!text_.empty()) text_ += ", ";
  }
  std::string text_;
};

}  // namespace

CElementAccessor::CElementAccessor(AccessorKind kind, WorkJournal& journal) : kind_(kind), journal_(journal) {}

CElementAccessor::CElementAccessor(AccessorKind kind, WorkJournal& journal, CEditPublic& edit)
    : kind_(kind), journal_(journal), edit_(&edit) {}

CElementAccessor::CElementAccessor(AccessorKind kind, WorkJournal& journal, CEditText& text)
    : kind_(kind), journal_(journal), edit_(text.GetEngine()), text_(&text) {
  at_.line = text.GetCurrentLine();
}

CElementAccessor::~CElementAccessor() = default;

std::string_view CElementAccessor::KindName(AccessorKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

std::string CElementAccessor::Step(std::string_view step) const {
  std::string s(KindName(kind_));
  s += '.';
  s += step;
  return s;
}

int CElementAccessor::AttachAtCaret(std::uint16_t part, std::int32_t position) {
  const std::string step = Step("Attach");
  return journal_.Note(step, step + "(" + std::to_string(part) + ", " + std::to_string(position) + ")") ? 1 : 0;
}

std::string CElementAccessor::Fields(AccessorOperation op, const void* record) const {
  FieldList f;
  if (!record) return f.Take();
  if (op == AccessorOperation::kTest) {
    const auto& r = *static_cast<const AccessorTestRecord*>(record);
    return f.Number(r.which).Number(r.first).Number(r.second).Take();
  }
  if (op == AccessorOperation::kCancel || op == AccessorOperation::kRead || op == AccessorOperation::kHas) {
    return f.Take();
  }
  switch (kind_) {
    case AccessorKind::kNumbering: {
      const auto& r = *static_cast<const NumberingRecord*>(record);
      return f.Number(r.formatIndex).Number(r.initialValue).Take();
    }
    case AccessorKind::kFootnote: {
      const auto& r = *static_cast<const FootnoteRecord*>(record);
      return f.Text(r.format).Number(r.initialValue).Take();
    }
    case AccessorKind::kLeader: {
      const auto& r = *static_cast<const LeaderRecord*>(record);
      return f.Number(r.kind).Number(r.lineColor).Number(r.position).Take();
    }
    case AccessorKind::kVariableSpace: {
      const auto& r = *static_cast<const VariableSpaceRecord*>(record);
      return f.Number(r.kind).Number(r.lineColor).Number(r.position).Number(r.width).Number(r.unit).Take();
    }
    case AccessorKind::kNumberingReference:
      return f.Text(static_cast<const ReferNumberingRecord*>(record)->styleSheet).Take();
    case AccessorKind::kPageReference: {
      const auto& r = *static_cast<const ReferPageRecord*>(record);
      return f.Text(r.format).Text(r.styleSheet).Take();
    }
    case AccessorKind::kCharacterField: {
      const auto& r = *static_cast<const CharacterFieldRecord*>(record);
      return f.Head(r.head).Number(r.insertSpecification).Number(r.insertItem).Take();
    }
    case AccessorKind::kNumeralField:
    case AccessorKind::kDateField:
    case AccessorKind::kTimeField: {
      const auto& r = *static_cast<const NumberFieldRecord*>(record);
      f.Head(r.common.head).Number(r.common.insertSpecification).Number(r.common.insertItem);
      for (std::int32_t i = 0; i < r.count && i < static_cast<std::int32_t>(r.values.size()); ++i) {
        f.Number(r.values[static_cast<std::size_t>(i)]);
      }
      return f.Take();
    }
    case AccessorKind::kDocumentInfoField:
    case AccessorKind::kPageNumberField: {
      const auto& r = *static_cast<const NamedFieldRecord*>(record);
      return f.Head(r.head).Text(r.name).Take();
    }
    case AccessorKind::kHyperlink: {
      const auto& r = *static_cast<const HyperlinkRecord*>(record);
      f.Text(r.caption).Text(r.address).Text(r.subAddress);
      return op == AccessorOperation::kChange ? f.Number(static_cast<const HyperlinkChangeRecord*>(record)->mask).Take()
                                              : f.Take();
    }
    case AccessorKind::kRuby: {
      const auto& r = *static_cast<const RubyRecord*>(record);
      return f.Text(r.text).Number(r.evenlySpacing).Number(r.position).Take();
    }
    case AccessorKind::kIndexEntry: {
      const auto& r = *static_cast<const IndexEntryRecord*>(record);
      return f.Text(r.reading).Number(r.parent).Take();
    }
    default: return f.Take();
  }
}

bool CElementAccessor::ChecksItsPlace(AccessorKind kind) {
  return kind == AccessorKind::kNumbering || kind == AccessorKind::kNumberingReference ||
         kind == AccessorKind::kPageReference || kind == AccessorKind::kFootnote;
}

int CElementAccessor::Run(AccessorOperation op, void* record) {
  if (op == AccessorOperation::kTest && record && text_ && ChecksItsPlace(kind_)) {
    auto& test = *static_cast<AccessorTestRecord*>(record);
    test.result = test.which == kReferNumberingPointTest || test.which == kReferPagePointTest ? CheckMarkedPoint()
                                                                                            : CheckExecutable();
    return 1;
  }
  const std::string step = Step(kOperationNames[static_cast<std::size_t>(op)]);
  const int done = journal_.Note(step, step + "(" + Fields(op, record) + ")");
  if (!done || !record) return done ? 1 : 0;
  if (op == AccessorOperation::kTest) {
    static_cast<AccessorTestRecord*>(record)->result = journal_.Value(step + "Answer");
  } else if (op == AccessorOperation::kInsert && kind_ == AccessorKind::kNumbering) {
    static_cast<NumberingRecord*>(record)->result = journal_.Value(step + "Result");
  }
  return 1;
}

int CElementAccessor::RunOnRange(AccessorOperation op, void* record, CRangeUnit&) { return Run(op, record); }

bool CElementAccessor::JumpTarget(std::uint16_t&, std::int32_t&) { return false; }

std::int32_t CElementAccessor::BodyExtentAlongLine(std::int32_t line) {
  return edit_ && text_ ? tab_distance::BodyExtent(*edit_, *text_, line) : 0;
}

int CElementAccessor::DistanceToNextTabStop(std::int32_t& distance) {
  distance = 0;
  return edit_ && text_ && tab_distance::ToNextStop(*edit_, *text_, at_.line, at_.column, distance) ? 1 : 0;
}

int CElementAccessor::AttachAt(const CEditLocation& at) {
  if (!edit_) return 0;
  text_ = nullptr;
  ownText_.reset();
  const AreaRef area = at.GetArea(*edit_);
  if (area.IsEmpty()) return 0;
  auto text = std::unique_ptr<CEditText>(new (std::nothrow) CEditText(edit_));
  if (!text || !text->AttachToArea(area, at.page)) return 0;
  ownText_ = std::move(text);
  text_ = ownText_.get();
  at_ = at;
  areaKind_ = area.kind;
  return 1;
}

std::int32_t CElementAccessor::CheckMarkedPoint() {
  value_ = 0;
  switch (kind_) {
    case AccessorKind::kNumberingReference:
    case AccessorKind::kPageReference: break;
    default: return 0;
  }
  if (!text_) return kNoTarget;
  if (const std::int32_t code = CheckReferTarget()) return code;
  return kind_ == AccessorKind::kNumberingReference ? CheckNumberingTarget() : CheckPageTarget();
}

std::int32_t CElementAccessor::CheckReferTarget() {
  switch (areaKind_) {
    case kFootnoteArea:
    case AreaRef::kExcluded: return kPointInNoteArea;
    case AreaRef::kFrameText: return kPointInFrameText;
    case AreaRef::kPageDecoration: return kPointInDecoration;
    case kArea12: return kInArea12;
    default: break;
  }
  // A place beyond the laid-out lines has no row to look at.
  if (text_->SetLine(at_.line) != at_.line) return 0;
  return IsOnEmptyRuledRow() ? kPointOnEmptyRuledRow : 0;
}

// On a ruled-line row the columns between the cells' texts are grid fillers
// and an empty cell is a marked column of no units: neither holds text.
bool CElementAccessor::IsOnEmptyRuledRow() {
  if (!text_->IsKeisenLine()) return false;
  const std::int32_t last = text_->GetLastCell();
  for (std::int32_t column = 0; column <= last; ++column) {
    if (text_->IsBlankColumn(column)) continue;
    if (!text_->IsColumnMarked(column) || text_->GetColumnUnitCount(column) > 0) return false;
  }
  return true;
}

std::int32_t CElementAccessor::CheckNumberingTarget() {
  CTextStoreAccess* access = text_->GetAccess();
  if (!access || !access->GetStore() || text_->SetLine(at_.line) != at_.line) return kNoNumberingAtPoint;
  CTextElements elements(access->GetStore());
  for (std::int32_t i = text_->GetColumnUnitCount(at_.column) - 1; i >= 0; --i) {
    const std::int32_t position = text_->GetColumnPosition(at_.column, i, false);
    if (position < 0 || !elements.IsElementAt(position) || elements.GetElementType(position) != kNumberingKind) {
      continue;
    }
    char16_t id = 0;
    CDocumentModel* model = edit_->Host().GetDocumentModel();
    CNumberingLinkTable* links = model ? NumberingLinksOf(*model, 0) : nullptr;
    const CNumberingLinkTable::Link* link =
        links && elements.ReadLinkPayload(position, kNumberingKind, &id) ? links->FindLink(id) : nullptr;
    // A numbering whose link cannot be read is still a target, of no known level.
    if (link && link->level >= 0) value_ = link->level + 1;
    return 0;
  }
  return kNoNumberingAtPoint;
}

std::int32_t CElementAccessor::CheckPageTarget() {
  switch (WalkCellBeforePlace()) {
    case CellBefore::kClear: return 0;
    case CellBefore::kInCorrection: return kPointInCorrection;
    default: return kPointInElementText;
  }
}

// The units of the cell before the place, nearest first: only elements the
// place may stand after, or at the start of whose text it stands, let it be.
CElementAccessor::CellBefore CElementAccessor::WalkCellBeforePlace() {
  CTextStoreAccess* access = text_->GetAccess();
  if (!access || !access->GetStore() || text_->SetLine(at_.line) != at_.line) return CellBefore::kClear;
  CTextElements elements(access->GetStore());
  for (std::int32_t i = at_.unitIndex - 1; i >= 0; --i) {
    const std::int32_t position = text_->GetColumnPosition(at_.column, i, false);
    std::uint32_t flags = 0;
    if (position < 0 || !elements.IsElementAt(position) || !elements.GetElementFlags(position, flags)) {
      return CellBefore::kInElement;
    }
    if ((flags & kNothingAfterInCell) != 0) return CellBefore::kAfterClosedElement;
    if ((flags & kSteppedOver) != 0) continue;
    if ((flags & kFirstPartStartInside) != 0) return CellBefore::kInElement;
    const std::int32_t textStart = position + elements.GetElementPayloadLength(position) + kFirstPartTextOffset;
    if (at_.position == textStart) continue;
    const std::uint16_t kind = elements.GetElementType(position);
    return kind == kInsertionMark || kind == kDeletionMark ? CellBefore::kInCorrection : CellBefore::kInElement;
  }
  return CellBefore::kClear;
}

std::int32_t CElementAccessor::CheckExecutable() {
  // The base answer; the other kinds' own tests still go through Run.
  if (!ChecksItsPlace(kind_)) return 0;
  if (!text_) return kNoTarget;
  const bool numbering = kind_ == AccessorKind::kNumbering;
  const bool footnote = kind_ == AccessorKind::kFootnote;
  switch (areaKind_) {
    case kFootnoteArea:
    case AreaRef::kExcluded:
      if (numbering || footnote) return kInNoteArea;
      break;
    case AreaRef::kFrameText:
      if (!numbering) return kInFrameText;
      break;
    case AreaRef::kPageDecoration: return kInDecoration;
    case kArea12: return kInArea12;
    default: break;
  }
  return CheckInsertAt();
}

std::int32_t CElementAccessor::CheckInsertAt() {
  // A place beyond the laid-out lines is made when something goes in.
  if (text_->SetLine(at_.line) != at_.line) return 0;
  if (text_->IsBlankColumn(at_.column)) return kOnBlankColumn;
  if (text_->IsPageStyleBorderLine()) return kOnBorderLine;
  // A bound the line reports must admit the place: not below the lower,
  // short of the upper.
  std::int32_t bound = 0;
  if (text_->Lines().GetRestrictedStart(at_.line, bound) && at_.position < bound) return kOutsideRestrictedSpan;
  if (text_->Lines().GetRestrictedEnd(at_.line, bound) && at_.position >= bound) return kOutsideRestrictedSpan;
  CTextStoreAccess* access = text_->GetAccess();
  std::uint32_t flags = 0;
  if (access && access->GetStore() && at_.position >= 0) {
    const CTextElements elements(access->GetStore());
    if (elements.IsElementAt(at_.position) && elements.GetElementFlags(at_.position, flags) &&
        (flags & kClosedHeader) != 0) {
      return kOnClosedHeader;
    }
  }
  switch (WalkCellBeforePlace()) {
    case CellBefore::kClear: return 0;
    case CellBefore::kAfterClosedElement: return kAfterClosedElement;
    case CellBefore::kInCorrection: return kInCorrection;
    default: return kInElementText;
  }
}

}  // namespace mavo::ovmavo

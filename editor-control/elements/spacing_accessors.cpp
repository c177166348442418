/*
 * Puts one-unit elements into the text and reads, changes and checks them, keeping their settings
 * in a short payload of 16-bit units. Run casts an untyped record by operation and hands it on.
 * Caret inserts check the place, build payload, flags and text, insert through CEditText, then lay
 * the line out anew and move the caret on, while inserts at a position leave layout and caret to
 * the caller. Reads and changes first find the element in the caret's cell, then work on its
 * payload through CElementEditor. A variable space may take its width from a stored refer point,
 * which has to be set before the insertion that uses it.
 */
#include "editor-control/elements/spacing_accessors.h"

#include <algorithm>
#include <array>
#include <string>

#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/elements/caret_element.h"
#include "editor-control/editing/area_ref.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {
namespace {

using namespace spacing;
using caret_element::CellWalk;
using caret_element::StoreOf;

constexpr std::int32_t kArea12 = 12;
constexpr std::int32_t kArea12Refusal = -4;
// From an element's position to its first part's text, without the payload.
constexpr std::int32_t kFirstPartTextOffset = 19;
// Payload units: 0 is the kind, 1 the position, 3 and 4 the line colour. Unit 2 is zero on
// insertion and keeps its value on a change.
constexpr std::int32_t kSpacePayload = 5;
// The first five units match a variable space's; unit 5 holds the option code, which for the
// repeating kind is the character found in the text.
constexpr std::int32_t kLeaderPayload = 6;
constexpr char16_t kSpace = 0x20;

// The low half comes first: p[3] = 0x3456 and p[4] = 0x0012 give 0x00123456. The buffer must hold
// at least five units.
std::uint32_t Colour(const char16_t* p) { return static_cast<std::uint32_t>(p[3]) | (static_cast<std::uint32_t>(p[4]) << 16); }
void PutColour(char16_t* p, std::int32_t colour) {
  // Going through unsigned makes the shift below fill with zeros, so -1 is stored as 0xFFFF twice
  // and Read gets -1 back.
  const auto c = static_cast<std::uint32_t>(colour);
  p[3] = static_cast<char16_t>(c & 0xFFFF);
  p[4] = static_cast<char16_t>(c >> 16);
}

}  // namespace

// ---- What both share ----------------------------------------------------------------------

CSpacingAccessor::CSpacingAccessor(AccessorKind kind, WorkJournal& journal, CEditPublic& edit)
    : CElementAccessor(kind, journal, edit) {}

// Unit 0 of a cell passes without a look at the text. Deeper in, the unit before the caret must be
// an element whose first text starts exactly here: with an element at 100 and a payload length of
// 5, position 100 + 5 + 19 = 124 passes and 125 does not.
bool CSpacingAccessor::AtCellOrElementTextStart() {
  const CEditLocation& at = Place();
  if (at.unitIndex <= 0) return true;
  CEditText* text = Text();
  CTextStore* store = text ? StoreOf(*text) : nullptr;
  if (!store || text->SetLine(at.line) != at.line) return false;
  const std::int32_t before = text->GetColumnPosition(at.column, at.unitIndex - 1, false);
  const CTextElements elements(store);
  return before >= 0 && elements.IsElementAt(before) &&
         before + elements.GetElementPayloadLength(before) + kFirstPartTextOffset == at.position;
}

// The order settles which refusal is reported: a missing text first, then a caret inside an
// element, and last whatever CheckInsertAt answers.
std::int32_t CSpacingAccessor::CheckCaretPlace() {
  if (!Text()) return kNoTarget;
  return AtCellOrElementTextStart() ? CheckInsertAt() : kInsideElement;
}

// A font that the input style's slots leave unset is not the element's either.
CharAttr CSpacingAccessor::InputRecord() const { return caret_element::InputRecord(Edit()); }

// The position given only tells the text where the change lies. The line laid out is that of the
// attached place, so an insertion at the refer point must have attached there first.
void CSpacingAccessor::RelayoutCaretLine(std::int32_t changed) {
  CEditText* text = Text();
  const std::int32_t line = Place().line;
  // The line's cached cells go with the change, whose length it keeps.
  if (text) static_cast<void>(text->OnTextInserted(changed, line, 0));  // ruled pieces follow on their own
  if (text && text->SetLine(line) == line) static_cast<void>(text->RelayoutLineSpan(line, line));  // always 1
  Edit()->RefreshAfterRelayout();
}

// With position 40 and 30 units inserted, a caret that stood at 40 goes to 70, while one that
// stood at 41 is left alone. A negative caretAt counts as unknown and moves too.
void CSpacingAccessor::FollowWithCaret(std::int32_t caretAt, std::int32_t position, std::int32_t inserted) {
  // A caret behind the place, in text a ruled cell hides, keeps its own place.
  if (caretAt >= 0 && caretAt > position) return;
  CEditText* text = Text();
  if (text) static_cast<void>(Edit()->PlaceCaretAtPosition(text->GetPartNumber(), position + inserted));  // a caret elsewhere stays
}

// ---- Variable spaces ----------------------------------------------------------------------

CVariableSpaceAccessor::CVariableSpaceAccessor(WorkJournal& journal, CEditPublic& edit)
    : CSpacingAccessor(AccessorKind::kVariableSpace, journal, edit) {}

// The record's type is not checked: the caller must pass the struct that belongs to the operation.
// A null record and an operation without a case both give 0.
int CVariableSpaceAccessor::Run(AccessorOperation op, void* record) {
  if (!record) return 0;
  switch (op) {
    case AccessorOperation::kInsert: return InsertAtCaret(*static_cast<const VariableSpaceRecord*>(record));
    case AccessorOperation::kRead: return Read(*static_cast<VariableSpaceRecord*>(record));
    case AccessorOperation::kChange: {
      const auto& change = *static_cast<const VariableSpaceChangeRecord*>(record);
      return Write(change.values, change.mask);
    }
    // The return value says that the test ran, not that the place is good; the verdict, 0 or a
    // refusal, is in result.
    case AccessorOperation::kTest: {
      auto& test = *static_cast<AccessorTestRecord*>(record);
      test.result = CheckForCommand(test.first);
      return 1;
    }
    default: return 0;
  }
}

// Once set, the point stays with the accessor, and InsertAtCaret then replaces the record's width
// and unit with the measured distance.
void CVariableSpaceAccessor::SetReferPoint(const CEditLocation& at) {
  refer_ = at;
  hasRefer_ = true;
}

// The distance is signed: positive when the refer point lies further along the line axis than the
// caret, negative when it lies before it. Places in different parts are not measured against each
// other.
bool CVariableSpaceAccessor::DistanceToRefer(std::int32_t& distance) {
  CEditText* text = Text();
  if (!text || refer_.part != Place().part) return false;
  CLineTable& lines = text->Lines();
  // A place on a piece spans the piece; elsewhere it is its column's x.
  const auto extent = [&lines](const CEditLocation& at, std::int32_t& start, std::int32_t& end) {
    // The last argument picks the edge, 1 for the start and 2 for the end. Unless both are found,
    // both values fall back to the column's x, so a half-filled pair is never used.
    const bool onPiece = lines.GetRuledPieceExtent(at.line, at.column, start, 1) == 1 &&
                         lines.GetRuledPieceExtent(at.line, at.column, end, 2) == 1;
    if (!onPiece) start = end = lines.ColumnX(at.line, at.column);
    return onPiece;
  };
  std::int32_t a = 0, b = 0, qStart = 0, qEnd = 0;
  static_cast<void>(extent(refer_, a, b));  // a plain refer point stands at one x
  if (!extent(Place(), qStart, qEnd)) {
    distance = a - qStart;
  } else {
    // The edges facing each other are measured. With the refer piece at 300 to 400, a caret piece
    // at 100 to 200 gives 300 - 200 = 100, and one at 500 to 600 gives 400 - 500 = -100.
    distance = qEnd >= b ? b - qStart : a - qEnd;
  }
  return true;
}

std::int32_t CVariableSpaceAccessor::CheckPlaceToRefer() {
  CEditText* text = Text();
  const CEditLocation& at = Place();
  std::int32_t position = at.position;
  // A place may come without a text position; it is then worked out from line, column and unit, as
  // the test for ruled pieces needs one. If none is found, that test is skipped and the common
  // caret check decides.
  if (text && position < 0 && at.line >= 0 && text->SetLine(at.line) == at.line) {
    position = text->GetColumnPosition(at.column, at.unitIndex, false);
  }
  if (text && position >= 0 && at.line >= 0 && text->Lines().IsInRuledPiece(position, at.line) == 1) {
    return kOnRuledPiece;
  }
  return CheckCaretPlace();
}

// Mode 3 needs a refer point in the caret's part but on another line, told apart by page and line
// together. Modes other than 1 and 3 give 0 without checking anything.
std::int32_t CVariableSpaceAccessor::CheckForCommand(int mode) {
  if (mode != 3) return mode == 1 ? CheckCaretPlace() : 0;
  if (!hasRefer_) return kNoReferPoint;
  if (refer_.part != Place().part) return kReferInOtherPart;
  if (refer_.page == Place().page && refer_.line == Place().line) return kReferOnCaretLine;
  std::int32_t distance = 0;
  if (!DistanceToRefer(distance)) return kReferInOtherPart;
  // The space goes at the left one of the two.
  if (distance < 0) {
    // CheckPlaceToRefer looks at the attached place, so the accessor moves to the refer point and
    // back. The caret is copied before the move, and if the way back fails, kNoTarget replaces the
    // code found.
    const CEditLocation caret = Place();
    if (!AttachAt(refer_)) return kNoTarget;
    const std::int32_t code = CheckPlaceToRefer();
    return AttachAt(caret) ? code : kNoTarget;
  }
  return CheckPlaceToRefer();
}

// Works on a copy of the record because a refer point overrides its width and unit. The result is
// 1 once the space is in, and 0 for a refusal or a failure.
int CVariableSpaceAccessor::InsertAtCaret(const VariableSpaceRecord& given) {
  VariableSpaceRecord record = given;
  if (hasRefer_) {
    // The space reaches from the caret to the refer point, an absolute width.
    if (refer_.part == Place().part && refer_.page == Place().page && refer_.line == Place().line) return 0;
    std::int32_t distance = 0;
    if (!DistanceToRefer(distance)) return 0;
    // Before the caret, the space goes in at the refer point.
    if (distance < 0 && !AttachAt(refer_)) return 0;
    record.width = distance < 0 ? -distance : distance;
    record.unit = kAbsolute;
  }
  CEditText* text = Text();
  if (!text || CheckCaretPlace() != 0 || record.width < 0) return 0;
  const CEditLocation& at = Place();
  if (text->SetLine(at.line) != at.line) return 0;
  std::int32_t position = text->FillToColumn(at.column, at.unitIndex, nullptr);
  if (position < 0 || text->SetLine(at.line) != at.line) return 0;
  const std::int32_t pitch = text->Lines().GetCharPitch(at.line);
  const bool relative = record.unit == kRelative;
  std::int32_t w = record.width;
  std::int32_t r = 0;
  // A relative width counts tenths of the line's character pitch: 15 at a pitch of 100 gives w =
  // 150. r keeps the tenths for storing, w serves the limit below. The pitch must be positive, as
  // it is a divisor further down, and the 64-bit product keeps large widths from overflowing.
  if (relative) {
    if (pitch <= 0) return 0;
    r = record.width;
    w = static_cast<std::int32_t>(static_cast<std::int64_t>(record.width) * pitch / 10);
  }
  // This also catches a relative width that rounds down to nothing, such as 1 at a pitch of 9,
  // where 9 / 10 is 0.
  if (w <= 0) return 0;
  // No wider than the text body along the line.
  const std::int32_t e = BodyExtentAlongLine(at.line);
  // An extent of 0 or less sets no limit. Otherwise both forms are cut together: an extent of 1000
  // at a pitch of 120 leaves r = 10000 / 120 = 83 tenths.
  if (e > 0 && e < w) {
    w = e;
    if (relative) r = e * 10 / pitch;
  }
  CTextStore* store = StoreOf(*text);
  if (!store) return 0;
  CElementEditor editor(store, nullptr);
  // A caret at the start of an element's text puts the space before that element.
  if (at.unitIndex > 0) {
    const std::int32_t before = text->GetColumnPosition(at.column, at.unitIndex - 1, false);
    if (before >= 0 && editor.IsElementAt(before) &&
        before + editor.GetElementPayloadLength(before) + kFirstPartTextOffset == position) {
      position = before;
    }
  }
  std::array<char16_t, kSpacePayload> payload{static_cast<char16_t>(record.kind), static_cast<char16_t>(record.position),
                                              0, 0, 0};
  PutColour(payload.data(), record.lineColor);
  const CharAttr attr = InputRecord();
  // The 16-bit subtype carries the width, in tenths of the pitch or as an absolute value, and the
  // flags say which. Anything above 65535 is stored as 65535.
  const auto subtype = static_cast<std::uint16_t>(std::min(relative ? r : w, 0xFFFF));
  // The description only points at payload and attr, so both must stay alive until InsertElement
  // returns.
  const CEditText::NewElement space{.type = kVariableSpaceKind,
                                    .flags = relative ? kRelativeFlags : kAbsoluteFlags,
                                    .subtype = subtype,
                                    .payload = payload.data(),
                                    .payloadLength = kSpacePayload,
                                    .text = {&kSpacePlaceholder, 1},
                                    .record = &attr};
  const std::int32_t caretAt = Place().position;
  const std::int32_t inserted = text->InsertElement(position, space, false);
  if (inserted <= 0) return 0;
  RelayoutCaretLine(position);
  // The caret goes on after the new space, at the refer point too, so that
  // typing on writes behind it.
  FollowWithCaret(caretAt, position, inserted);
  return 1;
}

// The width is taken as absolute whatever unit the record names, and is not cut to the text body.
// No character record is passed either. The return value lets the caller step past the new
// element.
std::int32_t CVariableSpaceAccessor::InsertAtPosition(std::int32_t position, const VariableSpaceRecord& record) {
  CEditText* text = Text();
  CTextStore* store = text ? StoreOf(*text) : nullptr;
  if (!store || record.width <= 0) return 0;
  std::array<char16_t, kSpacePayload> payload{static_cast<char16_t>(record.kind), static_cast<char16_t>(record.position),
                                              0, 0, 0};
  PutColour(payload.data(), record.lineColor);
  const CEditText::NewElement space{.type = kVariableSpaceKind,
                                    .flags = kAbsoluteFlags,
                                    .subtype = static_cast<std::uint16_t>(std::min(record.width, 0xFFFF)),
                                    .payload = payload.data(),
                                    .payloadLength = kSpacePayload,
                                    .text = {&kSpacePlaceholder, 1}};
  if (text->SetLineOfPosition(position) < 0) return 0;
  return text->InsertElement(position, space, false);
}

std::int32_t CVariableSpaceAccessor::SpaceAtCaret(CEditText& text) {
  return caret_element::FindInCell(text, Place(), kVariableSpaceKind, CellWalk::kHeadersBack);
}

// The record is filled only after payload and flags have both been read, so on a 0 it is
// unchanged. A payload shorter than five units is refused.
int CVariableSpaceAccessor::Read(VariableSpaceRecord& out) {
  CEditText* text = Text();
  const std::int32_t pos = text ? SpaceAtCaret(*text) : -1;
  if (pos < 0) return 0;
  CElementEditor editor(StoreOf(*text), nullptr);
  std::array<char16_t, kSpacePayload> p{};
  std::uint32_t flags = 0;
  if (editor.ReadElementPayload(pos, p.data(), kSpacePayload) < kSpacePayload || !editor.GetElementFlags(pos, flags)) {
    return 0;
  }
  out.kind = static_cast<std::int16_t>(p[0]);
  out.position = static_cast<std::int16_t>(p[1]);
  out.lineColor = static_cast<std::int32_t>(Colour(p.data()));
  // Width and unit belong together: a subtype of 15 means 15 tenths of the pitch when the absolute
  // flag is clear, and an absolute 15 when it is set.
  out.width = editor.GetElementSubtype(pos);
  out.unit = (flags & kAbsoluteWidth) != 0 ? kAbsolute : kRelative;
  return 1;
}

int CVariableSpaceAccessor::Write(const VariableSpaceRecord& values, std::uint32_t mask) {
  CEditText* text = Text();
  const std::int32_t pos = text ? SpaceAtCaret(*text) : -1;
  if (pos < 0) return 0;
  CElementEditor editor(StoreOf(*text), nullptr);
  std::array<char16_t, kSpacePayload> p{};
  std::uint32_t flags = 0;
  if (editor.ReadElementPayload(pos, p.data(), kSpacePayload) < kSpacePayload || !editor.GetElementFlags(pos, flags)) {
    return 0;
  }
  bool changed = false;
  if (mask & 0x01) p[0] = static_cast<char16_t>(values.kind), changed = true;
  if (mask & 0x02) PutColour(p.data(), values.lineColor), changed = true;
  if (mask & 0x04) p[1] = static_cast<char16_t>(values.position), changed = true;
  // -1 stands for no new width, and a negative width in the record has the same effect: subtype
  // and flags are then not written. If the mask asks for both units, the relative one wins because
  // it is applied last.
  std::int32_t width = -1;
  if (mask & (0x08 | 0x40)) width = values.width, flags |= kAbsoluteWidth;
  if (mask & 0x20) width = values.width, flags &= ~kAbsoluteWidth;
  if (!changed && width < 0) return 0;
  if (changed && !editor.SetElementPayload(pos, p.data(), kSpacePayload)) return 0;
  // The flags are written along with the subtype because they decide how its number is read.
  if (width >= 0 && (!editor.SetElementSubtype(pos, static_cast<std::uint16_t>(std::min(width, 0xFFFF))) ||
                     !editor.SetElementFlags(pos, flags))) {
    return 0;
  }
  RelayoutCaretLine(pos);
  return 1;
}

// ---- Leaders ---------------------------------------------------------------------------

CLeaderAccessor::CLeaderAccessor(WorkJournal& journal, CEditPublic& edit)
    : CSpacingAccessor(AccessorKind::kLeader, journal, edit) {}

int CLeaderAccessor::Run(AccessorOperation op, void* record) {
  if (!record) return 0;
  switch (op) {
    case AccessorOperation::kInsert: return InsertAtCaret(*static_cast<const LeaderRecord*>(record));
    case AccessorOperation::kRead: return Read(*static_cast<LeaderRecord*>(record));
    case AccessorOperation::kChange: {
      const auto& change = *static_cast<const LeaderChangeRecord*>(record);
      return Write(change.values, change.mask);
    }
    // The mode in the test record is not looked at; a leader has a single check.
    case AccessorOperation::kTest:
      static_cast<AccessorTestRecord*>(record)->result = CheckLeaderPlace();
      return 1;
    default: return 0;
  }
}

std::int32_t CLeaderAccessor::CheckLeaderPlace() {
  if (!Text()) return kNoTarget;
  // Tested before the common check, so this area gives its own refusal even when the caret also
  // stands inside an element.
  if (GetAreaKind() == kArea12) return kArea12Refusal;
  return CheckCaretPlace();
}

char16_t CLeaderAccessor::RepeatedCharacter(CEditText& text, std::int32_t column, std::int32_t unitIndex) {
  const std::int32_t line = Place().line;
  CTextStore* store = StoreOf(text);
  if (!store || text.SetLine(line) != line) return kSpace;
  const std::int32_t start = text.GetColumnPosition(column, unitIndex, false);
  // The range ends where the column after next begins: for column 4 it runs up to the start of
  // column 6. Near the end of the line there is no such column, and the line's end is used.
  std::int32_t end = text.GetColumnPosition(column + 2, 0, false);
  if (end < 0) end = text.GetLineStart() + text.GetLineLength();
  if (start < 0 || end <= start) return kSpace;
  CElementEditor editor(store, nullptr);
  std::u16string plain;
  std::int32_t plainEnd = 0;
  // A failed copy, an empty range and a control character below 0x20 all fall back to a space.
  if (editor.CopyPlainText(start, end, plain, plainEnd, true) < 0 || plain.empty() || plain[0] < kSpace) return kSpace;
  return plain[0];
}

int CLeaderAccessor::InsertAtCaret(const LeaderRecord& record) {
  CEditText* text = Text();
  if (!text || CheckLeaderPlace() != 0) return 0;
  const CEditLocation& at = Place();
  // Looked up before the insertion, since the leader goes in at this very column and would then
  // stand in the range being read.
  const char16_t option = record.kind == kRepeatedCharacter ? RepeatedCharacter(*text, at.column, at.unitIndex) : 0;
  CharAttr attr = record.kind == kRepeatedCharacter ? CharAttr{} : InputRecord();
  // Kinds 1 to 99 keep the rest of the input style but drop its size, font and ratios. The
  // repeating kind, 200, has an empty record already.
  if (record.kind >= 1 && record.kind <= 99) {
    attr.charSize = 0;
    attr.fontId = CInputStyle::kNoFont;
    attr.horzRatio = 0;
    attr.vertRatio = 0;
  }
  if (text->SetLine(at.line) != at.line) return 0;
  std::array<char16_t, kLeaderPayload> payload{static_cast<char16_t>(record.kind), static_cast<char16_t>(record.position),
                                               0, 0, 0, option};
  PutColour(payload.data(), record.lineColor);
  const CEditText::NewElement leader{.type = kLeaderKind,
                                     .flags = kLeaderFlags,
                                     .payload = payload.data(),
                                     .payloadLength = kLeaderPayload,
                                     .text = {&kLeaderPlaceholder, 1},
                                     .record = &attr};
  std::int32_t position = -1;
  // at refers to the accessor's own place, so the position is copied before the text changes.
  const std::int32_t caretAt = at.position;
  // The leader goes in at unit 0 of the column, whichever unit the caret is on. The place it
  // really got comes back in position, which the relayout and the caret need.
  const std::int32_t inserted = text->InsertElementAtColumn(at.column, 0, leader, false, &position);
  if (inserted <= 0) return 0;
  RelayoutCaretLine(position);
  // Typing on writes behind the leader, as after a field.
  FollowWithCaret(caretAt, position, inserted);
  return 1;
}

// Lays nothing out, moves no caret and passes no character record. It gives 0 when there is no
// store or the position belongs to no line.
std::int32_t CLeaderAccessor::InsertAtPosition(std::int32_t position, const LeaderRecord& record) {
  CEditText* text = Text();
  CTextStore* store = text ? StoreOf(*text) : nullptr;
  if (!store) return 0;
  std::array<char16_t, kLeaderPayload> payload{static_cast<char16_t>(record.kind), static_cast<char16_t>(record.position),
                                               0, 0, 0, 0};
  PutColour(payload.data(), record.lineColor);
  const CEditText::NewElement leader{.type = kLeaderKind,
                                     .flags = kLeaderFlags,
                                     .payload = payload.data(),
                                     .payloadLength = kLeaderPayload,
                                     .text = {&kLeaderPlaceholder, 1}};
  if (text->SetLineOfPosition(position) < 0) return 0;
  return text->InsertElement(position, leader, false);
}

std::int32_t CLeaderAccessor::LeaderAtCaret(CEditText& text) {
  return caret_element::FindInCell(text, Place(), kLeaderKind, CellWalk::kLastUnit);
}

int CLeaderAccessor::Read(LeaderRecord& out) {
  CEditText* text = Text();
  const std::int32_t pos = text ? LeaderAtCaret(*text) : -1;
  if (pos < 0) return 0;
  CElementEditor editor(StoreOf(*text), nullptr);
  std::array<char16_t, kLeaderPayload> p{};
  if (editor.ReadElementPayload(pos, p.data(), kLeaderPayload) < kLeaderPayload) return 0;
  out.kind = static_cast<std::int16_t>(p[0]);
  out.position = static_cast<std::int16_t>(p[1]);
  out.lineColor = static_cast<std::int32_t>(Colour(p.data()));
  out.optionCode = static_cast<std::int16_t>(p[5]);
  return 1;
}

int CLeaderAccessor::Write(const LeaderRecord& values, std::uint32_t mask) {
  CEditText* text = Text();
  const std::int32_t pos = text ? LeaderAtCaret(*text) : -1;
  if (pos < 0) return 0;
  CElementEditor editor(StoreOf(*text), nullptr);
  std::array<char16_t, kLeaderPayload> p{};
  if (editor.ReadElementPayload(pos, p.data(), kLeaderPayload) < kLeaderPayload) return 0;
  if ((mask & 0xF) == 0) return 0;
  if (mask & 0x1) {
    p[0] = static_cast<char16_t>(values.kind);
    // Here the leader already fills the caret's column, so the search starts one column on: for a
    // leader in column 4 it reads columns 5 and 6.
    if (values.kind == kRepeatedCharacter) p[5] = RepeatedCharacter(*text, Place().column + 1, 0);
  }
  if (mask & 0x2) PutColour(p.data(), values.lineColor);
  if (mask & 0x4) p[1] = static_cast<char16_t>(values.position);
  // Applied after the kind, so an option code given together with a new kind replaces the
  // character found above.
  if (mask & 0x8) p[5] = static_cast<char16_t>(values.optionCode);
  if (!editor.SetElementPayload(pos, p.data(), kLeaderPayload)) return 0;
  RelayoutCaretLine(pos);
  return 1;
}

}  // namespace mavo::ovmavo

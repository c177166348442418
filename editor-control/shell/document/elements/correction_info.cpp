/*
 * Answers macro reads and writes on the correction mark and on the comment at the caret.
 * Correction members attach an edit text to the caret's line, take the mark from the caret's
 * column and then read its text part or its record; comment members take a note number from the
 * caret's position and go to the note table. Nothing found is kept between calls, so moving the
 * caret changes what the next call works on. When no mark or note is found, a get leaves the
 * result untouched and a put changes nothing. Dates and times of both kinds go through the two
 * packing functions, which also check the ranges.
 */
#include "editor-control/shell/document/elements/correction_info.h"

#include <algorithm>
#include <memory>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/correction_marks.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/tables/note_table.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/window/window_metrics.h"

namespace mavo::ovmavo {

namespace {

constexpr std::int32_t kBadDateWord = 8;
constexpr std::int32_t kBadTimeWord = 9;
constexpr std::int32_t kMaxMonth = 12;
constexpr std::int32_t kMaxDay = 31;
// The hour, minute and second limits apply after one has been added to the stored value, so stored
// hours 0-23 and stored minutes or seconds 0-59 pass.
constexpr std::int32_t kMaxHourField = 24;
constexpr std::int32_t kMaxMinuteField = 60;
// Unlike the other time fields, hundredths are checked and packed as they come, without one added.
constexpr std::int32_t kMaxHundredths = 99;
// Upper year limit for comment dates only; correction dates pass INT32_MAX instead.
constexpr std::int32_t kCommentMaxYear = 9999;
// A correction record keeps its year as a count from here: a year byte of 126 reads as 2026.
constexpr std::int32_t kYearBase = 1900;
// Dialog units: a quarter of the horizontal and an eighth of the vertical base unit.
constexpr std::int32_t kHorizontalDialogParts = 4;
constexpr std::int32_t kVerticalDialogParts = 8;
// The correction record's time bytes after its zero byte.
constexpr std::size_t kYearByte = correction::kTimeOffset + 1;
constexpr std::size_t kMonthByte = kYearByte + 1;
constexpr std::size_t kDayByte = kYearByte + 2;
// The hour does not follow the day directly: the byte at kYearByte + 3 lies between them and is
// not read here.
constexpr std::size_t kHourByte = kYearByte + 4;
constexpr std::size_t kMinuteByte = kYearByte + 5;
constexpr std::size_t kSecondByte = kYearByte + 6;

// Writes a value whose type is given only by its tag. Clear has to come first, since the tag and
// payload are then set directly and clearing later would wipe them. The cast to signed only
// carries the bit pattern over.
void SetTagged(automation::MacroValue& result, std::uint32_t tag, std::uint32_t value) {
  result.Clear();
  result.tag = tag;
  result.payload.i32 = static_cast<std::int32_t>(value);
}

// An edit text at the caret's line, with the caret's place; null without a caret.
std::unique_ptr<CEditText> TextAtCaret(CVantorControl& control, CEditLocation& at) {
  CEditPublic* engine = control.GetEditPublic();
  CEditCaret* caret = control.GetEditCaret();
  if (!engine || !caret) return nullptr;
  // The place is written before the checks below, so a null return can still leave it changed;
  // callers go by the returned text.
  at = caret->GetLocation();
  auto text = std::make_unique<CEditText>(engine);
  // An answer other than the line asked for counts as failure. Otherwise the column of the caret
  // would be looked up in a different line.
  if (text->AttachToArea(caret->GetArea(), at.page) != 1 || text->SetLine(at.line) != at.line) return nullptr;
  return text;
}

// The start of the correction mark at the caret: the place of its column's
// last unit, the innermost element open at the cell; -1 when that is no mark.
// Every member goes by the column, so all of them name the mark Present offers.
std::int32_t CorrectionAtCaret(CEditText& text, const CEditLocation& at) {
  // A column of 3 units is asked for its unit 2, the last one. A column with no units passes -1 as
  // the unit index.
  const std::int32_t units = text.GetColumnUnitCount(at.column);
  const std::int32_t position = text.GetColumnPosition(at.column, units > 0 ? units - 1 : -1, false);
  // The position is tested first, so a negative one never reaches the mark lookup. Mark type 0
  // means that the element there is no correction mark.
  return position >= 0 && CCorrectionMarks(text).MarkTypeAt(position) != 0 ? position : -1;
}

// The correction record of the mark at the caret; false when there is none.
bool CaretCorrectionRecord(const CDocumentChild& child, MarkPayload& out) {
  CDocumentChild::Context c;
  if (!child.Resolve(c)) return false;
  CEditLocation at;
  std::unique_ptr<CEditText> text = TextAtCaret(*c.control, at);
  if (!text) return false;
  const std::int32_t mark = CorrectionAtCaret(*text, at);
  // Without a mark the payload is not read and the caller's record stays as it was.
  return mark >= 0 && CCorrectionMarks(*text).ReadPayload(mark, out);
}

// The note of the comment at the caret; false when there is none.
bool CaretNote(const CDocumentChild& child, CNoteTable*& notes, std::int16_t& note) {
  // Fills both the table and the note number for the comment members. The table pointer is set
  // before the caret is checked, so it may be non-null on a false return; only a true return makes
  // the pair usable.
  CDocumentChild::Context c;
  if (!child.Resolve(c)) return false;
  CEditCaret* caret = c.control->GetEditCaret();
  CDocumentModel* model = c.control->GetDocumentModel();
  notes = model ? model->GetNotes(1) : nullptr;
  if (!caret || !notes) return false;
  const CEditLocation& at = caret->GetLocation();
  // The marker gives a number, but the table must hold a note under it as well. The puts rely on
  // this test when they ignore the answers of SetText and SetName.
  return CCommentMarker(*c.control).GetNoteNumber(at.position, note) == 1 && notes->HasNote(note);
}

}  // namespace

// Packs the day into the low byte, the month into the next and the year from bit 16 up: 15 March
// 2024 becomes 0x07E8030F. A date out of range still answers a date-tagged value, but of zero, and
// sets the error word.
void SetDateResult(automation::MacroValue& result, const MarkDate& date, std::int32_t maxYear) {
  // The parts are checked one by one, not against each other, so day 31 passes for each month, and
  // a month or day of 0 passes too.
  const bool bad = date.month > kMaxMonth || date.day > kMaxDay || date.year > maxYear || date.year < 0 ||
                   date.month < 0 || date.day < 0;
  if (bad) platform::MacroSetErrorWord(kBadDateWord);
  const std::uint32_t value = bad ? 0
                                  : static_cast<std::uint32_t>(date.day) | static_cast<std::uint32_t>(date.month) << 8 |
                                        static_cast<std::uint32_t>(date.year) << 16;
  SetTagged(result, platform::kTagDate, value);
}

// Packs hundredths, second, minute and hour from the low byte up, the last three with one added.
// 09:05:30.00 becomes 0x0A061F00. Midnight becomes 0x01010100 and so stays distinct from the zero
// of a bad time.
void SetTimeResult(automation::MacroValue& result, const MarkClock& time) {
  const std::int32_t hour = time.hour + 1;
  const std::int32_t minute = time.minute + 1;
  const std::int32_t second = time.second + 1;
  // The lower bounds look at the fields before the addition: a stored -1 would become 0 and slip
  // past the upper limits.
  const bool bad = hour > kMaxHourField || minute > kMaxMinuteField || second > kMaxMinuteField ||
                   time.hundredths > kMaxHundredths || time.hour < 0 || time.minute < 0 || time.second < 0 ||
                   time.hundredths < 0;
  if (bad) platform::MacroSetErrorWord(kBadTimeWord);
  const std::uint32_t value = bad ? 0
                                  : static_cast<std::uint32_t>(time.hundredths) |
                                        static_cast<std::uint32_t>(second) << 8 |
                                        static_cast<std::uint32_t>(minute) << 16 |
                                        static_cast<std::uint32_t>(hour) << 24;
  SetTagged(result, platform::kTagTime, value);
}

// ---- ICorrection ----------------------------------------------------------------------

CCorrectionInfo::CCorrectionInfo(const CVantorControl& control) : CDocumentChild(&CorrectionInfoClassInfo(), control) {}

// Uses the same lookup as the members, so true means that they would find a mark at this caret
// place.
bool CCorrectionInfo::AtCaret(CVantorControl& control) {
  CEditLocation at;
  std::unique_ptr<CEditText> text = TextAtCaret(control, at);
  return text && CorrectionAtCaret(*text, at) >= 0;
}

void CCorrectionInfo::MemberGetText(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  CEditLocation at;
  std::unique_ptr<CEditText> text = TextAtCaret(*c.control, at);
  const std::int32_t mark = text ? CorrectionAtCaret(*text, at) : -1;
  if (mark < 0) return;
  CElementEditor elements(text->GetAccess()->GetStore(), c.control->GetDocumentModel());
  std::u16string content;
  // A negative answer is a failed read. Text above 255 UTF-16 units is not cut: the macro gets
  // nothing at all.
  if (elements.GetPartText(mark, correction::kTextPartId, content) < 0 || content.size() > kMaxText) return;
  panes::SetText(result, content);
}

void CCorrectionInfo::MemberPutText(Args& args, Value&) {
  Context c;
  if (!Resolve(c)) return;
  const std::u16string content = panes::ArgText(panes::LastArg(args));
  // Too long a text is refused whole, before the caret is looked at, whereas the comment puts
  // below cut theirs.
  if (content.size() > kMaxText) return;
  CEditLocation at;
  std::unique_ptr<CEditText> text = TextAtCaret(*c.control, at);
  const std::int32_t mark = text ? CorrectionAtCaret(*text, at) : -1;
  if (mark < 0) return;
  CEditText::PartTextChange replaced;
  // whether it was replaced is read next
  static_cast<void>(text->ReplacePartText(mark, content, replaced, correction::kTextPartId, nullptr, false));
  // The change record, not the return value, tells whether the text part was replaced; without a
  // replacement there is nothing to lay out again.
  if (!replaced.replaced) return;
  static_cast<void>(text->RelayoutCurrentLine());  // the views lay out what is left as they show it
}

void CCorrectionInfo::MemberGetCorrector(Args&, Value& result) {
  MarkPayload record{};
  if (CaretCorrectionRecord(*this, record)) panes::SetText(result, MarkCorrectors(record));
}

void CCorrectionInfo::MemberGetDate(Args&, Value& result) {
  MarkPayload record{};
  if (!CaretCorrectionRecord(*this, record)) return;
  // INT32_MAX switches the upper year limit off, as the year comes from a single byte plus 1900.
  // Month and day are still checked.
  SetDateResult(result, {record[kYearByte] + kYearBase, record[kMonthByte], record[kDayByte]}, INT32_MAX);
}

void CCorrectionInfo::MemberGetTime(Args&, Value& result) {
  MarkPayload record{};
  if (!CaretCorrectionRecord(*this, record)) return;
  // No hundredths are read from the record, so 0 is passed for them.
  SetTimeResult(result, {record[kHourByte], record[kMinuteByte], record[kSecondByte], 0});
}

// ---- IComment -------------------------------------------------------------------------

CCommentInfo::CCommentInfo(const CVantorControl& control) : CDocumentChild(&CommentInfoClassInfo(), control) {}

void CCommentInfo::MemberGetContext(Args&, Value& result) {
  CNoteTable* notes = nullptr;
  std::int16_t note = 0;
  std::u16string text;
  if (CaretNote(*this, notes, note) && notes->GetText(note, text) == 1) panes::SetText(result, text);
}

void CCommentInfo::MemberPutContext(Args& args, Value&) {
  CNoteTable* notes = nullptr;
  std::int16_t note = 0;
  if (!CaretNote(*this, notes, note)) return;
  std::u16string text = panes::ArgText(panes::LastArg(args));
  // Longer text loses its tail: of 600 units the first 512 are stored.
  if (text.size() > kPassedText) text.resize(kPassedText);
  static_cast<void>(notes->SetText(note, text));  // the note was found above
}

void CCommentInfo::MemberGetAnnotator(Args&, Value& result) {
  CNoteTable* notes = nullptr;
  std::int16_t note = 0;
  std::u16string name;
  if (CaretNote(*this, notes, note) && notes->GetName(note, name) == 1) panes::SetText(result, name);
}

void CCommentInfo::MemberPutAnnotator(Args& args, Value&) {
  CNoteTable* notes = nullptr;
  std::int16_t note = 0;
  if (!CaretNote(*this, notes, note)) return;
  std::u16string name = panes::ArgText(panes::LastArg(args));
  // Cut in the same way as the note's text, here to 64 units.
  if (name.size() > kMaxAnnotator) name.resize(kMaxAnnotator);
  static_cast<void>(notes->SetName(note, name));  // the note was found above
}

void CCommentInfo::MemberGetDate(Args&, Value& result) {
  CNoteTable* notes = nullptr;
  std::int16_t note = 0;
  MarkDate date;
  if (!CaretNote(*this, notes, note) || notes->GetDate(note, date.year, date.month, date.day) != 1) return;
  // A comment year above 9999 gives the zero date and the error word.
  SetDateResult(result, date, kCommentMaxYear);
}

void CCommentInfo::MemberGetTime(Args&, Value& result) {
  CNoteTable* notes = nullptr;
  std::int16_t note = 0;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
  if (!CaretNote(*this, notes, note) || notes->GetTime(note, hour, minute, second, hundredths) != 1) return;
  // The note table supplies hundredths of its own, unlike a correction record.
  SetTimeResult(result, {hour, minute, second, hundredths});
}

// Reads the note's window height (true, second attribute) or width (false, first attribute). The
// table holds dialog units and the macro gets pixels: with a horizontal base unit of 8, a width of
// 100 units answers 100 * 8 / 4 = 200.
template <bool Height>
void CCommentInfo::MemberGetWindowSize(Args&, Value& result) {
  CNoteTable* notes = nullptr;
  std::int16_t note = 0;
  std::int32_t units = 0;
  if (!CaretNote(*this, notes, note)) return;
  if ((Height ? notes->GetAttribute2(note, units) : notes->GetAttribute1(note, units)) != 1) return;
  const platform::DialogBaseUnits base = platform::GetDialogBaseUnits();
  // The product is formed in 64 bits and clamped afterwards, so large stored values end at the
  // 32-bit limits instead of wrapping.
  const std::int64_t pixels = Height ? std::int64_t{units} * base.vertical / kVerticalDialogParts
                                     : std::int64_t{units} * base.horizontal / kHorizontalDialogParts;
  result.SetLong(static_cast<std::int32_t>(std::clamp<std::int64_t>(pixels, INT32_MIN, INT32_MAX)));
}

// The reverse conversion, from pixels to the stored dialog units.
template <bool Height>
void CCommentInfo::MemberPutWindowSize(Args& args, Value&) {
  CNoteTable* notes = nullptr;
  std::int16_t note = 0;
  if (!CaretNote(*this, notes, note)) return;
  const platform::DialogBaseUnits base = platform::GetDialogBaseUnits();
  const std::int32_t divisor = Height ? base.vertical : base.horizontal;
  // The base unit is the divisor below, so zero must not get through.
  if (divisor <= 0) return;
  const std::int64_t pixels = panes::LastArg(args).ToLong();
  // Multiplying first keeps precision, but the division drops the remainder, so a size may not
  // read back exactly. With a horizontal base unit of 7, 100 pixels store 400 / 7 = 57 units,
  // which read back as 57 * 7 / 4 = 99.
  const std::int64_t units = pixels * (Height ? kVerticalDialogParts : kHorizontalDialogParts) / divisor;
  const auto kept = static_cast<std::int32_t>(std::clamp<std::int64_t>(units, INT32_MIN, INT32_MAX));
  static_cast<void>(Height ? notes->SetAttribute2(note, kept) : notes->SetAttribute1(note, kept));  // found above
}

// ---- Class tables ---------------------------------------------------------------------

namespace {

using namespace platform;
using namespace children;

// Dates and times are both declared as any value; the tag written by SetTagged tells them apart.
constexpr std::uint8_t kTypesDate[] = {kUvraTypeAnyValue};

using CI = CCorrectionInfo;
constexpr UvraEntry kCorrGetText{Fn<CI, &CI::MemberGetText>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kCorrPutText{Fn<CI, &CI::MemberPutText>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kCorrCorrector{Fn<CI, &CI::MemberGetCorrector>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kCorrDate{Fn<CI, &CI::MemberGetDate>, &kMin0, &kNoParams, kTypesDate};
constexpr UvraEntry kCorrTime{Fn<CI, &CI::MemberGetTime>, &kMin0, &kNoParams, kTypesDate};
// Only Text has a put entry; the other three rows are for reading.
constexpr Row kCorrectionRows[] = {
    {u"Text", &kCorrGetText, &kCorrPutText},
    {u"Corrector", &kCorrCorrector},
    {u"Date", &kCorrDate},
    {u"Time", &kCorrTime},
};
constexpr IID kCorrectionIid{0x2E91C7A4, 0x6B30, 0x4F15, {0xA2, 0x8D, 0x47, 0x0E, 0xB9, 0x53, 0xC1, 0x6A}};

using MI = CCommentInfo;
constexpr UvraEntry kCommGetContext{Fn<MI, &MI::MemberGetContext>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kCommPutContext{Fn<MI, &MI::MemberPutContext>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kCommGetAnnotator{Fn<MI, &MI::MemberGetAnnotator>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kCommPutAnnotator{Fn<MI, &MI::MemberPutAnnotator>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kCommDate{Fn<MI, &MI::MemberGetDate>, &kMin0, &kNoParams, kTypesDate};
constexpr UvraEntry kCommTime{Fn<MI, &MI::MemberGetTime>, &kMin0, &kNoParams, kTypesDate};
// The template argument picks the dimension: false is the width, true the height. Get and put of
// one row must use the same one.
constexpr UvraEntry kCommGetWidth{Fn<MI, &MI::MemberGetWindowSize<false>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kCommPutWidth{Fn<MI, &MI::MemberPutWindowSize<false>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kCommGetHeight{Fn<MI, &MI::MemberGetWindowSize<true>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kCommPutHeight{Fn<MI, &MI::MemberPutWindowSize<true>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr Row kCommentRows[] = {
    {u"context", &kCommGetContext, &kCommPutContext},
    {u"annotator", &kCommGetAnnotator, &kCommPutAnnotator},
    {u"Date", &kCommDate},
    {u"Time", &kCommTime},
    {u"WindowWidth", &kCommGetWidth, &kCommPutWidth},
    {u"WindowHeight", &kCommGetHeight, &kCommPutHeight},
};
constexpr IID kCommentIid{0x59D4A0E3, 0x1C7B, 0x4862, {0xB5, 0x3F, 0x0A, 0x6C, 0xE2, 0x98, 0x17, 0xD4}};

}  // namespace

// The rows and the IID are template arguments, so each pair has its own table and the reference
// returned stays valid after the call.
const UvraClassInfo& CorrectionInfoClassInfo() { return ClassTable<kCorrectionRows, kCorrectionIid>::info; }
const UvraClassInfo& CommentInfoClassInfo() { return ClassTable<kCommentRows, kCommentIid>::info; }

}  // namespace mavo::ovmavo

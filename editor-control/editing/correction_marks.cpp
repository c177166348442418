/*
 * Wraps runs of text in insertion and deletion marks, changes the character records that show
 * them, and later accepts or rejects the marks. A mark is an element whose 148-byte payload holds
 * the look, the corrector list and the time; free functions build and edit that payload as bytes,
 * and the class carries it to and from the text store as 74 units. Typing and deleting first try
 * to extend a neighbouring mark and make a new one otherwise. Settings and time are read once in
 * the constructor, so the marks one object stamps share them. Positions go stale as soon as tags
 * or units move, which is why many steps look up a line or a content range again, or before an
 * edit.
 */
#include "editor-control/editing/correction_marks.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"
#include "platform/system/wall_clock.h"

namespace mavo::ovmavo {
namespace {

using namespace correction;

// Records are read and written back in batches of at most this many, so the buffer stays the same
// size however long the span is.
constexpr std::int32_t kLookRun = 128;
// Flag bits that go with the underline and strikeout nibbles below. Clearing a decoration has to
// drop both its nibble and its flag bit.
constexpr std::uint32_t kUnderlineSet = 0x10;
constexpr std::uint32_t kStrikeSet = 0x40;
constexpr std::uint16_t kUnderlineBits = 0x000F;
constexpr std::uint16_t kStrikeBits = 0x0F00;
// Marks a colour field as not given. ClearCorrectionLook writes it and CommonAttributes refuses to
// carry it over, so the two must agree on the value.
constexpr std::uint32_t kUnsetColor = 0xFFFFFFFFu;

// Stores the low 16 bits, low byte first, whatever the byte order of the machine; higher bits are
// dropped. Get16 depends on the same order: 0x1234 is kept as 34 12.
void Put16(MarkPayload& p, std::int32_t at, std::uint32_t v) {
  p[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(v);
  p[static_cast<std::size_t>(at + 1)] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(MarkPayload& p, std::int32_t at, std::uint32_t v) {
  Put16(p, at, v & 0xFFFF);
  Put16(p, at + 2, v >> 16);
}
char16_t Get16(const MarkPayload& p, std::int32_t at) {
  return static_cast<char16_t>(p[static_cast<std::size_t>(at)] | (p[static_cast<std::size_t>(at + 1)] << 8));
}

// Writes all 64 units, padding with zeros, so that a shorter list leaves no tail of the longer one
// it replaces. Callers pass at most 63 units, which keeps a terminating zero inside the field.
void PutList(MarkPayload& p, std::u16string_view list) {
  for (std::int32_t i = 0; i < kListUnits; ++i) {
    const char16_t u = i < static_cast<std::int32_t>(list.size()) ? list[static_cast<std::size_t>(i)] : 0;
    Put16(p, kListOffset + 2 * i, u);
  }
}

// Pairs the 148 bytes into the 74 units the store keeps as element payload; ReadPayload does the
// reverse with Put16.
std::array<char16_t, kPayloadUnits> ToUnits(const MarkPayload& p) {
  std::array<char16_t, kPayloadUnits> units{};
  for (std::int32_t i = 0; i < kPayloadUnits; ++i) units[static_cast<std::size_t>(i)] = Get16(p, 2 * i);
  return units;
}

bool IsMarkType(std::uint16_t type) { return type == kInsertionMark || type == kDeletionMark; }

}  // namespace

// Gives an empty MarkTime when the conversion to local time fails. The year is the full one and
// the month runs from 1, unlike the fields of std::tm.
MarkTime LocalMarkTime() {
  const auto now = static_cast<std::time_t>(platform::WallClockSeconds());
  std::tm t{};
  if (!localtime_r(&now, &t)) return {};
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday, t.tm_hour, t.tm_min, t.tm_sec};
}

// The layout is colour at 0 (4 bytes), line type at 4 (2 bytes), line colour at 6 (4 bytes), then
// the list at 10 and the time at 138. Any kind other than 0 is built as a deletion.
MarkPayload BuildMarkPayload(const CorrectionSettings* settings, int kind, const MarkTime& now) {
  MarkPayload p{};
  // Without settings the corrector list and the time stay zero; a later RestampMark can still fill
  // in the time.
  if (!settings) {
    Put16(p, 0, 0x00FF);
    Put16(p, 4, 1);
    Put16(p, 6, 0x00FF);
    return p;
  }
  const bool insertion = kind == 0;
  // The first colour belongs to inserted text, so a deletion leaves it 0.
  Put32(p, 0, insertion ? static_cast<std::uint32_t>(settings->insertCharColor) : 0);
  Put16(p, 4, static_cast<std::uint32_t>(insertion ? settings->insertUnderLineType : settings->deleteStrikeThroughType));
  Put32(p, 6, static_cast<std::uint32_t>(insertion ? settings->insertUnderLineColor : settings->deleteStrikeThroughColor));
  const std::u16string_view name = settings->corrector;
  // Cut to 63 units so the list keeps its terminating zero.
  PutList(p, name.substr(0, kListUnits - 1));
  // The name is already in the list, so an empty corrector is passed and just the time is written.
  StampMark(p, {}, now);
  return p;
}

// Stops at the first zero unit, or after 64 units if the field holds none, so it cannot read on
// into the time bytes.
std::u16string MarkCorrectors(const MarkPayload& p) {
  std::u16string list;
  for (std::int32_t i = 0; i < kListUnits; ++i) {
    const char16_t u = Get16(p, kListOffset + 2 * i);
    if (u == 0) break;
    list.push_back(u);
  }
  return list;
}

// Compares whole entries between commas, so "Ann" is not found in "Anna,Bob". An empty name is
// never found, which means that with an empty corrector IsOwnMark fails and typed text does not
// join an existing mark.
bool MarkListHasName(const MarkPayload& p, std::u16string_view name) {
  if (name.empty()) return false;
  const std::u16string list = MarkCorrectors(p);
  std::size_t from = 0;
  // For "A,B" (size 3) the entries start at 0 and 2, then from becomes 4 and the loop ends.
  // Clamping a missing comma to the size is what lets the last entry be compared too.
  while (from <= list.size()) {
    const std::size_t comma = std::min(list.find(u',', from), list.size());
    if (std::u16string_view(list).substr(from, comma - from) == name) return true;
    from = comma + 1;
  }
  return false;
}

// The time is written before the name is looked at, so a mark whose list already has the corrector
// still gets the new time.
void StampMark(MarkPayload& p, std::u16string_view corrector, const MarkTime& now) {
  p[kTimeOffset] = 0;
  // One byte holds the years since 1900: 2024 is stored as 124.
  p[kTimeOffset + 1] = static_cast<std::uint8_t>(now.year - 1900);
  p[kTimeOffset + 2] = static_cast<std::uint8_t>(now.month);
  p[kTimeOffset + 3] = static_cast<std::uint8_t>(now.day);
  p[kTimeOffset + 4] = static_cast<std::uint8_t>(now.weekday);
  p[kTimeOffset + 5] = static_cast<std::uint8_t>(now.hour);
  p[kTimeOffset + 6] = static_cast<std::uint8_t>(now.minute);
  p[kTimeOffset + 7] = static_cast<std::uint8_t>(now.second);
  p[kTimeOffset + 8] = 0;
  p[kTimeOffset + 9] = 0;
  if (corrector.empty() || MarkListHasName(p, corrector)) return;
  const std::u16string list = MarkCorrectors(p);
  // The list keeps its NUL inside its 64 units: a longer list would run into the time.
  constexpr std::size_t kRoom = kListUnits - 1;
  // The added 1 is the comma. A list of 60 units and a name of 2 come to 63 and fit; with 61 units
  // they come to 64, and the name replaces the whole list.
  if (!list.empty() && list.size() + 1 + corrector.size() <= kRoom) {
    PutList(p, list + u',' + std::u16string(corrector));
  } else {
    PutList(p, corrector.substr(0, kRoom));
  }
}

// A deletion adds strikeout and its colour and leaves the rest of the record alone, while any
// other kind resets the record to the defaults first. Inserted text therefore loses its size,
// style and spacing here, and its font too unless kind asks to keep it.
bool ApplyCorrectionLook(const CorrectionSettings* s, CharAttr* records, std::int32_t count, int kind) {
  if (!s || !records) return false;
  for (std::int32_t i = 0; i < count; ++i) {
    CharAttr& r = records[i];
    if (kind == kDeletionLook) {
      CharAttrRef(r).SetStrikeout(s->deleteStrikeThroughType);
      r.decoColor = static_cast<std::uint32_t>(s->deleteStrikeThroughColor);
    } else {
      // Saved before the reset on the next line overwrites it.
      const std::uint16_t font = r.fontId;
      r = kDefaultCharAttr;
      if (kind == kInsertionLookKeepFont) r.fontId = font;
      CharAttrRef(r).SetUnderline(s->insertUnderLineType);
      r.decoColor = static_cast<std::uint32_t>(s->insertUnderLineColor);
      r.charColor = static_cast<std::uint32_t>(s->insertCharColor);
    }
    r.flags |= kCharAttrMayDiffer;
  }
  return true;
}

// Sets the fields to "not given"; the values they had before the mark are not recorded and do not
// come back. Any type other than the insertion mark is handled as a deletion, which leaves the
// character colour alone.
void ClearCorrectionLook(CharAttr* records, std::int32_t count, std::uint16_t type) {
  for (std::int32_t i = 0; i < count; ++i) {
    CharAttr& r = records[i];
    r.decoColor = kUnsetColor;
    if (type == kInsertionMark) {
      r.charColor = kUnsetColor;
      r.decoration = static_cast<std::uint16_t>(r.decoration & ~kUnderlineBits);
      r.flags &= ~kUnderlineSet;
    } else {
      // Just the strikeout nibble goes: a decoration of 0x0302 becomes 0x0002, so an underline the
      // text had survives.
      r.decoration = static_cast<std::uint16_t>(r.decoration & ~kStrikeBits);
      r.flags &= ~kStrikeSet;
    }
  }
}

// Starts from the default record and copies a field when both sides hold the same value and that
// value is not the field's "unset" one. Two records with nothing in common give back the plain
// default, without the may-differ flag.
CharAttr CommonAttributes(const CharAttr& a, const CharAttr& b) {
  CharAttr out = kDefaultCharAttr;
  bool any = false;
  // Takes the field as a member pointer, so one body serves fields of different widths. The unset
  // value differs from field to field and has to be passed with the field's own type.
  const auto take = [&](auto CharAttr::*field, auto unset) {
    if (a.*field == b.*field && a.*field != unset) {
      out.*field = a.*field;
      any = true;
    }
  };
  take(&CharAttr::charStyleKey, std::uint16_t{0xFFFF});
  take(&CharAttr::charSize, std::uint16_t{0});
  take(&CharAttr::fontId, std::uint16_t{0xFFFF});
  take(&CharAttr::rotateAngle, std::uint16_t{0xFFFF});
  take(&CharAttr::horzRatio, std::uint8_t{0});
  take(&CharAttr::vertRatio, std::uint8_t{0});
  take(&CharAttr::slantHAngle, std::int8_t{-128});
  take(&CharAttr::slantVAngle, std::int8_t{-128});
  take(&CharAttr::boldEdge, std::uint8_t{0xFF});
  take(&CharAttr::openFaceEdge, std::uint8_t{0xFF});
  take(&CharAttr::openFacePattern, std::uint8_t{0xFF});
  take(&CharAttr::pattern, std::uint8_t{0xFF});
  take(&CharAttr::shadow, std::uint16_t{0xFFFF});
  take(&CharAttr::charSpace, std::int16_t{0});
  take(&CharAttr::baseShift, std::int16_t{0});
  take(&CharAttr::charColor, kUnsetColor);
  take(&CharAttr::decoColor, kUnsetColor);
  take(&CharAttr::shadowColor, kUnsetColor);
  // Each decoration field: both records set it, to the same kind.
  for (int which = 0; which < 4; ++which) {
    // A negative result counts as not given. The value goes through the setters of CharAttrRef,
    // not a plain copy, because a decoration lives in both a nibble and flag bits.
    const int ka = CharAttrRef::GivenDecoration(a, which);
    if (ka >= 0 && ka == CharAttrRef::GivenDecoration(b, which)) {
      CharAttrRef ref(out);
      if (which == 0) ref.SetUnderline(ka);
      if (which == 1) ref.SetDecorationField1(ka);
      if (which == 2) ref.SetStrikeout(ka);
      if (which == 3) ref.SetDecorationField3(ka);
      any = true;
    }
  }
  // The 2-bit switches outside the decoration bits (4-7) and the set bit.
  for (int shift = 0; shift < 31; shift += 2) {
    // Bits 4-7 hold the underline and strikeout flags, which the loop above has already settled
    // through the setters.
    if (shift == 4 || shift == 6) continue;
    // A pair counts when it is non-zero and equal on both sides: 2 and 2 is kept, 2 and 1 is left
    // out.
    const std::uint32_t va = (a.flags >> shift) & 3u;
    if (va != 0 && va == ((b.flags >> shift) & 3u)) {
      out.flags |= va << shift;
      any = true;
    }
  }
  if (any) out.flags |= kCharAttrMayDiffer;
  return out;
}

// ---- CCorrectionMarks ----------------------------------------------------------------

CCorrectionMarks::CCorrectionMarks(CEditText& text) : text_(text) {
  // With no engine hasSettings_ stays false, so Settings() answers null and NewPayload falls back
  // to the fixed payload.
  CEditPublic* engine = text.GetEngine();
  if (!engine) return;
  hasSettings_ = engine->Host().GetCorrectionSettings(settings_);
  now_ = engine->Host().GetMarkTime();
}

MarkPayload CCorrectionMarks::NewPayload(int kind) const { return BuildMarkPayload(Settings(), kind, now_); }

std::int32_t CCorrectionMarks::LineOf(std::int32_t position) {
  return text_.Lines().FindLineOfPosition(position, text_.GetCurrentLine());
}

// The one place new marks are made. Callers treat 0 as failure, and a span with no units is
// refused, so no empty mark is created here.
std::int32_t CCorrectionMarks::Wrap(std::int32_t position, std::int32_t count, std::uint16_t type,
                                    const MarkPayload& payload, bool relayout) {
  if (!text_.GetAccess() || position < 0 || count < 1) return 0;
  const auto units = ToUnits(payload);
  return text_.WrapSpan(position, count, type, kMarkFlags, kMarkSubtype, units.data(), kPayloadUnits, kTextPartId,
                        kTextPartFlags, relayout);
}

// Puts in the text first and then wraps it. The result counts the mark's tags as well as the text,
// so position plus the result is the end of the mark.
std::int32_t CCorrectionMarks::InsertCorrectedUnits(std::int32_t position, std::int32_t count, const char16_t* units,
                                                    const CharAttr* records, bool relayout) {
  // The caller's relayout choice goes to the wrap, or to the deletion that undoes a failed one,
  // rather than to this first step.
  const std::int32_t inserted = text_.InsertUnits(position, count, units, records, false);
  if (inserted < count) return 0;
  const std::int32_t tags = Wrap(position, count, kInsertionMark, NewPayload(0), relayout);
  if (tags == 0) {
    // a failed wrap takes its text back: the failure is what the caller hears
    static_cast<void>(text_.DeletePlainUnits(position, count, relayout));
    return 0;
  }
  return inserted + tags;
}

std::int32_t CCorrectionMarks::MarkInserted(std::int32_t position, std::int32_t count, bool relayout) {
  return Wrap(position, count, kInsertionMark, NewPayload(0), relayout);
}

std::int32_t CCorrectionMarks::MarkDeleted(std::int32_t position, std::int32_t count, bool relayout) {
  return Wrap(position, count, kDeletionMark, NewPayload(1), relayout);
}

// Lets change edit the records batch by batch: 300 units go as 128, 128 and 44. A short read or
// write ends the loop, batches already written stay changed, and the answer is the number of units
// done, so callers that need the whole span must compare it with count.
template <typename Change>
std::int32_t CCorrectionMarks::ChangeSpanRecords(std::int32_t position, std::int32_t count, Change change) {
  CTextStoreAccess* access = text_.GetAccess();
  if (!access) return 0;
  std::vector<CharAttr> run(static_cast<std::size_t>(kLookRun));
  std::int32_t done = 0;
  while (done < count) {
    const std::int32_t n = std::min(kLookRun, count - done);
    if (access->ReadCharAttrs(position + done, n, run.data()) != n) break;
    change(run.data(), n);
    if (access->WriteCharAttrs(position + done, n, run.data()) != n) break;
    done += n;
  }
  return done;
}

// Answers 0 without settings, which looks the same as a failed write; MarkDeletedAtColumn checks
// hasSettings_ first for that reason.
std::int32_t CCorrectionMarks::ApplyCorrectionLookToSpan(std::int32_t position, std::int32_t count, int kind) {
  if (!hasSettings_) return 0;
  return ChangeSpanRecords(position, count, [&](CharAttr* records, std::int32_t n) {
    static_cast<void>(ApplyLook(records, n, kind));  // settings exist: checked above
  });
}

std::int32_t CCorrectionMarks::ClearCorrectionLookOfSpan(std::int32_t position, std::int32_t count,
                                                         std::uint16_t type) {
  return ChangeSpanRecords(position, count,
                           [type](CharAttr* records, std::int32_t n) { ClearCorrectionLook(records, n, type); });
}

int CCorrectionMarks::ClearMarkLook(std::int32_t position) {
  const std::uint16_t type = MarkTypeAt(position);
  std::int32_t first = 0;
  std::int32_t close = 0;
  if (type == 0 || !MarkContent(position, first, close)) return 0;
  // A mark with no text has nothing to clear and counts as done. The conditional covers the whole
  // "or" expression, not just its right side.
  return close == first || ClearCorrectionLookOfSpan(first, close - first, type) > 0 ? 1 : 0;
}

// Recognises a mark by the position of its start; a position inside its text gives 0. The other
// methods use this as their test for a mark, so 0 also covers a missing store, a negative position
// and elements of other types.
std::uint16_t CCorrectionMarks::MarkTypeAt(std::int32_t position) {
  CTextStoreAccess* access = text_.GetAccess();
  if (!access || position < 0) return 0;
  CTextElements elements(access->GetStore());
  if (!elements.IsElementAt(position)) return 0;
  const std::uint16_t type = elements.GetElementType(position);
  return IsMarkType(type) ? type : 0;
}

// Leaves out untouched on failure. A payload that is not exactly 74 units long is refused, and
// such a mark can then be neither restamped nor recognised as the corrector's own.
bool CCorrectionMarks::ReadPayload(std::int32_t position, MarkPayload& out) {
  CTextStoreAccess* access = text_.GetAccess();
  if (!access || MarkTypeAt(position) == 0) return false;
  CTextElements elements(access->GetStore());
  if (elements.GetElementPayloadLength(position) != kPayloadUnits) return false;
  std::array<char16_t, kPayloadUnits> units{};
  if (elements.ReadElementPayload(position, units.data(), kPayloadUnits) != kPayloadUnits) return false;
  for (std::int32_t i = 0; i < kPayloadUnits; ++i) Put16(out, 2 * i, units[static_cast<std::size_t>(i)]);
  return true;
}

// Does not check what stands at the position; RestampMark reads the payload first, which proves a
// mark is there.
bool CCorrectionMarks::WritePayload(std::int32_t position, const MarkPayload& payload) {
  CTextStoreAccess* access = text_.GetAccess();
  if (!access) return false;
  CElementEditor editor(access->GetStore(), text_.GetEngine() ? text_.GetEngine()->Host().GetDocumentModel() : nullptr);
  const auto units = ToUnits(payload);
  return editor.SetElementPayload(position, units.data(), kPayloadUnits) != 0;
}

// Reads, stamps and writes back the same 74 units. The look bytes stay as they were, even if the
// settings have changed since.
int CCorrectionMarks::RestampMark(std::int32_t position) {
  MarkPayload payload{};
  if (!ReadPayload(position, payload)) return 0;
  StampMark(payload, settings_.corrector, now_);
  return WritePayload(position, payload) ? 1 : 0;
}

bool CCorrectionMarks::IsOwnMark(std::int32_t position) {
  MarkPayload payload{};
  return ReadPayload(position, payload) && MarkListHasName(payload, settings_.corrector);
}

// Finds the text part and strips its tags. The text is [first, close), so close is also the place
// to insert at the end of the text, and first == close means the mark is empty.
bool CCorrectionMarks::MarkContent(std::int32_t position, std::int32_t& first, std::int32_t& close) {
  CTextStoreAccess* access = text_.GetAccess();
  if (!access || MarkTypeAt(position) == 0) return false;
  CTextElements elements(access->GetStore());
  const std::int32_t open = elements.FindPart(position, kTextPartId);
  const std::int32_t end = open < 0 ? -1 : elements.GetPartEnd(open);
  if (end < 0) return false;
  first = open + tag::kPartOpenLength;
  close = end - tag::kPartCloseLength;
  return close >= first;
}

// Either end of the text counts as inside. If the enclosing element is not a correction mark,
// MarkContent refuses and nothing is split.
int CCorrectionMarks::SplitCorrectionAt(std::int32_t position, std::int32_t& between) {
  between = -1;
  CTextStoreAccess* access = text_.GetAccess();
  if (!access || position < 0) return 0;
  CElementEditor editor(access->GetStore(), text_.GetEngine() ? text_.GetEngine()->Host().GetDocumentModel() : nullptr);
  const std::int32_t mark = editor.FindEnclosingElement(position);
  std::int32_t first = 0;
  std::int32_t close = 0;
  if (mark < 0 || !MarkContent(mark, first, close) || position < first || position > close) return 0;
  // At the end of its text nothing of the mark follows the position.
  if (position == close) {
    // No tags are added here; the place is just behind the close tag of the text part.
    between = close + tag::kPartCloseLength;
    return 1;
  }
  // Looked up before the split, while positions still agree with the line table.
  const std::int32_t line = text_.Lines().FindLineOfPosition(position, text_.GetCurrentLine());
  const std::int32_t added = editor.SplitEnclosingElement(position, between);
  if (added < 0) return 0;
  // Zero added units is still a success, but then nothing moved and the lines need no update.
  if (added > 0) static_cast<void>(text_.OnTextInserted(position, line, added));  // tells whether ruled pieces moved
  return 1;
}

// Searching backward still walks forward through the whole range and keeps the last mark met, so
// it costs as much as the full range.
std::int32_t CCorrectionMarks::FindCorrectionMark(std::int32_t from, std::int32_t to, bool backward) {
  CTextStoreAccess* access = text_.GetAccess();
  if (!access || from < 0 || to <= from) return -1;
  CTextElements elements(access->GetStore());
  std::int32_t found = -1;
  std::int32_t pos = from;
  while (pos < to && elements.FindNextElement(pos, to)) {
    if (IsMarkType(elements.GetElementType(pos))) {
      if (!backward) return pos;
      found = pos;
    }
    // Moves on by one unit, not to the element's end, so the search resumes inside the element
    // just seen.
    ++pos;
  }
  return found;
}

// Looks in [from, to). An empty range has no barrier, and neither does a text without a store.
bool CCorrectionMarks::BarrierBetween(std::int32_t from, std::int32_t to) {
  CTextStoreAccess* access = text_.GetAccess();
  if (!access || to <= from) return false;
  CTextElements elements(access->GetStore());
  std::int32_t pos = from;
  return elements.FindElementOfType(pos, to, kBarrierType) && pos < to;
}

// The mark must start in the column before and end at or before this one; a gap is allowed as long
// as it holds no barrier. Callers that need the mark to touch the column compare end themselves.
bool CCorrectionMarks::FindMarkEndingBefore(std::int32_t column, std::uint16_t type, std::int32_t& start,
                                            std::int32_t& end) {
  const std::int32_t line = text_.GetCurrentLine();
  const std::int32_t at = text_.GetColumnPosition(column, 0, true);
  std::int32_t before = -1;
  if (column >= 1) {
    before = text_.GetColumnPosition(column - 1, 0, false);
  } else if (at >= 0 && JoinsLineBefore(line)) {
    // A line's first column continues the last column of the line before.
    if (text_.SetLine(line - 1) == line - 1) before = text_.GetColumnPosition(text_.GetLastColumn(false), 0, false);
    static_cast<void>(text_.SetLine(line));  // the line was current before
  }
  if (at < 0 || before < 0 || MarkTypeAt(before) != type) return false;
  CTextElements elements(text_.GetAccess()->GetStore());
  const std::int32_t markEnd = elements.GetElementEnd(before);
  if (markEnd < 0 || markEnd > at) return false;
  if (markEnd != at && BarrierBetween(markEnd, at)) return false;
  start = before;
  end = markEnd;
  return true;
}

// Mirror of FindMarkEndingBefore. The barrier search starts one unit past the column's own
// position, so the unit at the column does not count.
bool CCorrectionMarks::FindMarkStartingAfter(std::int32_t column, std::uint16_t type, std::int32_t& start,
                                             std::int32_t& end) {
  const std::int32_t line = text_.GetCurrentLine();
  const std::int32_t at = text_.GetColumnPosition(column, 0, false);
  std::int32_t after = -1;
  if (column < text_.GetLastColumn(false)) {
    after = text_.GetColumnPosition(column + 1, 0, false);
  } else if (at >= 0 && JoinsLineBefore(line + 1)) {
    // The line's last column goes on in column 0 of the line after.
    if (text_.SetLine(line + 1) == line + 1) after = text_.GetColumnPosition(0, 0, false);
    static_cast<void>(text_.SetLine(line));  // the line was current before
  }
  if (at < 0 || after < 0 || MarkTypeAt(after) != type) return false;
  if (BarrierBetween(at + 1, after)) return false;
  CTextElements elements(text_.GetAccess()->GetStore());
  start = after;
  end = elements.GetElementEnd(after);
  return end > after;
}

bool CCorrectionMarks::JoinsLineBefore(std::int32_t line) {
  const std::int32_t current = text_.GetCurrentLine();
  if (line < 1 || !text_.IsTextLine(line) || !text_.IsTextLine(line - 1)) return false;
  const bool joins = text_.SetLine(line) == line && !text_.IsParagraphStart() && !text_.IsKeisenLine() &&
                     !text_.Lines().IsCommentLine(line - 1);
  static_cast<void>(text_.SetLine(current));  // the line was current before
  return joins;
}

// Accepting and rejecting differ in which type is removed with its text; the other type is
// unwrapped. The look must be cleared and adapted while the mark still stands, because both steps
// find the text through the mark.
int CCorrectionMarks::Resolve(std::int32_t position, std::uint16_t removedType, std::int32_t adaptColumn) {
  const std::uint16_t type = MarkTypeAt(position);
  if (type == 0) return 0;
  if (type == removedType) return text_.DeleteElement(position, false) > 0 ? 1 : 0;
  if (!ClearMarkLook(position)) return 0;
  // Accepted text takes the look its surroundings share.
  if (type == kInsertionMark && adaptColumn >= 0) {
    static_cast<void>(AdaptInsertedLook(adaptColumn, position));  // no common look leaves the records as they are
  }
  return text_.UnwrapElement(position, false) > 0 ? 1 : 0;
}

// No column is needed: insertion marks are removed here, so there is no inserted text left to
// adapt.
int CCorrectionMarks::RejectCorrectionAt(std::int32_t position) { return Resolve(position, kInsertionMark, -1); }

int CCorrectionMarks::AcceptCorrectionAt(std::int32_t position, std::int32_t column) {
  return Resolve(position, kDeletionMark, column);
}

// Gives the mark's text the fields shared by the unit just before the mark and the one just after
// it. Answers 0 and writes nothing when a neighbour, the unit classes or the text is missing.
int CCorrectionMarks::AdaptInsertedLook(std::int32_t column, std::int32_t position) {
  CTextStoreAccess* access = text_.GetAccess();
  std::int32_t first = 0;
  std::int32_t close = 0;
  if (!access || MarkTypeAt(position) != kInsertionMark || !MarkContent(position, first, close)) return 0;
  // The units on either side of the mark in its line; none at the line's ends.
  const std::int32_t lineStart = text_.GetLineStart();
  const std::int32_t end = CTextElements(access->GetStore()).GetElementEnd(position);
  const std::int32_t lineEnd = lineStart + text_.GetLineLength();
  // Both neighbours must lie in the current line. With a line start of 100 and a length of 50, a
  // mark starting at 100 or ending at 150 is refused.
  if (column < 1 || position <= lineStart || end < 0 || end >= lineEnd) return 0;
  CharAttr before;
  CharAttr after;
  if (!access->GetCharAttr(position - 1, before) || !access->GetCharAttr(end, after)) return 0;
  const CharAttr common = CommonAttributes(before, after);
  const std::int32_t n = close - first;
  CEditPublic* engine = text_.GetEngine();
  EditCommandWorkers* workers = engine ? engine->Host().GetCommandWorkers() : nullptr;
  const InputUnitClasses* classes = workers ? workers->UnitClasses() : nullptr;
  CDocumentModel* model = engine ? engine->Host().GetDocumentModel() : nullptr;
  if (n <= 0 || !classes) return 0;
  // Each unit takes the common look with the font its script allows.
  std::vector<char16_t> units(static_cast<std::size_t>(n));
  std::vector<CharAttr> records(static_cast<std::size_t>(n));
  if (access->ReadUnitsAndCharAttrs(first, n, units.data(), records.data()) != n) return 0;
  if (CInputStyle::ApplyScriptFonts(*classes, model ? model->GetFontTable() : nullptr, common, units.data(),
                                    units.size(), records.data()) == 0) {
    return 0;
  }
  return access->WriteCharAttrs(first, n, records.data()) == n ? 1 : 0;
}

// Joins the text to the corrector's own insertion mark just before the column, or makes a new
// mark. The answer counts text units without tags, while markEnd does include the tags.
std::int32_t CCorrectionMarks::InsertTypedText(std::int32_t column, std::int32_t unitIndex, const char16_t* units,
                                               const CharAttr* records, std::int32_t count, std::int32_t& position,
                                               std::int32_t& markEnd) {
  position = text_.GetInputPosition(column, unitIndex);
  markEnd = -1;
  if (position < 0 || count < 1) return 0;
  std::int32_t start = -1;
  std::int32_t end = -1;
  if (FindMarkEndingBefore(column, kInsertionMark, start, end) && IsOwnMark(start)) {
    // Units between the mark and the typing position are taken into the mark first, otherwise the
    // new text would land in front of them.
    if (position > end && !text_.PullUnitsIntoElement(start, position - end, 1, false)) return 0;
    std::int32_t first = 0;
    std::int32_t close = 0;
    // The content range is read after the pull, which moved the close tag. Restamping writes a
    // payload of the same length, so close still holds for the insertion below.
    if (!MarkContent(start, first, close) || !RestampMark(start)) return 0;
    position = close;
    const std::int32_t inserted = text_.InsertUnits(close, count, units, records, true);
    markEnd = CTextElements(text_.GetAccess()->GetStore()).GetElementEnd(start);
    return inserted;
  }
  // The result includes the tags, so it serves for markEnd, and count is answered in its place.
  const std::int32_t inserted = InsertCorrectedUnits(position, count, units, records, true);
  if (inserted > 0) markEnd = position + inserted;
  return inserted > 0 ? count : 0;
}

// Text stays where it is and is marked instead of removed. Refused for a unit index other than 0,
// for the last unit of the store, and for elements and part tags.
std::int32_t CCorrectionMarks::MarkDeletedAtColumn(std::int32_t column, std::int32_t unitIndex, bool forward) {
  if (unitIndex != 0) return -1;
  const std::int32_t position = text_.GetColumnPosition(column, 0, false);
  CTextStoreAccess* access = text_.GetAccess();
  if (!access || position < 0 || position >= access->GetLength() - 1) return -1;
  CTextElements elements(access->GetStore());
  if (elements.IsElementAt(position) || elements.IsPartTagAt(position)) return -1;
  if (hasSettings_ && ApplyCorrectionLookToSpan(position, 1, kDeletionLook) != 1) return -1;
  CElementEditor editor(access->GetStore(), text_.GetEngine() ? text_.GetEngine()->Host().GetDocumentModel() : nullptr);
  std::int32_t start = -1;
  std::int32_t end = -1;
  // Demands that mark and unit touch, which is stricter than the finder. Unlike typing, it does
  // not ask whose mark it is: the restamp below adds the corrector to the list.
  const auto intoBefore = [&] {
    return FindMarkEndingBefore(column, kDeletionMark, start, end) && end == position &&
           editor.MoveTextIntoElement(start, 1, 1);
  };
  const auto intoAfter = [&] {
    return FindMarkStartingAfter(column, kDeletionMark, start, end) && start == position + 1 &&
           editor.MoveTextIntoElement(start, 1, 0);
  };
  // The direction decides which neighbour is tried first, so repeated deletions in one direction
  // keep growing the same mark.
  bool joined = forward ? (intoAfter() || intoBefore()) : (intoBefore() || intoAfter());
  if (joined) {
    // With the unit at 40 and the mark at 41, the mark starts at 40 once the unit is inside it.
    if (start == position + 1) start = position;  // the mark moved down by the unit it took
  } else {
    if (MarkDeleted(position, 1, false) == 0) return -1;
    start = position;
  }
  if (!RestampMark(start)) return -1;
  const std::int32_t line = LineOf(start);
  if (line >= 0) static_cast<void>(text_.RelayoutLineSpan(line, line));  // always 1
  return elements.GetElementEnd(start);
}

// Clears the strikeout of one unit and moves it out of the mark, so the units around it stay
// marked. The method depends on where the unit stands: alone, first, or further on.
std::int32_t CCorrectionMarks::UnmarkDeletedAtColumn(std::int32_t column, std::int32_t unitIndex) {
  static_cast<void>(unitIndex);  // the unit is the one the column shows at its innermost level
  const std::int32_t unit = text_.GetColumnPosition(column, -1, false);
  CTextStoreAccess* access = text_.GetAccess();
  if (!access || unit < 0) return -1;
  CTextElements elements(access->GetStore());
  const std::int32_t mark = elements.FindEnclosingElement(unit);
  std::int32_t first = 0;
  std::int32_t close = 0;
  // Read before any change, because the second half of a divided mark needs the original
  // correctors and time, not a new stamp.
  MarkPayload payload{};
  if (mark < 0 || MarkTypeAt(mark) != kDeletionMark || !MarkContent(mark, first, close) || unit < first ||
      unit >= close || !ReadPayload(mark, payload)) {
    return -1;
  }
  if (ClearCorrectionLookOfSpan(unit, 1, kDeletionMark) != 1) return -1;
  const std::int32_t n = close - first;
  const std::int32_t k = unit - first;
  const std::int32_t line = LineOf(mark);
  std::int32_t result = -1;
  // With the tags gone, the unit stands where the mark began.
  if (n == 1) {
    if (text_.UnwrapElement(mark, false) <= 0) return -1;
    result = mark;
  } else if (k == 0) {
    // The unit leaves at the front, so it takes the mark's old start and the mark moves up behind
    // it.
    if (!text_.PushUnitsOutOfElement(mark, 1, 0, false)) return -1;
    result = mark;
  } else {
    // Everything from the unit on leaves at the back, and what follows the unit is wrapped again.
    // For "ABCDE" with C chosen, n is 5 and k is 2: three units leave, the mark keeps AB, C stands
    // at its end, and DE gets a second mark one unit further on. If the unit was last, no second
    // mark is needed.
    if (!text_.PushUnitsOutOfElement(mark, n - k, 1, false)) return -1;
    result = elements.GetElementEnd(mark);
    if (n - k > 1 && Wrap(result + 1, n - k - 1, kDeletionMark, payload, false) == 0) return -1;
  }
  if (line >= 0) static_cast<void>(text_.RelayoutLineSpan(line, line));  // always 1
  return result;
}

}  // namespace mavo::ovmavo

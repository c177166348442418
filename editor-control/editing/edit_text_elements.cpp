// Element changes of the current part: wrapping, unwrapping, part texts,
// payloads and moving units across an element's edge. The element editor
// changes the store (which writes the undo records); the line table learns
// every change of length, so the lines after keep their text.

#include <algorithm>

#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {
namespace {

// Bit in the flags unit of a part's open tag. CountShownUnits skips the text of a part without it.
constexpr std::uint16_t kPartShown = 0x1;
constexpr std::uint16_t kPageNumberType = 53;

// Makes an editor for a single call. It uses GetAccess() unchecked, so the methods below test the
// access for null first. Without an engine the editor works with no document model.
CElementEditor EditorOf(CEditText& text) {
  CEditPublic* engine = text.GetEngine();
  return CElementEditor(text.GetAccess()->GetStore(), engine ? engine->Host().GetDocumentModel() : nullptr);
}

}  // namespace

// Sets both outputs before looking, so a column without text answers kPlainItem with length 0. The
// length, not the answer, tells that case from a plain unit.
int CEditText::GetElementAtColumn(std::int32_t column, std::int32_t unitIndex, std::int32_t& length,
                                  int& unitClass) {
  length = 0;
  unitClass = kCharacterUnit;
  if (column > GetLastColumn(false)) return kPlainItem;
  const std::int32_t position = GetColumnPosition(column, unitIndex, false);
  if (position < 0) return kPlainItem;
  return GetElementAt(position, length, unitClass);
}

// Counts the plain units a reader sees in a raw run of units, leaving out tags and everything
// inside hidden parts. For A, a hidden part holding B and a shown part with C, then D, the answer
// is 2: the inner part raises the depth to 2, and two close tags bring it back to 0 before D.
std::int32_t CEditText::CountShownUnits(const char16_t* units, std::int32_t count) {
  std::int32_t shown = 0;
  std::int32_t hiddenDepth = 0;
  std::int32_t i = 0;
  while (units && i < count) {
    int kind = kPlainItem;
    std::int32_t length = 1;
    // A tag that cannot be read ends the count, and what was counted so far is the answer.
    if (!GetTagKindAndLength(units + i, static_cast<std::size_t>(count - i), kind, length)) break;
    if (kind == tag::kPartOpenKind) {
      // An open tag cut off by the end of the run counts as hidden, which also keeps the flags
      // from being read past the end.
      const bool whole = count - i >= tag::kPartOpenLength;
      const bool visible = whole && (units[i + tag::kPartFlagsOffset] & kPartShown) != 0;
      // Inside a hidden part even a shown one raises the depth, so that its close tag does not end
      // the hidden stretch early. A shown part at depth 0 is not counted, and its close tag finds
      // nothing to lower.
      if (hiddenDepth > 0 || !visible) ++hiddenDepth;
    } else if (kind == tag::kPartCloseKind) {
      if (hiddenDepth > 0) --hiddenDepth;
    } else if (kind == kPlainItem && hiddenDepth == 0) {
      ++shown;
    }
    // Moves on by at least one unit, so a length of 0 cannot stall the loop.
    i += std::max(length, 1);
  }
  return shown;
}

// A column without a position answers 0 straight away and does not go through Refuse.
std::int32_t CEditText::DeleteElementAtColumn(std::int32_t column, std::int32_t unitIndex, bool relayout) {
  const std::int32_t position = GetColumnPosition(column, unitIndex, false);
  return position < 0 ? 0 : DeleteElement(position, relayout);
}

// Takes an element's wrapping away and answers the number of units that went, as a positive
// number, while the line table is given the same number as a loss.
std::int32_t CEditText::UnwrapElement(std::int32_t position, bool relayout) {
  CTextStoreAccess* access = GetAccess();
  if (!access || position < 0) return Refuse(kChangeFailed);
  CElementEditor editor = EditorOf(*this);
  if (!editor.IsElementAt(position)) return Refuse(kChangeFailed);
  // Read before the store changes: until Finish reports the change, the line table still describes
  // the old text, and positions behind the edit would not match.
  const std::int32_t line = LineOf(position);
  const std::int32_t removed = editor.UnwrapElement(position);
  if (removed <= 0) return Refuse(kChangeFailed);
  static_cast<void>(Finish(position, line, -removed, relayout));  // answers the units removed below
  return removed;
}

std::int32_t CEditText::UnwrapElementAtColumn(std::int32_t column, std::int32_t unitIndex, bool relayout) {
  const std::int32_t position = GetColumnPosition(column, unitIndex, false);
  return position < 0 ? 0 : UnwrapElement(position, relayout);
}

// Wraps count units from position into a new element's part. A count of 0 is allowed, a negative
// one is refused. As nothing but tags and payload is added, the length grows by what the editor
// answers, and Finish passes that on to the lines.
std::int32_t CEditText::WrapSpan(std::int32_t position, std::int32_t count, std::uint16_t type, std::uint32_t flags,
                                 std::uint16_t subtype, const char16_t* payload, std::int32_t payloadLength,
                                 std::uint16_t partId, std::uint16_t partSubtype, bool relayout) {
  CTextStoreAccess* access = GetAccess();
  if (!access || position < 0 || count < 0) return Refuse(kChangeFailed);
  const std::int32_t line = LineOf(position);
  CElementEditor editor = EditorOf(*this);
  const std::int32_t inserted =
      editor.WrapRangeAsPart(position, count, type, flags, subtype, payload, payloadLength, partId, partSubtype);
  if (inserted <= 0) return Refuse(kChangeFailed);
  return Finish(position, line, inserted, relayout);
}

// Like WrapSpan, with a second part holding text. The work has more than one step, so the line
// table is told the measured growth of the store and not the editor's answer.
std::int32_t CEditText::WrapSpanWithSecondPart(std::int32_t position, std::int32_t count, std::uint16_t type,
                                               std::uint32_t flags, std::uint16_t subtype, const char16_t* payload,
                                               std::int32_t payloadLength, std::uint16_t partId,
                                               std::uint16_t partSubtype, std::uint16_t secondId,
                                               std::uint16_t secondSubtype, std::u16string_view text,
                                               bool relayout) {
  CTextStoreAccess* access = GetAccess();
  if (!access || position < 0 || count < 0) return Refuse(kChangeFailed);
  const std::int32_t line = LineOf(position);
  const std::int32_t before = access->GetLength();
  CElementEditor editor = EditorOf(*this);
  const std::int32_t inserted = editor.WrapRangeWithParts(position, count, type, flags, subtype, payload,
                                                          payloadLength, partId, partSubtype, secondId,
                                                          secondSubtype, text);
  // A failure takes its wrap back; should that fail too, the lines learn what stayed.
  const std::int32_t grown = access->GetLength() - before;
  if (grown != 0) static_cast<void>(Finish(position, line, grown, relayout));  // answers grown
  if (inserted <= 0) return Refuse(kChangeFailed);
  return inserted;
}

// Replaces the text of one part of an element and answers the change in length, which can be
// negative or 0. Since 0 is also what a text of equal length gives, out holds a 1 next to the
// delta on success; it is cleared first, so a refusal leaves it empty.
std::int32_t CEditText::ReplacePartText(std::int32_t position, std::u16string_view text, PartTextChange& out,
                                        std::uint16_t partId, const CharAttr* record, bool relayout) {
  out = {};
  CTextStoreAccess* access = GetAccess();
  if (!access || position < 0) return Refuse(kChangeFailed);
  const std::int32_t line = LineOf(position);
  CElementEditor editor = EditorOf(*this);
  std::int32_t delta = 0;
  if (!editor.IsElementAt(position) || !editor.SetPartText(position, text, delta, partId, record)) {
    return Refuse(kChangeFailed);
  }
  out = {1, delta};
  // With equal length no later position moves, so the change is only announced in place and a
  // single line is laid out again. Going from 3 units to 5 gives delta 2 and takes the path
  // through Finish instead.
  if (delta == 0) {
    NotifyChangeInPlace(position, line, static_cast<std::int32_t>(text.size()));
    if (relayout) static_cast<void>(RelayoutLineSpan(line, line));  // always 1
    return 0;
  }
  return Finish(position, line, delta, relayout);
}

// Exchanges an element's payload and answers the change in length: 4 units in place of 6 give -2,
// and an equal number gives 0, which is a success as well.
std::int32_t CEditText::SetElementPayload(std::int32_t position, std::int32_t count, const char16_t* units,
                                          bool relayout) {
  CTextStoreAccess* access = GetAccess();
  if (!access || position < 0 || count < 0) return Refuse(kChangeFailed);
  CElementEditor editor = EditorOf(*this);
  // Has to be read before the payload is set, as the difference is worked out from it. A negative
  // length means there is no payload to exchange here, and the call is refused.
  const std::int32_t old = editor.GetElementPayloadLength(position);
  if (old < 0) return Refuse(kChangeFailed);
  const std::int32_t line = LineOf(position);
  if (!editor.SetElementPayload(position, units, count)) return Refuse(kChangeFailed);
  if (count == old) {
    NotifyChangeInPlace(position, line, count);
    if (relayout) static_cast<void>(RelayoutLineSpan(line, line));  // always 1
    return 0;
  }
  return Finish(position, line, count - old, relayout);
}

// Moves count units from inside an element to just outside it, before it when direction is 0 and
// behind it otherwise, then drops the element if that emptied it. Answers 1 on success, whatever
// the length did.
int CEditText::PushUnitsOutOfElement(std::int32_t position, std::int32_t count, int direction, bool relayout) {
  CTextStoreAccess* access = GetAccess();
  if (!access || position < 0) return Refuse(kChangeFailed);
  CElementEditor editor = EditorOf(*this);
  const std::int32_t line = LineOf(position);
  if (!editor.MoveTextOutOfElement(position, count, direction)) return Refuse(kChangeFailed);
  // Units put before the element move it along.
  const std::int32_t element = direction == 0 ? position + count : position;
  // A negative answer is taken as nothing removed, so the lines are never told of a gain.
  const std::int32_t removed = std::max(editor.DeleteIfEmpty(element), 0);
  // Two reports are needed: this one for the units that changed places, and Finish for the loss of
  // an emptied element.
  NotifyChangeInPlace(position, line, count);
  static_cast<void>(Finish(element, line, -removed, relayout));  // the move itself keeps the length
  return 1;
}

// The opposite of PushUnitsOutOfElement. The element gains units, so there is no check for an
// empty one, and as the length stays the same a notice in place is enough for the lines.
int CEditText::PullUnitsIntoElement(std::int32_t position, std::int32_t count, int direction, bool relayout) {
  CTextStoreAccess* access = GetAccess();
  if (!access || position < 0) return Refuse(kChangeFailed);
  CElementEditor editor = EditorOf(*this);
  const std::int32_t line = LineOf(position);
  if (!editor.MoveTextIntoElement(position, count, direction)) return Refuse(kChangeFailed);
  NotifyChangeInPlace(position, line, count);
  if (relayout) static_cast<void>(RelayoutLineSpan(line, line));  // always 1
  return 1;
}

// Inserts a complete element with its first part and text, then lets a field work out its text,
// and reports both changes to the lines as one. If 30 units go in and the refresh adds 2, Finish
// gets 32.
std::int32_t CEditText::InsertElement(std::int32_t position, const NewElement& element, bool relayout) {
  CTextStoreAccess* access = GetAccess();
  if (!access || position < 0) return Refuse(kChangeFailed);
  const CharAttr record = element.record ? *element.record : InputDefaultRecord();
  const std::int32_t line = LineOf(position);
  CElementEditor editor = EditorOf(*this);
  // A default-made string view has a null data pointer; the empty literal gives the editor a valid
  // pointer in that case.
  const std::int32_t inserted =
      editor.InsertElement(position, element.type, element.flags, element.subtype, element.payload,
                           element.payloadLength, element.partId, element.partSubtype,
                           static_cast<std::int32_t>(element.text.size()),
                           element.text.data() ? element.text.data() : u"", &record, nullptr);
  // A negative answer of the editor goes to the caller as it is; only 0 is turned into a refusal.
  if (inserted < 0) return inserted;
  if (inserted == 0) return Refuse(kChangeFailed);
  std::int32_t change = inserted;
  // A page number's text is the layout's to make, page by page.
  if (element.type != kPageNumberType) {
    CElementEditor::FieldRefresh refreshed;
    if (editor.RefreshFieldText(position, refreshed) > 0) change += refreshed.delta;
  }
  return Finish(position, line, change, relayout);
}

// outPosition is filled before the check, so a caller also sees the negative position when the
// column has no place for input.
std::int32_t CEditText::InsertElementAtColumn(std::int32_t column, std::int32_t unitIndex, const NewElement& element,
                                              bool relayout, std::int32_t* outPosition) {
  const std::int32_t position = GetInputPosition(column, unitIndex);
  if (outPosition) *outPosition = position;
  return position < 0 ? 0 : InsertElement(position, element, relayout);
}

// Inserts a part, tags and text together, with the record that input would get at this moment.
// Unlike InsertElement, it turns a negative answer of the editor into a refusal too.
std::int32_t CEditText::InsertPart(std::int32_t position, std::uint16_t partId, std::uint16_t partSubtype,
                                   std::u16string_view text, bool relayout) {
  CTextStoreAccess* access = GetAccess();
  if (!access || position < 0) return Refuse(kChangeFailed);
  const CharAttr record = InputDefaultRecord();
  const std::int32_t line = LineOf(position);
  CElementEditor editor = EditorOf(*this);
  const std::int32_t inserted = editor.InsertPart(position, partId, partSubtype, static_cast<std::int32_t>(text.size()),
                                                  text.data() ? text.data() : u"", &record, nullptr);
  if (inserted <= 0) return Refuse(kChangeFailed);
  return Finish(position, line, inserted, relayout);
}

// Inserts only the opening half of a part; InsertPartCloseTag supplies the other half in a call of
// its own, and nothing here pairs them. A null record means kDefaultCharAttr, not the input record
// that InsertPart uses.
std::int32_t CEditText::InsertPartOpenTag(std::int32_t position, std::uint16_t partId, std::uint16_t partSubtype,
                                          const CharAttr* record, const std::uint16_t* values, bool relayout) {
  CTextStoreAccess* access = GetAccess();
  if (!access || position < 0) return Refuse(kChangeFailed);
  FontSet stored;
  // values must point to at least four entries when it is not null. The copy lives on the stack,
  // so it serves the editor only for the duration of this call.
  if (values) std::copy(values, values + 4, stored.ids);
  const std::int32_t line = LineOf(position);
  CElementEditor editor = EditorOf(*this);
  const std::int32_t inserted = editor.InsertPartOpenTag(position, partId, partSubtype, record ? record : &kDefaultCharAttr,
                                                         values ? &stored : nullptr);
  if (inserted <= 0) return Refuse(kChangeFailed);
  return Finish(position, line, inserted, relayout);
}

// The closing half for InsertPartOpenTag. It takes no part id, so position alone decides where the
// part ends.
std::int32_t CEditText::InsertPartCloseTag(std::int32_t position, bool relayout) {
  CTextStoreAccess* access = GetAccess();
  if (!access || position < 0) return Refuse(kChangeFailed);
  const std::int32_t line = LineOf(position);
  CElementEditor editor = EditorOf(*this);
  const std::int32_t inserted = editor.InsertPartCloseTag(position);
  if (inserted <= 0) return Refuse(kChangeFailed);
  return Finish(position, line, inserted, relayout);
}

// Replaces count units by a new element. Success is judged by what stands in the text afterwards,
// and the lines are told the measured difference, so they match the store even when the
// replacement is refused.
std::int32_t CEditText::ReplaceSpanByElement(std::int32_t position, std::int32_t count, const NewElement& element,
                                             bool relayout) {
  CTextStoreAccess* access = GetAccess();
  if (!access || position < 0 || count < 0) return Refuse(kChangeFailed);
  const std::int32_t line = LineOf(position);
  const std::int32_t before = access->GetLength();
  CElementEditor editor = EditorOf(*this);
  bool reported = false;
  const std::int32_t change = editor.ReplaceRangeWithElement(
      position, count, element.type, element.flags, element.subtype, element.payload, element.payloadLength,
      element.partId, element.partSubtype, static_cast<std::int32_t>(element.text.size()),
      element.text.data() ? element.text.data() : u"", reported);
  // A replacement that failed half-way has still changed the text: the lines learn what it did.
  const std::int32_t done = access->GetLength() - before;
  const bool made = editor.IsElementAt(position) && editor.GetElementType(position) == element.type;
  // made is needed beside done: 12 units replaced by an element of 12 units leave done at 0, yet
  // the line's content has changed and must be reported.
  if (done != 0 || made) static_cast<void>(OnTextInserted(position, line, done));  // ruled pieces follow on their own
  if (relayout) {
    // An element gone that others report on (numbers, references) changes
    // what the pages after show.
    static_cast<void>(RelayoutLineSpan(line, reported ? kToTextEnd : line));  // always 1
  }
  // Comes after the report and the layout, so that text changed by a failed replacement is already
  // known to the lines when the refusal goes out.
  if (!made) return Refuse(kChangeFailed);
  return change;
}

}  // namespace mavo::ovmavo

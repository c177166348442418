/*
 * Inserts, wraps, rewrites, moves and deletes tagged elements in a text store, and extracts
 * readable text from ranges that contain them. An element is a header followed by parts, and a
 * part is content between an open and a close tag; all of it lies as units in the same sequence as
 * the text, so each insert or delete shifts the positions behind it. The larger operations are
 * built from the small insert and delete calls and choose their order so that positions still
 * needed stay valid. Deleting or unwrapping an element first updates the model's link tables,
 * because the ids are read from the element itself. Failures come back as return values, and
 * several operations take back their earlier steps when a later one fails.
 */
#include "editor-control/model/element_editor.h"

#include <algorithm>
#include <new>
#include <vector>

#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/tables/named_range_table.h"
#include "editor-control/textstore/tables/note_table.h"
#include "editor-control/textstore/tables/tracked_range_table.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

// Size of the record array InsertPart keeps on the stack; longer text goes in as several runs that
// share the same records.
constexpr std::int32_t kRunUnits = 10;
// Distance from an element's first unit to its payload: two tag units, two for the length, then
// type, subtype and two for the flags.
constexpr std::int32_t kPayloadOffset = 8;
constexpr char16_t kSpace = 32;
constexpr char16_t kTab = 9;
constexpr char16_t kLineFeed = 10;
// CopyText leaves this unit out in each of its modes, even when control units are otherwise kept.
constexpr char16_t kSkipped = 6;
constexpr std::int32_t kExistingTable = 1;  // the model's getters: the table as it is, not made

// Makes the record for header units: a copy of the given record, or of the default when null, with
// its font id overwritten and the may-differ bit added to the flags it already had.
CharAttr TagRecord(const CharAttr* record) {
  CharAttr r = record ? *record : kDefaultCharAttr;
  r.fontId = 0xFFFF;
  r.flags |= kCharAttrMayDiffer;
  return r;
}

// True for 4, 10 to 14, 16 and 18. A tab (9) is not among them, so display text turns it into a
// space instead of losing it.
bool IsDroppedControl(char16_t u) { return u == 4 || (u >= 10 && u <= 14) || u == 16 || u == 18; }

}  // namespace

// The model may be null: there is then no formatter, and the steps that would reach its tables are
// passed over.
CElementEditor::CElementEditor(CTextStore* store, CDocumentModel* model)
    : CTextElements(store), store_(store), model_(model), formatter_(model ? model->GetFieldFormatting() : nullptr) {}

// --- store calls -----------------------------------------------------------------

bool CElementEditor::Insert(std::int32_t pos, std::int32_t n, const char16_t* units, const CharAttr* records) {
  // Zero units count as success even without a store, so callers need no special case for empty
  // text. An insert that takes fewer than n units is a failure.
  return n == 0 || (store_ && store_->InsertUnits(pos, n, units, records) == n);
}

bool CElementEditor::InsertDefault(std::int32_t pos, std::int32_t n, const char16_t* units) {
  return n == 0 || (store_ && store_->InsertUnitsDefault(pos, n, units) == n);
}

bool CElementEditor::Delete(std::int32_t pos, std::int32_t n) {
  return n == 0 || (store_ && store_->DeleteUnits(pos, n) == n);
}

// Returns the position just behind the part's close tag, or -1 when the stored length could not
// hold even the two tags. Callers rely on this lower bound when they subtract the tag lengths to
// get the content size.
std::int32_t CElementEditor::PartEnd(std::int32_t open) const {
  const std::int32_t length = GetPartLength(open);
  return length < tag::kPartOpenLength + tag::kPartCloseLength ? -1 : open + length;
}

// --- building and inserting --------------------------------------------------------

std::int32_t CElementEditor::BuildElementHeader(char16_t* dst, std::uint16_t type, std::uint32_t flags,
                                                std::uint16_t subtype, const char16_t* payload, std::int32_t n) {
  // With a null dst the function only measures, so callers can size a buffer and call again. The
  // answer 0 means a negative payload size, as a valid header is never empty.
  if (n < 0) return 0;
  const std::int32_t length = n + tag::kElementHeaderMin;
  if (!dst) return length;
  dst[0] = tag::kOpen;
  dst[1] = tag::kElementKind;
  // The length covers the whole header and is split into two 16-bit units, low half first: 70000
  // becomes 4464 and 1.
  dst[2] = static_cast<char16_t>(length);
  dst[3] = static_cast<char16_t>(length >> 16);
  dst[4] = type;
  dst[5] = subtype;
  dst[6] = static_cast<char16_t>(flags);
  dst[7] = static_cast<char16_t>(flags >> 16);
  // A null payload with a positive n reserves zeroed units.
  for (std::int32_t i = 0; i < n; ++i) dst[kPayloadOffset + i] = payload ? payload[i] : 0;
  // The length is repeated behind the payload, so it stands at both ends of the header. With a
  // payload of 2 units it lies at 10 and 11, and the end unit at 13. SetElementPayload has to keep
  // both copies equal.
  dst[8 + n] = static_cast<char16_t>(length);
  dst[9 + n] = static_cast<char16_t>(length >> 16);
  dst[10 + n] = tag::kElementKind;
  dst[11 + n] = tag::kTrailerEnd;
  return length;
}

// Measures first, then fills a buffer of that size and inserts it in one call with the same record
// on each unit. Returns the units inserted, or 0; running out of memory also gives 0, before the
// store has been touched.
std::int32_t CElementEditor::InsertElementHeader(std::int32_t pos, std::uint16_t type, std::uint32_t flags,
                                                 std::uint16_t subtype, const char16_t* payload, std::int32_t n,
                                                 const CharAttr* record) {
  try {
    const std::int32_t length = BuildElementHeader(nullptr, type, flags, subtype, payload, n);
    if (length == 0) return 0;
    std::vector<char16_t> units(static_cast<std::size_t>(length));
    // the length was measured by the call above
    static_cast<void>(BuildElementHeader(units.data(), type, flags, subtype, payload, n));
    // TagRecord accepts null, so a caller without a record gets the adjusted default.
    const std::vector<CharAttr> records(static_cast<std::size_t>(length), TagRecord(record));
    return Insert(pos, length, units.data(), records.data()) ? length : 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

// Writes the tag that starts a part, carrying its id and flags. The content and the close tag are
// separate inserts, so the caller must see to it that the tags end up paired.
std::int32_t CElementEditor::InsertPartOpenTag(std::int32_t pos, std::uint16_t id, std::uint16_t flags,
                                               const CharAttr* record, const FontSet* fonts) {
  const char16_t units[tag::kPartOpenLength] = {tag::kOpen, tag::kPartOpenKind, tag::kPartOpenLength, 0,
                                                id,         flags,              tag::kPartOpenEnd};
  CharAttr records[tag::kPartOpenLength];
  std::fill(records, records + tag::kPartOpenLength, record ? *record : kDefaultCharAttr);
  // The four font ids have no units of their own in the tag; they travel in the character records
  // of its first four units, replacing whatever font the given record had.
  if (fonts) {
    for (int i = 0; i < 4; ++i) records[i].fontId = fonts->ids[i];
  }
  return Insert(pos, tag::kPartOpenLength, units, records) ? tag::kPartOpenLength : 0;
}

// The close tag holds neither id nor flags, so the same units end any part.
std::int32_t CElementEditor::InsertPartCloseTag(std::int32_t pos) {
  const char16_t units[tag::kPartCloseLength] = {tag::kPartClose, tag::kPartCloseLength, 0, 1, tag::kTrailerEnd};
  return InsertDefault(pos, tag::kPartCloseLength, units) ? tag::kPartCloseLength : 0;
}

// Adds a part to the element whose header starts at pos and returns its full size including both
// tags, or 0 with the inserted units taken out again. Empty text is allowed and gives a part with
// no content.
std::int32_t CElementEditor::InsertPart(std::int32_t pos, std::uint16_t id, std::uint16_t flags, std::int32_t length,
                                        const char16_t* text, const CharAttr* record, const FontSet* fonts) {
  if (!IsElementAt(pos) || length < 0 || (length > 0 && !text)) return 0;
  CharAttr run[kRunUnits];
  std::fill(run, run + kRunUnits, record ? *record : kDefaultCharAttr);
  // After the nearest existing part of this id or below, else after the header.
  std::int32_t point = pos + GetElementHeaderLength(pos);
  // Searching downwards from the id keeps parts in ascending order. For id 3 in an element with
  // parts 0 and 5, the lookups for 3, 2 and 1 find nothing and 0 matches, so the new part lands
  // between them.
  for (std::int32_t k = id; k >= 0; --k) {
    const std::int32_t open = FindPart(pos, static_cast<std::uint16_t>(k));
    if (open < 0) continue;
    point = PartEnd(open);
    if (point < 0) return 0;
    break;
  }
  // The part is built from its end: the close tag goes in first, the text is put before it, and
  // the open tag last at the same point. No position has to be adjusted for the open tag this way.
  if (InsertPartCloseTag(point) == 0) return 0;
  std::int32_t done = 0;
  while (done < length) {
    // A text of 25 units is inserted as runs of 10, 10 and 5.
    const std::int32_t n = std::min(kRunUnits, length - done);
    // On failure, the done units already inserted and the close tag behind them form one stretch
    // starting at point, so a single delete removes both.
    if (!Insert(point + done, n, text + done, run)) {
      // undoing a failed insert: the failure is already answered
      static_cast<void>(Delete(point, done + tag::kPartCloseLength));
      return 0;
    }
    done += n;
  }
  if (InsertPartOpenTag(point, id, flags, record, fonts) == 0) {
    // undoing a failed insert: the failure is already answered
    static_cast<void>(Delete(point, length + tag::kPartCloseLength));
    return 0;
  }
  return tag::kPartCloseLength + length + tag::kPartOpenLength;
}

// Inserts a header and, when text is not null, one part behind it. A null text means no part at
// all, while a non-null text of length 0 still creates an empty one. The result is the total
// number of units added.
std::int32_t CElementEditor::InsertElement(std::int32_t pos, std::uint16_t type, std::uint32_t flags,
                                           std::uint16_t subtype, const char16_t* payload, std::int32_t n,
                                           std::uint16_t partId, std::uint16_t partFlags, std::int32_t textLength,
                                           const char16_t* text, const CharAttr* record, const FontSet* fonts) {
  const std::int32_t header = InsertElementHeader(pos, type, flags, subtype, payload, n, record);
  if (header == 0 || !text) return header;
  const std::int32_t part = InsertPart(pos, partId, partFlags, textLength, text, record, fonts);
  if (part == 0) {
    // undoing a failed insert: the failure is already answered
    static_cast<void>(Delete(pos, header));
    return 0;
  }
  return header + part;
}

std::int32_t CElementEditor::WrapRangeAsPart(std::int32_t pos, std::int32_t length, std::uint16_t type,
                                             std::uint32_t flags, std::uint16_t subtype, const char16_t* payload,
                                             std::int32_t n, std::uint16_t partId, std::uint16_t partFlags) {
  // An empty range is refused, as is a negative payload size, before any flag or text is changed.
  if (length <= 0 || (payload && n < 0) || n < 0) return 0;
  // Tracked ranges that start at pos keep the wrapped text, not the new tags.
  CTrackedRangeTable* tracked = model_ ? model_->GetTrackedRanges(0) : nullptr;
  // The old flags are kept whole and written back at the end on success and failure alike, so
  // there must be no early return between the two SetFlags calls.
  const std::uint32_t oldFlags = tracked ? tracked->GetFlags() : 0;
  if (tracked) tracked->SetFlags(oldFlags | CTrackedRangeTable::kInsertAtStartMoves);
  std::int32_t answer = 0;
  // The far end comes first: inserting the close tag at pos + length leaves pos valid. The open
  // tag and then the header both go in at pos, which yields header, open tag, wrapped text, close
  // tag.
  if (InsertPartCloseTag(pos + length) != 0) {
    if (InsertPartOpenTag(pos, partId, partFlags, nullptr, nullptr) == 0) {
      // undoing a failed insert: the failure is already answered
      static_cast<void>(Delete(pos + length, tag::kPartCloseLength));
    } else {
      const std::int32_t header = InsertElementHeader(pos, type, flags, subtype, payload, n, nullptr);
      // The open tag has already pushed the text back, so the close tag now lies one open tag
      // length further on. It is removed before the open tag, while that offset still holds.
      if (header == 0) {
        // undoing a failed insert: the failure is already answered
        static_cast<void>(Delete(pos + tag::kPartOpenLength + length, tag::kPartCloseLength));
        // undoing a failed insert: the failure is already answered
        static_cast<void>(Delete(pos, tag::kPartOpenLength));
      } else {
        // Only the added markup is counted, not the wrapped text.
        answer = tag::kPartCloseLength + tag::kPartOpenLength + header;
      }
    }
  }
  if (tracked) tracked->SetFlags(oldFlags);
  return answer;
}

std::int32_t CElementEditor::WrapRangeWithParts(std::int32_t pos, std::int32_t length, std::uint16_t type,
                                                std::uint32_t flags, std::uint16_t subtype, const char16_t* payload,
                                                std::int32_t n, std::uint16_t partId, std::uint16_t partFlags,
                                                std::uint16_t secondId, std::uint16_t secondFlags,
                                                std::u16string_view text) {
  // The wrapped range becomes the part partId and text becomes a further part of the same element.
  // InsertPart places it by id, so a secondId greater than partId puts it behind the wrapped text.
  const std::int32_t wrapped = WrapRangeAsPart(pos, length, type, flags, subtype, payload, n, partId, partFlags);
  if (wrapped == 0) return 0;
  const std::int32_t second = InsertPart(pos, secondId, secondFlags, static_cast<std::int32_t>(text.size()),
                                         text.data(), nullptr, nullptr);
  if (second != 0) return wrapped + second;
  // An element without its second part is no element of its kind: the wrap
  // goes again, close tag first, so that a failure leaves the text as it was.
  const std::int32_t opened = wrapped - tag::kPartCloseLength;
  if (Delete(pos + opened + length, tag::kPartCloseLength)) {
    // undoing a failed insert: the failure is already answered
    static_cast<void>(Delete(pos, opened));
  }
  return 0;
}

// Finds the character record of the first text in the range by stepping over markup. Only the
// header of an element is skipped, so the search goes on inside its parts; of a visible part only
// the open tag is skipped, of a hidden one the whole part.
CharAttr CElementEditor::FirstTextRecord(std::int32_t start, std::int32_t end) const {
  CharAttr record = kDefaultCharAttr;
  for (std::int32_t p = start; p < end;) {
    std::int32_t step = 0;
    if (IsElementAt(p)) {
      step = GetElementHeaderLength(p);
    } else if (IsPartTagAt(p)) {
      std::uint16_t flags = 0;
      // a part tag was found here: its flags are there, or stay 0
      static_cast<void>(GetPartFlags(p, -1, flags));
      step = (flags & kPartVisible) != 0 ? tag::kPartOpenLength : GetPartLength(p);
    } else {
      // past the text the default record serves
      static_cast<void>(store_->GetCharAttr(p, record));
      break;
    }
    // A length that is not positive would keep the loop at the same place, so the search ends with
    // the default record.
    if (step <= 0) break;
    p += step;
  }
  return record;
}

// Clears the range, then inserts one new element at its start. The result is the net change in
// length: 30 units in place of 5 give 25, and a shorter element gives a negative number.
// removedReported is set but never cleared here, so the caller has to initialise it.
std::int32_t CElementEditor::ReplaceRangeWithElement(std::int32_t start, std::int32_t length, std::uint16_t type,
                                                     std::uint32_t flags, std::uint16_t subtype,
                                                     const char16_t* payload, std::int32_t n, std::uint16_t partId,
                                                     std::uint16_t partFlags, std::int32_t textLength,
                                                     const char16_t* text, bool& removedReported) {
  // The sum must stay below the count, which keeps the store's last unit out of the range.
  if (!store_ || start < 0 || length < 0 || start + length >= store_->Count()) return 0;
  // The new text keeps the range's character look but none of its style, font or size.
  CharAttr record = FirstTextRecord(start, start + length);
  record.charStyleKey = 0xFFFF;
  record.fontId = 0xFFFF;
  record.charSize = 0;
  record.horzRatio = 0;
  record.vertRatio = 0;
  record.flags |= kCharAttrMayDiffer;
  const FontSet fonts;

  std::int32_t end = start + length;
  for (std::int32_t pos = start; pos < end;) {
    // Plain units are deleted one at a time with pos unchanged, because the next unit moves into
    // the freed place; end shrinks instead.
    if (!IsElementAt(pos)) {
      if (!Delete(pos, 1)) return 0;
      --end;
      continue;
    }
    // The flags are read ahead of the deletion, since afterwards the header that holds them is
    // gone.
    std::uint32_t elementFlags = 0;
    // an element tag was found here: its flags are there, or stay 0
    static_cast<void>(GetElementFlags(pos, elementFlags));
    const std::int32_t deleted = DeleteElement(pos);
    if (deleted > 0) {
      end -= deleted;
      if ((elementFlags & kReportedOnWrap) != 0) removedReported = true;
      continue;
    }
    const std::int32_t header = GetElementHeaderLength(pos);
    if (header < tag::kElementHeaderMin) return 0;
    pos += header;
  }
  const std::int32_t inserted =
      InsertElement(start, type, flags, subtype, payload, n, partId, partFlags, textLength, text, &record, &fonts);
  return inserted == 0 ? 0 : inserted - length;
}

// Splits the element around pos into two with the same header. It answers kSplitAnswer after a
// split, 0 when none was needed and -1 when it cannot be done; next receives the start of the
// element that holds the text from pos on, or -1.
std::int32_t CElementEditor::SplitEnclosingElement(std::int32_t pos, std::int32_t& next) {
  next = -1;
  const std::int32_t element = FindEnclosingElement(pos);
  if (element < 0) return -1;
  // Directly behind an open tag there is no text to leave in a first half, so the whole element
  // already serves as the second.
  if (pos > 0 && store_->GetUnit(pos - 1) == tag::kPartOpenEnd) {
    next = element;
    return 0;
  }
  // Only the markup elements have the fixed head the copy takes.
  if (GetElementHeaderLength(element) + tag::kPartOpenLength != kSplitCopy ||
      !IsPartTagAt(element + GetElementHeaderLength(element))) {
    return -1;
  }
  char16_t units[kSplitCopy];
  CharAttr records[kSplitCopy];
  if (store_->ReadUnitsAndCharAttrs(element, kSplitCopy, units, records) != kSplitCopy) return -1;
  // The copied header and open tag go in at pos, then a close tag before them. Text AB split in
  // the middle becomes header, open, A, close, header, open, B, and the original close tag now
  // ends the second element.
  if (!Insert(pos, kSplitCopy, units, records)) return -1;
  if (InsertPartCloseTag(pos) == 0) {
    // undoing a failed insert: the failure is already answered
    static_cast<void>(Delete(pos, kSplitCopy));
    return -1;
  }
  next = pos + tag::kPartCloseLength;
  return kSplitAnswer;
}

// --- changing elements ---------------------------------------------------------------

int CElementEditor::SetElementPayload(std::int32_t pos, const char16_t* units, std::int32_t n) {
  if (!IsElementAt(pos) || n < 0 || (n > 0 && !units)) return 0;
  const std::int32_t old = GetElementPayloadLength(pos);
  if (old < 0 || !Delete(pos + kPayloadOffset, old)) return 0;
  if (!InsertDefault(pos + kPayloadOffset, n, units)) return 0;
  const std::int32_t length = n + tag::kElementHeaderMin;
  const char16_t lengthUnits[2] = {static_cast<char16_t>(length), static_cast<char16_t>(length >> 16)};
  // Both length copies must follow the new payload size. The second lies right behind the payload:
  // with 3 payload units it is written at pos + 11.
  if (store_->WriteUnits(pos + 2, 2, lengthUnits) != 2) return 0;
  if (store_->WriteUnits(pos + kPayloadOffset + n, 2, lengthUnits) != 2) return 0;
  return 1;
}

// Exchanges the content of an existing part and leaves its tags alone; a missing part is a
// failure, not a reason to create one. delta tells the caller how far later positions have moved,
// and stays 0 on failure.
int CElementEditor::SetPartText(std::int32_t pos, std::u16string_view text, std::int32_t& delta, std::uint16_t id,
                                const CharAttr* record) {
  delta = 0;
  const std::int32_t open = FindPart(pos, id);
  const std::int32_t end = open < 0 ? -1 : PartEnd(open);
  if (end < 0) return 0;
  const std::int32_t content = open + tag::kPartOpenLength;
  // The content size is what remains between the two tags. It may be 0, in which case the delete
  // does nothing and still succeeds.
  const std::int32_t old = end - tag::kPartCloseLength - content;
  const auto n = static_cast<std::int32_t>(text.size());
  try {
    // The records are allocated before the old text is deleted, so a lack of memory leaves the
    // part as it was.
    const std::vector<CharAttr> records(text.size(), record ? *record : kDefaultCharAttr);
    if (!Delete(content, old) || !Insert(content, n, text.data(), records.data())) return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  delta = n - old;
  return 1;
}

// Rewrites a part together with its flags and records, or inserts it when the element has none of
// that id. Both paths return the full size of the resulting part, not the change in length.
std::int32_t CElementEditor::ReplacePart(std::int32_t pos, std::uint16_t id, std::uint16_t flags, std::int32_t n,
                                         const char16_t* text, const CharAttr* records, const CharAttr* tagRecord) {
  if (!IsElementAt(pos) || n < 0 || (n > 0 && !text)) return 0;
  const std::int32_t open = FindPart(pos, id);
  if (open < 0) {
    const std::int32_t inserted = InsertPart(pos, id, flags, n, text, tagRecord, nullptr);
    if (inserted == 0 || !records || n == 0) return inserted;
    // InsertPart gives the text a uniform record, so individual records are written over the
    // content afterwards. The part is looked up again because the insert position is not reported.
    const std::int32_t content = FindPart(pos, id) + tag::kPartOpenLength;
    return store_->WriteCharAttrs(content, n, records) == n ? inserted : 0;
  }
  const std::int32_t end = PartEnd(open);
  if (end < 0) return 0;
  char16_t openTag[tag::kPartOpenLength];
  char16_t closeTag[tag::kPartCloseLength];
  // Both tags are read before the part is deleted and put back later, so the id and the other tag
  // units carry over; only the flags unit of the open tag is replaced.
  if (store_->ReadUnits(open, tag::kPartOpenLength, openTag) != tag::kPartOpenLength ||
      store_->ReadUnits(end - tag::kPartCloseLength, tag::kPartCloseLength, closeTag) != tag::kPartCloseLength) {
    return 0;
  }
  openTag[tag::kPartFlagsOffset] = flags;
  try {
    const CharAttr tagAttr = tagRecord ? *tagRecord : kDefaultCharAttr;
    const std::vector<CharAttr> openRecords(tag::kPartOpenLength, tagAttr);
    const std::vector<CharAttr> closeRecords(tag::kPartCloseLength, tagAttr);
    std::vector<CharAttr> content(static_cast<std::size_t>(n), kDefaultCharAttr);
    if (records) content.assign(records, records + n);
    // Everything goes in at open in reverse order: close tag, text, open tag. The buffers are
    // complete by then, so an allocation for them cannot fail with the part already gone.
    if (!Delete(open, end - open) || !Insert(open, tag::kPartCloseLength, closeTag, closeRecords.data()) ||
        !Insert(open, n, text, content.data()) || !Insert(open, tag::kPartOpenLength, openTag, openRecords.data())) {
      return 0;
    }
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return tag::kPartOpenLength + n + tag::kPartCloseLength;
}

// The mode bits can be combined: kHeaderRecord sets the record of the header's first unit only,
// kVisibleContent that of the content of visible parts. Part tags keep their own records, which
// may carry font ids.
bool CElementEditor::SetElementCharAttrs(std::int32_t pos, const CharAttr& record, int mode) {
  if (!IsElementAt(pos)) return false;
  if ((mode & kHeaderRecord) != 0 && store_->WriteCharAttrs(pos, 1, &record) != 1) return false;
  if ((mode & kVisibleContent) == 0) return true;
  // Parts follow each other without a gap, so the end of one is the start of the next. Writing
  // records changes no length, which keeps these positions valid throughout.
  for (std::int32_t open = pos + GetElementHeaderLength(pos); IsPartTagAt(open);) {
    const std::int32_t end = PartEnd(open);
    if (end < 0) return false;
    std::uint16_t flags = 0;
    // a part tag was found here: its flags are there, or stay 0
    static_cast<void>(GetPartFlags(open, -1, flags));
    const std::int32_t content = open + tag::kPartOpenLength;
    const std::int32_t n = end - tag::kPartCloseLength - content;
    if ((flags & kPartVisible) != 0 && n > 0) {
      try {
        const std::vector<CharAttr> records(static_cast<std::size_t>(n), record);
        if (store_->WriteCharAttrs(content, n, records.data()) != n) return false;
      } catch (const std::bad_alloc&) {
        return false;
      }
    }
    open = end;
  }
  return true;
}

// Moves up to kMaxMove units together with their records; the limit matches the stack arrays. A
// target strictly inside the source is refused, while one at either edge is accepted and leaves
// the text as it was.
bool CElementEditor::MoveUnits(std::int32_t from, std::int32_t n, std::int32_t to) {
  if (n <= 0 || n > kMaxMove || from < 0 || (to > from && to < from + n)) return false;
  char16_t units[kMaxMove];
  CharAttr records[kMaxMove];
  if (store_->ReadUnitsAndCharAttrs(from, n, units, records) != n) return false;
  if (!Insert(to, n, units, records)) return false;
  // The copy is inserted before the original is deleted, which shifts a source lying at or behind
  // the target. Moving 3 units from 10 to 5 means deleting at 13; moving them from 10 to 20 still
  // means deleting at 10.
  const std::int32_t source = to <= from ? from + n : from;
  // This has to run between the insert and the delete, as source and to are positions in the text
  // while both copies exist.
  if (CMarkTagTable* marks = model_ ? model_->GetMarkTags(0) : nullptr) {
    // The MarkTag positions of the moved text go with it.
    marks->MovePositions(static_cast<std::int16_t>(store_->Number()), source, n, to);
  }
  return Delete(source, n);
}

// Draws neighbouring text into an element. Side 1 takes the n units behind it and appends them to
// part 0; any other side takes the n units before it and puts them at the front of the first part,
// after which the element starts at pos - n.
bool CElementEditor::MoveTextIntoElement(std::int32_t pos, std::int32_t n, int side) {
  if (!IsElementAt(pos) || n <= 0 || n > kMaxMove) return false;
  if (side == 1) {
    const std::int32_t end = GetElementEnd(pos);
    const std::int32_t open = FindPart(pos, 0);
    // If PartEnd fails with -1, subtracting the tag length keeps the value negative, so the check
    // below covers a missing and a malformed part alike.
    const std::int32_t close = open < 0 ? -1 : PartEnd(open) - tag::kPartCloseLength;
    if (end < 0 || close < 0 || end + n >= store_->Count()) return false;
    return MoveUnits(end, n, close);
  }
  const std::int32_t first = pos + GetElementHeaderLength(pos);
  if (pos - n < 0 || !IsPartTagAt(first)) return false;
  return MoveUnits(pos - n, n, first + tag::kPartOpenLength);
}

// The reverse of MoveTextIntoElement: side 1 moves the last n content units of part 0 behind the
// element, any other side moves the first n units of the first part in front of it, so that the
// element then starts at pos + n.
bool CElementEditor::MoveTextOutOfElement(std::int32_t pos, std::int32_t n, int side) {
  if (!IsElementAt(pos) || n <= 0 || n > kMaxMove) return false;
  if (side == 1) {
    const std::int32_t open = FindPart(pos, 0);
    const std::int32_t close = open < 0 ? -1 : PartEnd(open) - tag::kPartCloseLength;
    const std::int32_t end = GetElementEnd(pos);
    // The stretch must lie wholly within the content, or part of the open tag would be moved
    // along. Taking the entire content is allowed and leaves an empty part.
    if (close < 0 || end < 0 || close - n < open + tag::kPartOpenLength) return false;
    return MoveUnits(close - n, n, end);
  }
  const std::int32_t first = pos + GetElementHeaderLength(pos);
  const std::int32_t close = IsPartTagAt(first) ? PartEnd(first) - tag::kPartCloseLength : -1;
  const std::int32_t content = first + tag::kPartOpenLength;
  if (close < 0 || content + n > close) return false;
  return MoveUnits(content, n, pos);
}

// --- removing elements ---------------------------------------------------------------

bool CElementEditor::UnregisterElementLinks(std::int32_t pos) {
  // Removes what the model's tables hold for this element. True also means there was nothing to
  // remove; false tells DeleteElement and UnwrapElement to stop before they touch the text. The
  // element must still be intact, since its type, id and payload are read here.
  const std::uint16_t type = GetElementType(pos);
  char16_t payload[2] = {};
  // A table that was never made holds no link to keep in step.
  const std::int32_t id = LinkId(pos);
  const auto link = static_cast<std::uint16_t>(id);
  switch (type) {
    case element_type::kNumbering:
    case element_type::kNumberingRef: {
      ModelNumberingLinks* t = model_ ? model_->NumberingLinks(kExistingTable) : nullptr;
      if (!t) return true;
      if (id < 0) return false;
      const bool numbering = type == element_type::kNumbering;
      // One loaded without its link (a damaged stream) has none to keep in step.
      if (!(numbering ? t->HoldsNumbering(link) : t->HoldsReference(link))) return true;
      return numbering ? t->RemoveNumbering(link) : t->RemoveNumberingRef(link);
    }
    case element_type::kPageRefTarget:
    case element_type::kPageRef: {
      CPageRefLinkTable* t = model_ ? model_->GetPageRefLinks(kExistingTable) : nullptr;
      if (!t) return true;
      if (id < 0) return false;
      // One loaded without its link (a damaged stream) has none to keep in step.
      if (!t->FindLink(link)) return true;
      return type == element_type::kPageRefTarget ? t->RemoveTargetLink(link) : t->RemoveReferenceLink(link);
    }
    case element_type::kFootnoteMark:
    case element_type::kFootnoteText: {
      ModelFootnoteLinks* t = model_ ? model_->FootnoteLinks(kExistingTable) : nullptr;
      if (!t) return true;
      if (id < 0) return false;
      const bool linked = t->HoldsLink(link);
      CTextStore* footnotes = model_->GetTextStore(TextId{TextId::kFootnote});
      // Only the mark takes the note text with it, and only when that text lies in a different
      // store. Deleting in the store being edited could shift the positions the caller is working
      // with.
      if (type == element_type::kFootnoteMark && footnotes && footnotes != store_) {
        // A mark loaded without its link (a damaged stream) still takes its text, when it has one.
        if (!t->DeleteNoteText(*footnotes, link) && linked) return false;
      }
      return !linked || t->RemoveFootnote(link);
    }
    case element_type::kIndexEntry: {
      CPageIndexLinkTable* t = model_ ? model_->GetPageIndexLinks(kExistingTable) : nullptr;
      if (!t) return true;
      if (id < 0) return false;
      // One loaded without its entry (a damaged stream) has none to keep in step.
      return !t->HasEntry(id) || t->DeleteEntry(id) != 0;
    }
    case element_type::kNote: {
      CNoteTable* notes = model_ ? model_->GetNotes(0) : nullptr;
      // Without a note table there is no note to keep in step.
      if (!notes || ReadElementPayload(pos, payload, 2) < 1) return true;
      // DeleteNote reports success as 0, unlike the removal calls above, hence the comparison.
      return notes->DeleteNote(static_cast<std::int16_t>(payload[0])) == 0;
    }
    case element_type::kNamedRange: {
      CNamedRangeTable* ranges = model_ ? model_->GetNamedRanges(0) : nullptr;
      // An entry is identified by two payload units, so a shorter payload names none and there is
      // nothing to release.
      if (!ranges || ReadElementPayload(pos, payload, 2) < 2) return true;
      return ranges->ReleaseEntry(payload[0], payload[1]) != -1;
    }
    default: return true;
  }
}

std::int32_t CElementEditor::DeleteElement(std::int32_t pos) {
  if (!IsElementAt(pos)) return 1;
  // The links go first, because deleting the header would destroy the id they are found by.
  if (!UnregisterElementLinks(pos)) return 0;
  const std::int32_t header = GetElementHeaderLength(pos);
  if (header <= 0 || !Delete(pos, header)) return 0;
  std::int32_t deleted = header;
  // Once the header is gone its first part starts at pos, and each deleted part brings the next
  // one to the same place. If a part cannot be deleted, the count so far is returned so that the
  // caller's positions still match the text.
  while (IsPartTagAt(pos)) {
    const std::int32_t length = GetPartLength(pos);
    if (length <= 0 || !Delete(pos, length)) break;
    deleted += length;
  }
  return deleted;
}

std::int32_t CElementEditor::DeletePart(std::int32_t pos, std::uint16_t id) {
  const std::int32_t open = FindPart(pos, id);
  if (open < 0) return 0;
  const std::int32_t length = GetPartLength(open);
  return length > 0 && Delete(open, length) ? length : 0;
}

// Removes an element's markup but keeps the content of its visible parts in the text; hidden parts
// are deleted with their content. Returns the number of units removed.
std::int32_t CElementEditor::UnwrapElement(std::int32_t pos) {
  if (!IsElementAt(pos)) return 0;
  std::uint32_t flags = 0;
  // an element tag was found here: its flags are there, or stay 0
  static_cast<void>(GetElementFlags(pos, flags));
  // Flags and type decide below what is kept, so both are read while the header still exists.
  const std::uint16_t type = GetElementType(pos);
  if (!UnregisterElementLinks(pos)) return 0;
  const std::int32_t header = GetElementHeaderLength(pos);
  if (header <= 0 || !Delete(pos, header)) return 0;
  std::int32_t removed = header;
  // Removes a part's two tags, the close tag first so that open stays valid, and returns the
  // length of the content left behind, or -1. A part of 16 units with tags of 7 and 5 leaves 4.
  auto dropTags = [&](std::int32_t open) -> std::int32_t {
    const std::int32_t end = PartEnd(open);
    if (end < 0 || !Delete(end - tag::kPartCloseLength, tag::kPartCloseLength) ||
        !Delete(open, tag::kPartOpenLength)) {
      return -1;
    }
    removed += tag::kPartCloseLength + tag::kPartOpenLength;
    return end - open - tag::kPartCloseLength - tag::kPartOpenLength;
  };
  // This type ignores the visibility flags: its first part is deleted whole and its second loses
  // only its tags.
  if (type == element_type::kSecondPartKept) {
    if (IsPartTagAt(pos)) {
      const std::int32_t length = GetPartLength(pos);
      if (length > 0 && Delete(pos, length)) removed += length;
    }
    if (IsPartTagAt(pos)) dropTags(pos);
    return removed;
  }
  if ((flags & tag::kHasParts) == 0) return removed;
  std::int32_t p = pos;
  while (IsPartTagAt(p)) {
    std::uint16_t partFlags = 0;
    // a part tag was found here: its flags are there, or stay 0
    static_cast<void>(GetPartFlags(p, -1, partFlags));
    if ((partFlags & kPartVisible) != 0) {
      const std::int32_t content = dropTags(p);
      if (content < 0) break;
      // The kept text now starts at p, so the next part begins right behind it. A hidden part is
      // removed completely and p stays where it is.
      p += content;
    } else {
      const std::int32_t length = GetPartLength(p);
      if (length <= 0 || !Delete(p, length)) break;
      removed += length;
    }
  }
  return removed;
}

// Deletes an element whose first part has no content and returns the units removed, or 0 if it
// stays. The field types and kNeverEmptied are kept even when empty.
std::int32_t CElementEditor::DeleteIfEmpty(std::int32_t pos) {
  if (!IsElementAt(pos)) return 0;
  const std::uint16_t type = GetElementType(pos);
  if (type == element_type::kNeverEmptied || (type >= element_type::kFieldFirst && type <= element_type::kFieldLast)) {
    return 0;
  }
  const std::int32_t emptyPart = tag::kPartOpenLength + tag::kPartCloseLength;
  const std::int32_t first = pos + GetElementHeaderLength(pos);
  // A part is empty when its length is exactly that of its two tags.
  if (!IsPartTagAt(first) || GetPartLength(first) != emptyPart) return 0;
  // Ruby has a second part that counts as well: text there keeps the element. For other types
  // later parts are not examined and go with the element.
  if (type == element_type::kRuby) {
    const std::int32_t second = first + emptyPart;
    if (IsPartTagAt(second) && GetPartLength(second) != emptyPart) return 0;
  }
  return DeleteElement(pos);
}

// --- text of elements ----------------------------------------------------------------

bool CElementEditor::PartContentText(std::int32_t open, std::u16string& dst, int depth) {
  const std::int32_t end = PartEnd(open);
  if (end < 0 || depth > kMaxNesting) return false;
  std::int32_t p = open + tag::kPartOpenLength;
  const std::int32_t close = end - tag::kPartCloseLength;
  while (p < close) {
    const char16_t u = store_->GetUnit(p);
    if (u == tag::kOpen && store_->GetUnit(p + 1) == tag::kElementKind) {
      // A nested element contributes only its first part; the walk then jumps over the whole
      // element, including any other parts.
      const std::int32_t first = GetFirstPartPos(p);
      if (first >= 0 && IsPartTagAt(first) && !PartContentText(first, dst, depth + 1)) return false;
      const std::int32_t length = GetElementLength(p);
      if (length <= 0) return false;
      p += length;
      continue;
    }
    // Within a well-formed part the only tags met here are those of nested elements, so any other
    // tag means the structure is damaged.
    if (u == tag::kOpen || u == tag::kPartClose) return false;
    dst.push_back(u);
    ++p;
  }
  return true;
}

// Returns the text length, 0 also when the element has no such part, or -1 with dst empty when the
// content cannot be read.
std::int32_t CElementEditor::GetPartText(std::int32_t pos, std::uint16_t id, std::u16string& dst) {
  dst.clear();
  std::uint32_t flags = 0;
  if (!GetElementFlags(pos, flags) || (flags & tag::kHasParts) == 0) return 0;
  const std::int32_t open = FindPart(pos, id);
  if (open < 0) return 0;
  if (!PartContentText(open, dst, 0)) {
    dst.clear();
    return -1;
  }
  return static_cast<std::int32_t>(dst.size());
}

// Shared walk behind the three copy functions. For plain text flag means stopping at a line end;
// for the other kinds it means keeping control units as they are.
std::int32_t CElementEditor::CopyText(CopyKind kind, std::int32_t start, std::int32_t end, std::u16string& dst,
                                      std::int32_t& outEnd, bool flag) {
  dst.clear();
  // The range is cut to the store, and its last unit is never copied. An element that begins
  // before the limit is stepped over whole, so outEnd can lie beyond end.
  const std::int32_t limit = std::min(end, store_->Count() - 1);
  std::int32_t p = std::max(start, 0);
  while (p < limit) {
    const char16_t u = store_->GetUnit(p);
    // Close tags are met here after the walk has entered a visible part by skipping just its open
    // tag.
    if (u == tag::kPartClose) {
      p += tag::kPartCloseLength;
      continue;
    }
    if (u == tag::kOpen) {
      const char16_t kind2 = store_->GetUnit(p + 1);
      std::int32_t step = 0;
      if (kind2 == tag::kPartOpenKind) {
        std::uint16_t partFlags = 0;
        // a part tag was found here: its flags are there, or stay 0
        static_cast<void>(GetPartFlags(p, -1, partFlags));
        step = (partFlags & kPartVisible) != 0 ? tag::kPartOpenLength : GetPartLength(p);
      } else if (kind2 == tag::kElementKind) {
        const std::uint16_t type = GetElementType(p);
        std::uint32_t flags = 0;
        // an element tag was found here: its flags are there, or stay 0
        static_cast<void>(GetElementFlags(p, flags));
        // These two element types stand for white space and give a single unit, whatever they
        // contain. The variable space becomes a tab except in display text.
        if (type == element_type::kVariableSpace) {
          dst.push_back(kind == CopyKind::kDisplay ? kSpace : kTab);
        } else if (type == element_type::kLeader) {
          dst.push_back(kSpace);
        }
        // Elements flagged as running text are entered by skipping only the header, so their
        // visible parts are copied. Others are passed over as a whole.
        const bool descend = (flags & kRunningText) != 0 && type != element_type::kVariableSpace &&
                             type != element_type::kLeader;
        step = descend ? GetElementHeaderLength(p) : GetElementLength(p);
      } else {
        TagReader reader(store_);
        step = reader.Bind(p) ? reader.Length() : 1;
      }
      // At least one unit is consumed even if a length cannot be read, otherwise damaged markup
      // would loop forever.
      p += std::max<std::int32_t>(step, 1);
      continue;
    }
    ++p;
    if (u == kSkipped) continue;
    if (u >= kSpace || (flag && kind != CopyKind::kPlain)) {
      dst.push_back(u);
      continue;
    }
    switch (kind) {
      case CopyKind::kPlain:
        if (flag && u >= 10 && u <= 13) {
          // p has already moved on, so p - 1 is the line end itself. It is not copied, and a
          // caller continuing from outEnd meets it again.
          outEnd = p - 1;
          return static_cast<std::int32_t>(dst.size());
        }
        dst.push_back(kSpace);
        break;
      case CopyKind::kDisplay:
        if (!IsDroppedControl(u)) dst.push_back(kSpace);
        break;
      case CopyKind::kLine:
        if (u == 4) break;
        // In line text a tab stays, 10 to 14, 16 and 18 become line feeds and the remaining
        // controls become spaces, while 4 has already been dropped above.
        dst.push_back(u == kTab ? kTab : IsDroppedControl(u) ? kLineFeed : kSpace);
        break;
    }
  }
  outEnd = p;
  return static_cast<std::int32_t>(dst.size());
}

std::int32_t CElementEditor::CopyPlainText(std::int32_t start, std::int32_t end, std::u16string& dst,
                                           std::int32_t& outEnd, bool stopAtLineEnd) {
  return CopyText(CopyKind::kPlain, start, end, dst, outEnd, stopAtLineEnd);
}

std::int32_t CElementEditor::CopyDisplayText(std::int32_t start, std::int32_t end, std::u16string& dst,
                                             std::int32_t& outEnd, bool keepControls) {
  return CopyText(CopyKind::kDisplay, start, end, dst, outEnd, keepControls);
}

std::int32_t CElementEditor::CopyLineText(std::int32_t start, std::int32_t end, std::u16string& dst,
                                          std::int32_t& outEnd, bool keepControls) {
  return CopyText(CopyKind::kLine, start, end, dst, outEnd, keepControls);
}

}  // namespace mavo::ovmavo

/*
 * Keeps one link per footnote, keyed by id, with the last known place of its mark, its number and
 * flags that say what has to be shown again. Numbers are worked out late: changes clear
 * numberValid, and the next Renumber reads the marks' places from the text, sorts the links by
 * them and counts in one walk. The text order is a cache over the map and must be forgotten when a
 * link comes, goes or moves. Beside the links stand two number formats and two style names, filled
 * from user settings, resources or a document block. Links and settings are recorded for undo
 * before they change, and a replay records the present state before it restores the old one.
 */
#include "editor-control/elements/notes/footnote_link_table.h"

#include <algorithm>
#include <new>
#include <set>
#include <utility>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/big_endian_cursor.h"
#include "editor-control/attributes/link_stream.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/elements/linked_ids.h"
#include "editor-control/common/user_settings.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/footnote_texts.h"
#include "editor-control/model/number_text.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kFootnoteMarkElement = 14;
constexpr std::uint16_t kFootnoteTextElement = 15;
constexpr int kLargestNumber = 999;
// Written where a link has no neighbour; it also ends the chain walk when a stream is read.
constexpr std::uint16_t kNone = 0xFFFF;

constexpr char kStreamName[] = "FootnoteLink";
constexpr std::uint16_t kStreamMajor = 1;
constexpr std::uint16_t kStreamMinor = 1;
// Bytes of an entry after its index and length: two neighbours (4), two positions (8), two flags
// (2), two numbered neighbours (4), then number, group key, id and fixed value (8), which makes
// 26. The writer puts exactly these fields, so a new field must change this sum too.
constexpr std::uint16_t kEntryLength = 26;
constexpr std::size_t kEntryHeadLength = 4;

constexpr std::u16string_view kSettingsSection = u"System\\Document\\Footnote";
constexpr std::u16string_view kFormatValue = u"Format";
constexpr std::u16string_view kReferenceStyleValue = u"StyleSheetName";
constexpr std::u16string_view kAreaStyleValue = u"StyleSheetNameInFootnote";
// Longest style name in units. The undo record gives each name exactly this much room (34 to 65
// and 66 to 97), so names are cut to it before they are stored.
constexpr std::size_t kNameUnits = 32;

// Groups of block 0x2002.
constexpr std::uint16_t kUnitsGroup = 0;
constexpr std::uint16_t kKindsGroup = 1;
constexpr std::uint16_t kReferenceNameGroup = 2;
constexpr std::uint16_t kAreaNameGroup = 3;
constexpr std::uint16_t kFontsGroup = 4;
constexpr std::uint16_t kEndGroup = 0xFFFF;

// Units of the settings undo record.
constexpr std::size_t kUndoUnits = CFootnoteLinkTable::kSettingsSize / 2;
// With 11 items the record runs: units 0 to 10, kinds 11 to 21, font flag 22, fonts 23 to 33, then
// the two names. SettingsRecord and RestoreSettings share these offsets; a change in the number of
// items or in the name length has to move them, or parts would overlap.
constexpr std::size_t kUndoKindsAt = 11;
constexpr std::size_t kUndoFontFlagAt = 22;
constexpr std::size_t kUndoFontsAt = 23;
constexpr std::size_t kUndoReferenceAt = 34;
constexpr std::size_t kUndoAreaAt = 66;

std::u16string Name(std::u16string_view name) { return std::u16string(name.substr(0, kNameUnits)); }

// Compares up to and including the first zero unit, which ends a format; what lies in the slots
// after it does not count. Fonts are not compared.
bool SameItems(const FootnoteFormat& a, const FootnoteFormat& b) {
  for (std::size_t i = 0; i < FootnoteFormat::kItems; ++i) {
    if (a.units[i] != b.units[i] || a.kinds[i] != b.kinds[i]) return false;
    if (a.units[i] == 0) break;
  }
  return true;
}

// The fields a stream entry holds.
struct StreamEntry {
  std::uint16_t next = kNone;
  std::uint16_t prev = kNone;
  std::uint32_t markPosition = 0;
  std::uint32_t textPosition = 0;
  std::uint8_t numbered = 0;
  std::uint8_t fixed = 0;
  // Read only to keep the cursor in step: the table derives the order from the mark positions and
  // works these neighbours out anew when it writes.
  std::uint16_t nextNumbered = kNone;
  std::uint16_t prevNumbered = kNone;
  // Held unsigned as in the stream and cast back to signed when the link is made, so a number of
  // -1 travels as 0xFFFF and comes back as -1.
  std::uint16_t number = 0;
  std::uint16_t groupKey = 0;
  std::uint16_t id = 0;
  std::uint16_t fixedValue = 0;
};

}  // namespace

CFootnoteLinkTable::CFootnoteLinkTable() { static_cast<void>(LoadDefaultSettings(0)); }  // cleared when nothing can be read

// The constructor loads the settings without a style table to check the names against, so they are
// loaded again here. A table that already has links keeps the format its notes were made with.
void CFootnoteLinkTable::BindModel(CDocumentModel* model) {
  model_ = model;
  // The user's style names are checked against the document's style table.
  if (links_.empty()) static_cast<void>(LoadDefaultSettings(0));  // cleared when nothing can be read
}

// ---- Links ---------------------------------------------------------------------------

bool CFootnoteLinkTable::ReplayRecordNumberUndo(std::uint32_t type, CUndoManager& log) {
  // For these two types the bytes are taken off the log though the table has no use for them, so
  // that the next replay finds its own data on top. Other types pop nothing.
  if (type != undo::kFootnoteFirstRecord && type != undo::kFootnoteLastRecord) return false;
  std::uint8_t number[kRecordNumberSize];
  return log.PopRecordData(number, sizeof number) == kRecordNumberSize;
}

// Adds or replaces without an undo record and without asking for new numbers; both are left to the
// caller. The order is forgotten because the new link may stand at another place.
void CFootnoteLinkTable::SetLink(std::uint16_t id, const Link& link) {
  links_[id] = link;
  ForgetOrder();
}

// Returns a copy, so a caller's walk stays whole even if the cached order is forgotten and built
// again meanwhile.
std::vector<std::uint16_t> CFootnoteLinkTable::InTextOrder() const { return KnownOrder().ids; }

// The order is made again only after a link came, went or moved: a walk of
// the notes one by one (the layout's, for every note it places) asks for it
// at each step.
const CFootnoteLinkTable::Order& CFootnoteLinkTable::KnownOrder() const {
  if (order_.known) return order_;
  order_.ids.clear();
  order_.ids.reserve(links_.size());
  for (const auto& [id, link] : links_) order_.ids.push_back(id);
  // The ids come from the map in rising order and the sort is stable, so links at the same place
  // stay in id order: 3 and 5, both at position 0, give 3 before 5.
  std::stable_sort(order_.ids.begin(), order_.ids.end(), [this](std::uint16_t a, std::uint16_t b) {
    return links_.at(a).markPosition < links_.at(b).markPosition;
  });
  // Maps each id to its index in the order, so ReadLink finds both neighbours without a search.
  order_.places.clear();
  for (std::size_t i = 0; i < order_.ids.size(); ++i) order_.places[order_.ids[i]] = i;
  // Set last: if an allocation throws on the way, the half-built order is not taken for a known
  // one.
  order_.known = true;
  return order_;
}

void CFootnoteLinkTable::ForgetOrder() { order_.known = false; }

// The result is wider than an id, so -1 for an empty table cannot be confused with a note.
std::int32_t CFootnoteLinkTable::FirstNoteId() const {
  const std::vector<std::uint16_t>& ids = KnownOrder().ids;
  return ids.empty() ? -1 : ids.front();
}

std::int32_t CFootnoteLinkTable::LastNoteId() const {
  const std::vector<std::uint16_t>& ids = KnownOrder().ids;
  return ids.empty() ? -1 : ids.back();
}

// Gives the ids of the notes before and after in text order, -1 where there is none. With the
// order 4, 2, 7, id 2 gives prev 4 and next 7, and id 4 gives prev -1. An unknown id gives -1 for
// both.
void CFootnoteLinkTable::ReadLink(std::uint16_t id, std::int32_t& next, std::int32_t& prev) const {
  next = prev = -1;
  const Order& order = KnownOrder();
  const auto at = order.places.find(id);
  if (at == order.places.end()) return;
  if (at->second > 0) prev = order.ids[at->second - 1];
  if (at->second + 1 < order.ids.size()) next = order.ids[at->second + 1];
}

const CFootnoteLinkTable::Link* CFootnoteLinkTable::FindLink(std::uint16_t id) const {
  const auto it = links_.find(id);
  return it == links_.end() ? nullptr : &it->second;
}

std::int32_t CFootnoteLinkTable::NewLinkId() const {
  // Links lost with a damaged stream leave their marks and texts behind:
  // their ids are not free, or a new note would reach an old note's text.
  std::set<std::uint16_t> used;
  if (model_) {
    used = IdsCarriedInTexts(*model_, kFootnoteMarkElement);
    used.merge(IdsCarriedInTexts(*model_, kFootnoteTextElement));
  }
  for (const auto& [id, link] : links_) used.insert(id);
  return LowestIdFree(used, kLastLinkId);
}

// Makes the link but does not place it: its mark position counts only once RegisterFootnote or a
// reading of the text has set it. An existing link with the same id is replaced.
bool CFootnoteLinkTable::AddLink(std::uint16_t id, bool fixed, std::uint16_t fixedValue, std::uint16_t groupKey) {
  Link link;
  link.numbered = nextFormat_.HasNumberItem();
  link.fixed = fixed;
  link.fixedValue = fixedValue;
  link.groupKey = groupKey;
  link.numberValid = false;
  // Has to come before the map changes. For a new id the image then says "no link", and undoing
  // the step takes the link out again.
  RecordCounterUndo(id);
  try {
    // A format without a number item is copied into the link as plain text, up to its first zero
    // unit. The mark then keeps that text whatever formats are set for later notes.
    if (!link.numbered) {
      for (std::size_t i = 0; i < FootnoteFormat::kItems && nextFormat_.units[i] != 0; ++i) {
        link.madeText.push_back(static_cast<char16_t>(nextFormat_.units[i]));
      }
    }
    links_[id] = link;
    ForgetOrder();
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool CFootnoteLinkTable::RemoveFootnote(std::uint16_t id) {
  const auto it = links_.find(id);
  if (it == links_.end()) return false;
  // Kept before the erase, which ends the life of the iterator.
  const std::int32_t at = it->second.markPosition;
  // Taken while the link is still in the table, so the image holds all its fields and undo can put
  // it back.
  RecordCounterUndo(id);
  links_.erase(it);
  ForgetOrder();
  // The numbers after it close up.
  MarkForRenumber(at);
  return true;
}

// Text put in before marks leaves their last known places behind, and one
// mark placed anew among such places would sort out of its order: every
// mark's place is read from the text before the order counts.
void CFootnoteLinkTable::ReadMarkPositions() {
  // Without a main text the last known places stay in force.
  CTextStore* store = model_ ? model_->GetTextStore(TextId{TextId::kMain}) : nullptr;
  if (!store) return;
  CTextElements elements(store);
  for (std::int32_t pos = 0; elements.FindElementOfType(pos, -1, kFootnoteMarkElement);) {
    char16_t id = 0;
    if (elements.ReadLinkPayload(pos, kFootnoteMarkElement, &id)) {
      // The order is forgotten only when a place really differs, so reading an unchanged text
      // keeps the cache. Marks whose id is not in the table are passed over.
      if (const auto it = links_.find(id); it != links_.end() && it->second.markPosition != pos) {
        it->second.markPosition = pos;
        ForgetOrder();
      }
    }
    const std::int32_t header = elements.GetElementHeaderLength(pos);
    // Without a positive length the search would find the same mark again and never end.
    if (header <= 0) break;
    pos += header;
  }
}

// Marks numbered links at or after the position as uncounted and out of date, and leaves the
// counting to Renumber. Places are read first, because the position belongs to the text as it
// stands now. With numbered marks at 10, 50 and 90, a position of 50 touches the last two.
// Unnumbered links are left alone, since their text shows no count.
void CFootnoteLinkTable::MarkForRenumber(std::int32_t position) {
  ReadMarkPositions();
  for (auto& [id, link] : links_) {
    if (link.markPosition < position || !link.numbered) continue;
    link.numberValid = false;
    link.stale = link.textStale = true;
  }
}

// True when numbers run on through the whole document; false when they start again with each group
// key. Without a style table the value counts as 0, so numbering goes by group.
bool CFootnoteLinkTable::Continuous() const {
  const CStyleTable* styles = model_ ? model_->GetStyleTable() : nullptr;
  const std::uint8_t numbering = styles ? styles->DocumentPageStyle().FootnoteNumbering : 0;
  return numbering != 0 && numbering != kUnsetByte;
}

void CFootnoteLinkTable::Renumber() {
  // Callers ask before each use of a number, so the usual case has to be cheap. A single invalid
  // link is enough to have all of them counted again, since each number rests on the ones before
  // it.
  if (std::all_of(links_.begin(), links_.end(), [](const auto& l) { return l.second.numberValid; })) return;
  ReadMarkPositions();
  const bool continuous = Continuous();
  // One walk in text order: nothing is followed by id, so a damaged order cannot loop.
  const Link* previous = nullptr;
  const Link* previousNumbered = nullptr;
  for (const std::uint16_t id : InTextOrder()) {
    Link& link = links_.at(id);
    std::int32_t number = 0;
    // A fixed number also steers the count if the link is numbered: after a fixed 5 the next
    // numbered note that runs on gets 6.
    if (link.fixed) {
      number = link.fixedValue;
    } else if (link.numbered) {
      // Three numbered notes with group keys 0, 0 and 1 become 1, 2, 1, or 1, 2, 3 when numbering
      // is continuous.
      const bool runsOn = previousNumbered && (continuous || previousNumbered->groupKey == link.groupKey);
      number = runsOn ? previousNumbered->number + 1 : 1;
    } else if (previous) {
      // An unnumbered note borrows the number of the note before it, or 0 if it is the first. It
      // does not become previousNumbered, so the count goes on past it as if it were not there.
      number = previous->number;
    }
    // Fixed values are unsigned 16-bit, so one such as 40000 has to be held to 32767 instead of
    // turning negative in the cast.
    const auto n = static_cast<std::int16_t>(std::clamp<std::int32_t>(number, INT16_MIN, INT16_MAX));
    // Only links whose number changed are marked to be shown again. The flags are not cleared
    // here; FormatFootnoteMark does that once the element's text is asked for.
    if (n != link.number) link.stale = link.textStale = true;
    link.number = n;
    link.numberValid = true;
    previous = &link;
    if (link.numbered) previousNumbered = &link;
  }
}

// An uncounted link counts as stale too, because its number may turn out different. Nothing is
// counted here.
bool CFootnoteLinkTable::HasStaleTexts() const {
  return std::any_of(links_.begin(), links_.end(), [](const auto& l) {
    return l.second.stale || l.second.textStale || !l.second.numberValid;
  });
}

// Gives -1 for an unknown id; otherwise brings all numbers up to date before it reads this one.
std::int32_t CFootnoteLinkTable::ComputeNumber(std::uint16_t id) {
  if (!links_.contains(id)) return -1;
  Renumber();
  return links_.at(id).number;
}

// Uses the number as last counted and does not count itself, so Renumber has to run first, as it
// does in FormatFootnoteMark. An unknown id or a negative number gives an empty text.
std::u16string CFootnoteLinkTable::BuildMarkText(std::uint16_t id) const {
  const Link* link = FindLink(id);
  if (!link || link->number < 0) return {};
  if (!link->numbered && !link->madeText.empty()) return link->madeText;
  // A numbered mark follows numberedFormat_, so a special format set for one unnumbered note does
  // not alter the marks of the others.
  const FootnoteFormat& format = link->numbered ? numberedFormat_ : nextFormat_;
  std::u16string text;
  for (std::size_t i = 0; i < FootnoteFormat::kItems; ++i) {
    // Tested before the unit, so that a number item is not taken for the end of the list if its
    // unit is 0. The items "(", number, ")" give the number's text between brackets.
    if (format.kinds[i] == FootnoteFormat::kNumberItem) {
      text += NumberTextOf(link->number, format.units[i], kLargestNumber);
    } else if (format.units[i] != 0) {
      text.push_back(static_cast<char16_t>(format.units[i]));
    } else {
      break;
    }
  }
  return text;
}

// Called for the mark as well as for the text element of a note; returns the length of the text. 0
// means that the caller's text was left as it was: the id is unknown, or an unnumbered link has no
// text of its own.
std::int32_t CFootnoteLinkTable::FormatFootnoteMark(std::uint16_t id, std::int32_t elementPos, std::uint16_t kind,
                                                    std::int32_t page, std::u16string& text) {
  const auto it = links_.find(id);
  if (it == links_.end()) return 0;
  Link& link = it->second;
  if (kind == kFootnoteTextElement) {
    link.textPosition = elementPos;
  } else if (page >= 0 && page <= 0xFFFF && link.groupKey != page) {
    // The page that shows the mark starts or continues its group.
    link.groupKey = static_cast<std::uint16_t>(page);
    // When numbering goes by group, a new page changes this number and perhaps those after it. A
    // note that moves from page 2 to the start of page 3 becomes 1 there, and the notes behind it
    // count on from that.
    link.numberValid = false;
    for (auto& [other, l] : links_) {
      if (l.numbered && l.markPosition > link.markPosition) l.numberValid = false;
    }
  }
  // Has to come before the flags are cleared: a changed number sets both flags, and only the one
  // for the element now being formatted may be cleared. The other stays set until its element is
  // formatted.
  Renumber();
  if (kind == kFootnoteTextElement) {
    link.textStale = false;
  } else {
    link.stale = false;
  }
  // An unnumbered link read from a file keeps the text its element holds: it
  // shows no number, so a number moved by the notes before it changes nothing.
  if (!link.numbered && link.madeText.empty()) return 0;
  text = BuildMarkText(id);
  return static_cast<std::int32_t>(text.size());
}

// More than a question: a link that is found also loses its chained flag, until RegisterFootnote
// sets it again.
bool CFootnoteLinkTable::HasFootnote(std::uint16_t id) {
  const auto it = links_.find(id);
  if (it == links_.end()) return false;
  it->second.chained = false;
  return true;
}

// Gives a link its place in the text and marks it as chained. The id must already be in the table,
// through AddLink, PutOldLink or a stream.
bool CFootnoteLinkTable::RegisterFootnote(std::uint16_t id, std::int32_t markPosition) {
  const auto it = links_.find(id);
  if (it == links_.end()) return false;
  Link& link = it->second;
  // A mark that moved past another changes the order, and so the numbers.
  const std::int32_t from = std::min(link.markPosition, markPosition);
  link.markPosition = markPosition;
  link.chained = true;
  ForgetOrder();
  // An unnumbered mark keeps the text it was made with.
  if (link.numbered) {
    link.stale = true;
    link.numberValid = false;
  }
  MarkForRenumber(from);
  return true;
}

std::vector<ModelFootnoteLinks::OldLink> CFootnoteLinkTable::OldLinksInOrder() {
  // Counts first, so the numbers handed out are current, and only then takes the order, which the
  // count may have changed by reading the places.
  Renumber();
  std::vector<OldLink> out;
  for (const std::uint16_t id : InTextOrder()) {
    const Link& link = links_.at(id);
    out.push_back({id, link.number, link.groupKey, link.numbered, link.fixed, link.numberValid});
  }
  return out;
}

// Takes in one link in the form OldLinksInOrder gives out. An id that is too large or already
// taken is refused and the table stays as it was.
bool CFootnoteLinkTable::PutOldLink(const OldLink& old) {
  if (old.id > kLastLinkId || links_.contains(old.id)) return false;
  Link link;
  link.number = old.number;
  link.numbered = old.numbered;
  link.fixed = old.fixed;
  // The number a fixed link shows is also its fixed value: an old fixed link with number 7 is
  // counted as 7 again. For other links the value is 1.
  link.fixedValue = static_cast<std::uint16_t>(old.fixed ? old.number : 1);
  link.numberValid = old.numberValid;
  link.groupKey = old.groupKey;
  link.chained = false;  // until its mark is read
  try {
    links_[old.id] = link;
    ForgetOrder();
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Asks only for the marks to be shown again, unnumbered ones included; numbers stay valid. It goes
// by the last known places and does not read the text.
void CFootnoteLinkTable::MarkLinksFrom(std::int32_t position) {
  for (auto& [id, link] : links_) {
    if (link.markPosition >= position) link.stale = true;
  }
}

// Deletes the units from start up to, but not including, end. False means that there is no text
// for the id or that not all of its units could be deleted.
bool DeleteFootnoteText(CTextStore& footnotes, std::uint16_t id) {
  std::int32_t start = 0;
  std::int32_t end = 0;
  if (!FindFootnoteText(footnotes, id, start, end)) return false;
  return footnotes.DeleteUnits(start, end - start) == end - start;
}

bool CFootnoteLinkTable::DeleteNoteText(CTextStore& footnotes, std::uint16_t id) {
  return DeleteFootnoteText(footnotes, id);
}

// ---- The stream "FootnoteLink" ------------------------------------------------------

int CFootnoteLinkTable::WriteLinkStream(platform::Storage& storage, TextStoreOwner* control) {
  // With no links left an older stream has to go, or the next reading would bring its links back.
  if (links_.empty()) return RemoveLinkStream(storage, kStreamName);
  // Counting may move the marks' known places, so it has to come before the order is taken; the
  // stream then holds current numbers in current order.
  Renumber();
  const std::vector<std::uint16_t> order = InTextOrder();
  // Each link takes 30 bytes and the end mark 4, so three links need 94 bytes after the stream
  // header.
  const std::size_t total = kLinkStreamHeaderLength + order.size() * (kEntryHeadLength + kEntryLength) + 4;
  if (order.size() > kLastLinkId + 1u) return kStreamWriteFailed;
  std::vector<std::uint8_t> bytes;
  if (BeginLinkStream(bytes, total, kStreamMajor, kStreamMinor, static_cast<std::uint16_t>(order.size())) != 1) {
    return kStreamWriteFailed;
  }
  BigEndianWriter out{std::span<std::uint8_t>(bytes).subspan(kLinkStreamHeaderLength)};
  // The numbered neighbours of each link, in the same order.
  std::vector<std::uint16_t> prevNumbered(order.size(), kNone), nextNumbered(order.size(), kNone);
  // One pass forwards and one backwards. For A numbered, B unnumbered and C numbered, the previous
  // ones are none, A, A and the next ones C, C, none.
  std::uint16_t last = kNone;
  for (std::size_t i = 0; i < order.size(); ++i) {
    prevNumbered[i] = last;
    if (links_.at(order[i]).numbered) last = order[i];
  }
  last = kNone;
  // The test comes before the step down, so index 0 is still handled and the unsigned counter does
  // not wrap inside the loop.
  for (std::size_t i = order.size(); i-- > 0;) {
    nextNumbered[i] = last;
    if (links_.at(order[i]).numbered) last = order[i];
  }
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Link& link = links_.at(order[i]);
    out.PutU16(static_cast<std::uint16_t>(i));
    out.PutU16(kEntryLength);
    out.PutU16(i + 1 < order.size() ? order[i + 1] : kNone);
    out.PutU16(i > 0 ? order[i - 1] : kNone);
    out.PutU32(static_cast<std::uint32_t>(link.markPosition));
    out.PutU32(static_cast<std::uint32_t>(link.textPosition));
    out.PutU8(link.numbered ? 1 : 0);
    out.PutU8(link.fixed ? 1 : 0);
    out.PutU16(nextNumbered[i]);
    out.PutU16(prevNumbered[i]);
    out.PutU16(static_cast<std::uint16_t>(link.number));
    out.PutU16(link.groupKey);
    out.PutU16(order[i]);
    out.PutU16(link.fixedValue);
  }
  out.PutU16(kEndGroup);
  out.PutU16(0);
  if (!out.Ok()) return kStreamWriteFailed;
  // Named with its namespace because the member of the same name hides the free function.
  return ovmavo::WriteLinkStream(storage, control, kStreamName, bytes);
}

int CFootnoteLinkTable::ReadLinkStream(platform::Storage& storage) {
  std::vector<std::uint8_t> body;
  const int read = ovmavo::ReadLinkStream(storage, kStreamName, kStreamMajor, kStreamMinor, body);
  // A result of 0 is a success that empties the table. Other results than 1 are handed on and
  // leave the links as they were.
  if (read == 0) {
    links_.clear();
    ForgetOrder();
    return 1;
  }
  if (read != 1) return read;
  return ReadLinkStreamBody(body);
}

int CFootnoteLinkTable::ReadLinkStreamBody(std::span<const std::uint8_t> body) {
  // Entries and links are built apart from the table, which takes them over only when all checks
  // have passed; a damaged stream leaves the present links standing.
  std::vector<StreamEntry> entries;
  const int read = ReadCountedRecords(body, entries, [](BigEndianReader& in, StreamEntry& e) {
    std::uint16_t index = 0, length = 0;
    // A longer entry is accepted and its tail stepped over: with a length of 30 the last 4 bytes
    // are skipped. The index is read but not used.
    return in.GetU16(index) && in.GetU16(length) && in.GetU16(e.next) && in.GetU16(e.prev) &&
           in.GetU32(e.markPosition) && in.GetU32(e.textPosition) && in.GetU8(e.numbered) && in.GetU8(e.fixed) &&
           in.GetU16(e.nextNumbered) && in.GetU16(e.prevNumbered) && in.GetU16(e.number) && in.GetU16(e.groupKey) &&
           in.GetU16(e.id) && in.GetU16(e.fixedValue) && (length <= kEntryLength || in.Skip(length - kEntryLength));
  });
  if (read != 1) return read == -7 ? read : kStreamDamaged;
  // The chain from the first entry must visit each link once: a chain that
  // comes back on itself is a damaged stream.
  std::map<std::uint16_t, std::uint16_t> next;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The last entry ends the chain whatever neighbour it names.
    next[entries[i].id] = i + 1 == entries.size() ? kNone : entries[i].next;
  }
  std::set<std::uint16_t> met;
  for (std::uint16_t id = entries.empty() ? kNone : entries.front().id; id != kNone && next.contains(id);
       id = next.at(id)) {
    // With three entries whose chain runs 1, 2, 1, the second visit to 1 fails to insert and the
    // stream is refused. An id without an entry simply ends the walk.
    if (!met.insert(id).second || met.size() > entries.size()) return kStreamDamaged;
  }
  std::map<std::uint16_t, Link> links;
  for (const StreamEntry& e : entries) {
    Link link;
    link.markPosition = static_cast<std::int32_t>(e.markPosition);
    link.textPosition = static_cast<std::int32_t>(e.textPosition);
    link.numbered = e.numbered != 0;
    link.fixed = e.fixed != 0;
    link.number = static_cast<std::int16_t>(e.number);
    link.groupKey = e.groupKey;
    link.fixedValue = e.fixedValue;
    // A numbered link is numbered again; an unnumbered one keeps what it showed.
    link.numberValid = !link.numbered;
    link.stale = link.textStale = link.numbered;
    // Of two entries with the same id the later one stays.
    links[e.id] = link;
  }
  links_ = std::move(links);
  ForgetOrder();
  loadedFromStream_ = true;
  return 1;
}

// ---- Settings --------------------------------------------------------------------------

int CFootnoteLinkTable::LoadDefaultSettings(int mode) {
  // The user's settings count only if the format and both style names can be read. If one is
  // missing, what was taken so far is cleared below and the resources supply everything. With no
  // resources either, formats and names stay empty and the result is 0.
  CUserSettings settings;
  automation::MacroStringRef format;
  if (mode != kModeResourcesOnly && settings.Open(kSettingsSection) == 1 &&
      settings.GetString(kFormatValue, format) == 1) {
    numberedFormat_ = nextFormat_ = FootnoteFormat{};
    referenceStyleName_.clear();
    areaStyleName_.clear();
    static_cast<void>(ParseFormatString(std::u16string_view(format.GetText(), format.GetLength()), numberedFormat_));  // a bad escape keeps the items before it
    automation::MacroStringRef reference, area;
    if (settings.GetString(kReferenceStyleValue, reference) == 1 && settings.GetString(kAreaStyleValue, area) == 1) {
      referenceStyleName_ = Name({reference.GetText(), reference.GetLength()});
      areaStyleName_ = Name({area.GetText(), area.GetLength()});
      FootnoteDefaults defaults;
      const CStyleTable* styles = model_ ? model_->GetStyleTable() : nullptr;
      if (styles && ReadFootnoteResources(defaults)) {
        // A style the table does not know gives way to the default.
        if (!styles->GetStyleFormatByName(referenceStyleName_)) referenceStyleName_ = defaults.referenceStyleName;
        if (!styles->GetStyleFormatByName(areaStyleName_)) areaStyleName_ = defaults.areaStyleName;
      }
      nextFormat_ = numberedFormat_;
      // Fonts are dropped here as in SetFormat, whereas a format taken from the resources keeps
      // those it has.
      numberedFormat_.ClearFonts();
      nextFormat_.ClearFonts();
      return 1;
    }
  }
  numberedFormat_ = nextFormat_ = FootnoteFormat{};
  referenceStyleName_.clear();
  areaStyleName_.clear();
  FootnoteDefaults defaults;
  if (!ReadFootnoteResources(defaults)) return 0;
  numberedFormat_ = nextFormat_ = defaults.format;
  referenceStyleName_ = defaults.referenceStyleName;
  areaStyleName_ = defaults.areaStyleName;
  return 1;
}

// The new format goes to the next note in any case, but to the numbered marks only if it holds a
// number item. A format of just "*" therefore serves the notes made next and leaves existing
// numbers as they look. The stale flags of the links are not touched.
void CFootnoteLinkTable::SetFormat(std::u16string_view text) {
  // The undo record takes the settings as they stand, so it has to come before they change.
  RecordSettingsUndo();
  static_cast<void>(ParseFormatString(text, nextFormat_));  // a bad escape keeps the items before it
  if (nextFormat_.HasNumberItem()) {
    static_cast<void>(ParseFormatString(text, numberedFormat_));  // as above
    numberedFormat_.ClearFonts();
    nextFormat_.ClearFonts();
  }
  MarkModified();
}

void CFootnoteLinkTable::SetStyleName(std::u16string_view name, bool area) {
  RecordSettingsUndo();
  (area ? areaStyleName_ : referenceStyleName_) = Name(name);
  MarkModified();
}

// Both names can match and then both change. No undo is recorded and the document is not marked as
// modified here; the result tells the caller whether anything changed.
bool CFootnoteLinkTable::RenameStyle(std::u16string_view oldName, std::u16string_view newName) {
  bool changed = false;
  for (std::u16string* name : {&referenceStyleName_, &areaStyleName_}) {
    if (*name != oldName) continue;
    *name = Name(newName);
    changed = true;
  }
  return changed;
}

// Brings the next note back to the numbered format after SetFormat was given one without a number.
// Fonts stay as they are.
void CFootnoteLinkTable::ResetNextFormat() {
  nextFormat_.units = numberedFormat_.units;
  nextFormat_.kinds = numberedFormat_.kinds;
}

// Decides whether the settings block has to be written. Any link is reason enough; without links
// the settings must differ from the defaults in the resources. If those cannot be read there is
// nothing to compare with, and the result is false.
bool CFootnoteLinkTable::SettingsDiffer(bool checkStyle) const {
  if (!links_.empty()) return true;
  FootnoteDefaults defaults;
  if (!ReadFootnoteResources(defaults)) return false;
  if (checkStyle) {
    constexpr std::uint16_t kMostSmallRatio = 67;
    const CStyleTable* styles = model_ ? model_->GetStyleTable() : nullptr;
    const CStyleEntry* style = styles ? styles->FindStyleFormatByName(defaults.referenceStyleName) : nullptr;
    // Both ratios must lie between 1 and 67: 67 and 67 count as small, 100 and 67 do not, and a 0
    // does not either.
    const auto small = [](std::uint16_t ratio) { return ratio >= 1 && ratio <= kMostSmallRatio; };
    if (style && small(style->record.CharHRatio) && small(style->record.CharVRatio)) return true;
  }
  return !SameItems(numberedFormat_, defaults.format) || referenceStyleName_ != defaults.referenceStyleName ||
         areaStyleName_ != defaults.areaStyleName;
}

int CFootnoteLinkTable::WriteSettingsBlock(std::vector<std::uint8_t>& block) {
  // An empty block with result 1 means that the defaults hold and nothing needs writing.
  block.clear();
  if (!SettingsDiffer()) return 1;
  const std::size_t n = numberedFormat_.ItemCount();
  const auto units = [](const std::uint16_t* data, std::size_t count, BigEndianWriter& out) {
    for (std::size_t i = 0; i < count; ++i) out.PutU16(data[i]);
  };
  // Six bytes for id and length, six group heads of 4 bytes, then the units at 2 bytes each. Three
  // items with names of 5 and 6 units give 70. This is the most the block can need: without fonts
  // it ends 10 bytes earlier, and the rest is cut off at the end.
  const std::size_t total = 6 + 4 * 6 + 2 * (3 * n + referenceStyleName_.size() + areaStyleName_.size());
  try {
    block.resize(total);
  } catch (const std::bad_alloc&) {
    return kStreamWriteFailed;
  }
  BigEndianWriter out(block);
  out.PutU16(kSettingsBlockId);
  // The length is known only after the groups are written, so its place is kept free and filled in
  // below.
  const std::size_t lengthAt = out.Reserve(4);
  const auto group = [&](std::uint16_t tag, std::size_t count) {
    out.PutU16(tag);
    out.PutU16(static_cast<std::uint16_t>(2 * count));
  };
  group(kUnitsGroup, n);
  units(numberedFormat_.units.data(), n, out);
  group(kKindsGroup, n);
  units(numberedFormat_.kinds.data(), n, out);
  if (numberedFormat_.fontFlag != 0) {
    group(kFontsGroup, n);
    units(numberedFormat_.fonts.data(), n, out);
  }
  group(kReferenceNameGroup, referenceStyleName_.size());
  out.PutUnits(referenceStyleName_.data(), referenceStyleName_.size());
  group(kAreaNameGroup, areaStyleName_.size());
  out.PutUnits(areaStyleName_.data(), areaStyleName_.size());
  out.PutU16(kEndGroup);
  out.PutU16(0);
  if (!out.Ok()) return kStreamWriteFailed;
  // Counts the bytes after the length field: a block of 60 bytes holds 54 here.
  const auto length = static_cast<std::uint32_t>(out.Position() - lengthAt - 4);
  // Most significant byte first, like the rest of the block.
  for (int i = 0; i < 4; ++i) block[lengthAt + i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
  block.resize(out.Position());
  return 1;
}

// The content starts at the first group, after the block's id and length. Groups may come in any
// order and have to close with the end group; data that runs out before it counts as damaged.
int CFootnoteLinkTable::ReadSettingsBlock(std::span<const std::uint8_t> content, int mode) {
  BigEndianReader in(content);
  // Groups read before the damage have already changed the settings, so all of them are loaded
  // anew from the defaults. The block fails only if that fails too.
  const auto fallBack = [this] { return LoadDefaultSettings(0) == 1 ? 1 : kStreamDamaged; };
  // Units into a field of 12; a group longer than the field is damaged.
  const auto readUnits = [&](std::uint16_t length, std::array<std::uint16_t, FootnoteFormat::kSlots>& field,
                             std::size_t& count) {
    // The length is in bytes: 7 gives three units, and the odd byte left over is skipped so the
    // next group is read from its proper place.
    count = length / 2u;
    // Checked before the first unit is stored, because the field has room for no more.
    if (count > FootnoteFormat::kSlots) return false;
    for (std::size_t i = 0; i < count; ++i) {
      if (!in.GetU16(field[i])) return false;
    }
    return length % 2 == 0 || in.Skip(1);
  };
  while (true) {
    std::uint16_t tag = 0, length = 0;
    if (!in.GetU16(tag) || !in.GetU16(length)) return fallBack();
    if (tag == kEndGroup) break;
    std::size_t count = 0;
    switch (tag) {
      case kUnitsGroup:
      case kKindsGroup: {
        auto& numbered = tag == kUnitsGroup ? numberedFormat_.units : numberedFormat_.kinds;
        auto& next = tag == kUnitsGroup ? nextFormat_.units : nextFormat_.kinds;
        // Clears the old list first, so a shorter one ends at a zero.
        numbered.fill(0);
        if (!readUnits(length, numbered, count)) return fallBack();
        // The 12th slot always ends the list.
        numbered[FootnoteFormat::kItems] = 0;
        std::copy_n(numbered.begin(), count, next.begin());
        break;
      }
      case kFontsGroup: {
        numberedFormat_.fonts = FootnoteFormat::NoFonts();
        if (!readUnits(length, numberedFormat_.fonts, count)) return fallBack();
        // The flag is not stored in the block; it is set when at least one of the fonts read is a
        // real one.
        numberedFormat_.fontFlag = std::any_of(numberedFormat_.fonts.begin(), numberedFormat_.fonts.begin() + count,
                                               [](std::uint16_t f) { return f != FootnoteFormat::kNoFont; })
                                       ? 1
                                       : 0;
        nextFormat_.fontFlag = numberedFormat_.fontFlag;
        nextFormat_.fonts = numberedFormat_.fonts;
        break;
      }
      case kReferenceNameGroup:
      case kAreaNameGroup: {
        if (length / 2u > kNameUnits) return fallBack();
        std::u16string name(length / 2u, u'\0');
        if (!in.GetUnits(name.data(), name.size()) || (length % 2 != 0 && !in.Skip(1))) return fallBack();
        // A name padded with zeros ends at the first of them.
        const auto nul = name.find(u'\0');
        if (nul != std::u16string::npos) name.resize(nul);
        const CStyleTable* styles = model_ ? model_->GetStyleTable() : nullptr;
        // Only in this mode does an empty or unknown name give way to the default; otherwise the
        // name is kept even if the style table does not know it.
        if (mode == kModeResourcesOnly && (name.empty() || (styles && !styles->GetStyleFormatByName(name)))) {
          FootnoteDefaults defaults;
          if (ReadFootnoteResources(defaults)) {
            name = tag == kReferenceNameGroup ? defaults.referenceStyleName : defaults.areaStyleName;
          }
        }
        (tag == kReferenceNameGroup ? referenceStyleName_ : areaStyleName_) = name;
        break;
      }
      default:
        // A group with another tag is stepped over by its length and does not spoil the rest.
        if (!in.Skip(length)) return fallBack();
        break;
    }
  }
  // Numbered marks may look different under the new format, so all of them are counted and shown
  // again.
  if (mode == kModeResourcesOnly) MarkForRenumber(0);
  return 1;
}

// ---- Settings undo ------------------------------------------------------------------

std::vector<std::uint8_t> CFootnoteLinkTable::SettingsRecord() const {
  // The record has a fixed size and holds the numbered format and both names, but not nextFormat_.
  // Short names are filled up with zeros, which RestoreSettings takes as their end.
  std::array<std::uint16_t, kUndoUnits> u{};
  for (std::size_t i = 0; i < FootnoteFormat::kItems; ++i) {
    u[i] = numberedFormat_.units[i];
    u[kUndoKindsAt + i] = numberedFormat_.kinds[i];
    u[kUndoFontsAt + i] = numberedFormat_.fonts[i];
  }
  u[kUndoFontFlagAt] = numberedFormat_.fontFlag;
  for (std::size_t i = 0; i < kNameUnits; ++i) {
    u[kUndoReferenceAt + i] = i < referenceStyleName_.size() ? referenceStyleName_[i] : 0;
    u[kUndoAreaAt + i] = i < areaStyleName_.size() ? areaStyleName_[i] : 0;
  }
  std::vector<std::uint8_t> bytes(kSettingsSize);
  for (std::size_t i = 0; i < kUndoUnits; ++i) {
    // Low byte first, unlike the document block: 0x1234 is stored as 34 12.
    bytes[2 * i] = static_cast<std::uint8_t>(u[i]);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(u[i] >> 8);
  }
  return bytes;
}

void CFootnoteLinkTable::RestoreSettings(std::span<const std::uint8_t> record) {
  const auto unit = [&](std::size_t i) {
    // Reads without a bounds check, so the record must have its full kSettingsSize bytes;
    // ReplaySettingsUndo makes sure of that.
    return static_cast<std::uint16_t>(record[2 * i] | (record[2 * i + 1] << 8));
  };
  for (std::size_t i = 0; i < FootnoteFormat::kItems; ++i) {
    numberedFormat_.units[i] = unit(i);
    numberedFormat_.kinds[i] = unit(kUndoKindsAt + i);
    numberedFormat_.fonts[i] = unit(kUndoFontsAt + i);
  }
  numberedFormat_.fontFlag = unit(kUndoFontFlagAt);
  const auto name = [&](std::size_t at) {
    std::u16string s;
    // A name of the full 32 units has no zero behind it, so the count has to end the loop as well.
    for (std::size_t i = 0; i < kNameUnits && unit(at + i) != 0; ++i) s.push_back(static_cast<char16_t>(unit(at + i)));
    return s;
  };
  referenceStyleName_ = name(kUndoReferenceAt);
  areaStyleName_ = name(kUndoAreaAt);
}

void CFootnoteLinkTable::RecordSettingsUndo() {
  CUndoManager* log = UndoLog();
  if (!log) return;
  const std::vector<std::uint8_t> record = SettingsRecord();
  // The data goes in first and the record that refers to it second. If the data cannot be stored,
  // no record may follow, or its replay would pop bytes that belong to another step.
  if (log->RecordBlock(record.data(), record.size()) != 1) return;
  static_cast<void>(log->Record(undo::kFootnoteSettings));  // a failed record leaves nothing to replay
}

bool CFootnoteLinkTable::ReplaySettingsUndo(CUndoManager& log) {
  std::vector<std::uint8_t> record(kSettingsSize);
  // The old settings have to come off the log before the present ones go on, or this would pop
  // what was just recorded.
  if (log.PopRecordData(record.data(), record.size()) != kSettingsSize) return false;
  RecordSettingsUndo();  // the present settings, for the way back
  RestoreSettings(record);
  return true;
}

// ---- Link undo ------------------------------------------------------------------------
// The table keeps its links in a map, not in a record store with undo of its
// own, so each counter record carries the link's fields in the data entry
// before it: an empty image stands for no link.

namespace {
// One byte for presence, two positions, the number, the flags, the fixed value, the group key and
// the count of text units: 18 bytes. LinkImage and RestoreLinkImage rely on the offsets that
// follow from it: 0, 1, 5, 9, 11, 12, 14 and 16.
constexpr std::size_t kImageHead = 1 + 4 + 4 + 2 + 1 + 2 + 2 + 2;
constexpr std::size_t kImageMost = kImageHead + 2 * FootnoteFormat::kItems;
enum ImageBit : std::uint8_t {
  kImageChained = 1,
  kImageStale = 2,
  kImageTextStale = 4,
  kImageNumbered = 8,
  kImageFixed = 16,
  kImageNumberValid = 32,
};
}  // namespace

// Null when there is no model, control or undo manager, or when undo is switched off; the
// recording methods then do nothing.
CUndoManager* CFootnoteLinkTable::UndoLog() const {
  TextStoreOwner* control = model_ ? model_->GetControl() : nullptr;
  CUndoManager* log = control ? control->GetUndoManager() : nullptr;
  return log && log->IsEnabled() ? log : nullptr;
}

std::vector<std::uint8_t> CFootnoteLinkTable::LinkImage(std::uint16_t id) const {
  const Link* link = FindLink(id);
  // One zero byte rather than no bytes at all: ReplayCounterUndo takes a length of 0 for a record
  // that carries no fields.
  if (!link) return {0};
  // Holds the text to the number of items, so an image does not outgrow kImageMost, the size of
  // the buffer it is read back into.
  const std::size_t units = std::min(link->madeText.size(), FootnoteFormat::kItems);
  std::vector<std::uint8_t> image(kImageHead + 2 * units);
  std::uint8_t* p = image.data();
  p[0] = 1;
  PutLE32(p + 1, static_cast<std::uint32_t>(link->markPosition));
  PutLE32(p + 5, static_cast<std::uint32_t>(link->textPosition));
  PutLE16(p + 9, static_cast<std::uint16_t>(link->number));
  p[11] = static_cast<std::uint8_t>((link->chained ? kImageChained : 0) | (link->stale ? kImageStale : 0) |
                                    (link->textStale ? kImageTextStale : 0) | (link->numbered ? kImageNumbered : 0) |
                                    (link->fixed ? kImageFixed : 0) | (link->numberValid ? kImageNumberValid : 0));
  PutLE16(p + 12, link->fixedValue);
  PutLE16(p + 14, link->groupKey);
  PutLE16(p + 16, static_cast<std::uint16_t>(units));
  for (std::size_t i = 0; i < units; ++i) PutLE16(p + kImageHead + 2 * i, link->madeText[i]);
  return image;
}

void CFootnoteLinkTable::RestoreLinkImage(std::uint16_t id, std::span<const std::uint8_t> image) {
  const auto old = links_.find(id);
  // Renumbering has to start at the earlier of the old and the restored place; INT32_MAX stands
  // for no old link, so that the restored place wins.
  std::int32_t from = old == links_.end() ? INT32_MAX : old->second.markPosition;
  if (image.size() < kImageHead || image[0] != 1) {
    if (old != links_.end()) links_.erase(old);
    ForgetOrder();
    // The mark is gone from the text, and with it the text before it may
    // be: its last known place says nothing about the marks that follow.
    from = 0;
  } else {
    const std::uint8_t* p = image.data();
    Link link;
    link.markPosition = static_cast<std::int32_t>(GetLE32(p + 1));
    link.textPosition = static_cast<std::int32_t>(GetLE32(p + 5));
    link.number = static_cast<std::int16_t>(GetLE16(p + 9));
    link.chained = (p[11] & kImageChained) != 0;
    link.numbered = (p[11] & kImageNumbered) != 0;
    link.fixed = (p[11] & kImageFixed) != 0;
    link.fixedValue = GetLE16(p + 12);
    link.groupKey = GetLE16(p + 14);
    // Takes the smaller of the stored count and what the image really holds: a count of 11 with 6
    // bytes of text gives three units.
    const std::size_t units = std::min<std::size_t>(GetLE16(p + 16), (image.size() - kImageHead) / 2);
    for (std::size_t i = 0; i < units; ++i) link.madeText.push_back(static_cast<char16_t>(GetLE16(p + kImageHead + 2 * i)));
    // An unnumbered link keeps its mark's text; a numbered one is counted again.
    link.numberValid = !link.numbered && (p[11] & kImageNumberValid) != 0;
    link.stale = link.numbered || (p[11] & kImageStale) != 0;
    link.textStale = link.numbered || (p[11] & kImageTextStale) != 0;
    from = std::min(from, link.markPosition);
    links_[id] = std::move(link);
    ForgetOrder();
  }
  // The numbers after the place close up or open again.
  MarkForRenumber(from == INT32_MAX ? 0 : from);
}

// Call this before the link changes; the ends of the order, the count and the image are all taken
// from the table as it stands.
void CFootnoteLinkTable::RecordCounterUndo(std::uint16_t id) {
  CUndoManager* log = UndoLog();
  if (!log) return;
  const std::vector<std::uint8_t> image = LinkImage(id);
  std::uint8_t record[kCounterRecordSize];
  // With no notes, -1 is stored as 0xFFFF.
  PutLE16(record, static_cast<std::uint16_t>(FirstNoteId()));
  PutLE16(record + 2, static_cast<std::uint16_t>(LastNoteId()));
  PutLE16(record + 4, static_cast<std::uint16_t>(NoteCount()));
  PutLE16(record + 6, id);
  if (log->RecordBlock(image.data(), image.size()) != 1) return;
  static_cast<void>(log->Record(undo::kFootnoteCounter, record, sizeof record));  // a failed record clears the log
}

int CFootnoteLinkTable::ReplayCounterUndo(const std::uint8_t* record, CUndoManager& log) {
  if (!record) return 0;
  const std::uint16_t id = GetLE16(record + 6);
  // The number of links when the record was made. If it was 2 and there are 3 now, the step added
  // this link, and a record without fields can still take it out.
  const auto count = static_cast<std::int16_t>(GetLE16(record + 4));
  std::vector<std::uint8_t> image(kImageMost);
  // Popped before the present link is recorded, for both use the same log.
  const std::uint32_t n = log.PopRecordData(image.data(), image.size());
  RecordCounterUndo(id);  // the link as it stands, for the way back
  if (n > 0 && n <= kImageMost) {
    image.resize(n);
    RestoreLinkImage(id, image);
  } else if (count < NoteCount()) {
    // A record without the link's fields: only a link made in the step can go.
    RestoreLinkImage(id, {});
  }
  return 1;
}

void CFootnoteLinkTable::RecordLayoutUndo(std::uint16_t id) {
  CUndoManager* log = UndoLog();
  if (!log) return;
  std::int32_t next = -1;
  std::int32_t prev = -1;
  // The neighbours come from the current order, so the link must still be in the table; otherwise
  // both are recorded as -1.
  ReadLink(id, next, prev);
  std::uint8_t record[8];
  PutLE16(record, static_cast<std::uint16_t>(prev));
  PutLE16(record + 2, id);
  PutLE16(record + 4, static_cast<std::uint16_t>(next));
  PutLE16(record + 6, id);
  static_cast<void>(log->Record(undo::kLayoutArea, record, sizeof record));  // a failed record clears the log
}

void CFootnoteLinkTable::MarkModified() {
  if (TextStoreOwner* control = model_ ? model_->GetControl() : nullptr) control->MarkDocumentModified();
}

// Gives kNoKey when there is no style table, when the area has no style name or when the table
// does not know the name.
std::uint16_t FootnoteAreaStyleKey(const CStyleTable* styles, const CFootnoteLinkTable& links) {
  const std::u16string& name = links.GetStyleName(true);
  const CStyleEntry* entry = styles && !name.empty() ? styles->GetStyleFormatByName(name) : nullptr;
  return entry ? entry->key : CStyleTable::kNoKey;
}

// Null when the model gives no table or one of another type, so callers have to check the result.
CFootnoteLinkTable* FootnoteLinksOf(CDocumentModel& model, std::int32_t a) {
  return dynamic_cast<CFootnoteLinkTable*>(model.FootnoteLinks(a));
}

}  // namespace mavo::ovmavo

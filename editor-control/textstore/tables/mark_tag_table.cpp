/*
 * Keeps a table of named marks, each tied to a position in a text store, and carries them along as
 * the text changes. Edits to marks are logged with the undo manager before or as they happen, and
 * ReplayUndo turns a logged record back into the reverse edit. Saving runs PrepareSave, then
 * WritePositions for the stores, then WriteStream for the names, then FinishSave; write keys, the
 * kWritten flag and the shared counter positionsWritten_ tie these steps together. Loading goes
 * the other way round: ReadStream brings in the names, and ReadPositions then places them. A
 * second table of copies has its own save calls but shares that counter.
 */
#include "editor-control/textstore/tables/mark_tag_table.h"

#include "editor-control/common/checked_math.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "platform/storage/stream.h"

#include <algorithm>
#include <new>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

namespace mavo::ovmavo {
namespace {

// Each type names the edit that was made, and ReplayUndo does the opposite: a kTypeAdded record is
// undone by deleting the key, a kTypeDeleted record by making the entry again.
constexpr std::uint32_t kTypeName = undo::kMarkTagFirst;    // 24
constexpr std::uint32_t kTypePosition = 25;
constexpr std::uint32_t kTypeAdded = 26;
constexpr std::uint32_t kTypeDeleted = 27;
// Key (2 bytes), store (2), position (4) and name length in units (4). All four types share this
// size, so ReplayUndo can pop the body before it looks at the type.
constexpr std::size_t kUndoBodySize = 12;

// start <= position < start + n, without overflow for any caller's numbers.
bool InRange(std::int32_t position, std::int32_t start, std::int32_t n) {
  // The difference is taken in 64 bits because position 2147483647 and start -5 are further apart
  // than 32 bits can hold. With n zero or negative nothing is in range.
  return position >= start && std::int64_t{position} - start < n;
}

// A temporary whose position has been written is left out: WritePositionsOf has already taken it
// out of its store, and it only waits for its name to be written.
bool IsUnwrittenTemporary(const MarkTagEntry& entry) {
  return (entry.flags & (MarkTagEntry::kTemporary | MarkTagEntry::kWritten)) == MarkTagEntry::kTemporary;
}

std::u16string Decimal(std::uint32_t v) {
  std::u16string s;
  for (char c : std::to_string(v)) s.push_back(static_cast<char16_t>(c));
  return s;
}

}  // namespace

// --- names -----------------------------------------------------------------

std::u16string CMarkTagTable::MakeAutoName(std::u16string_view base, std::uint16_t key) {
  // The key is widened before 1 is added, so key 65535 gives "~65536" and not "~0". The base is
  // cut, never the suffix, to keep the whole within kMaxNameLength: key 4 makes "abc~5" from "abc"
  // and "~5" from an empty base.
  const std::u16string suffix = u"~" + Decimal(std::uint32_t{key} + 1);
  std::u16string name(base.substr(0, kMaxNameLength - suffix.size()));
  return name + suffix;
}

// Takes off only the suffix that belongs to this very key: "abc~5" becomes "abc" for key 4 but is
// refused for key 7. On false base is untouched, so callers must supply the whole name themselves.
// A base that MakeAutoName shortened does not get its lost end back.
bool CMarkTagTable::StripAutoName(std::u16string& base, std::u16string_view name, std::uint16_t key) {
  const std::u16string suffix = u"~" + Decimal(std::uint32_t{key} + 1);
  if (name.size() < suffix.size() || name.substr(name.size() - suffix.size()) != suffix) return false;
  base.assign(name.substr(0, name.size() - suffix.size()));
  return true;
}

// The entry under key itself does not count, so giving a tag the name it already has is not taken
// for a duplicate.
bool CMarkTagTable::NameUsedByOther(std::u16string_view name, std::int32_t key) const {
  for (const auto& e : entries_.Entries()) {
    if (e.id != key && e.object->name == name) return true;
  }
  return false;
}

bool CMarkTagTable::FindByName(std::u16string_view name, std::uint16_t& key) const {
  for (const auto& e : entries_.Entries()) {
    if (e.object->name == name) {
      key = e.id;
      return true;
    }
  }
  return false;
}

bool CMarkTagTable::LowestFreeKey(std::uint16_t& key) const {
  return entries_.FreeId(key) && key <= kLastKey;
}

// --- undo ------------------------------------------------------------------

CUndoManager* CMarkTagTable::Log(const MarkTagEntry& entry) const {
  // A null log means that the edit goes ahead unrecorded: temporaries are never undone, and
  // without a control there is no undo manager to ask.
  if ((entry.flags & MarkTagEntry::kTemporary) != 0 || !control_) return nullptr;
  return control_->GetUndoManager();
}

// Must be called while the entry still holds the values that undo should bring back. The last four
// bytes of the body stay zero, since the length is used only for name records.
void CMarkTagTable::RecordKeyOnly(std::uint32_t type, std::uint16_t key, const MarkTagEntry& entry) {
  CUndoManager* log = Log(entry);
  if (!log) return;
  std::uint8_t body[kUndoBodySize] = {};
  PutLE16(body, key);
  PutLE16(body + 2, static_cast<std::uint16_t>(entry.store));
  PutLE32(body + 4, static_cast<std::uint32_t>(entry.position));
  static_cast<void>(log->Record(type, body, sizeof body));  // a failed record clears the whole log; the edit stands
}

void CMarkTagTable::RecordPosition(std::uint16_t key, const MarkTagEntry& entry) {
  RecordKeyOnly(kTypePosition, key, entry);
}

// Call it before the name changes. The units go in as a data block first and the fixed body after
// them, because ReplayUndo pops the body first and learns from it how long the block beneath is.
// An empty name has no block, only a length of 0.
void CMarkTagTable::RecordName(std::uint16_t key, const MarkTagEntry& entry) {
  CUndoManager* log = Log(entry);
  if (!log) return;
  std::vector<std::uint8_t> units(entry.name.size() * 2);
  for (std::size_t i = 0; i < entry.name.size(); ++i) PutLE16(units.data() + 2 * i, entry.name[i]);
  // Without its units the body would announce a block that is not in the log, so nothing more is
  // recorded.
  if (!units.empty() && !log->RecordBlock(units.data(), units.size())) return;
  std::uint8_t body[kUndoBodySize] = {};
  PutLE16(body, key);
  PutLE16(body + 2, static_cast<std::uint16_t>(entry.store));
  PutLE32(body + 4, static_cast<std::uint32_t>(entry.position));
  PutLE32(body + 8, static_cast<std::uint32_t>(entry.name.size()));
  // a failed record clears the whole log; the edit stands
  static_cast<void>(log->Record(kTypeName, body, sizeof body));
}

// Replaying goes through the same recorders as ordinary edits, so the state before each undo step
// is itself recorded and can be brought back in turn.
bool CMarkTagTable::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  std::uint8_t body[kUndoBodySize];
  if (log.PopRecordData(body, sizeof body) != sizeof body) return false;
  const std::uint16_t key = GetLE16(body);
  const auto store = static_cast<std::int16_t>(GetLE16(body + 2));
  const auto position = static_cast<std::int32_t>(GetLE32(body + 4));
  const std::uint32_t length = GetLE32(body + 8);
  MarkTagEntry* entry = entries_.Find(key);
  switch (type) {
    case kTypeName: {
      // The name's units come as one data block of exactly the recorded length.
      if (length > 0 && std::int64_t{log.PeekDataLength()} != std::int64_t{length} * 2) return false;
      // The length has just been matched against the waiting block, so a wrong one cannot ask for
      // a huge buffer. The units are popped before the entry is checked, which leaves the log past
      // this record even when the key is gone.
      std::vector<std::uint8_t> units(std::size_t{length} * 2);
      if (length > 0 && log.PopRecordData(units.data(), units.size()) != units.size()) return false;
      if (!entry) return false;
      RecordName(key, *entry);
      entry->name.resize(length);
      for (std::uint32_t i = 0; i < length; ++i) entry->name[i] = GetLE16(units.data() + 2 * i);
      return true;
    }
    case kTypePosition:
      if (!entry) return false;
      RecordPosition(key, *entry);
      entry->store = store;
      entry->position = position;
      return true;
    case kTypeAdded: return DeleteByKey(key);
    // The null name makes an entry with an empty name. DeleteByKey recorded the name before the
    // deletion, so that name record is the next one to be popped and fills it in.
    case kTypeDeleted: return SetEntry(key, store, position, nullptr);
    default: return false;
  }
}

void CMarkTagTable::MarkDocumentModified() {
  if (control_) control_->SetDocumentStateFlags(control_->GetDocumentStateFlags() | kModifiedStateBits);
}

// --- entries ---------------------------------------------------------------

std::uint32_t CMarkTagTable::AddOrMove(std::int16_t store, std::int32_t position, std::u16string_view name) {
  // The name decides between the two cases: a tag with this name moves and keeps its key,
  // otherwise a new entry takes the lowest free key.
  std::uint16_t key = 0;
  if (FindByName(name, key)) {
    MarkTagEntry& entry = *entries_.Find(key);
    RecordPosition(key, entry);
    entry.store = store;
    entry.position = position;
    // The caller gave this name in full, so it no longer counts as automatic and WriteStream will
    // not strip a suffix from it. The write key is open to Renumber again.
    entry.flags &= ~(MarkTagEntry::kAutoNamed | MarkTagEntry::kKeyKept);
    MarkDocumentModified();
    return 0;
  }
  if (entries_.Size() > kMaxEntries || !LowestFreeKey(key)) return kTableFull;
  try {
    auto entry = std::make_unique<MarkTagEntry>();
    entry->store = store;
    entry->position = position;
    entry->name.assign(name);
    if (!entries_.Insert(key, std::move(entry))) return kOutOfMemory;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  // Recorded only once the entry is in the table, so a failed insert leaves no undo step that
  // would delete a key that was never added.
  RecordKeyOnly(kTypeAdded, key, *entries_.Find(key));
  MarkDocumentModified();
  return 0;
}

// A null name leaves an existing non-empty name alone and gives a new entry an empty one. An empty
// name, or one that another tag holds, is turned into its automatic form: "abc" for key 4 becomes
// "abc~5" when another tag is already called "abc".
bool CMarkTagTable::SetEntry(std::uint32_t key, std::int16_t store, std::int32_t position,
                             const std::u16string* name) {
  if (key > 0xFFFF) return false;
  const auto k = static_cast<std::uint16_t>(key);
  try {
    std::u16string newName;
    bool automatic = false;
    if (name) {
      newName = *name;
      if (newName.empty() || NameUsedByOther(newName, k)) {
        newName = MakeAutoName(newName, k);
        automatic = true;
      }
    }
    if (MarkTagEntry* entry = entries_.Find(k)) {
      if ((name && entry->name != newName) || (!name && entry->name.empty())) {
        RecordName(k, *entry);
        entry->name = newName;
        entry->flags = automatic ? entry->flags | MarkTagEntry::kAutoNamed : entry->flags & ~MarkTagEntry::kAutoNamed;
      }
      entry->flags &= ~MarkTagEntry::kKeyKept;
      // Recorded only when something differs, so setting a tag to the place it already has adds no
      // undo step, though the document still counts as modified.
      if (entry->store != store || entry->position != position) {
        RecordPosition(k, *entry);
        entry->store = store;
        entry->position = position;
      }
    } else {
      auto made = std::make_unique<MarkTagEntry>();
      made->store = store;
      made->position = position;
      made->name = newName;
      made->flags = automatic ? MarkTagEntry::kAutoNamed : 0;
      if (!entries_.Insert(k, std::move(made))) return false;
      RecordKeyOnly(kTypeAdded, k, *entries_.Find(k));
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  MarkDocumentModified();
  return true;
}

// Name first, deletion second: undo pops them in reverse, so the entry exists again by the time
// its name is put back. Both records read the entry and so must come before Remove.
bool CMarkTagTable::DeleteByKey(std::uint16_t key) {
  MarkTagEntry* entry = entries_.Find(key);
  if (!entry) return false;
  RecordName(key, *entry);
  RecordKeyOnly(kTypeDeleted, key, *entry);
  entries_.Remove(key);
  return true;
}

std::uint32_t CMarkTagTable::DeleteByName(std::u16string_view name) {
  std::uint16_t key = 0;
  if (!FindByName(name, key)) return kNoSuchTag;
  static_cast<void>(DeleteByKey(key));  // the key was found just above
  return 0;
}

std::uint32_t CMarkTagTable::GetByName(std::u16string_view name, MarkTagEntry& out) const {
  std::uint16_t key = 0;
  if (!FindByName(name, key)) return kNoSuchTag;
  out = *entries_.Find(key);
  return 0;
}

// Fills in store, position and name, and puts the table key into writeKey. The flags of out stay
// as the caller had them, unlike in GetByName and GetEntryAt, which copy the whole entry.
bool CMarkTagTable::GetEntryByKey(std::uint16_t key, MarkTagEntry& out) const {
  const MarkTagEntry* entry = entries_.Find(key);
  if (!entry) return false;
  out.store = entry->store;
  out.position = entry->position;
  out.name = entry->name;
  out.writeKey = key;
  return true;
}

// The index counts in table order, so adding or deleting a tag can shift which tag an index stands
// for.
bool CMarkTagTable::GetEntryAt(std::int32_t index, std::uint16_t& key, MarkTagEntry& out) const {
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.Size()) return false;
  const auto& e = entries_.Entries()[static_cast<std::size_t>(index)];
  key = e.id;
  out = *e.object;
  return true;
}

bool CMarkTagTable::GetPosition(std::uint16_t key, std::int16_t& store, std::int32_t& position) const {
  const MarkTagEntry* entry = entries_.Find(key);
  if (!entry) return false;
  store = entry->store;
  position = entry->position;
  return true;
}

const std::u16string* CMarkTagTable::GetName(std::uint16_t key) const {
  const MarkTagEntry* entry = entries_.Find(key);
  return entry ? &entry->name : nullptr;
}

// Where several tags share a position, the first in table order is found. On failure key is set to
// 0, so the return value has to be checked.
bool CMarkTagTable::FindKeyAt(std::int16_t store, std::int32_t position, std::uint16_t& key) const {
  for (const auto& e : entries_.Entries()) {
    if (e.object->store == store && e.object->position == position) {
      key = e.id;
      return true;
    }
  }
  key = 0;
  return false;
}

// Moves each tag found at oldPosition, not just the first, and writes no undo records.
bool CMarkTagTable::SetPositionOf(std::int16_t store, std::int32_t oldPosition, std::int32_t newPosition) {
  bool any = false;
  for (auto& e : entries_.Entries()) {
    MarkTagEntry& entry = *e.object;
    if (entry.store != store || entry.position != oldPosition) continue;
    entry.position = newPosition;
    any = true;
  }
  return any;
}

// A pinned tag is passed over by Renumber, so it is saved under its table key. AddOrMove and
// SetEntry lift the pin when they touch an existing tag.
void CMarkTagTable::PinKey(std::uint16_t key) {
  if (MarkTagEntry* entry = entries_.Find(key)) entry->flags |= MarkTagEntry::kKeyKept;
}

void CMarkTagTable::PinAll() {
  for (auto& e : entries_.Entries()) e.object->flags |= MarkTagEntry::kKeyKept;
}

bool CMarkTagTable::IsAutoNamed(std::uint16_t key) const {
  const MarkTagEntry* entry = entries_.Find(key);
  return entry && (entry->flags & MarkTagEntry::kAutoNamed) != 0;
}

// Leaves no undo records, and the copies and the current mark stay.
void CMarkTagTable::DestroyAll() { entries_.Entries().clear(); }

// --- sorted enumeration ----------------------------------------------------

std::vector<std::uint16_t> CMarkTagTable::SortedKeys(int mode) const {
  std::vector<const CIdTable<MarkTagEntry>::Entry*> order;
  order.reserve(entries_.Size());
  for (const auto& e : entries_.Entries()) order.push_back(&e);
  if (mode == kSortByName) {
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) { return a->object->name < b->object->name; });
  } else {
    // Stores compare as unsigned, so tags outside every store (-1, seen as 65535) come after all
    // the others. The stable sort keeps tags at the same place in table order.
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
      const auto sa = static_cast<std::uint16_t>(a->object->store), sb = static_cast<std::uint16_t>(b->object->store);
      return sa != sb ? sa < sb : a->object->position < b->object->position;
    });
  }
  std::vector<std::uint16_t> keys;
  keys.reserve(order.size());
  for (const auto* e : order) keys.push_back(e->id);
  return keys;
}

// Takes a snapshot of the keys, not of the entries, for SortedNext to walk. When memory runs out
// the snapshot is empty and the enumeration simply ends at once.
bool CMarkTagTable::SortedFirst(MarkTagEntry& out, int mode) {
  try {
    sorted_ = SortedKeys(mode);
  } catch (const std::bad_alloc&) {
    sorted_.clear();
  }
  sortedCursor_ = 0;
  return SortedNext(out);
}

bool CMarkTagTable::SortedNext(MarkTagEntry& out) {
  while (sortedCursor_ < sorted_.size()) {
    const std::uint16_t key = sorted_[sortedCursor_++];
    // Each key is looked up afresh, so a tag deleted since SortedFirst is skipped and a moved one
    // shows its present place. Tags added since then do not appear.
    if (const MarkTagEntry* entry = entries_.Find(key)) {
      out = *entry;
      out.writeKey = key;
      return true;
    }
  }
  sorted_ = {};
  sortedCursor_ = 0;
  return false;
}

// --- following the text ----------------------------------------------------

void CMarkTagTable::MovePosition(std::uint16_t key, MarkTagEntry& entry, std::int32_t position) {
  RecordPosition(key, entry);
  entry.position = position;
}

// A tag exactly at the insertion point moves behind the new text: after 3 units go in at 10, a tag
// at 10 stands at 13 and a tag at 9 stays.
void CMarkTagTable::FollowInsert(std::int16_t store, std::int32_t position, std::int32_t n) {
  for (auto& e : entries_.Entries()) {
    MarkTagEntry& entry = *e.object;
    if (entry.store == store && entry.position >= position) MovePosition(e.id, entry, ClampedAdd(entry.position, n));
  }
  MoveCopies(store, position, n, false);
  if (current_.store == store && current_.position >= position) current_.position = ClampedAdd(current_.position, n);
}

// Deleting 4 units at 10 deletes the tags at 10 to 13 and moves a tag at 14 to 10. The current
// mark is not deleted but pulled to 10 when it lies inside.
void CMarkTagTable::FollowDelete(std::int16_t store, std::int32_t position, std::int32_t n) {
  // The keys are collected first because DeleteByKey takes entries out of the very vector that the
  // loop walks.
  std::vector<std::uint16_t> doomed;
  for (auto& e : entries_.Entries()) {
    MarkTagEntry& entry = *e.object;
    if (entry.store != store || entry.position < position) continue;
    if (InRange(entry.position, position, n)) {
      doomed.push_back(e.id);
    } else {
      MovePosition(e.id, entry, ClampedSub(entry.position, n));
    }
  }
  for (std::uint16_t key : doomed) static_cast<void>(DeleteByKey(key));  // keys taken from the table just above
  MoveCopies(store, position, n, true);
  if (current_.store == store && current_.position >= position) {
    current_.position = InRange(current_.position, position, n) ? position : ClampedSub(current_.position, n);
  }
}

// Tags inside the replaced run are deleted and those behind it move by the difference: with 4
// units at 10 replaced by 6, a tag at 12 goes and one at 14 moves to 16. Equal lengths move
// nothing and so record nothing.
void CMarkTagTable::FollowReplace(std::int16_t store, std::int32_t position, std::int32_t oldN, std::int32_t newN) {
  std::vector<std::uint16_t> doomed;
  for (auto& e : entries_.Entries()) {
    MarkTagEntry& entry = *e.object;
    if (entry.store != store || entry.position < position) continue;
    if (InRange(entry.position, position, oldN)) {
      doomed.push_back(e.id);
    } else if (oldN != newN) {
      MovePosition(e.id, entry, ClampedAdd(entry.position, ClampedSub(newN, oldN)));
    }
  }
  for (std::uint16_t key : doomed) static_cast<void>(DeleteByKey(key));  // keys taken from the table just above
  if (current_.store == store && InRange(current_.position, position, oldN)) {
    current_.position = position;
  }
}

// Copies follow without undo; a deletion pulls the copies inside it to its start.
void CMarkTagTable::MoveCopies(std::int16_t store, std::int32_t position, std::int32_t n, bool deleting) {
  for (auto& e : copies_.Entries()) {
    MarkTagEntry& copy = *e.object;
    if (copy.store != store || copy.position < position) continue;
    if (!deleting) {
      copy.position = ClampedAdd(copy.position, n);
    } else {
      copy.position = InRange(copy.position, position, n) ? position : ClampedSub(copy.position, n);
    }
  }
}

// Tags in [from, from + n) keep their distance from its start: with from 20 and to 5, a tag at 22
// goes to 7.
void CMarkTagTable::MovePositions(std::int16_t store, std::int32_t from, std::int32_t n, std::int32_t to) {
  for (auto& e : entries_.Entries()) {
    MarkTagEntry& entry = *e.object;
    if (entry.store == store && InRange(entry.position, from, n)) {
      MovePosition(e.id, entry, ClampedAdd(entry.position, ClampedSub(to, from)));
    }
  }
}

void CMarkTagTable::MoveStore(std::int16_t oldStore, std::int16_t newStore, std::int32_t delta) {
  for (auto& e : entries_.Entries()) {
    MarkTagEntry& entry = *e.object;
    if (entry.store != oldStore) continue;
    // One record holds both store and position, so it has to be made before either changes; undo
    // then restores the two together.
    RecordPosition(e.id, entry);
    entry.store = newStore;
    entry.position = ClampedAdd(entry.position, delta);
  }
  if (current_.store == oldStore) {
    current_.store = newStore;
    current_.position = ClampedAdd(current_.position, delta);
  }
}

void CMarkTagTable::DropStore(std::int16_t store) {
  std::vector<std::uint16_t> doomed;
  for (const auto& e : entries_.Entries()) {
    if (e.object->store == store) doomed.push_back(e.id);
  }
  for (std::uint16_t key : doomed) static_cast<void>(DeleteByKey(key));  // keys taken from the table just above
  if (current_.store == store) {
    // Store and position -1 stand for having no current mark, so no later change to a store's text
    // moves it.
    current_.store = -1;
    current_.position = -1;
  }
}

// --- copied fragments and moved text ---------------------------------------

bool CMarkTagTable::CopyRangeAsTemp(std::int16_t store, std::int32_t start, std::int32_t end) {
  // The range includes end, and a negative end means up to the end of the store. Keys are gathered
  // before anything is inserted, since the new entries go into the same table that is being
  // searched.
  std::vector<std::uint16_t> sources;
  for (const auto& e : entries_.Entries()) {
    const MarkTagEntry& entry = *e.object;
    if (entry.store == store && entry.position >= start && (end < 0 || entry.position <= end)) sources.push_back(e.id);
  }
  if (sources.empty()) return true;
  // The table is in key order, so the last id is the highest and each temporary is appended behind
  // it. The 32-bit counter keeps 65535 + 1 from wrapping to 0 before the check against kLastKey.
  std::uint32_t next = std::uint32_t{entries_.Entries().back().id} + 1;
  try {
    for (std::uint16_t source : sources) {
      if (next > kLastKey) return false;
      const MarkTagEntry& from = *entries_.Find(source);
      auto temp = std::make_unique<MarkTagEntry>();
      temp->store = -1;
      // Positions count from the start of the copied range: with start 100, a tag at 105 becomes
      // 5. Store -1 keeps the temporary out of every text until SetTempStore gives it one.
      temp->position = ClampedSub(from.position, start);
      temp->writeKey = source;
      temp->flags = MarkTagEntry::kTemporary;
      // The suffix belongs to the source's key and means nothing under another one, so the
      // temporary gets the bare name. It is not flagged as automatic, and WriteStream therefore
      // writes that name unchanged.
      if ((from.flags & MarkTagEntry::kAutoNamed) == 0 || !StripAutoName(temp->name, from.name, source)) {
        temp->name = from.name;
      }
      if (!entries_.Insert(static_cast<std::uint16_t>(next++), std::move(temp))) return false;
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

std::int32_t CMarkTagTable::CopyStoreAsTemp(std::int16_t source, std::int16_t copy) {
  // Answers the number of tags copied, 0 for none and -1 on failure; temporaries made before a
  // failure stay until DeleteTemporaries runs. PrepareSave drops temporaries, so they have to be
  // made after it.
  std::vector<std::uint16_t> sources;
  for (const auto& e : entries_.Entries()) {
    const MarkTagEntry& entry = *e.object;
    // Temporaries are no source, so copying a store does not multiply copies made earlier.
    if (entry.store == source && (entry.flags & MarkTagEntry::kTemporary) == 0) sources.push_back(e.id);
  }
  if (sources.empty()) return 0;
  std::uint32_t next = std::uint32_t{entries_.Entries().back().id} + 1;
  try {
    for (std::uint16_t key : sources) {
      if (next > kLastKey) return -1;
      const MarkTagEntry& from = *entries_.Find(key);
      auto temp = std::make_unique<MarkTagEntry>();
      temp->store = copy;
      temp->position = from.position;
      // Takes the source's write key, not its table key as CopyRangeAsTemp does, so Renumber's
      // result carries over to the copy.
      temp->writeKey = from.writeKey;
      temp->flags = MarkTagEntry::kTemporary;
      // The name stream writes the temporary's name as it stands.
      if ((from.flags & MarkTagEntry::kAutoNamed) == 0 || !StripAutoName(temp->name, from.name, key)) {
        temp->name = from.name;
      }
      if (!entries_.Insert(static_cast<std::uint16_t>(next++), std::move(temp))) return -1;
    }
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return static_cast<std::int32_t>(sources.size());
}

void CMarkTagTable::SetTempStore(std::int16_t store) {
  for (auto& e : entries_.Entries()) {
    if (IsUnwrittenTemporary(*e.object)) e.object->store = store;
  }
}

// Drops the waiting temporaries in the range and closes the gap: with position 4 and n 3, those at
// 4 to 6 go and one at 7 moves to 4. The erasing must come first, or a temporary at 8 would move
// to 5 and then be dropped as well.
void CMarkTagTable::DeleteTempInRange(std::int32_t position, std::int32_t n) {
  std::erase_if(entries_.Entries(), [&](const auto& e) {
    const MarkTagEntry& entry = *e.object;
    return IsUnwrittenTemporary(entry) && InRange(entry.position, position, n);
  });
  for (auto& e : entries_.Entries()) {
    if (IsUnwrittenTemporary(*e.object) && e.object->position >= position) e.object->position = ClampedSub(e.object->position, n);
  }
}

// Detaching records where each tag was: undoing a move puts the tag back
// into the store it came from rather than leaving it outside every store.
void CMarkTagTable::DetachRange(std::int16_t store, std::int32_t start, std::int32_t n) {
  for (auto& e : entries_.Entries()) {
    MarkTagEntry& entry = *e.object;
    if (entry.store != store || !InRange(entry.position, start, n)) continue;
    RecordPosition(e.id, entry);
    entry.store = -1;
    entry.flags |= MarkTagEntry::kDetached;
  }
}

// Finds the tags by their kDetached flag and not by store -1, which waiting temporaries may have
// too.
void CMarkTagTable::ReattachDetached(std::int16_t store, std::int32_t delta) {
  for (auto& e : entries_.Entries()) {
    MarkTagEntry& entry = *e.object;
    if ((entry.flags & MarkTagEntry::kDetached) == 0) continue;
    // With no shift the record made by DetachRange is enough to take the tag home. With a shift,
    // undo first goes back to the detached place and from there to the original one.
    if (delta != 0) RecordPosition(e.id, entry);
    entry.store = store;
    entry.position = ClampedAdd(entry.position, delta);
    entry.flags &= ~MarkTagEntry::kDetached;
  }
}

void CMarkTagTable::SetCurrentMark(std::int16_t store, std::int32_t position) {
  current_.store = store;
  current_.position = position;
}

// Succeeds even without a current mark; after DropStore has cleared it, store and position are -1.
bool CMarkTagTable::GetCurrentMark(MarkTagEntry& out) const {
  out = current_;
  return true;
}

// --- streams ---------------------------------------------------------------

namespace {

using MarkTagEntries = std::vector<CIdTable<MarkTagEntry>::Entry>;

// Entries read from a stream join the table at once, sorted by key: one
// insert each would move the table's tail for every key that comes out of
// order.
void MergeLoaded(MarkTagEntries& table, MarkTagEntries& loaded) {
  if (loaded.empty()) return;
  const auto byKey = [](const auto& a, const auto& b) { return a.id < b.id; };
  std::sort(loaded.begin(), loaded.end(), byKey);
  const auto middle = static_cast<std::ptrdiff_t>(table.size());
  table.insert(table.end(), std::make_move_iterator(loaded.begin()), std::make_move_iterator(loaded.end()));
  loaded.clear();
  // Both halves must be in key order for the merge: the table always is, and loaded was sorted
  // just above. No key occurs in both, as ReadStream drops the taken ones.
  std::inplace_merge(table.begin(), table.begin() + middle, table.end(), byKey);
}

}  // namespace

// A record whose key the table already holds is dropped; a name that is
// empty or already taken, also by an earlier automatic name, gets its
// automatic form. The entries read before a failure stay.
int CMarkTagTable::ReadStream(platform::Stream& stream) {
  MarkTagEntries& table = entries_.Entries();
  MarkTagEntries loaded;
  int result = 1;
  try {
    CStreamReader in(&stream);
    if (in.ReadInt32() != kMagic || in.ReadInt32() != kVersion) throw StreamFileError();
    const std::int16_t count = in.ReadInt16();
    if (count < 0) throw StreamFileError();
    // Room for every record first, so that the merge after a failure cannot fail as well.
    table.reserve(table.size() + static_cast<std::size_t>(count));
    loaded.reserve(static_cast<std::size_t>(count));
    // One bit for each possible key and a set of names answer both questions without searching the
    // table for every record.
    std::vector<bool> keyTaken(std::size_t{0x10000}, false);
    std::unordered_set<std::u16string> namesTaken;
    for (const auto& e : table) {
      keyTaken[e.id] = true;
      namesTaken.insert(e.object->name);
    }
    for (std::int16_t i = 0; i < count; ++i) {
      const std::uint16_t key = in.ReadUInt16();
      const std::int32_t length = in.ReadInt32();
      if (length < 0) throw StreamFileError();
      // The size in bytes is computed in 64 bits, since 2147483647 units take 4294967294 bytes,
      // and it is asked for before the name buffer is made.
      in.Require(std::uint64_t(length) * 2);
      auto entry = std::make_unique<MarkTagEntry>();
      entry->name.resize(static_cast<std::size_t>(length));
      if (in.ReadUnits(entry->name.data(), length) != length) throw StreamFileError();
      // The stream holds names only. The flag marks the entry as one that ReadPositions may still
      // place.
      entry->flags = MarkTagEntry::kAwaitingPosition;
      // The check comes after the name has been read, because the next record starts behind it.
      if (keyTaken[key]) continue;
      if (entry->name.empty() || namesTaken.count(entry->name) != 0) {
        entry->name = MakeAutoName(entry->name, key);
        entry->flags |= MarkTagEntry::kAutoNamed;
      }
      if (table.size() + loaded.size() >= CIdTable<MarkTagEntry>::kMaxEntries) throw std::bad_alloc();
      // The final name goes in, automatic or not, so later records are compared with what the
      // table will really hold.
      namesTaken.insert(entry->name);
      keyTaken[key] = true;
      loaded.push_back({key, std::move(entry)});
    }
    in.RequireEnd();
  } catch (const StreamFileError&) {
    result = kStreamFailure;
  } catch (const std::bad_alloc&) {
    result = kStreamFailure;
  }
  // Stands outside the try so that it runs after a failure too; the space reserved at the start
  // lets the table take the entries without growing.
  MergeLoaded(table, loaded);
  return result;
}

// Runs after ReadStream, with the leading kind word already read. Key -1 ends the list, so 0xFFFF
// cannot serve as a write key; other keys above 32767 arrive negative and are cast back, -2 being
// 65534.
void CMarkTagTable::ReadPositions(CStreamReaderBase& in, std::int16_t store, std::int32_t endUnit) {
  if (in.ReadInt32() != kMagic || in.ReadInt32() != kVersion) throw StreamFileError();
  for (;;) {
    const std::int16_t key = in.ReadInt16();
    if (key == -1) break;
    const std::int32_t position = in.ReadInt32();
    // A tag beyond the text would later be moved past what a position can hold.
    if (position < 0 || position > endUnit) throw StreamFileError();
    MarkTagEntry* entry = entries_.Find(static_cast<std::uint16_t>(key));
    // Only a tag still waiting is placed, and only once. Tags that were in the table before the
    // load, or a second position for the same key, change nothing.
    if (!entry || (entry->flags & MarkTagEntry::kAwaitingPosition) == 0) continue;
    entry->store = store;
    entry->position = position;
    entry->flags &= ~MarkTagEntry::kAwaitingPosition;
  }
}

void CMarkTagTable::DeleteTemporaries(CIdTable<MarkTagEntry>& table) {
  std::erase_if(table.Entries(), [](const auto& e) { return (e.object->flags & MarkTagEntry::kTemporary) != 0; });
}

// Entries not loaded or pinned take the lowest write keys in name order;
// pinned entries keep theirs.
void CMarkTagTable::Renumber() {
  // PrepareSave has set each write key to the table key, and from there keys are only exchanged,
  // so they stay unique. With key 0 pinned, "b" under 1 and "a" under 2, "a" comes first, passes
  // over 0 and takes 1, while "b" gets 2 in return.
  std::vector<MarkTagEntry*> loose;
  for (std::uint16_t key : SortedKeys(kSortByName)) {
    MarkTagEntry* entry = entries_.Find(key);
    if ((entry->flags & MarkTagEntry::kKeyKept) == 0) loose.push_back(entry);
  }
  auto holder = [&](std::uint32_t key) -> MarkTagEntry* {
    for (auto& e : entries_.Entries()) {
      if (e.object->writeKey == key) return e.object.get();
    }
    return nullptr;
  };
  std::uint32_t key = 0;
  for (MarkTagEntry* entry : loose) {
    MarkTagEntry* held = holder(key);
    while (held && (held->flags & MarkTagEntry::kKeyKept) != 0) held = holder(++key);
    // The entry that holds the wanted key takes over the old one of the entry being placed;
    // otherwise two tags would be saved under the same key.
    if (held && held != entry) held->writeKey = entry->writeKey;
    entry->writeKey = static_cast<std::uint16_t>(key++);
  }
}

// Must come before the first WritePositions: it clears the kWritten flags, settles the write keys
// and sets the counter to zero. Temporaries have to go before Renumber, or they would use up low
// keys.
void CMarkTagTable::PrepareSave() {
  DeleteTemporaries(entries_);
  for (auto& e : entries_.Entries()) {
    e.object->writeKey = e.id;
    e.object->flags &= ~MarkTagEntry::kWritten;
  }
  Renumber();
  positionsWritten_ = 0;
}

int CMarkTagTable::WritePositions(CStreamBuffer& out, std::int16_t store) {
  return WritePositionsOf(entries_, out, store);
}

int CMarkTagTable::WritePositionsOf(CIdTable<MarkTagEntry>& table, CStreamBuffer& out, std::int16_t store) {
  int written = 0;
  for (auto& e : table.Entries()) {
    MarkTagEntry& entry = *e.object;
    if (entry.store != store) continue;
    // The kind word 0 and the header wait for the first tag, so a store without tags writes
    // nothing at all and the result is 0.
    if (written == 0) {
      out.WriteInt16(0);
      out.WriteInt32(kMagic);
      out.WriteInt32(kVersion);
    }
    // Writing a store twice in one save would count its tags twice and spoil the record count in
    // the name stream.
    if ((entry.flags & MarkTagEntry::kWritten) != 0) throw StreamFileError();
    out.WriteUInt16(entry.writeKey);
    out.WriteInt32(entry.position);
    // Once written, a temporary leaves its store, so another copy can be written under the same
    // store number without meeting it again. It stays in the table because WriteStream still needs
    // its name.
    if ((entry.flags & MarkTagEntry::kTemporary) != 0) entry.store = -1;
    entry.flags |= MarkTagEntry::kWritten;
    ++positionsWritten_;
    ++written;
  }
  if (written > 0) out.WriteInt16(-1);
  return written;
}

bool CMarkTagTable::OpenStream(platform::Storage& storage, StreamPtr* out) {
  return platform::Succeeded(StorageOpenStream(storage, kMarkTagStream, kStreamOpenMode, out));
}

bool CMarkTagTable::DeleteStream(platform::Storage& storage) {
  return RemoveOldStream(storage, kMarkTagStream);
}

namespace {

// Creates "MarkTag" and writes the header and `count` records, which
// `records` writes and answers whether all came: 1, -1 when the stream
// cannot be made or records are missing, the stream failure otherwise.
template <typename WriteRecords>
int WriteNameStream(platform::Storage& storage, std::int16_t count, WriteRecords records) {
  StreamPtr stream;
  if (platform::Failed(CreateStorageStream(storage, kMarkTagStream, kStreamCreateMode, 1, &stream))) return -1;
  try {
    CStreamWriter out(stream.get());
    out.WriteInt32(CMarkTagTable::kMagic);
    out.WriteInt32(CMarkTagTable::kVersion);
    out.WriteInt16(count);
    const bool complete = records(out);
    // Flushing stands inside the try, so a StreamFileError raised for the last bytes is answered
    // as a stream failure and not as success.
    out.FlushAndDetach();
    return complete ? 1 : -1;
  } catch (const StreamFileError&) {
    return CMarkTagTable::kStreamFailure;
  }
}

// The length counts units, not bytes: "ab" takes 2 + 4 + 4 = 10 bytes. ReadStream expects exactly
// this order.
void WriteNameRecord(CStreamBuffer& out, std::uint16_t key, std::u16string_view name) {
  out.WriteUInt16(key);
  out.WriteInt32(static_cast<std::int32_t>(name.size()));
  out.WriteUnits(name.data(), name.size());
}

}  // namespace

// Writes names only for tags whose position went out since PrepareSave, so the positions of all
// stores must be written first.
int CMarkTagTable::WriteStream(platform::Storage& storage) {
  if (positionsWritten_ < 1) {
    // An older stream left behind would bring back tags the text no longer has.
    return DeleteStream(storage) ? 1 : -1;
  }
  // The counter is passed as the record count and then counted down by the records themselves;
  // ending at 0 proves that the header's count was met.
  const int result = WriteNameStream(storage, static_cast<std::int16_t>(positionsWritten_), [&](CStreamBuffer& out) {
    for (const auto& e : entries_.Entries()) {
      if (positionsWritten_ == 0) break;
      const MarkTagEntry& entry = *e.object;
      if ((entry.flags & MarkTagEntry::kWritten) == 0) continue;
      // The suffix is stripped by table key, as it was made from that, while the record carries
      // the write key. A tag under key 4 named "abc~5" and saved under key 0 is stored as "abc";
      // if that name is taken on loading, it becomes "abc~1".
      std::u16string name = entry.name;
      // a name without the suffix is written whole
      if ((entry.flags & MarkTagEntry::kAutoNamed) != 0) static_cast<void>(StripAutoName(name, entry.name, e.id));
      WriteNameRecord(out, entry.writeKey, name);
      --positionsWritten_;
    }
    return positionsWritten_ == 0;
  });
  positionsWritten_ = 0;
  return result;
}

// Temporaries live only as long as one save. The write keys are left as they are, since
// PrepareSave sets them anew.
void CMarkTagTable::FinishSave() {
  DeleteTemporaries(entries_);
  for (auto& e : entries_.Entries()) e.object->flags &= ~MarkTagEntry::kWritten;
  positionsWritten_ = 0;
}

// --- the copy table --------------------------------------------------------

bool CMarkTagTable::SetCopy(std::uint32_t key, std::int16_t store, std::int32_t position, std::u16string_view name) {
  if (key > 0xFFFF) return false;
  const auto k = static_cast<std::uint16_t>(key);
  try {
    if (MarkTagEntry* copy = copies_.Find(k)) {
      // Copies take the name as given, with no check for duplicates, no automatic form and no undo
      // record.
      copy->name.assign(name);
      copy->store = store;
      copy->position = position;
      return true;
    }
    auto copy = std::make_unique<MarkTagEntry>();
    copy->store = store;
    copy->position = position;
    copy->name.assign(name);
    return copies_.Insert(k, std::move(copy));
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void CMarkTagTable::ClearCopies() { copies_.Entries().clear(); }

// There is no renumbering here: WriteCopyStream writes the table keys, and the positions must
// carry the same ones for the two to match on reading.
void CMarkTagTable::PrepareCopySave() {
  for (auto& e : copies_.Entries()) {
    e.object->writeKey = e.id;
    e.object->flags &= ~MarkTagEntry::kWritten;
  }
  positionsWritten_ = 0;
}

int CMarkTagTable::WriteCopyPositions(CStreamBuffer& out, std::int16_t store) {
  return WritePositionsOf(copies_, out, store);
}

// The count is that of the records that follow it, so that a save starting
// past the first copy still reads back.
int CMarkTagTable::WriteCopyStream(platform::Storage& storage, std::size_t firstIndex) {
  // Unlike WriteStream this does not look at which positions were written: each copy from
  // firstIndex on gets a record. When none is left the answer is 1 and the storage is not touched.
  positionsWritten_ = 0;
  const auto& copies = copies_.Entries();
  if (firstIndex >= copies.size()) return 1;
  const auto count = static_cast<std::int16_t>(copies.size() - firstIndex);
  return WriteNameStream(storage, count, [&](CStreamBuffer& out) {
    for (std::size_t i = firstIndex; i < copies.size(); ++i) WriteNameRecord(out, copies[i].id, copies[i].object->name);
    return true;
  });
}

// Copies flagged as temporary go; the others stay, with kWritten cleared, ready for another save.
void CMarkTagTable::FinishCopySave() {
  DeleteTemporaries(copies_);
  for (auto& e : copies_.Entries()) e.object->flags &= ~MarkTagEntry::kWritten;
  positionsWritten_ = 0;
}

}  // namespace mavo::ovmavo

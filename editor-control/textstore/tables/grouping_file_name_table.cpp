/*
 * Keeps a table of file names in which an entry counts those directly below it, so that a parent
 * in use is not removed. Edits leave undo records, and replay goes through the same edit methods;
 * loading and Import record nothing. An import has a fixed order: Import adds pending entries,
 * MapGroupingFileName or FindImported answers with their ids and marks them as used, and
 * CommitImport settles the outcome. Init comes before all this, since it makes the root that other
 * entries need as a parent.
 */
#include "editor-control/textstore/tables/grouping_file_name_table.h"

#include <new>
#include <vector>

#include "editor-control/textstore/tables/file_name_object.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

// Reads magic, version and the entries up to the end mark, handing each to
// onEntry, which answers kOk to go on.
template <typename OnEntry>
int ReadEntries(platform::Stream& stream, std::u16string_view base, OnEntry onEntry) {
  using Table = CGroupingFileNameTable;
  // Exceptions end here and become result codes, so neither short data nor a failed allocation
  // passes as an exception to the callers of Load and Import.
  try {
    CStreamReader in(&stream);
    const std::int32_t magic = in.ReadInt32();
    const std::int32_t version = in.ReadInt32();
    if (magic != Table::kMagic || version != Table::kVersion) return Table::kWrongHeader;
    // The order of id, name and flags must match WriteStream. The id is read alone first because
    // the end mark stands in its place, with no name or flags after it.
    for (;;) {
      const std::uint16_t id = in.ReadUInt16();
      if (id == Table::kEndOfEntries) return Table::kOk;
      std::u16string name = ReadFileNameObject(in, base);
      const std::uint16_t flags = in.ReadUInt16();
      const int answer = onEntry(id, std::move(name), flags);
      if (answer != Table::kOk) return answer;
    }
  } catch (const StreamFileError&) {
    return Table::kReadError;
  } catch (const std::bad_alloc&) {
    return Table::kNoMemory;
  }
}

}  // namespace

bool CGroupingFileNameTable::Init(TextStoreOwner* control) {
  if (!control) return false;
  control_ = control;
  Clear();
  return entries_.Find(kRootId) != nullptr;
}

void CGroupingFileNameTable::Clear() {
  // Entries are taken from the back until the root is alone at the front. A root that survives is
  // reset in place, which also returns its reference count to zero now that its children are gone.
  auto& all = entries_.Entries();
  while (all.size() > 1 || (all.size() == 1 && all.front().id != kRootId)) all.pop_back();
  if (all.empty()) {
    // callers check that the root is there
    static_cast<void>(entries_.Insert(kRootId, std::make_unique<GroupingFileEntry>()));
  } else {
    *all.front().object = GroupingFileEntry{};
  }
}

bool CGroupingFileNameTable::HoldsName(std::u16string_view name, std::uint16_t* id) const {
  for (const auto& e : entries_.Entries()) {
    // The comparison is exact, so names differing only in case count as two.
    if (e.id != kRootId && e.object->name && *e.object->name == name) {
      if (id) *id = e.id;
      return true;
    }
  }
  return false;
}

bool CGroupingFileNameTable::Insert(std::uint16_t id, std::u16string name, std::uint16_t parent,
                                    std::uint16_t flags, std::uint16_t sourceId) {
  GroupingFileEntry* up = At(parent);
  // Refuses a repeated id, since other data refers to names by id alone. An entry must also have a
  // parent that is present, or no reference count would cover it.
  if (!up || id == kRootId || name.empty() || Find(id)) return false;
  auto entry = std::make_unique<GroupingFileEntry>();
  entry->name = std::move(name);
  entry->parent = parent;
  entry->flags = flags;
  entry->sourceId = sourceId;
  if (!entries_.Insert(id, std::move(entry))) return false;
  // Counted only after the entry is in the table, so a failed insertion leaves the parent
  // unchanged.
  ++up->references;
  return true;
}

void CGroupingFileNameTable::Drop(std::uint16_t id) {
  std::unique_ptr<GroupingFileEntry> gone = entries_.Remove(id);
  if (!gone) return;
  // The parent id is read from the removed entry, which gone keeps alive until the method ends. A
  // parent that is no longer held is passed over.
  GroupingFileEntry* up = At(gone->parent);
  if (up && up->references > 0) --up->references;
}

// Data {id, parent, name length}; a removal's name goes first as its own data entry.
void CGroupingFileNameTable::RecordUndo(std::uint32_t type, std::uint16_t id, std::uint16_t parent,
                                        const std::u16string* name) {
  // Without a control or an undo manager the edit simply goes unrecorded.
  CUndoManager* log = control_ ? control_->GetUndoManager() : nullptr;
  if (!log) return;
  const std::size_t length = name ? name->size() : 0;
  if (length > 0) {
    std::vector<std::uint8_t> units(length * 2);
    for (std::size_t i = 0; i < length; ++i) PutLE16(units.data() + 2 * i, (*name)[i]);
    // If the name cannot be recorded, the fixed record is not written either, as its length would
    // announce units that are not there. For id 5, parent 0 and the name ab, four bytes of units
    // go first, then the 8-byte record with 5, 0 and 2.
    if (!log->RecordBlock(units.data(), units.size())) return;
  }
  std::uint8_t data[kUndoSize];
  PutLE16(data, id);
  PutLE16(data + 2, parent);
  PutLE32(data + 4, static_cast<std::uint32_t>(length));
  static_cast<void>(log->Record(type, data, sizeof data));  // a failed record clears the whole log; the edit stands
}

bool CGroupingFileNameTable::AddName(std::u16string_view name, std::uint16_t parent, std::uint16_t& id) {
  try {
    if (name.empty() || name == documentName_ || HoldsName(name) || !Find(parent)) return false;
    std::uint16_t free = 0;
    // The caller's id is set only after the entry is in, so a refusal leaves it untouched.
    if (!entries_.FreeId(free) || !AddNameWithId(name, parent, free)) return false;
    id = free;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

int CGroupingFileNameTable::AddNameWithId(std::u16string_view name, std::uint16_t parent, std::uint16_t id) {
  try {
    if (!Insert(id, std::u16string(name), parent, 0, 0)) return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  // Recorded after the insertion has succeeded, so a refused name leaves no step to undo. The name
  // is not needed, because undoing an addition takes just the id.
  RecordUndo(undo::kGroupingAdded, id, parent, nullptr);
  return 1;
}

int CGroupingFileNameTable::RemoveEntry(std::uint16_t id) {
  const GroupingFileEntry* entry = Find(id);
  if (id == kRootId || !entry || entry->references != 0) return 0;
  // Must come before Drop, which frees the entry that the name and parent are read from. The name
  // is present in every entry but the root, since Insert sets it.
  RecordUndo(undo::kGroupingRemoved, id, entry->parent, &*entry->name);
  Drop(id);
  return 1;
}

bool CGroupingFileNameTable::GetName(std::uint16_t id, std::u16string& out) const {
  const GroupingFileEntry* entry = Find(id);
  if (id == kRootId || !entry || !entry->name) return false;
  out = *entry->name;
  return true;
}

int CGroupingFileNameTable::GetFileName(std::uint16_t id, std::u16string& out) const {
  std::u16string name;
  if (!GetName(id, name)) return 0;
  out = FileNamePart(name);
  return 1;
}

int CGroupingFileNameTable::Mark(std::uint16_t id) {
  GroupingFileEntry* entry = At(id);
  // A second call for the same id answers 0, so 1 tells the caller that this call set the mark.
  if (!entry || (entry->flags & kMarked) != 0) return 0;
  entry->flags |= kMarked;
  return 1;
}

void CGroupingFileNameTable::ClearMarks() {
  for (auto& e : entries_.Entries()) {
    if (e.id != kRootId) e.object->flags &= static_cast<std::uint16_t>(~kMarked);
  }
}

bool CGroupingFileNameTable::FindImported(std::uint16_t sourceId, std::uint16_t& id) {
  GroupingFileEntry* found = nullptr;
  for (auto& e : entries_.Entries()) {
    // Both bits are compared: flags 0x2000 match, while 0x3000, already marked, does not. A source
    // id with one entry is therefore found once, and a repeated call answers false.
    if ((e.object->flags & kImportBits) == kImported && e.object->sourceId == sourceId) {
      found = e.object.get();
      id = e.id;
    }
  }
  if (!found) return false;
  found->flags |= kMarked;
  return true;
}

bool CGroupingFileNameTable::MapGroupingFileName(std::uint16_t sourceId, std::uint16_t& id) {
  // Names the table held already are looked up first, and Find rejects an id whose entry has been
  // removed since the import.
  if (const auto held = heldImports_.find(sourceId); held != heldImports_.end() && Find(held->second)) {
    id = held->second;
    return true;
  }
  for (auto& e : entries_.Entries()) {
    // Unlike FindImported this accepts marked entries too, so asking again for the same source id
    // gives the same answer. The mark set here is what makes CommitImport keep the entry.
    if ((e.object->flags & kImported) != 0 && e.object->sourceId == sourceId) {
      e.object->flags |= kMarked;
      id = e.id;
      return true;
    }
  }
  return false;
}

void CGroupingFileNameTable::CommitImport(bool keep) {
  // From here on the held source ids can no longer be mapped, so all mapping has to be done before
  // the commit.
  heldImports_.clear();
  // Ids are collected first and dropped after the loop, because Drop removes entries from the very
  // table being walked.
  std::vector<std::uint16_t> drop;
  for (auto& e : entries_.Entries()) {
    if (e.id == kRootId) continue;
    GroupingFileEntry& entry = *e.object;
    const bool imported = (entry.flags & kImported) != 0;
    if (imported && (!keep || (entry.flags & kMarked) == 0)) {
      drop.push_back(e.id);
      continue;
    }
    // Only names this import brought get an undo record: undoing the step
    // must not take away names the document held before.
    if (imported) RecordUndo(undo::kGroupingAdded, e.id, entry.parent, nullptr);
    // On keep this also clears marks from entries that were not imported. Without keep, their
    // flags stay as they were.
    if (keep) entry.flags &= static_cast<std::uint16_t>(~kImportBits);
  }
  for (auto it = drop.rbegin(); it != drop.rend(); ++it) Drop(*it);
}

// --- undo ----------------------------------------------------------------------

int CGroupingFileNameTable::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  std::uint8_t data[kUndoSize];
  // The fixed record comes off first although it was written last; the name units lie beneath it.
  if (log.PopRecordData(data, sizeof data) != sizeof data) return 0;
  const std::uint16_t id = GetLE16(data);
  const std::uint16_t parent = GetLE16(data + 2);
  const std::uint32_t length = GetLE32(data + 4);
  // Replay uses the ordinary edit methods, so taking back an addition records a removal, and
  // restoring a name records an addition.
  if (type == undo::kGroupingAdded) return RemoveEntry(id);
  if (type != undo::kGroupingRemoved || length == 0) return 0;
  // Compared in 64 bits before anything is allocated: a length of 0x80000000 doubled in 32 bits
  // would wrap to 0. A mismatch means the next data is not this entry's name.
  if (std::int64_t{log.PeekDataLength()} != std::int64_t{length} * 2) return 0;
  std::vector<std::uint8_t> units(std::size_t{length} * 2);
  if (log.PopRecordData(units.data(), units.size()) != units.size()) return 0;
  std::u16string name(length, u'\0');
  for (std::uint32_t i = 0; i < length; ++i) name[i] = GetLE16(units.data() + 2 * i);
  return AddNameWithId(name, parent, id);
}

// --- streams -------------------------------------------------------------------

int CGroupingFileNameTable::WriteStream(platform::Storage& storage, bool markedOnly) {
  StreamPtr stream;
  const HRESULT made =
      control_ ? control_->CreateDocumentStream(storage, kGroupingFileNameStream, kStreamCreateMode, 1, &stream)
               : CreateStorageStream(storage, kGroupingFileNameStream, kStreamCreateMode, 1, &stream);
  if (platform::Failed(made) || !stream) return kCannotCreate;
  try {
    CStreamWriter out(stream.get());
    out.WriteInt32(kMagic);
    out.WriteInt32(kVersion);
    for (const auto& e : entries_.Entries()) {
      if (e.id == kRootId || !e.object->name) continue;
      // An entry left out here leaves no gap in the stream, as ids are written explicitly and need
      // not be consecutive.
      if (markedOnly && (e.object->flags & kMarked) == 0) continue;
      out.WriteUInt16(e.id);
      WriteFileNameObject(out, *e.object->name, documentName_);
      out.WriteUInt16(e.object->flags);
    }
    out.WriteUInt16(kEndOfEntries);
    out.FlushAndDetach();
  } catch (const StreamFileError&) {
    // A half-written stream would be read back as names that were never saved.
    stream.reset();
    static_cast<void>(StorageDestroyElement(storage, kGroupingFileNameStream));  // the save has failed already
    return kWriteError;
  }
  return kOk;
}

int CGroupingFileNameTable::Save(platform::Storage& storage) {
  // With the root alone there is nothing to write, and the storage is not touched.
  if (entries_.Size() <= 1) return kOk;
  return WriteStream(storage, false);
}

int CGroupingFileNameTable::SaveMarked(platform::Storage& storage) {
  for (const auto& e : entries_.Entries()) {
    // One marked entry is enough to write the stream; WriteStream then filters the others itself.
    // Marks must be set before this call.
    if (e.id != kRootId && (e.object->flags & kMarked) != 0) return WriteStream(storage, true);
  }
  return RemoveOldStream(storage, kGroupingFileNameStream) ? kOk : kWriteError;
}

int CGroupingFileNameTable::Load(platform::Stream& stream) {
  Clear();
  // The document's file name must be set before loading, since shortened names are completed from
  // it. The stream carries no parent ids, so loaded entries go directly under the root.
  return ReadEntries(stream, documentName_, [this](std::uint16_t id, std::u16string name, std::uint16_t flags) {
    // The root and a repeated id would replace an entry that others count on.
    if (id == kRootId || name.empty() || Find(id)) return kReadError;
    return Insert(id, std::move(name), kRootId, flags, 0) ? kOk : kNoMemory;
  });
}

int CGroupingFileNameTable::Import(std::uint16_t parent, platform::Stream& stream) {
  // The 0 for a missing parent differs from all the stream result codes, so callers can tell it
  // from a read error.
  if (!Find(parent)) return 0;
  heldImports_.clear();
  return ReadEntries(stream, documentName_, [&](std::uint16_t source, std::u16string name, std::uint16_t) {
    std::uint16_t held = 0;
    // No second entry is made for a name already held. If source id 7 names a file held here as 3,
    // the map gets 7 to 3, and MapGroupingFileName answers 3 for 7.
    if (HoldsName(name, &held)) heldImports_[source] = held;
    // Skipped names answer kOk so that reading goes on with the next entry.
    if (name.empty() || name == documentName_ || heldImports_.contains(source)) return kOk;
    std::uint16_t id = 0;
    // The source id is kept in the entry for later mapping. An error part way leaves the entries
    // added so far pending, and CommitImport without keep drops them.
    return entries_.FreeId(id) && Insert(id, std::move(name), parent, kImported, source) ? kOk : kNoMemory;
  });
}

}  // namespace mavo::ovmavo

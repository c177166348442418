// Figures changed through the drawing library: inserted, deleted, replaced,
// moved, reordered, grouped and ungrouped, the records of the same owner
// renumbered with them, each change recorded for undo when asked.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "editor-control/common/checked_math.h"
#include "editor-control/frames/figure_manager.h"
#include "platform/memory/byte_order.h"

namespace mavo::ovmavo {
namespace {

// Page counts ResetFigures asks for; main and footnote figures of key k stand on page k + 1, so
// these memories need many pages.
constexpr std::int32_t kMainPages = 2002;
constexpr std::int32_t kFragmentPages = 2;

// dataSize stays 0, because a record does not know how long its figure's data is.
FigureUndoEntry ToEntry(std::int32_t id, const FigureRecord& r) {
  FigureUndoEntry e;
  e.record = id;
  e.layer = r.layer;
  e.key = r.key;
  e.page = r.page;
  e.index = r.index;
  e.inUse = r.inUse;
  e.detached = r.detached;
  e.x = r.x;
  e.y = r.y;
  e.width = r.width;
  e.height = r.height;
  e.marked = r.marked;
  e.drawingSet = r.drawingSet;
  e.rangeMark = r.rangeMark;
  return e;
}

// The range mark belongs to the record, not to what undo brings back.
void TakeFields(FigureRecord& r, const FigureUndoEntry& e) {
  // The drawing set is copied as the entry has it, which may be out of date; callers put the right
  // one in afterwards.
  r.layer = e.layer;
  r.key = e.key;
  r.page = e.page;
  r.index = e.index;
  // The entry's own inUse and detached are ignored: a record filled here is a placed figure.
  r.inUse = 1;
  r.detached = 0;
  r.x = e.x;
  r.y = e.y;
  r.width = e.width;
  r.height = e.height;
  r.marked = e.marked;
  r.drawingSet = e.drawingSet;
}

// Changes bit 14 alone, so 0x0002 becomes 0x4002 and back; data too short for the first word is
// left as it is.
void SetMarkBit(std::vector<std::uint8_t>& data, bool on) {
  if (data.size() < 2) return;
  const std::uint16_t w = platform::GetLe16(data.data());
  platform::PutLe16(data.data(), static_cast<std::uint16_t>(on ? (w | kFigureMarkBit) : (w & ~kFigureMarkBit)));
}

// The upper three bits of the byte are masked off: 0x2F gives 15, an image. Data under three bytes
// gives -1, which matches no type.
std::int32_t FigureType(const std::vector<std::uint8_t>& data) { return data.size() > 2 ? (data[2] & 0x1F) : -1; }

}  // namespace

bool CFigureManager::TakeFigureData(DrawingMemory& memory, std::int32_t page, std::int32_t index,
                                    std::vector<std::uint8_t>& out) {
  // Uses drawing_ and thread_ unchecked, so Memory or Thread must have succeeded before. The size
  // is tested for a negative value before the cast, which would turn it into a huge limit.
  std::int32_t type = 0, size = 0;
  return drawing_->FigureDataSize(thread_, memory, page, index, type, size) && size >= 0 &&
         drawing_->GetFigureData(thread_, memory, page, index, out) && out.size() <= static_cast<std::size_t>(size);
}

bool CFigureManager::LibraryFailed() {
  // Its result is false, so callers can return it directly, or return it minus 1 where -1 means
  // failure. When the library names no error, 4095 is kept.
  const std::int32_t code = drawing_ && thread_ != 0 ? drawing_->LastError(thread_) : 0;
  return Fail(code != 0 ? code : kFigureFailure) != 0;
}

// The gate each operation passes before it touches the library: it also creates thread_, which the
// later calls use directly. ResolveDrawingMemory may succeed with a null memory for a layer that
// has none; here that becomes error 4095.
bool CFigureManager::Memory(std::int32_t layer, std::int32_t key, DrawingMemory*& out) {
  if (!ResolveDrawingMemory(layer, key, out)) return false;
  if (!out || !drawing_ || Thread() == 0 || !out->IsUsable()) return Fail(kFigureFailure) != 0;
  return true;
}

bool CFigureManager::ResetFigures() {
  for (DrawingMemory* m : {&main_, &foot_, &fragmentA_, &fragmentB_, &import_}) FreeMemory(*m);
  for (auto* list : {&sets_, &pasted_}) {
    for (FrameDrawingSet& set : *list) FreeMemory(set.memory);
    list->clear();
  }
  records_.clear();
  transfer_.clear();
  // nextImage_ is not set back, so handles given out before the reset do not start to name new
  // blocks.
  images_.clear();
  lastResolvedSet_ = -1;
  written_ = 0;
  const bool ok = PrepareMemory(main_, kMainPages) && PrepareMemory(foot_, kMainPages) &&
                  PrepareMemory(fragmentA_, kFragmentPages) && PrepareMemory(fragmentB_, kFragmentPages);
  // All four memories or none: a partial success is freed again, while the last error stays for
  // the caller.
  if (!ok) {
    for (DrawingMemory* m : {&main_, &foot_, &fragmentA_, &fragmentB_}) FreeMemory(*m);
  }
  return ok;
}

// The slot is not reserved: it stays free until InsertFigure fills it, so two calls in a row give
// the same number. Growing the vector here makes references into records_ invalid.
std::int32_t CFigureManager::FreeRecordIndex() {
  const auto free = std::find_if(records_.begin(), records_.end(), [](const FigureRecord& r) { return r.inUse == 0; });
  if (free != records_.end()) return static_cast<std::int32_t>(free - records_.begin());
  try {
    records_.emplace_back();
  } catch (const std::bad_alloc&) {
    return Fail(kFigureNoMemory) - 1;
  }
  return static_cast<std::int32_t>(records_.size()) - 1;
}

FigureUndoEntry CFigureManager::EntryOf(std::int32_t id) const {
  // A number outside the table gives a default entry with record -1, which the operations refuse
  // as a bad index.
  return ValidSlot(id) ? ToEntry(id, records_[static_cast<std::size_t>(id)]) : FigureUndoEntry{};
}

// Keeps the records in step with the library after a figure is put in or cut. With from 2 and
// delta 1, indices 0, 1, 2, 3 become 0, 1, 3, 4. The page is not compared, and the record named by
// except is left for the caller to set.
void CFigureManager::Renumber(std::int32_t layer, std::int32_t key, std::int32_t from, std::int32_t delta,
                              std::int32_t except) {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    FigureRecord& r = records_[i];
    if (static_cast<std::int32_t>(i) == except || r.inUse == 0 || r.layer != layer || r.key != key) continue;
    if (r.index >= from) r.index += delta;
  }
}

// ---- images -------------------------------------------------------------------------

std::uint32_t CFigureManager::MakeImageBlock(const std::uint8_t* bytes, std::size_t size) {
  try {
    // Handles start at 1, which leaves 0 free to mean failure.
    const std::uint32_t handle = nextImage_++;
    images_[handle].assign(bytes, bytes + size);
    return handle;
  } catch (const std::bad_alloc&) {
    lastError_ = kFigureNoMemory;
    return 0;
  }
}

// The pointer stays good while other blocks come and go, since map nodes do not move; it ends when
// this block is erased.
const std::vector<std::uint8_t>* CFigureManager::ImageBlock(std::uint32_t handle) const {
  const auto it = images_.find(handle);
  return it == images_.end() ? nullptr : &it->second;
}

bool CFigureManager::RestoreImageData(std::vector<std::uint8_t>& data) {
  // Other figure types hold no handle and are already in the library's form.
  if (FigureType(data) != kImageFigureType) return !data.empty();
  if (data.size() < kImageFigureHead) return Fail(kFigureFailure) != 0;
  // What follows the 42-byte head is the image: 1042 bytes of data give a block of 1000 bytes, and
  // only the head stays in data.
  const std::uint32_t handle = MakeImageBlock(data.data() + kImageFigureHead, data.size() - kImageFigureHead);
  if (handle == 0) return false;
  data.resize(kImageFigureHead);
  // Clears the word at 24 and writes the new handle at 26 to 29; the handle that was kept there
  // named an earlier block.
  platform::PutLe16(data.data() + kImageHandleAt - 2, 0);
  platform::PutLe32(data.data() + kImageHandleAt, handle);
  return true;
}

bool CFigureManager::GetFigureData(std::int32_t id, std::vector<std::uint8_t>& out) {
  const FigureRecord* r = GetRecord(id);
  DrawingMemory* memory = nullptr;
  if (!r || !Memory(r->layer, r->key, memory)) return false;
  // The library's size limit is checked on its own data, before the image bytes make it longer.
  if (!TakeFigureData(*memory, r->page, r->index, out)) return LibraryFailed();
  if (FigureType(out) != kImageFigureType) return true;
  if (out.size() < kImageFigureHead) return Fail(kFigureFailure) != 0;
  const std::vector<std::uint8_t>* image = ImageBlock(platform::GetLe32(out.data() + kImageHandleAt));
  try {
    // The form RestoreImageData takes apart again. When the handle names no block, the head alone
    // is returned and the call still succeeds.
    if (image) out.insert(out.end(), image->begin(), image->end());
  } catch (const std::bad_alloc&) {
    return Fail(kFigureNoMemory) != 0;
  }
  return true;
}

std::int32_t CFigureManager::GetFigureDataSize(std::int32_t id) {
  std::vector<std::uint8_t> data;
  // Builds the full data to measure it, so an image counts with its bytes: a 42-byte head and a
  // 1000-byte block give 1042.
  return GetFigureData(id, data) ? static_cast<std::int32_t>(data.size()) : -1;
}

std::int32_t CFigureManager::CopyFigureToTransfer(std::int32_t id, int which) {
  const FigureRecord* r = GetRecord(id);
  DrawingMemory* from = nullptr;
  if (!r || !Memory(r->layer, r->key, from)) return -1;
  DrawingMemory& to = which == 0 ? fragmentA_ : fragmentB_;
  // The fragment memory is prepared on first need, and one already in use keeps the figures copied
  // before.
  if (!to.IsUsable() && !PrepareMemory(to, kFragmentPages)) return -1;
  std::vector<std::uint8_t> data;
  // Data is copied as the library holds it, so an image's copy carries the same handle and shares
  // the block.
  if (!TakeFigureData(*from, r->page, r->index, data) || !drawing_->AppendFigure(thread_, to, 1, data)) {
    return LibraryFailed() - 1;
  }
  // The appended figure is the last one: with three figures now on the page, its position is 2.
  const std::int32_t at = drawing_->CountFigures(thread_, to, 1) - 1;
  if (at < 0 || (r->marked != 0 && !drawing_->MarkFigures(thread_, to, 1, at, at))) return LibraryFailed() - 1;
  try {
    FigureRecord copy = *r;
    copy.layer = 3;
    copy.key = 1;
    copy.page = 1;
    copy.index = at;
    transfer_.push_back(copy);
  } catch (const std::bad_alloc&) {
    return Fail(kFigureNoMemory) - 1;
  }
  return at;
}

// ---- the operations -----------------------------------------------------------------

bool CFigureManager::InsertFigure(const FigureUndoEntry& entry, const std::vector<std::uint8_t>& data,
                                  bool recordUndo) {
  // The slot must exist already, as FreeRecordIndex provides it; this call does not grow the
  // table.
  if (!ValidSlot(entry.record)) return Fail(kFigureBadIndex) != 0;
  FigureRecord& r = records_[static_cast<std::size_t>(entry.record)];
  // A record in use is taken as done: nothing is inserted and the result is true, so callers must
  // pass a free one.
  if (r.inUse != 0) return true;
  DrawingMemory* memory = nullptr;
  if (!Memory(entry.layer, entry.key, memory)) return false;
  if (!drawing_->InsertFigure(thread_, *memory, entry.page, entry.index, data)) return LibraryFailed();
  if (entry.marked != 0 && !drawing_->MarkFigures(thread_, *memory, entry.page, entry.index, entry.index)) {
    return LibraryFailed();
  }
  // Records at or behind the new index move up to match the library. Inserted at 2, the figure
  // that stood at 2 is now 3.
  Renumber(entry.layer, entry.key, entry.index, 1, entry.record);
  TakeFields(r, entry);
  // Memory has just resolved this box, so its set number is current, whatever the entry
  // remembered.
  if (entry.layer == 1) r.drawingSet = lastResolvedSet_;
  if (Recording(recordUndo)) {
    Collected c;
    // Read back from the record, not taken from the argument, so the log gets the drawing set that
    // was really used.
    CollectEntry(c, EntryOf(entry.record));
    static_cast<void>(WriteUndo(81, c));  // a refused record clears the log
  }
  return true;
}

bool CFigureManager::DeleteFigure(std::int32_t id, bool recordUndo) {
  if (!ValidSlot(id)) return Fail(kFigureBadIndex) != 0;
  FigureRecord& r = records_[static_cast<std::size_t>(id)];
  if (r.inUse == 0) return true;
  DrawingMemory* memory = nullptr;
  if (!Memory(r.layer, r.key, memory)) return false;
  Collected c;
  const bool recording = Recording(recordUndo);
  // Must come before the cut, after which the figure's data can no longer be read.
  if (recording && !Collect(c, {id}, kCollectData | kLowerByOrder)) return false;
  // Read only to learn whether an image block belongs to the figure; if that fails, the figure is
  // still cut and no block is erased.
  std::vector<std::uint8_t> head;
  const bool image = TakeFigureData(*memory, r.page, r.index, head) &&
                     FigureType(head) == kImageFigureType && head.size() >= kImageFigureHead;
  if (!drawing_->CutFigure(thread_, *memory, r.page, r.index)) return LibraryFailed();
  // The undo record holds the image's bytes; the block goes with the figure.
  if (image) images_.erase(platform::GetLe32(head.data() + kImageHandleAt));
  // Figures behind the gap close up: after index 2 is cut, 3 becomes 2 and 4 becomes 3.
  Renumber(r.layer, r.key, r.index + 1, -1, id);
  if (recording) static_cast<void>(WriteUndo(82, c));  // a refused record clears the log
  // Cleared last, since the cut and the renumbering need its old layer, key and index.
  r = FigureRecord{};
  return true;
}

bool CFigureManager::ReplaceFigure(const FigureUndoEntry& entry, const std::vector<std::uint8_t>& data,
                                   bool recordUndo) {
  if (!GetRecord(entry.record)) return false;
  FigureRecord& r = records_[static_cast<std::size_t>(entry.record)];
  r.detached = 0;
  DrawingMemory* memory = nullptr;
  if (!Memory(r.layer, r.key, memory)) return false;
  Collected c;
  const bool recording = Recording(recordUndo);
  // The old figure's state and data are taken while the library still holds them.
  if (recording && !Collect(c, {entry.record}, kCollectData)) return false;
  // The new figure goes in first and pushes the old one up by one: at index 3 the old one is then
  // at 4 and is cut there. The page's count ends unchanged, so no other record is renumbered.
  if (!drawing_->InsertFigure(thread_, *memory, r.page, r.index, data) ||
      !drawing_->CutFigure(thread_, *memory, r.page, r.index + 1)) {
    return LibraryFailed();
  }
  if (entry.marked != 0 && !drawing_->MarkFigures(thread_, *memory, r.page, r.index, r.index)) return LibraryFailed();
  // TakeFields overwrites all of these with the entry's values, so they are saved to be put back.
  // Position, size and mark do come from the entry.
  const std::int32_t page = r.page, index = r.index, layer = r.layer, key = r.key, set = r.drawingSet;
  TakeFields(r, entry);
  // In place: the figure keeps where it stands in its owner's page.
  r.layer = layer;
  r.key = key;
  r.page = page;
  r.index = index;
  r.drawingSet = set;
  if (recording) static_cast<void>(WriteUndo(83, c));  // a refused record clears the log
  return true;
}

bool CFigureManager::MoveFigure(std::int32_t id, std::int32_t x, std::int32_t y) {
  if (!GetRecord(id)) return false;
  FigureRecord& r = records_[static_cast<std::size_t>(id)];
  // Asking for a place attaches the figure again, even when the coordinates turn out to be the
  // same.
  r.detached = 0;
  if (positionOnly_) {
    r.x = x;
    r.y = y;
    return true;
  }
  // Saves a round trip through the library; it relies on the record agreeing with the drawing.
  if (r.x == x && r.y == y) return true;
  DrawingMemory* memory = nullptr;
  if (!Memory(r.layer, r.key, memory)) return false;
  std::array<std::int32_t, 4> region{};
  std::vector<std::uint8_t> data;
  // Records and drawings use different units, so the target is converted first. The shift is the
  // distance from the drawing's present top-left corner, region[0] and region[2], to that target.
  if (!drawing_->FigureRegion(thread_, *memory, r.page, r.index, region) ||
      !TakeFigureData(*memory, r.page, r.index, data) ||
      !drawing_->ShiftFigureData(thread_, data, ToWorld(x) - region[0], ToWorld(y) - region[2])) {
    return LibraryFailed();
  }
  // Data that replaces a marked figure must carry the mark itself.
  if (r.marked != 0) SetMarkBit(data, true);
  if (!drawing_->OverwriteFigure(thread_, *memory, r.page, r.index, data)) return LibraryFailed();
  // Set once the drawing has moved and before marking, so record and drawing agree on the place
  // even if the marking fails.
  r.x = x;
  r.y = y;
  if (r.marked != 0 && !drawing_->MarkFigures(thread_, *memory, r.page, r.index, r.index)) return LibraryFailed();
  return true;
}

// Ending with the target also leaves lastResolvedSet_ at the target's set, which callers read when
// the figure goes to a layout box.
bool CFigureManager::TwoMemories(const FigureRecord& from, std::int32_t layer, std::int32_t key,
                                 DrawingMemory*& source, DrawingMemory*& target) {
  // The target's set is made first and asked for again last, so that both
  // pointers name sets that no later growth of the list has moved.
  return Memory(layer, key, target) && Memory(from.layer, from.key, source) && Memory(layer, key, target);
}

// Changes the drawing and the other records, but leaves r at its old place; the caller must then
// fill the record from target. The data is taken by value because its mark bit is changed here.
bool CFigureManager::Relocate(FigureRecord& r, std::int32_t id, const FigureUndoEntry& target,
                              std::vector<std::uint8_t> data) {
  DrawingMemory* from = nullptr;
  DrawingMemory* to = nullptr;
  if (!TwoMemories(r, target.layer, target.key, from, to)) return false;
  const bool samePage = from == to && r.page == target.page;
  // Put in before the old copy is cut: on its own page the old copy's place
  // and the new one's shift by the other.
  const std::int32_t insertAt = samePage && target.index > r.index ? target.index + 1 : target.index;
  // From 1 to 3 on one page: put in at 4, cut at 1, and it ends at 3. From 3 to 1: put in at 1,
  // and the old copy, pushed to 4, is cut there.
  const std::int32_t cutAt = samePage && target.index <= r.index ? r.index + 1 : r.index;
  SetMarkBit(data, target.marked != 0);
  if (!drawing_->InsertFigure(thread_, *to, target.page, insertAt, data) ||
      !drawing_->CutFigure(thread_, *from, r.page, cutAt)) {
    return LibraryFailed();
  }
  // After the cut the new copy stands at the target index; on its own page insertAt may still be
  // one too high.
  const std::int32_t at = samePage ? target.index : insertAt;
  if (target.marked != 0 && !drawing_->MarkFigures(thread_, *to, target.page, at, at)) return LibraryFailed();
  // First close the old gap, then open the new one. Moving 1 to 3, the others at 2, 3, 4 become 1,
  // 2, 3, and then the one at 3 becomes 4. In the reverse order the target index would be compared
  // with numbers that still count the old place.
  Renumber(r.layer, r.key, r.index + 1, -1, id);
  Renumber(target.layer, target.key, target.index, 1, id);
  return true;
}

bool CFigureManager::TransferFigure(std::int32_t id, std::int32_t position, std::int32_t layer, std::int32_t key,
                                    std::int32_t x, std::int32_t y) {
  if (!GetRecord(id)) return false;
  FigureRecord& r = records_[static_cast<std::size_t>(id)];
  DrawingMemory* from = nullptr;
  DrawingMemory* to = nullptr;
  if (!TwoMemories(r, layer, key, from, to)) return false;
  // Main and footnote figures have a page for each key, key 0 on page 1; a box or a fragment uses
  // page 1 only. The clamped sum keeps the largest key from overflowing.
  const std::int32_t page = layer == 0 || layer == 2 ? ClampedAdd(key, 1) : 1;
  std::array<std::int32_t, 4> region{};
  std::vector<std::uint8_t> data;
  if (!drawing_->FigureRegion(thread_, *from, r.page, r.index, region) ||
      !TakeFigureData(*from, r.page, r.index, data) ||
      !drawing_->ShiftFigureData(thread_, data, ToWorld(x) - region[0], ToWorld(y) - region[2])) {
    return LibraryFailed();
  }
  // Starts from the present state, so the size and mark go along with the figure.
  FigureUndoEntry target = EntryOf(id);
  target.layer = layer;
  target.key = key;
  target.page = page;
  target.x = x;
  target.y = y;
  // Counted before anything moves. With four figures on the page, a newcomer is appended at 4,
  // while a figure already there goes to 3, because its own place disappears.
  const std::int32_t count = drawing_->CountFigures(thread_, *to, page);
  const bool samePage = from == to && page == r.page;
  // Appended: after the page's last figure, which on its own page is itself.
  target.index = position >= 0 ? position : (samePage ? count - 1 : count);
  if (!Relocate(r, id, target, std::move(data))) return false;
  TakeFields(r, target);
  // The set saved in the entry belonged to the old owner; outside a layout box there is none.
  r.drawingSet = layer == 1 ? lastResolvedSet_ : -1;
  return true;
}

// Only the flag changes: the drawing and its index stay, and a later move, replacement or transfer
// clears it.
void CFigureManager::DetachFigure(std::int32_t id) {
  if (GetRecord(id)) records_[static_cast<std::size_t>(id)].detached = 1;
}

bool CFigureManager::SettleWaitingFigures() {
  constexpr std::int32_t kFragmentMain = 3;
  constexpr std::int32_t kFragmentNotes = 4;
  // Ids are gathered first because each transfer changes layers and indices in the table being
  // searched.
  std::vector<std::int32_t> waiting;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const FigureRecord& r = records_[i];
    if (r.inUse != 0 && (r.layer == kFragmentMain || r.layer == kFragmentNotes)) {
      waiting.push_back(static_cast<std::int32_t>(i));
    }
  }
  // In drawing order: each is put after the ones settled before it.
  std::sort(waiting.begin(), waiting.end(), [this](std::int32_t a, std::int32_t b) {
    return records_[static_cast<std::size_t>(a)].index < records_[static_cast<std::size_t>(b)].index;
  });
  for (const std::int32_t id : waiting) {
    // Read afresh on each turn: settling one figure lowers the indices of those behind it in the
    // fragment memory.
    const FigureRecord& r = records_[static_cast<std::size_t>(id)];
    // A record whose drawing the fragment did not bring has nothing to keep.
    DrawingMemory* memory = nullptr;
    // A skipped record stays in its fragment layer, and the loop goes on with the others.
    if (!Memory(r.layer, r.key, memory) || r.index >= drawing_->CountFigures(thread_, *memory, r.page)) continue;
    // Layer 3 goes to 0 and layer 4 to 2, with key 0 and so page 1. On failure the figures already
    // moved stay where they are.
    if (!TransferFigure(id, -1, r.layer == kFragmentMain ? 0 : 2, 0, r.x, r.y)) return false;
  }
  return true;
}

// ---- the current area and registration ---------------------------------------------

std::int32_t CFigureManager::SelectFigureArea(std::int32_t areaKind, std::int32_t key) {
  std::int32_t layer = -1;
  switch (areaKind) {
    case 1:
    case 2:
    case 14: layer = 0; break;
    case 3: layer = 2; break;
    case 4: layer = 1; break;
    // An area without a layer leaves the current one selected.
    default: return 0;
  }
  if (layer == layer_ && key == key_) return 0;
  std::int32_t page = layer == 1 ? 1 : ClampedAdd(key, 1);
  std::int32_t set = -1;
  // A figure already registered for this owner knows the page and set in use, and these win over
  // the derived ones.
  const auto known = std::find_if(records_.begin(), records_.end(), [&](const FigureRecord& r) {
    return r.inUse != 0 && r.layer == layer && r.key == key;
  });
  DrawingMemory* memory = nullptr;
  // Resolved before any member is changed, so a failure keeps the former area current.
  if (!ResolveDrawingMemory(layer, key, memory)) return -1;
  if (known != records_.end()) {
    page = known->page;
    set = known->drawingSet;
  } else if (layer == 1) {
    set = lastResolvedSet_;
  }
  layer_ = layer;
  key_ = key;
  page_ = page;
  set_ = set;
  return 1;
}

std::int32_t CFigureManager::RegisterLastFigure() { return Register(-1, false); }

std::int32_t CFigureManager::RegisterFigure(std::int32_t position) { return Register(position, true); }

std::int32_t CFigureManager::Register(std::int32_t position, bool readMark) {
  DrawingMemory* memory = nullptr;
  // No area has been selected yet, so there is no page to look on.
  if (layer_ < 0) return Fail(kFigureFailure) - 1;
  if (!Memory(layer_, key_, memory)) return -1;
  // The box's set may have been made or renumbered since the area was selected.
  if (layer_ == 1) set_ = lastResolvedSet_;
  // The last figure is count - 1; an empty page gives -1, which the next test turns into a
  // failure.
  if (position < 0) position = drawing_->CountFigures(thread_, *memory, page_) - 1;
  std::int32_t type = 0, size = 0;
  std::array<std::int32_t, 4> region{};
  if (position < 0 || !drawing_->FigureDataSize(thread_, *memory, page_, position, type, size) || size == 0 ||
      !drawing_->FigureRegion(thread_, *memory, page_, position, region)) {
    return LibraryFailed() - 1;
  }
  FigureRecord record;
  record.layer = layer_;
  record.key = key_;
  record.page = page_;
  record.index = position;
  record.drawingSet = set_;
  record.x = FromWorld(region[0]);
  record.y = FromWorld(region[2]);
  // Both ends count, and one drawing unit is 2.5 record units: 100 to 299 is 200 wide, recorded as
  // 500. The 64-bit sum keeps extreme coordinates from overflowing.
  record.width = static_cast<std::int32_t>(std::abs(std::int64_t{region[1]} + 1 - region[0]) * 5 / 2);
  record.height = static_cast<std::int32_t>(std::abs(std::int64_t{region[3]} + 1 - region[2]) * 5 / 2);
  if (readMark) {
    std::vector<std::uint8_t> data;
    if (!TakeFigureData(*memory, page_, position, data)) return LibraryFailed() - 1;
    // The mark is taken from the drawing itself, bit 14 of the first word.
    record.marked = data.size() >= 2 && (platform::GetLe16(data.data()) & kFigureMarkBit) != 0 ? 1 : 0;
  }
  // The figure is already in the drawing, so its neighbours keep their indices.
  return AppendRecord(record);
}

bool CFigureManager::MoveFigureEntry(const FigureUndoEntry& target, const FigureUndoEntry& source, bool recordUndo) {
  if (!GetRecord(source.record)) return false;
  // The figure may stay in its record or change to an existing free one; a record in use would
  // lose its own figure.
  if (target.record != source.record && (!ValidSlot(target.record) ||
                                         records_[static_cast<std::size_t>(target.record)].inUse != 0)) {
    return Fail(kFigureBadIndex) != 0;
  }
  FigureRecord& r = records_[static_cast<std::size_t>(source.record)];
  DrawingMemory* memory = nullptr;
  std::array<std::int32_t, 4> region{};
  std::vector<std::uint8_t> data;
  if (!Memory(r.layer, r.key, memory)) return false;
  // The data is shifted to its new position before it changes owner, so one insertion puts it in
  // place.
  if (!drawing_->FigureRegion(thread_, *memory, r.page, r.index, region) ||
      !TakeFigureData(*memory, r.page, r.index, data) ||
      !drawing_->ShiftFigureData(thread_, data, ToWorld(target.x) - region[0], ToWorld(target.y) - region[2])) {
    return LibraryFailed();
  }
  Collected c;
  const bool recording = Recording(recordUndo);
  if (recording) {
    // Both places are collected before the source record changes: first where the figure stood,
    // then where it goes.
    CollectEntry(c, EntryOf(source.record));
    CollectEntry(c, target);
  }
  if (!Relocate(r, source.record, target, std::move(data))) return false;
  // May be the very record r refers to, so r is cleared below only when the numbers differ.
  FigureRecord& into = records_[static_cast<std::size_t>(target.record)];
  TakeFields(into, target);
  if (target.layer == 1) into.drawingSet = lastResolvedSet_;
  if (target.record != source.record) r = FigureRecord{};
  if (recording) static_cast<void>(WriteUndo(84, c));  // a refused record clears the log
  return true;
}

bool CFigureManager::ReorderFigure(const FigureUndoEntry& entry, bool recordUndo) {
  if (!GetRecord(entry.record)) return false;
  FigureRecord& r = records_[static_cast<std::size_t>(entry.record)];
  std::vector<std::uint8_t> data;
  DrawingMemory* memory = nullptr;
  if (!Memory(r.layer, r.key, memory)) return false;
  if (!TakeFigureData(*memory, r.page, r.index, data)) return LibraryFailed();
  Collected c;
  const bool recording = Recording(recordUndo);
  // The old index and mark are enough to go back; the drawing's content does not change, so no
  // data is collected.
  if (recording) CollectEntry(c, EntryOf(entry.record));
  // Index and mark are what the caller means to change. Position and size also pass from the entry
  // into the record, without the drawing being shifted, so the entry should start from EntryOf.
  FigureUndoEntry target = entry;
  // Another drawing index on its own page only.
  target.layer = r.layer;
  target.key = r.key;
  target.page = r.page;
  if (!Relocate(r, entry.record, target, std::move(data))) return false;
  // The figure stays in the same memory, so its set number is kept over the entry's.
  const std::int32_t set = r.drawingSet;
  TakeFields(r, target);
  r.drawingSet = set;
  if (recording) static_cast<void>(WriteUndo(87, c));  // a refused record clears the log
  return true;
}

bool CFigureManager::GroupFigures(const std::vector<FigureUndoEntry>& old, const FigureUndoEntry& made,
                                  const std::vector<std::uint8_t>& data, bool recordUndo) {
  Collected c;
  const bool recording = Recording(recordUndo);
  std::vector<std::int32_t> ids;
  for (const FigureUndoEntry& e : old) ids.push_back(e.record);
  // The old figures' data must be collected before they are deleted below.
  if (recording && !Collect(c, ids, kCollectData)) return false;
  // Inner steps record nothing, so the whole grouping is one undo step. The new figure goes in
  // first: if that is refused, the old ones are untouched.
  if (!InsertFigure(made, data, false)) return false;
  for (const FigureUndoEntry& e : old) {
    // Each deletion reads the index from the record, which the insertion and earlier deletions
    // have kept up to date; the indices in old are not used.
    if (!DeleteFigure(e.record, false)) return false;
  }
  if (recording) {
    // Taken after the deletions, when its index is final: put in at 4, with the figures at 1, 2
    // and 3 deleted, it stands at 1.
    CollectEntry(c, EntryOf(made.record));
    static_cast<void>(WriteUndo(86, c));  // a refused record clears the log
  }
  return true;
}

bool CFigureManager::UngroupFigure(const FigureUndoEntry& old, const std::vector<FigureUndoEntry>& made,
                                   const std::vector<std::uint8_t>& data, bool recordUndo) {
  if (!GetRecord(old.record)) return false;
  Collected c;
  const bool recording = Recording(recordUndo);
  if (recording && !Collect(c, {old.record}, kCollectData)) return false;
  std::size_t at = 0;
  for (std::size_t i = 0; i < made.size(); ++i) {
    // A negative size counts as 0, or the cast would make it enormous.
    const auto size = static_cast<std::size_t>(std::max(made[i].dataSize, 0));
    // at never passes data.size(), so the difference cannot wrap. With 100 bytes and sizes 60 and
    // 50, the second part fails because only 40 are left.
    bool ok = size <= data.size() - at;
    if (ok) {
      const std::vector<std::uint8_t> slice(data.begin() + static_cast<std::ptrdiff_t>(at),
                                            data.begin() + static_cast<std::ptrdiff_t>(at + size));
      ok = InsertFigure(made[i], slice, false);
    } else {
      lastError_ = kFigureFailure;
    }
    if (!ok) {
      // Nothing of a half-done ungroup stays.
      const std::int32_t error = lastError_;
      for (std::size_t j = i; j-- > 0;) static_cast<void>(DeleteFigure(made[j].record, false));  // they were just put in
      // The deletions may have set an error of their own; the caller is to see the one that
      // stopped the ungroup.
      lastError_ = error;
      return false;
    }
    at += size;
  }
  // The group goes only after all its parts are in, so a failure among the parts leaves it
  // standing.
  if (!DeleteFigure(old.record, false)) return false;
  if (recording) {
    // Read back after the group is cut, since that may have lowered the parts' indices.
    for (const FigureUndoEntry& e : made) CollectEntry(c, EntryOf(e.record));
    static_cast<void>(WriteUndo(85, c));  // a refused record clears the log
  }
  return true;
}

}  // namespace mavo::ovmavo

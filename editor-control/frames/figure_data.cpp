// The figure manager's drawing data in the document's or fragment's
// "FigureData" storage: the main and footnote blocks, compacted before a
// save with the extended layout, and one block per layout box with figures
// behind the "layout_info" index.

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "editor-control/frames/figure_manager.h"
#include "editor-control/frames/frame_records.h"
#include "editor-control/frames/frame_streams.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

constexpr char kMainData[] = "main_data";
constexpr char kFootData[] = "foot_data";
constexpr char kLayoutInfo[] = "layout_info";
constexpr std::int32_t kMaxCompactedPages = 2048;
// A block starts with a 4-byte head, then 6 bytes per page, then the drawing data: with 10 pages
// the data starts at 4 + 60 = 64.
constexpr std::size_t kDirectoryEntry = 6;
constexpr std::size_t kBlockHead = 4;
constexpr std::int32_t kSetPages = 2;
// What a "layout_info" may count: far above the boxes of any document, and a
// bound on what one count from a file can make the load allocate.
constexpr std::int32_t kMaxDrawingSets = 0xFFFF;

// Box 7 gives "layout_data 7". Saving and loading both build the name here, so a change makes
// stored blocks unfindable. The longest 32-bit number takes 11 characters, which fits the buffer.
std::string LayoutDataName(std::int32_t box) {
  char name[32];
  std::snprintf(name, sizeof name, "layout_data %li", static_cast<long>(box));
  return name;
}

// A short read counts as failure, so a truncated stream never leaves a half-filled word in use.
bool ReadExact(platform::Stream& stream, void* out, std::uint32_t n) {
  std::uint32_t done = 0;
  return platform::Succeeded(StreamRead(stream, out, n, &done)) && done == n;
}

}  // namespace

// The thread goes last, because FreeMemory erases each memory through it.
CFigureManager::~CFigureManager() {
  for (DrawingMemory* m : {&main_, &foot_, &fragmentA_, &fragmentB_, &import_}) FreeMemory(*m);
  for (auto* list : {&sets_, &pasted_}) {
    for (FrameDrawingSet& set : *list) FreeMemory(set.memory);
  }
  if (drawing_ && thread_ != 0) drawing_->DeleteThread(thread_);
}

// Answers 0 so that int callers can return it directly; bool callers write "!= 0" to turn it into
// false.
int CFigureManager::Fail(std::int32_t code) {
  lastError_ = code;
  return 0;
}

// Made on first need and then shared by all memories. A failed creation leaves 0, so the next call
// tries again.
std::intptr_t CFigureManager::Thread() {
  if (thread_ == 0 && drawing_) thread_ = drawing_->CreateThread();
  return thread_;
}

// The library erases its side first, while the memory is still usable; Free runs in any case, even
// with no library or thread.
void CFigureManager::FreeMemory(DrawingMemory& memory) {
  if (memory.IsUsable() && drawing_ && thread_ != 0) drawing_->EraseMemory(thread_, memory);
  memory.Free();
}

// Whatever the memory held is lost, even when the preparation then fails. On failure it ends up
// freed, with the reason in lastError_.
bool CFigureManager::PrepareMemory(DrawingMemory& memory, std::int32_t pages) {
  FreeMemory(memory);
  if (!drawing_ || Thread() == 0) return Fail(kFigureFailure) != 0;
  memory.Create();
  if (drawing_->InitMemory(thread_, memory, pages) == 1) return true;
  lastError_ = drawing_->LastError(thread_);
  memory.Free();
  return false;
}

int CFigureManager::SaveBlock(platform::Storage& storage, std::string_view name, const DrawingMemory& memory) {
  if (!drawing_ || Thread() == 0) return Fail(kFigureFailure);
  StreamPtr stream;
  if (platform::Failed(CreateStorageStream(storage, name, kStreamCreateMode, 1, &stream)) || !stream) {
    return Fail(kFigureFailure);
  }
  if (drawing_->SaveMemory(*stream, thread_, memory) == 1) return 1;
  return Fail(drawing_->LastError(thread_));
}

// Writes a copy whose page directory ends at the last page with figures, leaving the live memory
// untouched. Empty pages before that one stay, since a page is found by its position: figures on
// pages 0 and 2 keep 3 entries.
int CFigureManager::SaveCompactedBlock(platform::Storage& storage, std::string_view name, const DrawingMemory& memory) {
  const std::vector<std::uint8_t>& first = memory.blocks[0];
  if (first.size() < 2 || !drawing_ || Thread() == 0) return Fail(kFigureFailure);
  const std::int32_t pages = platform::GetLe16(first.data());
  const std::size_t dataStart = kDirectoryEntry * static_cast<std::size_t>(pages) + kBlockHead;
  // The directory must lie wholly inside the block before it is sliced below; used never exceeds
  // pages, so the shorter slice then fits too.
  if (pages > kMaxCompactedPages || first.size() < dataStart) return Fail(kFigureFailure);
  std::int32_t used = 0;
  for (std::int32_t page = 0; page < pages; ++page) {
    if (drawing_->PageFigureCount(thread_, memory, page) != 0) used = page + 1;
  }
  try {
    DrawingMemory compacted = memory;
    std::vector<std::uint8_t>& block = compacted.blocks[0];
    block.assign(kBlockHead, 0);
    // The count is read as 16 bits but written over the whole 4-byte head, so the upper two bytes
    // become zero.
    platform::PutLe32(block.data(), static_cast<std::uint32_t>(used));
    // With 10 pages of which 3 are used, this copies bytes 4 to 21, and the next insert continues
    // from byte 64 with the drawing data.
    block.insert(block.end(), first.begin() + kBlockHead,
                 first.begin() + static_cast<std::ptrdiff_t>(kBlockHead + kDirectoryEntry * used));
    block.insert(block.end(), first.begin() + static_cast<std::ptrdiff_t>(dataStart), first.end());
    return SaveBlock(storage, name, compacted);
  } catch (const std::bad_alloc&) {
    return Fail(kFigureNoMemory);
  }
}

int CFigureManager::LoadBlock(platform::Storage& storage, std::string_view name, DrawingMemory& memory) {
  StreamPtr stream;
  // A missing stream is success and leaves the memory as it was, because the save writes no stream
  // for a layer without figures.
  if (platform::Failed(StorageOpenStream(storage, name, kStreamOpenMode, &stream)) || !stream) return 1;
  if (!drawing_ || Thread() == 0) return Fail(kFigureFailure);
  if (drawing_->LoadMemory(*stream, thread_, memory) == 1) return 1;
  return Fail(drawing_->LastError(thread_));
}

// Writes one block per set and then the index: the count, followed by one box number per set, or
// -1 for a set not in use. The index comes last, so a block that fails to save returns before the
// index is written. With no sets there is no index, which LoadDrawingSets reads as nothing to
// load.
int CFigureManager::SaveDrawingSets(platform::Storage& storage, const std::vector<const FrameDrawingSet*>& sets) {
  if (sets.empty()) return 1;
  try {
    FrameRecordBuffer info(4 * sets.size() + 4);
    info.WriteInt32(static_cast<std::int32_t>(sets.size()));
    for (const FrameDrawingSet* set : sets) {
      if (set->inUse == 0) {
        info.WriteInt32(-1);
        continue;
      }
      if (SaveBlock(storage, LayoutDataName(set->boxIndex), set->memory) != 1) return 0;
      info.WriteInt32(set->boxIndex);
    }
    StreamPtr stream;
    if (platform::Failed(CreateStorageStream(storage, kLayoutInfo, kStreamCreateMode, 1, &stream)) || !stream) {
      return Fail(kFigureFailure);
    }
    info.WriteRaw(*stream);
  } catch (const FrameStreamFailure&) {
    return Fail(kFigureFailure);
  } catch (const std::bad_alloc&) {
    return Fail(kFigureNoMemory);
  }
  return 1;
}

// The extended layout compacts only the main and footnote blocks; the sets of layout boxes are
// saved in full either way.
int CFigureManager::SaveDocumentData(platform::Storage& storage, bool extended) {
  const auto save = [&](std::string_view name, const DrawingMemory& memory) {
    return extended ? SaveCompactedBlock(storage, name, memory) : SaveBlock(storage, name, memory);
  };
  if (HasFiguresOfLayer(0) && save(kMainData, main_) != 1) return 0;
  if (HasFiguresOfLayer(2) && save(kFootData, foot_) != 1) return 0;
  std::vector<const FrameDrawingSet*> sets;
  for (const FrameDrawingSet& set : sets_) {
    if (set.inUse != 0) sets.push_back(&set);
  }
  return SaveDrawingSets(storage, sets);
}

// Main and footnote figures come from the fragment memories, while the sets are the document's
// own, limited to the boxes that writesSet accepts.
int CFigureManager::SaveFragmentData(platform::Storage& storage, const std::function<bool(std::int32_t)>& writesSet) {
  if (WasLayerWritten(0) && SaveBlock(storage, kMainData, fragmentA_) != 1) return 0;
  if (WasLayerWritten(2) && SaveBlock(storage, kFootData, fragmentB_) != 1) return 0;
  std::vector<const FrameDrawingSet*> sets;
  for (const FrameDrawingSet& set : sets_) {
    if (set.inUse != 0 && writesSet(set.boxIndex)) sets.push_back(&set);
  }
  return SaveDrawingSets(storage, sets);
}

// Appends to "into" and does not clear it. On failure the sets loaded before stay there, and only
// the one in progress is taken back.
int CFigureManager::LoadDrawingSets(platform::Storage& storage, std::vector<FrameDrawingSet>& into,
                                    const std::function<bool(std::int32_t)>& accepts) {
  StreamPtr stream;
  if (platform::Failed(StorageOpenStream(storage, kLayoutInfo, kStreamOpenMode, &stream)) || !stream) return 1;
  std::uint8_t word[4];
  const auto next = [&](std::int32_t& v) {
    if (!ReadExact(*stream, word, 4)) return false;
    // The most significant byte comes first, unlike the little-endian head of a drawing block: 00
    // 00 01 02 is 258.
    v = static_cast<std::int32_t>(std::uint32_t{word[0]} << 24 | word[1] << 16 | word[2] << 8 | word[3]);
    return true;
  };
  std::int32_t count = 0;
  if (!next(count) || count < 0 || count > kMaxDrawingSets) return Fail(kFigureFailure);
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t box = 0;
    if (!next(box)) return Fail(kFigureFailure);
    // A skipped box costs only its index word; its data stream is not opened.
    if (box == -1 || !accepts(box)) continue;
    try {
      into.emplace_back();
    } catch (const std::bad_alloc&) {
      return Fail(kFigureNoMemory);
    }
    FrameDrawingSet& set = into.back();
    set.boxIndex = box;
    set.inUse = 1;
    // The memory is prepared first, so a box listed in the index but lacking its stream ends up as
    // an empty set and not as an unusable one.
    if (!PrepareMemory(set.memory, kSetPages) || LoadBlock(storage, LayoutDataName(box), set.memory) != 1) {
      FreeMemory(set.memory);
      into.pop_back();
      return 0;
    }
  }
  return 1;
}

int CFigureManager::LoadDocumentData(platform::Storage& storage, const std::function<bool(std::int32_t)>& isBox) {
  if (LoadBlock(storage, kMainData, main_) != 1 || LoadBlock(storage, kFootData, foot_) != 1) return 0;
  if (LoadDrawingSets(storage, sets_, isBox) != 1) return 0;
  // Needs the sets in place, as the records store positions within sets_.
  LinkFiguresToDrawingSets();
  return 1;
}

int CFigureManager::LoadFragmentData(platform::Storage& storage) {
  if (!PrepareMemory(fragmentA_, kSetPages) || !PrepareMemory(fragmentB_, kSetPages)) return 0;
  if (LoadBlock(storage, kMainData, fragmentA_) != 1 || LoadBlock(storage, kFootData, fragmentB_) != 1) return 0;
  // Every box is accepted here because the numbers are still those of the source;
  // MergePastedDrawingSets translates or drops them later.
  return LoadDrawingSets(storage, pasted_, [](std::int32_t) { return true; });
}

// Layer 1 finds or creates the set of the box named by key; the other known layers answer a fixed
// memory. An unknown layer answers true with a null out, so a caller has to look at both. A
// pointer into sets_ holds only until that vector grows.
bool CFigureManager::ResolveDrawingMemory(std::int32_t layer, std::int32_t key, DrawingMemory*& out) {
  constexpr std::int32_t kMaxPageKey = 2002;
  out = nullptr;
  switch (layer) {
    case 0:
    case 2:
      if (key < 0 || key > kMaxPageKey) return Fail(kFigureBadIndex) != 0;
      out = layer == 0 ? &main_ : &foot_;
      return true;
    case 3: out = &fragmentA_; return true;
    case 4: out = &fragmentB_; return true;
    case 1: break;
    default: return true;
  }
  for (std::size_t i = 0; i < sets_.size(); ++i) {
    if (sets_[i].inUse != 0 && sets_[i].boxIndex == key) {
      lastResolvedSet_ = static_cast<std::int32_t>(i);
      out = &sets_[i].memory;
      return true;
    }
  }
  // A slot no longer in use is taken before the vector grows, which leaves the positions of other
  // sets, as stored in figure records, unchanged.
  auto free = std::find_if(sets_.begin(), sets_.end(), [](const FrameDrawingSet& s) { return s.inUse == 0; });
  if (free == sets_.end()) {
    try {
      sets_.emplace_back();
    } catch (const std::bad_alloc&) {
      return Fail(kFigureNoMemory) != 0;
    }
    free = sets_.end() - 1;
  }
  if (!PrepareMemory(free->memory, kSetPages)) return false;
  // The slot is claimed only after its memory is ready; a reused slot whose preparation fails
  // stays free for the next call.
  free->boxIndex = key;
  free->inUse = 1;
  lastResolvedSet_ = static_cast<std::int32_t>(free - sets_.begin());
  out = &free->memory;
  return true;
}

// Sorts library errors into three codes: memory-like ones, the range -254 to -251, and the rest.
// So -252 gives 0x0101000B and -255 gives 0x01010001.
std::int32_t FigureReplayError(std::int32_t lastError) {
  if (lastError == 1 || lastError == 4 || lastError == kFigureNoMemory) return 0x0101000A;
  if (lastError >= -254 && lastError <= -251) return 0x0101000B;
  return 0x01010001;
}

// Moves the pasted sets into the document under their new box numbers. If indexMap turns box 3
// into 8, the set replaces an existing set of box 8 or is appended. A set whose box has no new
// number is freed.
void CFigureManager::MergePastedDrawingSets(const CFrameIndexMap& indexMap) {
  for (FrameDrawingSet& pasted : pasted_) {
    const std::int32_t to = pasted.boxIndex < 0 ? -1 : indexMap.Lookup(pasted.boxIndex);
    if (to < 0) {
      FreeMemory(pasted.memory);
      continue;
    }
    pasted.boxIndex = to;
    const auto same = std::find_if(sets_.begin(), sets_.end(), [&](const FrameDrawingSet& s) {
      return s.inUse != 0 && s.boxIndex == pasted.boxIndex;
    });
    if (same != sets_.end()) {
      // The old memory is erased through the library before it is overwritten. Replacing in place
      // keeps the set's position, so records pointing at it stay right.
      FreeMemory(same->memory);
      *same = std::move(pasted);
    } else {
      sets_.push_back(std::move(pasted));
    }
  }
  pasted_.clear();
  // Runs after the loop, when the positions in sets_ are final.
  LinkFiguresToDrawingSets();
}

// Points each layer 1 figure in use at the set whose box equals its key. A figure without a
// matching set keeps the position it had.
void CFigureManager::LinkFiguresToDrawingSets() {
  for (FigureRecord& record : records_) {
    if (record.inUse == 0 || record.layer != 1) continue;
    for (std::size_t i = 0; i < sets_.size(); ++i) {
      if (sets_[i].inUse != 0 && sets_[i].boxIndex == record.key) record.drawingSet = static_cast<std::int32_t>(i);
    }
  }
}

}  // namespace mavo::ovmavo

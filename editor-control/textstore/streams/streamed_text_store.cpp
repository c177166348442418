/*
 * Keeps a list of runs, stretches of text that can each have their own chunk, in step with the
 * text held by CTextStore, so that loads and saves can work on parts. A load reads the table in
 * chunk 0 and then the runs in order, so the loaded runs form a prefix of the list, counted by
 * loadedRuns_. Range checks and prepare steps load what an operation needs; the On hooks then
 * adjust run lengths and mark runs changed. A save reuses the chunks of unchanged runs or cuts the
 * text anew, and writes the table last.
 */
#include "editor-control/textstore/streams/streamed_text_store.h"

#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/streams/text_stream_format.h"
#include "editor-control/textstore/text_store_owner.h"
#include "platform/storage/stream.h"

#include <algorithm>
#include <climits>
#include <new>
#include <set>

namespace mavo::ovmavo {

CStreamedTextStore::CStreamedTextStore(TextStoreOwner* owner, std::uint16_t number, bool recordUndo)
    : CTextStore(owner, number, recordUndo) {}

CStreamedTextStore::~CStreamedTextStore() {
  reader_.reset();
  attached_.reset();
  runs_.clear();
}

// --- runs ------------------------------------------------------------------

void CStreamedTextStore::UpdateStarts(std::size_t upTo) {
  // Starts are running sums: lengths 5, 3 and 4 give 0, 5 and 8. Entries below startsValid_ are
  // taken as correct, so code that changes a run's length must lower it to the run after.
  upTo = std::min(upTo, runs_.size());
  for (std::size_t r = startsValid_; r < upTo; ++r) {
    runs_[r].start = r == 0 ? 0 : runs_[r - 1].start + runs_[r - 1].length;
  }
  startsValid_ = std::max(startsValid_, upTo);
}

// Finds the last run whose start is not past pos. An empty run shares its start with the next one
// and loses to it: lengths 5, 0 and 4 start at 0, 5 and 5, and position 5 falls in the third run.
// Positions below 1 go to the first run, those from Count() on to the last; with no runs the
// answer is 0 too, though no such run exists.
std::size_t CStreamedTextStore::FindRun(std::int32_t pos) {
  if (runs_.empty() || pos < 1) return 0;
  if (pos >= Count()) return runs_.size() - 1;
  UpdateStarts(runs_.size());
  auto after = std::upper_bound(runs_.begin(), runs_.end(), pos,
                                [](std::int32_t p, const Run& run) { return p < run.start; });
  return after == runs_.begin() ? 0 : static_cast<std::size_t>(after - runs_.begin() - 1);
}

// Ends loading on demand but leaves text and runs alone. reader_ goes first, because it was opened
// on the raw pointer of the stream that attached_ keeps alive.
void CStreamedTextStore::Detach() {
  reader_.reset();
  attached_.reset();
}

void CStreamedTextStore::DropRuns() {
  runs_.clear();
  startsValid_ = 0;
  loadedRuns_ = 0;
  lastLoaded_ = -1;
}

// --- loading ---------------------------------------------------------------

void CStreamedTextStore::ReadRunTable(CStreamReaderBase& in, std::int32_t& lastAtOnce) {
  const std::int32_t k = in.ReadInt32();
  if (k < 0) throw StreamFileError();
  // Checked before the vector is sized, so a count the data cannot back never reaches the
  // allocation; 3 runs need 3 * 8 + 4 = 28 bytes.
  in.Require(std::uint64_t(k) * 8 + 4);
  std::vector<Run> runs(static_cast<std::size_t>(k));
  std::set<std::int32_t> chunks;
  std::int64_t total = 0;
  for (auto& run : runs) {
    run.length = in.ReadInt32();
    run.chunk = in.ReadInt32();
    // Summed in 64 bits so that the check below sees an overflow instead of a wrapped value.
    // INT_MAX itself is refused because Count() is one more than the number of units.
    total += run.length;
    // Chunk 0 holds this table; two runs in one chunk would overwrite each other.
    if (run.length < 0 || total >= INT_MAX ||
        (run.length > 0 && (run.chunk == 0 || !chunks.insert(run.chunk).second))) {
      throw StreamFileError();
    }
  }
  lastAtOnce = in.ReadInt32();
  if (k > 0 && (lastAtOnce < 0 || lastAtOnce >= k)) throw StreamFileError();
  // The members change only after the whole table has passed, so an error raised above leaves them
  // as they were.
  runs_ = std::move(runs);
  startsValid_ = 0;
  loadedRuns_ = 0;
  UpdateStarts(runs_.size());
  // Counts the units of all runs at once, also those still in their chunks, which is why
  // LoadRunsUpTo does not touch the count.
  AdjustCount(static_cast<std::int32_t>(total));
}

// Loads each run from loadedRuns_ up to index without skipping any; a negative or too large index
// means the last run. With 2 runs loaded, index 4 reads runs 2, 3 and 4. loadedRuns_ moves on
// after each finished run, so an error part way keeps the earlier ones counted.
void CStreamedTextStore::LoadRunsUpTo(CChunkedStream& stream, std::int32_t index) {
  if (runs_.empty()) return;
  const auto last = index < 0 || static_cast<std::size_t>(index) >= runs_.size() ? runs_.size() - 1
                                                                                   : static_cast<std::size_t>(index);
  if (last < loadedRuns_) return;
  // Edits in the loaded part may have shifted the runs behind it, and the text is placed by its
  // current start.
  UpdateStarts(last + 1);
  for (std::size_t r = loadedRuns_; r <= last; ++r) {
    const Run& run = runs_[r];
    if (run.length > 0) {
      if (run.chunk == kNoChunk || !stream.OpenChunkForRead(static_cast<std::uint32_t>(run.chunk))) {
        throw StreamFileError();
      }
      {
        CStreamChunkReader in(&stream);
        ReadTextIntoBlocks(in, run.start, run.length);
        in.RequireEnd();
      }
      static_cast<void>(stream.CloseChunk());  // opened above; closing a read cannot fail
      if (attached_) lastLoaded_ += run.length;
    }
    loadedRuns_ = r + 1;
  }
  if (attached_ && loadedRuns_ == runs_.size()) Detach();
}

// The chunk holds either the whole text or a run table, told apart by its first number; a chunk of
// length 0 is an empty text. Bad data leaves as an exception, which both callers turn into false
// after clearing the store.
bool CStreamedTextStore::LoadChunked(CChunkedStream& stream, std::uint32_t chunk,
                                     const std::shared_ptr<platform::Stream>& attach) {
  if (!stream.OpenChunkForRead(chunk)) return false;
  if (stream.OpenChunkLength() == 0) {
    static_cast<void>(stream.CloseChunk());  // opened above; closing a read cannot fail
    return true;
  }
  if (!CTextStore::ConvertStorage(1)) throw std::bad_alloc();
  std::int32_t lastAtOnce = -1;
  bool table = false;
  {
    CStreamChunkReader in(&stream);
    const std::int32_t magic = in.ReadInt32();
    if (in.ReadInt32() != kStreamFormatVersion) throw std::bad_alloc();
    if (magic == kTextChunkMagic) {
      const std::int32_t n = in.ReadInt32();
      ReadTextIntoBlocks(in, 0, n);
      // A count smaller than the chunk leaves text unread that the next save would drop.
      in.RequireEnd();
      AdjustCount(n);
    } else if (magic == kRunTableMagic) {
      ReadRunTable(in, lastAtOnce);
      in.RequireEnd();
      table = true;
    } else {
      throw std::bad_alloc();
    }
  }
  static_cast<void>(stream.CloseChunk());  // opened above; closing a read cannot fail
  if (!table) return true;
  // attached_ is set before the first runs load, because LoadRunsUpTo advances lastLoaded_ and
  // detaches after the last run only while a stream is attached. Without attach all runs are read
  // now.
  if (attach) {
    lastLoaded_ = -1;
    attached_ = attach;
    LoadRunsUpTo(stream, lastAtOnce);
  } else {
    LoadRunsUpTo(stream, -1);
  }
  return true;
}

bool CStreamedTextStore::LoadFromStorageStream(const std::shared_ptr<platform::Stream>& stream, bool lazy) {
  Clear();
  CChunkedStream chunked;
  if (!stream || !chunked.Open(stream.get(), true, CChunkedStream::kReadOnly)) return false;
  // No chunk at all is an empty text; chunks without chunk 0 come from no
  // writer, and their text would be lost at the next save.
  bool ok = chunked.HasChunk(0) || chunked.ChunkCount() == 0;
  try {
    if (chunked.HasChunk(0) && !LoadChunked(chunked, 0, lazy ? stream : nullptr)) ok = false;
  } catch (const StreamFileError&) {
    ok = false;
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  static_cast<void>(chunked.Close(false));  // read only: nothing to write back
  // Drops a partly read text with its count and detaches, so no later access tries to load the
  // rest.
  if (!ok) Clear();
  ClearModified();
  return ok;
}

bool CStreamedTextStore::LoadFromStream(CChunkedStream& stream, std::uint32_t chunk) {
  Clear();
  if (!stream.HasChunk(chunk)) return false;
  bool ok = false;
  try {
    ok = LoadChunked(stream, chunk, nullptr);
  } catch (const StreamFileError&) {
  } catch (const std::bad_alloc&) {
  }
  if (!ok) Clear();
  // Without runs, RunsBalanced answers false, so a later save cuts the text anew instead of using
  // chunk numbers that belong to this stream.
  DropRuns();
  ClearModified();
  return ok;
}

// Brings in the runs up to the one holding pos. After a failure the runs that did load stay, and a
// later call opens the stream again and goes on from there.
bool CStreamedTextStore::EnsureLoaded(std::int32_t pos) {
  if (!attached_) return true;
  const std::size_t run = FindRun(pos);
  if (run < loadedRuns_) return true;
  // The store lets go of the stream once the last run is in; keep it for the close.
  const auto keep = attached_;
  // The stream's directory is read once for all the runs a walk through the
  // text loads one after another; nothing writes the stream while it is attached.
  std::unique_ptr<CChunkedStream> chunked = std::move(reader_);
  // Held in a local while loading: Detach, called by LoadRunsUpTo after the last run, resets
  // reader_ and would destroy the object in use.
  if (!chunked) {
    chunked = std::make_unique<CChunkedStream>();
    if (!chunked->Open(keep.get(), true, CChunkedStream::kReadOnly)) return false;
  }
  bool ok = true;
  try {
    LoadRunsUpTo(*chunked, static_cast<std::int32_t>(run));
  } catch (const StreamFileError&) {
    ok = false;
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  // attached_ no longer equals keep once the last run was loaded; then, as after an error, the
  // reader is closed instead of kept.
  if (ok && attached_ == keep) {
    reader_ = std::move(chunked);
  } else {
    static_cast<void>(chunked->Close(false));  // read only: nothing to write back
  }
  return ok;
}

bool CStreamedTextStore::EnsureLoadedConst(std::int32_t pos) const {
  return const_cast<CStreamedTextStore*>(this)->EnsureLoaded(pos);
}

// --- range checks and block reads ------------------------------------------

bool CStreamedTextStore::IsValidPos(std::int32_t pos) const {
  return CTextStore::IsValidPos(pos) && (!attached_ || EnsureLoadedConst(pos));
}

// The base class cuts count first, so the load aims at the last position really read; as runs load
// in order, that brings in what lies before it too.
bool CStreamedTextStore::ClampReadRange(std::int32_t pos, std::int32_t& count) const {
  return CTextStore::ClampReadRange(pos, count) && (!attached_ || EnsureLoadedConst(pos + count - 1));
}

bool CStreamedTextStore::ClampEditRange(std::int32_t pos, std::int32_t& count) const {
  return CTextStore::ClampEditRange(pos, count) && (!attached_ || EnsureLoadedConst(pos + count - 1));
}

// The run that will hold the new units must be in memory: growing a run that
// still waits in its chunk would make its stored length disagree with the chunk.
bool CStreamedTextStore::PrepareInsert(std::int32_t pos, std::int32_t count) {
  if (attached_ && !EnsureLoaded(pos)) return false;
  return CTextStore::PrepareInsert(pos, count);
}

bool CStreamedTextStore::PrepareReplace(std::int32_t pos, std::int32_t& oldCount, std::int32_t newCount) {
  // The last old unit decides how far to load, and max keeps an empty range at pos: from position
  // 10, 5 old units load up to 14, and 0 old units up to 10.
  if (attached_ && !EnsureLoaded(std::max(pos, pos + oldCount - 1))) return false;
  return CTextStore::PrepareReplace(pos, oldCount, newCount);
}

bool CStreamedTextStore::ConvertStorage(int flag) { return !attached_ && CTextStore::ConvertStorage(flag); }

std::int32_t CStreamedTextStore::PrepareBlockRead(std::int32_t pos, std::int32_t count, int load) {
  if (!attached_ || count <= 0) return count;
  // The window cache reads ahead of what was asked; the range checks have
  // already loaded what the caller needs, so a read-ahead stops at the loaded part.
  if (load && !EnsureLoaded(pos)) return 0;
  // EnsureLoaded may just have brought in the last run and detached, and then nothing needs
  // cutting.
  if (!attached_) return count;
  if (pos > lastLoaded_) return 0;
  // With lastLoaded_ at 99, a read of 50 units from 90 becomes 10.
  return std::min(count, lastLoaded_ - pos + 1);
}

std::int32_t CStreamedTextStore::ReadUnitBlock(std::int32_t pos, std::int32_t count, char16_t* units, int load) {
  const std::int32_t n = PrepareBlockRead(pos, count, load);
  return n > 0 ? CTextStore::ReadUnitBlock(pos, n, units, load) : 0;
}

std::int32_t CStreamedTextStore::ReadCharAttrBlock(std::int32_t pos, std::int32_t count, CharAttr* records,
                                                   int load) {
  const std::int32_t n = PrepareBlockRead(pos, count, load);
  return n > 0 ? CTextStore::ReadCharAttrBlock(pos, n, records, load) : 0;
}

void CStreamedTextStore::Clear() {
  // Count() still includes runs that never reached the blocks, so it is brought down to the loaded
  // part before the base class clears. With 100 of 500 units loaded, lastLoaded_ is 99 and Count()
  // is 501, so the change is 99 + 2 - 501 = -400. This must precede DropRuns, which resets
  // lastLoaded_.
  if (attached_ && loadedRuns_ < runs_.size()) AdjustCount(lastLoaded_ + 2 - Count());
  Detach();
  DropRuns();
  CTextStore::Clear();
}

// --- following edits -------------------------------------------------------

void CStreamedTextStore::FollowInsert(std::int32_t pos, std::int32_t count) {
  if (runs_.empty()) return;
  const std::size_t r = FindRun(pos);
  runs_[r].length += count;
  runs_[r].flags |= kRunChanged;
  // The run keeps its own start; only the runs after it have moved.
  startsValid_ = std::min(startsValid_, r + 1);
  if (attached_) lastLoaded_ += count;
}

// Takes the deleted units out of the runs they lay in, from pos onwards. With lengths 5, 3 and 4,
// deleting 6 units at 3 takes 2, 3 and 1 and leaves 3, 0 and 3. An emptied run stays in the list
// until SaveRuns removes it and its chunk.
void CStreamedTextStore::FollowDelete(std::int32_t pos, std::int32_t count) {
  if (runs_.empty()) return;
  std::size_t r = FindRun(pos);
  startsValid_ = std::min(startsValid_, r + 1);
  std::int32_t left = count;
  std::int32_t available = runs_[r].start + runs_[r].length - pos;
  while (left > 0 && r < runs_.size()) {
    const std::int32_t take = std::clamp(available, 0, left);
    if (runs_[r].length > 0) runs_[r].flags |= kRunChanged;
    runs_[r].length -= take;
    left -= take;
    if (++r < runs_.size()) available = runs_[r].length;
  }
  if (attached_) lastLoaded_ -= count;
}

// Overwriting keeps the lengths, so the starts remain valid and only the flags change.
void CStreamedTextStore::MarkChanged(std::int32_t pos, std::int32_t count) {
  if (runs_.empty() || count <= 0) return;
  const std::size_t last = FindRun(pos + count - 1);
  for (std::size_t r = FindRun(pos); r <= last && r < runs_.size(); ++r) runs_[r].flags |= kRunChanged;
}

void CStreamedTextStore::OnInserted(std::int32_t pos, std::int32_t count) {
  FollowInsert(pos, count);
  CTextStore::OnInserted(pos, count);
}

void CStreamedTextStore::OnInsertReplayed(std::int32_t pos, std::int32_t count, bool modified) {
  FollowInsert(pos, count);
  CTextStore::OnInsertReplayed(pos, count, modified);
}

void CStreamedTextStore::OnDeleted(std::int32_t pos, std::int32_t count) {
  FollowDelete(pos, count);
  CTextStore::OnDeleted(pos, count);
}

void CStreamedTextStore::OnDeleteReplayed(std::int32_t pos, std::int32_t count, bool modified) {
  FollowDelete(pos, count);
  CTextStore::OnDeleteReplayed(pos, count, modified);
}

void CStreamedTextStore::OnOverwritten(std::int32_t pos, std::int32_t count) {
  MarkChanged(pos, count);
  CTextStore::OnOverwritten(pos, count);
}

void CStreamedTextStore::OnOverwriteReplayed(std::int32_t pos, std::int32_t count, bool modified) {
  MarkChanged(pos, count);
  CTextStore::OnOverwriteReplayed(pos, count, modified);
}

void CStreamedTextStore::OnReplaced(std::int32_t pos, std::int32_t oldCount, std::int32_t newCount) {
  if (!runs_.empty()) {
    // Looked up before the delete, which may empty this run. With lengths 5, 3 and 4, replacing
    // the 3 units at 5 by 2 empties the second run; a search afterwards would answer the third,
    // while the kept index gives 5, 2 and 4.
    const std::size_t r = FindRun(pos);
    FollowDelete(pos, oldCount);
    runs_[r].length += newCount;
    runs_[r].flags |= kRunChanged;
    if (attached_) lastLoaded_ += newCount;
  }
  CTextStore::OnReplaced(pos, oldCount, newCount);
}

// --- saving ----------------------------------------------------------------

bool CStreamedTextStore::RunsBalanced() const {
  // Tells whether the runs can be saved in place: each is empty or between 8192 and 32768 units
  // long, and at least one is unchanged, so that its chunk can be reused.
  if (runs_.empty()) return false;
  bool allChanged = true;
  for (const Run& run : runs_) {
    if (run.length != 0 && (run.length < kRunLength / 2 || run.length > 2 * kRunLength)) return false;
    allChanged = allChanged && (run.flags & kRunChanged) != 0;
  }
  return !allChanged;
}

bool CStreamedTextStore::RebuildRuns() {
  // The whole text must be in memory before the runs are dropped, since their chunk numbers are
  // the only way to the rest.
  if (attached_ && !EnsureLoaded(Count() - 1)) return false;
  DropRuns();
  const std::int32_t units = Count() - 1;
  const std::int32_t k = units / kRunLength;
  // Below 32768 units the list stays empty, and the text is saved whole in chunk 0.
  if (k < 2) return true;
  try {
    runs_.resize(static_cast<std::size_t>(k));
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (std::int32_t i = 0; i < k; ++i) {
    // The last run takes the remainder: 50000 units make 3 runs of 16666, 16666 and 16668.
    runs_[static_cast<std::size_t>(i)].length = i + 1 < k ? units / k : units - (k - 1) * (units / k);
    runs_[static_cast<std::size_t>(i)].flags = kRunChanged;
  }
  loadedRuns_ = runs_.size();
  UpdateStarts(runs_.size());
  return true;
}

// Picks the run up to which the next lazy load reads at once: the one with the end of the caret's
// page, or the last run, and so the whole text, when there is no owner or it answers a negative
// position.
std::int32_t CStreamedTextStore::FirstRunToLoad() {
  const auto lastRun = static_cast<std::int32_t>(runs_.size()) - 1;
  TextStoreOwner* owner = Owner();
  const std::int32_t start = owner ? owner->CaretPageEnd(Number()) : -1;
  return start < 0 ? lastRun : static_cast<std::int32_t>(FindRun(start));
}

bool CStreamedTextStore::SaveRuns(CChunkedStream& stream) {
  UpdateStarts(runs_.size());
  // Chunk 0 is taken before CreateChunk hands out numbers for runs, as ReadRunTable refuses a run
  // stored there. It stays empty until the run chunks are written and their numbers known.
  if (!stream.OpenChunkForWrite(0)) return false;
  static_cast<void>(stream.CloseChunk());  // opened just above; empties chunk 0
  for (Run& run : runs_) {
    if ((run.flags & kRunChanged) == 0) continue;
    if (run.length == 0) {
      // a chunk left behind only keeps its blocks; no run reads it
      if (run.chunk != kNoChunk) static_cast<void>(stream.DeleteChunk(static_cast<std::uint32_t>(run.chunk)));
      run.chunk = kNoChunk;
      continue;
    }
    if (run.chunk == kNoChunk) {
      std::uint32_t id = 0;
      if (!stream.CreateChunk(id)) return false;
      run.chunk = static_cast<std::int32_t>(id);
    } else if (!stream.OpenChunkForWrite(static_cast<std::uint32_t>(run.chunk))) {
      return false;
    }
    try {
      CStreamChunkWriter out(&stream);
      WriteText(out, run.start, run.length);
      // Flushed here and not left to the destructor, which would hide a failed write; it also has
      // to happen before the chunk closes.
      out.FlushAndDetach();
    } catch (const StreamFileError&) {
      return false;
    }
    if (!stream.CloseChunk()) return false;
  }
  // Counted before the erase, while loadedRuns_ still matches the indexes. With 3 runs loaded of
  // lengths 5, 0, 4 and 7, one goes and loadedRuns_ becomes 2, so the run of 7 is still the next
  // to load.
  std::size_t removedLoaded = 0;
  for (std::size_t r = 0; r < loadedRuns_ && r < runs_.size(); ++r) removedLoaded += runs_[r].length == 0 ? 1 : 0;
  std::erase_if(runs_, [](const Run& run) { return run.length == 0; });
  loadedRuns_ -= removedLoaded;
  startsValid_ = 0;
  UpdateStarts(runs_.size());
  const std::int32_t lastAtOnce = FirstRunToLoad();
  if (!stream.OpenChunkForWrite(0)) return false;
  try {
    CStreamChunkWriter out(&stream);
    out.WriteInt32(kRunTableMagic);
    out.WriteInt32(kStreamFormatVersion);
    out.WriteInt32(static_cast<std::int32_t>(runs_.size()));
    for (const Run& run : runs_) {
      out.WriteInt32(run.length);
      out.WriteInt32(run.chunk);
    }
    out.WriteInt32(lastAtOnce);
    out.FlushAndDetach();
  } catch (const StreamFileError&) {
    return false;
  }
  return stream.CloseChunk();
}

// With incremental, stream must be the one the runs' chunk numbers refer to, because unchanged
// runs are not written again. Otherwise, or when the runs are out of balance, the whole text is
// loaded, cut anew and written.
bool CStreamedTextStore::SaveToStorageStream(platform::Stream& stream, bool incremental) {
  const bool balanced = incremental && RunsBalanced();
  if (!balanced && !RebuildRuns()) return false;
  CChunkedStream chunked;
  if (!chunked.Open(&stream, balanced, CChunkedStream::kWritable)) return false;
  const bool saved = runs_.empty() ? SaveUnits(chunked, 0) : SaveRuns(chunked);
  const bool closed = chunked.Close(true);
  if (!saved || !closed) return false;
  // Cleared only once both the writing and the close succeeded, so after a failure the changed
  // runs still count as unsaved.
  for (Run& run : runs_) run.flags &= ~kRunChanged;
  ClearModified();
  return true;
}

}  // namespace mavo::ovmavo

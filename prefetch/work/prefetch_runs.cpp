/*
 * Warms the pages of a list's libraries and the blocks of its files, either in one pass on the
 * calling thread or, for a background list, in slices on an idle thread. RunPrefetchList finds the
 * list by number and picks the way by its kind. The slice functions carry a PrefetchCursor from
 * call to call, so work stopped by the budget goes on at the same byte. A library or file that
 * cannot be had is passed over, and no failure reaches the caller.
 */
#include "prefetch/work/prefetch_runs.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "platform/system/cache_warming.h"
#include "platform/system/idle_thread.h"

namespace mavo::prefetch {
namespace {

// The thread procedures take no argument, so each looks its list up again by one of these numbers.
constexpr std::int32_t kLowMemoryThreadList = 11;
constexpr std::int32_t kHighMemoryThreadList = 12;

// Written only on the caller's thread; set once a thread started, never cleared.
std::atomic<bool> gThreadStarted{false};

// An entry without a usable path gives null with no load attempted; callers treat it like a
// library that did not load.
platform::WarmLibrary* LoadListed(const ListedFile& file, const PrefetchSettings& settings) {
  const std::string path = ListedFilePath(settings, file.entry);
  return path.empty() ? nullptr : platform::LoadLibraryToWarm(path);
}

platform::WarmFile* OpenListed(const ListedFile& file, const PrefetchSettings& settings) {
  const std::string path = ListedFilePath(settings, file.entry);
  return path.empty() ? nullptr : platform::OpenFileToWarm(path);
}

void ReleaseInReverse(std::vector<platform::WarmLibrary*>& loaded) {
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) platform::ReleaseWarmLibrary(*it);
  loaded.clear();
}

// The start of the cursor's next range, or of the next file's first one.
void NextRange(const ListPart& part, PrefetchCursor& cursor) {
  const std::span<const ByteRange> ranges = part.Files()[cursor.file].Ranges();
  ++cursor.range;
  // Past the last range, left is 0 and range equals the count, which is how the slice functions
  // know to call NextFile.
  cursor.left = cursor.range < ranges.size() ? ranges[cursor.range].length : 0;
}

// After the cursor's file: true when that was the part's last (the cursor
// then back at the start).
bool NextFile(const ListPart& part, PrefetchCursor& cursor) {
  ++cursor.file;
  cursor.range = 0;
  if (cursor.file >= part.fileCount) {
    cursor = StartOf(part);
    return true;
  }
  const std::span<const ByteRange> ranges = part.Files()[cursor.file].Ranges();
  // A file without ranges gets 0 here, and the slice functions step over it.
  cursor.left = ranges.empty() ? 0 : ranges[0].length;
  return false;
}

// What skipping the rest of the cursor's file costs the budget. With ranges of 8192, 4096 and 4096
// bytes and 4096 left of the first, that is 12288.
std::uint64_t RemainingBytes(const ListPart& part, const PrefetchCursor& cursor) {
  const std::span<const ByteRange> ranges = part.Files()[cursor.file].Ranges();
  std::uint64_t total = cursor.range < ranges.size() ? cursor.left : 0;
  for (std::size_t r = cursor.range + 1; r < ranges.size(); ++r) total += ranges[r].length;
  return total;
}

// Counts back from the range's end: offset 8192, length 12288 and 4096 left give 16384. The sum is
// widened first, so it cannot wrap at 32 bits.
std::uint64_t PositionOf(const ByteRange& range, const PrefetchCursor& cursor) {
  return static_cast<std::uint64_t>(range.offset) + range.length - cursor.left;
}

}  // namespace

// All libraries are loaded before the first page is touched, and all stay loaded until the last
// one is.
void TouchLibraryPages(const ListPart& part, const PrefetchSettings& settings) {
  std::vector<platform::WarmLibrary*> loaded;
  std::vector<platform::WarmLibrary*> byFile;
  for (const ListedFile& file : part.Files().first(std::min(part.fileCount, kMostLibraries))) {
    platform::WarmLibrary* library = LoadListed(file, settings);
    // Nulls are kept here, so that index f still names the same file in the part; loaded holds
    // only what must be released.
    byFile.push_back(library);
    if (library) loaded.push_back(library);
  }
  for (std::size_t f = 0; f < byFile.size(); ++f) {
    if (!byFile[f]) continue;
    for (const ByteRange& range : part.Files()[f].Ranges()) {
      const std::uint64_t end = static_cast<std::uint64_t>(range.offset) + range.length;
      for (std::uint64_t at = range.offset; at < end; at += kPageBytes) {
        if (!platform::TouchLibraryPage(byFile[f], at)) break;  // the rest of the range is not the library's
      }
    }
  }
  ReleaseInReverse(loaded);
}

void ReadFileRanges(const ListPart& part, const PrefetchSettings& settings) {
  for (const ListedFile& listed : part.Files()) {
    platform::WarmFile* file = OpenListed(listed, settings);
    if (!file) continue;
    for (const ByteRange& range : listed.Ranges()) {
      const std::uint64_t end = static_cast<std::uint64_t>(range.offset) + range.length;
      // The last block is cut to the range's end: a range of 5000 bytes is read as 4096 and then
      // 904.
      for (std::uint64_t at = range.offset; at < end; at += kPageBytes) {
        // Read errors change nothing: the cache is warmed where it can be.
        static_cast<void>(platform::ReadFileBlock(file, at, static_cast<std::uint32_t>(std::min<std::uint64_t>(kPageBytes, end - at))));
      }
    }
    platform::CloseWarmFile(file);
  }
}

PrefetchCursor StartOf(const ListPart& part) {
  PrefetchCursor cursor;
  if (part.fileCount > 0 && part.files[0].rangeCount > 0) cursor.left = part.files[0].ranges[0].length;
  return cursor;
}

// Libraries are released when the slice ends, so one that the budget cuts short is loaded again by
// the next slice, and the cursor tells where to go on.
bool TouchLibrarySlice(const ListPart& part, PrefetchCursor& cursor, std::uint64_t budget,
                       const PrefetchSettings& settings) {
  if (budget == 0) return false;
  if (part.fileCount == 0) return true;
  std::vector<platform::WarmLibrary*> loaded;
  std::uint64_t consumed = 0;
  bool done = false;
  while (consumed < budget && !done) {
    const ListedFile& file = part.Files()[cursor.file];
    platform::WarmLibrary* library = LoadListed(file, settings);
    if (library) loaded.push_back(library);
    if (!library) {
      // The skipped bytes are charged as if touched, and setting range to the count makes the step
      // below move to the next file.
      consumed += RemainingBytes(part, cursor);
      cursor.range = file.rangeCount;
    }
    while (library && cursor.range < file.rangeCount && consumed < budget) {
      const ByteRange& range = file.ranges[cursor.range];
      // A range of length 0 has nothing left from the start and is passed without a touch.
      if (cursor.left == 0 || !platform::TouchLibraryPage(library, PositionOf(range, cursor))) {
        consumed += cursor.left;  // a page outside the library ends its range
        NextRange(part, cursor);
        continue;
      }
      consumed += kPageBytes;
      // The last piece of a range may be shorter than a page; the minimum keeps the unsigned count
      // from wrapping below 0.
      cursor.left -= std::min<std::uint64_t>(kPageBytes, cursor.left);
      if (cursor.left == 0) NextRange(part, cursor);
    }
    if (cursor.range >= file.rangeCount) done = NextFile(part, cursor);
  }
  ReleaseInReverse(loaded);
  return done;
}

// Unlike touching, reading charges the bytes asked for, so a last block of 904 counts 904. One
// file is open at a time.
bool ReadFileSlice(const ListPart& part, PrefetchCursor& cursor, std::uint64_t budget,
                   const PrefetchSettings& settings) {
  if (budget == 0) return false;
  if (part.fileCount == 0) return true;
  std::uint64_t consumed = 0;
  bool done = false;
  while (consumed < budget && !done) {
    const ListedFile& listed = part.Files()[cursor.file];
    platform::WarmFile* file = OpenListed(listed, settings);
    if (!file) {
      consumed += RemainingBytes(part, cursor);
      cursor.range = listed.rangeCount;
    }
    while (file && cursor.range < listed.rangeCount && consumed < budget) {
      const ByteRange& range = listed.ranges[cursor.range];
      // Blocks as a whole read makes them, whatever the budget leaves.
      const auto block = static_cast<std::uint32_t>(std::min<std::uint64_t>(kPageBytes, cursor.left));
      if (block > 0) static_cast<void>(platform::ReadFileBlock(file, PositionOf(range, cursor), block));  // errors change nothing
      consumed += block;
      cursor.left -= block;
      if (cursor.left == 0) NextRange(part, cursor);
    }
    platform::CloseWarmFile(file);
    if (cursor.range >= listed.rangeCount) done = NextFile(part, cursor);
  }
  return done;
}

// The touch part is finished before the first read. A slice of kSliceBytes is 64 pages of 4096
// bytes.
void RunListInSlices(const PrefetchList& list, const PrefetchSettings& settings) {
  PrefetchCursor touch = StartOf(list.touch);
  PrefetchCursor read = StartOf(list.read);
  while (!TouchLibrarySlice(list.touch, touch, kSliceBytes, settings)) {
  }
  while (!ReadFileSlice(list.read, read, kSliceBytes, settings)) {
  }
}

std::int32_t RunPrefetchList(std::int32_t number) {
  const PrefetchList* list = FindPrefetchList(number);
  // A number without a list is no error: nothing is done and the answer is the usual 1.
  if (!list) return 1;
  const PrefetchSettings& settings = ModuleSettings();
  switch (list->kind) {
    case ListKind::kRead:
      ReadFileRanges(list->read, settings);
      break;
    case ListKind::kTouchThenRead:
      TouchLibraryPages(list->touch, settings);
      ReadFileRanges(list->read, settings);
      break;
    case ListKind::kTouch:
      TouchLibraryPages(list->touch, settings);
      break;
    case ListKind::kThread:
      return StartPrefetchThread(number == kLowMemoryThreadList ? &PrefetchThreadLow : &PrefetchThreadHigh);
  }
  return 1;
}

std::int32_t StartPrefetchThread(void (*procedure)()) {
  if (gThreadStarted.load()) return 1;
  // The flag is set only after a successful start, which leaves a failed one open to another try.
  if (platform::StartIdleThread(procedure)) gThreadStarted.store(true);
  return 1;
}

void PrefetchThreadLow() {
  if (const PrefetchList* list = FindPrefetchList(kLowMemoryThreadList)) RunListInSlices(*list, ModuleSettings());
}

void PrefetchThreadHigh() {
  if (const PrefetchList* list = FindPrefetchList(kHighMemoryThreadList)) RunListInSlices(*list, ModuleSettings());
}

bool PrefetchThreadStarted() { return gThreadStarted.load(); }

}  // namespace mavo::prefetch

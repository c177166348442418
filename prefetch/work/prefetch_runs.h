#pragma once
// The work of a list: its libraries' pages touched and its files' ranges
// read, at once on the caller's thread, or in slices on the one background
// thread the module ever starts.

#include <cstdint>

#include "prefetch/lists/prefetch_lists.h"
#include "prefetch/work/prefetch_settings.h"

namespace mavo::prefetch {

inline constexpr std::uint32_t kPageBytes = 4096;
inline constexpr std::uint64_t kSliceBytes = 0x40000;
// The most libraries of a touch part loaded at once.
inline constexpr std::uint32_t kMostLibraries = 30;

// The libraries of the part loaded, each range's pages touched (one read a
// 4096 bytes, a range ending at the first page outside the library), then
// released, the last loaded first.
void TouchLibraryPages(const ListPart& part, const PrefetchSettings& settings);
// Each file's ranges read in blocks of 4096 bytes; a file that does not open
// is passed over.
void ReadFileRanges(const ListPart& part, const PrefetchSettings& settings);

// Where a slice of a part goes on: the file, its range and the bytes of that
// range still to come.
struct PrefetchCursor {
  std::uint32_t file = 0;
  std::uint32_t range = 0;
  std::uint64_t left = 0;
};
// At the part's first range.
[[nodiscard]] PrefetchCursor StartOf(const ListPart& part);
// One slice of at most budget bytes (a page touched counts 4096, a library
// that does not load all its ranges, a fault the rest of its range), the
// libraries it loaded released at its end. True when the part is done (the
// cursor is back at its start); a budget of 0 does nothing.
[[nodiscard]] bool TouchLibrarySlice(const ListPart& part, PrefetchCursor& cursor, std::uint64_t budget,
                                     const PrefetchSettings& settings);
[[nodiscard]] bool ReadFileSlice(const ListPart& part, PrefetchCursor& cursor, std::uint64_t budget,
                                 const PrefetchSettings& settings);
// Both parts of a background list, slice after slice.
void RunListInSlices(const PrefetchList& list, const PrefetchSettings& settings);

// The list's work with the module's settings; a background list starts the
// thread. Always 1.
std::int32_t RunPrefetchList(std::int32_t number);
// The background thread, once in the module's life: a second call, also
// after the thread ended, does nothing; a start that failed is tried again.
std::int32_t StartPrefetchThread(void (*procedure)());
void PrefetchThreadLow();
void PrefetchThreadHigh();
[[nodiscard]] bool PrefetchThreadStarted();

}  // namespace mavo::prefetch

#pragma once
// The eleven prefetch lists (1-7 and 10-13), fixed data made from
// tools/data/prefetch_lists.tsv: what each start-up stage warms. A list has a
// touch part (libraries whose pages are touched, ranges from the library's
// load base) and a read part (files whose byte ranges are read), or the two
// parts its background thread walks.

#include <cstddef>
#include <cstdint>
#include <span>

namespace mavo::prefetch {

struct ByteRange {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

// entry: a folder digit ('0' the shared-library folder, '1' the product
// folder) followed by the file's name in that folder.
struct ListedFile {
  const char* entry = "";
  const ByteRange* ranges = nullptr;
  std::uint32_t rangeCount = 0;

  [[nodiscard]] std::span<const ByteRange> Ranges() const { return {ranges, rangeCount}; }
};

struct ListPart {
  const ListedFile* files = nullptr;
  std::uint32_t fileCount = 0;

  [[nodiscard]] std::span<const ListedFile> Files() const { return {files, fileCount}; }
};

// What a run of the list does: its read part; its touch part, then its read
// part; its touch part alone; or both parts on the background thread.
enum class ListKind { kRead, kTouchThenRead, kTouch, kThread };

struct PrefetchList {
  std::int32_t number = 0;
  ListKind kind = ListKind::kRead;
  ListPart touch;
  ListPart read;
};

[[nodiscard]] std::span<const PrefetchList> PrefetchLists();
// The list of the number; null for a number no list has (8, 9 and the rest).
[[nodiscard]] const PrefetchList* FindPrefetchList(std::int32_t number);

}  // namespace mavo::prefetch

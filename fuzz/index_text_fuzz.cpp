// The index text file (words and readings, a tab per level) imported into the
// index word lists, sorted and exported again; and the 300-byte index word
// record decoded from whatever bytes a document holds (selector 1).

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string_view>

#include "editor-control/textstore/index/index_entry_lists.h"
#include "fuzz/fuzz_support.h"

using namespace mavo;
using namespace mavo::ovmavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [selector, rest] = fuzzing::Select(data, size);
  if (selector % 2 == 0) {
    IndexEntryLists lists;
    if (!lists.ReadTextFile(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()))) return 0;
    static_cast<void>(lists.SortEntries());  // the export reads what the sort left either way
    (void)lists.WriteTextFile();
    return 0;
  }
  std::uint8_t record[kIndexEntryRecordSize] = {};
  std::memcpy(record, rest.data(), std::min(rest.size(), sizeof record));
  const IndexEntry entry = DecodeIndexEntry(record);
  std::uint8_t again[kIndexEntryRecordSize] = {};
  EncodeIndexEntry(entry, again);
  fuzzing::Require(DecodeIndexEntry(again).word == entry.word, "an index word does not survive its record");
  return 0;
}

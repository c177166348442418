#pragma once
// What the paste paths of the fragment reader share: a scratch store of the
// target document, a span read with its records, the fragment's fonts taken
// into the target's font table and the paragraph records a fragment starts
// with.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {

class CFontTable;
class CTextStore;

// A temporary store of the target document's table, removed with the holder; raises -7 when it cannot be made.
class ScratchStore {
 public:
  explicit ScratchStore(CTextStoreTable& stores);
  ~ScratchStore();
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;
  CTextStore& Get() { return *store_; }

 private:
  CTextStoreTable& stores_;
  std::uint16_t number_ = 0;
  CTextStore* store_ = nullptr;
};

// The units [start, end) of a store with their records; raises -7.
void ReadSpan(CTextStore& store, std::int32_t start, std::int32_t end, std::u16string& units,
              std::vector<CharAttr>& records);

// The fragment's fonts as the target document's: the same font found or added; raises -2.
class FontMap {
 public:
  FontMap(CFontTable* from, CFontTable* to) : from_(from), to_(to) {}
  std::uint16_t Map(std::uint16_t font);

 private:
  CFontTable* from_;
  CFontTable* to_;
  std::map<std::uint16_t, std::uint16_t> map_;
};

// The paragraph records a character fragment starts with are its source's; the
// pasted characters join the target's paragraph.
void DropLeadingParagraphRecords(std::u16string& units, std::vector<CharAttr>& records);

}  // namespace mavo::ovmavo

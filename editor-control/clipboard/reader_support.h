#pragma once
// What the paste paths of the fragment reader share: a scratch store of the
// target document, a span read with its records, the fragment's fonts and
// styles taken into the target's tables and the paragraph records a
// fragment starts with.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/clipboard/pasted_control_tags.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/key_pair_list.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/transfer_font_map.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CDocumentModel;
class CGroupingFileNameTable;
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

// How one paste's fragment ids became the document's: fonts, style formats
// and page styles.
struct PastedIdMaps {
  CTransferFontMap fonts;
  CKeyPairList styles;
  CKeyPairList pageStyles;
  // An older generation's style key whose name there is a rank name: the
  // document's rank and key. Empty for the current generation.
  std::function<bool(std::uint16_t key, std::pair<int, std::uint16_t>& rank)> olderRank;
};

// The fragment's fonts ("Font") and styles taken into the document's tables
// (version 6 for the current generation, 5 for the older); raises -2 when the
// fonts cannot be read, else the style table's own code (-129: a style of
// the same name that differs).
void ReadFragmentStyleTables(CDocumentModel& model, platform::Storage& fragment, int version, PastedIdMaps& maps);

// Pasted units and their records in the document's numbering: every record's
// style and font, the style and fonts of each paragraph record (an older
// generation's rank style linked to the document's rank), the page style of
// each page-style change.
void RemapPastedIds(std::u16string& units, std::vector<CharAttr>& records, const PastedIdMaps& maps);

// The grouping file names a fragment brings, read into the document's table
// for one paste: kept by Keep, gone with the object otherwise.
class GroupingFileImport {
 public:
  // Raises -2 when the fragment's names cannot be read, -7 without a table for them.
  GroupingFileImport(CDocumentModel& model, platform::Storage& fragment);
  ~GroupingFileImport();
  GroupingFileImport(const GroupingFileImport&) = delete;
  GroupingFileImport& operator=(const GroupingFileImport&) = delete;
  // The document's id for the fragment's: 1, 0 when the fragment brought no
  // such name, -1 when the document keeps no table.
  [[nodiscard]] int Map(std::uint16_t fragmentId, std::uint16_t& id);
  void Keep();

 private:
  CGroupingFileNameTable* names_ = nullptr;
  bool imported_ = false;
  bool kept_ = false;
};

// The paragraph records a character fragment starts with are its source's; the
// pasted characters join the target's paragraph.
void DropLeadingParagraphRecords(std::u16string& units, std::vector<CharAttr>& records);

}  // namespace mavo::ovmavo

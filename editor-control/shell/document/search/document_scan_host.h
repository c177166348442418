#pragma once
// The document's side of the ruby and index passes: the text search, the
// pages of the main text and the index entries. Made on the stack by the
// members that run a pass.

#include "editor-control/elements/text_scan.h"

namespace mavo::ovmavo {

class CIndexEntries;
class CVantorControl;
class CVantorDocument;

class DocumentScanHost final : public TextScanHost {
 public:
  DocumentScanHost(CVantorControl& control, CVantorDocument& document) : control_(control), document_(document) {}

  // The caret's place for CTextScan::Prepare.
  [[nodiscard]] TextScanCaret Caret();

  int FindNext(std::uint16_t part, std::u16string_view text, std::int32_t from, std::int32_t& start,
               std::int32_t& end) override;
  bool NumberedPageOf(std::int32_t position, std::int32_t& page) override;
  void ResetPageLayout() override;
  std::int32_t CountIndexEntries() override;
  bool ReadIndexEntry(std::int32_t index, IndexEntry& out) override;
  void ClearIndexPages(std::int32_t index) override;
  void AddIndexPage(std::int32_t index, std::int16_t page) override;
  void MarkIndexEntryUsed(std::int32_t index) override;

 private:
  CIndexEntries* Entries();

  CVantorControl& control_;
  CVantorDocument& document_;
  CIndexEntries* entries_ = nullptr;
  bool entriesRead_ = false;
};

}  // namespace mavo::ovmavo

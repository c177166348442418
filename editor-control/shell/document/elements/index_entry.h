#pragma once
// One index entry as IIndexEntries hands it out: the entry's number in the
// page-index table (its record is read afresh at every get), the page
// numbers the index table pass gave it and whether it goes into an index
// table. Reference-counted; a macro may hold it past a rebuild of the list.

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

struct IndexEntry;

class CIndexEntry final : public CDocumentChild {
 public:
  CIndexEntry(const CVantorControl& control, std::int32_t number);

  [[nodiscard]] std::int32_t Number() const { return number_; }
  // "IndexEntry" and the number in decimal.
  std::u16string NameText() const;
  std::u16string GetStringText();
  // The first character of the reading, or of the string when the reading is empty.
  char16_t GetHeadCharacter();
  // The level of the record; 0xFFFF when it cannot be read.
  [[nodiscard]] std::int32_t GetLevel();
  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Kept once, at the end.
  void AddPage(std::int16_t page);
  void ClearPages() { pages_.clear(); }
  const std::vector<std::int16_t>& Pages() const { return pages_; }
  // Form 1: ASCII digits and ","; any other: full-width digits and "，".
  static std::u16string FormatPageNumbers(const std::vector<std::int16_t>& pages, std::int32_t form);

  void MemberGetName(Args& args, Value& result);
  void MemberGetString(Args& args, Value& result);
  void MemberGetReading(Args& args, Value& result);
  void MemberPutReading(Args& args, Value& result);
  void MemberGetLevel(Args& args, Value& result);
  void MemberGetParentName(Args& args, Value& result);
  void MemberPutParentName(Args& args, Value& result);
  void MemberGetPageNumbers(Args& args, Value& result);
  void MemberAddPageNumber(Args& args, Value& result);
  void MemberClearPageNumber(Args& args, Value& result);
  void MemberGetEnabled(Args& args, Value& result);
  void MemberPutEnabled(Args& args, Value& result);

 private:
  // Reads the record of the number from the table's current source into the
  // caches; false (the caches as they were) when it cannot be read.
  bool Refresh();

  std::int32_t number_;
  std::u16string string_;
  std::u16string reading_;
  std::u16string parentName_;
  std::int32_t level_ = 0xFFFF;
  std::vector<std::int16_t> pages_;
  bool enabled_ = true;  // a new entry goes into the table
};

const platform::UvraClassInfo& IndexEntryClassInfo();

}  // namespace mavo::ovmavo

#pragma once
// The settings with which an index table is made: IIndexTableSetup (sort and
// page settings) with IFirstLetter (the first-letter headings) and
// IIndexWords (two IIndexWord, each with its ILeaderFormat). Plain values
// read by the index table builder; made with the document's IIndexEntries on
// first request and owned down the tree.

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/editing/index_table.h"
#include "editor-control/elements/index_entry_accessor.h"
#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CLeaderFormat final : public CDocumentChild {
 public:
  // kind, Color, Position, OptionCode.
  enum Field { kKind, kColor, kPosition, kOptionCode, kFieldCount };
  explicit CLeaderFormat(const CVantorControl& control);
  [[nodiscard]] std::int32_t FieldAt(int k) const { return fields_[k]; }
  template <int K>
  void MemberGetField(Args& args, Value& result);
  template <int K>
  void MemberPutField(Args& args, Value& result);

 private:
  std::int32_t fields_[kFieldCount] = {0, 0, 2, 0};
};

class CIndexWord final : public CDocumentChild {
 public:
  enum Field { kPageNumbers, kPageNumberSize, kLeftMargin, kFieldCount };
  // Raises std::bad_alloc when its leader format cannot be made.
  CIndexWord(const CVantorControl& control, int index);
  ~CIndexWord() override;
  CLeaderFormat& GetLeaderFormat() { return *leader_; }
  void ReadFormat(IndexWordFormat& out) const;
  template <int K>
  void MemberGetField(Args& args, Value& result);
  template <int K>
  void MemberPutField(Args& args, Value& result);
  void MemberGetStyleSheetName(Args& args, Value& result);
  void MemberPutStyleSheetName(Args& args, Value& result);
  void MemberGetLeaderFormat(Args& args, Value& result);

 private:
  int index_;
  std::int16_t fields_[kFieldCount] = {2, 1, 0};
  std::u16string styleSheetName_;
  CLeaderFormat* leader_ = nullptr;  // one reference
};

class CIndexWords final : public CDocumentChild {
 public:
  static constexpr int kWordCount = 2;
  explicit CIndexWords(const CVantorControl& control);
  ~CIndexWords() override;
  // 0-based; null past the end.
  CIndexWord* GetWordAt(int i) { return i >= 0 && i < kWordCount ? words_[i] : nullptr; }
  void MemberGetCount(Args& args, Value& result);
  void MemberItem(Args& args, Value& result);
  void MemberNewEnum(Args& args, Value& result);
  [[nodiscard]] std::uint32_t EnumCount() const { return kWordCount; }
  CIndexWord* EnumItem(std::uint32_t i) { return GetWordAt(static_cast<int>(i)); }

 private:
  CIndexWord* words_[kWordCount] = {};
};

class CIndexFirstLetter final : public CDocumentChild {
 public:
  enum Text { kKana, kAlphabet, kNumeral, kSymbol, kOtherCode, kStyleSheet, kTextCount };
  explicit CIndexFirstLetter(const CVantorControl& control);
  // The headings are written with the switch 1 and a sort order other than
  // 0, or with any other non-zero switch.
  void ReadHeadings(std::int16_t sortOrder, IndexHeadingSetup& out) const;
  [[nodiscard]] std::int32_t HasFirstLetter() const { return hasFirstLetter_; }
  void MemberGetHasFirstLetter(Args& args, Value& result);
  void MemberPutHasFirstLetter(Args& args, Value& result);
  void MemberGetArrangement(Args& args, Value& result);
  void MemberPutArrangement(Args& args, Value& result);
  template <int K>
  void MemberGetText(Args& args, Value& result);
  template <int K>
  void MemberPutText(Args& args, Value& result);

 private:
  std::int32_t hasFirstLetter_ = 1;
  std::int16_t arrangement_ = 1;
  std::u16string texts_[kTextCount];
};

class CIndexTableSetup final : public CDocumentChild {
 public:
  enum Field { kSortOrder, kSortCategory, kPage, kFieldCount };
  // Makes the first-letter and index-words objects; raises std::bad_alloc
  // after releasing what was made.
  explicit CIndexTableSetup(const CVantorControl& control);
  ~CIndexTableSetup() override;
  [[nodiscard]] std::int16_t FieldAt(int k) const { return fields_[k]; }
  CIndexFirstLetter* GetFirstLetter() const { return firstLetter_; }
  CIndexWords* GetWords() const { return words_; }
  template <int K>
  void MemberGetField(Args& args, Value& result);
  template <int K>
  void MemberPutField(Args& args, Value& result);
  void MemberGetFirstLetter(Args& args, Value& result);
  void MemberGetIndexWords(Args& args, Value& result);

 private:
  std::int16_t fields_[kFieldCount] = {1, 1, 1};
  CIndexFirstLetter* firstLetter_ = nullptr;  // one reference each
  CIndexWords* words_ = nullptr;
};

class CIndexEntry;

// The index entries in list order, each with the page numbers it keeps,
// as the index table reads them.
class CIndexEntries final : public CDocumentChild, public IndexTableSource, public IndexEntryWatcher {
 public:
  // Longest file name and password the collection keeps.
  static constexpr std::size_t kMaxFileName = 511;
  static constexpr std::size_t kMaxPassword = 63;

  explicit CIndexEntries(const CVantorControl& control);
  ~CIndexEntries() override;
  // The setup, made on first use; null when memory runs out.
  CIndexTableSetup* GetTableSetup();
  void MemberGetIndexTableSetup(Args& args, Value& result);

  // The list made again from the page-index table's current source, in its
  // chain order. With keepPages an entry still there stays the same object
  // with its page numbers; else every entry is new.
  void RebuildEntries(bool keepPages = true);
  // A list once made is made again when the table's entries were replaced
  // as a whole (the document loaded or cleared) since.
  void FollowTable();
  // After index elements were removed: the document's own list is made
  // again (1); with another source nothing happens (0).
  [[nodiscard]] int Refresh() override;
  // An entry set in the text joins the document's own list.
  void OnIndexEntryAdded(std::int32_t number) override;
  [[nodiscard]] std::int32_t GetCount();
  // From 0; null past the end.
  CIndexEntry* GetEntryAt(std::int32_t index) const;
  // The entry whose Name is the text; null when none is.
  CIndexEntry* FindByNameText(const std::u16string& name) const;
  // Adds a page number to entry index (from 0) unless it is kept already.
  void AddPageNumberAt(std::int32_t index, std::int16_t page);
  void SetEnabledAt(std::int32_t index, bool enabled);
  void ClearPageNumbersAt(std::int32_t index);
  // The entry's number in the page-index table (what its elements hold); -1 when it cannot be read.
  [[nodiscard]] std::int32_t NumberAt(std::int32_t index);
  // The enumerator's view: the list as it stands.
  [[nodiscard]] std::uint32_t EnumCount() const { return static_cast<std::uint32_t>(entries_.size()); }
  CIndexEntry* EnumItem(std::uint32_t i) const { return GetEntryAt(static_cast<std::int32_t>(i)); }

  void MemberGetCount(Args& args, Value& result);
  void MemberGetSource(Args& args, Value& result);
  void MemberPutSource(Args& args, Value& result);
  void MemberGetFileName(Args& args, Value& result);
  void MemberAddFromFile(Args& args, Value& result);
  void MemberAddAll(Args& args, Value& result);
  void MemberSort(Args& args, Value& result);
  void MemberItem(Args& args, Value& result);
  void MemberNewEnum(Args& args, Value& result);

  // ---- IndexTableSource
  [[nodiscard]] std::int32_t CountIndexEntries() override {
    FollowTable();
    return static_cast<std::int32_t>(entries_.size());
  }
  [[nodiscard]] bool ReadIndexEntry(std::int32_t index, IndexEntryLine& out) override;
  [[nodiscard]] bool FormatIndexPages(std::int32_t index, std::int32_t form, std::u16string& out) override;
  [[nodiscard]] bool ReadHeadingSetup(IndexHeadingSetup& out) override;
  [[nodiscard]] bool ReadIndexWord(std::int32_t level, IndexWordFormat& out) override;

 private:
  void ReleaseEntries();

  CIndexTableSetup* setup_ = nullptr;  // one reference
  std::vector<CIndexEntry*> entries_;  // one reference each
  std::uint32_t builtFrom_ = 0;        // the table's generation the list was made from; 0 never made
  std::u16string password_;
};

const platform::UvraClassInfo& IndexEntriesClassInfo();
const platform::UvraClassInfo& IndexTableSetupClassInfo();
const platform::UvraClassInfo& FirstLetterClassInfo();
const platform::UvraClassInfo& IndexWordsClassInfo();
const platform::UvraClassInfo& IndexWordClassInfo();
const platform::UvraClassInfo& LeaderFormatClassInfo();

}  // namespace mavo::ovmavo

#pragma once
// The document's search result (ISearchResult): the outcome of the last
// search, replacement or select-all, which the search drivers write and the
// host reads. Made by the document on first need and kept by it.

#include <cstdint>
#include <string>

#include "editor-control/language/search/search_report.h"
#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CSrhResult final : public CDocumentChild, public SearchResultSink {
 public:
  // The packed captures keep at most this many units.
  static constexpr std::size_t kMaxCaptureUnits = 512;

  explicit CSrhResult(const CVantorControl& control);

  // Stores a run's outcome and updates the per-kind found flags.
  void ApplySearchReport(const SearchReport& report) override;
  // Stores a run's outcome only (the per-kind flags and the kind stay).
  void SetOutcome(const SearchReport& report) override;
  void SetStatus(bool found) { status_ = found; }
  void SetPageRowColumn(std::int32_t page, std::int32_t row, std::int32_t column) override;

  [[nodiscard]] bool Status() const { return status_; }
  [[nodiscard]] std::int32_t Start() const { return start_; }
  [[nodiscard]] std::int32_t End() const { return end_; }
  [[nodiscard]] std::int32_t Length() const { return length_; }
  [[nodiscard]] std::uint16_t Part() const { return part_; }

  // 0 String1, 1 String2, 2 String3.
  template <int K>
  void MemberGetString(Args& args, Value& result);
  // The integer fields in member order (see the class table).
  template <int K>
  void MemberGetNumber(Args& args, Value& result);
  // 0 Status, 1 StringStatus, 2 StyleStatus.
  template <int K>
  void MemberGetFlag(Args& args, Value& result);
  template <int K>
  void MemberPutFlag(Args& args, Value& result);
  // Ends the caret's open range on the match and tells the host; 0.
  void MemberSelect(Args& args, Value& result);
  // Hilite, Left, Top, Width, Height: moves the caret to the match.
  void MemberJump(Args& args, Value& result);
  // String: the match becomes the expanded template.
  void MemberReplaceString(Args& args, Value& result);
  // The 32 attribute arguments over the match.
  void MemberReplaceStyle(Args& args, Value& result);

 private:
  [[nodiscard]] std::int32_t NumberAt(int k) const;
  bool& FlagAt(int k);

  std::int32_t style_ = 0;
  bool status_ = false;
  std::int32_t errorPosition_ = 0;
  std::int32_t start_ = 0;
  std::int32_t length_ = 0;
  std::uint16_t part_ = 0;
  std::uint16_t captureCount_ = 0;
  std::u16string captures_;
  std::int32_t end_ = 0;
  std::u16string strings_[3];
  std::int32_t replaceCount_ = 0;
  std::int32_t page_ = 0, row_ = 0, column_ = 0;
  bool stringStatus_ = false;
  bool styleStatus_ = false;
  std::int32_t searchKind_ = 0;
};

const platform::UvraClassInfo& SearchResultClassInfo();

}  // namespace mavo::ovmavo

#pragma once
// The text scanning context of the document-wide ruby and index passes: binds
// to the text that holds the caret, reads it through a window of units and
// changes it through the element editor. Made on the stack by the members
// that run a pass; the text search and the document's index entries are
// reached through the host the caller gives.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;
class CTextElements;
class CTextStore;

// Where the caret stands when a pass starts.
struct TextScanCaret {
  std::uint16_t part = 0;
  int areaKind = 0;            // 2 main, 3 footnote, 4 frame, 9 page decoration
  std::int32_t position = -1;  // -1: the caret's column holds no text
  std::int32_t line = 0;
  std::int32_t column = 0;
};

// What a pass needs from above the elements.
class TextScanHost {
 public:
  virtual ~TextScanHost() = default;
  // The next occurrence of text in the part at or after from, matching rules
  // off: 1 found (start, end one past its last unit), 0 none, -1 a failure.
  [[nodiscard]] virtual int FindNext(std::uint16_t part, std::u16string_view text, std::int32_t from,
                                     std::int32_t& start, std::int32_t& end) = 0;
  // The numbered page of the page that shows a position of the main text; false when none does.
  [[nodiscard]] virtual bool NumberedPageOf(std::int32_t position, std::int32_t& page) = 0;
  // The page layout starts over.
  virtual void ResetPageLayout() = 0;

  // The document's index entries, in their order.
  struct IndexEntry {
    std::u16string name;
    std::u16string word;
    std::int32_t level = 1;
  };
  [[nodiscard]] virtual std::int32_t CountIndexEntries() = 0;
  [[nodiscard]] virtual bool ReadIndexEntry(std::int32_t index, IndexEntry& out) = 0;
  virtual void ClearIndexPages(std::int32_t index) = 0;
  virtual void AddIndexPage(std::int32_t index, std::int16_t page) = 0;
  virtual void MarkIndexEntryUsed(std::int32_t index) = 0;
};

class CTextScan {
 public:
  static constexpr int kModeIndex = 1;
  static constexpr int kModeRuby = 2;
  static constexpr std::int32_t kWindowUnits = 4096;
  // The ruby pass's commands.
  static constexpr std::int32_t kRemoveRuby = 0;
  static constexpr std::int32_t kReplaceRuby = 1;
  static constexpr std::int32_t kAddRuby = 2;

  CTextScan(CEditPublic* edit, TextScanHost& host);
  ~CTextScan();
  CTextScan(const CTextScan&) = delete;
  CTextScan& operator=(const CTextScan&) = delete;

  // Binds to the caret's text and loads the window; false when the caret
  // lies in no text a pass runs on, or its place is past the text.
  [[nodiscard]] bool Prepare(int mode, const TextScanCaret& caret, std::int32_t line, std::int32_t lastLine);
  // After a pass that changed the text: the page layout starts over.
  void Finish();
  // The unit at a position through the window; 0 past the text.
  [[nodiscard]] char16_t UnitAt(std::int32_t position);

  // Occurrences changed.
  [[nodiscard]] std::int32_t SetRubyPass(std::int32_t command, std::u16string_view word, std::u16string_view reading,
                                         bool evenlySpacing, std::int32_t position);
  // A count; -1 on failure.
  [[nodiscard]] std::int32_t IndexEntryPass(std::int32_t pageOffset, std::int32_t pageMode);
  [[nodiscard]] std::int32_t IndexWordPass(std::int32_t pageOffset, std::int32_t pageMode);

  // Ruby helpers; end is one past the stretch.
  [[nodiscard]] bool CanSetRuby(std::int32_t start, std::int32_t end);
  [[nodiscard]] bool InsertRubyElement(std::int32_t start, std::int32_t end, std::uint16_t flagByte,
                                       std::u16string_view reading);
  // Unwraps every element of the type from the outermost element holding
  // start to end; start and end follow. Answers how many went.
  [[nodiscard]] std::int32_t RemoveElementsOfType(std::int32_t& start, std::int32_t& end, std::uint16_t type);
  [[nodiscard]] bool HasMixedSwitch22(std::int32_t start, std::int32_t end);

  [[nodiscard]] std::int32_t ScanStart() const { return scanStart_; }
  [[nodiscard]] std::uint16_t Part() const { return part_; }

 private:
  void LoadWindow(std::int32_t position);
  [[nodiscard]] std::int32_t Step(std::int32_t p, bool& textUnit);
  [[nodiscard]] bool LiesInRuby(std::int32_t start, std::int32_t end);
  // The elements whose headers a walk back from position to its paragraph's start finds open, innermost first.
  void OpenElements(std::int32_t position, std::vector<std::int32_t>& out);
  [[nodiscard]] bool PageOf(std::int32_t position, std::int32_t pageOffset, std::int32_t& page);

  CEditPublic* edit_;
  TextScanHost& host_;
  std::vector<char16_t> window_;
  std::int32_t windowStart_ = 0;
  std::int32_t windowCount_ = 0;
  std::unique_ptr<CTextElements> elements_;
  std::unique_ptr<CEditText> text_;
  CTextStore* store_ = nullptr;
  std::int32_t scanStart_ = -1;
  std::int32_t startLine_ = 0;
  bool updateLines_ = false;
  bool changed_ = false;
  std::uint16_t part_ = 0;
};

}  // namespace mavo::ovmavo

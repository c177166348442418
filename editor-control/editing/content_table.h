#pragma once
// Generated tables: a table of contents (and, in index_table.h, an index
// table) written into the body text at a command's target, one line per
// entry with its leader and page numbers. An automatic table stands between
// two page-control marker lines and the document's flag word says it
// exists, so that it can be found and deleted whole.

#include <cstdint>
#include <memory>
#include <string>

#include "editor-control/editing/edit_location.h"

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;
class EditCommandWorkers;

// A variable space or a leader as the tables write it: {first 16-bit value,
// second 16-bit value, 32-bit value} (a leader's kind, position and colour).
struct SpacingRecord {
  std::int16_t first = 0;
  std::int16_t second = 0;
  std::int32_t value = 0;
};

// One heading of the document's contents.
struct ContentEntryLine {
  std::u16string text;
  std::int32_t pageNumber = 0;
  std::int32_t level = 0;
};

// How the entries of one contents level are written.
struct ContentLevelFormat {
  std::int32_t displayContent = 0;
  std::int32_t pageNumberPosition = 0;
  std::int32_t pageNumberSize = 0;
  std::int32_t rightSpace = 0;  // hundredths of a millimetre
  std::int32_t leaderKind = 0;
  std::int32_t leaderColor = 0;
  std::int32_t leaderPosition = 0;
  std::u16string paragraphStyle;
};

// The contents entries of a document with their six level formats.
class ContentTableSource {
 public:
  virtual ~ContentTableSource() = default;
  [[nodiscard]] virtual std::int32_t CountContentEntries() = 0;
  // Entry index from 0; false past the end.
  [[nodiscard]] virtual bool ReadContentEntry(std::int32_t index, ContentEntryLine& out) = 0;
  // Level 1-6; false for another level.
  [[nodiscard]] virtual bool ReadContentFormat(std::int32_t level, ContentLevelFormat& out) = 0;
};

// The record of command 15: the entries (null: the document's own) and the result.
struct ContentsCommandRecord {
  ContentTableSource* entries = nullptr;
  std::int32_t result = 0;
};

class CGeneratedTable {
 public:
  static constexpr std::int32_t kFailed = 0x01010001;
  static constexpr std::int32_t kNotInBody = 0x01011BF0;
  static constexpr std::int32_t kNoEntries = 0x01011BEE;
  static constexpr std::uint32_t kContentsFlag = 0x100;
  static constexpr std::uint32_t kIndexFlag = 0x200;

  CGeneratedTable(CEditPublic* engine, const CEditLocation& target) : engine_(engine), target_(target) {}
  virtual ~CGeneratedTable() = default;
  CGeneratedTable(const CGeneratedTable&) = delete;
  CGeneratedTable& operator=(const CGeneratedTable&) = delete;

  [[nodiscard]] bool HasTable();
  // Removes the first table found between its markers; 1 with result 0.
  [[nodiscard]] int Delete(std::int32_t& result);
  // Check 300: 0, or kNotInBody.
  [[nodiscard]] std::int32_t CheckCommand();

 protected:
  // Bit 8 or 9 of the document's flag word.
  [[nodiscard]] virtual std::uint32_t TableFlag() const = 0;
  [[nodiscard]] virtual std::uint16_t GetStartKind() const = 0;
  [[nodiscard]] virtual std::uint16_t GetEndKind() const = 0;
  [[nodiscard]] virtual bool IsAutomatic() const = 0;
  [[nodiscard]] virtual std::int32_t GetEntryCount() = 0;
  // False when the entry writes no line.
  [[nodiscard]] virtual bool GetEntryText(std::int32_t entry, std::u16string& out) = 0;
  [[nodiscard]] virtual std::int32_t GetSpaceWidth(std::int32_t entry) = 0;
  [[nodiscard]] virtual bool GetSpaceRecord(std::int32_t entry, SpacingRecord& out) = 0;
  [[nodiscard]] virtual std::int32_t GetPageNumberKind(std::int32_t entry) = 0;
  // The page kind that writes no page numbers.
  [[nodiscard]] virtual std::int32_t NoPageKind() const = 0;
  [[nodiscard]] virtual bool GetPageText(std::int32_t entry, std::u16string& out) = 0;
  [[nodiscard]] virtual bool GetLeaderRecord(std::int32_t entry, SpacingRecord& out) = 0;
  [[nodiscard]] virtual std::u16string GetLevelStyleName(std::int32_t entry) = 0;

  void SetTableFlag(bool on);
  [[nodiscard]] bool IsBodyArea() const;
  // The first line from line 0 that is a page-control line of the kind: the
  // start of that line (the start marker) or its last unit (the end marker).
  [[nodiscard]] bool FindMarkerLine(CEditText& text, std::uint16_t kind, std::int32_t& position, std::int32_t& line);
  // The end marker, then the start marker in front of it, at the start of
  // the position's line; the position moves behind the start marker.
  [[nodiscard]] bool InsertMarkers(CEditText& text, std::int32_t& position);
  // The entry's line at a position; count grows by the units written.
  [[nodiscard]] bool InsertEntryLine(CEditText& text, std::int32_t position, std::int32_t& count,
                                     std::int32_t entry);
  [[nodiscard]] bool ApplyLevelStyle(CEditText& text, std::int32_t position, std::int32_t& count,
                                     std::int32_t entry);
  // The named style format at the paragraph of a position, as EditCommandWorkers::ApplyLineStyle answers.
  [[nodiscard]] int ApplyLineStyle(CEditText& text, std::int32_t position, const std::u16string& name,
                                   std::int32_t& delta);
  // A failed insertion takes the command's open undo step back.
  void UndoInsertion(CEditText& text, std::int32_t line, std::int32_t& result);
  // Where the table goes: the target line made to exist, then the start of
  // its paragraph's first line; -1 when the text cannot be extended.
  [[nodiscard]] std::int32_t PrepareInsertPosition(CEditText& text);
  // A variable space or leader element at a position.
  [[nodiscard]] bool InsertSpacing(CEditText& text, bool leader, std::int32_t position, const SpacingRecord& record,
                                   std::int32_t width);
  // Both element accessors attach at the caret.
  [[nodiscard]] bool AccessorsAttach();
  [[nodiscard]] bool AttachToTarget(CEditText& text);

  CEditPublic* engine_;
  CEditLocation target_;
};

// Hides the caret while a table is written; shown on every way out.
class CaretHidden {
 public:
  explicit CaretHidden(CEditPublic* engine);
  ~CaretHidden();
  CaretHidden(const CaretHidden&) = delete;
  CaretHidden& operator=(const CaretHidden&) = delete;

 private:
  CEditPublic* engine_;
};

class CTocBuilder final : public CGeneratedTable {
 public:
  static constexpr std::uint16_t kStartMarker = 48;
  static constexpr std::uint16_t kEndMarker = 49;

  // entries null: the document's own contents, and the table is automatic.
  CTocBuilder(CEditPublic* engine, const CEditLocation& target, ContentTableSource* entries);
  [[nodiscard]] int Insert(std::int32_t& result);

 protected:
  [[nodiscard]] std::uint32_t TableFlag() const override { return kContentsFlag; }
  [[nodiscard]] std::uint16_t GetStartKind() const override { return kStartMarker; }
  [[nodiscard]] std::uint16_t GetEndKind() const override { return kEndMarker; }
  [[nodiscard]] bool IsAutomatic() const override { return automatic_; }
  [[nodiscard]] std::int32_t GetEntryCount() override;
  [[nodiscard]] bool GetEntryText(std::int32_t entry, std::u16string& out) override;
  [[nodiscard]] std::int32_t GetSpaceWidth(std::int32_t entry) override;
  [[nodiscard]] bool GetSpaceRecord(std::int32_t entry, SpacingRecord& out) override;
  [[nodiscard]] std::int32_t GetPageNumberKind(std::int32_t entry) override;
  [[nodiscard]] std::int32_t NoPageKind() const override { return 3; }
  [[nodiscard]] bool GetPageText(std::int32_t entry, std::u16string& out) override;
  [[nodiscard]] bool GetLeaderRecord(std::int32_t entry, SpacingRecord& out) override;
  [[nodiscard]] std::u16string GetLevelStyleName(std::int32_t entry) override;

 private:
  [[nodiscard]] bool Read(std::int32_t entry, ContentEntryLine& line, ContentLevelFormat& format);

  ContentTableSource* entries_;
  bool automatic_;
};

// Decimal digits of a number; full-width ones when asked.
std::u16string FormatPageNumber(std::int32_t number, bool fullWidth);

}  // namespace mavo::ovmavo

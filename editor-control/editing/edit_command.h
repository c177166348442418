#pragma once
// Numbered edit commands: the caret (or a prepared list of locations) becomes
// command targets, each target runs the command's worker, and the targets go
// again. The workers of other rooms (element accessors, the fragment reader,
// the ruled-line and frame tests) are reached through EditCommandWorkers,
// which the control implements.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "editor-control/common/element_access.h"
#include "editor-control/editing/edit_location.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CEditCaret;
class CEditPublic;
class ContentTableSource;
class IndexTableSource;
class InputUnitClasses;
struct SpacingRecord;
struct RangePrintRequest;
class CEditRange;
class CRangeUnit;

namespace edit_command {
// Command numbers.
inline constexpr std::int32_t kPaste = 0;
inline constexpr std::int32_t kLastFragment = 6;
inline constexpr std::int32_t kInsertAlbumLeaf = 6;
inline constexpr std::int32_t kInsertNumbering = 7;
inline constexpr std::int32_t kInsertFootnote = 8;
inline constexpr std::int32_t kInsertLeader = 9;
inline constexpr std::int32_t kInsertVariableSpace = 10;
inline constexpr std::int32_t kInsertColumns = 11;
inline constexpr std::int32_t kInsertColumnBreak = 12;
inline constexpr std::int32_t kInsertIndexTable = 13;
inline constexpr std::int32_t kDeleteIndexTable = 14;
inline constexpr std::int32_t kInsertTableOfContents = 15;
inline constexpr std::int32_t kDeleteTableOfContents = 16;
inline constexpr std::int32_t kHasContents = 17;
inline constexpr std::int32_t kInsertReferNumbering = 21;
inline constexpr std::int32_t kInsertReferPage = 22;
inline constexpr std::int32_t kCheck = 23;
inline constexpr std::int32_t kChangeCharacterField = 24;
inline constexpr std::int32_t kChangeNumeralField = 25;
inline constexpr std::int32_t kChangeDateField = 26;
inline constexpr std::int32_t kChangeTimeField = 27;
inline constexpr std::int32_t kChangeDocumentInfoField = 28;
inline constexpr std::int32_t kChangePageNumberField = 29;
inline constexpr std::int32_t kCancelEvenlySpacing = 30;
inline constexpr std::int32_t kCancelRuby = 31;
inline constexpr std::int32_t kCancelField = 32;
inline constexpr std::int32_t kCancelIndexEntry = 33;
inline constexpr std::int32_t kInsertMemoField = 34;
inline constexpr std::int32_t kInsertDateField = 35;
inline constexpr std::int32_t kInsertTimeField = 36;
inline constexpr std::int32_t kInsertDocumentInfoField = 37;
inline constexpr std::int32_t kInsertPageNumberField = 38;
inline constexpr std::int32_t kGetColumns = 39;
inline constexpr std::int32_t kOverlayChange = 40;
inline constexpr std::int32_t kInsertDocumentButton = 41;
inline constexpr std::int32_t kInsertHyperlink = 42;
inline constexpr std::int32_t kAccessorFirstOperation = 43;
inline constexpr std::int32_t kAccessorSecondOperation = 44;
inline constexpr std::int32_t kCancelHyperlink = 45;
inline constexpr std::int32_t kLastCommand = 45;
}  // namespace edit_command

// The record of the fragment commands 0-6: the first field is the clipboard
// format (command 0) or the source; the reader's result goes to the second.
struct FragmentCommandRecord {
  std::uint32_t format = 0;
  std::int32_t result = 0;
  void* source = nullptr;
};

// The record of command 23.
struct CommandCheckRecord {
  std::uint32_t code = 0;  // 16 bits in a 32-bit slot
  const std::int32_t* extras = nullptr;
  std::uint32_t extraCount = 0;  // 16 bits in a 32-bit slot
  std::int32_t result = 0;
};

// The short mode and long result of the overlay change.
struct OverlayRecord {
  std::int16_t mode = 0;
  std::int32_t result = 0;
};

// An element accessor attached at a target.
class EditElementAccess {
 public:
  virtual ~EditElementAccess() = default;
  // Nonzero on success; a test writes its answer into the record's result.
  [[nodiscard]] virtual int Run(AccessorOperation op, void* record) = 0;
  // The same over the pieces of a range, for the kinds that walk one.
  [[nodiscard]] virtual int RunOnRange(AccessorOperation op, void* record, CRangeUnit& /*range*/) {
    return Run(op, record);
  }
};

// The workers that live in the rooms beside the engine.
class EditCommandWorkers {
 public:
  virtual ~EditCommandWorkers() = default;
  // An accessor attached at a location; null when it cannot attach. attach
  // false: made without attaching (commands 43 and 44).
  virtual std::unique_ptr<EditElementAccess> MakeAccessor(AccessorKind kind, const CEditLocation& at, bool attach) = 0;
  // A text handed to the accessor of the field at a position of a part,
  // which takes it as the field's value: its answer, 0 for the kinds that
  // take no text and without field accessors.
  [[nodiscard]] virtual int ApplyFieldText(std::uint16_t /*part*/, std::int32_t /*position*/,
                                           std::u16string_view /*text*/) {
    return 0;
  }
  // The fragment reader's result for commands 0-6 (1 success).
  [[nodiscard]] virtual std::int32_t ReadFragment(std::int32_t command, const CEditLocation& at,
                                                  FragmentCommandRecord& record) = 0;
  // The fragment reader's tests 503-505:
  // 0 when the command can run, else an error number.
  [[nodiscard]] virtual std::int32_t FragmentTest(std::int32_t code) = 0;
  // Comments in the text at the caret, whose place at and the position
  // given are: places the comment of a note (1 on success); removes the
  // comment standing there with its note and answers the note, -1 when none
  // stands there.
  [[nodiscard]] virtual int PlaceComment(std::int16_t note, const CEditLocation& at) = 0;
  [[nodiscard]] virtual std::int32_t RemoveCommentAt(std::uint16_t part, std::int32_t position) = 0;
  // The document's own contents entries and index entries for the generated
  // tables; null where the control offers none.
  virtual ContentTableSource* DocumentContentEntries() { return nullptr; }
  virtual IndexTableSource* DocumentIndexEntries() { return nullptr; }
  // The character attribute engine's unit classes, which the input style
  // adapts inserted records by; null where the control offers none.
  virtual const InputUnitClasses* UnitClasses() { return nullptr; }
  // The kind of a frame of the document (1 embedded object, 2 layout box,
  // 3 merge field, 4 figure; 0 no such frame); -1 where the control has no frames.
  [[nodiscard]] virtual std::int32_t FrameKind(std::int32_t /*index*/) { return -1; }
  // A variable space (leader false, with its width in hundredths) or a
  // leader element inserted at a location's position; 1 on success.
  [[nodiscard]] virtual int InsertSpacingElement(bool /*leader*/, const CEditLocation& /*at*/,
                                                 const SpacingRecord& /*record*/, std::int32_t /*width*/) {
    return 0;
  }
  // Gives the paragraph at a position of a part the named style format: 1
  // applied (delta: units its block grew by), 0 no usable style has the name,
  // -1 the record cannot be written.
  [[nodiscard]] virtual int ApplyLineStyle(std::uint16_t /*part*/, std::int32_t /*position*/,
                                           const std::u16string& /*name*/, std::int32_t& delta) {
    delta = 0;
    return 0;
  }
  // The fragment writer over ranges: 1 done, else its negative code (-90
  // where the control has none). Type 0 copy, 1 cut, 2 clear.
  [[nodiscard]] virtual std::int32_t TransferRange(CRangeUnit&, int) { return kNoWriter; }
  [[nodiscard]] virtual std::int32_t TransferRanges(CEditRange&, int) { return kNoWriter; }
  // A block: the check before its cut, its copy, and the clearer's kinds 3-7.
  [[nodiscard]] virtual std::int32_t PrepareBlockCut(CRangeUnit&) { return kNoWriter; }
  [[nodiscard]] virtual std::int32_t CopyBlock(CRangeUnit&) { return kNoWriter; }
  [[nodiscard]] virtual std::int32_t ClearBlock(CRangeUnit&, int) { return kNoWriter; }
  // The style engines: a character or paragraph command over a range, a
  // paragraph command at a location; nonzero when applied, 0 without them.
  [[nodiscard]] virtual int RunRangeStyle(CRangeUnit&, std::int32_t, void*) { return 0; }
  [[nodiscard]] virtual int RunParagraphAt(const CEditLocation&, std::int32_t) { return 0; }
  // The paragraph attribute writer: an attribute operation with its value on
  // the paragraph at a location; nonzero when written, 0 without it.
  [[nodiscard]] virtual int WriteParagraphAttribute(const CEditLocation&, std::int32_t, std::int32_t) { return 0; }
  // The paragraph engine sets one attribute with a value over lines
  // first..last of a part; it answers the first line it set, -1 without it.
  [[nodiscard]] virtual std::int32_t SetParagraphValue(std::uint16_t /*part*/, std::int32_t /*first*/,
                                                       std::int32_t /*last*/, std::int32_t /*attribute*/,
                                                       std::int32_t /*value*/) {
    return -1;
  }
  // The print queue prints the pages of a request; its result, and its
  // error number in error. 0 where the control has no queue.
  [[nodiscard]] virtual int PrintRangePages(const RangePrintRequest& /*request*/, std::int32_t& error) {
    error = 0;
    return 0;
  }
  // The document's SGML mode word (low 4 bits the mode, 0 none).
  [[nodiscard]] virtual std::uint16_t SGMLModeWord() { return 0; }
  // A dragged SGML list item handed to the document's SGML object at a main
  // text position: the units it inserted, -1 without an object or when it refuses.
  [[nodiscard]] virtual std::int32_t InsertDroppedSgmlItem(std::int32_t /*position*/, platform::Storage& /*item*/) {
    return -1;
  }

 protected:
  static constexpr std::int32_t kNoWriter = -90;
};

class CEditTarget {
 public:
  explicit CEditTarget(CEditPublic* engine) : engine_(engine) {}
  virtual ~CEditTarget() = default;

  [[nodiscard]] int TakeCaretLocation(const CEditCaret& caret);
  void SetLocation(const CEditLocation& at) { location_ = at; }
  const CEditLocation& Location() const { return location_; }
  // 1 when the command's worker succeeded at this target.
  [[nodiscard]] int Execute(std::int32_t command, void* record);

 private:
  [[nodiscard]] int RunWorker(std::int32_t command, void* record);
  [[nodiscard]] int RunAccessor(AccessorKind kind, AccessorOperation op, void* record, bool attach = true);
  [[nodiscard]] int RunCheck(CommandCheckRecord& record);
  [[nodiscard]] int RunColumns(std::int32_t command, void* record);
  [[nodiscard]] std::int32_t AccessorTest(AccessorKind kind, std::int32_t which, std::int32_t first,
                                          std::int32_t second);

  CEditLocation location_;
  CEditPublic* engine_;
};

}  // namespace mavo::ovmavo

#pragma once
// The control's side of the edit commands: the element accessors, the
// fragment reader, the ruled-line tests and the comment anchors the editing
// engine reaches through EditCommandWorkers. Their unbuilt work is kept in
// one journal, where tests read the calls and set the answers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/common/work_journal.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/engine_request_log.h"
#include "editor-control/elements/element_accessor.h"

namespace mavo::platform {
class IDataObject;
class IUnknown;
class Storage;
class Stream;
}

namespace mavo::ovmavo {

class CEditDataSource;
class CVantorControl;

// Where a drop put its text: a part and [start, end), start -1 when unknown.
struct DroppedSpan {
  std::uint16_t part = 0;
  std::int32_t start = -1;
  std::int32_t end = -1;
};

// How an embedded object is made from the clipboard: the clipboard format, a
// link instead of a copy, shown as an icon from a file with its index and label.
struct EmbeddedObjectOptions {
  std::uint32_t format = 0;
  bool link = false;
  bool asIcon = false;
  std::u16string iconFile;
  std::int32_t iconIndex = 0;
  std::u16string iconLabel;
  // Paste special: the format is the caller's and nothing falls back to a picture.
  bool special = false;
};

class CControlCommandWorkers final : public EditCommandWorkers, public WorkJournal {
 public:
  explicit CControlCommandWorkers(CVantorControl& control) : control_(control) {}

  // ---- EditCommandWorkers
  std::unique_ptr<EditElementAccess> MakeAccessor(AccessorKind kind, const CEditLocation& at, bool attach) override;
  [[nodiscard]] int ApplyFieldText(std::uint16_t part, std::int32_t position, std::u16string_view text) override;
  [[nodiscard]] std::int32_t ReadFragment(std::int32_t command, const CEditLocation& at,
                                          FragmentCommandRecord& record) override;
  [[nodiscard]] std::int32_t FragmentTest(std::int32_t code) override;
  [[nodiscard]] int PlaceComment(std::int16_t note, const CEditLocation& at) override;
  [[nodiscard]] std::int32_t RemoveCommentAt(std::uint16_t part, std::int32_t position) override;
  ContentTableSource* DocumentContentEntries() override;
  const InputUnitClasses* UnitClasses() override;
  std::int32_t FrameKind(std::int32_t index) override;
  IndexTableSource* DocumentIndexEntries() override;
  [[nodiscard]] int InsertSpacingElement(bool leader, const CEditLocation& at, const SpacingRecord& record,
                                         std::int32_t width) override;
  [[nodiscard]] int ApplyLineStyle(std::uint16_t part, std::int32_t position, const std::u16string& name,
                                   std::int32_t& delta) override;
  [[nodiscard]] std::int32_t TransferRange(CRangeUnit& range, int type) override;
  [[nodiscard]] std::int32_t TransferRanges(CEditRange& list, int type) override;
  [[nodiscard]] std::int32_t PrepareBlockCut(CRangeUnit& range) override;
  // The leaf content of a range: a data object with one reference in *out;
  // 1, or the fragment writer's code.
  [[nodiscard]] std::int32_t CreateRangeDataObject(CRangeUnit& range, platform::IUnknown** out);
  // The frames as an album leaf (CTransferWriter::WriteAlbumLeaf).
  [[nodiscard]] std::int32_t CreateFrameLeaf(const std::vector<std::int32_t>& frames, platform::IUnknown** out);
  // The text export of a part, or with range of the lines of the one listed
  // range, into stream (kinds and codes of CTransferWriter::ExportText): 1,
  // or the writer's code.
  [[nodiscard]] std::int32_t ExportText(platform::Stream& stream, int kind, bool unicode, int columns, bool range);
  // Whole lines of the main part removed (CTransferWriter::BeginLines): 1
  // with the units removed, or the writer's code.
  [[nodiscard]] std::int32_t BeginLines(std::int32_t first, std::int32_t last, std::int32_t& removed);
  // The range saved as a document of its own into storage in the file
  // version's layout (CTransferWriter::SaveRangeToStorage): 1, or the writer's code.
  [[nodiscard]] std::int32_t SaveRangeToStorage(platform::Storage& storage, CRangeUnit& range, int version);
  // The summary's sentences as a fragment storage in out: 1, or the writer's code.
  [[nodiscard]] std::int32_t CopySummary(std::shared_ptr<platform::Storage>& out);
  // A summary copy's fragment at the caret; a transfer result.
  [[nodiscard]] std::int32_t InsertSummary(platform::Storage& fragment);
  [[nodiscard]] std::int32_t CopyBlock(CRangeUnit& range) override;
  [[nodiscard]] std::int32_t ClearBlock(CRangeUnit& range, int kind) override;
  // A block dragged inside this control and dropped at a place (what the
  // drop target calls for a move of its own block): 1 or the reader's code.
  [[nodiscard]] std::int32_t DropBlockMove(platform::IDataObject& data, const CEditLocation& drop);
  // Dragged data of a format dropped at a place (a drop target's paste): 1 or the reader's code.
  [[nodiscard]] std::int32_t PasteDropped(platform::IDataObject& data, const CEditLocation& at, std::uint16_t format);
  // A drop of data in a format at a place with an effect; dragged: this
  // control's range under drag, else null. The span the text took goes to
  // out (start -1 when none). 1 or the reader's code.
  [[nodiscard]] std::int32_t DropContent(platform::IDataObject& data, const CEditLocation& at, std::uint16_t format,
                                         std::uint32_t effect, CRangeUnit* dragged, DroppedSpan& out);
  // This control's character or line range moved by a drag to a place in
  // it, one undo step: 1 or the reader's code.
  [[nodiscard]] std::int32_t DropRangeMove(platform::IDataObject& data, CRangeUnit& dragged, const CEditLocation& at,
                                           DroppedSpan& out);
  // The drag source's side: what a drag of the range offers on source
  // (made when a drop target asks until the source's renderer is emptied),
  // 1 or 0 when it cannot be dragged; and the range removed after it was
  // moved elsewhere, 1 or the writer's code.
  [[nodiscard]] int OfferRangeForDrag(CEditDataSource& source, CRangeUnit& range);
  [[nodiscard]] std::int32_t ClearMovedRange(CRangeUnit& range, bool caret);
  // The frames as one frame fragment on the clipboard: 1 or a transfer code.
  [[nodiscard]] std::int32_t CopyFrames(const std::vector<std::int32_t>& frames);
  // The frames as one frame fragment for a drag: 1 or a transfer code.
  [[nodiscard]] std::int32_t CopyFramesToStorage(const std::vector<std::int32_t>& frames,
                                                 std::shared_ptr<platform::Storage>& out);
  [[nodiscard]] int RunRangeStyle(CRangeUnit& range, std::int32_t command, void* record) override;
  [[nodiscard]] int RunParagraphAt(const CEditLocation& at, std::int32_t command) override;
  [[nodiscard]] int WriteParagraphAttribute(const CEditLocation& at, std::int32_t operation,
                                            std::int32_t value) override;
  [[nodiscard]] std::int32_t SetParagraphValue(std::uint16_t part, std::int32_t first, std::int32_t last,
                                               std::int32_t attribute, std::int32_t value) override;
  [[nodiscard]] int PrintRangePages(const RangePrintRequest& request, std::int32_t& error) override;
  [[nodiscard]] std::uint16_t SGMLModeWord() override;
  [[nodiscard]] std::int32_t InsertDroppedSgmlItem(std::int32_t position, platform::Storage& item) override;
  // How many times the next paste puts the clipboard's content in.
  void SetPasteTimes(std::int32_t times) { pasteTimes_ = times; }
  // The fragment the last copy or cut left for pasting, and its unit.
  const std::u16string& Fragment() const { return fragment_; }
  [[nodiscard]] int FragmentUnit() const { return fragmentUnit_; }
  void KeepFragment(std::u16string text, int unit) {
    fragment_ = std::move(text);
    fragmentUnit_ = unit;
  }

  // ---- WorkJournal
  [[nodiscard]] int Note(std::string_view step, std::string call) override {
    return journal_.RequestCall(step, std::move(call));
  }
  [[nodiscard]] std::int32_t Value(std::string_view name) override { return journal_.Query(name); }

  CEngineRequestLog& Journal() { return journal_; }
  // An accessor of a kind attached at the caret; null when it cannot attach.
  std::unique_ptr<CElementAccessor> AccessorAtCaret(AccessorKind kind);
  // The accessor of a kind that works the text itself, attached at the caret; null when it cannot attach.
  std::unique_ptr<CElementAccessor> KindAccessorAtCaret(AccessorKind kind);
  // Transfer codes of an embedded object's paste.
  static constexpr std::int32_t kObjectPlaced = 1;
  static constexpr std::int32_t kNoObject = -146;
  static constexpr std::int32_t kObjectNotPlaced = -7;
  // An embedded object made from the clipboard (or the dropped data when
  // given) and placed at the caret; one that cannot be placed is deleted again.
  [[nodiscard]] std::int32_t PasteEmbeddedObject(const EmbeddedObjectOptions& options,
                                                 platform::IDataObject* dropped = nullptr);

 private:
  // A fragment writer with the control as its host runs work; out of memory gives -7.
  template <class Work>
  [[nodiscard]] std::int32_t RunWriter(Work&& work);

  CVantorControl& control_;
  CEngineRequestLog journal_;
  std::u16string fragment_;
  int fragmentUnit_ = 0;
  std::int32_t pasteTimes_ = 1;
};

// The control's command workers, made on first use.
[[nodiscard]] CControlCommandWorkers* CommandWorkersOf(CVantorControl& control);

}  // namespace mavo::ovmavo

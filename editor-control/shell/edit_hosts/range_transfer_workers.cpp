// The control's side of the range operations: the fragment writer over the
// engine's ranges with the control as its host, and the style engines over
// ranges.

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/clipboard/edit_data_source.h"
#include "editor-control/clipboard/fragment_host.h"
#include "editor-control/clipboard/transfer_reader.h"
#include "editor-control/clipboard/transfer_text.h"
#include "editor-control/clipboard/transfer_writer.h"
#include "editor-control/converters/rtf_import.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_operation.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/elements/doc_info_field_accessor.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_streams.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/language/sm_iface.h"
#include "editor-control/rendering/print_output.h"
#include "editor-control/shell/core/document_field_renewal.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/view_hosts/fragment_rendering.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/styles/edit_style_engines.h"
#include "platform/com/data_transfer.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

// A copy's snapshot is drawn with the view option of mode 2.
constexpr int kClipboardPictureMode = 2;

// A range fragment's frames enter the table as they were copied; their
// anchors come with the fragment's text, so none is placed at the caret.
class AnchoredPasteTarget final : public CFramePasteTarget {
 public:
  // All references belong to the caller and must live as long as the target. The entered list is
  // extended by InsertFrames, not cleared first.
  AnchoredPasteTarget(CFrameTable& table, platform::Storage& storage, bool extended, bool body,
                      std::vector<std::pair<std::int32_t, std::int32_t>>& entered)
      : table_(table), storage_(storage), extended_(extended), body_(body), entered_(entered) {}
  // One frame with page placement is enough to refuse the whole list when the target is not the
  // main text. Null entries are passed over here; InsertFrames is what rejects them.
  int CheckFrames(const CPastedFrameList& frames) override {
    // A frame that stands at its paragraph's page belongs to the main text.
    constexpr std::int16_t kPagePlacement = 2;
    for (const auto& hint : frames) {
      if (hint && hint->placementType == kPagePlacement && !body_) return kRefusedByKind;
    }
    return kAccepts;
  }
  // Loads the frames and notes which new index each copied frame received. Pairs are formed by
  // position: hints with the indexes 4 and 7 that load as 10 and 11 add (4, 10) and (7, 11). A
  // differing count would pair the wrong frames, so it fails before any pair is added.
  bool InsertFrames(const CPastedFrameList& frames) override {
    std::vector<std::int32_t> pasted;
    // The frames come back in the order their hints were written.
    if (table_.LoadFragment(storage_, extended_, &pasted) != 1 || pasted.size() != frames.size()) return false;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      // The frames are already in the table at this point, and pairs from earlier rounds stay in
      // the list; returning false takes neither back.
      if (!frames[i]) return false;
      entered_.emplace_back(frames[i]->index, pasted[i]);
    }
    return true;
  }

 private:
  CFrameTable& table_;
  platform::Storage& storage_;
  bool extended_;
  bool body_;
  std::vector<std::pair<std::int32_t, std::int32_t>>& entered_;
};

// Gives the transfer reader, writer and text clearer their way into the control. Each worker
// method builds one on the stack for a single call. It holds only references, so whatever must
// outlast the call has to be copied out of it, as FragmentPictureMaker does.
class ControlFragmentHost final : public FragmentHost {
 public:
  ControlFragmentHost(CVantorControl& control, CControlCommandWorkers& workers) : control_(control), workers_(workers) {}
  CDocumentModel* FragmentModel() override { return control_.GetDocumentModel(); }
  [[nodiscard]] std::int32_t WriteFragmentStreams(CTextStore& text, CTextStore* footnotes,
                                                  platform::Storage& storage) override {
    // The qualified name is needed: inside the class the plain name finds this member, which hides
    // the free function. The same holds for the two other forwarding methods that use it.
    return ovmavo::WriteFragmentStreams(control_, text, footnotes, storage);
  }
  [[nodiscard]] std::int32_t WriteSavedRangeStreams(CTextStore& text, CTextStore* footnotes, platform::Storage& storage,
                                                    int version) override {
    return ovmavo::WriteSavedRangeStreams(control_, text, footnotes, storage, version);
  }
  SourceStamp GetSourceStamp() override {
    SourceStamp stamp;
    control_.GetInstanceIdentity(stamp.instance, stamp.process);
    return stamp;
  }
  [[nodiscard]] bool RenderFragmentPicture(platform::Storage& fragment, std::vector<std::uint8_t>& picture,
                                           int mode) override {
    return ovmavo::RenderFragmentPicture(fragment, picture, mode, control_.Parts());
  }
  std::function<bool(platform::Storage&, std::vector<std::uint8_t>&)> FragmentPictureMaker() override {
    // The lambda captures its own copy of the parts instead of this host. The host ends with the
    // worker call that built it, while the returned function may be kept and run later.
    return [parts = control_.Parts()](platform::Storage& fragment, std::vector<std::uint8_t>& picture) {
      return ovmavo::RenderFragmentPicture(fragment, picture, kClipboardPictureMode, parts);
    };
  }
  void KeepFragment(std::u16string text, int unit) override { workers_.KeepFragment(std::move(text), unit); }
  void PlaceCaretAt(std::uint16_t part, std::int32_t position) override {
    CEditCaret* caret = control_.GetEditCaret();
    // A position counts only within its own part, so a caret standing in another part is left
    // alone instead of being sent to an unrelated place.
    if (!caret || caret->GetLocation().PartNumber() != part) return;
    static_cast<void>(caret->JumpToPosition(position, CEditCaret::kPlaceAgain));  // a caret that cannot go stays
  }
  bool GetCaretPlace(CEditLocation& out) override {
    CEditCaret* caret = control_.GetEditCaret();
    if (!caret) return false;
    out = caret->GetLocation();
    return true;
  }
  void PlaceCaretAtColumn(std::uint16_t part, std::int32_t line, std::int32_t column) override {
    CEditCaret* caret = control_.GetEditCaret();
    if (!caret || caret->GetLocation().PartNumber() != part) return;
    // SetLocation takes the column before the line, the reverse of this method's own parameters.
    static_cast<void>(caret->SetLocation(column, line, CEditCaret::kPlaceAgain));  // a caret that cannot go stays
  }
  std::unique_ptr<LoadedFragment> LoadFragment(platform::Storage& fragment, int version) override {
    return LoadFragmentDocument(fragment, version, control_.Parts());
  }
  // Copies the bytes into a memory stream because the importer reads from a stream. Failures to
  // create, fill or rewind it are all reported as kMemory; after that the importer's own code is
  // returned.
  [[nodiscard]] std::int32_t ImportRtfFragment(std::span<const std::uint8_t> rtf, platform::Storage& target) override {
    std::shared_ptr<platform::Stream> stream;
    if (platform::Failed(platform::CreateMemoryStream(&stream)) || !stream) return transfer::kMemory;
    // An empty span may have a null data pointer, so nothing is written for it and the importer
    // gets an empty stream.
    if (!rtf.empty() && platform::Failed(stream->Write(rtf.data(), static_cast<std::uint32_t>(rtf.size())))) {
      return transfer::kMemory;
    }
    // Writing leaves the position behind the last byte; without the return to 0 the importer would
    // start at the end and find no text.
    if (platform::Failed(stream->Seek(0, platform::SeekOrigin::Set))) return transfer::kMemory;
    return ImportRtf(*stream, target);
  }
  [[nodiscard]] std::int32_t WriteFrameStreams(const std::vector<std::int32_t>& frames, platform::Storage& storage,
                                               std::uint32_t& modes, int version) override {
    constexpr int kOlderVersion = 5;
    CFrameTable* table = control_.GetDocumentFrameTable();
    if (!table) return transfer::kInconsistent;
    // Version 5 passes false for the second last but one argument and any other version passes
    // true. Only a result of 1 counts as done; every other result becomes kWriteFailure, so the
    // table's own code is lost here.
    return table->SaveFrameList(frames, storage, version != kOlderVersion, modes) == 1 ? transfer::kDone
                                                                                       : transfer::kWriteFailure;
  }
  // Enters frames through the controller's own paste and hands back their new indexes, in contrast
  // to EnterAnchoredFrames, which pairs old and new ones. Without an engine or a frame controller
  // it gives kTargetRefused before touching the storage.
  [[nodiscard]] std::int32_t PasteFrames(platform::Storage& storage, bool extended,
                                         std::vector<std::int32_t>& pasted) override {
    CEditPublic* edit = control_.GetEditPublic();
    CFrameController* frames = edit ? CFrameController::Of(edit->GetFrameController()) : nullptr;
    if (!frames) return transfer::kTargetRefused;
    // What was entered goes with the reader's undo mark when a frame finds no place.
    int error = 0;
    return frames->PasteFragment(storage, extended, pasted, error) ? transfer::kDone : error;
  }
  // Fills the list with pairs of copied index and new index through AnchoredPasteTarget. After a
  // failure the list may already hold some pairs, so it means something only together with kDone.
  [[nodiscard]] std::int32_t EnterAnchoredFrames(platform::Storage& storage, bool extended, bool body,
                                                 std::vector<std::pair<std::int32_t, std::int32_t>>& frames) override {
    CEditPublic* edit = control_.GetEditPublic();
    CFrameController* controller = edit ? CFrameController::Of(edit->GetFrameController()) : nullptr;
    CFrameTable* table = control_.GetDocumentFrameTable();
    if (!controller || !table) return transfer::kTargetRefused;
    AnchoredPasteTarget target(*table, storage, extended, body, frames);
    // Frames entered before a failure go with the reader's undo mark.
    int error = 0;
    return controller->PasteFrames(storage, target, 0, 0, error) ? transfer::kDone : error;
  }
  void RenewPastedFields(CTextStore& text) override {
    BindDocumentFile(control_);
    // The call requires this count as an output; nothing here reads it.
    std::int32_t changed = 0;
    // a field that cannot be renewed keeps its text
    static_cast<void>(CDocInfoFieldAccessor::DocumentBound(control_.GetDocumentModel())
                          .RenewInText(text, CDocInfoFieldAccessor::kDocumentInformation |
                                                 CDocInfoFieldAccessor::kCurrentDateTime,
                                       changed));
  }
  [[nodiscard]] std::uint32_t DocumentStateFlags() override { return control_.GetDocumentStateFlags(); }
  bool FillSummaryArray(std::vector<std::pair<std::int32_t, std::int32_t>>& out) override {
    CSmIFace* summarizer = control_.GetSummarizer();
    // Runs are gathered in a local list first, so a missing summarizer or an unfinished summary
    // leaves out untouched. On success they are appended to what out already holds, each as a pair
    // of start and end.
    std::vector<CSmIFace::LevelRun> runs;
    if (!summarizer || summarizer->FillSummaryArray(runs) != CSmIFace::kCodeDone) return false;
    for (const CSmIFace::LevelRun& run : runs) out.emplace_back(run.start, run.end);
    return true;
  }

 private:
  CVantorControl& control_;
  CControlCommandWorkers& workers_;
};

}  // namespace

// Out of memory inside a writer passes on after its clean-up and ends here.
template <class Work>
std::int32_t CControlCommandWorkers::RunWriter(Work&& work) {
  // The host is declared before the writer that is given it. Locals are destroyed in reverse
  // order, so the host is still there while the writer is torn down; the methods that build a
  // reader keep the same order.
  ControlFragmentHost host(control_, *this);
  CTransferWriter writer(control_.GetEditPublic(), host);
  try {
    // The result of the work goes back unchanged. Only bad_alloc is turned into a code; any other
    // exception travels on to the caller.
    return work(writer);
  } catch (const std::bad_alloc&) {
    return transfer::kMemory;
  }
}

std::int32_t CControlCommandWorkers::ReadFragment(std::int32_t command, const CEditLocation& at,
                                                  FragmentCommandRecord& record) {
  ControlFragmentHost host(control_, *this);
  CTransferReader reader(control_.GetEditPublic(), host);
  try {
    // Command 0 pastes by clipboard format, so the format is narrowed to 16 bits and the paste
    // count kept in this object goes along. Every other command goes to Read, which gets the
    // format at full width and the record's source instead.
    if (command == 0) return reader.PasteByFormat(at, static_cast<std::uint16_t>(record.format), pasteTimes_);
    return reader.Read(command, record.format, at, record.source);
  } catch (const std::bad_alloc&) {
    return transfer::kMemory;
  }
}

// The dry run of a paste at the caret.
std::int32_t CControlCommandWorkers::FragmentTest(std::int32_t code) {
  CEditCaret* caret = control_.GetEditCaret();
  // The code is mapped for the paste kind here, while InsertSummary returns the plain transfer
  // code for the same lack of a caret. Callers must not compare the two results directly.
  if (!caret) return MapTransferError(transfer::kInconsistent, CTransferReader::kPasteKind);
  ControlFragmentHost host(control_, *this);
  CTransferReader reader(control_.GetEditPublic(), host);
  return reader.Test(code, caret->GetLocation());
}

std::int32_t CControlCommandWorkers::BeginLines(std::int32_t first, std::int32_t last, std::int32_t& removed) {
  // Capturing by reference is sound in this and the similar lambdas below because RunWriter runs
  // the work before it returns and does not keep it.
  return RunWriter([&](CTransferWriter& w) { return w.BeginLines(first, last, removed); });
}

std::int32_t CControlCommandWorkers::InsertSummary(platform::Storage& fragment) {
  CEditCaret* caret = control_.GetEditCaret();
  // The summary goes in at the caret, so without one there is no target, and the storage is not
  // read.
  if (!caret) return transfer::kInconsistent;
  ControlFragmentHost host(control_, *this);
  CTransferReader reader(control_.GetEditPublic(), host);
  return reader.InsertSummaryStorage(fragment, caret->GetLocation());
}

std::int32_t CControlCommandWorkers::SaveRangeToStorage(platform::Storage& storage, CRangeUnit& range, int version) {
  return RunWriter([&](CTransferWriter& w) { return w.SaveRangeToStorage(storage, range, version); });
}

std::int32_t CControlCommandWorkers::CopySummary(std::shared_ptr<platform::Storage>& out) {
  return RunWriter([&](CTransferWriter& w) { return w.CopySummary(out); });
}

std::int32_t CControlCommandWorkers::TransferRange(CRangeUnit& range, int type) {
  return RunWriter([&](CTransferWriter& w) { return w.TransferRange(range, type); });
}

std::int32_t CControlCommandWorkers::TransferRanges(CEditRange& list, int type) {
  return RunWriter([&](CTransferWriter& w) { return w.TransferRanges(list, type); });
}

std::int32_t CControlCommandWorkers::CreateFrameLeaf(const std::vector<std::int32_t>& frames,
                                                     platform::IUnknown** out) {
  return RunWriter([&](CTransferWriter& w) { return w.WriteAlbumLeaf(frames, out); });
}

std::int32_t CControlCommandWorkers::CreateRangeDataObject(CRangeUnit& range, platform::IUnknown** out) {
  return RunWriter([&](CTransferWriter& w) { return w.CreateRangeDataObject(range, out); });
}

std::int32_t CControlCommandWorkers::ExportText(platform::Stream& stream, int kind, bool unicode, int columns,
                                              bool range) {
  // With no range asked for, the writer receives a null unit, and neither the caret nor the range
  // list is touched.
  if (!range) return RunWriter([&](CTransferWriter& w) { return w.ExportText(stream, kind, unicode, columns, static_cast<CRangeUnit*>(nullptr)); });
  CEditPublic* engine = control_.GetEditPublic();
  CEditCaret* caret = control_.GetEditCaret();
  // The caret's range is ended before the list is read, so the count below is taken after whatever
  // that changes. Keep this order.
  if (caret) caret->EndRange();
  CEditRange* list = engine ? engine->GetRangeList() : nullptr;
  // Exactly one range can be exported. With none, or with two or more, the pointer stays null and
  // the call ends in kInconsistent before anything reaches the stream.
  CRangeUnit* one = list && list->Count() == 1 ? list->GetRange(0, true) : nullptr;
  if (!one) return transfer::kInconsistent;
  return RunWriter([&](CTransferWriter& w) { return w.ExportText(stream, kind, unicode, columns, one); });
}

// Only checks the range; the copying and clearing of a block are the separate calls CopyBlock and
// ClearBlock.
std::int32_t CControlCommandWorkers::PrepareBlockCut(CRangeUnit& range) {
  return RunWriter([&](CTransferWriter& w) { return w.CheckBlockRange(range); });
}

std::int32_t CControlCommandWorkers::CopyBlock(CRangeUnit& range) {
  return RunWriter([&](CTransferWriter& w) { return w.CopyBlock(range); });
}

std::int32_t CControlCommandWorkers::ClearBlock(CRangeUnit& range, int kind) {
  // Clearing works through CTransferText and not through a writer, so RunWriter does not fit and
  // its handling of bad_alloc is repeated here.
  ControlFragmentHost host(control_, *this);
  CTransferText clearer(control_.GetEditPublic(), host);
  try {
    return clearer.ClearBlock(range, kind);
  } catch (const std::bad_alloc&) {
    return transfer::kMemory;
  }
}

std::int32_t CControlCommandWorkers::DropBlockMove(platform::IDataObject& data, const CEditLocation& drop) {
  ControlFragmentHost host(control_, *this);
  CTransferReader reader(control_.GetEditPublic(), host);
  return reader.DropBlockMove(data, drop);
}

std::int32_t CControlCommandWorkers::CopyFrames(const std::vector<std::int32_t>& frames) {
  // The transfer type is fixed to kCopy. CopyFramesToStorage below takes the same list but hands
  // the storage to the caller through out.
  return RunWriter([&](CTransferWriter& w) { return w.TransferFrames(frames, transfer::kCopy); });
}

std::int32_t CControlCommandWorkers::CopyFramesToStorage(const std::vector<std::int32_t>& frames,
                                                         std::shared_ptr<platform::Storage>& out) {
  return RunWriter([&](CTransferWriter& w) { return w.CopyFramesToStorage(frames, out); });
}

std::int32_t CControlCommandWorkers::PasteDropped(platform::IDataObject& data, const CEditLocation& at,
                                                  std::uint16_t format) {
  ControlFragmentHost host(control_, *this);
  CTransferReader reader(control_.GetEditPublic(), host);
  return reader.PasteDropped(data, at, format);
}

// The dragged range is passed on as a pointer without a test, whereas DropRangeMove takes a
// reference and so cannot be called without one.
std::int32_t CControlCommandWorkers::DropContent(platform::IDataObject& data, const CEditLocation& at,
                                                 std::uint16_t format, std::uint32_t effect, CRangeUnit* dragged,
                                                 DroppedSpan& out) {
  ControlFragmentHost host(control_, *this);
  CTransferReader reader(control_.GetEditPublic(), host);
  CTransferReader::DropSpan span;
  const std::int32_t code = reader.DropContent(data, at, format, effect, dragged, span);
  // Turns the reader's span into this class's own type, so callers need not know the reader. It is
  // written whatever the code says; check the code before using the span. DropRangeMove does the
  // same.
  out = {span.part, span.start, span.end};
  return code;
}

std::int32_t CControlCommandWorkers::DropRangeMove(platform::IDataObject& data, CRangeUnit& dragged,
                                                   const CEditLocation& at, DroppedSpan& out) {
  ControlFragmentHost host(control_, *this);
  CTransferReader reader(control_.GetEditPublic(), host);
  CTransferReader::DropSpan span;
  const std::int32_t code = reader.DropRangeMove(data, dragged, at, span);
  out = {span.part, span.start, span.end};
  return code;
}

std::int32_t CControlCommandWorkers::ClearMovedRange(CRangeUnit& range, bool caret) {
  return RunWriter([&](CTransferWriter& w) { return w.ClearMovedRange(range, caret); });
}

// The renderings are made from the range while the drag runs; the caller
// empties the renderer when it is over.
int CControlCommandWorkers::OfferRangeForDrag(CEditDataSource& source, CRangeUnit& range) {
  // Returns 1 only if the source was offered the range and also has its renderer, and 0 otherwise.
  // The range is not copied for the drag.
  constexpr std::uint16_t kTagEditing = 2;
  // Only the low four bits of the mode word are compared: 0x12 gives 2 and sets the marker, while
  // 0x21 gives 1 and does not.
  const bool marker = (SGMLModeWord() & 0xF) == kTagEditing;
  const std::int32_t offered = RunWriter([&](CTransferWriter& w) { return w.OfferRangeForDrag(source, range, marker); });
  // When the writer does not answer with 1, the source is left without a renderer from this call.
  if (offered != 1) return 0;
  CRangeUnit* dragged = &range;
  // The lambda outlives this call and holds plain pointers to this object and to the range. Both
  // must stay alive until the caller empties the renderer, or a late request would read a range
  // that is gone.
  source.SetDragRenderer([this, dragged](std::uint16_t format, platform::StgMedium& medium) {
    if (format == platform::CF_TEXT) {
      // Plain text is handed over as global memory and every other format as a storage. The
      // medium's type must match the member that is filled, since the receiver reads and frees the
      // medium by it.
      medium.tymed = platform::TYMED_HGLOBAL;
      // Each request gets a fresh writer and host through RunWriter, as those of the offer are
      // long gone. Lack of memory becomes a code there and does not escape into the drag as
      // bad_alloc.
      return RunWriter([&](CTransferWriter& w) { return w.CopyRangeToText(*dragged, medium.global); }) == 1;
    }
    medium.tymed = platform::TYMED_ISTORAGE;
    return RunWriter([&](CTransferWriter& w) { return w.CopyRangeToStorage(*dragged, medium.storage); }) == 1;
  });
  return 1;
}

// Character commands go over the range's span, paragraph commands over its lines.
int CControlCommandWorkers::RunRangeStyle(CRangeUnit& range, std::int32_t command, void* value) {
  // The normalized ends put the earlier place first, whichever way the range was made. Only the
  // low end's part number is used for paragraphs, so the range has to lie within one part.
  const CEditLocation& low = range.NormalizedStart();
  const CEditLocation& high = range.NormalizedEnd();
  if (range_op::IsParagraphCommand(command)) {
    CEditParagraph paragraphs(*this, control_.GetEditPublic());
    return paragraphs.Apply(command, low.PartNumber(), low.line, high.line, value);
  }
  CEditAttrText characters(control_.GetEditPublic());
  return characters.RunRangeCode(range, command, value);
}

int CControlCommandWorkers::RunParagraphAt(const CEditLocation& at, std::int32_t command) {
  CEditParagraph paragraphs(*this, control_.GetEditPublic());
  // First and last line are the same, so the command covers just the line of the place. No value
  // is given, which leaves Apply its default.
  return paragraphs.Apply(command, at.PartNumber(), at.line, at.line);
}

int CControlCommandWorkers::WriteParagraphAttribute(const CEditLocation& at, std::int32_t operation,
                                                    std::int32_t value) {
  CEditParagraph paragraphs(*this, control_.GetEditPublic());
  return paragraphs.Write(operation, at.PartNumber(), at.line, value);
}

std::int32_t CControlCommandWorkers::SetParagraphValue(std::uint16_t part, std::int32_t first, std::int32_t last,
                                                      std::int32_t attribute, std::int32_t value) {
  CEditParagraph paragraphs(*this, control_.GetEditPublic());
  // The attribute leads in ApplyValue's parameters although it comes fourth here; mind the order,
  // as the compiler would accept swapped integers.
  return paragraphs.ApplyValue(attribute, part, first, last, value);
}

// The range's breaks are taken back right after, so it prints at once.
int CControlCommandWorkers::PrintRangePages(const RangePrintRequest& request, std::int32_t& error) {
  // Cleared first, so without a print queue the caller gets 0 together with error 0. A result of 0
  // therefore does not have to come with an error code.
  error = 0;
  CPrintOutput* output = control_.GetPrintQueue();
  if (!output) return 0;
  // Members not assigned below keep the record's own defaults. The request's flags are compared
  // with 0, so any non-zero value switches them on.
  PrintSettingsRecord s;
  s.kind = PrintSettingsRecord::kKindDocument;
  s.from = request.firstPage;
  s.to = request.lastPage;
  s.copies = request.copies;
  s.simplePrint = request.simplePrint != 0;
  s.initialPageNumber = request.initialPageNumber;
  s.addPageNumber = request.addPageNumber != 0;
  s.objectPage = request.objectPage;
  s.reversePrint = request.reversePrint != 0;
  s.fieldPrint = request.fieldPrint;
  s.fillRangeMode = request.fillRangeMode;
  s.fromRecord = request.fromRecord;
  s.toRecord = request.toRecord;
  s.printToFile = request.printToFile != 0;
  const int result = output->Start(s, request.foreground != 0 ? CPrintOutput::kModeForeground
                                                              : CPrintOutput::kModeBackground,
                                   PrintOffsets{});
  // Read after Start so that it reflects this attempt; it is filled in on success and failure
  // alike.
  error = output->GetPrintError();
  return result;
}

}  // namespace mavo::ovmavo

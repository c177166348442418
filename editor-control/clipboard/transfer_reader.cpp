/*
 * Brings outside content into the document: clipboard and dropped data objects, fragment storages
 * and text streams. Entry points work inside Run, which turns a CpErrorCode into a result, rolls
 * back to the undo mark if one was put, and calls CleanUp. PasteFrom sorts a data object by
 * format. PasteFragment loads a fragment, fits its units and records to the target in scratch
 * stores, and then has ComputeInsertPosition, InsertIntoTarget and FinishInsertedLines change the
 * target's text. One Target travels through these steps and moves past what went in, so a
 * repetition goes on where the last one ended.
 */
#include "editor-control/clipboard/transfer_reader.h"

#include <algorithm>
#include <map>
#include <new>
#include <string>
#include <utility>

#include "editor-control/clipboard/copy_line_text.h"
#include "editor-control/clipboard/fragment_host.h"
#include "editor-control/clipboard/fragment_storage.h"
#include "editor-control/clipboard/keisen_transfer_pass.h"
#include "editor-control/clipboard/plain_text_import.h"
#include "editor-control/clipboard/reader_support.h"
#include "editor-control/clipboard/span_copier.h"
#include "editor-control/clipboard/transfer_writer.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/correction_marks.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_small_services.h"
#include "editor-control/editing/group_paper.h"
#include "editor-control/editing/line_widths.h"
#include "editor-control/editing/note_part_changes.h"
#include "editor-control/editing/paste_format.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/footnote_texts.h"
#include "editor-control/model/model_parts.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/tables/note_table.h"
#include "editor-control/textstore/tables/tracked_range_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/com/clipboard.h"
#include "platform/com/com_ptr.h"
#include "platform/com/data_transfer.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

using namespace transfer;

constexpr std::size_t kPropertyWords = 13;
// What the storage library answers for a stream it does not find.
constexpr platform::HRESULT kLibraryNotFound = platform::MakeResult(0x800F0000);
// A link element's id stands first in its payload.
constexpr std::int32_t kLinkIdOffset = 8;
// A control tag's head: its subtype, then its value, low word first.
constexpr std::int32_t kPageControlHeadUnits = 7;
constexpr std::size_t kPageControlSubtypeUnit = 4;
constexpr std::size_t kPageControlValueUnit = 5;
// Indices of the engine's registered formats.
constexpr int kDocumentObject = 0;
constexpr int kBlockObject = 1;
constexpr int kFrameObject = 2;
constexpr int kOldDocument = 3;
constexpr int kOldBlock = 4;
constexpr int kRichText = 7;

bool Missing(platform::HRESULT hr) { return hr == platform::STG_E_FILENOTFOUND || hr == kLibraryNotFound; }

// While a drop goes in, a listed range that begins at the drop place stays
// behind the new text instead of taking it in.
class StartsStayBehind {
 public:
  // The old flags are kept whole, so the destructor restores exactly what was set before, even if
  // the bit was already on. A null table makes the object do nothing.
  explicit StartsStayBehind(CTrackedRangeTable* table) : table_(table), flags_(table ? table->GetFlags() : 0) {
    if (table_) table_->SetFlags(flags_ | CTrackedRangeTable::kInsertAtStartMoves);
  }
  ~StartsStayBehind() {
    if (table_) table_->SetFlags(flags_);
  }
  StartsStayBehind(const StartsStayBehind&) = delete;
  StartsStayBehind& operator=(const StartsStayBehind&) = delete;

 private:
  CTrackedRangeTable* table_;
  std::uint32_t flags_;
};

// A tracked range given back on every way out.
class TrackedRangeHold {
 public:
  // The range must already be in the table; the hold only takes it out again.
  TrackedRangeHold(CTrackedRangeTable& table, std::int32_t id) : table_(table), id_(id) {}
  ~TrackedRangeHold() { static_cast<void>(table_.RemoveRange(id_)); }  // one the edits took is gone already
  TrackedRangeHold(const TrackedRangeHold&) = delete;
  TrackedRangeHold& operator=(const TrackedRangeHold&) = delete;

 private:
  CTrackedRangeTable& table_;
  std::int32_t id_;
};

// A fragment's units and records put into a scratch store to be worked on there.
void FillScratch(CTextStore& work, const std::u16string& units, const std::vector<CharAttr>& records) {
  // Units and records run in parallel, one record per unit. Callers read the result back up to
  // Count() - 1, which leaves out the store's own last unit.
  const auto count = static_cast<std::int32_t>(units.size());
  if (count > 0 && work.InsertUnits(0, count, units.data(), records.data()) != count) throw CpErrorCode(kMemory);
}

}  // namespace

// Reads how a fragment is to be pasted from a stream of 13 words. A stream found under neither
// name is no error: the unit then becomes whole lines or characters as the caller asks, and the
// other properties keep their defaults.
PasteProperties ReadPasteProperties(platform::Storage& storage, bool wholeLinesWhenMissing) {
  PasteProperties p;
  StreamPtr stream;
  platform::HRESULT hr = StorageOpenStream(storage, "PasteProperty", kStreamOpenMode, &stream);
  // The second spelling is tried only when the first is missing. Any other failure is kept in hr
  // and ends as kUnreadable below.
  if (Missing(hr)) hr = StorageOpenStream(storage, "PastePropaties", kStreamOpenMode, &stream);
  if (Missing(hr)) {
    p.unit = wholeLinesWhenMissing ? kLineUnit : 0;
    return p;
  }
  std::uint8_t bytes[kPropertyWords * 2] = {};
  std::uint32_t done = 0;
  if (platform::Failed(hr) || !stream || platform::Failed(StreamRead(*stream, bytes, sizeof bytes, &done)) ||
      done != sizeof bytes) {
    throw CpErrorCode(kUnreadable);
  }
  // Words are stored high byte first: the bytes 01 02 give 0x0102, which is 258.
  const auto word = [&](std::size_t i) { return static_cast<std::uint16_t>((bytes[2 * i] << 8) | bytes[2 * i + 1]); };
  p.unit = word(0);
  // Read as signed because it can carry a negative transfer code: 0xFFA5 becomes -91.
  // PasteFragment raises this value as it stands when a move inside the control finds it is not
  // kDone.
  p.completeness = static_cast<std::int16_t>(word(5));
  p.lineEndKind = word(6);
  p.ruledLines = word(7) != 0;
  p.ruledLineWidth = word(8);
  p.ruledLineMaxWidth = word(9);
  p.modeTwoFrames = word(kFrameModeTwoWord) != 0;
  p.modeOneFrames = word(kFrameModeOneWord) != 0;
  constexpr std::size_t kRuledLineDataWord = 12;
  p.ruledLineData = word(kRuledLineDataWord) != 0;
  // An unknown unit is refused like any failure, so the paste is rolled back.
  const bool known = p.unit <= 4 || p.unit == 6 || p.unit == 7 || p.unit == kBlockUnit || p.unit == kFrameUnit;
  if (!known) throw CpErrorCode(kUnknownUnit);
  return p;
}

CTransferReader::CTransferReader(CEditPublic* edit, FragmentHost& host) : edit_(edit), host_(&host) {}

CTransferReader::~CTransferReader() = default;

// Puts the per-run state back so that one run cannot colour the next: an internalMove_ left on
// would make a later plain paste demand a complete fragment. lastSpan_ is not touched here;
// PasteFrom clears it at its start.
void CTransferReader::CleanUp() {
  text_.reset();
  internalMove_ = false;
  data_ = nullptr;
  rtf_ = false;
  olderGeneration_ = false;
  targetPageStyleTag_ = false;
  moreToCome_ = false;
  tagTarget_ = {};
  pastedTags_ = {};
}

// The older generation's style streams are of the previous layout version.
int CTransferReader::StyleVersion() const { return olderGeneration_ ? 5 : 6; }

// Its texts are of the previous stream version too.
int CTransferReader::TextVersion() const { return olderGeneration_ ? 5 : 6; }

// Raises kMemory without a document or its text store table, so callers use the returned model's
// table without testing it again.
CDocumentModel& CTransferReader::Model() {
  CDocumentModel* model = host_ ? host_->FragmentModel() : nullptr;
  if (!model || !model->GetTextStoreTable()) throw CpErrorCode(kMemory);
  return *model;
}

// Sends a command to its entry point. The source pointer is untyped and is cast by the command
// alone: a data object for 6, a storage for 1 and 2, a stream for 3 to 5. The caller must pass the
// matching kind. Command 0 reads the clipboard and ignores the source. An unknown command or a
// null source where one is needed answers kInconsistent.
std::int32_t CTransferReader::Read(std::int32_t command, std::uint32_t format, const CEditLocation& at,
                                   void* source) {
  constexpr std::int32_t kPasteCommand = 0;
  constexpr std::int32_t kAlbumLeafCommand = 6;
  if (host_ && edit_ && command == kPasteCommand) return PasteByFormat(at, static_cast<std::uint16_t>(format), 1);
  if (host_ && edit_ && command == kAlbumLeafCommand && source) {
    const std::uint16_t document = edit_->ClipboardFormat(kDocumentObject);
    auto& data = *static_cast<platform::IDataObject*>(source);
    return Run(kOperationPaste, [&]() -> std::int32_t { return PasteFrom(data, at, document, 1); });
  }
  constexpr std::int32_t kInsertDocumentCommand = 1;
  constexpr std::int32_t kInsertOlderDocumentCommand = 2;
  constexpr std::int32_t kInsertTextCommand = 3;
  constexpr std::int32_t kInsertTabbedFieldsCommand = 5;
  if (host_ && edit_ && (command == kInsertDocumentCommand || command == kInsertOlderDocumentCommand) && source) {
    auto& storage = *static_cast<platform::Storage*>(source);
    // Command 1 becomes generation 2 and command 2 generation 1, the number InsertDocumentStorage
    // takes as the older one.
    return InsertDocumentStorage(storage, at, command == kInsertDocumentCommand ? 2 : 1);
  }
  if (host_ && edit_ && command >= kInsertTextCommand && command <= kInsertTabbedFieldsCommand && source) {
    // Commands 3, 4 and 5 become the import kinds 0, 1 and 2: plain text, CSV as lines and CSV as
    // tabs.
    return InsertTextStream(*static_cast<platform::Stream*>(source), at, command - kInsertTextCommand);
  }
  return kInconsistent;
}

std::int32_t CTransferReader::PasteByFormat(const CEditLocation& at, std::uint16_t format, std::int32_t times) {
  if (!host_ || !edit_) return kInconsistent;
  try {
    return Run(kOperationPaste, [&]() -> std::int32_t {
      platform::IDataObject* board = nullptr;
      if (platform::OleGetClipboard(&board) != platform::S_OK || !board) throw CpErrorCode(kMemory);
      platform::ComPtr<platform::IDataObject> data;
      // Attach takes over the reference the clipboard call handed out without adding one, so it is
      // released once, also when the paste raises.
      data.Attach(board);
      return PasteFrom(*data.Get(), at, format, times);
    });
  } catch (const std::bad_alloc&) {
    // Run has already rolled back and cleaned up before it passed the exception on, so only the
    // code is left to answer.
    return kMemory;
  }
}

std::int32_t CTransferReader::PasteDropped(platform::IDataObject& data, const CEditLocation& at, std::uint16_t format) {
  if (!host_ || !edit_) return kInconsistent;
  try {
    return Run(kOperationPaste, [&]() -> std::int32_t { return PasteFrom(data, at, format, 1); });
  } catch (const std::bad_alloc&) {
    return kMemory;
  }
}

// Raises kTargetRefused when the drop place lies inside the dragged range. The range's very start
// is still allowed: with characters from 10 to 20, a drop at 10 passes and one at 11 to 20 is
// refused.
void CTransferReader::RefuseDropIntoRange(CRangeUnit& dragged, const CEditLocation& at) {
  RangeGeometry g;
  {
    CTransferWriter writer(edit_, *host_);
    if (const std::int32_t code = writer.GetRangeGeometry(dragged, g); code != kDone) throw CpErrorCode(code);
  }
  // Positions and lines can be compared only within one part; a drop into another part cannot hit
  // the range.
  if (at.PartNumber() != g.storeId) return;
  // Whole lines go in at a line's start: any line of the range but its first is inside it.
  const bool inside = IsLineUnit(g.unit) ? at.line > g.firstLine && at.line <= g.lastLine
                                         : at.position > g.startPos && at.position <= g.endPos;
  if (inside) throw CpErrorCode(kTargetRefused);
}

std::int32_t CTransferReader::DropContent(platform::IDataObject& data, const CEditLocation& at, std::uint16_t format,
                                          std::uint32_t effect, CRangeUnit* dragged, DropSpan& out) {
  // Cleared before any test, so a refused or failed drop leaves an empty span behind.
  out = {};
  if (!host_ || !edit_) return kInconsistent;
  try {
    return Run(kOperationPaste, [&]() -> std::int32_t {
      if (dragged) RefuseDropIntoRange(*dragged, at);
      // Set only for a move of a range dragged from this control. PasteFragment then insists on a
      // completely copied fragment, and the control tags are fitted as moved ones.
      internalMove_ = dragged && effect == platform::DROPEFFECT_MOVE;
      const StartsStayBehind hold(dragged ? Model().GetTrackedRanges(0) : nullptr);
      const std::int32_t code = PasteFrom(data, at, format, 1);
      // Stays empty for the block, SGML and frame formats, as PasteFrom returns for them before it
      // notes a span.
      out = lastSpan_;
      return code;
    });
  } catch (const std::bad_alloc&) {
    return kMemory;
  }
}

// Moves a range in one run: the copy goes in first, then the source is cleared. Both lie behind
// the same undo mark, so a failure while clearing takes the inserted copy back as well. The
// inserted span is held as a tracked range in between, because clearing the source can shift it.
std::int32_t CTransferReader::DropRangeMove(platform::IDataObject& data, CRangeUnit& dragged, const CEditLocation& drop,
                                            DropSpan& out) {
  out = {};
  if (!host_ || !edit_) return kInconsistent;
  try {
    return Run(kOperationPaste, [&]() -> std::int32_t {
      CDocumentModel& model = Model();
      // Block and frame ranges are refused here, before the mark is put and anything is fetched.
      if (dragged.GetUnit() == kBlockUnit || dragged.GetUnit() == kFrameUnit) throw CpErrorCode(kInconsistent);
      RefuseDropIntoRange(dragged, drop);
      internalMove_ = true;
      data_ = &data;
      platform::FormatEtc asked;
      asked.format = edit_->ClipboardFormat(kDocumentObject);
      asked.tymed = platform::TYMED_ISTORAGE;
      platform::StgMedium medium;
      if (platform::Failed(data.GetData(asked, &medium))) throw CpErrorCode(kMemory);
      if (!medium.storage) throw CpErrorCode(kMediumNotCopied);
      CTrackedRangeTable* tracked = model.GetTrackedRanges(1);
      if (!tracked) throw CpErrorCode(kMemory);
      PutUndoMark(model.GetControl() ? model.GetControl()->GetUndoManager() : nullptr);
      Target target = TargetAt(drop);
      std::int32_t inserted = -1;
      {
        // The scope ends the hold before the inserted span is tracked and the source cleared; the
        // changed flag applies only while the text goes in.
        const StartsStayBehind hold(tracked);
        text_ = std::make_unique<CCopyLineText>(edit_);
        PasteFragment(*medium.storage, target);
      }
      // A start still negative means that no text went in. Failing here keeps the source from
      // being cleared with nothing to replace it.
      if (target.start < 0 || !tracked->AddRange(target.part, target.start, target.position, inserted)) {
        throw CpErrorCode(kMemory);
      }
      const TrackedRangeHold keep(*tracked, inserted);
      // The source, found again behind or before what went in, goes.
      text_.reset();
      if (!dragged.Reload()) throw CpErrorCode(kMemory);
      {
        CTransferWriter writer(edit_, *host_);
        if (const std::int32_t code = writer.ClearMovedRange(dragged, false); code != kDone) throw CpErrorCode(code);
      }
      TrackedRange now;
      // The span is asked for again because a source before it has gone: ten units cleared ahead
      // of a span at 30 to 40 leave it at 20 to 30. If the range no longer exists, out stays empty
      // and the caret is not placed, but the move still succeeds.
      if (tracked->GetRange(inserted, now)) {
        out = {target.part, now.start, now.end};
        host_->PlaceCaretAt(target.part, now.start);
      }
      return kDone;
    });
  } catch (const std::bad_alloc&) {
    return kMemory;
  }
}

// Sets the caret after a paste: at the original line and column for whole lines, at the first
// inserted unit for characters. Nothing inserted, or another unit, leaves the caret alone.
void CTransferReader::PlaceCaret(const Target& target, const CEditLocation& at) {
  if (target.start < 0) return;
  if (IsLineUnit(unit_)) {
    host_->PlaceCaretAtColumn(target.part, at.line, at.column);
  } else if (unit_ == 0 || unit_ == 1) {
    host_->PlaceCaretAt(target.part, target.start);
  }
}

// Copies the place only. The target's start is left to InsertIntoTarget; while it is negative, the
// other steps take the paste as not yet begun.
CTransferReader::Target CTransferReader::TargetAt(const CEditLocation& at) {
  Target target;
  target.part = at.PartNumber();
  target.position = at.position;
  target.line = at.line;
  target.column = at.column;
  target.unitIndex = at.unitIndex;
  return target;
}

// Runs as a paste and not as a file insertion: the undo step is not closed first, and a storage
// without paste properties counts as characters instead of whole lines.
std::int32_t CTransferReader::InsertSummaryStorage(platform::Storage& storage, const CEditLocation& at) {
  return InsertStorage(storage, at, kOperationPaste, false);
}

std::int32_t CTransferReader::InsertDocumentStorage(platform::Storage& storage, const CEditLocation& at,
                                                    int generation) {
  // Only generation 1 selects the older layout; any other number is read as the current one.
  return InsertStorage(storage, at, kInsertFileOperation, generation == 1);
}

std::int32_t CTransferReader::InsertTextStream(platform::Stream& stream, const CEditLocation& at, int importKind) {
  if (!host_ || !edit_) return kInconsistent;
  try {
    return Run(kInsertFileOperation, [&]() -> std::int32_t {
      CDocumentModel& model = Model();
      PutUndoMark(model.GetControl() ? model.GetControl()->GetUndoManager() : nullptr);
      text_ = std::make_unique<CCopyLineText>(edit_);
      // Tested before the stream is read, so a refused place costs no import.
      CheckCharacterTarget(at);
      Target target = TargetAt(at);
      // A file comes as whole lines.
      PasteProperties lines;
      lines.unit = kLineUnit;
      // Besides the properties given to InsertImported, the member has to be set as well:
      // PlaceCaret decides by unit_.
      unit_ = kLineUnit;
      InsertImported(target, lines, [&](CTextStore* store, bool noPageBreak) {
        // Any kind other than 1 and 2 is read as plain text.
        if (importKind == 1) return ImportCsvAsLines(&stream, store, 0, noPageBreak);
        if (importKind == 2) return ImportCsvAsTabs(&stream, store, 0, noPageBreak);
        return ImportPlainText(&stream, store, 0, noPageBreak);
      });
      PlaceCaret(target, at);
      return kDone;
    });
  } catch (const std::bad_alloc&) {
    return kMemory;
  }
}

std::int32_t CTransferReader::InsertStorage(platform::Storage& storage, const CEditLocation& at, int operation,
                                            bool olderGeneration) {
  if (!host_ || !edit_) return kInconsistent;
  try {
    return Run(operation, [&]() -> std::int32_t {
      CDocumentModel& model = Model();
      CUndoManager* log = model.GetControl() ? model.GetControl()->GetUndoManager() : nullptr;
      // A file's insertion is a step of its own; a boundary that could not be
      // written has cleared the log, which leaves no step to keep apart.
      if (log && operation == kInsertFileOperation) static_cast<void>(log->EndStep());
      PutUndoMark(log);
      // Has to be set before PasteFragment, which chooses the style and text stream versions by
      // it, and inside Run, so that CleanUp resets it on every way out.
      olderGeneration_ = olderGeneration;
      text_ = std::make_unique<CCopyLineText>(edit_);
      Target target = TargetAt(at);
      PasteFragment(storage, target);
      PlaceCaret(target, at);
      return kDone;
    });
  } catch (const std::bad_alloc&) {
    return kMemory;
  }
}

// The common path of clipboard, drop and album leaf; it must be called inside Run. It first sorts
// the format and refuses what it cannot take, then puts the undo mark, fetches the medium and
// hands it to the paste for its kind. Refusals before the mark leave nothing to roll back.
std::int32_t CTransferReader::PasteFrom(platform::IDataObject& data, const CEditLocation& at, std::uint16_t format,
                                        std::int32_t times) {
  CDocumentModel& model = Model();
  data_ = &data;
  lastSpan_ = {};
  // Correction mode takes text only.
  const bool correction = (host_->DocumentStateFlags() & kStateCorrections) != 0;
  const bool text = format == platform::CF_UNICODETEXT || format == platform::CF_TEXT || format == platform::CF_OEMTEXT;
  const bool fragment = format == edit_->ClipboardFormat(kDocumentObject) || format == edit_->ClipboardFormat(kOldDocument) ||
                        format == EmbeddedObjectFormat();
  const bool block = format == edit_->ClipboardFormat(kBlockObject) || format == edit_->ClipboardFormat(kOldBlock);
  const bool rtf = format == edit_->ClipboardFormat(kRichText);
  const bool sgml = format == SgmlItemFormat();
  const bool frames = format == edit_->ClipboardFormat(kFrameObject) || format == OldFrameObjectFormat();
  if (correction && !text) throw CpErrorCode(kTargetRefused);
  if (!text && !fragment && !block && !rtf && !sgml && !frames) throw CpErrorCode(kNotRun);
  // The generation follows from the format that was asked for, not from the fragment's content.
  olderGeneration_ = format == edit_->ClipboardFormat(kOldDocument) || format == edit_->ClipboardFormat(kOldBlock) ||
                     format == OldFrameObjectFormat();
  // During a replacing paste no mark is put here, so this run has no mark of its own to roll back
  // to on failure.
  if (!edit_->ReplacingPaste()) PutUndoMark(model.GetControl() ? model.GetControl()->GetUndoManager() : nullptr);
  platform::FormatEtc asked;
  asked.format = format;
  const bool storage = fragment || block || sgml || frames;
  // Fragments travel as a storage, text and RTF as a block of global memory. The medium must
  // match, as the branches below read either its storage or its global member.
  asked.tymed = storage ? platform::TYMED_ISTORAGE : platform::TYMED_HGLOBAL;
  platform::StgMedium medium;
  if (platform::Failed(data.GetData(asked, &medium))) throw CpErrorCode(kMemory);
  // A fetch that succeeds without delivering a storage gets its own code, apart from the kMemory
  // of a failed fetch.
  if (storage && !medium.storage) throw CpErrorCode(kMediumNotCopied);
  text_ = std::make_unique<CCopyLineText>(edit_);
  Target target = TargetAt(at);
  if (block) {
    PasteBlockFragment(*medium.storage, target, format == edit_->ClipboardFormat(kOldBlock), false);
    return kDone;
  }
  if (sgml) {
    PasteSgmlItem(*medium.storage, target);
    return kDone;
  }
  if (frames) {
    PasteFrameFragment(*medium.storage);
    return kDone;
  }
  // Only a range fragment is pasted Times times; text, RTF and a block or
  // frame fragment go in once.
  const std::int32_t unit = fragment ? ReadPasteUnit(*medium.storage) : 0;
  // A frame's album leaf is offered as a document, its paste property
  // naming the frame unit.
  if (fragment && unit == kFrameUnit) {
    PasteFrameFragment(*medium.storage);
    return kDone;
  }
  const bool repeats = fragment && unit != kBlockUnit && unit != kFrameUnit;
  // A count below one pastes no range fragment; whatever goes in once goes in.
  if (repeats && times < 1) return kDone;
  const std::int32_t repetitions = repeats ? times : 1;
  // Only content that goes in as characters is tested here. Whole lines are tested in
  // PasteFragment through CheckLineTarget, and RTF takes that way too.
  if (!rtf && (!fragment || unit == 0 || unit == 1)) CheckCharacterTarget(at);
  for (std::int32_t i = 0; i < repetitions; ++i) {
    // For three repetitions this is true, true, false. KeepPageStyleAfterLines leaves a repeated
    // page-style line in place until the last one.
    moreToCome_ = i + 1 < repetitions;
    if (fragment) {
      // The same target is passed each time. Its position has moved past the previous copy, so the
      // copies follow each other in order.
      PasteFragment(*medium.storage, target);
    } else if (rtf) {
      PasteRtf(medium.global, target);
    } else {
      InsertPlainText(medium.global, format == platform::CF_UNICODETEXT, target);
    }
  }
  PlaceCaret(target, at);
  // Covers all the repetitions: start was set by the first insertion and position by the last.
  if (target.start >= 0) lastSpan_ = {target.part, target.start, target.position};
  return kDone;
}

// The SGML library builds the item's element and inserts it in the main
// text, whose positions are the only ones it knows; it goes in once.
void CTransferReader::PasteSgmlItem(platform::Storage& item, Target& target) {
  constexpr std::int32_t kRefusedByLibrary = -1;
  if (target.part != CTextStoreTable::kMainText) throw CpErrorCode(kTargetRefused);
  // A place given by its line and column gets its text position.
  CCopyLineText& text = *text_;
  if (target.position < 0 && text.SelectPart(target.part) == 1 && text.SetLine(target.line) == target.line) {
    // Falls through with a negative position when the line cannot be reached, and the test below
    // refuses that.
    target.position = text.GetInputPosition(target.column, 0);
  }
  if (target.position < 0) throw CpErrorCode(kTargetRefused);
  // Only this one answer of the library counts as a failure; any other passes.
  if (InsertSgmlItem(*edit_, target.position, item) == kRefusedByLibrary) throw CpErrorCode(kRefusedByLibrary);
  host_->PlaceCaretAt(target.part, target.position);
}

// Puts units and their records into the target's part and moves the position past them. It expects
// ComputeInsertPosition to have run, since lineStart decides whether leading paragraph records are
// stepped over.
void CTransferReader::InsertIntoTarget(const std::u16string& units, const std::vector<CharAttr>& records,
                                       Target& target) {
  // An empty text leaves start as it was, so the callers can still tell that nothing went in.
  if (units.empty()) return;
  CCopyLineText& text = *text_;
  if (text.SelectPart(target.part) != 1) throw CpErrorCode(kTargetRefused);
  CTextStore* store = nullptr;
  if (!Model().GetTextStoreTable()->FindStore(target.part, store) || !store) throw CpErrorCode(kTargetRefused);
  // A place beyond the text's end takes the end; text goes in after the
  // paragraph record that heads its paragraph, never before it.
  if (target.position < 0 || target.position > store->Count() - 1) target.position = store->Count() - 1;
  // Whole lines skip the loop through lineStart and go in before the paragraph record. Characters
  // read tag after tag here until something other than a paragraph record stands at the position.
  char16_t head[tag::kTagHeadUnits] = {};
  int kind = 0;
  std::int32_t length = 0;
  while (!target.lineStart &&
         store->ReadUnits(target.position, tag::kTagHeadUnits, head) == tag::kTagHeadUnits && head[0] == tag::kOpen &&
         GetTagKindAndLength(head, tag::kTagHeadUnits, kind, length) && kind == tag::kParagraphBlockKind &&
         length > 0 && target.position + length < store->Count()) {
    // Several records in a row are passed one at a time. The length tests in the condition make
    // each step move forward and keep the position inside the store.
    target.position += length;
  }
  const auto count = static_cast<std::int32_t>(units.size());
  // Fewer units taken than offered is a failure; the rollback to the mark then removes the partial
  // text.
  if (text.InsertUnits(target.position, count, units.data(), records.data(), true) != count) {
    throw CpErrorCode(kMemory);
  }
  // Set by the first insertion only, so that after repetitions start to position spans them all.
  if (target.start < 0) target.start = target.position;
  target.position += count;
}

// Raises kRuledLinesTooWide when ruled lines would not fit the target line. Later repetitions are
// not tested, as they land behind the first one, which passed.
void CTransferReader::CheckLineTarget(const Target& target, const PasteProperties& properties) {
  if (!properties.ruledLines || target.start >= 0) return;
  CCopyLineText& text = *text_;
  if (text.SelectPart(target.part) != 1) throw CpErrorCode(kTargetRefused);
  // Lines past the text's end take whatever comes.
  if (target.line < 0 || text.Lines().IsLineOutOfText(target.line, nullptr)) return;
  // The line's character count, doubled to half-width cells.
  const std::int32_t length = AreaLineLength(text, target.line);
  if (length < 0) throw CpErrorCode(kTargetRefused);
  const std::int32_t width = 2 * length;
  // Refused only when the line is narrower than both widths. A line of 30 characters has 60 cells:
  // widths of 70 and 80 are refused, while 70 and 50 pass.
  if (width < properties.ruledLineWidth && width < properties.ruledLineMaxWidth) {
    throw CpErrorCode(transfer::kRuledLinesTooWide);
  }
}

// Settles where the text goes in, and for whole lines changes the target to make room: it may
// extend the text, add a line feed after a footnote's head or split a paragraph. It must therefore
// run after the checks that can refuse the paste, and directly before InsertIntoTarget.
void CTransferReader::ComputeInsertPosition(Target& target, const PasteProperties& properties) {
  CCopyLineText& text = *text_;
  const int unit = properties.unit;
  if (unit == 0 || unit == 1) {
    target.lineStart = false;
    // Characters go where typing at the place would: never inside the
    // text an element shows of its own.
    if (target.start < 0 && target.line >= 0 && text.SelectPart(target.part) == 1 &&
        text.SetLine(target.line) == target.line) {
      // A negative answer keeps the position the caller gave.
      if (const std::int32_t at = text.GetInputPosition(target.column, target.unitIndex); at >= 0) {
        target.position = at;
      }
    }
    return;
  }
  // Block and frame fragments have paths of their own and must not arrive here.
  if (!IsLineUnit(unit)) throw CpErrorCode(kTargetRefused);
  // The last repetition ended at the start of a line.
  if (target.start >= 0) return;
  if (text.SelectPart(target.part) != 1) throw CpErrorCode(kTargetRefused);
  std::int32_t line = target.line;
  // A place given only by its position gets its line here; a negative position counts as the
  // text's start.
  if (line < 0) line = text.SetLineOfPosition(std::max(target.position, 0));
  if (line < 0) throw CpErrorCode(kTargetRefused);
  // A line beyond the text does not exist yet, so the text is extended to it before the line can
  // be selected.
  if (text.Lines().IsLineOutOfText(line, nullptr) && text.ExtendText(line, true) != 1) {
    throw CpErrorCode(kTargetRefused);
  }
  if (text.SetLine(line) != line) throw CpErrorCode(kTargetRefused);
  // A footnote's first line starts with the note's head: the lines go on a
  // line of their own after it, so the note keeps its head first.
  if (target.part == CTextStoreTable::kFootnoteText) {
    // Paragraph records may stand before the note's head; the loop steps over them to see what
    // element really opens the line.
    std::int32_t head = text.GetLineStart();
    std::int32_t length = 0;
    int unitClass = 0;
    while (head >= 0 && text.GetTagAt(head, length) == tag::kParagraphBlockKind && length > 0) head += length;
    if (head >= 0 && text.GetElementTypeAt(head) == element_type::kFootnoteText) {
      if (text.GetElementAt(head, length, unitClass) == CEditText::kPlainItem || length < 1) throw CpErrorCode(kTargetRefused);
      constexpr char16_t kLineFeed = 10;
      ++line;
      if (text.InsertPlainUnits(head + length, 1, &kLineFeed, true) != 1 || text.SetLine(line) != line) {
        throw CpErrorCode(kTargetRefused);
      }
    }
  }
  // A paragraph's lines go before its first line; other lines split the
  // paragraph they land in.
  if (unit == 3) {
    // The place moves back to the paragraph's first line, whichever of its lines was given, so the
    // paragraph at the target stays in one piece.
    line = text.GetParagraphFirstLine(line);
    if (line < 0 || text.SetLine(line) != line) throw CpErrorCode(kTargetRefused);
  } else if (text.BreakParagraphAtLine(true, 0) != 1 || text.SetLine(line) != line) {
    throw CpErrorCode(kTargetRefused);
  }
  // Asked for only now: the feed, the break and the move to the paragraph's first line can each
  // change where the line starts.
  const std::int32_t start = text.GetLineStart();
  if (start < 0) throw CpErrorCode(kTargetRefused);
  target.position = start;
  target.line = line;
  target.column = 0;
  // Tells InsertIntoTarget to stay at this start instead of stepping over the paragraph record
  // found there.
  target.lineStart = true;
}

// Collects what the fitting of pasted control tags has to know about the target. The facts are
// kept in tagTarget_, because KeepPageStyleAfterLines needs the page style again after the
// insertion and repetitions reuse the first one's page.
ControlTagTarget CTransferReader::ControlTagTargetOf(const Target& target) {
  ControlTagTarget& facts = tagTarget_;
  // Renewed for each repetition, as PasteFragment may have added pair flags to the document after
  // the last one.
  facts.documentState = edit_->Host().GetDocumentFlags();
  facts.internalMove = internalMove_;
  // A repetition goes on where the last one ended, on the page found for the first.
  if (target.start >= 0) return facts;
  facts.body = target.part == CTextStoreTable::kMainText;
  facts.groupPaper = false;
  facts.pageStyle = 0;
  targetPageStyleTag_ = false;
  // Outside the main text the facts stay at no page style and no group paper.
  if (!facts.body) return facts;
  CCopyLineText& text = *text_;
  if (text.SelectPart(target.part) != 1) throw CpErrorCode(kTargetRefused);
  const std::int32_t line = target.line >= 0 ? target.line : text.SetLineOfPosition(std::max(target.position, 0));
  if (line < 0) throw CpErrorCode(kTargetRefused);
  std::int32_t page = text.GetPageOfLine(line);
  facts.groupPaper = IsLineOnGroupPaper(text, line);
  // A page-style line opens the page after it: what goes in before it ends the page before.
  if (text.GetPageControlKind(line) == CPageControlTags::kPageBreak) {
    targetPageStyleTag_ = true;
    // Lines put before a page-style line that opens page 5 therefore belong to page 4 and take
    // that page's style.
    --page;
  }
  TextStoreOwner* control = Model().GetControl();
  // The step back can give page -1, for which the style is 0.
  facts.pageStyle = control && page >= 0 ? control->PageStyleNumberOf(page) : 0;
  return facts;
}

// Repairs the page style around pasted lines. If they brought a style break, a page-style line
// with the target's old style is added behind them. If they went in directly before a page-style
// line that now only repeats their last change, that line is removed.
void CTransferReader::KeepPageStyleAfterLines(Target& target) {
  CCopyLineText& text = *text_;
  const PastedControlTags& tags = pastedTags_;
  if (tags.styleBreak && !targetPageStyleTag_) {
    // The lines after the pasted ones go back to the style their page had.
    std::u16string line;
    std::vector<CharAttr> records;
    {
      // The tag is built in a scratch store so that its units and records can be read out and
      // inserted together with a line feed in one call.
      ScratchStore scratch(*Model().GetTextStoreTable());
      CPageControlTags made(&scratch.Get());
      std::int32_t length = 0;
      if (!made.InsertTag(0, CPageControlTags::kPageBreak, tagTarget_.pageStyle, 0, nullptr, 0, length)) {
        throw CpErrorCode(kMemory);
      }
      ReadSpan(scratch.Get(), 0, length, line, records);
    }
    line.push_back(u'\n');
    // The feed needs a record too, as both arrays must have count entries; it takes that of the
    // tag's last unit.
    records.push_back(records.back());
    const auto count = static_cast<std::int32_t>(line.size());
    if (text.InsertUnits(target.position, count, line.data(), records.data(), true) != count) {
      throw CpErrorCode(kMemory);
    }
    // The next repetition goes in behind the restoring line, not between it and the pasted lines.
    target.position += count;
    return;
  }
  if (!tags.styleChange || !targetPageStyleTag_ || moreToCome_ || tags.lastStyle == 0) return;
  // The page-style line the lines went in before now repeats the last pasted change.
  char16_t head[kPageControlHeadUnits] = {};
  int kind = 0;
  std::int32_t length = 0;
  // The line is removed only if a page-break tag stands exactly here and its value, read as low
  // and high word, equals the last pasted style. Anything else is left as it is.
  if (text.ReadUnits(target.position, kPageControlHeadUnits, head) != kPageControlHeadUnits ||
      !GetTagKindAndLength(head, kPageControlHeadUnits, kind, length) || kind != tag::kPageControlKind ||
      head[kPageControlSubtypeUnit] != CPageControlTags::kPageBreak || head[kPageControlValueUnit] != tags.lastStyle ||
      head[kPageControlValueUnit + 1] != 0) {
    return;
  }
  // One unit more than the tag is deleted, the one behind it that ends its line; otherwise an
  // empty line would remain.
  if (text.DeleteSpan(target.position, length + 1, true) != length + 1) throw CpErrorCode(kMemory);
}

// Closes what was pasted so that the target's own text does not run on in its last line, and then
// settles the page style for whole lines. Whether a line feed is missing follows from the unit and
// the line-end kind in the fragment's properties.
void CTransferReader::FinishInsertedLines(Target& target, const PasteProperties& properties) {
  constexpr char16_t kLineFeed = 10;
  constexpr char16_t kPageBreakUnit = 12;
  constexpr char16_t kLineEnd14 = 14;
  constexpr char16_t kLineEnd16 = 16;
  constexpr char16_t kLineEnd31 = 31;
  const int unit = properties.unit;
  const int kind = properties.lineEndKind;
  CCopyLineText& text = *text_;
  if (unit == 0 || unit == 1) {
    // Characters that hold a line break but do not end with one keep the
    // target's line apart after them; on a ruled line nothing is split.
    if (kind != 2 || target.position < 0) return;
    if (text.SelectPart(target.part) != 1) throw CpErrorCode(kTargetRefused);
    const std::int32_t line = text.SetLineOfPosition(target.position);
    if (line >= 0 && text.IsKeisenLine()) return;
    // The position is not moved past this feed, so the span noted for the paste ends with the
    // pasted text itself.
    if (text.InsertPlainUnits(target.position, 1, &kLineFeed, true) != 1) throw CpErrorCode(kMemory);
    return;
  }
  if (!IsLineUnit(unit)) return;
  // These units get no line feed of their own; only the page style is settled.
  if (unit == 3 || unit == 6 || unit == 7) {
    KeepPageStyleAfterLines(target);
    return;
  }
  // Kinds 0 and 2 stand for lines without a closing line end and get one. Kind 3 leaves the
  // question open, so the text itself is looked at.
  bool addBreak = kind == 0 || kind == 2;
  if (kind == 3) {
    char16_t before[2] = {};
    // At position 1 the single unit is read into the second place, so before[1] is the unit
    // directly ahead of the position in both cases. At position 0 nothing is read, and a feed is
    // added.
    const std::int32_t read = target.position >= 2 ? text.ReadUnits(target.position - 2, 2, before)
                              : target.position == 1 ? text.ReadUnits(0, 1, before + 1)
                                                     : 0;
    const char16_t last = before[1];
    // A unit 31 ends a line only together with a 16 before it: 16, 31 needs no feed, while 'a', 31
    // gets one.
    const bool ended = read > 0 && (last == kLineFeed || last == kPageBreakUnit || last == kLineEnd14 ||
                                    (last == kLineEnd31 && before[0] == kLineEnd16));
    addBreak = !ended;
  }
  if (addBreak) {
    if (text.InsertPlainUnits(target.position, 1, &kLineFeed, true) != 1) throw CpErrorCode(kMemory);
    // Moved past the feed, so the next repetition starts at the beginning of a line, as
    // ComputeInsertPosition takes for granted.
    ++target.position;
  }
  KeepPageStyleAfterLines(target);
}

void CTransferReader::InsertPlainText(std::span<const std::uint8_t> block, bool unicode, Target& target) {
  // Text from memory comes as characters.
  InsertImported(target, PasteProperties{}, [&](CTextStore* store, bool noPageBreak) {
    return unicode ? ImportUnicodeGlobal(block, store, 0, noPageBreak) : ImportAnsiGlobal(block, store, 0, noPageBreak);
  });
}

// Runs the import into a scratch store first and touches the target only when it delivered units.
// The import callback gets the store and the page-break rule and answers the number of units it
// wrote.
void CTransferReader::InsertImported(Target& target, const PasteProperties& properties,
                                     const std::function<std::int32_t(CTextStore*, bool)>& import) {
  ScratchStore scratch(*Model().GetTextStoreTable());
  CTextStore& store = scratch.Get();
  // Outside the body a page break becomes a line feed.
  const bool noPageBreak = target.part != CTextStoreTable::kMainText;
  std::int32_t units = 0;
  try {
    units = import(&store, noPageBreak);
  } catch (const TextImportError&) {
    // Run turns only CpErrorCode into a result, so the importer's own exception has to be changed
    // into one here.
    throw CpErrorCode(kUnreadable);
  }
  // An empty import is no failure: start stays negative, and PlaceCaret leaves the caret where it
  // was.
  if (units <= 0) return;
  std::u16string text;
  std::vector<CharAttr> records;
  ReadSpan(store, 0, units, text, records);
  ComputeInsertPosition(target, properties);
  InsertIntoTarget(text, records, target);
  FinishInsertedLines(target, properties);
  if ((host_->DocumentStateFlags() & kStateCorrections) != 0) {
    MarkCorrectionInsertion(target, static_cast<std::int32_t>(text.size()));
  }
}

// Marks the units just inserted as a recorded insertion, line by line, and moves the position past
// the tags this adds. It expects the inserted span to end at the target's position.
void CTransferReader::MarkCorrectionInsertion(Target& target, std::int32_t count) {
  CCopyLineText& text = *text_;
  const std::int32_t start = target.position - count;
  const std::int32_t end = target.position;
  if (count <= 0 || start < 0) return;
  CCorrectionMarks marks(text);
  if (marks.HasSettings() && marks.ApplyCorrectionLookToSpan(start, count, correction::kInsertionLook) != count) {
    throw CpErrorCode(kMemory);
  }
  const std::int32_t first = text.SetLineOfPosition(start);
  // The end is exclusive, so the last line is looked up by the unit before it.
  const std::int32_t last = text.SetLineOfPosition(end - 1);
  if (first < 0 || last < first) throw CpErrorCode(kTargetRefused);
  // The last line first: a mark's tags move only what lies after it. A
  // line's end stays outside its mark, as a typed one does: a mark holding
  // it would join the lines around it.
  std::int32_t added = 0;
  for (std::int32_t line = last; line >= first; --line) {
    if (text.SetLine(line) != line) throw CpErrorCode(kTargetRefused);
    // The mark is the overlap of line and span: for a span of 15 to 42 and lines at 10 to 30 and
    // 30 to 50, it covers 15 to 30 and 30 to 42.
    const std::int32_t from = std::max(text.GetLineStart(), start);
    std::int32_t to = std::min(text.GetLineStart() + text.GetLineLength(), end);
    char16_t unit = 0;
    while (to > from && text.ReadUnits(to - 1, 1, &unit) == 1 && IsTransferBreak(unit)) --to;
    // A line that holds nothing but its line end gets no mark.
    if (to <= from) continue;
    const std::int32_t tags = marks.MarkInserted(from, to - from, false);
    if (tags <= 0) throw CpErrorCode(kMemory);
    // The answer is counted as the tag units the mark added to the text; their sum moves the
    // position at the end.
    added += tags;
  }
  if (text.RelayoutLineSpan(first, CEditText::kUntilStable) != 1) throw CpErrorCode(kTargetRefused);
  target.position += added;
}

// Has the host turn the RTF into a fragment storage, which then takes the same way as any other
// fragment. rtf_ must be set before that call: it makes a fragment without paste properties count
// as whole lines.
void CTransferReader::PasteRtf(std::span<const std::uint8_t> block, Target& target) {
  std::shared_ptr<platform::Storage> fragment;
  if (CreateFragmentStorage(fragment) != 1) throw CpErrorCode(kMemory);
  if (const std::int32_t code = host_->ImportRtfFragment(block, *fragment); code != kDone) throw CpErrorCode(code);
  rtf_ = true;
  PasteFragment(*fragment, target);
}

// The fragment is read as a document of its own; its text, with fonts and
// footnotes taken into the target's numbering, goes in at the target, the
// footnote texts into the footnote store in the order of their marks.
void CTransferReader::PasteFragment(platform::Storage& storage, Target& target) {
  CDocumentModel& model = Model();
  // A document inserted from a file, like RTF, is whole lines.
  const PasteProperties properties = ReadPasteProperties(storage, rtf_ || Operation() == kInsertFileOperation);
  // Noted for PlaceCaret, which runs after this call and has no properties to look at.
  unit_ = properties.unit;
  // Moved inside its control, a fragment must have been copied whole.
  if (internalMove_ && properties.completeness != kDone) throw CpErrorCode(properties.completeness);
  if (properties.unit == kBlockUnit) {
    PasteBlockFragment(storage, target, false, false);
    return;
  }
  if (properties.unit == kFrameUnit) {
    PasteFrameFragment(storage);
    return;
  }
  {
    // Opened only to tell a missing text from an unreadable one. The scope closes the stream
    // before LoadFragmentText reads the storage, as it is opened for exclusive use.
    StreamPtr text;
    const platform::HRESULT hr = StorageOpenStream(storage, "DocumentText", platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &text);
    if (Missing(hr)) throw CpErrorCode(kNoDocumentText);
    if (platform::Failed(hr)) throw CpErrorCode(kUnreadable);
  }
  std::unique_ptr<LoadedFragment> loaded;
  std::u16string units;
  std::vector<CharAttr> records;
  CTextStore* sourceNotes = nullptr;
  KeisenTransferPass pieces(model.GetKeisenStore(), properties.unit, true);
  // The target is checked before the fragment is loaded and its tables are taken over, so a
  // refusal comes before the document has been changed.
  CheckRuledLineTarget(target, properties);
  if (IsLineUnit(properties.unit)) CheckLineTarget(target, properties);
  CheckFrameTarget(target, properties);
  CDocumentModel* source = LoadFragmentText(storage, loaded, units, records, sourceNotes);
  // Free ruled-line pieces come along only with whole lines. They are left pending until the text
  // stands and its position is known.
  if (IsLineUnit(properties.unit)) TakeFragmentPieces(*source, pieces.Pieces(), target.part);
  if (properties.unit == 0 || properties.unit == 1) {
    DropLeadingParagraphRecords(units, records);
    // A document ends with a line end; a fragment of characters that did not
    // end with one leaves it behind.
    if (properties.lineEndKind == 0 && !units.empty() && IsTransferBreak(units.back())) {
      // The record goes with its unit; the two arrays have to stay equally long.
      units.pop_back();
      records.pop_back();
    }
  }
  // The maps are filled from the fragment's style tables and then applied to the text. The
  // footnote texts are remapped with the same maps later.
  PastedIdMaps maps;
  ReadFragmentStyleTables(model, storage, StyleVersion(), maps);
  RemapPastedIds(units, records, maps);
  EditEngineHost& engineHost = edit_->Host();
  GroupingFileImport grouping(model, storage);
  // A copy of the stored facts. The callback added below refers to the local grouping object and
  // must not stay behind in tagTarget_ after this call.
  ControlTagTarget tagTarget = ControlTagTargetOf(target);
  tagTarget.groupingFile = [&grouping](std::uint16_t fragmentId, std::uint16_t& id) {
    return grouping.Map(fragmentId, id);
  };
  pastedTags_ = FitPastedControlTags(units, records, tagTarget);
  const std::uint32_t pairs = pastedTags_.pairs;
  // Has to come before the footnote marks are taken: outside the main text the marks are unwrapped
  // here, so no links are made for notes that cannot exist there.
  FitElementsToPart(units, records, target.part);
  RenewFields(units, records);
  const FootnotePairs footnotes = TakeFootnoteMarks(sourceNotes, units, records);
  EnteredLinks entered;
  RelinkNotesAndFrames(storage, units, records, target.part, entered);
  ComputeInsertPosition(target, properties);
  // Taken before the insertion as the place from which footnote marks are registered again, since
  // marks from here on have moved. InsertIntoTarget can only go further forward, so no pasted mark
  // lies before it.
  const std::int32_t at = std::max(target.position, 0);
  InsertIntoTarget(units, records, target);
  // Kept apart because FinishInsertedLines can move the position past a line feed or a page-style
  // line.
  const std::int32_t pastedEnd = target.position;
  if (pairs != 0) engineHost.PutDocumentFlags(engineHost.GetDocumentFlags() | pairs);
  // The moved pairs' old places go next: the document keeps its tables then.
  if (pastedTags_.movedPairs != 0) edit_->SetMovedPairBits(edit_->MovedPairBits() | pastedTags_.movedPairs);
  FinishInsertedLines(target, properties);
  if (!footnotes.empty()) {
    // The search for an older mark starts behind the pasted text, so the fragment's own marks are
    // not found; registering starts at its beginning and includes them.
    PlaceFootnoteTexts(*sourceNotes, maps, footnotes, target.part, target.position, at, source->GetKeisenStore(),
                       pieces.Pieces());
  }
  if (pieces.Pieces() && !units.empty()) {
    // The fragment's pieces stand where its text went in.
    pieces.Pieces()->ShiftPieces(target.part, pastedEnd - static_cast<std::int32_t>(units.size()));
    pieces.Commit();
  }
  // Reached only after all the steps above have succeeded; a raise before it leaves the import
  // without Keep.
  grouping.Keep();
}

namespace {

enum class PastedElement { kKeep, kUnwrap, kDrop };

constexpr std::uint16_t kDocumentButton = 34;

// What becomes of a pasted element of the type in the part its text goes into.
PastedElement ElementPasteAction(std::uint16_t type, std::uint16_t part) {
  // Any part that is neither the main text nor the footnote text counts as a frame. A page
  // reference is thus unwrapped in a frame but kept in a footnote, and a note is dropped in a
  // frame.
  const bool body = part == CTextStoreTable::kMainText;
  const bool footnote = part == CTextStoreTable::kFootnoteText;
  const bool frame = !body && !footnote;
  const auto keepIf = [](bool keep) { return keep ? PastedElement::kKeep : PastedElement::kUnwrap; };
  switch (type) {
    case element_type::kNumbering: return keepIf(body || frame);
    case element_type::kNumberingRef:
    case element_type::kPageRef: return keepIf(body || footnote);
    case element_type::kPageRefTarget:
    case element_type::kFootnoteMark:
    case element_type::kIndexEntry: return keepIf(body);
    case element_type::kNote: return frame ? PastedElement::kDrop : PastedElement::kKeep;
    case kDocumentButton: return keepIf(!footnote);
    default: break;
  }
  if (type >= element_type::kFieldFirst && type <= element_type::kFieldLast) return keepIf(!frame);
  // Types not named above are kept in each part.
  return PastedElement::kKeep;
}

}  // namespace

// Removes or unwraps the elements that the target's part cannot hold. The main text returns at
// once because ElementPasteAction answers kKeep for it in every case.
void CTransferReader::FitElementsToPart(std::u16string& units, std::vector<CharAttr>& records, std::uint16_t part) {
  if (units.empty() || part == CTextStoreTable::kMainText) return;
  CDocumentModel& model = Model();
  ScratchStore scratch(*model.GetTextStoreTable());
  CTextStore& work = scratch.Get();
  FillScratch(work, units, records);
  // No model: the fragment's elements hold no link of the document's yet.
  CElementEditor elements(&work, nullptr);
  bool changed = false;
  // The position moves on only for a kept element. After an unwrap or a delete, other content
  // stands at the same place and has to be looked at again.
  for (std::int32_t pos = 0; elements.FindNextElement(pos, -1);) {
    switch (ElementPasteAction(elements.GetElementType(pos), part)) {
      case PastedElement::kKeep:
        // Elements inside its parts are fitted as well.
        pos += std::max<std::int32_t>(elements.GetElementHeaderLength(pos), 1);
        break;
      case PastedElement::kUnwrap:
        if (elements.UnwrapElement(pos) <= 0) throw CpErrorCode(kMemory);
        changed = true;
        break;
      case PastedElement::kDrop:
        if (elements.DeleteElement(pos) <= 0) throw CpErrorCode(kMemory);
        changed = true;
        break;
    }
  }
  // Read back only after a change; otherwise the caller's units and records are still right.
  if (changed) ReadSpan(work, 0, work.Count() - 1, units, records);
}

// Lets the host renew date, time and document information fields while they are still in a scratch
// store, before the text reaches the target.
void CTransferReader::RenewFields(std::u16string& units, std::vector<CharAttr>& records) {
  if (units.empty()) return;
  CDocumentModel& model = Model();
  ScratchStore scratch(*model.GetTextStoreTable());
  CTextStore& work = scratch.Get();
  FillScratch(work, units, records);
  const CTextElements elements(&work);
  bool any = false;
  for (const std::uint16_t type : {element_type::kDateField, element_type::kTimeField, element_type::kDocInfoField}) {
    std::int32_t pos = 0;
    // The search position starts at 0 again for each type, and the search stops with the first
    // field found. A fragment without such fields is not handed to the host.
    any = any || elements.FindElementOfType(pos, -1, type);
  }
  if (!any) return;
  host_->RenewPastedFields(work);
  ReadSpan(work, 0, work.Count() - 1, units, records);
}

// Refuses ruled lines in an anchored frame. The main text and the footnote text need no look at
// their area and pass at once.
void CTransferReader::CheckRuledLineTarget(const Target& target, const PasteProperties& properties) {
  if (!properties.ruledLines && !properties.ruledLineData) return;
  if (target.part == CTextStoreTable::kMainText || target.part == CTextStoreTable::kFootnoteText) return;
  CCopyLineText& text = *text_;
  AreaRef area;
  if (text.SelectPart(target.part) != 1 || text.GetLineAreaCopy(area, std::max(target.line, 0)) != 1) {
    throw CpErrorCode(kTargetRefused);
  }
  if (edit_->Host().IsAnchoredFrameArea(area)) throw CpErrorCode(kRuledLinesInAnchoredFrame);
}

void CTransferReader::CheckFrameTarget(const Target& target, const PasteProperties& properties) {
  // Holds for the fragment as a whole: with such frames in it, the text is refused outside the
  // main text as well.
  if (properties.modeTwoFrames && target.part != CTextStoreTable::kMainText) throw CpErrorCode(kFramesRefusedByKind);
}

namespace {

// The fragment's "Note" stream, when it has one, read into the document's
// table under new numbers (the table maps the fragment's numbers to them).
void ImportFragmentNotes(platform::Storage& storage, CNoteTable& notes) {
  StreamPtr stream;
  const platform::HRESULT hr = StorageOpenStream(storage, kNoteStream, kStreamOpenMode, &stream);
  if (Missing(hr)) return;
  if (platform::Failed(hr) || !stream) throw CpErrorCode(kUnreadable);
  int read = notes.ImportNotes(*stream);
  // A fragment of the older generation holds its notes in the older layout.
  if (read == CNoteTable::kWrongVersion && platform::Succeeded(stream->Seek(0, platform::SeekOrigin::Set))) {
    // The first attempt has moved the stream, so it is set back to the start before this second
    // reading. If that fails, read still holds the wrong-version answer and ends as kUnreadable.
    read = notes.ImportOldNotes(*stream);
  }
  if (read == CNoteTable::kNoMemory) throw CpErrorCode(kMemory);
  if (read != CNoteTable::kOk) throw CpErrorCode(kUnreadable);
}

std::int32_t FrameNumberOf(const char16_t (&id)[2]) {
  // The low word comes first: the units 2 and 1 give 0x00010002, which is 65538.
  return static_cast<std::int32_t>(id[0] | (static_cast<std::uint32_t>(id[1]) << 16));
}

}  // namespace

// Takes the fragment's notes and anchored frames into the document and writes their new numbers
// into the text that refers to them. It works on a scratch copy; units and records change only if
// something was found. The entered argument notes which of the two tables has been taken in
// already, so neither is taken in twice.
void CTransferReader::RelinkNotesAndFrames(platform::Storage& storage, std::u16string& units,
                                           std::vector<CharAttr>& records, std::uint16_t part,
                                           EnteredLinks& entered) {
  if (units.empty()) return;
  CDocumentModel& model = Model();
  ScratchStore scratch(*model.GetTextStoreTable());
  CTextStore& work = scratch.Get();
  FillScratch(work, units, records);
  CTextElements elements(&work);
  bool changed = false;
  std::int32_t pos = 0;
  if (elements.FindElementOfType(pos, -1, element_type::kNote)) {
    CNoteTable* notes = model.GetNotes(1);
    if (!notes) throw CpErrorCode(kMemory);
    // The table must have read the fragment's notes before MapNoteNumber can answer for them.
    if (!entered.notes) ImportFragmentNotes(storage, *notes);
    entered.notes = true;
    for (; elements.FindElementOfType(pos, -1, element_type::kNote);
         pos += std::max<std::int32_t>(elements.GetElementHeaderLength(pos), 1)) {
      char16_t payload[2] = {};
      if (elements.ReadElementPayload(pos, payload, 2) < 1) continue;
      // A note the fragment did not carry keeps its number.
      const std::int32_t fresh = notes->MapNoteNumber(static_cast<std::int16_t>(payload[0]));
      if (fresh < 0) continue;
      const auto id = static_cast<char16_t>(fresh);
      // Overwritten in place, one unit for one unit, so the positions of later elements do not
      // change while the loop runs.
      if (work.WriteUnitsRaw(pos + kLinkIdOffset, 1, &id) != 1) throw CpErrorCode(kMemory);
      changed = true;
    }
  }
  // Anchors whose frames did not come along, [start, end) in text order.
  std::vector<std::pair<std::int32_t, std::int32_t>> orphans;
  pos = 0;
  if (elements.FindElementOfType(pos, -1, CTextStoreAccess::kRuledLineType)) {
    const bool body = part == CTextStoreTable::kMainText;
    if (!entered.frames) {
      entered.frames = true;
      // The host fills the list with pairs of the fragment's frame number and the new one in the
      // document; the search below goes by the first.
      if (const std::int32_t code = host_->EnterAnchoredFrames(storage, !olderGeneration_, body, entered.frameNumbers);
          code != kDone) {
        throw CpErrorCode(code);
      }
    }
    const auto& frames = entered.frameNumbers;
    for (; elements.FindElementOfType(pos, -1, CTextStoreAccess::kRuledLineType);) {
      const std::int32_t length = std::max<std::int32_t>(elements.GetElementLength(pos), 1);
      char16_t id[2] = {};
      // An anchor whose number cannot be read in full is treated like one whose frame did not come
      // along.
      const auto found = elements.ReadElementPayload(pos, id, 2) == 2
                             ? std::find_if(frames.begin(), frames.end(),
                                            [&id](const auto& pair) { return pair.first == FrameNumberOf(id); })
                             : frames.end();
      if (found == frames.end()) {
        // Never an anchor naming a frame of the target's own.
        orphans.emplace_back(pos, pos + length);
      } else {
        const auto fresh = static_cast<std::uint32_t>(found->second);
        // Split the way FrameNumberOf joins it, low word first.
        const char16_t renumbered[2] = {static_cast<char16_t>(fresh & 0xFFFF), static_cast<char16_t>(fresh >> 16)};
        if (work.WriteUnitsRaw(pos + kLinkIdOffset, 2, renumbered) != 2) throw CpErrorCode(kMemory);
      }
      changed = true;
      pos += length;
    }
  }
  if (!changed) return;
  ReadSpan(work, 0, work.Count() - 1, units, records);
  // Erased from the last to the first: taking out 40 to 50 leaves an earlier anchor at 10 to 20
  // where it was noted. The other order would need each later pair shifted.
  for (auto it = orphans.rbegin(); it != orphans.rend(); ++it) {
    units.erase(units.begin() + it->first, units.begin() + it->second);
    records.erase(records.begin() + it->first, records.begin() + it->second);
  }
}

// The free ruled-line pieces of the fragment's text wait for the target's
// part until its text is in.
void CTransferReader::TakeFragmentPieces(CDocumentModel& source, KeisenStore* pieces, std::uint16_t part) {
  // Without a ruled-line store on either side there is nothing to carry over, which is no failure.
  KeisenStore* fragmentPieces = source.GetKeisenStore();
  if (!pieces || !fragmentPieces) return;
  std::vector<KeisenPieceValues> list;
  if (!fragmentPieces->GetStorePieces(CTextStoreTable::kMainText, list)) throw CpErrorCode(kUnreadable);
  for (const KeisenPieceValues& piece : list) {
    // The pieces still have the fragment's positions here; PasteFragment shifts them once it knows
    // where the text went in.
    if (!pieces->AddPendingPiece(part, piece)) throw CpErrorCode(kMemory);
  }
}

// The fragment's frames go into the document's frame table and are
// anchored at the caret; the fragment's text holds nothing else to take.
void CTransferReader::PasteFrameFragment(platform::Storage& storage) {
  // Keeps PlaceCaret from moving the caret afterwards, as this unit is neither characters nor
  // lines.
  unit_ = kFrameUnit;
  std::vector<std::int32_t> pasted;
  if (const std::int32_t code = host_->PasteFrames(storage, !olderGeneration_, pasted); code != kDone) {
    throw CpErrorCode(code);
  }
}

CDocumentModel* CTransferReader::LoadFragmentText(platform::Storage& storage, std::unique_ptr<LoadedFragment>& loaded,
                                                  std::u16string& units, std::vector<CharAttr>& records,
                                                  CTextStore*& notes) {
  // The loaded fragment owns its document. The returned model and the notes pointer lead into it,
  // so the caller must keep loaded alive as long as it uses them.
  loaded = host_->LoadFragment(storage, TextVersion());
  CDocumentModel* source = loaded ? loaded->Model() : nullptr;
  CTextStore* sourceText = nullptr;
  if (!source || !source->GetTextStoreTable() ||
      !source->GetTextStoreTable()->FindStore(CTextStoreTable::kMainText, sourceText) || !sourceText) {
    throw CpErrorCode(kNoDocumentText);
  }
  ReadSpan(*sourceText, 0, sourceText->Count() - 1, units, records);
  notes = nullptr;
  // A null notes pointer is passed on as a valid result; TakeFootnoteMarks raises only if a mark
  // then asks for its text.
  static_cast<void>(source->GetTextStoreTable()->FindStore(CTextStoreTable::kFootnoteText, notes));  // none: no footnotes
  return source;
}

// Footnote marks get new links of the target; their texts follow them.
CTransferReader::FootnotePairs CTransferReader::TakeFootnoteMarks(CTextStore* sourceNotes, std::u16string& units,
                                                                  std::vector<CharAttr>& records) {
  CDocumentModel& model = Model();
  ModelFootnoteLinks* links = model.FootnoteLinks(0);
  FootnotePairs footnotes;  // old id, new id in text order
  ScratchStore scratch(*model.GetTextStoreTable());
  CTextStore& work = scratch.Get();
  FillScratch(work, units, records);
  CTextElements elements(&work);
  for (std::int32_t pos = 0; elements.FindElementOfType(pos, -1, element_type::kFootnoteMark);) {
    char16_t old = 0;
    // A mark whose link cannot be read stays as it is and gets no pair, so no text is looked up
    // for it.
    if (elements.ReadLinkPayload(pos, element_type::kFootnoteMark, &old)) {
      if (!links || !sourceNotes) throw CpErrorCode(kMemory);
      const std::int32_t fresh = links->NewLinkId();
      if (fresh < 0 || !links->AddLink(static_cast<std::uint16_t>(fresh), false, 0, 0)) throw CpErrorCode(kMemory);
      const auto id = static_cast<char16_t>(fresh);
      if (work.WriteUnitsRaw(pos + kLinkIdOffset, 1, &id) != 1) throw CpErrorCode(kMemory);
      // Both ids are kept: the old one finds the text in the fragment's notes, the new one is
      // written into that text's head. Marks 1 and 2 that get links 7 and 8 give the pairs (1, 7)
      // and (2, 8).
      footnotes.emplace_back(old, static_cast<std::uint16_t>(fresh));
    }
    pos += std::max<std::int32_t>(elements.GetElementHeaderLength(pos), 1);
  }
  ReadSpan(work, 0, work.Count() - 1, units, records);
  return footnotes;
}

// The texts go before the text of the first older mark from searchFrom on,
// else where the store's texts end, in the order of their marks; every mark from registerFrom on is registered
// again, so the numbers follow the text.
void CTransferReader::PlaceFootnoteTexts(CTextStore& sourceNotes, const PastedIdMaps& maps, const FootnotePairs& footnotes,
                                         std::uint16_t part, std::int32_t searchFrom, std::int32_t registerFrom,
                                         KeisenStore* fragmentPieces, KeisenStore* pieces) {
  CDocumentModel& model = Model();
  ModelFootnoteLinks* links = model.FootnoteLinks(0);
  // A document that never had a footnote gets its store as an inserted one would.
  CTextStore* notes = model.GetTextStore(TextId{TextId::kFootnote});
  CTextStore* mainText = nullptr;
  if (!links || !notes || !model.GetTextStoreTable()->FindStore(part, mainText) || !mainText) {
    throw CpErrorCode(kMemory);
  }
  // Without a later mark the texts go after every other note's, never past
  // the element that closes the store's texts: a text there has no head the
  // mark's jump or the numbering finds.
  std::int32_t notesAt = FootnoteTextsEnd(*notes);
  std::vector<KeisenPieceValues> notePieces;
  // Read once for all notes; the loop below picks out the pieces of each text.
  if (pieces && fragmentPieces &&
      !fragmentPieces->GetStorePieces(CTextStoreTable::kFootnoteText, notePieces)) {
    throw CpErrorCode(kUnreadable);
  }
  CTextElements marks(mainText);
  for (std::int32_t pos = searchFrom; marks.FindElementOfType(pos, -1, element_type::kFootnoteMark);) {
    char16_t id = 0;
    std::int32_t start = 0;
    std::int32_t end = 0;
    if (marks.ReadLinkPayload(pos, element_type::kFootnoteMark, &id) && FindFootnoteText(*notes, id, start, end)) {
      // New texts go directly before this one, so note texts stand in the order of their marks. A
      // mark without a text in the store is passed over and the search goes on.
      notesAt = start;
      break;
    }
    pos += std::max<std::int32_t>(marks.GetElementHeaderLength(pos), 1);
  }
  for (const auto& [old, fresh] : footnotes) {
    std::int32_t start = 0;
    std::int32_t end = 0;
    // A mark without its text in the fragment fails the whole paste, which is then rolled back.
    if (!FindFootnoteText(sourceNotes, old, start, end)) throw CpErrorCode(kNoDocumentText);
    std::u16string noteUnits;
    std::vector<CharAttr> noteRecords;
    ReadSpan(sourceNotes, start, end, noteUnits, noteRecords);
    RemapPastedIds(noteUnits, noteRecords, maps);
    const auto count = static_cast<std::int32_t>(noteUnits.size());
    if (notes->InsertUnits(notesAt, count, noteUnits.data(), noteRecords.data()) != count) throw CpErrorCode(kMemory);
    // Laid out again below, once the marks name their texts.
    if (edit_) static_cast<void>(TakeNoteUnits(*edit_, notesAt, count, true));
    CTextElements head(notes);
    std::int32_t element = notesAt;
    const auto id = static_cast<char16_t>(fresh);
    // The search is limited to the units just inserted, so the new id cannot land in the head of
    // another note.
    if (!head.FindElementOfType(element, notesAt + count, element_type::kFootnoteText) ||
        notes->WriteUnitsRaw(element + kLinkIdOffset, 1, &id) != 1) {
      throw CpErrorCode(kNoDocumentText);
    }
    for (KeisenPieceValues piece : notePieces) {
      // Only pieces lying wholly inside this note's text belong to it.
      if (piece.startPosition < start || piece.endPosition >= end) continue;
      // Shifted by the distance the text travelled: a text from 40 put at 100 moves a piece from
      // 45 to 105.
      piece.startPosition += notesAt - start;
      piece.endPosition += notesAt - start;
      if (!pieces->AddPendingPiece(CTextStoreTable::kFootnoteText, piece)) throw CpErrorCode(kMemory);
    }
    // The next text goes behind this one, which keeps the order of the marks.
    notesAt += count;
  }
  std::int32_t lastMark = -1;
  // Older marks behind the paste have moved with the text, so each mark from here on that has a
  // link is registered at its present position, not just the new ones.
  for (std::int32_t pos = registerFrom; marks.FindElementOfType(pos, -1, element_type::kFootnoteMark);) {
    char16_t id = 0;
    if (marks.ReadLinkPayload(pos, element_type::kFootnoteMark, &id) && links->HasFootnote(id) &&
        !links->RegisterFootnote(id, pos)) {
      throw CpErrorCode(kMemory);
    }
    if (std::find_if(footnotes.begin(), footnotes.end(), [id](const auto& pair) { return pair.second == id; }) !=
        footnotes.end()) {
      // Ends as the position of the last pasted mark, which bounds the lines laid out again. It
      // stays -1 if none is found, and then nothing is laid out.
      lastMark = pos;
    }
    pos += std::max<std::int32_t>(marks.GetElementHeaderLength(pos), 1);
  }
  links->MarkLinksFrom(registerFrom);
  if (TextStoreOwner* control = model.GetControl()) control->OnFootnoteLinksChanged();
  // The marks' lines were laid out before their notes had texts and links:
  // laid out again, they place the notes.
  if (edit_ && lastMark >= registerFrom) RelayoutMarkedLines(*edit_, part, registerFrom, lastMark);
}

// Answers whether a paste would be accepted at the place: 0 for yes, else the mapped code of the
// check that refused. It uses the same checks as the paste itself but puts no undo mark, so a
// failure has nothing to roll back to.
std::int32_t CTransferReader::Test(std::int32_t code, const CEditLocation& at) {
  constexpr std::int32_t kTextClass = 503;
  constexpr std::int32_t kDocumentClass = 504;
  constexpr std::int32_t kBlockClass = 505;
  if (!host_ || !edit_ || code < kTextClass || code > kBlockClass) return MapTransferError(kInconsistent, kPasteKind);
  std::int32_t result = kDone;
  try {
    result = Run(kOperationPaste, [&]() -> std::int32_t {
      static_cast<void>(Model());  // raises -7 without a document to paste into
      text_ = std::make_unique<CCopyLineText>(edit_);
      // For text the target alone decides; the clipboard is not opened.
      if (code == kTextClass) {
        CheckCharacterTarget(at);
        return kDone;
      }
      platform::IDataObject* board = nullptr;
      if (platform::OleGetClipboard(&board) != platform::S_OK || !board) throw CpErrorCode(kMemory);
      platform::ComPtr<platform::IDataObject> data;
      data.Attach(board);
      // Holds the storage that FetchStorage returns by reference, so it has to live until the
      // checks are done.
      platform::StgMedium medium;
      std::uint16_t fetched = 0;
      if (code == kDocumentClass) {
        platform::Storage& storage =
            FetchStorage(*data.Get(),
                         {edit_->ClipboardFormat(kDocumentObject), EmbeddedObjectFormat(), edit_->ClipboardFormat(kOldDocument)},
                         medium, fetched);
        // The list is tried in its order, so the older generation is used only when neither of the
        // formats before it is offered.
        olderGeneration_ = fetched == edit_->ClipboardFormat(kOldDocument);
        const PasteProperties properties = ReadPasteProperties(storage, false);
        if (properties.unit == 0 || properties.unit == 1) CheckCharacterTarget(at);
        if (IsLineUnit(properties.unit)) CheckLineTarget(TargetAt(at), properties);
        return kDone;
      }
      platform::Storage& storage = FetchStorage(
          *data.Get(), {edit_->ClipboardFormat(kBlockObject), edit_->ClipboardFormat(kOldBlock)}, medium, fetched);
      BlockPaste block = ReadBlockPasteProperty(storage, fetched == edit_->ClipboardFormat(kOldBlock), false);
      PrepareBlockTarget(block, TargetAt(at));
      return kDone;
    });
  } catch (const std::bad_alloc&) {
    result = kMemory;
  }
  return result == kDone ? 0 : MapTransferError(result, kPasteKind);
}

// Returns the storage of the first format the data object offers and names that format in fetched.
// The storage belongs to medium, so the reference is good only as long as the medium is.
platform::Storage& CTransferReader::FetchStorage(platform::IDataObject& data, std::initializer_list<std::uint16_t> formats,
                                                 platform::StgMedium& medium, std::uint16_t& fetched) {
  for (const std::uint16_t format : formats) {
    platform::FormatEtc asked;
    asked.format = format;
    asked.tymed = platform::TYMED_ISTORAGE;
    // A format not offered is passed over, but one that is offered and then fails to arrive raises
    // at once; the later ones are not tried.
    if (data.QueryGetData(asked) != platform::S_OK) continue;
    if (platform::Failed(data.GetData(asked, &medium))) throw CpErrorCode(kMemory);
    if (!medium.storage) throw CpErrorCode(kMediumNotCopied);
    fetched = format;
    return *medium.storage;
  }
  throw CpErrorCode(kMemory);
}

// The engine's insert check refuses a page control line, a blank cell or a
// footnote's column; the paste answers each refusal with a code of its own
// and lets the check's other answers pass.
void CTransferReader::CheckCharacterTarget(const CEditLocation& at) {
  struct Refusal {
    std::int32_t check;
    std::int32_t code;
  };
  // Pairs of the check's answer and the code the paste raises for it, such as 202 and -117.
  static constexpr Refusal kRefusals[] = {{201, -114}, {202, -117}, {203, -115}, {206, -116}, {221, -124}};
  CTextInput input(edit_);
  // The checks below ask about the current line, so a line that cannot be selected is refused
  // first.
  if (!input.AttachToArea(at.GetArea(*edit_), at.page) || input.SetLine(at.line) != at.line) {
    throw CpErrorCode(kTargetRefused);
  }
  // While corrections are recorded a ruled line takes nothing: its cells
  // could not hold the insertion marks.
  constexpr std::int32_t kCorrectionTarget = -110;
  if ((host_->DocumentStateFlags() & kStateCorrections) != 0 && input.IsKeisenLine()) {
    throw CpErrorCode(kCorrectionTarget);
  }
  if (input.CheckInsertAt(at.column, at.line, at.unitIndex)) return;
  // An answer found in the table raises its code. For any other the loop ends and the place counts
  // as accepted, even though the check did not pass it.
  for (const Refusal& r : kRefusals) {
    if (r.check == input.GetError()) throw CpErrorCode(r.code);
  }
}


}  // namespace mavo::ovmavo

// The control's side of the range operations: the engine's ranges as spans
// of text positions for the fragment writer, the engine's text access for its
// reads, deletions and blanks, and the style engines over ranges.

#include <new>
#include <string>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/clipboard/fragment_host.h"
#include "editor-control/clipboard/transfer_writer.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_operation.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/rendering/print_output.h"
#include "editor-control/shell/edit_command_workers.h"
#include "editor-control/shell/fragment_rendering.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/styles/edit_style_engines.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kCorrectionsRecorded = 0x2;

class EngineTextAccess final : public TransferTextAccess {
 public:
  EngineTextAccess(CVantorControl& control, CControlCommandWorkers& workers) : control_(control), workers_(workers) {}

  [[nodiscard]] bool DeleteSpan(const TransferSpan& span) override {
    CEditText* text = At(span.part);
    return text && text->DeleteSpan(span.start, span.end - span.start, true) > 0;
  }
  [[nodiscard]] bool BlankSpan(const TransferSpan& span) override {
    CEditText* text = At(span.part);
    if (!text) return false;
    const std::u16string blanks(static_cast<std::size_t>(span.end - span.start), u' ');
    return text->OverwriteUnits(span.start, static_cast<std::int32_t>(blanks.size()), blanks.data(), true) > 0;
  }
  void SetFragment(std::u16string text, int unit) override { workers_.KeepFragment(std::move(text), unit); }
  [[nodiscard]] bool CorrectionMode() override {
    return (control_.GetDocumentStateFlags() & kCorrectionsRecorded) != 0;
  }

 private:
  CEditText* At(std::uint16_t part) {
    CEditPublic* engine = control_.GetEditPublic();
    if (!engine) return nullptr;
    if (!text_) text_ = std::unique_ptr<CEditText>(new (std::nothrow) CEditText(engine));
    return text_ && text_->SelectPart(part) == 1 ? text_.get() : nullptr;
  }

  CVantorControl& control_;
  CControlCommandWorkers& workers_;
  std::unique_ptr<CEditText> text_;
};

class ControlFragmentHost final : public FragmentHost {
 public:
  explicit ControlFragmentHost(CVantorControl& control) : control_(control) {}
  CDocumentModel* FragmentModel() override { return control_.GetDocumentModel(); }
  [[nodiscard]] std::int32_t WriteFragmentStreams(CTextStore& text, CTextStore* footnotes,
                                                  platform::Storage& storage) override {
    return ovmavo::WriteFragmentStreams(control_, text, footnotes, storage);
  }
  SourceStamp GetSourceStamp() override {
    SourceStamp stamp;
    control_.GetInstanceIdentity(stamp.instance, stamp.process);
    return stamp;
  }
  [[nodiscard]] bool RenderFragmentPicture(platform::Storage& fragment, std::vector<std::uint8_t>& picture,
                                           int mode) override {
    return ovmavo::RenderFragmentPicture(fragment, picture, mode);
  }

 private:
  CVantorControl& control_;
};

// A text range that comment lines split, one span per piece.
TransferRangeSpans PiecesOf(CRangeUnit& range) {
  TransferRangeSpans out;
  out.unit = range.GetUnit();
  CEditLocation start;
  CEditLocation end;
  for (std::int32_t i = range.GetNextPiece(-1, start, end, CRangeUnit::kPieceForward); i >= 0;
       i = range.GetNextPiece(i, start, end, CRangeUnit::kPieceForward)) {
    out.spans.push_back({start.PartNumber(), start.position, end.position});
  }
  return out;
}

// One span from start to end, or one per line of a block between its columns.
TransferRangeSpans SpansOf(CRangeUnit& range) {
  TransferRangeSpans out;
  out.unit = range.GetUnit();
  const CEditLocation& low = range.NormalizedStart();
  const CEditLocation& high = range.NormalizedEnd();
  if (out.unit != transfer::kBlockUnit) {
    out.spans.push_back({low.PartNumber(), low.position, high.position});
    return out;
  }
  CEditText* text = range.Text();
  if (!text || text->SelectPart(low.PartNumber()) != 1) return out;
  for (std::int32_t line = low.line; line <= high.line; ++line) {
    const std::int32_t from = text->Lines().ColumnToPosition(low.column, 0, line, true);
    const std::int32_t to = text->Lines().ColumnToPosition(high.column, 0, line, true);
    out.spans.push_back({low.PartNumber(), from, to, low.column, high.column});
  }
  return out;
}

// A range as the whole lines it touches, as a text export takes it.
TransferRangeSpans LinesOf(CRangeUnit& range) {
  TransferRangeSpans out;
  out.unit = transfer::kLineUnit;
  const CEditLocation& low = range.NormalizedStart();
  const CEditLocation& high = range.NormalizedEnd();
  CEditText* text = range.Text();
  if (!text || text->SelectPart(low.PartNumber()) != 1) return out;
  if (IsLineUnit(range.GetUnit())) {
    out.spans.push_back({low.PartNumber(), low.position, high.position});
    return out;
  }
  if (text->SetLine(low.line) < 0) return out;
  const std::int32_t start = text->GetLineStart();
  if (text->SetLine(high.line) < 0) return out;
  out.spans.push_back({low.PartNumber(), start, text->GetLineStart() + text->GetLineLength()});
  return out;
}

}  // namespace

std::int32_t CControlCommandWorkers::TransferRange(CRangeUnit& range, int type) {
  EngineTextAccess access(control_, *this);
  ControlFragmentHost host(control_);
  CTransferWriter writer(access, host);
  try {
    return writer.TransferRange(SpansOf(range), type);
  } catch (const std::bad_alloc&) {
    return transfer::kMemory;
  }
}

std::int32_t CControlCommandWorkers::TransferRanges(CEditRange& list, int type) {
  EngineTextAccess access(control_, *this);
  ControlFragmentHost host(control_);
  CTransferWriter writer(access, host);
  try {
    std::vector<TransferRangeSpans> ranges;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
      CRangeUnit* range = list.GetRange(i, true);
      if (!range) return transfer::kInconsistent;
      ranges.push_back(SpansOf(*range));
    }
    return writer.TransferRanges(ranges, type);
  } catch (const std::bad_alloc&) {
    return transfer::kMemory;
  }
}

std::int32_t CControlCommandWorkers::CreateRangeDataObject(CRangeUnit& range, platform::IUnknown** out) {
  EngineTextAccess access(control_, *this);
  ControlFragmentHost host(control_);
  CTransferWriter writer(access, host);
  try {
    TransferRangeSpans spans = PiecesOf(range);
    if (range.GetUnit() == transfer::kBlockUnit || spans.spans.size() < 2) spans = SpansOf(range);
    return writer.CreateRangeDataObject(spans, out);
  } catch (const std::bad_alloc&) {
    return transfer::kMemory;
  }
}

std::int32_t CControlCommandWorkers::ExportText(platform::Stream& stream, int kind, bool unicode, int columns,
                                              bool range) {
  EngineTextAccess access(control_, *this);
  ControlFragmentHost host(control_);
  CTransferWriter writer(access, host);
  try {
    if (!range) return writer.ExportText(stream, kind, unicode, columns, nullptr);
    CEditPublic* engine = control_.GetEditPublic();
    CEditCaret* caret = control_.GetEditCaret();
    if (caret) caret->EndRange();
    CEditRange* list = engine ? engine->GetRangeList() : nullptr;
    CRangeUnit* one = list && list->Count() == 1 ? list->GetRange(0, true) : nullptr;
    if (!one) return transfer::kInconsistent;
    const TransferRangeSpans lines = LinesOf(*one);
    if (lines.spans.empty()) return transfer::kInconsistent;
    return writer.ExportText(stream, kind, unicode, columns, &lines);
  } catch (const std::bad_alloc&) {
    return transfer::kMemory;
  }
}

std::int32_t CControlCommandWorkers::PrepareBlockCut(CRangeUnit& range) {
  EngineTextAccess access(control_, *this);
  ControlFragmentHost host(control_);
  CTransferWriter writer(access, host);
  try {
    return writer.CheckBlockRange(SpansOf(range));
  } catch (const std::bad_alloc&) {
    return transfer::kMemory;
  }
}

std::int32_t CControlCommandWorkers::CopyBlock(CRangeUnit& range) {
  EngineTextAccess access(control_, *this);
  ControlFragmentHost host(control_);
  CTransferWriter writer(access, host);
  try {
    return writer.CopyBlock(SpansOf(range));
  } catch (const std::bad_alloc&) {
    return transfer::kMemory;
  }
}

std::int32_t CControlCommandWorkers::ClearBlock(CRangeUnit& range, int kind) {
  EngineTextAccess access(control_, *this);
  CTransferText clearer(access);
  try {
    return clearer.ClearBlock(SpansOf(range), kind);
  } catch (const std::bad_alloc&) {
    return transfer::kMemory;
  }
}

// Character commands go over the range's span, paragraph commands over its lines.
int CControlCommandWorkers::RunRangeStyle(CRangeUnit& range, std::int32_t command, void* value) {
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
  return paragraphs.ApplyValue(attribute, part, first, last, value);
}

// The range's breaks are taken back right after, so it prints at once.
int CControlCommandWorkers::PrintRangePages(const RangePrintRequest& request, std::int32_t& error) {
  error = 0;
  CPrintOutput* output = control_.GetPrintQueue();
  if (!output) return 0;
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
  error = output->GetPrintError();
  return result;
}

}  // namespace mavo::ovmavo

/*
 * Answers an older-format load or save about the control's document by passing the questions on to
 * the control's own objects. These are looked up again at each call, and a missing one ends the
 * call quietly, as a rule with -1, false or an empty string. Line measurements share one path:
 * LaidOutLineOf lays out the main text as far as the position, and the caller then reads pitch,
 * cells or edges from the flow. Kept records go through the data block calls under a key range of
 * their own. Only the frame adapter and the figure numbering table are held between calls.
 */
#include "editor-control/shell/files/control_old_document_side.h"

#include <algorithm>
#include <memory>

#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/frames/figure_manager.h"
#include "editor-control/frames/figure_renumber_table.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/legacy_figure_placements.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/interfaces/control_container.h"
#include "editor-control/shell/core/control_data_blocks.h"
#include "editor-control/shell/interfaces/control_document.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/files/decoration_fields.h"
#include "editor-control/shell/files/control_old_frames.h"
#include "editor-control/shell/view_hosts/rank_display.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings_store.h"

namespace mavo::ovmavo {
namespace {

// Record ids are 16 bits wide, so setting bit 16 puts their keys in 0x10000 to 0x1FFFF, clear of
// any key that fits in 16 bits: id 0x0012 is kept under 0x10012.
constexpr std::uint32_t kKeptRecordKeys = 0x10000;

}  // namespace

CControlOldDocumentSide::CControlOldDocumentSide(CVantorControl& control) : control_(control) {}

// Defined here because the header only declares the types the two unique_ptr members own, and
// deleting them needs the full definitions.
CControlOldDocumentSide::~CControlOldDocumentSide() = default;

oldformat::OldFrameTarget* CControlOldDocumentSide::Frames() {
  // Once made, the adapter is handed out again without another look at the model, so it stays tied
  // to the frame table and client document it was built with. While there is no model or table the
  // result is null and the next call tries again.
  if (frames_) return frames_.get();
  CDocumentModel* model = control_.GetDocumentModel();
  CFrameTable* table = model ? FrameTableOf(*model) : nullptr;
  if (table) frames_ = std::make_unique<CControlOldFrames>(*table, control_.GetClientDoc());
  return frames_.get();
}

// Gives -1 for another store, a negative position or a line that cannot be laid out. In the last
// case flow is already set, so callers have to test the returned line and not the pointer.
std::int32_t CControlOldDocumentSide::LaidOutLineOf(std::uint16_t store, std::int32_t position, CTextFlow*& flow) {
  // Only the main text's flow is measured here.
  CALayoutManager* layout = store == TextId::kMain ? control_.GetLayoutManager() : nullptr;
  flow = layout && position >= 0 ? layout->GetFlowByAreaId(TextId::kMain) : nullptr;
  if (!flow) return -1;
  const std::int32_t line = flow->FindLineOfPosition(0, position, false);
  if (line < 0 || layout->FormatToLine(flow, line) < 0) return -1;
  // Laying the line out may have moved where it breaks.
  return flow->FindLineOfPosition(0, position, false);
}

// Takes the width from the laid-out cell itself, spacing on both sides included, and converts it
// with the grid of its line. The result is -1 when the line cannot be measured, otherwise 0 to
// 32767 half columns.
std::int32_t CControlOldDocumentSide::LaidOutHalfCells(std::uint16_t store, std::int32_t position) {
  CTextFlow* flow = nullptr;
  const std::int32_t line = LaidOutLineOf(store, position, flow);
  CLineBox* box = line >= 0 ? flow->GetLineBox() : nullptr;
  // The cells can be looked up only after LoadLine has put this line into the box. A line without
  // a positive pitch has no grid to count in.
  if (!box || flow->GetCharPitchX2(line) <= 0 || box->LoadLine(line, 0, 0) != 1) return -1;
  const std::int32_t index = box->FindCellOfPosition(0, position);
  const LayoutCell* cell = index >= 0 ? box->GetCell(index) : nullptr;
  // The line could be measured but no cell stands for the position: it counts as one half column
  // and not as a failure.
  if (!cell) return 1;
  // Half columns of the line's grid, the pitch's widening taken out.
  const double columns = flow->GetColumnsOfWidth(line, cell->spaceBefore + cell->width + cell->spaceAfter);
  // Clamping comes before the cast because converting a double outside the integer's range is
  // undefined. The cast drops the fraction, so 2.9 becomes 2.
  return static_cast<std::int32_t>(std::clamp(columns, 0.0, 32767.0));
}

// The position only chooses the line whose grid is used; the length need not belong to any text
// there, so no line box is loaded. A result below zero columns is raised to 0, which leaves -1 to
// mean that nothing could be measured.
std::int32_t CControlOldDocumentSide::HalfCellsOfLength(std::uint16_t store, std::int32_t position,
                                                       std::int32_t length) {
  CTextFlow* flow = nullptr;
  const std::int32_t line = LaidOutLineOf(store, position, flow);
  if (line < 0 || flow->GetCharPitchX2(line) <= 0) return -1;
  const double columns = flow->GetColumnsOfWidth(line, length);
  return static_cast<std::int32_t>(std::clamp(columns, 0.0, 32767.0));
}

// Cell and height may already have been written when the result is false, so they count only after
// true.
bool CControlOldDocumentSide::LaidOutCellSize(std::uint16_t store, std::int32_t position, std::int32_t& cell,
                                              std::int32_t& height) {
  CTextFlow* flow = nullptr;
  const std::int32_t line = LaidOutLineOf(store, position, flow);
  const CLayoutLine* l = line >= 0 ? flow->GetLine(line) : nullptr;
  // The flow gives twice the pitch: half of it is the pitch, as LaidOutPitch uses it, and a
  // quarter is a half column. A doubled pitch of 96 gives a cell of 24; one below 4 divides down
  // to 0 and fails the test at the end.
  if (!l) return false;
  // Cells count half columns of the line's grid.
  cell = flow->GetCharPitchX2(line) / 4;
  height = l->charSize;
  return cell > 0 && height > 0;
}

// Returns the whole character pitch, and in gap the distance from the cell's left edge to the next
// column of the grid. Gap is 0 when the cell already stands on a column or no cell is found, and
// also when the call fails with -1.
std::int32_t CControlOldDocumentSide::LaidOutPitch(std::uint16_t store, std::int32_t position, std::int32_t& gap) {
  gap = 0;
  CTextFlow* flow = nullptr;
  const std::int32_t line = LaidOutLineOf(store, position, flow);
  CLineBox* box = line >= 0 ? flow->GetLineBox() : nullptr;
  const std::int32_t pitch = line >= 0 ? flow->GetCharPitchX2(line) / 2 : 0;
  if (!box || pitch <= 0 || box->LoadLine(line, 0, 0) != 1) return -1;
  const std::int32_t index = box->FindCellOfPosition(0, position);
  const LayoutCell* cell = index >= 0 ? box->GetCell(index) : nullptr;
  const std::int32_t x = cell ? cell->x : 0;
  // Covers both a cell at the line's start and a missing cell, whose x was set to 0 above.
  if (x <= 0) return pitch;
  // A cell between two columns reaches the next one first.
  const std::int32_t column = flow->PositionToColumn(line, x);
  std::int32_t next = flow->ColumnToPosition(line, column);
  if (next == x) return pitch;
  // The column found may begin before the cell, and then the one after it is the next to be
  // reached. With columns beginning at 100 and 200 and a cell at 130, column position 100 is too
  // small, 200 is taken and gap becomes 70.
  if (next < x) next = flow->ColumnToPosition(line, ClampedAdd(column, 1));
  // Should the following column still not lie beyond the cell, the gap is 0 and not negative.
  gap = std::max(next - x, 0);
  return pitch;
}

// Out may be partly meaningful on false: its fields are filled before the pitch and the row's cell
// count are checked for being positive.
bool CControlOldDocumentSide::LaidOutLineAt(std::uint16_t store, std::int32_t position,
                                            oldformat::OldLaidOutLine& out) {
  CTextFlow* flow = nullptr;
  const std::int32_t line = LaidOutLineOf(store, position, flow);
  const CLayoutLine* l = line >= 0 ? flow->GetLine(line) : nullptr;
  if (!l) return false;
  out.top = l->top;
  out.lineFeed = l->GetLineFeed();
  // The line feed is a position on the same scale as top, not a height: top 1000 and line feed
  // 1240 make a pitch of 240.
  out.pitch = out.lineFeed - out.top;
  const CLayoutLine* before = line > 0 ? flow->GetLine(line - 1) : nullptr;
  // The space above a line is stored as the extra spacing of the line before it, so the first line
  // has none.
  out.spacingBefore = before ? before->GetSpacingExtra() : 0;
  out.rowCells = flow->GetLineStyleValue(line);
  return out.pitch > 0 && out.rowCells > 0;
}

// Gives the frame's edges relative to the content area that holds the position's line: top and
// bottom in layout units, left and right in whole cells. The line has to be laid out first, since
// the area is found through it.
bool CControlOldDocumentSide::FrameRectAt(std::int32_t frame, std::uint16_t store, std::int32_t position,
                                          oldformat::OldFrameRect& out) {
  CTextFlow* flow = nullptr;
  const std::int32_t line = LaidOutLineOf(store, position, flow);
  CALayoutManager* layout = control_.GetLayoutManager();
  CDocumentModel* model = control_.GetDocumentModel();
  CFrameTable* table = model ? FrameTableOf(*model) : nullptr;
  // This first lookup only makes sure the line has an area before the frame's rectangle is asked
  // for; the area used for the origin is looked up again below.
  const CLayoutArea* area = line >= 0 && layout ? layout->FindAreaOfLine(flow, line) : nullptr;
  AreaRect rect;
  if (!area || !table || layout->GetFrameRect(frame, rect) != 1) return false;
  // The frame's layout rectangle may have moved the line while it was laid out.
  area = layout->FindAreaOfLine(flow, flow->FindLineOfPosition(0, position, false));
  if (!area) return false;
  const AreaRect origin = area->GetContentRect();
  out.top = rect.top - origin.top;
  out.bottom = rect.bottom - origin.top;
  // Whole cells: the half columns an edge reaches, halved.
  const auto cells = [&](std::int32_t x) {
    const double halves = flow->GetColumnsOfWidth(line, x);
    // The limits are twice 0x3FFFFFFF, which still fits in 32 bits, so the cast is defined. The
    // halving drops an odd half column: 5 halves make 2 cells.
    return static_cast<std::int32_t>(std::clamp(halves, -2.0 * 0x3FFFFFFF, 2.0 * 0x3FFFFFFF)) / 2;
  };
  // A frame that begins left of the content area is reported as -1, however far out it lies. The
  // right edge has no such mark and is converted as it is.
  out.leftCells = rect.left < origin.left ? -1 : cells(rect.left - origin.left);
  out.rightCells = cells(rect.right - origin.left);
  // A frame tied to its line keeps to the side its alignment names; a
  // centred one that lets no text beside it takes the lines' whole width.
  // An embedded object keeps to a side only standing right against it.
  constexpr std::int32_t kTiedToLine = 1;
  const bool offSide = table->GetFrameKind(frame) == CFrameBase::kEmbeddedObject && table->GetHOffset(frame) != 0;
  out.side = oldformat::OldFrameRect::kNoSide;
  // Frames with another placement keep kNoSide whatever their alignment, and so does a centred
  // frame whose wrap kind is not 0.
  if (table->GetPlacementType(frame) == kTiedToLine) {
    switch (table->GetHAlign(frame)) {
      case 0: out.side = offSide ? oldformat::OldFrameRect::kNoSide : oldformat::OldFrameRect::kFirstSide; break;
      case 2: out.side = offSide ? oldformat::OldFrameRect::kNoSide : oldformat::OldFrameRect::kSecondSide; break;
      case 1:
        if (table->GetWrapKind(frame) == 0) out.side = oldformat::OldFrameRect::kFullWidth;
        break;
      default: break;
    }
  }
  return true;
}

// Tells whether the text of the chain starting at head fits its boxes: 1 when it does, 0 when text
// is left over, -1 when that cannot be told. With 51 units in the store the end unit is at 50, so
// a last line ending at 50 gives 1 and one ending at 40 gives 0.
int CControlOldDocumentSide::ChainTextFits(std::int32_t head) {
  CALayoutManager* layout = control_.GetLayoutManager();
  CDocumentModel* model = control_.GetDocumentModel();
  CFrameTable* table = model ? FrameTableOf(*model) : nullptr;
  if (!layout || !table || head < 0) return -1;
  // The chain's last box: a chain that comes round has none.
  std::int32_t last = head;
  for (std::int32_t guard = 0, next = table->GetNextLink(last); next >= 0;
       next = table->GetNextLink(last)) {
    // A chain without a loop takes fewer steps than there are frames, so more steps than frames
    // prove that the links come round. Without this guard such a chain would never end.
    if (++guard > table->TotalFrameCount()) return -1;
    last = next;
  }
  const CLayoutArea* area = layout->FindFrameAreaAnywhere(last);
  CTextFlow* flow = area ? area->GetFlow() : nullptr;
  if (!flow || area->GetLastLine() < 0) return -1;
  const CLayoutLine* line = flow->GetLine(area->GetLastLine());
  CTextStoreTable* stores = model->GetTextStoreTable();
  CTextStore* store = nullptr;
  // The text is looked up through the head, whose store the whole chain shows, while the layout
  // area above belongs to the last box.
  const std::uint16_t id = table->GetTextLinkId(head);
  if (!line || line->endPosition < 0 || !stores || id == CFrameTable::kNoTextStore || !stores->GetStore(id, store) ||
      !store) {
    return -1;
  }
  // The last box's last line ends before the store's end unit: the rest has no box.
  return line->endPosition < store->Count() - 1 ? 0 : 1;
}

// Brings the caret to the start of the main text line that holds the position. On false the caret
// may already have changed to the main text, since the jump is the later step.
bool CControlOldDocumentSide::MarkSaveFailure(std::int32_t position) {
  CEditCaret* caret = control_.GetEditCaret();
  CEditPublic* edit = control_.GetEditPublic();
  if (!caret || !edit || position < 0) return false;
  CEditText text(edit);
  if (text.SelectPart(TextId::kMain) != 1) return false;
  // The edit text object turns the position into a line and that line into its start; it must have
  // the main text selected before either is asked.
  const std::int32_t line = text.SetLineOfPosition(position);
  const std::int32_t start = line >= 0 ? text.GetLineStart() : -1;
  if (start < 0) return false;
  // The jump takes a position within the caret's current part, so the change to the main text has
  // to come first.
  if (caret->GetPartNumber() != TextId::kMain && caret->MoveToPart(TextId::kMain) != 1) return false;
  if (caret->JumpToPosition(start, CEditCaret::kPlaceByMove) != 1) return false;
  // The pane shows the line's page and its line on that page.
  caret->UpdateIndicators();
  return true;
}

bool CControlOldDocumentSide::GetCaretPosition(std::int32_t& column, std::int32_t& line) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return false;
  // The caret reports its line as a 16-bit value, which needs a variable of that type before it is
  // widened for the caller.
  std::int16_t at = 0;
  caret->GetOldFileCaret(column, at);
  line = at;
  return true;
}

bool CControlOldDocumentSide::SetPendingCaret(std::int32_t line, std::int32_t column) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return false;
  // The order is swapped on purpose: this method takes line then column, the caret takes column
  // then line. Both are integers, so the compiler would not notice a mix-up.
  caret->NoteOldFileCaret(column, line);
  return true;
}

bool CControlOldDocumentSide::MakeViewRecord(std::uint16_t id, bool version4, std::vector<std::uint8_t>& payload) {
  const CViewSettingsStore* store = control_.GetViewSettingsStore();
  return store && store->MakeOldRecord(id, version4, payload);
}

void CControlOldDocumentSide::TakeViewRecord(std::uint16_t id, bool version4, std::span<const std::uint8_t> payload) {
  // Without a settings store the record is dropped and the caller is not told.
  if (CViewSettingsStore* store = control_.GetViewSettingsStore()) store->TakeOldRecord(id, version4, payload);
}

// Reads a whole block: the length is asked first, the block selected, read from offset 0 and
// closed again. A negative length means there is no such block. After a short read the result is
// false although bytes already has its full size, so its content counts only after true.
bool CControlOldDocumentSide::GetDataBlock(std::uint32_t key, std::vector<std::uint8_t>& bytes) {
  CControlDataBlocks& blocks = control_.DataBlocks();
  const std::int64_t length = blocks.LengthOf(key);
  if (length < 0 || !blocks.Select(key)) return false;
  bytes.resize(static_cast<std::size_t>(length));
  const std::size_t read = blocks.Read(0, bytes.size(), bytes.data());
  blocks.Close();
  return read == bytes.size();
}

bool CControlOldDocumentSide::SetDataBlock(std::uint32_t key, std::span<const std::uint8_t> bytes) {
  CControlDataBlocks& blocks = control_.DataBlocks();
  if (!blocks.Create(key)) return false;
  // An empty span appends nothing and counts as written, leaving a block that was created but has
  // no content.
  const bool whole = bytes.empty() || blocks.Append(bytes.size(), bytes.data()) == bytes.size();
  // The block is closed before the outcome is returned, so a short append does not leave it open.
  blocks.Close();
  return whole;
}

std::u16string CControlOldDocumentSide::IndexSourceFileName() {
  CDocumentModel* model = control_.GetDocumentModel();
  const CPageIndexLinkTable* table = model ? model->GetPageIndexLinks(1) : nullptr;
  return table ? table->IndexFilePath() : std::u16string();
}

bool CControlOldDocumentSide::SetIndexSourceFileName(const std::u16string& name) {
  CDocumentModel* model = control_.GetDocumentModel();
  CPageIndexLinkTable* table = model ? model->GetPageIndexLinks(0) : nullptr;
  if (!table) return false;
  table->SetIndexFilePath(name);
  return true;
}

std::u16string CControlOldDocumentSide::DocumentPath() {
  ControlDocument* document = control_.GetDocument();
  const CDocFile* file = document ? document->GetDocFile() : nullptr;
  return file ? file->OperationPath() : std::u16string();
}

// The old drawing data goes through the drawing-file library, which is not
// bound here: a file whose placement tables name no figure has an empty
// layer; one with figures cannot be read.
bool CControlOldDocumentSide::LoadFigureLayer(platform::Storage& storage) {
  if (!control_.GetDocumentFrameTable()) return false;
  CLegacyFigurePlacements placements;
  return placements.Read(storage) && placements.Count() == 0;
}

// Without figures nothing is written; figures would need the drawing-file
// library's export, which is not bound here.
bool CControlOldDocumentSide::SaveFigureLayer(platform::Storage&) {
  const CFrameTable* frames = control_.GetDocumentFrameTable();
  return frames && frames->CountOfKind(CFrameBase::kFigure) == 0;
}

bool CControlOldDocumentSide::BeginFigureNumbering() {
  // Dropping the old table first means that a failed start leaves no numbering in force, and that
  // an old and a new table never exist together.
  figureNumbers_.reset();
  CFigureManager* figures = control_.GetFigureManager();
  if (!figures) return false;
  figureNumbers_ = std::make_unique<CFigureRenumberTable>(*figures);
  figureNumbers_->Start();
  return true;
}

void CControlOldDocumentSide::EndFigureNumbering() { figureNumbers_.reset(); }

bool CControlOldDocumentSide::SetUserFontName(int which, const std::u16string& name) {
  CDocumentModel* model = control_.GetDocumentModel();
  CFontTable* fonts = model ? model->GetFontTable() : nullptr;
  // There are two user font slots, 0 and 1; any other number is refused before it reaches the font
  // table.
  if (!fonts || (which != 0 && which != 1)) return false;
  fonts->SetGaijiPath(which, name);
  return true;
}

// The records ride with the document's data blocks, which a new document
// empties, under keys no block of the current format uses.
bool CControlOldDocumentSide::GetKeptRecord(std::uint16_t id, std::vector<std::uint8_t>& bytes) {
  // A block that exists but is empty counts as no record, so a record kept with zero bytes is not
  // found again.
  return GetDataBlock(kKeptRecordKeys | id, bytes) && !bytes.empty();
}

void CControlOldDocumentSide::KeepRecord(std::uint16_t id, std::span<const std::uint8_t> bytes) {
  // Memory that runs out keeps the record from the next save: it then
  // writes what a document new to the format has.
  static_cast<void>(SetDataBlock(kKeptRecordKeys | id, bytes));
}

std::int32_t CControlOldDocumentSide::RankDisplayLevel() {
  std::int32_t level = kAllRankLevels;
  // The call needs a place for this second answer, which is not used here. When the call fails,
  // level is ignored as well and all levels count as shown.
  bool pickOut = false;
  return control_.GetOutlineDisplay(level, pickOut) ? level : kAllRankLevels;
}

void CControlOldDocumentSide::SetRankDisplayLevel(std::int32_t level) {
  // The namespace has to be named: inside the class the plain name finds this method, which hides
  // the free function. The same holds for MakeDecorationFields below.
  if (CTileManager* tiles = control_.GetTileManager()) ovmavo::SetRankDisplayLevel(control_, *tiles, level);
}

void CControlOldDocumentSide::ApplyAutoLayoutStatus(std::int32_t status) {
  if (ControlDocument* document = control_.GetDocument()) document->ApplyAutoLayoutStatus(status);
}

std::int32_t CControlOldDocumentSide::MakeDecorationFields(CTextStore& decoration) {
  return ovmavo::MakeDecorationFields(control_, decoration);
}

}  // namespace mavo::ovmavo

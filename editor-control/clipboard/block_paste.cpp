// The block path of the fragment reader: a block fragment's lines laid over
// consecutive text lines from the target's on, each replacing the text under
// the block's rectangle while what lies right of it keeps its place; and the
// move of a block by drag and drop inside one control.

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "editor-control/clipboard/copy_line_text.h"
#include "editor-control/clipboard/fragment_host.h"
#include "editor-control/clipboard/keisen_transfer_pass.h"
#include "editor-control/clipboard/reader_support.h"
#include "editor-control/clipboard/transfer_reader.h"
#include "editor-control/clipboard/transfer_text.h"
#include "editor-control/clipboard/transfer_writer.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/keisen_line_cells.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/model/document_model.h"
#include "editor-control/rulelines/keisen_cell_array.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/rulelines/keisen_transfer_data.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/com/clipboard.h"
#include "platform/com/com_ptr.h"
#include "platform/com/data_transfer.h"
#include "platform/text/char_width.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"

namespace mavo::ovmavo {

using namespace transfer;

namespace {

constexpr std::size_t kHeaderWords = 10;
constexpr std::size_t kLineWords = 10;
constexpr std::size_t kOlderLineWords = 9;
constexpr std::size_t kFrameWords = 2;
constexpr platform::HRESULT kLibraryNotFound = platform::MakeResult(0x800F0000);
// The format indices of the block fragments a move or the clipboard carries.
constexpr int kBlockObject = 1;
constexpr int kOldBlock = 4;

bool IsLineEndUnit(char16_t unit) { return (unit >= 10 && unit <= 14) || unit == 16 || unit == 18; }

// Exactly n big-endian words from the stream's position; false when it ends first.
bool ReadWords(platform::Stream& stream, std::size_t n, std::vector<std::uint16_t>& out) {
  std::vector<std::uint8_t> bytes(n * 2);
  std::uint32_t done = 0;
  if (platform::Failed(StreamRead(stream, bytes.data(), static_cast<std::uint32_t>(bytes.size()), &done)) ||
      done != bytes.size()) {
    return false;
  }
  out.resize(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint16_t>((bytes[2 * i] << 8) | bytes[2 * i + 1]);
  return true;
}

// One stretch of a block line laid over a ruled line: the units that go
// into one target cell and the block's half columns [from, to) they cover.
struct CellPart {
  std::int32_t from = 0;
  std::int32_t to = 0;
  std::u16string units;
  std::vector<CharAttr> records;
};

// A block line split at its cell tags (their columns counted from the
// block's first): the text before the first tag, then each cell's text.
// The tags and the units that close a row or a cell's text are left out:
// the target's own cells take the text.
std::vector<CellPart> SplitAtCellTags(const std::u16string& units, const std::vector<CharAttr>& records,
                                      std::int32_t width) {
  std::vector<CellPart> parts(1);
  parts[0].to = width;
  for (std::size_t i = 0; i < units.size();) {
    int kind = -1;
    std::int32_t length = 0;
    const bool tag = units[i] == tag::kOpen && GetTagKindAndLength(units.data() + i, units.size() - i, kind, length) &&
                     length > 0 && static_cast<std::size_t>(length) <= units.size() - i;
    if (tag && kind == tag::kRuledLineKind && length > 5) {
      CellPart next;
      next.from = units[i + 4];
      next.to = std::min<std::int32_t>(units[i + 5] + 1, width);
      parts.back().to = std::min(parts.back().to, next.from);
      parts.push_back(std::move(next));
      i += static_cast<std::size_t>(length);
      continue;
    }
    const std::size_t n = tag ? static_cast<std::size_t>(length) : 1;
    if (tag || units[i] != 14) {
      parts.back().units.append(units, i, n);
      parts.back().records.insert(parts.back().records.end(), records.begin() + static_cast<std::ptrdiff_t>(i),
                                  records.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    i += n;
  }
  for (CellPart& part : parts) {
    while (!part.units.empty() && IsLineEndUnit(part.units.back())) {
      part.units.pop_back();
      part.records.pop_back();
    }
  }
  // A tag at or past the block's right edge opens no stretch of it: what
  // follows it is the blanks that pad the block out.
  std::erase_if(parts, [width](const CellPart& p) { return p.from >= width || (p.from >= p.to && p.units.empty()); });
  return parts;
}

// A block line's cell texts as one run of plain text as wide as the block:
// each text at its cell's half column, blanks between and after.
void LayOutCellTexts(const std::vector<CellPart>& parts, std::int32_t width, std::u16string& units,
                     std::vector<CharAttr>& records) {
  std::int32_t at = 0;
  const auto blanks = [&](std::int32_t n) {
    if (n <= 0) return;
    units.append(static_cast<std::size_t>(n), u' ');
    records.insert(records.end(), static_cast<std::size_t>(n), CharAttr{});
    at += n;
  };
  for (const CellPart& part : parts) {
    blanks(part.from - at);
    for (std::size_t i = 0; i < part.units.size();) {
      int kind = -1;
      std::int32_t length = 0;
      const bool tag = part.units[i] == tag::kOpen &&
                       GetTagKindAndLength(part.units.data() + i, part.units.size() - i, kind, length) && length > 0 &&
                       static_cast<std::size_t>(length) <= part.units.size() - i;
      const std::size_t n = tag ? static_cast<std::size_t>(length) : 1;
      units.append(part.units, i, n);
      records.insert(records.end(), part.records.begin() + static_cast<std::ptrdiff_t>(i),
                     part.records.begin() + static_cast<std::ptrdiff_t>(i + n));
      if (!tag) at += platform::TestCharClass(part.units[i], platform::char_class::kHalfWidth) ? 1 : 2;
      i += n;
    }
  }
  blanks(width - at);
}

// The row a block line over ruled cells brings in the paragraph block that
// heads its units; an empty row when it brings none.
void ReadBlockRow(const std::u16string& units, const std::vector<CharAttr>& records, CKeisenTransferData& row) {
  int kind = -1;
  std::int32_t length = 0;
  if (units.empty() || units[0] != tag::kOpen || !GetTagKindAndLength(units.data(), units.size(), kind, length) ||
      kind != tag::kParagraphBlockKind || length <= 0 || static_cast<std::size_t>(length) > units.size()) {
    static_cast<void>(row.Resize(0));  // always 0: no row
    return;
  }
  CTextStore scratch(nullptr, 0, false);
  if (scratch.InsertUnits(0, length, units.data(), records.data()) != length) throw CpErrorCode(kMemory);
  if (row.Load(scratch, 0) != 1) throw CpErrorCode(kUnreadable);
}

// Each target line a block line brings a row to takes the row over its own
// from the block's column on, counted from 1 as a block's columns are (so
// that the lines keep the half of a column they stood in); a plain line
// becomes a ruled line of its own paragraph first. Its text is refitted to
// the cells the merged row makes; the cells' texts then go in cell by cell.
// Last line first.
void MergeBlockRows(CCopyLineText& text, const std::vector<BlockPasteLine>& lines,
                    std::vector<std::unique_ptr<CKeisenTransferData>>& rows, std::int32_t blockColumn) {
  bool changed = false;
  for (std::size_t k = lines.size(); k-- > 0;) {
    const BlockPasteLine& b = lines[k];
    CKeisenTransferData& row = *rows[k];
    if (row.Count() == 0 || text.Lines().IsLineOutOfText(b.line, nullptr)) continue;
    const bool ruled = text.Lines().IsKeisenLine(b.line);
    if (!ruled) {
      // The row belongs to the line alone: the line and the one after it start paragraphs.
      for (const std::int32_t line : {b.line + 1, b.line}) {
        if (text.SetLine(line) != line || text.Lines().IsLineOutOfText(line, nullptr)) continue;
        if (text.BreakParagraphAtLine(false, 0) != 1) throw CpErrorCode(kTargetRefused);
      }
      if (text.RelayoutLineSpan(std::max(b.line - 1, 0), b.line + 1) != 1) throw CpErrorCode(kTargetRefused);
    }
    CEditTextKeisenCells cells(text);
    CKeisenGrid view;
    if (!view.PrepareLine(cells, b.line, true)) throw CpErrorCode(kTargetRefused);
    if (ruled) static_cast<void>(view.ReadRow());  // a row of another length is started afresh
    if (!view.OverlayRow(blockColumn - 1, row.Flags(), row.Records(), std::min(row.Count(), b.width))) continue;
    CKeisenCellArray merged;
    view.ComputeCells(merged);
    if (!view.FitCells(cells, merged) || !view.Store(cells)) throw CpErrorCode(kTargetRefused);
    if (text.RelayoutLineSpan(b.line, b.line + 1) != 1) throw CpErrorCode(kTargetRefused);
    changed = true;
  }
  // The cells' texts are measured on the lines as the rows left them.
  if (changed && text.RelayoutLineSpan(std::max(lines.front().line - 1, 0), lines.back().line + 1) != 1) {
    throw CpErrorCode(kTargetRefused);
  }
}

}  // namespace

// Every count comes from a stream another program may have written: the
// records are read one by one, so that nothing is allocated ahead of the
// bytes present, and a stream that ends early is unreadable.
BlockPasteProperties ReadBlockPasteProperties(platform::Storage& storage, bool older) {
  const char* names[] = {older ? "PastePropaties" : "PasteProperty", older ? "PasteProperty" : "PastePropaties"};
  StreamPtr stream;
  platform::HRESULT hr = StorageOpenStream(storage, names[0], kStreamOpenMode, &stream);
  if (hr == platform::STG_E_FILENOTFOUND || hr == kLibraryNotFound) {
    hr = StorageOpenStream(storage, names[1], kStreamOpenMode, &stream);
  }
  if (platform::Failed(hr) || !stream) throw CpErrorCode(0);
  std::vector<std::uint16_t> w;
  if (!ReadWords(*stream, kHeaderWords, w)) throw CpErrorCode(kUnreadable);
  BlockPasteProperties block;
  std::copy(w.begin() + 1, w.begin() + 5, block.stamp);
  block.completeness = static_cast<std::int16_t>(w[5]);
  const std::size_t count = w[6];
  block.blockWidth = w[7];
  block.oddOffset = w[8] != 0;
  block.ruledLineData = w[9] != 0;
  const std::size_t lineWords = older ? kOlderLineWords : kLineWords;
  std::int32_t frames = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!ReadWords(*stream, lineWords, w)) throw CpErrorCode(kUnreadable);
    BlockPasteLine line;
    line.width = w[0];
    line.units = w[1];
    line.hasRuledChars = w[2] != 0;
    line.endCorrection = static_cast<std::int16_t>(w[3]);
    line.startCorrection = static_cast<std::int16_t>(w[4]);
    line.frameCount = w[5];
    line.leftInCell = w[6] != 0;
    line.rightInCell = w[7] != 0;
    line.footnoteUnits = w[8];
    line.allCells = !older && w[9] != 0;
    block.ruledLines = block.ruledLines || line.hasRuledChars;
    frames += line.frameCount;
    block.lines.push_back(line);
  }
  for (std::int32_t i = 0; i < frames; ++i) {
    if (!ReadWords(*stream, kFrameWords, w)) throw CpErrorCode(kUnreadable);
    block.frames.push_back(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(w[0]) | (static_cast<std::uint32_t>(w[1]) << 16)));
  }
  return block;
}

bool ReadClipboardBlockSize(CEditPublic& edit, std::int32_t& columns, std::int32_t& lines) {
  platform::IDataObject* board = nullptr;
  if (platform::OleGetClipboard(&board) != platform::S_OK || !board) return false;
  platform::ComPtr<platform::IDataObject> data;
  data.Attach(board);
  for (const int index : {kBlockObject, kOldBlock}) {
    platform::FormatEtc asked;
    asked.format = edit.ClipboardFormat(index);
    asked.tymed = platform::TYMED_ISTORAGE;
    platform::StgMedium medium;
    if (asked.format == 0 || platform::Failed(data.Get()->GetData(asked, &medium)) || !medium.storage) continue;
    try {
      const BlockPasteProperties block = ReadBlockPasteProperties(*medium.storage, index == kOldBlock);
      columns = block.blockWidth;
      lines = static_cast<std::int32_t>(block.lines.size());
      return true;
    } catch (const CpErrorCode&) {
      return false;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  return false;
}

CTransferReader::BlockPaste CTransferReader::ReadBlockPasteProperty(platform::Storage& storage, bool older,
                                                                    bool internalMove) {
  BlockPaste block = ReadBlockPasteProperties(storage, older);
  const SourceStamp stamp = host_->GetSourceStamp();
  block.sameSource = block.stamp[0] == (stamp.instance & 0xFFFF) && block.stamp[1] == (stamp.instance >> 16) &&
                     block.stamp[2] == (stamp.process & 0xFFFF) && block.stamp[3] == (stamp.process >> 16);
  if (internalMove && block.completeness != kDone) throw CpErrorCode(block.completeness);
  return block;
}

// The block starts at the target's half-width cell rounded up to an even
// one; its lines take the text lines from the target's on, comment lines
// and page-style border lines passed over. The target lines must be as wide
// as each other and as the block needs.
void CTransferReader::PrepareBlockTarget(BlockPaste& block, const Target& target) {
  CCopyLineText& text = *text_;
  if (text.SelectPart(target.part) != 1 || !text.GetFlow()) throw CpErrorCode(kTargetRefused);
  const std::int32_t half = text.HalfCellOfColumn(target.line, target.column);
  block.blockColumn = (half + 1) / 2 * 2;
  if (block.ruledLines && block.oddOffset) --block.blockColumn;
  if (block.blockColumn < 0) throw CpErrorCode(kBlockCellEdge);
  CLineTable& lines = text.Lines();
  std::int32_t line = target.line;
  for (BlockLine& b : block.lines) {
    while (!lines.IsLineOutOfText(line, nullptr) && (lines.IsCommentLine(line) || lines.IsPageStyleBorder(line))) {
      ++line;
    }
    b.line = line++;
  }
  std::int32_t width = -1;
  for (const BlockLine& b : block.lines) {
    const bool ruledTarget = !lines.IsLineOutOfText(b.line, nullptr) && lines.IsKeisenLine(b.line);
    if (lines.IsLineOutOfText(b.line, nullptr)) continue;
    if (lines.IsPageStyleBorder(b.line)) throw CpErrorCode(kBlockOnBorderLine);
    const std::int32_t w = text.LineWidthInHalfCells(b.line);
    if (width >= 0 && w != width) throw CpErrorCode(kBlockWidthsDiffer);
    width = w;
    // On a ruled line plain text goes into the first cell under the block;
    // a line without one is refused, never read through a missing cell.
    // Cells the block brings are checked against the target's once read.
    BlockRow cell;
    if (ruledTarget && !b.hasRuledChars &&
        !text.MeasureRuledTargetCell(b.line, block.blockColumn, block.blockColumn + b.width, cell)) {
      throw CpErrorCode(kTargetRefused);
    }
  }
  // Lines beyond the text are as wide as the text's last line.
  if (width < 0) width = text.LineWidthInHalfCells(std::max(lines.GetTextEndLine(), 0));
  block.lineWidth = width;
  if (width > 0 && block.blockColumn + block.blockWidth > width) throw CpErrorCode(kBlockPastMargin);
}

void CTransferReader::PasteBlockFragment(platform::Storage& storage, Target& target, bool older, bool internalMove) {
  unit_ = kBlockUnit;
  BlockPaste block = ReadBlockPasteProperty(storage, older, internalMove);
  PrepareBlockTarget(block, target);
  InsertBlockLines(block, storage, target);
}

// The lines go in from the last to the first, so that the places measured on
// the lines above stay where they are.
void CTransferReader::InsertBlockLines(BlockPaste& block, platform::Storage& storage, Target& target) {
  CDocumentModel& model = Model();
  std::unique_ptr<LoadedFragment> loaded;
  std::u16string units;
  std::vector<CharAttr> records;
  CTextStore* sourceNotes = nullptr;
  KeisenTransferPass pieces(model.GetKeisenStore(), kBlockUnit, true);
  CDocumentModel* source = LoadFragmentText(storage, loaded, units, records, sourceNotes);
  TakeFragmentPieces(*source, pieces.Pieces(), target.part);
  PastedIdMaps maps;
  ReadFragmentStyleTables(model, storage, StyleVersion(), maps);
  RemapPastedIds(units, records, maps);

  // Each line's units from the front of the fragment's text.
  std::vector<std::u16string> lineUnits(block.lines.size());
  std::vector<std::vector<CharAttr>> lineRecords(block.lines.size());
  std::vector<std::unique_ptr<CKeisenTransferData>> rows(block.lines.size());
  std::size_t offset = 0;
  for (std::size_t i = 0; i < block.lines.size(); ++i) {
    const auto n = static_cast<std::size_t>(block.lines[i].units);
    if (n > units.size() - offset) throw CpErrorCode(kUnreadable);
    lineUnits[i] = units.substr(offset, n);
    lineRecords[i].assign(records.begin() + static_cast<std::ptrdiff_t>(offset),
                          records.begin() + static_cast<std::ptrdiff_t>(offset + n));
    offset += n;
    rows[i] = std::make_unique<CKeisenTransferData>();
    if (block.lines[i].hasRuledChars) ReadBlockRow(lineUnits[i], lineRecords[i], *rows[i]);
    DropLeadingParagraphRecords(lineUnits[i], lineRecords[i]);
    // On a plain line the target's own line end stays.
    while (!lineUnits[i].empty() && IsLineEndUnit(lineUnits[i].back())) {
      lineUnits[i].pop_back();
      lineRecords[i].pop_back();
    }
  }
  if (block.lines.empty()) return;
  // Each line is fitted to the part it goes into and its fields renewed
  // before any of its links is made; the notes and frames the lines'
  // elements name come in once, under new numbers.
  FootnotePairs footnotes;
  EnteredLinks entered;
  for (std::size_t k = 0; k < block.lines.size(); ++k) {
    FitElementsToPart(lineUnits[k], lineRecords[k], target.part);
    RenewFields(lineUnits[k], lineRecords[k]);
    const FootnotePairs marks = TakeFootnoteMarks(sourceNotes, lineUnits[k], lineRecords[k]);
    footnotes.insert(footnotes.end(), marks.begin(), marks.end());
    RelinkNotesAndFrames(storage, lineUnits[k], lineRecords[k], target.part, entered);
  }

  CCopyLineText& text = *text_;
  if (text.SelectPart(target.part) != 1) throw CpErrorCode(kTargetRefused);
  // Cells go only into cells: a line without a row of its own to bring needs ruled cells under it.
  for (std::size_t k = 0; k < block.lines.size(); ++k) {
    const BlockLine& b = block.lines[k];
    const bool ruledTarget = !text.Lines().IsLineOutOfText(b.line, nullptr) && text.Lines().IsKeisenLine(b.line);
    if (b.hasRuledChars && !ruledTarget && rows[k]->Count() == 0) throw CpErrorCode(kTargetRefused);
  }
  const std::int32_t lastLine = block.lines.back().line;
  if (text.Lines().IsLineOutOfText(lastLine, nullptr) && text.ExtendText(lastLine, true) != 1) {
    throw CpErrorCode(kTargetRefused);
  }
  // A stretch's units over a measured run: what lies under it goes, blanks
  // keep what stood beside it in place. The place and the units added.
  const auto place = [&text](const BlockRow& row, std::int32_t left, std::int32_t right, const std::u16string& in,
                             const std::vector<CharAttr>& inRecords) -> std::pair<std::int32_t, std::int32_t> {
    std::int32_t lead = 0;
    std::int32_t trail = 0;
    if (!row.any) {
      // A line or cell text ending left of the block is filled out to it.
      lead = std::max(left - row.textEnd, 0);
    } else {
      // A cell an edge cuts goes whole.
      lead = std::max(left - row.left, 0);
      trail = row.reachesEnd ? 0 : std::max(row.right - right, 0);
    }
    const std::int32_t position = row.start;
    if (position < 0) throw CpErrorCode(kTargetRefused);
    std::int32_t removed = 0;
    if (row.Units() > 0) {
      removed = text.DeleteKeepingAnchors(position, row.Units());
      if (removed <= 0) throw CpErrorCode(kTargetRefused);
    }
    const auto count = static_cast<std::int32_t>(in.size());
    if (trail > 0 && text.InsertSpaces(position, trail) != trail) throw CpErrorCode(kMemory);
    if (count > 0 && text.InsertUnits(position, count, in.data(), inRecords.data(), false) != count) {
      throw CpErrorCode(kMemory);
    }
    if (lead > 0 && text.InsertSpaces(position, lead) != lead) throw CpErrorCode(kMemory);
    return {position + lead, lead + count + trail - removed};
  };
  // A plain line that a block line's row makes a ruled line takes the cells'
  // texts at their columns first, as plain text: the row's cells take them
  // in as they take text a table is drawn over. The row's first half column
  // is the text's too.
  std::vector<bool> laidPlain(block.lines.size(), false);
  const std::int32_t plainLeft = std::max(block.blockColumn - 1, 0);
  for (std::size_t k = block.lines.size(); k-- > 0;) {
    const BlockLine& b = block.lines[k];
    if (rows[k]->Count() == 0 || text.Lines().IsLineOutOfText(b.line, nullptr) || text.Lines().IsKeisenLine(b.line)) {
      continue;
    }
    std::u16string units;
    std::vector<CharAttr> unitRecords;
    LayOutCellTexts(SplitAtCellTags(lineUnits[k], lineRecords[k], b.width), b.width, units, unitRecords);
    const BlockRow row = text.MeasureBlockRow(b.line, plainLeft, plainLeft + b.width, true);
    static_cast<void>(place(row, plainLeft, plainLeft + b.width, units, unitRecords));  // the row's cells place it
    laidPlain[k] = true;
  }
  if (std::find(laidPlain.begin(), laidPlain.end(), true) != laidPlain.end() &&
      text.RelayoutLineSpan(block.lines.front().line, lastLine) != 1) {
    throw CpErrorCode(kTargetRefused);
  }
  MergeBlockRows(text, block.lines, rows, block.blockColumn);
  for (std::size_t k = 0; k < block.lines.size(); ++k) {
    if (!laidPlain[k]) continue;
    BlockLine& b = block.lines[k];
    if (text.SetLine(b.line) != b.line) throw CpErrorCode(kTargetRefused);
    b.targetPos = text.GetLineStart();
    b.insertedCount = 0;
  }
  // Over ruled lines each stretch needs a target cell: all are found before any text goes in.
  std::vector<std::vector<CellPart>> cellParts(block.lines.size());
  for (std::size_t k = 0; k < block.lines.size(); ++k) {
    const BlockLine& b = block.lines[k];
    if (laidPlain[k]) continue;
    if (text.Lines().IsLineOutOfText(b.line, nullptr) || !text.Lines().IsKeisenLine(b.line)) continue;
    if (b.hasRuledChars) {
      cellParts[k] = SplitAtCellTags(lineUnits[k], lineRecords[k], b.width);
    } else {
      cellParts[k].push_back({0, b.width, lineUnits[k], lineRecords[k]});
    }
    for (const CellPart& part : cellParts[k]) {
      BlockRow row;
      const std::int32_t left = block.blockColumn + part.from;
      if (!text.MeasureRuledTargetCell(b.line, left, std::max(block.blockColumn + part.to, left + 1), row)) {
        throw CpErrorCode(kTargetRefused);
      }
    }
  }
  for (std::size_t k = block.lines.size(); k-- > 0;) {
    BlockLine& b = block.lines[k];
    const std::int32_t left = block.blockColumn;
    if (laidPlain[k]) continue;
    if (cellParts[k].empty()) {
      const BlockRow row = text.MeasureBlockRow(b.line, left, left + b.width, true);
      std::tie(b.targetPos, b.insertedCount) = place(row, left, left + b.width, lineUnits[k], lineRecords[k]);
      continue;
    }
    // Right to left, so that the cells measured left of a stretch stay where they were.
    b.insertedCount = 0;
    for (auto part = cellParts[k].rbegin(); part != cellParts[k].rend(); ++part) {
      const std::int32_t from = left + part->from;
      const std::int32_t to = std::max(left + part->to, from + 1);
      BlockRow row;
      if (!text.MeasureRuledTargetCell(b.line, from, to, row)) throw CpErrorCode(kTargetRefused);
      // A copied cell's text starts where its cell does: the half cell the
      // block's column is lowered by for its offset puts no blank before it.
      const std::int32_t at = b.hasRuledChars && from <= row.cellFirst + 1 ? row.cellFirst : from;
      if (at != from && !text.MeasureRuledTargetCell(b.line, at, to, row)) throw CpErrorCode(kTargetRefused);
      std::int32_t added = 0;
      std::tie(b.targetPos, added) = place(row, at, to, part->units, part->records);
      b.insertedCount += added;
    }
  }
  static_cast<void>(text.RelayoutLineSpan(block.lines.front().line, lastLine));  // always 1
  const BlockLine& first = block.lines.front();
  if (!footnotes.empty()) {
    // The older texts follow the marks after the block's last line.
    std::int32_t searchFrom = block.lines.back().targetPos + static_cast<std::int32_t>(lineUnits.back().size());
    for (std::size_t k = 0; k + 1 < block.lines.size(); ++k) searchFrom += block.lines[k].insertedCount;
    PlaceFootnoteTexts(*sourceNotes, maps, footnotes, target.part, searchFrom, first.targetPos,
                       source->GetKeisenStore(), pieces.Pieces());
  }
  if (pieces.Pieces()) {
    // Each line's part went in after what the lines above it added.
    std::vector<KeisenPastedLine> pasted;
    std::int32_t before = 0;
    for (const BlockLine& b : block.lines) {
      pasted.push_back({b.targetPos + before, 0, false});
      before += b.insertedCount;
    }
    pieces.Pieces()->ShiftRectangle(target.part, block.blockColumn, pasted);
    pieces.Commit();
  }
  target.start = first.targetPos;
  host_->PlaceCaretAt(target.part, first.targetPos);
}

std::int32_t CTransferReader::DropBlockMove(platform::IDataObject& data, const CEditLocation& drop) {
  if (!host_ || !edit_) return kInconsistent;
  try {
    return Run(kOperationPaste, [&]() -> std::int32_t {
      CDocumentModel& model = Model();
      platform::FormatEtc asked;
      asked.format = edit_->ClipboardFormat(kBlockObject);
      asked.tymed = platform::TYMED_ISTORAGE;
      platform::StgMedium medium;
      if (platform::Failed(data.GetData(asked, &medium))) throw CpErrorCode(kMemory);
      if (!medium.storage) throw CpErrorCode(kMediumNotCopied);
      text_ = std::make_unique<CCopyLineText>(edit_);
      Target target = TargetAt(drop);
      // The block must fit at the drop place before its source is touched.
      BlockPaste block = ReadBlockPasteProperty(*medium.storage, false, true);
      PrepareBlockTarget(block, target);
      CEditRange* list = edit_->GetRangeList();
      CRangeUnit* source = list && list->Count() > 0 ? list->GetRange(0, true) : nullptr;
      if (!source || source->GetUnit() != kBlockUnit) throw CpErrorCode(kInconsistent);
      if (text_->SelectPart(target.part) != 1) throw CpErrorCode(kTargetRefused);
      const std::int32_t point = text_->Lines().ColumnX(target.line, target.column);
      PutUndoMark(model.GetControl() ? model.GetControl()->GetUndoManager() : nullptr);
      CTransferText clearer(edit_, *host_);
      clearer.SetInsideMove(true);
      if (const std::int32_t code = clearer.ClearBlock(*source, CTransferText::kClearCut); code != kDone) {
        throw CpErrorCode(code);
      }
      // The drop place measured again on the cleared lines.
      text_ = std::make_unique<CCopyLineText>(edit_);
      if (text_->SelectPart(target.part) != 1 || text_->SetLine(target.line) != target.line) {
        throw CpErrorCode(kTargetRefused);
      }
      target.column = text_->ColumnAtPoint(target.line, point);
      block = ReadBlockPasteProperty(*medium.storage, false, true);
      PrepareBlockTarget(block, target);
      InsertBlockLines(block, *medium.storage, target);
      return kDone;
    });
  } catch (const std::bad_alloc&) {
    return kMemory;
  }
}

}  // namespace mavo::ovmavo

// Box rows of an older body: frames tied to a paragraph that the older
// layouts cannot keep one to each side of its lines stand in rows of cells,
// each frame's head in place of the cells it covers on every row it spans,
// its record made once it ends.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/old_body_saver.h"
#include "editor-control/docfile/oldformat/old_document_side.h"
#include "editor-control/docfile/oldformat/old_frame_target.h"
#include "editor-control/docfile/oldformat/old_ruled_rows.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/model/text_part_rules.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::int32_t kBoxRowFlag = 2;
constexpr std::uint8_t kRowEnd[2] = {0xFE, 0x46};
constexpr std::uint8_t kBlankRowFlag = 3;
constexpr std::uint8_t kBlankRowEnd[2] = {0xFE, 0x47};  // the first blank row's end
constexpr std::uint8_t kLineEnd[2] = {0xFE, 0x41};
constexpr std::uint8_t kControl = 0xFE;
constexpr std::uint8_t kFirstNonControlLetter = 0x50;
constexpr std::uint8_t kSpace = 0x20;
constexpr std::uint8_t kHeadMarker = 0x1E;
// A frame's head: blocks of 30, 12 and 8 bytes, and for a box or merge
// field one more of 8.
constexpr std::int32_t kHeadBlocks[] = {30, 12, 8, 8};
constexpr std::int32_t kObjectHeadBytes = 50;
constexpr std::int32_t kBoxHeadBytes = 58;
constexpr int kFramesOverlap = -162;
constexpr int kEdgeOutsideRow = -198;
constexpr std::int32_t kTiedToLine = 1;

using part_rules::IsBreakUnit;

// Whether the frames keep one to each side of the lines: at most one on
// each side, none across the whole width beside a side frame, and the
// first side's edges left of the second side's.
bool KeepToTheirSides(const std::vector<OldFrameRect>& rects) {
  const OldFrameRect* first = nullptr;
  const OldFrameRect* second = nullptr;
  const OldFrameRect* whole = nullptr;
  for (const OldFrameRect& r : rects) {
    const OldFrameRect** slot = r.side == OldFrameRect::kFirstSide    ? &first
                                : r.side == OldFrameRect::kSecondSide ? &second
                                : r.side == OldFrameRect::kFullWidth  ? &whole
                                                                      : nullptr;
    if (!slot || *slot) return false;
    *slot = &r;
  }
  if (whole && (first || second)) return false;
  return !(first && second && (first->leftCells >= second->leftCells || first->rightCells >= second->rightCells));
}

}  // namespace

bool COldBodySaver::TiedFramesOfLine(const OldLaidOutLine& /*line*/, std::vector<RowFrame>& out) {
  OldDocumentSide* side = codec_.DocumentSide();
  if (!side || !frames_) return false;
  const std::int32_t pos = in_.Position();
  CTextElements elements(store_);
  out.clear();
  for (const std::int32_t at : deferredAnchors_) {
    char16_t payload[2] = {};
    if (elements.ReadElementPayload(at, payload, 2) < 2) RaiseCodecError();
    RowFrame frame;
    frame.index = static_cast<std::int32_t>(payload[0] | static_cast<std::uint32_t>(payload[1]) << 16);
    frame.anchorAt = at;
    OldSavedFrame saved;
    if (!frames_->DescribeFrame(frame.index, saved) || saved.placementType != kTiedToLine ||
        (saved.kind != OldFrameShape::kLayoutBox && saved.kind != OldFrameShape::kMergeField &&
         saved.kind != OldFrameShape::kEmbeddedObject) ||
        !side->FrameRectAt(frame.index, store_->Number(), pos, frame.rect)) {
      return false;
    }
    frame.object = saved.kind == OldFrameShape::kEmbeddedObject;
    frame.halfCells = side->HalfCellsOfLength(store_->Number(), pos, saved.width);
    if (frame.halfCells < 1) return false;
    out.push_back(frame);
  }
  return true;
}

bool COldBodySaver::WriteBoxRowParagraph(LineItems& items) {
  OldDocumentSide* side = codec_.DocumentSide();
  // Older layouts of version 3 keep boxes and merge fields out of box rows,
  // and a ruled row has cells of its own.
  if (deferredAnchors_.size() < 2 || !side || codec_.UsesVersion3Layouts() || items.count(1) != 0) return false;
  OldLaidOutLine line;
  std::vector<RowFrame> frames;
  if (!side->LaidOutLineAt(store_->Number(), in_.Position(), line) || !TiedFramesOfLine(line, frames)) return false;
  std::vector<OldFrameRect> rects;
  for (const RowFrame& f : frames) rects.push_back(f.rect);
  if (KeepToTheirSides(rects)) return false;
  // Text beside frames in box rows is placed into the cells the frames
  // leave; that placing is not built, so such a paragraph keeps its anchors.
  const char16_t* unit = in_.PeekUnit();
  if (!unit || (*unit != kEndUnit && !IsBreakUnit(*unit))) return false;

  std::int32_t bottom = line.top;
  for (const RowFrame& f : frames) bottom = std::max(bottom, f.rect.bottom);
  rowFrames_ = std::move(frames);
  for (const std::int32_t at : deferredAnchors_) PlaceMarks(at);
  deferredAnchors_.clear();
  items[1] = {static_cast<std::uint8_t>(kBoxRowFlag)};
  // The paragraph's line is the first row; a text ending without a break
  // gets one from the row.
  WriteBoxRows(line.top, std::max(bottom, line.top + 1), line.pitch, line.rowCells, &items);
  if (*unit != kEndUnit) in_.Advance(1);
  lastBreak_ = out_.Position() - 2;
  // Every frame ends in a row written above it.
  if (!rowFrames_.empty()) Abort(kCodecNoMemory);
  return true;
}

void COldBodySaver::WriteBoxRows(std::int32_t from, std::int32_t to, std::int32_t pitch, std::int32_t width,
                                 const LineItems* firstItems) {
  if (pitch <= 0 || width <= 0) Abort(kCodecCannotWrite);
  const LineItems rowItems{{1, {static_cast<std::uint8_t>(kBoxRowFlag)}}};
  const std::vector<std::uint8_t> spaces(static_cast<std::size_t>(width), kSpace);
  for (bool first = true; from < to; first = false) {
    WriteLineRecord(first && firstItems ? *firstItems : rowItems);
    const std::int32_t cells = out_.Position();
    WriteBytes(spaces.data(), width, 0);
    WriteBytes(kRowEnd, 2, 0);
    from += pitch;
    PlaceFrameHeads(from, cells, width);
    ContinueFrameTexts(from, width);
  }
}

void COldBodySaver::PlaceFrameHeads(std::int32_t row, std::int32_t first, std::int32_t width) {
  std::vector<const RowFrame*> taking;
  for (const RowFrame& f : rowFrames_) {
    // A frame that begins below the row has no cells in it yet.
    if (f.rect.top >= row) continue;
    if (f.rect.leftCells < 0 || f.rect.rightCells > width) Abort(kEdgeOutsideRow);
    for (const RowFrame* t : taking) {
      if (f.rect.leftCells < t->rect.rightCells && t->rect.leftCells < f.rect.rightCells) Abort(kFramesOverlap);
    }
    taking.push_back(&f);
  }
  std::sort(taking.begin(), taking.end(),
            [](const RowFrame* a, const RowFrame* b) { return a->rect.leftCells < b->rect.leftCells; });
  std::vector<std::uint8_t> head(kBoxHeadBytes, 0);
  for (std::int32_t at = 0; const std::int32_t block : kHeadBlocks) {
    head[static_cast<std::size_t>(at)] = kHeadMarker;
    at += block;
  }
  const std::vector<std::uint32_t> words(kBoxHeadBytes, 0);
  std::int32_t shift = 0;
  for (const RowFrame* f : taking) {
    const std::int32_t cells = f->rect.rightCells - f->rect.leftCells;
    if (cells < 1) Abort(kCodecCannotWrite);
    const std::int32_t at = first + f->rect.leftCells + shift;
    const std::int32_t bytes = f->object ? kObjectHeadBytes : kBoxHeadBytes;
    out_.DeleteAt(at, cells);
    out_.InsertAt(at, bytes, head.data(), words.data());
    const int key = lineState_.FindOrAddKey(f->index);
    if (key < 0) Abort(kCodecNoMemory);
    lineState_.AddKeyedValue(key, at);
    shift += bytes - cells;
  }
}

void COldBodySaver::ContinueFrameTexts(std::int32_t row, std::int32_t /*width*/) {
  const std::vector<std::uint32_t> words(kBoxHeadBytes, 0);
  for (auto it = rowFrames_.begin(); it != rowFrames_.end();) {
    if (it->rect.bottom > row) {
      ++it;
      continue;
    }
    FrameRecordAnchor anchor;
    // Heads of an object that was not written cannot stay in the rows.
    if (!MakeFrameRecord(anchor, it->index)) Abort(it->object ? kObjectNotWritten : kCodecCannotWrite);
    const int key = lineState_.FindKey(it->index);
    const int rows = lineState_.KeyedCount(key);
    const std::int32_t headBytes = it->object ? kObjectHeadBytes : kBoxHeadBytes;
    for (int i = 0; i < rows; ++i) {
      const std::int32_t at = lineState_.KeyedValue(key, i);
      std::uint8_t marker = 0;
      if (out_.ReadBytesAt(at, 1, &marker) != 1 || marker != kHeadMarker) RaiseCodecError();
      const std::vector<std::uint8_t> bytes = RowAnchorBytes(it->halfCells, rows, i, anchor);
      if (static_cast<std::int32_t>(bytes.size()) != headBytes) RaiseCodecError();
      out_.DeleteAt(at, headBytes);
      out_.InsertAt(at, headBytes, bytes.data(), words.data());
    }
    lineState_.RemoveKey(key);
    it = rowFrames_.erase(it);
  }
}

void COldBodySaver::PlaceFramesAbove() {
  OldDocumentSide* side = codec_.DocumentSide();
  if (deferredAnchors_.empty() || !side) return;
  OldLaidOutLine line;
  std::vector<RowFrame> frames;
  if (!side->LaidOutLineAt(store_->Number(), in_.Position(), line) || !TiedFramesOfLine(line, frames)) return;
  const std::int64_t y = static_cast<std::int64_t>(line.top) - line.spacingBefore;
  std::vector<RowFrame> above;
  std::vector<OldFrameRect> rects;
  std::int64_t m = y;
  for (const RowFrame& f : frames) {
    if (f.rect.top >= y) continue;
    above.push_back(f);
    rects.push_back(f.rect);
    m = std::min<std::int64_t>(m, f.rect.top);
  }
  if (above.empty() || !KeepToTheirSides(rects)) return;
  const std::int64_t p = line.pitch;
  const std::int64_t n = (y + p - m - 1) / p;
  if (n < 1) return;
  const bool wholeWidth = above.front().rect.side == OldFrameRect::kFullWidth;
  // The version-3 layouts have no blank rows to hold a plain frame across
  // the width: it stays where its anchor stands.
  if (wholeWidth && codec_.UsesVersion3Layouts()) return;
  // The line before ends, unless the output already ends with a control.
  std::uint8_t last[2] = {};
  const std::int32_t end = out_.Position();
  const bool ended = end >= 2 && out_.ReadBytesAt(end - 2, 2, last) == 2 && last[0] == kControl &&
                     last[1] < kFirstNonControlLetter;
  if (!ended) WriteBytes(kLineEnd, 2, 0);
  const LineItems blankRow{{1, {kBlankRowFlag}}};
  if (wholeWidth) WriteLineRecord(blankRow);
  for (const RowFrame& f : above) {
    FrameRecordAnchor anchor;
    if (!MakeFrameRecord(anchor, f.index)) Abort(f.object ? kObjectNotWritten : kCodecCannotWrite);
    // The frame spans its own length in lines, rounded up.
    const std::int64_t rows = (static_cast<std::int64_t>(f.rect.bottom) - f.rect.top + p - 1) / p;
    const std::vector<std::uint8_t> bytes =
        RowAnchorBytes(f.halfCells, static_cast<std::int32_t>(std::min<std::int64_t>(rows, INT32_MAX)), 0, anchor);
    PlaceMarks(f.anchorAt);
    WriteBytes(bytes.data(), static_cast<int>(bytes.size()), 0);
    std::erase(deferredAnchors_, f.anchorAt);
  }
  if (wholeWidth) {
    // The first blank row holds the anchors.
    WriteBytes(kBlankRowEnd, 2, 0);
    const std::vector<std::uint8_t> rest = BlankRows(static_cast<int>(std::min<std::int64_t>(n - 1, INT16_MAX)));
    WriteBytes(rest.data(), static_cast<int>(rest.size()), 0);
  } else {
    for (std::int64_t i = 0; i < n; ++i) WriteBytes(kLineEnd, 2, 0);
  }
  lastBreak_ = out_.Position() - 2;
}

}  // namespace mavo::ovmavo::oldformat

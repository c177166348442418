/*
 * Cuts the main flow into strips, one per page body, and paints each strip at its body's place on
 * the paper. ComputeStripsUpTo appends entries in paper order and starts each strip where the one
 * before ended, so entries_ has to grow from the front. WalkLines decides how far a strip reaches
 * by stacking the draft layout's lines until the body is full. PaintPaperStrips computes what is
 * still needed, then moves the canvas origin from body to body and hands each strip to a page text
 * painter.
 */
#include "editor-control/views/content_strips.h"

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/layout_draft_interface.h"
#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_page.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/layout_painters.h"
#include "editor-control/rendering/paint_context.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

namespace {
// The gap the draft layout keeps between lines; the strips keep it out.
constexpr std::int32_t kDraftLineGap = 50;
}  // namespace

bool CContentStripTable::CommentLinesShown(const ViewSettings& settings) {
  return (settings.Current().flags & kShowCommentLine) != 0;
}

const ContentStripEntry* CContentStripTable::Entry(std::int32_t paper) const {
  if (paper < 0 || paper >= EntryCount()) return nullptr;
  return &entries_[static_cast<std::size_t>(paper)];
}

// Both vectors keep their old contents when the result is false.
bool CContentStripTable::GetStrips(std::int32_t paper, std::vector<AreaRect>& sources,
                                   std::vector<AreaRect>& destinations) const {
  const ContentStripEntry* e = Entry(paper);
  if (!e) return false;
  sources = e->sources;
  destinations = e->destinations;
  return true;
}

std::int32_t CContentStripTable::GetStripVertical(std::int32_t paper) const {
  const ContentStripEntry* e = Entry(paper);
  return e ? e->vertical : 0;
}

std::int32_t CContentStripTable::GetStripLineOffset(std::int32_t paper) const {
  const ContentStripEntry* e = Entry(paper);
  return e ? e->lineOffset : 0;
}

// A main text part of its own, at the paragraph of the page's first line:
// the direction and the gap its line feed leaves between lines.
void CContentStripTable::ReadTextAt(std::int32_t page, ContentStripEntry& entry) const {
  // These values stand on every early return below: horizontal text with a line gap of 0, which is
  // 0 - 50 = -50.
  entry.vertical = 0;
  entry.lineOffset = -kDraftLineGap;
  CDocumentModel* model = layout_.GetDocumentModel();
  CTextFlow* flow = layout_.GetMainFlow();
  const LayoutPage* record = layout_.GetPage(page);
  if (!model || !flow || !record) return;
  ModelObjectPtr object;
  TextId main;
  if (model->CreateObject(CDocumentModel::kTextPartObject, object, &main) != 1) return;
  auto* part = dynamic_cast<CTextPart*>(object.get());
  if (!part) return;
  static_cast<void>(part->SetLayoutBlock(0));  // block 0 always exists
  const CLayoutLine* first = flow->GetLine(record->firstLine);
  if (first) static_cast<void>(part->SelectParagraph(first->StartPosition()));  // an unknown place reads the defaults
  // Direction and gap are read only after the block and paragraph are chosen, as they belong to
  // that selection. A gap of 80 gives an offset of 30.
  entry.vertical = part->IsVertical() ? 1 : 0;
  entry.lineOffset = ClampedSub(part->GetLineGap(), kDraftLineGap);
}

namespace {

// One strip's walk over the draft cursor: the lines that take length, from
// the destination's start, while the position stays within its far edge.
struct StripWalk {
  std::int32_t start = 0;
  std::int32_t far = 0;
  std::int32_t lineOffset = 0;
  bool commentLinesShown = true;
  const CContentStripTable::FittingLine* fits = nullptr;
  std::int32_t position = 0;
  std::int32_t result = -1;
  bool stopped = false;

  // position counts length on the page, while e and result are positions in the flow. With start
  // 0, far 1000, offset -50 and lines of extent 450, the first line brings position to 400 and
  // result to 450, the second 800 and 900; the third would reach 1200, so the result stays 900.
  void Count(const CALayoutDraftInterface& cursor) {
    const CLayoutLine* line = cursor.GetLineRecord();
    if (!line || line->Has(CLayoutLine::kDraftHidden)) return;
    if (line->Has(CLayoutLine::kComment) && !commentLinesShown) return;
    const std::int32_t t = cursor.GetLineExtent();
    const std::int32_t e = ClampedAdd(cursor.GetDraftPosition(), t);
    // Until a line has fitted, lines that end at or before the start belong to an earlier strip. A
    // line with the same end as the last one counted adds no length.
    if ((result == -1 && position >= e) || e == result) return;
    const std::int32_t along = ClampedSub(position, start);
    position = ClampedAdd(position, ClampedAdd(lineOffset, t));
    if (position <= far) {
      result = e;
      // The inner test matters because the default argument arrives as an empty std::function, and
      // calling that throws.
      if (fits && *fits) (*fits)(cursor.GetLine(), along);
    }
    // Reached only by lines not skipped above, so a break line that closed the previous strip does
    // not stop this walk at once. A break stops the walk even if its line did not fit.
    if (line->Has(CLayoutLine::kBreak12)) stopped = true;
  }

  // Depth first: pages, bodies and columns are entered, lines counted.
  void Visit(CALayoutDraftInterface& cursor) {
    if (!cursor.Down()) return;
    do {
      const std::int32_t kind = cursor.GetItemKind();
      if (kind == kItemLine) {
        if (!cursor.IsEndRecord()) Count(cursor);
      } else if (kind >= kItemPage && kind <= kItemTextArea) {
        Visit(cursor);
      }
      // Checked after nested visits too, so a stop at a line unwinds every level without moving
      // the cursor again.
      if (stopped) return;
    } while (cursor.Next());
  }
};

}  // namespace

std::int32_t CContentStripTable::WalkLines(const AreaRect& destination, std::int32_t lineOffset,
                                          const FittingLine& fits) const {
  CALayoutDraftInterface* cursor =
      layout_.CreateDraftInterface(destination, 0, CALayoutDraftInterface::kMainText);
  // A missing cursor gives the same -1 as a strip in which no line fits, and the caller ends the
  // run in both cases.
  if (!cursor) return -1;
  StripWalk walk;
  walk.start = destination.top;
  walk.far = destination.bottom;
  walk.lineOffset = lineOffset;
  walk.commentLinesShown = commentLinesShown_;
  walk.fits = &fits;
  walk.position = destination.top;
  walk.Visit(*cursor);
  layout_.DeleteLayoutInterface(cursor);
  return walk.result;
}

void CContentStripTable::ComputeStripsUpTo(std::int32_t paper) {
  // Papers below next_ were already attempted, and asking for them again does no work.
  if (paper < next_) return;
  std::int32_t start = 0;
  if (!entries_.empty() && !entries_.back().destinations.empty()) start = entries_.back().destinations.back().bottom;
  for (std::int32_t j = EntryCount(); j <= paper; ++j) {
    if (layout_.FormatToPage(j, 0) != 1) break;
    const LayoutPaper* record = layout_.GetPaper(j);
    if (!record) break;
    const std::int32_t first = layout_.GetPaperFirstPage(j);
    ContentStripEntry entry;
    ReadTextAt(first, entry);
    bool ended = false;
    for (std::int32_t i = first; i < first + record->pageCount; ++i) {
      AreaRect body;
      if (!layout_.GetBodyRect(i, body)) {
        ended = true;
        break;
      }
      const std::int32_t width = ClampedSub(body.right, body.left);
      const std::int32_t height = ClampedSub(body.bottom, body.top);
      // Vertical text stacks its lines across the body's width, so the two sides swap roles.
      const std::int32_t across = entry.vertical ? height : width;
      const std::int32_t along = entry.vertical ? width : height;
      AreaRect destination{0, start, across, ClampedAdd(start, along)};
      // The destination first has the body's full length and is then cut to the last fitting line.
      // A body 1000 long at start 0 that fits lines up to 900 becomes 0 to 900, and the next
      // page's strip begins at 900.
      const std::int32_t end = WalkLines(destination, entry.lineOffset);
      if (end == -1) {
        ended = true;
        break;
      }
      destination.bottom = end;
      start = end;
      entry.sources.push_back(body);
      entry.destinations.push_back(destination);
    }
    // A paper that stops partway keeps the strips it already has.
    if (!entry.sources.empty()) entries_.push_back(std::move(entry));
    if (ended) break;
  }
  // Moves on even after an early break, so a repeated request does not format again; a request for
  // a later paper resumes at EntryCount().
  next_ = paper + 1;
}

void CContentStripTable::PaintPaperStrips(std::int32_t paper, CGciCanvas& canvas, PaintDocument& document,
                                          const PaintSettings& settings, const CDrawOptions& options,
                                          const AreaRect& clip) {
  ComputeStripsUpTo(paper);
  const ContentStripEntry* entry = Entry(paper);
  GciPoint origin;
  if (!entry || canvas.GetOrigin(&origin) == 0) return;
  const bool vertical = entry->vertical != 0;
  for (std::size_t k = 0; k < entry->sources.size(); ++k) {
    const AreaRect& s = entry->sources[k];
    const AreaRect& d = entry->destinations[k];
    // The body's corner becomes the canvas's origin.
    std::int32_t corner[2] = {s.left, s.top};
    canvas.LPtoDPSize(corner);
    // Taken from the saved origin, not the current one, so the shifts of successive strips do not
    // add up.
    canvas.SetOrigin(ClampedSub(origin.x, corner[0]), ClampedSub(origin.y, corner[1]), 0);
    const std::int32_t width = ClampedSub(s.right, s.left);
    AreaRect moved{ClampedSub(clip.left, s.left), ClampedSub(clip.top, s.top), ClampedSub(clip.right, s.left),
                   ClampedSub(clip.bottom, s.top)};
    AreaRect source{0, 0, width, ClampedSub(s.bottom, s.top)};
    // Both run along the flow from the strip's start; a vertical clip turns
    // so that its top and bottom count from the body's right edge.
    AreaRect target = moved;
    if (vertical) {
      source.left = ClampedAdd(source.left, d.top);
      source.right = ClampedAdd(source.right, d.top);
      const std::int32_t far = ClampedAdd(d.top, width);
      // With d.top 900 and a body 600 wide, far is 1500. A clip from 500 to 600 across the body
      // becomes 900 to 1000 along the flow, the first stretch of the strip.
      target = {moved.top, ClampedSub(far, moved.right), moved.bottom, ClampedSub(far, moved.left)};
    } else {
      source.top = ClampedAdd(source.top, d.top);
      source.bottom = ClampedAdd(source.bottom, d.top);
      target.top = ClampedAdd(target.top, d.top);
      target.bottom = ClampedAdd(target.bottom, d.top);
    }
    // The strip's end is also the next strip's start, so the run stops one short of it: 0 to 900
    // is drawn as 0 to 899.
    const AreaRect run{d.left, d.top, d.right, ClampedSub(d.bottom, 1)};
    PainterSetup setup;
    setup.control = &document;
    setup.layout = &layout_;
    setup.settings = &settings;
    setup.canvas = &canvas;
    CPageTextPainter painter(setup, options);
    painter.DrawArea(target, run, vertical, source, entry->lineOffset);
  }
  // The caller gets its origin back; the early return above comes before any change to it.
  canvas.SetOrigin(origin.x, origin.y, 0);
}

}  // namespace mavo::ovmavo

/*
 * Collects the characters of a line into runs of equal kind and colour and draws the runs as
 * lines, frames, fills, dots or text. AddToRun grows the open run, or stores it and starts the
 * next; Flush stores the last one, loads the stored runs back into the members one by one and
 * calls Draw, which therefore reads kind_ and extra_ as if the run were still open. Text goes its
 * own way: the collector groups characters by spec, and FlushRuns draws them in line order. Boxes
 * stay in line coordinates until MapPoint turns them into canvas points.
 */
#include "editor-control/rendering/decorations.h"
#include "platform/fonts/text_library.h"

#include <algorithm>

namespace mavo::ovmavo {

namespace {

// Taken off both neighbours, so frames that would touch end up 60 apart.
constexpr std::int32_t kFrameGap = 30;
constexpr std::int32_t kBevelWidth = 50;
constexpr std::uint32_t kTextOptions = 0x80000000u;
constexpr char16_t kOverflowMark[] = u">";
constexpr COLORREF kMarkSecondColour = 255;

bool IsUnwidenedElement(std::int32_t code) { return code == 65 || code == 66 || code == -1; }

// Vertical writing can exchange the corners, so the mapped box is put in order again.
GciRect MapBox(const LineDrawContext& owner, const GciRect& r) {
  const GciPoint a = owner.MapPoint({r.left, r.top});
  const GciPoint b = owner.MapPoint({r.right, r.bottom});
  return platform::NormalizeRect({a.x, a.y, b.x, b.y});
}

}  // namespace

void CDecoration::Flush(int draw) {
  // The open run is not in runs_ yet; without this step the last run of a line would be lost.
  if (kind_ != 0 && !rect_.IsEmpty()) StoreRun();
  if (draw != 0) {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
      // Loading overwrites the current run, which is why the open one is stored first and the
      // members are reset after the loop.
      LoadRun(i);
      Draw(owner_.Canvas(), rect_);
    }
  }
  kind_ = 0;
  rect_ = {};
  std::fill(std::begin(extra_), std::end(extra_), 0);
  runs_.clear();
}

void CDecoration::ExtendRun(const CharInfo& ch) {
  // The widening is for the open run only; a break character's spacing stays outside it.
  if (kind_ == 0 || (ch.layoutFlags & kLayoutBreakChar) != 0) return;
  rect_.left -= ch.leading;
  rect_.right += ch.trailing;
}

// Kind 0 means no decoration: passing it closes the open run. The same kind and colour extend the
// run by the union of the boxes, anything else stores it and starts a new one.
void CDecoration::AddToRun(std::int32_t kind, COLORREF colour, const CharInfo* ch) {
  // Nothing to measure or join.
  if (kind == 0 && kind_ == 0 && colour == colour_) {
    if (rect_.IsEmpty()) rect_ = {};
    return;
  }
  const GciRect box = (kind != 0 && ch) ? GetCharBox(*ch) : GciRect{};
  if (kind == kind_ && colour == colour_) {
    rect_ = platform::UnionRects(rect_, box);
    return;
  }
  if (kind_ != 0) {
    // Spacing can make neighbouring boxes overlap. A run reaching to 520 whose successor starts at
    // 500 is cut back to 500, so the shared strip is not painted twice.
    if (splitAtNext_ && kind != 0) rect_.right = box.left;
    // The run has to be stored before kind_, colour_ and rect_ are overwritten below.
    StoreRun();
  }
  kind_ = kind;
  colour_ = colour;
  rect_ = box;
  std::fill(std::begin(extra_), std::end(extra_), 0);
}

GciRect CDecoration::GetCharBox(const CharInfo& ch) const {
  GciRect box{ch.x, ch.y, ch.x + ch.advance, ch.y + ch.height};
  if (!IsUnwidenedElement(ch.elementCode)) {
    box.left -= ch.leading;
    box.right += ch.trailing;
  }
  // Leaves room of three tenths of the height after the character: with x = 100, advance 50 and
  // height 100 the box reaches at least 180.
  if (widen_) box.right = std::max(box.right, ch.x + ch.advance + ch.height * 3 / 10);
  return box;
}

// Sets the mode and then the pen; RestoreLinePen undoes both, so the two calls belong together
// around the drawing.
void CDecoration::SelectLinePen(CGciCanvas& canvas) {
  canvas.SetMode(&kCopyMode, 1);
  const CGciExtPen pen(kind_, RunColour(), owner_.ReferenceSize());
  canvas.SelectExtPen(&pen, 1);
}

void CDecoration::RestoreLinePen(CGciCanvas& canvas) {
  canvas.RestoreExtPen(1);
  canvas.RestoreMode(1);
}

void CDecoration::StoreRun() {
  DecoRun run{kind_, rect_, colour_, {}};
  std::copy(std::begin(extra_), std::end(extra_), run.extra);
  runs_.push_back(run);
}

void CDecoration::LoadRun(std::size_t index) {
  // An index past the stored runs throws here and does not read beyond them.
  const DecoRun& run = runs_.at(index);
  kind_ = run.kind;
  rect_ = run.rect;
  colour_ = run.colour;
  std::copy(std::begin(run.extra), std::end(run.extra), extra_);
}

GciRect CDecoration::Extended(GciRect box, std::int32_t offset) const {
  const std::int32_t limit = owner_.MaxLineOffset();
  // A limit of -1 means none. With a limit of 6, an offset of 10 becomes 6, and the box grows by 6
  // at the top and at the bottom.
  if (limit != -1) offset = std::min(offset, limit);
  box.top -= offset;
  box.bottom += offset;
  return box;
}

void CDecoration::DrawEdgeLine(CGciCanvas& canvas, const GciRect& rect, bool bottom) {
  // In vertical writing the mapping turns the line: the "bottom" line lies at the top.
  const bool atBottom = owner_.IsVertical() ? !bottom : bottom;
  const std::int32_t y = atBottom ? rect.bottom : rect.top;
  const GciPoint a = owner_.MapPoint({rect.left, y});
  const GciPoint b = owner_.MapPoint({rect.right, y});
  SelectLinePen(canvas);
  canvas.DrawExtLine(a.x, a.y, b.x, b.y, 1);
  RestoreLinePen(canvas);
}

namespace {

// False only for a large character in a line whose reference size is small; its box is not
// extended, so it does not push the line away from its smaller neighbours.
bool ExtendsLines(const LineDrawContext& owner, const GciRect& box) {
  return owner.ReferenceSize() >= kLargeCharSize || box.Height() < kLargeCharSize;
}

}  // namespace

GciRect CDecoUnderLine::GetCharBox(const CharInfo& ch) const {
  const GciRect box = CDecoration::GetCharBox(ch);
  // The line is drawn on the edge of the run's box, so growing the box by a sixteenth moves the
  // line off the characters: a height of 160 gives 10.
  return ExtendsLines(owner_, box) ? Extended(box, box.Height() / 16) : box;
}

void CDecoUnderLine::Draw(CGciCanvas& canvas, const GciRect& rect) { DrawEdgeLine(canvas, rect, true); }

GciRect CDecoUpperLine::GetCharBox(const CharInfo& ch) const {
  const GciRect box = CDecoration::GetCharBox(ch);
  return ExtendsLines(owner_, box) ? Extended(box, box.Height() / 16) : box;
}

void CDecoUpperLine::Draw(CGciCanvas& canvas, const GciRect& rect) { DrawEdgeLine(canvas, rect, false); }

void CDecoCenterLine::Draw(CGciCanvas& canvas, const GciRect& rect) {
  // Uses the plain box without extension, so the line runs through the middle of the united run.
  const std::int32_t y = rect.top + (rect.bottom - rect.top) / 2;
  const GciPoint a = owner_.MapPoint({rect.left, y});
  const GciPoint b = owner_.MapPoint({rect.right, y});
  SelectLinePen(canvas);
  canvas.DrawExtLine(a.x, a.y, b.x, b.y, 1);
  RestoreLinePen(canvas);
}

GciRect CDecoCFrameLine::GetCharBox(const CharInfo& ch) const {
  GciRect box = CDecoration::GetCharBox(ch);
  // Draws the frame in by 7.5 percent at the top and at the bottom: a height of 200 gives 15 each
  // and leaves 170.
  const std::int32_t in = box.Height() * 75 / 1000;
  box.top += in;
  box.bottom -= in;
  return box;
}

// Differs from the base in two points: a break character starts a new frame even when kind and
// colour stay the same, and like frames side by side are moved apart.
void CDecoCFrameLine::AddToRun(std::int32_t kind, COLORREF colour, const CharInfo* ch) {
  const bool breakChar = ch && (ch->layoutFlags & kLayoutBreakChar) != 0;
  if (kind == 0 && kind_ == 0 && colour == colour_ && !breakChar) {
    if (rect_.IsEmpty()) rect_ = {};
    return;
  }
  const GciRect box = (kind != 0 && ch) ? GetCharBox(*ch) : GciRect{};
  if (kind == kind_ && colour == colour_ && !breakChar) {
    rect_ = platform::UnionRects(rect_, box);
    return;
  }
  GciRect next = box;
  if (kind_ != 0) {
    // Equal frames side by side keep a gap between them.
    if (kind != 0 && (kind & 0xFF) == (kind_ & 0xFF) && colour == colour_) {
      // Boxes meeting at 500 become one ending at 470 and one starting at 530.
      rect_.right -= kFrameGap;
      next.left += kFrameGap;
    }
    StoreRun();
  }
  kind_ = kind;
  colour_ = colour;
  rect_ = next;
}

void CDecoCFrameLine::SelectLinePen(CGciCanvas& canvas) {
  canvas.SetMode(&kCopyMode, 1);
  // The type in the upper bits must be masked off, since the pen knows only the style: 3844 gives
  // 4.
  const CGciExtPen pen(kind_ & 0xFF, RunColour(), owner_.ReferenceSize());
  canvas.SelectExtPen(&pen, 1);
}

void CDecoCFrameLine::GetFrameKind(const CharInfo& ch, std::int32_t* kind, COLORREF* colour) const {
  struct Entry {
    std::int32_t code;
    std::int32_t kind;
    COLORREF colour;
  };
  static constexpr Entry kFrames[] = {
      {5, 513, 0xFF00FF},   {7, 257, 0xFF00FF},   {10, 769, 0xFF0000},  {11, 1281, 0x00FF00},
      {13, 1025, 0x00FF00}, {14, 1537, 0xFF0000}, {15, 1537, 0xFF0000}, {17, 3329, 0x0000FF},
      {49, 1793, 0x404040}, {50, 2049, 0x404040}, {51, 2305, 0x404040}, {52, 2561, 0x404040},
      {53, 2817, 0x404040}, {54, 3073, 0x404040}, {70, 4097, 0x8080FF},
  };
  *kind = 0;
  *colour = 0;
  // The element code goes first; the character flags below count only for codes that are not in
  // the table. Codes 14 and 15 have equal entries, so neighbours of the two join in one frame.
  for (const Entry& e : kFrames) {
    if (e.code != ch.elementCode) continue;
    // Leaves the kind at 0 and skips the flags as well, so such a character gets no frame at all.
    if (e.code == 53 && (ch.layoutFlags & 0x2000000u) != 0) return;
    *kind = e.kind;
    *colour = e.colour;
    return;
  }
  if (ch.charFlags & 0x100000u) {
    *kind = 3585;
    *colour = 0xFF00FF;
  } else if (ch.charFlags & 0x200000u) {
    *kind = 3844;
    *colour = 0xFF0000;
  }
}

void CDecoCFrameLine::AddFrameCharacter(const CharInfo& ch) {
  std::int32_t kind = 0;
  COLORREF colour = 0;
  GetFrameKind(ch, &kind, &colour);
  // Characters without a frame are passed on too, as their kind 0 is what closes a frame before
  // them.
  AddCharacter(kind, colour, &ch);
}

void CDecoKeiOverflowLine::Draw(CGciCanvas& canvas, const GciRect& rect) {
  CGciText text;
  text.InitKind(0, owner_.ReferenceSize());
  text.SetTextColour(owner_.DefaultColour());
  text.SetPlacement(kPlacementBaseline);
  text.SetSecondColour(kMarkSecondColour);
  text.SetVertical(owner_.IsVertical());
  // Only the right edge of the run matters: the mark stands there, on the line's baseline and not
  // at the box's own height.
  const GciPoint at = owner_.MapPoint({rect.right, owner_.Baseline()});
  canvas.SelectFont(&text, 1);
  canvas.DrawText(at.x, at.y, kTextOptions, nullptr, kOverflowMark, 1, nullptr, nullptr, 0, 1);
  canvas.RestoreFont(1);
}

GciRect CDecoRect::GetCharBox(const CharInfo& ch) const {
  const GciRect box = CDecoration::GetCharBox(ch);
  return ExtendsLines(owner_, box) ? Extended(box, box.Height() * 11 / 100) : box;
}

void CDecoRect::SelectFill(CGciCanvas& canvas) {
  // Kind 0 is taken by "no run", so the brush numbers are shifted by one: kind 1 selects brush 0.
  CGciBrush brush(kind_ - 1, RunColour(), 0);
  CGciMode mode = kCopyMode;
  // An opaque fill needs the background in both places, in the mode and as the brush's second
  // colour.
  if (transparent_ == 0) {
    mode.transparent = 0;
    mode.background = background_;
    brush.second = static_cast<std::int32_t>(background_);
  }
  canvas.SelectBrush(&brush, 1);
  canvas.SetMode(&mode, 1);
}

void CDecoRect::RestoreFill(CGciCanvas& canvas) {
  canvas.RestoreBrush(1);
  canvas.RestoreMode(1);
}

void CDecoRect::FillBox(CGciCanvas& canvas, const GciRect& rect) {
  GciRect box = MapBox(owner_, rect);
  std::int32_t pixel[2] = {1, 1};
  // Turns one device pixel into canvas units, so the box grows by one pixel at the right and
  // bottom at any scale.
  canvas.DPtoLPSize(pixel);
  box.right += pixel[0];
  box.bottom += pixel[1];
  SelectFill(canvas);
  canvas.BeginFill(0, 0, 1);
  canvas.DrawRectangle(&box, 1);
  canvas.EndFill(1);
  RestoreFill(canvas);
}

void CDecoRect::Draw(CGciCanvas& canvas, const GciRect& rect) { FillBox(canvas, rect); }

void CDecoDensity::SelectFill(CGciCanvas& canvas) {
  // The kind carries the density in tenths of the weight given to the mix: 250 gives 25, and the
  // division drops the remainder of 255 to the same 25.
  const CGciBrush brush(16, platform::MixColors(RunColour(), kWhite, kind_ / 10), 0);
  canvas.SelectBrush(&brush, 1);
  canvas.SetMode(&kCopyMode, 1);
}

void CDecoMacroButton::Draw(CGciCanvas& canvas, const GciRect& rect) {
  // The face goes first, then the bevel over its edges and the outline over the bevel; another
  // order would hide the later parts.
  FillBox(canvas, rect);
  const GciRect box = MapBox(owner_, rect);
  canvas.SetMode(&kCopyMode, 1);
  const GciRect bands[4] = {
      {box.left, box.top, box.right, box.top + kBevelWidth},
      {box.left, box.top, box.left + kBevelWidth, box.bottom},
      {box.left, box.bottom - kBevelWidth, box.right, box.bottom},
      {box.right - kBevelWidth, box.top, box.right, box.bottom},
  };
  // Top and left take the first bevel colour, bottom and right the second; where bands cross at a
  // corner, the later one wins.
  for (int i = 0; i < 4; ++i) canvas.FillRect(&bands[i], bevel_[i < 2 ? 0 : 1], 0, 0, 1);
  const CGciPen pen(0, 0, 0);
  canvas.SelectPen(&pen, 1);
  canvas.DrawRectangle(&box, 1);
  canvas.RestorePen(1);
  canvas.RestoreMode(1);
}

void CDecoBoundLine::Draw(CGciCanvas& canvas, const GciRect& rect) {
  const bool vertical = owner_.IsVertical();
  const COLORREF colour = RunColour();
  const std::int32_t size = owner_.ReferenceSize();
  // top, right, bottom, left
  CGciExtPen pens[4] = {{kind_, colour, size}, {kind_, colour, size}, {kind_, colour, size}, {kind_, colour, size}};
  // The sides at which the run starts and ends: left and right in horizontal writing, top and
  // bottom in vertical writing.
  const int startSide = vertical ? 0 : 3;
  const int endSide = vertical ? 2 : 1;
  // A zero in extra_ leaves that side open; kind 0 marks a pen that is not to be drawn.
  if (extra_[0] == 0) pens[startSide].kind = 0;
  if (extra_[1] == 0) pens[endSide].kind = 0;
  for (int i = 0; i < 4; ++i) {
    CGciExtPen& first = pens[i];
    CGciExtPen& second = pens[(i + 1) % 4];
    // Only corners with both sides present are joined. Without the left side, the corners at top
    // left and bottom left are skipped and those at the right are still linked.
    if (first.kind == 0 || second.kind == 0) continue;
    first.endJoin = second.startJoin = kJoinNarrow;
    first.endLink = second.startLink = second.StyleRecord();
  }
  GciRect box = MapBox(owner_, rect);
  if (owner_.ViewMode() == 0) {
    // Half the pen width, rounded up, so a width of 5 moves the left and right sides in by 3 and
    // keeps the line within the run.
    const std::int32_t inset = (pens[0].width + 1) / 2;
    box.left += inset;
    box.right -= inset;
  }
  canvas.SetMode(&kCopyMode, 1);
  canvas.DrawExtFrame(&box, &pens[0], &pens[1], &pens[2], &pens[3], 0, 1);
  canvas.RestoreMode(1);
}

// The bare cell, without the spacing other decorations add, since the dots go by the characters'
// places.
GciRect CDecoDot::GetCharBox(const CharInfo& ch) const { return {ch.x, ch.y, ch.x + ch.advance, ch.y + ch.height}; }

void CDecoDot::AddToRun(std::int32_t kind, COLORREF colour, const CharInfo* ch) {
  // Has to be worked out before the base call, which changes kind_ and colour_.
  const bool continues = kind != 0 && kind == kind_ && colour == colour_;
  CDecoration::AddToRun(kind, colour, ch);
  if (kind == 0 || !ch) return;
  if (continues) {
    ++extra_[1];
    return;
  }
  // The base has just cleared these. They hold the index of the first character, the count, and
  // the place of the first character: three characters from index 7 give 7, 3, x, y.
  extra_[0] = ch->index;
  extra_[1] = 1;
  extra_[2] = ch->x;
  extra_[3] = ch->y;
}

void CDecoDot::Draw(CGciCanvas& canvas, const GciRect& rect) {
  (void)rect;  // a dot is drawn at the canvas's position, whatever the rectangle
  char16_t dot = 0;
  if (kind_ == 1) dot = u'、';
  if (kind_ == 2) dot = u'．';
  if (dot == 0) return;
  const std::int32_t first = extra_[0];
  std::int32_t count = extra_[1];
  // A count of -1 reaches to the end of the line: with 20 characters and first = 7 it becomes 13.
  if (count == -1) count = owner_.CharacterCount() - first;
  if (count <= 0) return;
  const std::int32_t size = owner_.ReferenceSize();
  GciPoint at = owner_.MapPoint({extra_[2] + size / 4, extra_[3]});
  // This shift is made after mapping, so it counts in canvas units across the vertical column.
  if (owner_.IsVertical()) at.x -= size * 3 / 4;
  CGciText text;
  text.InitKind(0, size);
  text.SetPlacement(kPlacementDots);
  text.SetVertical(owner_.IsVertical());
  text.SetTextColour(RunColour());
  const std::u16string dots(static_cast<std::size_t>(count), dot);
  const std::int32_t* advances = owner_.CharAdvances();
  const std::int32_t* second = owner_.CharSecondValues();
  canvas.SelectFont(&text, 1);
  // One string holds all the dots; the advances start at the run's first character, so each dot
  // keeps step with the character it marks.
  canvas.DrawText(at.x, at.y, kTextOptions, nullptr, dots.data(), dots.size(), advances ? advances + first : nullptr,
                  second ? second + first : nullptr, 0, 1);
  canvas.RestoreFont(1);
}

// ---- Text runs ---------------------------------------------------------------

FontCacheContext CTextRunCollector::Context() const {
  return {owner_.DefaultColour(), owner_.PaperColour(), owner_.IsVertical() ? 1 : 0};
}

namespace {
constexpr std::size_t kRunRoom = 64;
}  // namespace

// Puts the character into the run with its spec and line position, and notes in order_ which run
// and place it took. Runs thus gather characters from apart, while order_ keeps the line's
// sequence for FlushRuns.
void CTextRunCollector::AddCharacter(const CharInfo& ch) {
  if (!AcceptsCharacter(ch)) return;
  // A surrogate pair's second unit goes with its first, wherever the layout
  // put its empty cell: the two are one character to draw.
  if (open_ >= 0 && platform::TexIsLowSurrogate(ch.code) && !order_.empty()) {
    TextRun& run = runs_[static_cast<std::size_t>(open_)];
    // True only if the character added last is also the last code of the open run; otherwise the
    // first half of the pair is not the one before this unit.
    const bool follows = order_.back().first == static_cast<std::size_t>(open_) &&
                         order_.back().second + 1 == run.codes.size();
    if (follows && platform::TexIsHighSurrogate(run.codes.back())) {
      run.codes.push_back(ch.code);
      // The second unit gets no width: offsets 0, 100 become 0, 100, 100. This also keeps offsets
      // one longer than codes.
      run.offsets.push_back(run.offsets.back());
      order_.emplace_back(static_cast<std::size_t>(open_), run.codes.size() - 1);
      return;
    }
  }
  // A run goes along its line: across the page at one height, or down a
  // vertical column at one place across it, its offsets counted that way.
  const bool down = RunsDownColumns();
  auto matches = [&](const TextRun& run) { return run.spec == *ch.spec && (down ? run.x == ch.x : run.y == ch.y); };
  // The open run is tried first, as neighbours mostly share it; only a change of spec or position
  // costs a search through the earlier runs.
  if (open_ < 0 || !matches(runs_[static_cast<std::size_t>(open_)])) {
    const auto it = std::find_if(runs_.begin(), runs_.end(), matches);
    if (it != runs_.end()) {
      open_ = it - runs_.begin();
    } else {
      TextRun run;
      run.spec = *ch.spec;
      run.key = static_cast<std::int32_t>(runs_.size());
      run.x = ch.x;
      run.y = ch.y;
      // Room for a line's characters at once, not grown a doubling at a time.
      run.codes.reserve(kRunRoom);
      run.offsets.reserve(kRunRoom + 1);
      run.offsets.push_back(0);
      runs_.push_back(std::move(run));
      // Kept as an index, since growing runs_ may move the runs and leave a pointer dangling.
      open_ = static_cast<std::ptrdiff_t>(runs_.size()) - 1;
    }
  }
  TextRun& run = runs_[static_cast<std::size_t>(open_)];
  // The end noted for the previous character is replaced by this one's start, which takes in any
  // gap. In a run at 100, cells of 50 at 100 and 200 turn the offsets 0, 50 into 0, 100, 150.
  run.offsets.back() = down ? ch.y - run.y : ch.x - run.x;
  run.codes.push_back(ch.code);
  run.offsets.push_back(down ? ch.y + ch.height - run.y : ch.x + ch.advance - run.x);
  order_.emplace_back(static_cast<std::size_t>(open_), run.codes.size() - 1);
}

// A stored run may hold characters from apart in the line: it is drawn in
// pieces of neighbouring characters, in the line's order, so that what the
// page lists (a PDF's text) reads as the line does.
void CTextRunCollector::FlushRuns() {
  for (std::size_t k = 0; k < order_.size();) {
    const auto [index, first] = order_[k];
    std::size_t last = first;
    // Gathers entries as long as they follow each other in the same run. The order (0,0), (0,1),
    // (1,0), (0,2) gives three pieces: two characters of run 0, one of run 1 and one more of run
    // 0.
    for (++k; k < order_.size() && order_[k].first == index && order_[k].second == last + 1; ++k) ++last;
    const TextRun& run = runs_[index];
    // A run whose characters all stand together is drawn as it is, without a copy.
    if (first == 0 && last + 1 == run.codes.size()) {
      DrawRun(run);
      continue;
    }
    TextRun piece;
    piece.spec = run.spec;
    piece.key = run.key;
    const bool down = RunsDownColumns();
    piece.x = down ? run.x : run.x + run.offsets[first];
    piece.y = down ? run.y + run.offsets[first] : run.y;
    piece.codes = run.codes.substr(first, last - first + 1);
    // Offsets are counted from the piece's own start, and the one at last + 1 is its end. From 0,
    // 50, 120, 170 the third character alone gives 0, 50 and starts 120 further along the line.
    for (std::size_t i = first; i <= last + 1; ++i) piece.offsets.push_back(run.offsets[i] - run.offsets[first]);
    DrawRun(piece);
  }
  runs_.clear();
  order_.clear();
  // Must go with the clearing of runs_, or the next character would be looked up in an empty list.
  open_ = -1;
}

void CTextRunCollector::DrawRun(const TextRun& run) { DrawRunText(owner_.Canvas(), run, Context()); }

bool CTextRunCollector::RunsDownColumns() const { return owner_.IsVertical(); }

void CMarkRunCollector::DrawRun(const TextRun& run) {
  // The first code decides for the whole run, so figures and text must not share one.
  if (!run.codes.empty() && run.codes[0] == 54) {
    DrawSymbolMarks(run);
    return;
  }
  DrawRunText(owner_.Canvas(), run, {GetDefaultColour(), owner_.PaperColour(), owner_.IsVertical() ? 1 : 0});
}

void CMarkRunCollector::DrawSymbolMarks(const TextRun& run) {
  CGciCanvas& canvas = owner_.Canvas();
  // Points in percent of the symbol's width and height, from the character's place. A width of 200
  // puts the sides at 20 and 180.
  static constexpr std::int32_t kFigure[8][2] = {{10, -22}, {10, 8}, {30, 8}, {40, 8},
                                                 {60, 8},   {70, 8}, {90, 8}, {90, -22}};
  const CGciPen pen(0, 25, GetDefaultColour());
  canvas.SetMode(&kCopyMode, 1);
  canvas.SelectPen(&pen, 1);
  for (std::size_t i = 0; i < run.codes.size(); ++i) {
    GciPoint p[8];
    for (int k = 0; k < 8; ++k) {
      p[k] = owner_.MapPoint({run.x + run.offsets[i] + kFigure[k][0] * symbolWidth_ / 100,
                              run.y + kFigure[k][1] * symbolHeight_ / 100});
    }
    // Three strokes make a bracket with two gaps in its base: points 2, 1, 0 for one side, 3 and 4
    // for the middle, 5, 6, 7 for the other side.
    canvas.MoveTo(p[2].x, p[2].y, 1);
    canvas.LineTo(p[1].x, p[1].y, 1);
    canvas.LineTo(p[0].x, p[0].y, 1);
    canvas.MoveTo(p[3].x, p[3].y, 1);
    canvas.LineTo(p[4].x, p[4].y, 1);
    canvas.MoveTo(p[5].x, p[5].y, 1);
    canvas.LineTo(p[6].x, p[6].y, 1);
    canvas.LineTo(p[7].x, p[7].y, 1);
  }
  canvas.RestorePen(1);
  canvas.RestoreMode(1);
}

CDecorationTable::CDecorationTable(const LineDrawContext& owner, bool marksShown, std::uint32_t displayWord12)
    : CTextRunCollector(owner),
      marks_(owner, marksShown),
      macroButton_(owner, true),
      overflow_(owner, false, displayWord12),
      keiOverflow_(owner, false, displayWord12),
      underline_(owner, true),
      frame_(owner, false),
      reverse_(owner, true),
      pattern_(owner, true),
      density_(owner, true),
      upperLine_(owner, true),
      centerLine_(owner, true),
      boundLine_(owner, false),
      dot_(owner, true),
      summarize_(owner, true) {
  std::size_t at = 0;
  // The fold calls Add from left to right, so the numbers follow the list, from 0 for macroButton_
  // to 12 for summarize_. Moving a name changes the numbers of those after it.
  const auto list = [&](auto*... made) { (Add(at++, made), ...); };
  list(&macroButton_, &overflow_, &keiOverflow_, &underline_, &frame_, &reverse_, &pattern_, &density_, &upperLine_,
       &centerLine_, &boundLine_, &dot_, &summarize_);
}

CDecorationTable::~CDecorationTable() = default;

void CDecorationTable::SetWiden(bool widen) {
  // Set for every segment of a line, it mostly stays as it was.
  if (widen == widen_) return;
  // The early return trusts this copy, so a prototype whose widening is set directly would fall
  // out of step with it.
  widen_ = widen;
  for (auto& p : prototypes_) p->SetWiden(widen);
}

void CDecorationTable::FlushAll() {
  // Draws and empties the prototypes one after another, so where marks overlap the later ones lie
  // on top. The text runs are not touched; they need FlushRuns.
  for (auto& p : prototypes_) p->Flush(1);
}

}  // namespace mavo::ovmavo

/*
 * Draws one composed text line: its segments, their decorations, leaders and edit marks, then its
 * sub lines and the boxes set into it. RunLine drives the rounds of DrawLineText, which feeds
 * segments in order to a Pass; the Pass collects runs in a decoration table and draws them when it
 * is destroyed. BuildSegmentRecord settles a text segment's colour, font and mark before it is
 * collected. The rounds share request_, whose line, position and settings are swapped for the sub
 * lines and boxes and put back afterwards. Leaders wait in lastLeaders_ until the Pass draws them.
 */
#include "editor-control/rendering/line_runner.h"

#include <algorithm>

#include "editor-control/common/checked_math.h"
#include "editor-control/converters/sgml_tag_styles.h"
#include "editor-control/language/sm_iface.h"
#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/rendering/gci_text.h"
#include "editor-control/rendering/text_drawing.h"
#include "platform/window/window_image.h"

namespace mavo::ovmavo {

namespace {

// The set-up's colour, or the mark's own default when the set-up gives none.
COLORREF TagMarkTextColour(int entry) {
  std::uint32_t colour = 0;
  static_cast<void>(sgml_tag_styles::GetTagTextColor(entry, colour));  // none given: black
  return colour;
}

constexpr std::uint32_t kNoDecorations = 0x400;
constexpr std::uint32_t kLineAttrAlt = 0x2000;
constexpr std::uint32_t kClippedSegment = 0x1000000;
constexpr std::uint32_t kExtendOnly = 0x80000000u;
constexpr std::uint32_t kDocColourTable = 256;
// Bits of the attribute-display word.
constexpr std::uint32_t kShowDots = 0x4, kShowReverse = 0x8, kShowUnderline = 0x40, kShowCenterLine = 0x80,
                        kShowUpperLine = 0x100, kShowBoundLine = 0x200, kShowPattern = 0x400;
constexpr std::uint32_t kAllAttributeDisplay = kShowDots | kShowReverse | kShowUnderline | kShowCenterLine |
                                               kShowUpperLine | kShowBoundLine | kShowPattern;

bool IsTextKind(const ComposedSegment& s) {
  return s.kind != 1 && s.kind != 2 && s.kind != 6 && (s.attributeFlags & kNoDecorations) == 0 &&
         (s.attributeFlags & kExtendOnly) == 0;
}
bool IsLeaderKind(const ComposedSegment& s) { return s.kind == 3 || s.kind == 5; }

// The width factor (thousandths) of a cell drawn at the rotation.
std::int32_t MarkScale(std::int32_t width, std::int32_t height, std::int32_t rotation) {
  // A cell 500 wide and 1000 high gives 500, and turned near the vertical 2000, since its sides
  // change roles. The product is formed in 64 bits to avoid overflow, and a cell without extent
  // across stays at 1000, unscaled.
  const bool turned = IsNearVerticalEscapement(static_cast<std::uint32_t>(rotation));
  const std::int64_t along = turned ? height : width;
  const std::int64_t across = turned ? width : height;
  return across > 0 ? ClampToInt32(along * 1000 / across) : 1000;
}

}  // namespace

// Returns -1 for a character drawn as itself. Callers test for 0 or more, so 0, given for control
// codes without a mark of their own, still counts as a mark; codes 3 and 5 are the control codes
// kept out of this. The alternative form changes just code 10.
std::int32_t EditMarkOf(char16_t code, bool alternative) {
  switch (code) {
    case 9: return 54;
    case 10: return alternative ? 69 : 65;
    case 11: return 67;
    case 12: return 66;
    case 13: return 73;
    case 16: return 69;
    case 18: return 68;
    case 32: case 0x3000: return 77;
    case 3: case 5: return -1;
    default: return code < 32 ? 0 : -1;
  }
}

// Decides visibility alone: a hidden mark is still fed to the decorations by Segment, so an
// underline runs on below an unshown space. Characters without a switch count as shown.
bool EditMarkShown(char16_t code, const PaintSettings& settings) {
  constexpr std::uint32_t kReturnMarks = 0x10, kTabMarks = 0x80, kSpaceMarks = 0x200, kPageFeeds = 0x800000,
                          kColumnBreaks = 0x1000000, kForcedReturns = 0x2000000, kLineBreaks = 0x4000000;
  switch (code) {
    case 9: return settings.Has(kTabMarks);
    case 10: case 13: return settings.Has(kReturnMarks);
    case 11: return settings.Has(kColumnBreaks);
    case 12: return settings.Has(kPageFeeds);
    case 16: return settings.Has(kForcedReturns);
    case 18: return settings.Has(kLineBreaks);
    case 32: case 0x3000: return settings.Has(kSpaceMarks);
    default: return true;
  }
}

// Colour is settled by steps in which the later one wins: the segment's own, black when attributes
// are hidden, red for a clipped segment, the tag and green cases, then the document's colour
// table. An index outside the table leaves the colour as it is. The steps change r.colour, so the
// copy into the font description has to come last.
SegmentDrawRecord BuildSegmentRecord(const ComposedSegment& s, const PaintSettings& settings, bool colourFlag,
                                     bool alternative, const std::vector<COLORREF>* colourTable,
                                     std::uint32_t documentOptions) {
  SegmentDrawRecord r;
  r.width = s.width;
  r.height = s.height;
  r.colour = s.colour;
  std::copy(std::begin(s.extraDisplay), std::end(s.extraDisplay), r.extraDisplay);
  r.spec.font = s.font;
  r.spec.format.size = s.height;
  r.spec.format.geometry.angle = s.rotation;
  r.spec.format.geometry.textColour = s.colour;
  // Hiding attributes removes the extra display values and the rotation; code 72 is exempt.
  // colourFlag keeps the colour, which RunLine uses for sub lines.
  if (!settings.DisplayCharAttribute() && s.attributeCode != 72) {
    std::fill(std::begin(r.extraDisplay), std::end(r.extraDisplay), 0);
    r.spec.format.geometry.angle = 0;
    if (!colourFlag) r.colour = 0;
  }
  if ((s.attributeFlags & kClippedSegment) != 0 && (settings.flags & kClippedInRed) != 0) r.colour = 0x0000FF;
  switch (s.attributeCode) {
    case 63: r.colour = TagMarkTextColour(kTagStyleText); break;
    case 64: r.colour = TagMarkTextColour(kTagStyleEntity); break;
    case 74: case 75: r.colour = 0x00FF00; break;
    default: break;
  }
  if ((documentOptions & kDocColourTable) != 0 && colourTable && s.colourIndex >= 0 &&
      static_cast<std::size_t>(s.colourIndex) < colourTable->size()) {
    r.colour = (*colourTable)[static_cast<std::size_t>(s.colourIndex)];
  }
  std::int32_t mark = EditMarkOf(s.code, alternative);
  if (mark >= 0) {
    if ((s.attributeFlags & kLineAttrAlt) != 0) {
      if (mark == 65 || mark == 69) mark = 73;
      else if (mark == 66) mark = 74;
      else if (mark == 67) mark = 75;
      else if (mark == 68) mark = 76;
    }
    r.mark = mark;
    r.spec.markCode = kMarkSpecCode;
    std::fill(std::begin(r.spec.font.faceName), std::end(r.spec.font.faceName), u'\0');
    const std::u16string_view face = std::u16string_view(kFaceEditMarkVertical).substr(s.rotation != 0 ? 0 : 1);
    std::copy_n(face.begin(), std::min<std::size_t>(face.size(), 31), r.spec.font.faceName);
    if (mark == 77 || mark == 54) r.spec.format.geometry.xScale = MarkScale(s.width, s.height, s.rotation);
  }
  r.spec.format.geometry.textColour = r.colour;
  return r;
}

// One pass over the segments of the current line: the decoration table and
// what it collects, drawn in the line's order when the pass ends or resets.
class CLineRunner::Pass {
 public:
  Pass(CLineRunner& runner, bool colourFlag, std::vector<GciRect>* collector)
      : runner_(runner),
        req_(runner.request_),
        colourFlag_(colourFlag),
        collector_(collector),
        table_(runner, true, req_.settings->flags),
        tag_(runner, req_.elements),
        screenVariant_((req_.settings->flags & kScreenVariant) != 0) {
    const SummaryPaintSource* source = req_.control ? req_.control->summary : nullptr;
    summarizer_ = source ? source->Summarizer() : nullptr;
  }
  // Drawing happens in the destructor, so the request's line and settings must stay as they were
  // until the Pass is gone; RunLine swaps them just between calls of DrawLineText.
  ~Pass() { DrawAll(); }
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;

  void Segment(const ComposedSegment& s, std::int32_t index);
  void DrawAll();

 private:
  // box: the segment's PageBox, taken once for all a segment asks of it.
  CharInfo Info(const ComposedSegment& s, const GciRect& box, std::int32_t index, const SegmentDrawRecord* r);
  GciRect PageBox(const ComposedSegment& s) const;
  bool Visible(const ComposedSegment& s, const GciRect& box) const;
  void DecorationStep(const ComposedSegment& s, const CharInfo& ch);
  void CloseAll();
  void AddLeader(const ComposedSegment& s, const CharInfo& ch);
  void ApplySummaryColour(const ComposedSegment& s, SegmentDrawRecord& r) const;
  void SetTextRunFlag(bool on) { table_.SetWiden(on); }

  CLineRunner& runner_;
  const LineRequest& req_;
  bool colourFlag_;
  std::vector<GciRect>* collector_;
  CDecorationTable table_;
  CDecoTag tag_;
  bool screenVariant_;
  // Asked once a line: the summary's painter does not change while it is drawn.
  CSmIFace* summarizer_ = nullptr;
  CharFontSpec spec_;
  // Index of the current summary range. It moves forward alone, so segments have to come in rising
  // text position.
  std::size_t summary_ = 0;
};

// Mapping two corners of vertical text can swap the edges: with the origin at x 5000, layout y 0
// and 100 become 5000 and 4900. Normalizing puts them in order for the clip test and for the
// widths taken in Info.
GciRect CLineRunner::Pass::PageBox(const ComposedSegment& s) const {
  const GciPoint a = runner_.LinePoint({s.x, s.y});
  const GciPoint b = runner_.LinePoint({s.x + s.width, s.y + s.height});
  return platform::NormalizeRect({a.x, a.y, b.x, b.y});
}

// Edges that touch the clip count as visible, and an empty clip hides nothing.
bool CLineRunner::Pass::Visible(const ComposedSegment& s, const GciRect& box) const {
  if (s.alwaysDrawn) return true;
  const AreaRect& c = req_.clip;
  if (c.IsEmpty()) return true;
  return box.left <= c.right && box.right >= c.left && box.top <= c.bottom && box.bottom >= c.top;
}

CharInfo CLineRunner::Pass::Info(const ComposedSegment& s, const GciRect& box, std::int32_t index,
                                  const SegmentDrawRecord* r) {
  CharInfo ch;
  ch.code = r && r->mark >= 0 ? static_cast<char16_t>(r->mark) : s.code;
  ch.index = index;
  ch.elementCode = s.elementCode;
  ch.layoutFlags = s.layoutFlags;
  ch.charFlags = s.attributeFlags;
  ch.layoutKind = s.kind;
  ch.x = box.left;
  ch.y = box.top;
  ch.advance = box.Width();
  ch.height = box.Height();
  ch.leading = s.leading;
  ch.trailing = s.trailing;
  if (r) {
    // The collectors copy the description; one slot serves every segment.
    spec_ = r->spec;
    ch.spec = &spec_;
  }
  return ch;
}

// Sorts a segment by visibility, state and kind, but the branches share one duty: DecorationStep
// or CloseAll runs for a segment that is not drawn too, so that decoration runs stay unbroken or
// end at the right place.
void CLineRunner::Pass::Segment(const ComposedSegment& s, std::int32_t index) {
  const GciRect box = PageBox(s);
  const bool visible = Visible(s, box);
  if (!visible) {
    SetTextRunFlag(false);
    // Boxes are recorded even outside the clip, because RunLine pairs them with the line's boxes
    // by position and count.
    if (s.kind == 6 && collector_) collector_->push_back(box);
    DecorationStep(s, Info(s, box, index, nullptr));
    return;
  }
  if (s.state == 1) {
    SetTextRunFlag(false);
    DecorationStep(s, Info(s, box, index, nullptr));
    return;
  }
  if (IsLeaderKind(s)) {
    SetTextRunFlag(false);
    const CharInfo ch = Info(s, box, index, nullptr);
    DecorationStep(s, ch);
    AddLeader(s, ch);
    return;
  }
  if (IsTextKind(s)) {
    SegmentDrawRecord r = BuildSegmentRecord(s, *req_.settings, colourFlag_,
                                             req_.line && req_.line->alternativeForm, req_.colourTable,
                                             req_.control ? req_.control->options : 0);
    ApplySummaryColour(s, r);
    const CharInfo ch = Info(s, box, index, &r);
    table_.AddCharacter(ch);
    if (r.mark < 0 || EditMarkShown(s.code, *req_.settings)) table_.Marks().AddCharacter(ch);
    if (r.mark >= 0) table_.Marks().SetSymbolCell(s.width, s.height);
    SetTextRunFlag(r.mark < 0 && (r.extraDisplay[0] | r.extraDisplay[1] | r.extraDisplay[2]) != 0);
    DecorationStep(s, ch);
    auto& leaders = runner_.lastLeaders_;
    // A leader waiting for its character takes this one along with its font. If the segment is an
    // edit mark it gets a blank, which DrawAll does not draw.
    if (!leaders.empty() && leaders.back().takesNext) {
      LeaderEntry& e = leaders.back();
      e.takesNext = false;
      e.character = r.mark >= 0 ? u' ' : s.code;
      e.spec = r.spec;
    }
    return;
  }
  if (s.kind == 6 && collector_) collector_->push_back(box);
  SetTextRunFlag(false);
  // Something other than text follows, so a waiting leader stops waiting; it keeps the blank or
  // zero AddLeader gave it and is not drawn.
  if (!runner_.lastLeaders_.empty()) runner_.lastLeaders_.back().takesNext = false;
  if (req_.outline != 0) table_.Outline().Add(s.kind, box);
  if ((s.attributeFlags & kNoDecorations) != 0) CloseAll();
  else DecorationStep(s, Info(s, box, index, nullptr));
}

// While the summary is highlighted its levels take their colours and every
// other character the grey-out colour; edit marks keep theirs.
void CLineRunner::Pass::ApplySummaryColour(const ComposedSegment& s, SegmentDrawRecord& r) const {
  // Runs after BuildSegmentRecord so that its colour wins over the steps there, and sets the
  // colour in both places as that function has already copied it. When the summarizer gives no
  // colour, the record stays unchanged.
  CSmIFace* summarizer = summarizer_;
  if (!summarizer || r.mark >= 0 || summarizer->TestFlag(CSmIFace::kHighlightShown) == 0) return;
  std::uint32_t colour = 0;
  bool given = false;
  if (s.summaryLevel != 0) {
    given = summarizer->LevelColor(s.summaryLevel, colour);
  } else {
    const PaintSettings& settings = *req_.settings;
    const CSmIFace::PaintView view{true, settings.screenType, settings.paperColour, settings.charColour};
    given = summarizer->GrayColor(view, colour);
  }
  if (!given) return;
  r.colour = colour;
  r.spec.format.geometry.textColour = colour;
}

// Codes 1 to 15 make a line leader, 100 to 102 a character leader (101 gives U+2025), and 200 a
// leader that takes the next text character. Other codes add nothing.
void CLineRunner::Pass::AddLeader(const ComposedSegment& s, const CharInfo& ch) {
  LeaderEntry e;
  e.value = s.leaderValue;
  e.alignment = s.leaderType == 1 ? 0 : s.leaderType == 3 ? 2 : 1;
  e.placement = s.leaderOption == 0 ? 24 : s.leaderOption == 1 ? 128 : 0;
  e.box = {ch.x, ch.y, ch.x + ch.advance, ch.y + ch.height};
  // Going through the same function gives the leader the colour rules of text, without the
  // document's colour table.
  e.colour = BuildSegmentRecord(s, *req_.settings, false, false, nullptr, 0).colour;
  const std::int32_t code = s.leaderCode;
  if (code >= 1 && code <= 15) {
    e.form = 1;
    e.lineKind = code;
  } else if (code >= 100 && code <= 102) {
    static constexpr char16_t kLeaderChars[3] = {0x2026, 0x2025, 0x30FB};
    e.form = 2;
    e.character = kLeaderChars[code - 100];
  } else if (code == 200) {
    e.form = 2;
    e.takesNext = true;
    e.character = s.kind == 5 ? u'\0' : u' ';
  } else {
    return;
  }
  runner_.lastLeaders_.push_back(e);
}

// Feeds one segment to the decoration runs. A kind of 0 with a null character ends a run, so a
// segment without underline closes the underline before it.
void CLineRunner::Pass::DecorationStep(const ComposedSegment& s, const CharInfo& ch) {
  if (s.state == 1) {
    CloseAll();
    return;
  }
  const ComposedLine* line = req_.line;
  bool inSummary = false;
  if (line && !line->summaryRanges.empty()) {
    bool passed = false;
    // Ranges stop short of their end position. With ranges 0 to 10 and 20 to 30, position 25
    // passes the first, closes the open runs and lies in the second. Closing here also keeps
    // adjoining ranges from merging into one run.
    while (summary_ < line->summaryRanges.size() && s.textPosition >= line->summaryRanges[summary_].end) {
      ++summary_;
      passed = true;
    }
    if (passed) CloseAll();
    inSummary = summary_ < line->summaryRanges.size() && s.textPosition >= line->summaryRanges[summary_].start;
  }
  const bool attr = line && line->hasAttributeDisplay;
  const std::uint32_t shown = req_.settings->attributeDisplay;
  const SegmentDecorations& d = s.decorations;
  const COLORREF colour = d.colour;
  auto* underline = table_.Find<CDecoUnderLine>();
  auto* summary = table_.Find<CDecoSummarize>();
  const std::int32_t summaryKind = inSummary ? 1 : 0;
  if (attr && req_.settings->DisplayCharAttribute()) {
    struct Feed {
      CDecoration* deco;
      std::uint32_t bit;
      std::int32_t kind;
    };
    const Feed feeds[] = {
        {table_.Find<CDecoReverseRect>(), kShowReverse, d.reverse},
        {table_.Find<CDecoPatternRect>(), kShowPattern, d.pattern},
        {table_.Find<CDecoDensity>(), kShowPattern, d.density},
        {table_.Find<CDecoBoundLine>(), kShowBoundLine, d.boundLine},
        {table_.Find<CDecoUpperLine>(), kShowUpperLine, d.upperLine},
        {table_.Find<CDecoCenterLine>(), kShowCenterLine, d.centerLine},
        {underline, kShowUnderline, d.underline},
    };
    const bool extendOnly = (s.attributeFlags & kExtendOnly) != 0;
    for (const Feed& f : feeds) {
      if (!f.deco || (shown & f.bit) == 0) continue;
      // An extend-only segment lengthens the open run whatever its own kinds say; feeding it
      // normally with kind 0 would end the run.
      if (extendOnly) f.deco->ExtendRun(ch);
      else f.deco->AddCharacter(f.kind, colour, f.kind ? &ch : nullptr);
    }
    if (summary) {
      if (extendOnly) summary->ExtendRun(ch);
      else summary->AddCharacter(summaryKind, kWhite, summaryKind ? &ch : nullptr);
    }
    if (!extendOnly && (shown & kShowDots) != 0) {
      if (auto* dots = table_.Find<CDecoDot>()) dots->AddCharacter(s.dotKind, colour, s.dotKind ? &ch : nullptr);
    }
  } else if (attr) {
    // With attributes hidden, the summary is still fed and so is the underline of code 72; for
    // other segments the underline is ended.
    if (summary) summary->AddCharacter(summaryKind, kWhite, summaryKind ? &ch : nullptr);
    if (underline) {
      if (s.attributeCode == 72 && (shown & kShowUnderline) != 0) underline->AddCharacter(d.underline, colour, &ch);
      else underline->AddCharacter(0, 0, nullptr);
    }
  }
  if (auto* m = table_.Find<CDecoMacroButton>()) m->AddCharacter(d.macroButton, colour, d.macroButton ? &ch : nullptr);
  if (auto* o = table_.Find<CDecoOverflowLine>()) o->AddCharacter(d.overflow, colour, d.overflow ? &ch : nullptr);
  if (auto* k = table_.Find<CDecoKeiOverflowLine>()) {
    k->AddCharacter(d.ruledOverflow, colour, d.ruledOverflow ? &ch : nullptr);
  }
  tag_.AddTagCharacter(ch, s.textPosition);
  if (auto* frame = table_.Find<CDecoCFrameLine>()) {
    if (screenVariant_) frame->AddFrameCharacter(ch);
    else frame->AddCharacter(0, 0, nullptr);
  }
}

void CLineRunner::Pass::CloseAll() {
  const bool attrShown = req_.settings->DisplayCharAttribute();
  for (CDecoration* p : table_.Prototypes()) {
    const bool isUnderline = dynamic_cast<CDecoUnderLine*>(p) && !dynamic_cast<CDecoCFrameLine*>(p);
    const bool isSummary = dynamic_cast<CDecoSummarize*>(p) != nullptr;
    const bool always = dynamic_cast<CDecoMacroButton*>(p) || dynamic_cast<CDecoCFrameLine*>(p);
    if (attrShown || isUnderline || isSummary || always) p->AddCharacter(0, 0, nullptr);
  }
  // The tag run is held outside the table, so the loop above does not reach it.
  tag_.AddCharacter(0, 0, nullptr);
}

// Flush(1) draws a run. The order sets what lies on top: reverse, pattern and density fills go
// first, then leaders and text, then the frame and the lines. Moving the fills behind the text
// runs would paint over them.
void CLineRunner::Pass::DrawAll() {
  const bool attr = req_.line && req_.line->hasAttributeDisplay;
  const bool attrShown = attr && req_.settings->DisplayCharAttribute();
  const auto flush = [](CDecoration* d) {
    if (d) d->Flush(1);
  };
  if (attrShown) {
    flush(table_.Find<CDecoReverseRect>());
    flush(table_.Find<CDecoPatternRect>());
    flush(table_.Find<CDecoDensity>());
  }
  if (attr) flush(table_.Find<CDecoSummarize>());
  flush(table_.Find<CDecoMacroButton>());
  tag_.Flush(1);
  std::vector<LeaderEntry>& leaders = runner_.lastLeaders_;
  const FontCacheContext context{req_.charColour, runner_.PaperColour(), runner_.IsVertical() ? 1 : 0};
  for (const LeaderEntry& e : leaders) {
    LeaderRun run;
    run.box = e.box;
    run.alignment = e.alignment;
    run.colour = e.colour;
    if (e.form == 1) {
      run.lineKind = e.lineKind;
      DrawLeaderLine(*req_.canvas, run, req_.charColour);
    } else if (e.character != 0 && e.character != u' ') {
      run.character = e.character;
      run.spec = e.spec;
      DrawLeader(*req_.canvas, run, context);
    }
  }
  // Drawn leaders move to drawnLeaders_, and the waiting list is emptied so that the next Pass
  // does not draw them again.
  runner_.drawnLeaders_.insert(runner_.drawnLeaders_.end(), leaders.begin(), leaders.end());
  leaders.clear();
  table_.FlushRuns();
  table_.Marks().FlushRuns();
  table_.Outline().Draw(*req_.canvas, req_.charColour);
  if (screenVariant_) flush(table_.Find<CDecoCFrameLine>());
  if (attr) flush(table_.Find<CDecoUnderLine>());
  if (attrShown) {
    flush(table_.Find<CDecoUpperLine>());
    flush(table_.Find<CDecoCenterLine>());
    flush(table_.Find<CDecoBoundLine>());
    flush(table_.Find<CDecoDot>());
  }
  flush(table_.Find<CDecoOverflowLine>());
  flush(table_.Find<CDecoKeiOverflowLine>());
  // Whatever a skipped class left open is dropped with the table.
  for (CDecoration* p : table_.Prototypes()) p->Flush(0);
}

// ---- The runner --------------------------------------------------------------------

GciPoint CLineRunner::MapPoint(GciPoint p) const { return p; }

// Places a layout point in one of three ways: in a box by origin and offset, through the cursor
// with the line's top added, or from the origin alone. With a vertical origin of (5000, 100), the
// point (300, 50) goes to (4950, 400). CharInfo carries points that already went through here, so
// MapPoint returns its argument unchanged.
GciPoint CLineRunner::LinePoint(GciPoint p) const {
  const SavedLinePosition& at = request_.position;
  if (at.boxMode) return {at.origin.x + at.boxOffset.x + p.x, at.origin.y + at.boxOffset.y + p.y};
  const std::int32_t top = request_.line ? request_.line->top : 0;
  if (request_.cursor) {
    std::int32_t x = 0, y = 0;
    request_.cursor->MapPoint(p.x, top + p.y, x, y);
    return {x + at.origin.x, y + at.origin.y};
  }
  // Without a cursor the origin is where the line starts across: its top
  // left, or its right top when it stands vertically.
  if (at.vertical) return {at.origin.x - p.y, at.origin.y + p.x};
  return {at.origin.x + p.x, at.origin.y + p.y};
}

std::int32_t CLineRunner::ReferenceSize() const { return request_.line ? request_.line->referenceSize : 0; }

COLORREF CLineRunner::PaperColour() const { return request_.settings ? request_.settings->paperColour : kWhite; }

std::int32_t CLineRunner::ViewMode() const { return request_.settings ? request_.settings->screenType : 0; }

// Field cells are drawn when markedText_ is set, other cells when content_ is; with both 0 nothing
// is drawn. A segment left out ends the current Pass, so decorations do not bridge the gap.
void CLineRunner::DrawLineText(bool colourFlag, std::vector<GciRect>* collector) {
  const ComposedLine* line = request_.line;
  if (!line || !line->HasDrawableText() || !request_.canvas || !request_.settings) return;
  if (markedText_ == 0 && content_ == 0) return;
  auto pass = std::make_unique<Pass>(*this, colourFlag, collector);
  bool drewOne = false;
  for (std::size_t i = 0; i < line->segments.size(); ++i) {
    const ComposedSegment& s = line->segments[i];
    // The field flag is the laid-out cell's, set on the cells of a field's value.
    const bool field = (s.layoutFlags & LayoutCell::kFieldCell) != 0;
    const bool wanted = field ? markedText_ != 0 : content_ != 0;
    if (!wanted) {
      if (drewOne) {
        pass.reset();
        pass = std::make_unique<Pass>(*this, colourFlag, collector);
        drewOne = false;
      }
      continue;
    }
    pass->Segment(s, static_cast<std::int32_t>(i));
    drewOne = true;
  }
}

void CLineRunner::RunLine() {
  const ComposedLine* whole = request_.line;
  if (!whole || !request_.settings) return;
  drawnLeaders_.clear();
  std::vector<GciRect> rects;
  if (whole->HasDrawableText()) DrawLineText(false, &rects);
  PaintSettings& settings = *request_.settings;
  for (const ComposedLine& sub : whole->subLines) {
    if (!sub.HasDrawableText()) continue;
    // LinePoint reads the top from request_.line, so the sub line is placed by its own top. The
    // whole line must be put back after the loop.
    request_.line = &sub;
    const std::uint32_t saved = settings.flags;
    // Read before the flags are cleared: passed as colourFlag, it lets a sub line keep its colours
    // although its other attributes are hidden.
    const bool attrShown = settings.DisplayCharAttribute();
    settings.flags &= ~(kShowCharAttributes | kScreenVariant);
    DrawLineText(attrShown, nullptr);
    settings.flags = saved;
  }
  request_.line = whole;
  // The boxes and the collected rectangles belong together by index. If a box segment was left out
  // of the first round, the counts differ and no box is drawn rather than one in the wrong place.
  if (!whole->boxes.empty() && whole->boxes.size() == rects.size()) {
    const SavedLinePosition savedPosition = request_.position;
    const PaintSettings savedSettings = settings;
    settings.attributeDisplay &= ~kAllAttributeDisplay;
    settings.flags &= ~kScreenVariant;
    for (std::size_t i = 0; i < whole->boxes.size(); ++i) {
      request_.position.boxMode = true;
      // Box text runs across the direction of the line around it. In box mode LinePoint adds no
      // line top, so the collected rectangle's corner is the box's starting point.
      request_.position.vertical = !savedPosition.vertical;
      request_.position.origin = {rects[i].left, rects[i].top};
      request_.position.boxOffset = {};
      request_.line = &whole->boxes[i];
      DrawLineText(false, nullptr);
    }
    settings = savedSettings;
    request_.position = savedPosition;
    request_.line = whole;
  }
  // Indent marks need the paragraph's indent positions, which the layout
  // does not hand to composed lines yet.
}

}  // namespace mavo::ovmavo

/*
 * Draws the text parts of a page on a canvas: character runs, edit marks, labelled mark lines,
 * line numbers, leaders and the outline around runs. Each function selects its font, pen or mode,
 * draws, and restores in reverse order, so the canvas's nesting stays balanced. Leaders are built
 * as an ordinary run and go through DrawRunText, which owns the use of the font cache; indent
 * marks go through DrawMark. DrawMarkLine goes further and switches origin, unit and scale, and
 * needs the layout unit on entry because that is what it leaves behind.
 */
#include "editor-control/rendering/text_drawing.h"

#include "platform/fonts/text_library.h"

#include <algorithm>
#include <numeric>

namespace mavo::ovmavo {

namespace {

constexpr std::uint32_t kTextOptions = 0x80000000u;
// COLORREF holds blue, green and red from high to low byte, so 0x0000FF is red.
constexpr COLORREF kIndentRed = 0x0000FF;
constexpr COLORREF kIndentMagenta = 0xFF00FF;
constexpr COLORREF kIndentSilver = 0xC0C0C0;
constexpr COLORREF kMarkSecondColour = 255;

// The module's strings of mark-line labels.
constexpr char16_t kLabelColumnStart[] = u"段組開始 ";
// Carries its own spaces, unlike the column start label, which is followed by a padded number.
constexpr char16_t kLabelColumnEnd[] = u" 段組解除 ";
constexpr char16_t kLabelStyle[] = u" ｽﾀｲﾙ ";
constexpr char16_t kLabelStart[] = u" 開始 ";
constexpr char16_t kLabelRelease[] = u" 解除 ";
constexpr char16_t kLabelChild[] = u" 子文書 ";
constexpr char16_t kLabelContentsStart[] = u" 目次開始 ";
constexpr char16_t kLabelContentsEnd[] = u" 目次終了 ";
constexpr char16_t kLabelIndexStart[] = u" 索引開始 ";
constexpr char16_t kLabelIndexEnd[] = u" 索引終了 ";
constexpr char16_t kLabelOverlayStart[] = u" ｵｰﾊﾞｰﾚｲ開始 ";
constexpr char16_t kLabelOverlayEnd[] = u" ｵｰﾊﾞｰﾚｲ終了 ";
constexpr char16_t kLabelSummaryStart[] = u" 要約文開始 ";
constexpr char16_t kLabelSummaryEnd[] = u" 要約文終了 ";

// Taken off the line height to get the label's font size. The label starts kMarkLabelTop, half of
// this, below the top, so a line of 700 gets a 650 font with 25 free above and below.
constexpr std::int32_t kMarkLineMinHeight = 50;
constexpr std::int32_t kMarkLabelTop = 25;
// The gap and the rule thickness are device pixels, used only after the switch to the pixel unit.
constexpr std::int32_t kRuleGap = 3;
constexpr std::int32_t kRulePixels = 2;

// Half-width katakana lie at 0xFF61 to 0xFF9F, far from the Latin range. These codes take one cell
// and the rest take two.
bool IsHalfWidth(char16_t c) { return c < 0x2000 || (c >= 0xFF61 && c <= 0xFF9F); }

// Pads on the left to at least cells characters and never cuts: 7 in two cells gives a space and
// 7, while 123 stays 123.
std::u16string Digits(std::int32_t value, std::size_t cells) {
  std::u16string digits;
  const bool negative = value < 0;
  // Widened so that INT32_MIN can be negated. The loop body runs once even for 0, which gives one
  // digit.
  std::int64_t v = value;
  if (negative) v = -v;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + v % 10));
    v /= 10;
  } while (v > 0);
  if (negative) digits.insert(digits.begin(), u'-');
  while (digits.size() < cells) digits.insert(digits.begin(), u' ');
  return digits;
}

void DrawCodes(CGciCanvas& canvas, std::int32_t x, std::int32_t y, const std::u16string& codes,
               const std::vector<std::int32_t>& offsets) {
  // Empty offsets are passed as null, so the canvas is not handed an array with no entries.
  canvas.DrawText(x, y, kTextOptions, nullptr, codes.data(), codes.size(), offsets.empty() ? nullptr : offsets.data(),
                  nullptr, 0, 1);
}

}  // namespace

void DrawRunText(CGciCanvas& canvas, const TextRun& run, const FontCacheContext& context) {
  canvas.SetMode(&kCopyMode, 1);
  // Drawn before the main text so that the text lies on top where the two overlap. This font
  // bypasses the cache.
  if (run.spec.effect != 0) {
    // The effect form first, shifted as the font description says, in the second colour.
    CGciText effect;
    effect.InitFromFormat(context, run.spec);
    effect.SetTextColour(effect.Record().secondColour);
    canvas.SelectFont(&effect, 1);
    DrawCodes(canvas, run.x + run.spec.effectDx, run.y + run.spec.effectDy, run.codes, run.offsets);
    canvas.RestoreFont(1);
  }
  // Cached fonts carry the colours of their context while the key does not, so a change of context
  // has to empty the cache before the lookup.
  if (!(*canvas.GetFontCacheContext() == context)) {
    // Fonts made for the other context are dropped; nothing depends on there having been any.
    static_cast<void>(canvas.ReleaseAllCachedFonts());
    canvas.SetFontCacheContext(&context);
  }
  // CacheFont fails when there is no room for another key. The run then gets a font of its own,
  // and the flag picks the matching restore call below.
  const bool cached = canvas.CacheFont(run.key, &run.spec) && canvas.SelectCachedFont(run.key) != 0;
  if (!cached) {
    CGciText text;
    text.InitFromFormat(context, run.spec);
    canvas.SelectFont(&text, 1);
  }
  DrawCodes(canvas, run.x, run.y, run.codes, run.offsets);
  if (cached) {
    canvas.RestoreCachedFont();
  } else {
    canvas.RestoreFont(1);
  }
  canvas.RestoreMode(1);
}

void DrawMark(CGciCanvas& canvas, GciPoint position, char16_t code, const CGciText& text) {
  canvas.SelectFont(&text, 1);
  canvas.SetMode(&kCopyMode, 1);
  // A single code needs no offsets, hence the null.
  canvas.DrawText(position.x, position.y, kTextOptions, nullptr, &code, 1, nullptr, nullptr, 0, 1);
  canvas.RestoreMode(1);
  canvas.RestoreFont(1);
}

void SelectEditMarkFont(CGciText& text, bool vertical) {
  // The horizontal face is the vertical name without its first character, so the constant must
  // keep exactly one extra character in front.
  text.SetFaceName(vertical ? std::u16string_view(kFaceEditMarkVertical)
                            : std::u16string_view(kFaceEditMarkVertical).substr(1));
  text.SetVertical(vertical);
}

void DrawIndentMarks(CGciCanvas& canvas, const IndentMarkLine& line) {
  if (!line.displayIndentMark || line.excluded) return;
  CGciText text;
  text.InitMincho(line.referenceWidth, line.referenceSize, 0);
  SelectEditMarkFont(text, line.vertical);
  text.SetSecondColour(kMarkSecondColour);
  // The marks share this height; the y of their own positions is not used.
  const std::int32_t y = line.top + line.metrics;
  auto draw = [&](GciPoint at, char16_t code, COLORREF colour) {
    text.SetTextColour(colour);
    DrawMark(canvas, {at.x, y}, code, text);
  };
  // One font object serves all the marks, so its colour is set anew before each of them.
  for (const IndentMark& mark : line.marks) draw(mark.position, kMarkIndent, mark.kind == 1 ? kIndentRed : kIndentMagenta);
  if (line.firstSpecial) draw(*line.firstSpecial, kMarkIndent, kIndentSilver);
  if (line.secondSpecial) draw(*line.secondSpecial, kMarkIndentEnd, kIndentSilver);
}

std::u16string MarkLineLabel(std::int32_t kind, std::int32_t value, const MarkLineSource& source) {
  std::u16string label;
  switch (kind) {
    case 0: {
      // Computed in 64 bits because value may be INT32_MAX; the clamp brings the sum back into the
      // range Digits takes.
      const std::int64_t shown = std::int64_t(value) + 1;
      const std::size_t cells = (value >= -1 && value <= 9) ? 2 : 3;
      label = std::u16string(kLabelColumnStart) + Digits(static_cast<std::int32_t>(std::clamp<std::int64_t>(shown, INT32_MIN, INT32_MAX)), cells);
      break;
    }
    case 1: label = kLabelColumnEnd; break;
    case 16:
      label = kLabelStyle;
      if (value != 0) {
        label += source.PageStyleName(value);
        label += kLabelStart;
      } else {
        // Value 0 stands for release and asks for no name. Both parts bring a space, so two spaces
        // meet in the middle.
        label += kLabelRelease;
      }
      break;
    case 32:
    case 33:
    case 34:
      label = std::u16string(kLabelChild) + source.GroupingFileName(value) + u" ";
      // Kind 34 ends with the single space added above. The other two drop it, since their closing
      // word starts with one.
      if (kind != 34) {
        label.pop_back();
        label += kind == 32 ? kLabelStart : kLabelRelease;
      }
      break;
    case 48: label = kLabelContentsStart; break;
    case 49: label = kLabelContentsEnd; break;
    case 64: label = kLabelIndexStart; break;
    case 65: label = kLabelIndexEnd; break;
    case 80: label = kLabelOverlayStart; break;
    case 81: label = kLabelOverlayEnd; break;
    case 96: label = kLabelSummaryStart; break;
    case 97: label = kLabelSummaryEnd; break;
    // Kinds without a label return an empty string, which DrawMarkLine takes as nothing to draw.
    default: return {};
  }
  // Names come from the document: the label never outgrows its buffer.
  if (label.size() > kMarkLabelBuffer - 1) label.resize(kMarkLabelBuffer - 1);
  return label;
}

void DrawMarkLine(CGciCanvas& canvas, const MarkLineGeometry& line, std::int32_t kind, std::int32_t value,
                  const MarkLineSource& source) {
  const std::u16string label = MarkLineLabel(kind, value, source);
  if (label.empty()) return;
  GciPoint savedOrigin;
  std::int32_t savedScale[2] = {1000, 1000};
  // The line moves the origin and the scale and puts them back after.
  if (canvas.GetOrigin(&savedOrigin) == 0 || canvas.GetScale(savedScale) == 0) return;
  // Sums the widths in tile order. With tiles of 20 and 160 and the sheet second, before is 20 and
  // total 180. If no tile has the sheet's id, before ends up equal to total.
  std::int32_t before = 0, total = 0;
  bool sheetSeen = false;
  for (const TileExtent& tile : source.Tiles()) {
    if (tile.id == source.SheetId()) sheetSeen = true;
    if (!sheetSeen) before += tile.width;
    total += tile.width;
  }
  // Puts logical 0 at the left end of the first tile, so the label can be centred over the whole
  // width although the canvas shows one sheet.
  canvas.SetOrigin(before, savedOrigin.y, 0);
  std::int32_t span[2] = {total, 0};
  canvas.DPtoLPSize(span);
  const std::int32_t width = span[0];

  // Held at 0, so a line lower than 50 gets a label of no size but still its rules.
  const std::int32_t u = std::max(line.height - kMarkLineMinHeight, 0);
  const std::int32_t half = u / 2;
  std::vector<std::int32_t> offsets;
  std::int32_t cells = 0;
  // Each offset is the left edge of its code. At a height of 700, half is 325: a space starts at
  // 0, the wide character after it at 325 and the next at 975.
  for (char16_t c : label) {
    offsets.push_back(cells * half);
    cells += IsHalfWidth(c) ? 1 : 2;
  }
  const std::int32_t labelWidth = cells * half;
  const std::int32_t labelLeft = (width - labelWidth) / 2;
  const std::int32_t labelTop = line.top + kMarkLabelTop;
  CGciText text;
  text.InitMincho(half, u, 0);
  text.SetTextColour(source.CharColour());
  text.SetPlacement(kPlacementLabel);
  canvas.SelectFont(&text, 1);
  canvas.SetMode(&kCopyMode, 1);
  canvas.DrawText(labelLeft, labelTop, kTextOptions, nullptr, label.data(), label.size(), offsets.data(), nullptr, 0, 1);
  canvas.RestoreMode(1);
  canvas.RestoreFont(1);

  // The rules are drawn in device pixels around the label.
  GciPoint left{0, line.top}, labelStart{labelLeft, line.top}, labelEnd{labelLeft + labelWidth, line.top + line.height};
  GciPoint right{width, line.top + line.height};
  // The corners must be converted while the moved origin, unit and scale are still in force; after
  // the resets below the same numbers would mean other places.
  canvas.LPtoDP(&left);
  canvas.LPtoDP(&labelStart);
  canvas.LPtoDP(&labelEnd);
  canvas.LPtoDP(&right);
  canvas.SetOrigin(0, 0, 0);
  canvas.SetUnit(kUnitPixel);
  canvas.SetScale(1000, 1000, 0);
  const std::int32_t mid = (left.y + right.y) / 2;
  const COLORREF colour = source.CharColour();
  const std::int32_t tickLeft = labelStart.x - kRuleGap;
  const std::int32_t tickRight = labelEnd.x + kRuleGap;
  // Horizontal rule, tick, tick, horizontal rule. A label as wide as the line puts tickLeft before
  // left.x, and then no room is left for the outer rules.
  const GciRect rules[] = {
      {left.x, mid, tickLeft, mid + kRulePixels},
      {tickLeft, left.y, tickLeft + kRulePixels, right.y},
      {tickRight - kRulePixels, left.y, tickRight, right.y},
      {tickRight, mid, right.x, mid + kRulePixels},
  };
  for (const GciRect& r : rules) {
    if (!r.IsEmpty()) canvas.FillRect(&r, colour, 0, 0, 1);
  }
  canvas.SetOrigin(savedOrigin.x, savedOrigin.y, 0);
  // The unit is not read beforehand, unlike origin and scale, so it returns to the layout unit
  // whatever it was on entry.
  canvas.SetUnit(kUnitLayout);
  canvas.SetScale(savedScale[0], savedScale[1], 0);
}

void DrawLineNumber(CGciCanvas& canvas, std::int32_t number, std::int32_t lineTop, std::int32_t referenceSize,
                    std::int32_t cellWidth, std::int32_t cellHeight, COLORREF colour, std::optional<CGciText>& text) {
  std::int32_t cell[2] = {cellWidth, cellHeight};
  canvas.DPtoLPSize(cell);
  const std::int32_t m = std::min(referenceSize, cell[1]);
  // Made on the first call and kept by the caller for the next lines. Size and colour are fixed
  // then, so the caller must reset the optional when either changes.
  if (!text) {
    text.emplace();
    text->InitMincho(m / 2, m, 0);
    text->SetTextColour(colour);
  }
  // Centres a field of five digits in three cell heights: with a cell height of 400 and m = 300
  // this is (1200 - 750) / 2 = 225. Numbers start here whatever their length.
  const std::int32_t x = (3 * cell[1] - 5 * (m / 2)) / 2;
  const std::u16string digits = Digits(number, 0);
  std::vector<std::int32_t> offsets;
  for (std::size_t i = 0; i < digits.size(); ++i) offsets.push_back(static_cast<std::int32_t>(i) * (m / 2));
  canvas.SelectFont(&*text, 1);
  DrawCodes(canvas, x, lineTop, digits, offsets);
  canvas.RestoreFont(1);
}

namespace {

struct LeaderSpan {
  std::int32_t count = 0;
  std::int32_t advance = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Works out how many leaders fit and where the first one starts, for the text and the line form
// alike, so both cover the same stretch.
LeaderSpan SpanOf(const LeaderRun& run) {
  LeaderSpan span;
  // Font heights may be negative, and only the size matters here. Without a spec the default
  // advance applies.
  const std::int32_t em = run.spec ? std::abs(run.spec->font.height) : 0;
  span.advance = em > 0 ? platform::TexFixedGridAdvance(run.character, em) : 0;
  // Also keeps the division below away from zero.
  if (span.advance <= 0) span.advance = kLeaderDefaultAdvance;
  span.count = run.box.Width() / span.advance;
  // The remainder is left free on the left: a box from 1000 to 2000 with an advance of 300 holds 3
  // leaders and starts at 1100.
  span.x = run.box.right - span.count * span.advance;
  const std::int32_t half = run.box.Height() / 2;
  // Alignment 0 lands on the top of the box, 2 on the bottom and other values in the middle.
  const std::int32_t shift = run.alignment == 0 ? -half : run.alignment == 2 ? half : 0;
  span.y = run.box.top + half + shift;
  return span;
}

}  // namespace

void DrawLeader(CGciCanvas& canvas, const LeaderRun& run, const FontCacheContext& context) {
  const LeaderSpan span = SpanOf(run);
  if (span.count <= 0) return;
  TextRun text;
  if (run.spec) text.spec = *run.spec;
  text.x = span.x;
  text.y = span.y;
  text.codes.assign(static_cast<std::size_t>(span.count), run.character);
  // One entry more than there are codes; the last is the end of the run.
  for (std::int32_t i = 0; i <= span.count; ++i) text.offsets.push_back(i * span.advance);
  DrawRunText(canvas, text, context);
}

void DrawLeaderLine(CGciCanvas& canvas, const LeaderRun& run, COLORREF charColour) {
  const LeaderSpan span = SpanOf(run);
  if (span.count <= 0) return;
  // A colour of 0 means none was set, so the character colour is used.
  const CGciExtPen pen(run.lineKind, run.colour == 0 ? charColour : run.colour, 16);
  canvas.SelectExtPen(&pen, 1);
  canvas.DrawExtLine(span.x, span.y, span.x + span.count * span.advance, span.y, 1);
  canvas.RestoreExtPen(1);
}

void CRunOutlineCollector::Add(std::int32_t layoutKind, const GciRect& box) {
  if (layoutKind != 2) return;
  // The box starts out empty and grows with each run, so the outline is one rectangle that also
  // covers the gaps between runs.
  box_ = platform::UnionRects(box_, box);
}

void CRunOutlineCollector::Draw(CGciCanvas& canvas, COLORREF colour) {
  if (box_.IsEmpty()) return;
  const CGciPen pen(0, 1, colour);
  canvas.SetMode(&kCopyMode, 1);
  canvas.SelectPen(&pen, 1);
  canvas.DrawRectangle(&box_, 1);
  canvas.RestorePen(1);
  canvas.RestoreMode(1);
  // Emptied after drawing, so the next group of runs starts afresh and a second Draw without new
  // runs does nothing.
  box_ = {};
}

}  // namespace mavo::ovmavo

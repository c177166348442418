/*
 * Turns the paragraphs of the working text into calls to the HTML engine, editing the text where
 * an element has to become plain characters or vanish. Run walks the paragraphs; OneParagraph
 * sends style and defaults, then Runs scans the units and passes tags to Tag and Element, whose
 * handlers either step past an element or replace it in place for the scan to read again. Store
 * and engine are addressed by the same positions, so a change of length in one must be matched in
 * the other, and p.end must follow it. A result of 0 from a step stops the whole pass.
 */
#include "editor-control/converters/html_paragraph_pass.h"

#include <algorithm>
#include <array>

#include "editor-control/attributes/style_table.h"
#include "editor-control/converters/html_conversion.h"
#include "editor-control/converters/html_export_context.h"
#include "editor-control/converters/html_item_store.h"
#include "editor-control/converters/html_library_calls.h"
#include "editor-control/converters/html_maker.h"
#include "editor-control/converters/html_tag_styles.h"
#include "editor-control/converters/text_format_reader.h"
#include "editor-control/converters/text_item_walker.h"
#include "editor-control/converters/url_path_helper.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/tables/note_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

using platform::HtmlCharFlags;
namespace para = platform::html_para;

constexpr char16_t kLineEnd = 10;
constexpr char16_t kLineBreak = 16;
constexpr char16_t kIdeographicSpace = 0x3000;
// Bit that NonChar sets in the maker's flags once a non-character range has been requested.
constexpr std::uint32_t kNonCharSet = 8;
constexpr std::uint16_t kPageStyleChange = 16;
constexpr std::int32_t kPageControlPayload = 3;
constexpr std::int32_t kInsertedText = 1;
constexpr std::int32_t kFaceLimit = 32;
// Indents are divided by this and rounded down: 1849 gives 1 step, 1850 gives 2.
constexpr std::int32_t kIndentStep = 925;
constexpr std::int32_t kWideLineGap = 140;
constexpr std::int32_t kSuperscriptRatio = 50;
constexpr std::int32_t kFullRatio = 100;

namespace element {
constexpr std::uint16_t kRuby = 5;
constexpr std::uint16_t kVariableSpace = 9;
constexpr std::uint16_t kLeader = 21;
constexpr std::uint16_t kNote = 25;
constexpr std::uint16_t kFrameAnchor = 48;
constexpr std::uint16_t kHyperlink = 72;
constexpr std::uint16_t kPlaceholder = kHtmlPlaceholderElement;
constexpr std::uint16_t kKeptOpen = 74;
// kKeptOpen and kKeptClose carry one piece of markup in their first part; kKeptBlock carries a
// name, attributes and content in three parts.
constexpr std::uint16_t kKeptClose = 75;
constexpr std::uint16_t kKeptBlock = 77;
}  // namespace element

// Heading faces and the tag's own size codes.
constexpr char16_t kGothic[] = u"ＭＳ ゴシック";
constexpr char16_t kMincho[] = u"ＭＳ 明朝";
// Indexed by kind - kH1, so kH1 has code 6 and kH6 has code 1. ParagraphDefaults compares against
// these to leave out a size the heading tag already implies.
constexpr std::int32_t kHeadingCodes[] = {6, 5, 4, 3, 2, 1};

// Rule thickness by the element's kind 0-15.
constexpr std::array<std::int32_t, 16> kRuleThickness = {1, 1, 3, 5, 1, 3, 5, 5, 1, 3, 1, 3, 1, 3, 5, 5};
// Used for kinds outside 0-15. It is not an upper bound, as entries of the table reach 5.
constexpr std::int32_t kThickestRule = 3;
// A leader kind beyond the table that Spacing treats as kind 0; without that case it would get the
// thickness for unlisted kinds, 3 instead of 1.
constexpr std::int16_t kRepeatedLeader = 200;

bool IsHeading(std::int32_t kind) { return kind >= para::kH1 && kind <= para::kH6; }

// Exchanges the lowest and third bytes and drops the top one: 0x112233 becomes 0x332211. Applying
// it twice gives the colour back.
std::int32_t SwapRedBlue(std::uint32_t bgr) {
  return static_cast<std::int32_t>(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF));
}

// The variable space's fill: pattern units and the cells one pattern takes.
struct Fill {
  std::u16string pattern;
  // Spacing divides the width by this to get a number of units, not of whole patterns, so it is
  // the width of one unit: the two-unit pattern of kind 8 has 1 here.
  std::int32_t cells;
};
// Position matters only for kinds 1-3, where 1 picks a line at the top of the cell, 3 one at the
// bottom, and other values one in the middle. A kind not listed falls through to plain spaces, so
// there is always a non-empty pattern and a non-zero cell width to divide by.
Fill FillOf(std::int32_t kind, std::int32_t position) {
  if (kind >= 1 && kind <= 3) {
    if (position == 1) return {u"\uFFE3", 2};
    if (position == 3) return {u"\uFF3F", 2};
    return {u"\u2015", 2};
  }
  if ((kind >= 4 && kind <= 6) || (kind >= 100 && kind <= 102)) return {u"\uFF65", 1};
  if (kind == 7) return {u"\uFF1D", 2};
  if (kind == 8 || kind == 9) return {u"\uFF65-", 1};
  if (kind == 10 || kind == 11) return {u"\uFF65--", 1};
  if (kind >= 12 && kind <= 14) return {u"\uFF5E", 2};
  return {u" ", 1};
}

}  // namespace

// The working store is dereferenced here, so the maker must already have one. The reader and
// walker are made later, in Run, because they need the model's tables.
CHtmlParagraphPass::CHtmlParagraphPass(CHtmlMaker& maker, CHtmlConversion& conversion)
    : maker_(maker),
      conversion_(conversion),
      calls_(conversion.Calls()),
      work_(*maker.WorkStore()),
      engine_(conversion.Engine()) {}

CHtmlParagraphPass::~CHtmlParagraphPass() = default;

// Gives 0 without a model, style table or font table, which the later steps use unchecked. The
// store's last unit is never taken as the start of a paragraph, which agrees with ParagraphEnd
// stopping at Count() - 2. OneParagraph moves a forward or shortens the store, so the loop ends.
int CHtmlParagraphPass::Run() {
  CDocumentModel* model = maker_.model_;
  if (!model || !model->GetStyleTable() || !model->GetFontTable()) return 0;
  reader_ = std::make_unique<CTextFormatReader>(*model->GetStyleTable(), *model->GetFontTable());
  walker_ = std::make_unique<CTextItemWalker>(work_, model);
  if (reader_->Attach(&work_) != 1) return 0;
  if (maker_.mode_ == CHtmlMaker::kSubText) static_cast<void>(reader_->SetSubTextDefaults(true));  // always 1
  if (maker_.cell_) static_cast<void>(reader_->SetPageStyle(maker_.cellPageStyle_));            // always 1
  for (std::int32_t a = 0; a < work_.Count() - 1;) {
    if (OneParagraph(a) != 1) return 0;
  }
  return 1;
}

// Inclusive end of the paragraph at a: if the next one starts at 12, the answer is 11. When the
// walker cannot move, or does not get beyond a, the paragraph runs to the unit before the store's
// last one. The result is therefore never below a while a is less than Count() - 1.
std::int32_t CHtmlParagraphPass::ParagraphEnd(std::int32_t a) {
  const auto step = [this] {
    return maker_.mode_ == CHtmlMaker::kWithoutWalker ? walker_->MoveToNextBlock() : walker_->MoveToNextParagraph();
  };
  if (walker_->SetPosition(a) == 1 && step() == 1 && walker_->GetPosition() > a) {
    return walker_->GetPosition() - 1;
  }
  return work_.Count() - 2;
}

// Handles one paragraph and leaves a at the start of the next. Removals at the front come first,
// since the paragraph's record and style are read at a and the ranges sent to the engine must fit
// the shortened text.
int CHtmlParagraphPass::OneParagraph(std::int32_t& a) {
  std::int32_t e = ParagraphEnd(a);
  // A paragraph that opens with a page control tag yields no output. Its page style, if it carries
  // one, is given to the reader first, then the whole paragraph is deleted from store and engine.
  // a stays put, because the next paragraph has moved up to it.
  if (walker_->SetPosition(a) == 1 && walker_->IsTag() && walker_->IsPageControlTag()) {
    char16_t payload[kPageControlPayload] = {};
    const CTextElements elements(&work_);
    // The first payload unit is the control's code; for a style change the next two hold a 32-bit
    // page style, low half first. Units 5 and 1 give 0x10005.
    if (work_.ReadUnits(a + tag::kTagHeadUnits, kPageControlPayload, payload) == kPageControlPayload &&
        payload[0] == kPageStyleChange &&
        reader_->SetPageStyle(static_cast<std::int32_t>(payload[1] | (payload[2] << 16))) != 1) {
      return 0;
    }
    const std::int32_t n = e - a + 1;
    if (work_.DeleteUnits(a, n) != n) return 0;
    static_cast<void>(calls_.Call("HteDeleteText", {engine_, a, n}));  // answers nothing
    return 1;
  }
  std::int32_t removed = 0;
  // Frame anchors at the front are deleted outright, and the end found earlier is lowered by their
  // total length. Those further inside the paragraph are kept and marked by Element instead.
  while (walker_->SetPosition(a) == 1 && walker_->IsElementOfType48()) {
    const std::int32_t n = walker_->GetItemLength();
    if (n <= 0 || work_.DeleteUnits(a, n) != n) return 0;
    static_cast<void>(calls_.Call("HteDeleteText", {engine_, a, n}));  // answers nothing
    removed += n;
  }
  std::int32_t payload[3] = {};
  // A table or footnote area at the front becomes a block of its own. Only the placeholder is
  // passed over, so whatever follows it is taken as a new paragraph on the next call.
  if (reader_->IsPlaceholderAt(a, payload) == 1 &&
      (payload[0] == html_item::kTable || payload[0] == html_item::kFootnoteArea)) {
    platform::HtmlParaRecord block;
    block.kind = para::kBlockPlaceholder;
    if (calls_.Call("HteSetParaStyle", {engine_, a, a + kHtmlPlaceholderLength - 1, Word(&block)}) == 0) return 0;
    a += kHtmlPlaceholderLength;
    return 1;
  }
  bool hasRecord = false;
  if (reader_->ReadParagraph(a, hasRecord) != 1) return 0;
  Paragraph p;
  p.first = a;
  p.end = e - removed;
  if (p.end >= a) {
    // All paragraphs of a cell share the maker's cell style; elsewhere the style is read from the
    // paragraph just loaded into the reader, so ReadParagraph has to come before this.
    p.style = maker_.cell_ ? maker_.cellStyle_ : ParaStyle(hasRecord);
    if (calls_.Call("HteSetParaStyle", {engine_, a, p.end, Word(&p.style)}) == 0) return 0;
    if (ParagraphDefaults(p, hasRecord) != 1 || Runs(p) != 1) return 0;
  }
  // A cell's empty text was given its space when it was copied.
  if (!p.visible && !maker_.cell_) {
    if (work_.InsertUnitsDefault(a, 1, &kIdeographicSpace) != 1) return 0;
    if (calls_.Call("HteInsertText", {engine_, a, 1, kInsertedText}) == 0) return 0;
  }
  // The end is looked up again because replacements, deletions and the added space have changed
  // the length since e was found.
  a = ParagraphEnd(a) + 1;
  return 1;
}

// Fields the reader has no value for keep the record's defaults. Negative indents count as 0, and
// the line gap must exceed 140 to be wide; exactly 140 is not.
platform::HtmlParaRecord CHtmlParagraphPass::ParaStyle(bool) const {
  platform::HtmlParaRecord s;
  const int kind = reader_->ParagraphHtmlKind();
  if (kind >= para::kH1 && kind <= para::kDt) s.kind = kind;
  std::int32_t raw = 0, code = 0;
  if (reader_->GetParaAlignment(raw, code) == 1) s.alignment = code;
  std::int32_t indents[4] = {};
  if (reader_->GetParaIndents(indents) == 1) {
    s.leftIndent = std::max(indents[0], 0) / kIndentStep;
    s.rightIndent = std::max(indents[1], 0) / kIndentStep;
  }
  std::int32_t gap = 0;
  if (reader_->GetParaLineGap(gap) == 1 && gap > kWideLineGap) s.wideSpacing = 1;
  return s;
}

// The paragraph's own size or, without one, its effective size: a heading
// only when it is not the heading's own.
int CHtmlParagraphPass::ParagraphDefaults(Paragraph& p, bool) {
  // The closing line end is left out of the range. Without visible text nothing is sent and the
  // defaults stay off.
  std::int32_t last = p.end;
  if (last >= p.first && work_.GetUnit(last) == kLineEnd) --last;
  if (last < p.first || reader_->HasVisibleText(p.first, last) != 1) return 1;
  const std::int32_t kind = p.style.kind;
  const bool heading = IsHeading(kind);
  // 0 for a paragraph that is not a heading, so there only a size code of 0 is held back.
  const auto headingCode = [&] { return heading ? kHeadingCodes[kind - para::kH1] : 0; };
  std::int32_t size = 0, h = 0, v = 0;
  // Scaling applies only when both ratios agree: 80 and 80 turn a size of 1000 into 800, while 80
  // and 100 leave it alone.
  const bool ratios = reader_->GetParaRatios(h, v) == 1 && h == v && h != kFullRatio && h > 0;
  if (reader_->GetParaSize(size) == 1) {
    if (ratios) size = size * h / kFullRatio;
    const std::int32_t code = HtmlCodeOfSize(size);
    if (code != headingCode() && calls_.Call("HteSetCharSize", {engine_, p.first, last, code}) == 0) return 0;
  }
  std::int32_t colour = 0;
  if (reader_->GetParaColour(colour) == 1 && calls_.Call("HteSetCharColor", {engine_, p.first, last, colour}) == 0) {
    return 0;
  }
  bool on = false;
  // These four are not sent here. RecordAt adds them to the flags of the characters whose
  // attributes it reads, as HteSetCharStyle takes one complete set of flags. Bold is dropped for
  // headings and italic for addresses, whose tags already show it; decoration below turns on bold
  // and underline even so.
  p.defaults.bold = reader_->GetParaBold(on) == 1 && on && !heading;
  p.defaults.italic = reader_->GetParaItalic(on) == 1 && on && kind != para::kAddress;
  p.defaults.strike = reader_->GetParaStrike(on) == 1 && on;
  p.defaults.underline = reader_->GetParaUnderline(on) == 1 && on;
  if (reader_->GetParaDecoration(on) == 1 && on) p.defaults.bold = p.defaults.underline = true;
  std::uint16_t font = 0;
  std::u16string face;
  if (reader_->GetParaFont(font) == 1 && maker_.model_->GetFontTable()->GetFaceName(static_cast<std::int16_t>(font), face) &&
      !face.empty()) {
    // The face the tag is taken to have already: Gothic for headings, Mincho for addresses, none
    // otherwise. A face equal to it is not sent.
    const std::u16string_view own = heading ? kGothic : kind == para::kAddress ? kMincho : u"";
    if (face != own && calls_.Call("HteSetCharFontFaceName", {engine_, p.first, last, Word(face.c_str())}) == 0) {
      return 0;
    }
  }
  return 1;
}

// Builds the wanted look of the character at d. Size and colour of -1, an empty face and cleared
// flags mean nothing to set, and Change sends no call for them. A character that cannot be read or
// has no attributes gets such an empty record.
CHtmlParagraphPass::RunRecord CHtmlParagraphPass::RecordAt(std::int32_t d, const Paragraph& p) const {
  RunRecord r;
  if (reader_->ReadChar(d) != 1 || !reader_->CharHasAttributes()) return r;
  using platform::HtmlCharFlag;
  static constexpr HtmlCharFlag kPhrase[] = {platform::kHtmlCite, platform::kHtmlCode, platform::kHtmlDfn,
                                             platform::kHtmlEm,   platform::kHtmlKbd,  platform::kHtmlSamp,
                                             platform::kHtmlStrong, platform::kHtmlTt, platform::kHtmlVar};
  const int phrase = reader_->CharHtmlKind();
  // The reader's kinds 1-9 index the table in its order: 1 is cite, 9 is var.
  if (phrase >= 1 && phrase <= 9) r.flags.flag[kPhrase[phrase - 1]] = 1;
  std::int32_t h = 0, v = 0, size = 0;
  const bool hasRatios = reader_->GetCharRatios(h, v) == 1;
  const bool equal = hasRatios && h == v && h > 0;
  // Equal ratios of 50 on a raised or lowered character become a sup or sub flag with no size of
  // their own, so the reduction is not applied twice. Otherwise the character's own size is used,
  // or the paragraph's if only ratios are given; 1000 at 80 percent is coded as 800.
  if (equal && h == kSuperscriptRatio && (reader_->IsSuperscript() || reader_->IsSubscript())) {
    r.flags.flag[reader_->IsSuperscript() ? platform::kHtmlSuperscript : platform::kHtmlSubscript] = 1;
  } else if (reader_->GetCharSize(size) == 1) {
    r.size = HtmlCodeOfSize(equal && h != kFullRatio ? size * h / kFullRatio : size);
  } else if (equal && reader_->GetParaSize(size) == 1) {
    r.size = HtmlCodeOfSize(size * h / kFullRatio);
  }
  std::int32_t colour = 0;
  if (reader_->GetCharColour(colour) == 1) r.colour = colour;
  std::uint16_t font = 0;
  std::u16string face;
  // A phrase kind suppresses the face, leaving the look to its tag. Longer names are cut to 32
  // units.
  if (phrase < 1 && reader_->GetCharFont(font) == 1 &&
      maker_.model_->GetFontTable()->GetFaceName(static_cast<std::int16_t>(font), face)) {
    r.face = face.substr(0, kFaceLimit);
  }
  bool on = false;
  // Strong already implies bold, and cite, dfn and em imply italic, so the character's own setting
  // adds no second flag.
  if (reader_->GetCharBold(on) == 1 && on && !r.flags.flag[platform::kHtmlStrong]) r.flags.flag[platform::kHtmlBold] = 1;
  if (reader_->GetCharItalic(on) == 1 && on && !r.flags.flag[platform::kHtmlCite] && !r.flags.flag[platform::kHtmlDfn] &&
      !r.flags.flag[platform::kHtmlEm]) {
    r.flags.flag[platform::kHtmlItalic] = 1;
  }
  if (reader_->GetCharStrike(on) == 1 && on) r.flags.flag[platform::kHtmlStrike] = 1;
  if (reader_->GetCharUnderline(on) == 1 && on) r.flags.flag[platform::kHtmlUnderline] = 1;
  if (reader_->GetCharDecoration(on) == 1 && on) {
    r.flags.flag[platform::kHtmlBold] = r.flags.flag[platform::kHtmlUnderline] = 1;
  }
  if (p.defaults.bold) r.flags.flag[platform::kHtmlBold] = 1;
  if (p.defaults.italic) r.flags.flag[platform::kHtmlItalic] = 1;
  if (p.defaults.strike) r.flags.flag[platform::kHtmlStrike] = 1;
  if (p.defaults.underline) r.flags.flag[platform::kHtmlUnderline] = 1;
  return r;
}

// Each property whose value changes at d has its open value set up to d - 1.
int CHtmlParagraphPass::Change(std::int32_t d, const RunRecord& next) {
  // Flags, size, colour and face are tracked separately, each with its own start in starts_, so a
  // change of one does not split the others. With a colour open from 10 and a new one at 15, the
  // old is sent for 10-14 and the start moves to 15. A value that was empty is not sent, and a
  // range that would end before its start is skipped.
  const std::int32_t end = d - 1;
  if (!(next.flags == run_.flags)) {
    if (run_.flags != HtmlCharFlags{} && end >= starts_[0] &&
        calls_.Call("HteSetCharStyle", {engine_, starts_[0], end, Word(&run_.flags)}) == 0) {
      return 0;
    }
    starts_[0] = d;
  }
  if (next.size != run_.size) {
    if (run_.size != -1 && end >= starts_[1] && calls_.Call("HteSetCharSize", {engine_, starts_[1], end, run_.size}) == 0) {
      return 0;
    }
    starts_[1] = d;
  }
  if (next.colour != run_.colour) {
    if (run_.colour != -1 && end >= starts_[2] &&
        calls_.Call("HteSetCharColor", {engine_, starts_[2], end, run_.colour}) == 0) {
      return 0;
    }
    starts_[2] = d;
  }
  if (next.face != run_.face) {
    if (!run_.face.empty() && end >= starts_[3] &&
        calls_.Call("HteSetCharFontFaceName", {engine_, starts_[3], end, Word(run_.face.c_str())}) == 0) {
      return 0;
    }
    starts_[3] = d;
  }
  // Stored only after all four comparisons, which need the old values.
  run_ = next;
  return 1;
}

// Changing to the empty record just past last sends whatever is still open, up to and including
// last.
int CHtmlParagraphPass::CloseRuns(std::int32_t last) { return Change(last + 1, RunRecord{}); }

// Marks an inclusive range as not being characters of the text. An empty range succeeds without a
// call and without setting the maker's flag.
int CHtmlParagraphPass::NonChar(std::int32_t first, std::int32_t last) {
  if (last < first) return 1;
  maker_.flags_ |= kNonCharSet;
  return calls_.Call("HteSetNonCharRange", {engine_, first, last}) != 0 ? 1 : 0;
}

// Scans the paragraph and opens and closes runs of equal look. p.end is read afresh on each round
// because the handlers move it; those that replace text leave d where it is, so the new units are
// scanned like any others.
int CHtmlParagraphPass::Runs(Paragraph& p) {
  run_ = RunRecord{};
  std::fill(std::begin(starts_), std::end(starts_), p.first);
  fresh_ = true;
  CharAttr previous{};
  for (std::int32_t d = p.first; d <= p.end;) {
    const char16_t u = work_.GetUnit(d);
    if (u == kLineEnd || u == kLineBreak) {
      // A line break also needs a solid at its position. Both kinds of break close the open runs
      // before d, so no run covers the break itself.
      if (u == kLineBreak) {
        platform::HtmlLineBreakSolid solid;
        if (calls_.Call("HteAddSolid", {engine_, d, solid.type, Word(&solid)}) == 0) return 0;
      }
      if (Change(d, RunRecord{}) != 1) return 0;
      fresh_ = true;
      ++d;
      continue;
    }
    if (u == tag::kOpen || u == tag::kPartClose) {
      if (Tag(p, d) != 1) return 0;
      continue;
    }
    CharAttr attr{};
    static_cast<void>(work_.GetCharAttr(d, attr));  // a unit in range always has one
    // Comparing attributes saves a reader lookup for each unit. fresh_ forces one after a break or
    // replacement: the runs may have been closed there, and a following character with the same
    // attributes as before would otherwise never reopen them.
    if (fresh_ || !(attr == previous)) {
      if (Change(d, RecordAt(d, p)) != 1) return 0;
      previous = attr;
      fresh_ = false;
    }
    // A space counts as visible here, control units do not. This is what keeps OneParagraph from
    // adding its own space.
    if (u >= 0x20) p.visible = true;
    ++d;
  }
  std::int32_t last = p.end;
  if (work_.GetUnit(last) == kLineEnd) --last;
  return CloseRuns(last);
}

// Page control tags inside a paragraph are deleted and d stays, now at the unit that followed.
// Other tags that are not elements remain in the text as non-characters, and the runs stay open
// across them.
int CHtmlParagraphPass::Tag(Paragraph& p, std::int32_t& d) {
  if (walker_->SetPosition(d) != 1) return 0;
  const std::int32_t length = walker_->GetItemLength();
  if (length <= 0) return 0;
  if (walker_->IsPageControlTag()) {
    static_cast<void>(calls_.Call("HteDeleteText", {engine_, d, length}));  // answers nothing
    if (work_.DeleteUnits(d, length) != length) return 0;
    p.end -= length;
    return 1;
  }
  if (!walker_->IsElementTag()) {
    if (NonChar(d, d + length - 1) != 1) return 0;
    d += length;
    return 1;
  }
  return Element(p, d, walker_->GetElementType(), length);
}

// Dispatches by element type. The handlers that take d by value and replace the element rely on
// the scan to read the new text at d; in the other cases d moves past the element here or in the
// handler.
int CHtmlParagraphPass::Element(Paragraph& p, std::int32_t& d, std::uint16_t type, std::int32_t length) {
  switch (type) {
    case element::kRuby:
      return Ruby(d, length, p);
    case element::kHyperlink:
      return Hyperlink(d, length, p);
    case element::kVariableSpace:
    case element::kLeader:
      return Spacing(d, type, length, p);
    // Objects and marks become solids at their position. The open runs are closed before the
    // placeholder and started afresh after it. A payload kind not handled here fails the pass.
    case element::kPlaceholder: {
      std::int32_t payload[3] = {};
      if (reader_->IsPlaceholderAt(d, payload) != 1) return 0;
      if (payload[0] == html_item::kObject) {
        if (ObjectSolid(d, payload[1]) != 1 || Change(d, RunRecord{}) != 1) return 0;
      } else if (payload[0] == html_item::kTable || payload[0] == html_item::kFootnoteArea) {
        // Left in the text for the context, which writes the table or area
        // where it meets it, inside a paragraph too.
        if (Change(d, RunRecord{}) != 1) return 0;
      } else if (payload[0] != html_item::kMark || MarkAnchor(d, payload[1]) != 1 || Change(d, RunRecord{}) != 1) {
        return 0;
      }
      fresh_ = true;
      d += length;
      return 1;
    }
    case element::kKeptOpen:
    case element::kKeptClose:
    case element::kKeptBlock:
      if (KeptMarkup(d, length, type) != 1) return 0;
      d += length;
      return 1;
    case element::kFrameAnchor:
      if (NonChar(d, d + length - 1) != 1) return 0;
      d += length;
      return 1;
    case element::kNote:
      if (Note(d, length) != 1) return 0;
      d += length;
      return 1;
    default:
      return OtherElement(d, length, p);
  }
}

// Collects the text of the part with the given zero-based order, without the tags in it. records,
// when wanted, gets exactly one entry per unit of text, as ReplaceElement needs. On failure text
// may be untouched or half filled, so callers that tolerate a missing part clear it themselves.
bool CHtmlParagraphPass::PartText(std::int32_t element, int order, std::u16string& text,
                                  std::vector<CharAttr>* records) const {
  const CTextElements elements(&work_);
  std::int32_t part = elements.GetFirstPartPos(element);
  const std::int32_t end = elements.GetElementEnd(element);
  if (part < 0 || end < 0) return false;
  // Parts lie one after another, so adding a part's length leads to the next. Reaching the
  // element's end first, or something that is no part, means there is no such part.
  for (int i = 0; i < order; ++i) {
    const std::int32_t n = elements.GetPartLength(part);
    if (n <= 0) return false;
    part += n;
    if (part >= end || !elements.IsPartTagAt(part)) return false;
  }
  const std::int32_t content = elements.GetPartContentStart(part);
  const std::int32_t close = elements.GetPartEnd(part) - tag::kPartCloseLength;
  if (content < 0 || close < content) return false;
  text.clear();
  if (records) records->clear();
  for (std::int32_t at = content; at < close;) {
    const char16_t u = work_.GetUnit(at);
    // The part of an element inside this one closes with a tag no reader binds:
    // it is passed over by its fixed length, and the nested part's text kept.
    if (u == tag::kPartClose) {
      if (close - at < tag::kPartCloseLength) return false;
      at += tag::kPartCloseLength;
      continue;
    }
    if (u == tag::kOpen) {
      TagReader tagAt(&work_);
      if (!tagAt.Bind(at) || tagAt.Length() <= 0) return false;
      at += tagAt.Length();
      continue;
    }
    text += u;
    if (records) {
      CharAttr attr{};
      static_cast<void>(work_.GetCharAttr(at, attr));  // in range
      records->push_back(attr);
    }
    ++at;
  }
  return true;
}

// Swaps the element at d for plain units; records must hold one entry per unit. The engine is only
// told the difference in length, applied at d + 1 so that one unit stays at d: replacing 20 units
// by 6 deletes 14, replacing 4 by 10 inserts 6. With nothing to put in, the whole range goes.
int CHtmlParagraphPass::ReplaceElement(std::int32_t d, std::int32_t length, const std::u16string& units,
                                       const std::vector<CharAttr>& records, Paragraph& p) {
  if (work_.DeleteUnits(d, length) != length) return 0;
  const auto n = static_cast<std::int32_t>(units.size());
  if (n > 0 && work_.InsertUnits(d, n, units.data(), records.data()) != n) return 0;
  if (n == 0) {
    static_cast<void>(calls_.Call("HteDeleteText", {engine_, d, length}));  // answers nothing
  } else if (n > length) {
    if (calls_.Call("HteInsertText", {engine_, d + 1, n - length, kInsertedText}) == 0) return 0;
  } else if (n < length) {
    static_cast<void>(calls_.Call("HteDeleteText", {engine_, d + 1, length - n}));  // answers nothing
  }
  p.end += n - length;
  fresh_ = true;
  return 1;
}

// The base text followed by the ruby text in parentheses of default look.
int CHtmlParagraphPass::Ruby(std::int32_t d, std::int32_t length, Paragraph& p) {
  std::u16string base, ruby;
  std::vector<CharAttr> baseRecords, rubyRecords;
  if (!PartText(d, 0, base, &baseRecords) || !PartText(d, 1, ruby, &rubyRecords)) return 0;
  std::u16string units = base + u"(" + ruby + u")";
  std::vector<CharAttr> records = baseRecords;
  // Each parenthesis needs a record too, to keep records level with units: 2 base and 3 ruby units
  // make 7 of both.
  records.push_back(kDefaultCharAttr);
  records.insert(records.end(), rubyRecords.begin(), rubyRecords.end());
  records.push_back(kDefaultCharAttr);
  return ReplaceElement(d, length, units, records, p);
}

int CHtmlParagraphPass::Hyperlink(std::int32_t d, std::int32_t length, Paragraph& p) {
  std::u16string shown, address, subAddress;
  std::vector<CharAttr> records;
  if (!PartText(d, 0, shown, &records)) return 0;
  // An absent address or sub-address part is an empty one.
  if (!PartText(d, 1, address, nullptr)) address.clear();
  if (!PartText(d, 2, subAddress, nullptr)) subAddress.clear();
  std::u16string converted;
  // If the conversion does not succeed, the address is used as it was stored.
  if (ConvertHtmlLink(address, converted) == 1) address = converted;
  // The link is set after the replacement because its range counts in the new text: 5 shown units
  // at 40 give 40-44. With no shown text the element is simply gone and no link is made.
  if (ReplaceElement(d, length, shown, records, p) != 1) return 0;
  if (shown.empty()) return 1;
  const auto last = d + static_cast<std::int32_t>(shown.size()) - 1;
  return calls_.Call("HteSetHyperLink", {engine_, d, last, address.empty() ? 0 : Word(address.c_str()),
                                         subAddress.empty() ? 0 : Word(subAddress.c_str())}) != 0
             ? 1
             : 0;
}

// Nothing but tags that are not elements (the paragraph's record) before d.
bool CHtmlParagraphPass::OnlyTagsBefore(std::int32_t first, std::int32_t d) const {
  // An element at any place before d gives false, as does an ordinary character, so Spacing makes
  // a rule only of the first content in a paragraph.
  const CTextElements elements(&work_);
  for (std::int32_t at = first; at < d;) {
    const char16_t u = work_.GetUnit(at);
    if ((u != tag::kOpen && u != tag::kPartClose) || elements.IsElementAt(at)) return false;
    TagReader tagAt(&work_);
    if (!tagAt.Bind(at) || tagAt.Length() <= 0) return false;
    at += tagAt.Length();
  }
  return true;
}

// True when the rest of the paragraph holds only line ends, part closes, leaders and placeholders;
// an empty rest counts too. Elements are passed over by their full length, so their inner text is
// not looked at.
bool CHtmlParagraphPass::StandsAlone(std::int32_t after, std::int32_t end) const {
  const CTextElements elements(&work_);
  for (std::int32_t at = after; at <= end;) {
    const char16_t u = work_.GetUnit(at);
    if (u == kLineEnd) {
      ++at;
      continue;
    }
    if (u == tag::kPartClose) {
      at += tag::kPartCloseLength;
      continue;
    }
    if (u != tag::kOpen || !elements.IsElementAt(at)) return false;
    const std::uint16_t type = elements.GetElementType(at);
    if (type != element::kLeader && type != element::kPlaceholder) return false;
    const std::int32_t n = elements.GetElementLength(at);
    if (n <= 0) return false;
    at += n;
  }
  return true;
}

// Turns a variable space or leader into a horizontal rule if it stands alone in the paragraph,
// otherwise a space into fill characters and a leader into a non-character range.
int CHtmlParagraphPass::Spacing(std::int32_t& d, std::uint16_t type, std::int32_t length, Paragraph& p) {
  // A variable space carries five payload units, a leader six.
  char16_t payload[8] = {};
  const CTextElements elements(&work_);
  if (elements.ReadElementPayload(d, payload, 8) < 5) return 0;
  const auto kind = static_cast<std::int16_t>(payload[0]);
  const std::int32_t position = static_cast<std::int16_t>(payload[1]);
  // The colour spans two payload units, low half first.
  const std::uint32_t colour = static_cast<std::uint32_t>(payload[3]) | (static_cast<std::uint32_t>(payload[4]) << 16);
  const std::int32_t lineLength = maker_.model_->GetStyleTable()->DocumentPageStyle().LineLength;
  // Width of one cell: the text width shared among the characters of a line. Both limits to 1
  // guard against a zero divisor or a zero pitch.
  const std::int32_t pitch = std::max<std::int32_t>(1, reader_->GetTextWidth() / std::max<std::int32_t>(lineLength, 1));
  std::int32_t cells = 0;
  const bool isSpace = type == element::kVariableSpace;
  if (isSpace && reader_->GetVariableSpaceWidth(d, pitch, cells) != 1) return 0;
  if (OnlyTagsBefore(p.first, d) && StandsAlone(d + length, p.end)) {
    platform::HtmlRuleSolid rule;
    rule.alignment = p.style.alignment;
    const std::int32_t area = maker_.GetTextAreaWidth();
    // A percentage of the text area: 20 cells at a pitch of 100 in an area of 4000 give 50. A
    // leader, or an area without width, takes the full 100.
    rule.width = isSpace ? (area > 0 ? cells * pitch * 100 / area : 100) : 100;
    const std::int32_t thicknessKind = (!isSpace && (kind == 0 || kind == kRepeatedLeader)) ? 0 : kind;
    rule.thickness = thicknessKind >= 0 && thicknessKind < 16 ? kRuleThickness[static_cast<std::size_t>(thicknessKind)]
                                                              : kThickestRule;
    rule.colour = SwapRedBlue(colour);
    if (calls_.Call("HteAddSolid", {engine_, d, rule.type, Word(&rule)}) == 0) return 0;
    if (NonChar(d, d + length - 1) != 1) return 0;
    // The rule counts as content, so the paragraph gets no extra space.
    p.visible = true;
    d += length;
    return 1;
  }
  if (!isSpace) {
    if (NonChar(d, d + length - 1) != 1) return 0;
    d += length;
    return 1;
  }
  const Fill fill = FillOf(kind, position);
  // At least one unit is written, and the pattern is repeated and cut to fit: 7 cells of a
  // two-cell line give 3 units, 5 cells of kind 8 end in the middle of its second-last pair's
  // repeat.
  const std::int32_t n = std::max<std::int32_t>(1, cells / fill.cells);
  std::u16string units;
  for (std::int32_t i = 0; i < n; ++i) units += fill.pattern[static_cast<std::size_t>(i) % fill.pattern.size()];
  CharAttr look{};
  static_cast<void>(work_.GetCharAttr(d, look));  // in range
  // The fill takes the look of the element's first unit, with the colour from the payload. It is
  // stored in the payload's byte order here, whereas the rule above needs red and blue exchanged.
  look.charColor = colour;
  return ReplaceElement(d, length, units, std::vector<CharAttr>(units.size(), look), p);
}

// The key from the placeholder finds the item in the owner's store; the item's first value is what
// AddObjectSolid works from. A missing store or item fails the pass.
int CHtmlParagraphPass::ObjectSolid(std::int32_t d, std::int32_t key) {
  std::vector<std::uint8_t> data;
  const CHtmlItemStore* owned = maker_.owner_.Items();
  if (!owned || owned->Get(html_item::kObject, key, data) != 1) return 0;
  if (NonChar(d, d + kHtmlPlaceholderLength - 1) != 1) return 0;
  return maker_.AddObjectSolid(HtmlItemValue(data, 0), d);
}

int CHtmlParagraphPass::MarkAnchor(std::int32_t d, std::int32_t key) {
  std::vector<std::uint8_t> data;
  CMarkTagTable* marks = maker_.model_->GetMarkTags(0);
  MarkTagEntry entry;
  const CHtmlItemStore* owned = maker_.owner_.Items();
  // Two lookups: the placeholder's key finds the item, and the item's first value is the 16-bit
  // key of the mark, whose name becomes the anchor's.
  if (!owned || owned->Get(html_item::kMark, key, data) != 1 || !marks ||
      !marks->GetEntryByKey(static_cast<std::uint16_t>(HtmlItemValue(data, 0)), entry)) {
    return 0;
  }
  if (NonChar(d, d + kHtmlPlaceholderLength - 1) != 1) return 0;
  platform::HtmlAnchorSolid solid;
  // Points into entry, which lives until the call below has returned.
  solid.name = entry.name.c_str();
  return calls_.Call("HteAddSolid", {engine_, d, solid.type, Word(&solid)}) != 0 ? 1 : 0;
}

// The note's text as a comment, its line ends single line feeds; a
// document without a note table gives an empty one.
int CHtmlParagraphPass::Note(std::int32_t d, std::int32_t length) {
  const CTextElements elements(&work_);
  char16_t key = 0;
  std::u16string text;
  if (!elements.ReadLinkPayload(d, element::kNote, &key)) return 0;
  // A missing table or note leaves the text empty and still makes a comment; only a note that
  // exists but cannot be read is an error.
  if (CNoteTable* notes = maker_.model_->GetNotes(0)) {
    if (notes->HasNote(static_cast<std::int16_t>(key)) && notes->GetText(static_cast<std::int16_t>(key), text) != 1) {
      return 0;
    }
  }
  std::u16string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Drops a carriage return only when a line feed follows; one standing by itself is kept.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    lines += text[i];
  }
  if (NonChar(d, d + length - 1) != 1) return 0;
  platform::HtmlCommentSolid solid;
  solid.text = lines.c_str();
  return calls_.Call("HteAddSolid", {engine_, d, solid.type, Word(&solid)}) != 0 ? 1 : 0;
}

int CHtmlParagraphPass::KeptMarkup(std::int32_t d, std::int32_t length, std::uint16_t type) {
  std::u16string first;
  if (!PartText(d, 0, first, nullptr)) return 0;
  // The element's units are taken out of the characters in every case, even when no solid is made
  // for them below.
  if (NonChar(d, d + length - 1) != 1) return 0;
  if (type != element::kKeptBlock) {
    platform::HtmlKeptMarkupSolid solid;
    solid.opening = type == element::kKeptOpen ? 1 : 0;
    solid.text = first.c_str();
    return calls_.Call("HteAddSolid", {engine_, d, solid.type, Word(&solid)}) != 0 ? 1 : 0;
  }
  std::int32_t solidType = 0;
  // The names must match exactly, capitals included. A block of another name ends here with
  // success and no solid.
  if (first == u"STYLE") solidType = platform::html_solid::kStyle;
  if (first == u"SCRIPT") solidType = platform::html_solid::kScript;
  if (solidType == 0) return 1;
  std::u16string attributes, content;
  if (!PartText(d, 1, attributes, nullptr)) attributes.clear();
  if (!PartText(d, 2, content, nullptr)) content.clear();
  platform::HtmlBlockSolid solid;
  solid.type = solidType;
  solid.attributes = attributes.c_str();
  solid.content = content.c_str();
  return calls_.Call("HteAddSolid", {engine_, d, solid.type, Word(&solid)}) != 0 ? 1 : 0;
}

// Fields, numbering and the like keep their shown text.
int CHtmlParagraphPass::OtherElement(std::int32_t& d, std::int32_t length, Paragraph& p) {
  // Stripping takes the markup out of the store and leaves the shown text at d. For a length of 12
  // with 9 removed, 3 units are left.
  const std::int32_t removed = reader_->StripElementMarkup(d);
  if (removed <= 0) return 0;
  const std::int32_t left = length - removed;
  p.end -= removed;
  fresh_ = true;
  if (left > 0 && reader_->HasVisibleText(d, d + left - 1) == 1) {
    // The engine loses the same 9 units. d is not moved, so Runs reads the shown text next.
    static_cast<void>(calls_.Call("HteDeleteText", {engine_, d + 1, removed}));  // answers nothing
    return 1;
  }
  if (left > 0 && work_.DeleteUnits(d, left) != left) return 0;
  p.end -= left;
  constexpr char16_t kSpace = u' ';
  // Without visible text, one space takes the element's place: the 12 units become 1, p.end drops
  // by 11 and the engine deletes 11. The space is marked as a non-character and passed over, so it
  // does not make the paragraph visible.
  if (work_.InsertUnitsDefault(d, 1, &kSpace) != 1) return 0;
  p.end += 1;
  if (length > 1) static_cast<void>(calls_.Call("HteDeleteText", {engine_, d + 1, length - 1}));  // answers nothing
  if (NonChar(d, d) != 1) return 0;
  d += 1;
  return 1;
}

}  // namespace mavo::ovmavo

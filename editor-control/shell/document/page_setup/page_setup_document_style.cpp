// __SetDocumentStyle: the whole page setup as the host's dialog gives it,
// passed through the print manager's page layout so that counts, pitches,
// spacing and column blocks agree with the paper, the margins and the
// character size before the working copy takes it.

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "editor-control/attributes/page_deco_text.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_file_table.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/document/styles/font_setup.h"
#include "editor-control/shell/document/page_setup/page_decos.h"
#include "editor-control/styles/page_layout_bridge.h"
#include "editor-control/shell/document/page_setup/page_setup.h"
#include "editor-control/shell/document/styles/style_collections.h"
#include "editor-control/shell/core/vantor_control.h"
#include "platform/print/page_layout.h"

namespace mavo::ovmavo {

namespace {

using R = DocumentPageStyleRecord;
using Q = platform::LayoutQuantity;
using platform::PrnPageLayout;

constexpr std::uint8_t kPackingOn = 7;
// In PageUnits[4] this value makes the character spacing relative; every other unit counts as
// absolute.
constexpr std::uint8_t kRelativeSpacingUnit = 4;
constexpr std::uint8_t kBracketsApart = 2;
// DocByte7 has its own value for brackets set apart, unlike the three fields that take
// kBracketsApart.
constexpr std::uint8_t kBracketsApartMode4 = 3;

// The arguments by position.
enum DocumentStyleArg : std::uint32_t {
  // The order is the caller's argument order, from 0 for the paper name to 51 for kHalfParenFont.
  // An entry put in between would shift all that follow.
  kPaperName, kPaperWidth, kPaperLength, kCharSize, kTextFlow, kTopMargin, kBottomMargin, kLeftMargin,
  kRightMargin, kCenterMargin, kCharPitch, kLinePitch, kCharCount, kLineCount, kJustification, kWordwrap,
  kHyphnation, kAbhesion, kJESpace, kForbiddenMode, kHangingMode, kPackingMode, kDoubleLeaf, kSpreadPrint,
  kStartPage, kFootNote, kFootNoteMargin, kFootNotePosition, kFootNoteNumber, kHeadForbiddenChar,
  kTailForbiddenChar, kIndentColumn, kBasePosition, kHyphnationMargin, kParenOverlap, kPrintNet,
  kBlockColumnGap, kBlockColumnLine, kBlock2CharCount, kBlock2CharPitch, kBlock2ColumnGap, kBlock3CharCount,
  kBlock3CharPitch, kBlock3ColumnGap, kPageNumberDecoration, kColumnType, kStartPageNumber, kAutoExpand,
  kMarginUnit, kInterCharUnit, kCharSizeUnit, kHalfParenFont,
};

// A position past the end gives the shared empty value, so a call with fewer arguments still runs
// through all the reads below.
const automation::MacroValue& Arg(automation::MacroArgList& args, std::uint32_t i) {
  return i < args.GetCount() ? *args.GetArg(i) : automation::MacroValue::SharedEmpty();
}

std::int32_t Long(automation::MacroArgList& args, std::uint32_t i) { return Arg(args, i).ToLong(); }
std::uint8_t Byte(automation::MacroArgList& args, std::uint32_t i) { return static_cast<std::uint8_t>(Long(args, i)); }
// Arguments counted from 1 are stored from 0.
std::uint8_t ByteFromOne(automation::MacroArgList& args, std::uint32_t i) {
  // A 1 is stored as 0 and a 4 as 3; a 0 gives -1 and is stored as 255.
  return static_cast<std::uint8_t>(ClampedSub(Long(args, i), 1));
}

// Millimetres to hundredths, half up: (5 - trunc(-1000 x)) / 10.
std::int32_t Hundredths(automation::MacroArgList& args, std::uint32_t i) {
  const double x = Arg(args, i).ToDouble();
  // NaN and infinity are turned away before the integer cast. For an ordinary value such as 25.4
  // the steps are -25400, then 25405 / 10 = 2540.
  if (!std::isfinite(x)) return 0;
  const double t = std::trunc(std::clamp(-1000.0 * x, -2.0e10, 2.0e10));
  return static_cast<std::int32_t>(std::clamp<std::int64_t>((5 - static_cast<std::int64_t>(t)) / 10, INT32_MIN, INT32_MAX));
}

void CopyList(char16_t (&out)[kLineBreakListUnits], const std::u16string& text) {
  // One unit is held back for the closing zero; what is longer is cut off.
  const std::size_t n = std::min<std::size_t>(text.size(), kLineBreakListUnits - 1);
  std::fill(std::begin(out), std::end(out), u'\0');
  std::copy_n(text.begin(), n, out);
}

}  // namespace

// Works on a fresh copy of the stored record, so an early return leaves the working copy
// untouched. The order matters: paper, layout request, plain fields, then the layout's results,
// and last the decorations, which need the final margins.
void CPageSetup::MemberSetDocumentStyle(Args& args, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  auto q = std::make_unique<R>();
  if (!LoadRecord(*q)) return;
  // The span lies over the record's own printer block, so choosing the paper changes the record in
  // place. This has to come before the layout is built from that block.
  const std::span<std::uint8_t, platform::kPaperBlockSize> paper(q->PrinterBlock);
  // A paper the printer does not have leaves the block's own.
  static_cast<void>(platform::SetPaperByName(panes::ArgText(Arg(args, kPaperName)), paper));
  PrnPageLayout layout(PrnPageLayout::kMaxDecorations, 2, q->PrinterBlock);
  // The layout starts from the stored values, and the request below then changes it.
  CPageLayoutBridge::Push(*q, layout);

  // The character as the body font object holds it.
  const CFontSetup& body = Font(kBodyFont);
  PageLayoutRequest request;
  request.paperWidth = Hundredths(args, kPaperWidth);
  request.paperHeight = Hundredths(args, kPaperLength);
  request.top = Hundredths(args, kTopMargin);
  request.bottom = Hundredths(args, kBottomMargin);
  request.left = Hundredths(args, kLeftMargin);
  request.right = Hundredths(args, kRightMargin);
  request.center = Hundredths(args, kCenterMargin);
  request.doubleLeaf = Long(args, kDoubleLeaf);
  request.textFlow = Long(args, kTextFlow);
  request.charCount = Long(args, kCharCount);
  request.lineCount = Long(args, kLineCount);
  request.charPitch = Hundredths(args, kCharPitch);
  request.linePitch = Hundredths(args, kLinePitch);
  // Counts and pitches are both passed, and this flag goes with them; any nonzero column type sets
  // it.
  request.pitchDecides = Long(args, kColumnType) != 0;
  request.charSize = body.size;
  request.horizontalRatio = body.horizontalRatio;
  request.verticalRatio = body.verticalRatio;
  // Each block takes pitch, count, gap, while the arguments come as count, pitch, gap. The first
  // entry is for two columns and the second for three.
  request.blocks[0] = {Hundredths(args, kBlock2CharPitch), Long(args, kBlock2CharCount), Hundredths(args, kBlock2ColumnGap)};
  request.blocks[1] = {Hundredths(args, kBlock3CharPitch), Long(args, kBlock3CharCount), Hundredths(args, kBlock3ColumnGap)};
  CPageLayoutBridge::Request(request, layout, *q);

  R& r = *q;
  r.PageSeries[0] = Hundredths(args, kBlockColumnGap);
  r.PageByte7 = Byte(args, kBlockColumnLine);
  r.Justification = Byte(args, kJustification);
  r.Wordwrap = Byte(args, kWordwrap);
  r.Hyphnation = Byte(args, kHyphnation);
  r.Abhesion = Byte(args, kAbhesion);
  r.JESpace = Byte(args, kJESpace);
  r.ForbiddenMode = Byte(args, kForbiddenMode);
  r.HangingMode = Byte(args, kHangingMode);
  r.PageByte9 = Byte(args, kAutoExpand);
  r.PackingMode = Long(args, kPackingMode) != 0 ? kPackingOn : 0;
  r.PageSwitch = Byte(args, kSpreadPrint);
  // With 0 the brackets stand apart: DocByte7 becomes 3 and the three fields 2. Any other value
  // sets all four to 0, while ExtByte4 keeps the argument's own byte.
  const bool overlap = Long(args, kParenOverlap) != 0;
  r.ExtByte4 = Byte(args, kParenOverlap);
  r.DocByte7 = overlap ? 0 : kBracketsApartMode4;
  r.ParenOverlap = r.ExtByte5 = r.ExtByte6 = overlap ? 0 : kBracketsApart;
  r.PageByte10 = ByteFromOne(args, kPrintNet);
  r.PageFlag4 = Byte(args, kFootNote);
  r.FootnotePosition = ByteFromOne(args, kFootNotePosition);
  r.FootnoteNumbering = ByteFromOne(args, kFootNoteNumber);
  r.PageValue1 = Hundredths(args, kFootNoteMargin);
  r.PageByte4 = Byte(args, kSpreadPrint);
  r.PageByte5 = ByteFromOne(args, kStartPage);
  r.IndentHead = r.IndentHeadShiftPos = Long(args, kIndentColumn);
  // Only 1 and 2 are choices, stored as 0 and 1. Any other number, or a missing argument, leaves
  // the field as it was.
  if (Long(args, kHalfParenFont) == 1) r.HalfParenFont = 0;
  if (Long(args, kHalfParenFont) == 2) r.HalfParenFont = 1;
  CopyList(r.LineStartForbidden, panes::ArgText(Arg(args, kHeadForbiddenChar)));
  CopyList(r.LineEndForbidden, panes::ArgText(Arg(args, kTailForbiddenChar)));
  r.PageUnits[1] = Byte(args, kMarginUnit);
  r.PageUnits[4] = Byte(args, kInterCharUnit);
  r.PageUnits[2] = Byte(args, kCharSizeUnit);
  // The fonts are not among the arguments; they come from the child objects, so a change made on
  // those enters the record here.
  StoreChildFonts(r);
  r.BasePosition = Byte(args, kBasePosition);
  r.HyphnationMargin = Hundredths(args, kHyphnationMargin);
  r.LineLengthKind = layout.GridMode() != 0 ? 1 : 0;
  // Reads the unit stored a few lines above, so it must stay below that assignment. Unit 4 gives 0
  // for both kinds, any other unit gives 1.
  const std::uint8_t absolute = r.PageUnits[4] == kRelativeSpacingUnit ? 0 : 1;
  r.ParaPairKind = r.CharSpaceKind = absolute;
  // The layout's figures are fetched after the plain fields, so they have the last word wherever
  // both write. The decorations follow because they are given the record's margins.
  CPageLayoutBridge::Pull(layout, r);
  Decos().WriteIntoRecord(r.Decorations, 0, kDecorationCount - 1, layout.Minimum(Q::kBottomMargin),
                          layout.Minimum(Q::kLeftMargin), r.PageMargins[1], r.PageMargins[2]);
  r.StartPageNumber = Long(args, kStartPageNumber);

  // The page-number text goes into the document's store at once.
  CDocumentModel* model = c.control->GetDocumentModel();
  TextStoreOwner* owner = model ? model->GetControl() : nullptr;
  bool textChanged = false;
  if (!IsSystemSetup()) {
    const std::u16string text = panes::ArgText(Arg(args, kPageNumberDecoration));
    // Compared before writing, since afterwards the store holds the new text and the old one can
    // no longer be told from it. A system page setup skips this, as the text store used here is
    // the document's.
    textChanged = PageNumberText(r) != text;
    if (textChanged) static_cast<void>(SetPageDecoText(r.Decorations[0], owner, text));  // no store: no text to change
  }

  hold_ = false;
  if (IsSystemSetup()) {
    // A system page setup always takes the values, in its file's fonts.
    *working_ = r;
    // The record's font numbers are turned into the file's only in the working copy. A deleted
    // setup keeps them unmapped because it may no longer reach its store.
    if (!deleted_) static_cast<void>(store_->MapFontsToFile(*working_));  // a font the file cannot take keeps its number
    result.SetBool(true);
    return;
  }
  // The text is already written by now, so comparing the records could miss that change; the flag
  // makes the answer TRUE without comparing. When nothing differs the working copy is left as it
  // is.
  const bool same = !textChanged && ComparePageStyleRecords(*working_, r, owner, model ? model->GetFontTable() : nullptr);
  if (!same) *working_ = r;
  result.SetBool(!same);
}

}  // namespace mavo::ovmavo

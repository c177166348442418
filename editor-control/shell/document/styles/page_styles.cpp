/*
 * Serves the macro collection of page styles over one of two tables: the document's own, or a
 * style file's when system_ is set. Table() picks between them, and a single CPageStyle, style_,
 * acts as the cursor. Item, SetPageStylebyID and Add set its record, key or name, and Change then
 * edits whatever it holds, so a macro selects first and changes after. Change works in the
 * document form of the record, passes it through the printer layout and copies the settled fields
 * back into the page form. AddSysDoc carries a style between the two tables.
 */
#include "editor-control/shell/document/styles/page_styles.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_file_table.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/attributes/text_store_copy.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/caret_support.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/document/page_setup/page_decos.h"
#include "editor-control/styles/page_layout_bridge.h"
#include "editor-control/shell/document/styles/font_setup.h"
#include "editor-control/shell/document/styles/page_style_object.h"
#include "editor-control/shell/document/styles/style_collections.h"
#include "editor-control/shell/document/styles/system_file.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/macro/macro_runtime.h"
#include "platform/print/page_layout.h"

namespace mavo::ovmavo {

using automation::MacroValue;

namespace {

using Q = platform::LayoutQuantity;
using platform::PrnPageLayout;

// Stored for any non-zero packing argument, so 1 and 5 both end up as 7; zero stores 0.
constexpr std::uint8_t kPackingOn = 7;
// Used when brackets are not to overlap: this value goes to ParenOverlap, ExtByte5 and ExtByte6,
// the next one to DocByte7. With overlap all four get 0.
constexpr std::uint8_t kBracketsApart = 2;
constexpr std::uint8_t kBracketsApartMode4 = 3;
// What the store's loads and saves answer.
constexpr int kStoreDone = 1;
// Load takes this answer as success, Save as a failure.
constexpr int kStoreNothing = 0;
// Save gives this answer a message of its own; the other failures share one.
constexpr int kStoreLocked = -25;

// The arguments of Change by position.
enum ChangeArg : std::uint32_t {
  // The order is the calling order, from 0 for kStyleName to 40 for kBlock3CharCount, and the
  // total of 41 must agree with kOptional<41> in the entry for Change. An entry put in or taken
  // out shifts every argument after it.
  kStyleName, kPaperName, kTextFlow, kColumnType, kCharCount, kLineCount, kCharPitch, kLinePitch, kInterUnit,
  kPaperWidth, kPaperHeight, kTopMargin, kBottomMargin, kLeftMargin, kRightMargin, kCenterMargin, kDoublePrint,
  kStartPage, kSpreadPrint, kJustification, kWordwrap, kHyphenation, kHyphenationMargin, kAbhesion, kJESpace,
  kForbiddenMode, kHangingMode, kPackingMode, kParenOverlap, kBasePosition, kTabWidth, kTabUnit, kAutoExpand,
  kBlockColumnGap, kBlockColumnLine, kBlock2CharGap, kBlock2CharPitch, kBlock2CharCount, kBlock3CharGap,
  kBlock3CharPitch, kBlock3CharCount,
};

// A position past the given count yields the shared empty value, so Change can read all its
// positions however few arguments a macro passes.
const MacroValue& Arg(automation::MacroArgList& args, std::uint32_t i) {
  return i < args.GetCount() ? *args.GetArg(i) : MacroValue::SharedEmpty();
}
std::int32_t Long(automation::MacroArgList& args, std::uint32_t i) { return Arg(args, i).ToLong(); }
// Keeps only the low eight bits, so 256 becomes 0 and -1 becomes 255.
std::uint8_t Byte(automation::MacroArgList& args, std::uint32_t i) { return static_cast<std::uint8_t>(Long(args, i)); }

// Millimetres to hundredths, half up.
std::int32_t Hundredths(automation::MacroArgList& args, std::uint32_t i) {
  const double x = Arg(args, i).ToDouble();
  // NaN and the infinities have no defined conversion to an integer, so they count as 0.
  if (!std::isfinite(x)) return 0;
  // Works on negated thousandths: 0.125 mm becomes -125 and (5 + 125) / 10 gives 13, while 0.124
  // mm gives 129 / 10 = 12. The clamp keeps the cast to 64 bits defined and caps the result at
  // 2000000000.
  const double t = std::trunc(std::clamp(-1000.0 * x, -2.0e10, 2.0e10));
  return static_cast<std::int32_t>(std::clamp<std::int64_t>((5 - static_cast<std::int64_t>(t)) / 10, INT32_MIN, INT32_MAX));
}

// Byte, short and long only. A number held as a double is no index here, so neither Item nor KeyOf
// looks it up.
bool IsWholeNumber(const MacroValue& v) {
  const std::uint32_t t = v.Type();
  return t == platform::kMacroByte || t == platform::kMacroShort || t == platform::kMacroLong;
}

// An omitted name reads as an empty one without going through ArgText.
std::u16string ArgName(const MacroValue& v) { return v.Type() == platform::kMacroEmpty ? u"" : panes::ArgText(v); }

// The page quantities and options Change settles in the document form, into
// the page style; its decorations, tab settings and other fields stay.
void TakeChangedFields(const DocumentPageStyleRecord& d, PageStyleRecord& l) {
  // Every value must be settled in d by now: Change calls this after the options, the font and the
  // layout results are in. l comes in as a copy of the object's record, so a field not listed here
  // keeps its old value.
  std::copy(std::begin(d.PrinterBlock), std::end(d.PrinterBlock), std::begin(l.PrinterBlock));
  l.PageWidth = d.PageWidth;
  l.PageHeight = d.PageHeight;
  std::copy(std::begin(d.PageMargins), std::end(d.PageMargins), std::begin(l.PageMargins));
  l.PageByte3 = d.PageByte3;
  l.PageByte4 = d.PageByte4;
  l.PageByte5 = d.PageByte5;
  l.PageByte6 = d.PageByte6;
  l.PageByte7 = d.PageByte7;
  l.PageByte9 = d.PageByte9;
  l.PageSwitch = d.PageSwitch;
  // Only the first entry, which holds the block column gap; the rest of the series stays as it was
  // in l.
  l.PageSeries[0] = d.PageSeries[0];
  l.PageValue7 = d.PageValue7;
  l.PageValue8 = d.PageValue8;
  l.PageValue9 = d.PageValue9;
  l.PageValue10 = d.PageValue10;
  l.PageValue11 = d.PageValue11;
  PageFormatRecord& a = l.Attrs;
  a.LineLengthKind = d.LineLengthKind;
  a.LineLength = d.LineLength;
  a.ParaPairKind = d.ParaPairKind;
  a.ParaPairValue = d.ParaPairValue;
  a.CharSpaceKind = d.CharSpaceKind;
  a.CharSpace = d.CharSpace;
  a.Justification = d.Justification;
  a.Wordwrap = d.Wordwrap;
  a.Hyphnation = d.Hyphnation;
  a.HyphnationMargin = d.HyphnationMargin;
  a.Abhesion = d.Abhesion;
  a.JESpace = d.JESpace;
  a.ForbiddenMode = d.ForbiddenMode;
  a.HangingMode = d.HangingMode;
  a.PackingMode = d.PackingMode;
  a.ExtByte4 = d.ExtByte4;
  a.ParenOverlap = d.ParenOverlap;
  a.ExtByte5 = d.ExtByte5;
  a.ExtByte6 = d.ExtByte6;
  // How neighbouring brackets share their space: the document form keeps it
  // apart from the three modes.
  a.ExtByte8 = d.DocByte7;
  a.BasePosition = d.BasePosition;
  // The font goes along because Change has written the font object into d beforehand.
  a.JapaneseFont = d.JapaneseFont;
  a.KanaFont = d.KanaFont;
  a.RomanFont = d.RomanFont;
  a.NumericFont = d.NumericFont;
  a.CharSize = d.CharSize;
  a.CharVRatio = d.CharVRatio;
  a.CharHRatio = d.CharHRatio;
}

}  // namespace

// The form for the document. It keeps no pointer to the style table; Table() asks for it anew
// whenever a member needs it.
CPageStyles::CPageStyles(const CVantorControl& control)
    : CDocumentChild(&PageStylesClassInfo(), control), style_(new CPageStyle(control)) {}

// The form for a style file. It points at the store and the owner without owning them, so Detach
// has to be called before either goes away.
CPageStyles::CPageStyles(const CVantorControl& control, CStyleFileTable& store, automation::CAutomationTarget& owner)
    : CDocumentChild(&PageStylesClassInfo(), control),
      style_(new CPageStyle(control)),
      store_(&store),
      owner_(&owner),
      system_(true) {}

// Item and SetPageStylebyID hand this same object out as a result, so the collection releases its
// hold instead of deleting it.
CPageStyles::~CPageStyles() { style_->ExternalRelease(); }

// system_ stays set, so Table() gives null from here on and the members that need the store return
// early, rather than falling back to the document's table.
void CPageStyles::Detach() {
  store_ = nullptr;
  owner_ = nullptr;
}

CStyleTable* CPageStyles::Table() const { return system_ ? store_ : DocumentStyleTable(*this); }

// Puts the document page style into style_ under key 0 with an empty name; Change takes the empty
// name as a sign that no pages need a new layout. The record is filled aside first, so a false
// answer leaves style_ as it was.
bool CPageStyles::LoadDocumentStyle() {
  auto record = std::make_unique<PageStyleRecord>();
  if (system_) {
    // The file record exists only once GetDocStyleFromFile has read one.
    if (!style_->FileRecord()) return false;
    *record = *style_->FileRecord();
  } else {
    CStyleTable* styles = Table();
    // The false asks for the record without new copies of the decoration texts; Add passes true to
    // get them.
    if (!styles || styles->GetDocumentPageStyleListForm(*record, false) != 1) return false;
  }
  style_->Load(*record, 0);
  style_->SetName(u"");
  return true;
}

// Numbers count from 1, so 1 finds PageStyleAt(0). Unlike in Item, 0 finds nothing, which keeps
// Remove away from the document page style. key is written only when the answer is true.
bool CPageStyles::KeyOf(const Value& indexOrName, std::uint16_t& key) const {
  CStyleTable* styles = Table();
  if (!styles) return false;
  const CPageStyleBuffer* entry = nullptr;
  if (IsWholeNumber(indexOrName)) {
    const std::int32_t n = indexOrName.ToLong();
    if (n >= 1) entry = styles->PageStyleAt(static_cast<std::size_t>(n - 1));
  } else if (indexOrName.Type() == platform::kMacroString) {
    entry = styles->FindPageStyleByName(panes::ArgText(indexOrName));
  }
  if (!entry) return false;
  key = entry->key;
  return true;
}

// A file collection that has been detached has no owner and leaves the result untouched.
void CPageStyles::MemberGetParent(Args& args, Value& result) {
  if (!system_) return MemberGetDocument(args, result);
  if (owner_) panes::SetObjectResult(result, *owner_);
}

void CPageStyles::MemberGetCount(Args&, Value& result) {
  if (CStyleTable* styles = Table()) result.SetShort(static_cast<std::int16_t>(styles->PageStyleCount()));
}

// 0 or an empty string selects the document page style, a positive number the style at that place
// counted from 1, and a string the style of that name. A failed lookup returns before style_ is
// changed and sets no result.
void CPageStyles::MemberItem(Args& args, Value& result) {
  CStyleTable* styles = Table();
  if (!styles) return;
  const Value& v = panes::LastArg(args);
  const bool number = IsWholeNumber(v);
  const bool text = v.Type() == platform::kMacroString;
  if ((number && v.ToLong() == 0) || (text && panes::ArgText(v).empty())) {
    if (!LoadDocumentStyle()) return;
  } else if (number || text) {
    const CPageStyleBuffer* entry = number ? (v.ToLong() > 0 ? styles->PageStyleAt(static_cast<std::size_t>(v.ToLong() - 1)) : nullptr)
                                           : styles->FindPageStyleByName(panes::ArgText(v));
    auto record = std::make_unique<PageStyleRecord>();
    std::uint16_t key = 0;
    std::u16string name;
    if (styles->GetPageStyleInfo(entry, &key, record.get(), &name) != 1) return;
    // The object shows the store's styles in the document's fonts.
    if (system_) static_cast<void>(store_->MapFontsToDocument(*record));  // a font the document lacks keeps its number
    style_->Load(*record, key);
    style_->SetName(name);
  }
  // An argument that is neither a whole number nor a string loads nothing and gets the object as
  // it last stood, so its font and decorations are read from the record afresh here.
  style_->ReloadChildren();
  panes::SetObjectResult(result, *style_);
}

void CPageStyles::MemberGetNameList(Args&, Value& result) {
  CStyleTable* styles = Table();
  if (!styles) return;
  result.MakeArray();
  // Filling starts at the array's own lower bound while the table counts from 0; the loop ends
  // when PageStyleAt gives null.
  std::int32_t index = platform::MacroArrayLowerBound(result);
  for (std::size_t i = 0; const CPageStyleBuffer* p = styles->PageStyleAt(i); ++i) {
    // The names pass through the page style object's name, which keeps the last.
    style_->SetName(p->name);
    MacroValue v;
    panes::SetText(v, style_->Name());
    automation::MacroArray::SetByIndex(result, index++, v);
  }
}

void CPageStyles::MemberGetPageStyleNamebyID(Args& args, Value& result) {
  CStyleTable* styles = Table();
  if (system_ || !styles || args.IsArgEmpty(0)) return;
  const std::int32_t key = args.GetArg(0)->ToLong();
  // 0 and 0xFFFF stand for the document page style, which has no name here.
  if (key <= 0 || key >= CStyleTable::kNoKey) return;
  // The range check above makes this narrowing exact; without it 65537 would wrap round to key 1.
  if (const CPageStyleBuffer* p = styles->FindPageStyleByKey(static_cast<std::uint16_t>(key))) {
    style_->SetName(p->name);
    panes::SetText(result, style_->Name());
  }
}

void CPageStyles::MemberGetCaretPageStyleID(Args&, Value& result) {
  Context c;
  if (system_ || !Resolve(c)) return;
  CEditCaret* caret = c.control->GetEditCaret();
  CALayoutManager* layout = c.control->GetLayoutManager();
  if (!caret || !layout) return;
  static_cast<void>(caret->UpdateCaretPosition());  // the page is read from where the caret stands now
  result.SetShort(static_cast<std::int16_t>(layout->GetPageStyleNumber(caret->GetLocation().page)));
}

// Brings in another style's record but leaves the object's key and name. Change finds its target
// by that key: after Item has loaded the style with key 3, SetPageStylebyID(5) and then Change
// store into style 3, with the record of style 5 as the base.
void CPageStyles::MemberSetPageStylebyID(Args& args, Value& result) {
  CStyleTable* styles = Table();
  if (!styles) return;
  const std::int32_t key = panes::LastArg(args).ToLong();
  auto record = std::make_unique<PageStyleRecord>();
  if (key != 0) {
    if (key < 0 || key >= CStyleTable::kNoKey) return;
    const CPageStyleBuffer* entry = styles->FindPageStyleByKey(static_cast<std::uint16_t>(key));
    if (styles->GetPageStyleInfo(entry, nullptr, record.get(), nullptr) != 1) return;
    if (system_) static_cast<void>(store_->MapFontsToDocument(*record));  // a font the document lacks keeps its number
  } else if (system_) {
    if (!style_->FileRecord()) return;
    *record = *style_->FileRecord();
  } else if (styles->GetDocumentPageStyleListForm(*record, false) != 1) {
    return;
  }
  style_->LoadRecordOnly(*record);
  panes::SetObjectResult(result, *style_);
}

// The document page style as it stands, with copies of its decoration
// texts, becomes a page style of the given name; its key, or 0 when the
// table refuses it.
void CPageStyles::MemberAdd(Args& args, Value& result) {
  CStyleTable* styles = Table();
  if (!styles) return;
  // Set first, so that the early returns below report that no style was added.
  result.SetLong(0);
  const std::u16string name = args.IsArgEmpty(0) ? std::u16string() : panes::ArgText(*args.GetArg(0));
  PageStyleRecord record{};
  // The true makes new text stores for the decorations, so the new style does not share its texts
  // with the document page style.
  if (styles->GetDocumentPageStyleListForm(record, true) != 1) {
    // The copies made before the failing one go again.
    static_cast<void>(CStyleTable::DeleteDecorationStores(record.Decorations, styles->TextStores(), kDecorationCount));  // a store that cannot go is the table's to report
    return;
  }
  std::uint16_t key = 0;
  // A refused record takes its decoration stores with it.
  if (styles->AddPageStyle(record, name, &key) != CStyleTable::kAdded) return;
  // The object now points at the new style but has no name, so a Change that follows writes into
  // that style and skips the layout and repaint.
  style_->SetKey(key);
  style_->SetName(u"");
  result.SetLong(key);
}

// Edits the style that style_ holds. The arguments go into a document-form record, the layout
// settles paper, margins and grid, and the outcome is copied into a page-form record for the
// table. The object itself is updated only after the table has accepted the change, so a refusal
// leaves it showing the old values.
void CPageStyles::MemberChange(Args& args, Value& result) {
  Context c;
  CStyleTable* styles = Table();
  if (!styles || !Resolve(c)) return;
  CPageStyle& s = *style_;
  const bool named = !s.Name().empty();
  auto d = std::make_unique<DocumentPageStyleRecord>();
  // Starts from the values that hold on a page, so the layout also has figures for fields the
  // style's own record leaves unset.
  if (!s.Effective(*d)) return;
  // A paper the printer does not have leaves the block's own.
  static_cast<void>(platform::SetPaperByName(panes::ArgText(Arg(args, kPaperName)),
                                             std::span<std::uint8_t, platform::kPaperBlockSize>(d->PrinterBlock)));
  // Stored counting from 0: start page 1 becomes 0.
  d->PageByte5 = static_cast<std::uint8_t>(ClampedSub(Long(args, kStartPage), 1));
  d->PageSwitch = d->PageByte4 = Byte(args, kSpreadPrint);
  d->Justification = Byte(args, kJustification);
  d->Wordwrap = Byte(args, kWordwrap);
  d->Hyphnation = Byte(args, kHyphenation);
  d->HyphnationMargin = Hundredths(args, kHyphenationMargin);
  d->Abhesion = Byte(args, kAbhesion);
  d->JESpace = Byte(args, kJESpace);
  d->ForbiddenMode = Byte(args, kForbiddenMode);
  d->HangingMode = Byte(args, kHangingMode);
  d->PackingMode = Long(args, kPackingMode) != 0 ? kPackingOn : 0;
  const bool overlap = Long(args, kParenOverlap) != 0;
  // ExtByte4 keeps the argument as given, while the spacing fields below get only 0 or one of the
  // bracket constants.
  d->ExtByte4 = Byte(args, kParenOverlap);
  d->ParenOverlap = d->ExtByte5 = d->ExtByte6 = overlap ? 0 : kBracketsApart;
  d->DocByte7 = overlap ? 0 : kBracketsApartMode4;
  d->BasePosition = Byte(args, kBasePosition);
  d->PageByte9 = Byte(args, kAutoExpand);
  d->PageSeries[0] = Hundredths(args, kBlockColumnGap);
  d->PageByte7 = Byte(args, kBlockColumnLine);
  s.Font().StoreInto(*d);

  // Built from the printer block, so the paper chosen by name must be in d before this line.
  PrnPageLayout layout(PrnPageLayout::kMaxDecorations, 2, d->PrinterBlock);
  CPageLayoutBridge::Push(*d, layout);
  const CFontSetup& font = s.Font();
  PageLayoutRequest request;
  request.paperWidth = Hundredths(args, kPaperWidth);
  request.paperHeight = Hundredths(args, kPaperHeight);
  request.top = Hundredths(args, kTopMargin);
  request.bottom = Hundredths(args, kBottomMargin);
  request.left = Hundredths(args, kLeftMargin);
  request.right = Hundredths(args, kRightMargin);
  request.center = Hundredths(args, kCenterMargin);
  request.doubleLeaf = Long(args, kDoublePrint);
  request.textFlow = Long(args, kTextFlow);
  request.charCount = Long(args, kCharCount);
  request.lineCount = Long(args, kLineCount);
  request.charPitch = Hundredths(args, kCharPitch);
  request.linePitch = Hundredths(args, kLinePitch);
  // Both counts and pitches are passed on; this flag tells which of them rules when they disagree.
  request.pitchDecides = Long(args, kColumnType) != 0;
  request.charSize = font.size;
  request.horizontalRatio = font.horizontalRatio;
  request.verticalRatio = font.verticalRatio;
  // Entry 0 is block 2 and entry 1 is block 3. The fields run pitch, count, gap, while the
  // arguments come as gap, pitch, count, so the order here differs from ChangeArg.
  request.blocks[0] = {Hundredths(args, kBlock2CharPitch), Long(args, kBlock2CharCount), Hundredths(args, kBlock2CharGap)};
  request.blocks[1] = {Hundredths(args, kBlock3CharPitch), Long(args, kBlock3CharCount), Hundredths(args, kBlock3CharGap)};
  CPageLayoutBridge::Request(request, layout, *d);
  // Read only after Request, since the grid mode belongs to the layout the request has just
  // produced.
  d->LineLengthKind = layout.GridMode() != 0 ? 1 : 0;
  d->ParaPairKind = d->CharSpaceKind = Long(args, kInterUnit) != 0 ? 1 : 0;
  // Brings the layout's settled values back into d. TakeChangedFields must run after this, or it
  // would copy the figures from before the request.
  CPageLayoutBridge::Pull(layout, *d);

  // A copy, so the object still has its old record if the change is refused further down.
  auto l = std::make_unique<PageStyleRecord>(s.Record());
  TakeChangedFields(*d, *l);
  // Decoration 0 (the page number) is the document's and stays.
  s.Decos().WriteIntoRecord(l->Decorations, 1, kDecorationCount - 1, layout.Minimum(Q::kBottomMargin),
                            layout.Minimum(Q::kLeftMargin), l->PageMargins[1], l->PageMargins[2]);

  // Only a named style of the document leads to a new layout and repaint; a file's style goes to
  // the table alone.
  const bool live = named && !system_;
  CALayoutManager* pages = c.control->GetLayoutManager();
  // The layout is asked before the table: when it refuses, neither the stored style nor the object
  // has been touched.
  if (live && pages && pages->UpdatePageSetup(s.Key(), l.get(), nullptr) != 1) {
    result.SetLong(kMessageChangeRefused);
    return;
  }
  const std::u16string newName = ArgName(Arg(args, kStyleName));
  // The table gets a separate copy because its fonts may be renumbered for the file; the object
  // goes on with l, which keeps the document's font numbers.
  auto stored = std::make_unique<PageStyleRecord>(*l);
  if (system_) static_cast<void>(store_->MapFontsToFile(*stored));  // a font the file cannot take keeps its number
  // A key no style has (the document page style) or a name another style
  // has is refused: nothing is stored and the object keeps its name.
  if (styles->ChangePageStyle(s.Key(), stored.get(), &newName) != 1) {
    result.SetLong(kMessageChangeRefused);
    return;
  }
  s.LoadRecordOnly(*l);
  s.SetName(newName);
  if (live) {
    CEditCaret* caret = c.control->GetEditCaret();
    // Layout starts again from the caret's page, or from page 0 without a caret. It comes before
    // the refreshes and the caret update, which need the new pages.
    if (pages) static_cast<void>(pages->ResetLayout(caret ? caret->GetLocation().page : 0));  // the views lay out the rest
    c.control->RefreshViews(0);
    CEditPublic* edit = c.control->GetEditPublic();
    if (edit) edit->RefreshViewState();
    if (caret) static_cast<void>(caret->UpdateCaretPosition());  // a caret that cannot be placed stays where it was
    if (edit) static_cast<void>(edit->RefreshAfterChange(0));  // the repaint is a request
  }
  result.SetLong(0);
}

// Answers 0 both when the style was removed and when no style matched; a style still on a page
// gets kMessageStyleInUse and stays.
void CPageStyles::MemberRemove(Args& args, Value& result) {
  Context c;
  CStyleTable* styles = Table();
  if (!styles || !Resolve(c)) return;
  result.SetLong(0);
  std::uint16_t key = 0;
  if (!KeyOf(panes::LastArg(args), key)) return;
  // A page laid out with the style keeps it.
  if (CALayoutManager* layout = system_ ? nullptr : c.control->GetLayoutManager()) {
    // One page with this key is enough to refuse. The check has to come before the removal because
    // pages refer to their style by key.
    for (std::int32_t page = layout->PageCount() - 1; page >= 0; --page) {
      if (layout->GetPageStyleNumber(page) == key) return result.SetLong(kMessageStyleInUse);
    }
  }
  static_cast<void>(styles->RemovePageStyleByKey(key));  // the key was just found
}

// For a file collection only; called on the document's collection it does nothing.
void CPageStyles::MemberRemoveAll(Args&, Value&) {
  if (!system_ || !store_) return;
  store_->DestroyPageStyles();
  store_->Close();
}

// Copies one style across: a file collection gives to the document, the document's collection
// gives to the file. The result is the key in the target table, or 0 when the copy fails after
// both tables were found.
void CPageStyles::MemberAddSysDoc(Args& args, Value& result) {
  Context c;
  CStyleTable* document = DocumentStyleTable(*this);
  if (!document || !Resolve(c)) return;
  // The document's collection reaches the store through the system-file object.
  CSystemFile* systemFile = system_ ? nullptr : SystemFileOf(*c.control);
  CStyleFileTable* store = system_ ? store_ : systemFile ? systemFile->Store() : nullptr;
  if (!store) return;
  result.SetLong(0);
  const std::u16string name = args.IsArgEmpty(0) ? std::u16string() : panes::ArgText(*args.GetArg(0));
  CStyleTable& from = system_ ? static_cast<CStyleTable&>(*store) : *document;
  CStyleTable& to = system_ ? *document : static_cast<CStyleTable&>(*store);
  auto record = std::make_unique<PageStyleRecord>();
  if (const CPageStyleBuffer* entry = from.FindPageStyleByName(name)) {
    if (from.GetPageStyleInfo(entry, nullptr, record.get(), nullptr) != 1) return;
    // A font that cannot be mapped stops the copy here, while Item lets it pass: this record is
    // stored in the document, not just shown.
    if (system_ && !store->MapFontsToDocument(*record)) return;
  } else if (system_) {
    // Without a style of that name only a record read from a file can go.
    if (!style_->FileRecord()) return;
    *record = *style_->FileRecord();
  } else if (document->GetDocumentPageStyleListForm(*record, false) != 1) {
    return;
  }
  if (system_) style_->LoadRecordOnly(*record);
  // The new style gets texts of its own, copies of the source's.
  auto copy = std::make_unique<PageStyleRecord>(*record);
  // Both directions take their text stores from the document's table, even when the style itself
  // goes into the file's.
  CTextStoreTable* stores = document->TextStores();
  // copy receives the numbers of the new stores while record keeps those of the source, so the
  // loop can pair old and new by position. It stops at the first text that fails to copy.
  bool copied = stores && CStyleTable::CreatePageDecoStores(copy->Decorations, stores, kDecorationCount);
  // A decoration without a text of its own (a record read from a file) starts empty.
  for (int i = 0; copied && i < kDecorationCount; ++i) {
    const std::uint16_t source = record->Decorations[i].StoreNumber;
    copied = source == kNoTextStore || CopyTextStoreByNumber(copy->Decorations[i].StoreNumber, source, *stores) == 1;
  }
  if (!copied) {
    static_cast<void>(CStyleTable::DeleteDecorationStores(copy->Decorations, stores, kDecorationCount));  // what was made goes
    return;
  }
  std::uint16_t key = 0;
  // The target takes the stores, or deletes them when it refuses the style.
  if (to.AddPageStyle(*copy, name, &key) != CStyleTable::kAdded) return;
  result.SetLong(key);
}

// Success is 1 here, whereas Load and Save answer 0 for it. The record read becomes the file
// record that Item with 0, SetPageStylebyID with 0 and AddSysDoc without a matching name use
// afterwards.
void CPageStyles::MemberGetDocStyleFromFile(Args& args, Value& result) {
  if (!system_ || !store_) return;
  result.SetLong(0);
  const std::u16string path = args.IsArgEmpty(0) ? std::u16string() : panes::ArgText(*args.GetArg(0));
  std::optional<std::u16string> password;
  // An omitted password is passed on as null, which stays distinct from an empty one.
  if (args.GetCount() >= 2 && !args.IsArgEmpty(1)) password = panes::ArgText(*args.GetArg(1));
  auto record = std::make_unique<PageStyleRecord>();
  // Read into a record of its own first, so a failed read leaves the earlier file record in place.
  if (store_->LoadDocumentStyle(&path, password ? &*password : nullptr, *record) != kStoreDone) return;
  style_->MakeFileRecord() = *record;
  result.SetLong(1);
}

void CPageStyles::MemberLoad(Args& args, Value& result) {
  if (!system_ || !store_) return;
  const std::u16string path = args.IsArgEmpty(0) ? std::u16string() : panes::ArgText(*args.GetArg(0));
  std::optional<std::u16string> password;
  if (args.GetCount() >= 2 && !args.IsArgEmpty(1)) password = panes::ArgText(*args.GetArg(1));
  // The styles held so far go before the file is read, whatever the load then answers.
  store_->DestroyPageStyles();
  const int loaded = store_->LoadPageStyles(&path, password ? &*password : nullptr);
  result.SetLong(loaded == kStoreDone || loaded == kStoreNothing ? 0 : kMessageLoadFailed);
}

void CPageStyles::MemberSave(Args& args, Value& result) {
  if (!system_ || !store_) return;
  const std::u16string path = args.IsArgEmpty(0) ? std::u16string() : panes::ArgText(*args.GetArg(0));
  std::optional<std::u16string> password;
  if (args.GetCount() >= 2 && !args.IsArgEmpty(1)) password = panes::ArgText(*args.GetArg(1));
  const int saved = store_->SavePageStyles(&path, password ? &*password : nullptr);
  result.SetLong(saved == kStoreDone ? 0 : saved == kStoreLocked ? kMessageSaveLocked : kMessageSaveFailed);
}

// Pages are counted from 1 here, from 0 in the layout.
void CPageStyles::MemberOverlayPageSet(Args& args, Value& result) {
  // Stands as the answer for each later return that sets no other.
  result.SetLong(kMessageOverlayNoPage);
  Context c;
  if (!Resolve(c)) return;
  CALayoutManager* layout = c.control->GetLayoutManager();
  CEditPublic* edit = c.control->GetEditPublic();
  CEditCaret* caret = c.control->GetEditCaret();
  CaretView* view = caret ? caret->View() : nullptr;
  if (!layout || !edit || !view) return;
  const std::int32_t start = ClampedSub(Long(args, 0), 1);
  std::int32_t end = ClampedSub(Long(args, 1), 1);
  if (start < 0 || layout->FormatToExistingPage(start) != 1) return;
  // An end beyond the last page is pulled back, not refused. With start 1, end 9 and five pages of
  // which the fifth begins past the text, end goes to index 4 and then to 3, the fourth page.
  if (end >= 0 && layout->FormatToExistingPage(end) != 1) {
    // The last page that shows text: one past the text's end shows none.
    end = std::max(layout->PageCount() - 1, 0);
    while (end > start && layout->BeginsPastText(end)) --end;
  }
  // Tested before the order of the pages, so a start and end on the same page answer
  // kOverlayOnePaper and not the missing-page message.
  if (layout->GetPaperOfPage(start) == layout->GetPaperOfPage(end)) {
    result.SetLong(static_cast<std::int32_t>(kOverlayOnePaper));
    return;
  }
  if (start >= end) return;
  if (const std::uint32_t refused = CheckOverlayPages(*view, start, end); refused != 0) {
    result.SetLong(static_cast<std::int32_t>(refused));
    return;
  }
  // One call gives both the first and the last line of a page. The range needs the first line of
  // the start page and the last line of the end page, so the other two go to unused.
  std::int32_t firstLine = -1, lastLine = -1, unused = -1;
  // The tests run in this order and stop at the first failure, so the marks go in only when both
  // lines are known.
  if (!layout->GetFlowLinesOnPage(layout->GetMainFlow(), start, firstLine, unused) ||
      !layout->GetFlowLinesOnPage(layout->GetMainFlow(), end, unused, lastLine) ||
      !InsertOverlayMarks(*edit, firstLine, lastLine, Long(args, 2))) {
    return;
  }
  // The marked pages become the overlay's papers; the pages keep their
  // indexes, the start mark opening the first of them.
  static_cast<void>(layout->FlipOverlayPapers(start, end));  // papers it cannot reach stay as they were
  c.control->RefreshViews(0);
  static_cast<void>(edit->RefreshAfterChange(0));  // the repaint is a request
  result.SetLong(0);
}

namespace {

using namespace platform;
using namespace children;
using PS = CPageStyles;

constexpr std::uint8_t kTypesOneAny[] = {kUvraTypeAnyValue, kUvraTypeAnyValue};
// Marks a row as a method; Parent and Count go without it.
constexpr std::uint32_t M = kUvraKindMethod;

// Each entry allows 0 arguments, so no member may count on one being there; they read through Arg
// or LastArg, or test IsArgEmpty first.
constexpr UvraEntry kParent{Fn<PS, &PS::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kCount{Fn<PS, &PS::MemberGetCount>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kItem{Fn<PS, &PS::MemberItem>, &kMin0, &kOptional<1>, kTypesOneAny};
constexpr UvraEntry kNames{Fn<PS, &PS::MemberGetNameList>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kNameById{Fn<PS, &PS::MemberGetPageStyleNamebyID>, &kMin0, &kOptional<1>, kTypesOneAny};
constexpr UvraEntry kCaretId{Fn<PS, &PS::MemberGetCaretPageStyleID>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kById{Fn<PS, &PS::MemberSetPageStylebyID>, &kMin0, &kOptional<1>, kTypesOneAny};
constexpr UvraEntry kAdd{Fn<PS, &PS::MemberAdd>, &kMin0, &kOptional<1>, kTypesOneAny};
constexpr UvraEntry kChange{Fn<PS, &PS::MemberChange>, &kMin0, &kOptional<41>, kTypesAny};
constexpr UvraEntry kRemove{Fn<PS, &PS::MemberRemove>, &kMin0, &kOptional<1>, kTypesOneAny};
constexpr UvraEntry kRemoveAll{Fn<PS, &PS::MemberRemoveAll>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kAddSysDoc{Fn<PS, &PS::MemberAddSysDoc>, &kMin0, &kOptional<1>, kTypesOneAny};
constexpr UvraEntry kFromFile{Fn<PS, &PS::MemberGetDocStyleFromFile>, &kMin0, &kOptional<2>, kTypesAny};
constexpr UvraEntry kLoad{Fn<PS, &PS::MemberLoad>, &kMin0, &kOptional<2>, kTypesAny};
constexpr UvraEntry kSave{Fn<PS, &PS::MemberSave>, &kMin0, &kOptional<2>, kTypesAny};
constexpr UvraEntry kOverlay{Fn<PS, &PS::MemberOverlayPageSet>, &kMin0, &kOptional<3>, kTypesAny};
// Ties the names macros use to the entries. A name can differ from the C++ one: AddSys_Doc reaches
// MemberAddSysDoc.
constexpr Row kRows[] = {
    {u"Parent", &kParent},
    {u"Count", &kCount},
    {u"Item", &kItem, nullptr, M},
    {u"GetPageStyleNamebyID", &kNameById, nullptr, M},
    {u"GetCaretPageStyleID", &kCaretId, nullptr, M},
    {u"SetPageStylebyID", &kById, nullptr, M},
    {u"Add", &kAdd, nullptr, M},
    {u"Change", &kChange, nullptr, M},
    {u"Remove", &kRemove, nullptr, M},
    {u"RemoveAll", &kRemoveAll, nullptr, M},
    {u"GetNameList", &kNames, nullptr, M},
    {u"AddSys_Doc", &kAddSysDoc, nullptr, M},
    {u"GetDocStyleFromFile", &kFromFile, nullptr, M},
    {u"Load", &kLoad, nullptr, M},
    {u"Save", &kSave, nullptr, M},
    {u"OverlayPageSet", &kOverlay, nullptr, M},
};
constexpr IID kIid{0x2F6B9D04, 0xC81A, 0x4E37, {0x91, 0x4C, 0x6A, 0x05, 0xE3, 0xB8, 0x27, 0xD1}};

}  // namespace

// Both constructors pass this table, so a document's and a file's collection show the same
// members; those meant for one kind test system_ themselves.
const UvraClassInfo& PageStylesClassInfo() { return children::ClassTable<kRows, kIid>::info; }

}  // namespace mavo::ovmavo

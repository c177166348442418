/*
 * Gives macros their pane object: view settings, scrolling, splitting, linking and deleting. The
 * object keeps only a control number and a window, and nearly every member first resolves these to
 * the live control, tile manager and pane, returning with the result untouched when that fails.
 * Setters of view settings mostly copy the pane's settings, change the copy and apply it whole.
 * The tables at the end bind each macro name to a member function, its argument rules and its
 * types, and PaneClassInfo hands out the finished class.
 */
#include "editor-control/shell/view_hosts/view_setting_runners.h"
#include "editor-control/shell/panes/vantor_pane.h"

#include <algorithm>
#include <string>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/uvra_dispatch.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/common/member_table.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/layout_hosts/caret_view_host.h"
#include "editor-control/shell/objects/vantor_panes.h"
#include "editor-control/shell/panes/pane_class_tables.h"
#include "editor-control/shell/panes/pane_flag_rows.h"
#include "editor-control/shell/panes/split_operation.h"
#include "editor-control/shell/panes/view_setup.h"
#include "editor-control/shell/view_hosts/pane_undo.h"
#include "editor-control/styles/page_style_grid.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

// Status flag on the control that MemberPutZoom sets just before it zooms and clears just before
// it restores.
constexpr std::uint32_t kFlagZoomed = 16;
constexpr std::int32_t kPercent = 100;

// Shared by every control of the process and never reset.
std::int32_t g_nextPaneNumber = 1;

// Print can show in two ways. MemberPutScreenType uses the second one, the page-image screen type
// with the print flag on, so testing the screen type alone would miss it.
bool ShowsPrint(const ViewSettings& s) { return s.common.screenType == kScreenPrint || s.common.printScreenFlag != 0; }

// Direction 1 is link chain 1, direction 2 chain 0.
int ChainOfDirection(std::int32_t direction) { return direction == 1 ? 1 : 0; }

// Takes the whole settings block, so callers must start from a copy of the pane's present settings
// or they would overwrite fields they never meant to change.
void Apply(CTileChild& pane, const ViewSettings& settings) { CTileManager::ApplyPaneViewSettings(pane, settings); }

}  // namespace

// Walks from control number to control, tile manager and pane, passing null along as soon as one
// step fails. True therefore means that all three pointers are set; after false, control and tiles
// may still be filled but pane is null. The pointers are meant for the running call only, as the
// pane can be gone by the next one.
bool ResolvePane(std::uint32_t controlNumber, platform::HWND window, PaneContext& out) {
  out.control = CVantorControl::FromInstanceNumber(controlNumber);
  out.tiles = out.control ? out.control->GetTileManager() : nullptr;
  out.pane = out.tiles ? out.tiles->FindPane(window) : nullptr;
  return out.pane != nullptr;
}

// Keeps the instance number rather than a pointer to the control, so a macro may hold this object
// longer than the control or the pane lives.
CVantorPane::CVantorPane(const CVantorControl& control, platform::HWND window, std::u16string name)
    : CAutomationTarget(&PaneClassInfo()),
      controlNumber_(control.InstanceNumber()),
      window_(window),
      name_(std::move(name)) {}

// Gives up this object's reference to each setup instead of deleting it, because a macro may still
// hold the setup.
CVantorPane::~CVantorPane() {
  for (automation::CAutomationTarget* setup : {static_cast<automation::CAutomationTarget*>(imageSetup_),
                                               static_cast<automation::CAutomationTarget*>(draftSetup_),
                                               static_cast<automation::CAutomationTarget*>(printSetup_)}) {
    // A slot is still null if its setup was never asked for.
    if (setup) setup->ExternalRelease();
  }
}

// Makes the setup on first use and hands out the same object afterwards, so repeated reads compare
// equal. One class serves both screens and is told which one it stands for.
CImageSetup* CVantorPane::ImageSetupOf(std::int32_t screen) {
  // A reference to the member, so that the new object below is stored in the pane. Any screen
  // other than the page image binds to the print slot at first, but the next line turns away
  // unknown ones before the slot is used.
  CImageSetup*& slot = screen == kSelectImage ? imageSetup_ : printSetup_;
  if (screen != kSelectImage && screen != kSelectPrint) return nullptr;
  if (!slot) slot = new CImageSetup(controlNumber_, window_, screen);
  return slot;
}

void CVantorPane::MemberGetImageSetup(MacroArgList&, MacroValue& result) {
  PaneContext c;
  // The dereference relies on ImageSetupOf returning null only for a screen that is neither page
  // image nor print.
  if (Resolve(c)) panes::SetObjectResult(result, *ImageSetupOf(kSelectImage));
}

void CVantorPane::MemberGetPrintSetup(MacroArgList&, MacroValue& result) {
  PaneContext c;
  if (Resolve(c)) panes::SetObjectResult(result, *ImageSetupOf(kSelectPrint));
}

void CVantorPane::MemberGetDraftSetup(MacroArgList&, MacroValue& result) {
  PaneContext c;
  if (!Resolve(c)) return;
  // Made only once the pane has been resolved, so a pane that is gone never gains a new setup.
  if (!draftSetup_) draftSetup_ = new CDraftSetup(controlNumber_, window_);
  panes::SetObjectResult(result, *draftSetup_);
}

// Gives Pane1, Pane2 and so on across all controls of the process. After INT32_MAX the count
// starts again at 1 instead of overflowing. Uniqueness is not checked, and a macro can rename a
// pane to anything.
std::u16string CVantorPane::NextPaneName() {
  const std::string digits = std::to_string(g_nextPaneNumber);
  g_nextPaneNumber = g_nextPaneNumber == INT32_MAX ? 1 : g_nextPaneNumber + 1;
  return u"Pane" + std::u16string(digits.begin(), digits.end());
}

void CVantorPane::MemberGetParent(MacroArgList&, MacroValue& result) {
  PaneContext c;
  if (Resolve(c)) panes::SetObjectResult(result, *c.control);
}

// The name lives in this object and needs no live pane, so it can still be read and changed after
// the pane is gone.
void CVantorPane::MemberGetName(MacroArgList&, MacroValue& result) { panes::SetText(result, name_); }

void CVantorPane::MemberPutName(MacroArgList& args, MacroValue&) { name_ = panes::ArgText(panes::LastArg(args)); }

void CVantorPane::MemberGetScreenType(MacroArgList&, MacroValue& result) {
  PaneContext c;
  // Settings count screens from 0, macros from 1.
  if (Resolve(c)) result.SetLong(c.pane->Settings().ScreenType() + 1);
}

// Macro values 1 to 3 become screen indexes 0 to 2. Draft and page image are set directly with the
// print flag off. Print is built from the page-image type plus the print flag, with the image
// variant bit cleared.
void CVantorPane::MemberPutScreenType(MacroArgList& args, MacroValue&) {
  PaneContext c;
  if (!Resolve(c)) return;
  std::int32_t index = 0;
  // The checked subtraction keeps INT32_MIN from overflowing, whatever the range in the member
  // table lets through.
  if (!CheckedSub(panes::LastArg(args).ToLong(), 1, index)) return;
  ViewSettings s = c.pane->Settings();
  const bool draftOrImage = index == kScreenDraft || index == kScreenImage;
  if (draftOrImage) {
    s.SetPrintScreenFlag(false);
    s.SetScreenType(index);
    s.image.flags |= kImageVariant;
  } else if (index == kScreenPrint && !ShowsPrint(s)) {
    s.SetPrintScreenFlag(true);
    s.SetScreenType(kScreenImage);
    s.image.flags &= ~kImageVariant;
  }
  // Reached even when print was asked for and already shows; the settings then go back unchanged.
  Apply(*c.pane, s);
}

// Row picks the flag from kPaneFlagRows at compile time. A flag may be written to several screens
// but is read from just one, row.read.
template <int Row>
void CVantorPane::MemberGetFlag(MacroArgList&, MacroValue& result) {
  PaneContext c;
  if (!Resolve(c)) return;
  // Being constexpr, a Row beyond the end of the table stops the build instead of reading past it.
  constexpr PaneFlagRow row = kPaneFlagRows[Row];
  result.SetBool((c.pane->Settings().GetScreenSettings(row.read).flags & row.bit) != 0);
}

// Sets or clears one bit for each screen the row lists, then applies once, so the pane never shows
// a half-changed set.
template <int Row>
void CVantorPane::MemberPutFlag(MacroArgList& args, MacroValue&) {
  PaneContext c;
  if (!Resolve(c)) return;
  constexpr PaneFlagRow row = kPaneFlagRows[Row];
  const bool on = panes::LastArg(args).ToBool();
  ViewSettings s = c.pane->Settings();
  for (std::int32_t selector : row.writes) s.SetDisplayFlag(row.bit, on ? 1 : 0, selector);
  Apply(*c.pane, s);
}

void CVantorPane::MemberGetKeisenDisplayType(MacroArgList&, MacroValue& result) {
  PaneContext c;
  if (!Resolve(c)) return;
  // Looking at the page image is enough for values put through this member, since the setter
  // writes the same bit to draft and page image.
  result.SetLong((c.pane->Settings().image.flags & kShowKeisenAsPrint) ? 1 : 2);
}

void CVantorPane::MemberPutKeisenDisplayType(MacroArgList& args, MacroValue&) {
  PaneContext c;
  if (!Resolve(c)) return;
  // Only 1 turns the bit on; the member table admits 1 and 2.
  const bool on = panes::LastArg(args).ToLong() == 1;
  ViewSettings s = c.pane->Settings();
  s.SetDisplayFlag(kShowKeisenAsPrint, on ? 1 : 0, kSelectDraft);
  s.SetDisplayFlag(kShowKeisenAsPrint, on ? 1 : 0, kSelectImage);
  Apply(*c.pane, s);
}

// Answers the footnote part's height as a percentage of the sheet's client height. Without a draft
// sheet the result stays unset.
void CVantorPane::MemberGetFootnoteArea(MacroArgList&, MacroValue& result) {
  PaneContext c;
  if (!Resolve(c) || !c.pane->HasDraftSheet()) return;
  const std::int32_t client = c.pane->SheetClientHeight();
  // Guards the division below.
  if (client <= 0) return;
  const std::int32_t height = c.pane->Settings().draft.footnoteHeight;
  // Rounds up to undo the cut made by the setter. With a client height of 250, 33 percent is
  // stored as 82; rounding down would answer 32, while (8200 + 249) / 250 gives 33 again. This
  // holds for client heights of 100 and more.
  result.SetShort(static_cast<std::int16_t>((height * kPercent + client - 1) / client));
}

// Zero or less closes the footnote part, and anything above 100 counts as 100. Opening needs a
// draft sheet and no outline filter; otherwise the settings are applied as they were and no undo
// step is recorded.
void CVantorPane::MemberPutFootnoteArea(MacroArgList& args, MacroValue&) {
  PaneContext c;
  if (!Resolve(c)) return;
  std::int32_t percent = panes::LastArg(args).ToLong();
  if (percent > kPercent) percent = kPercent;
  if (percent < 1) percent = 0;
  ViewSettings s = c.pane->Settings();
  bool changed = false;
  bool hidden = false;
  std::int32_t oldHeight = 0;
  if (percent == 0) {
    // Saved before it is cleared, because the undo record needs the height the part had. When the
    // part is opened or resized, 0 is recorded instead.
    oldHeight = s.draft.footnoteHeight;
    s.draft.footnoteHeight = 0;
    s.draft.draftFlags &= ~kDraftFootnotePart;
    hidden = true;
    changed = true;
  } else if (c.pane->HasDraftSheet() && !s.IsOutlineFiltered()) {
    // The layout is reset while the pane still has its old settings; the new height reaches the
    // pane only with Apply below.
    if (CALayoutManager* layout = c.control->GetLayoutManager()) layout->ResetPageLayout();
    // Whole-number division cuts the fraction: 33 percent of 250 is 82.
    s.draft.footnoteHeight = percent * c.pane->SheetClientHeight() / kPercent;
    s.draft.draftFlags |= kDraftFootnotePart;
    changed = true;
  }
  Apply(*c.pane, s);
  // Comes after Apply, so the caret is placed against the new settings, and is skipped while the
  // settings freeze the caret.
  if (!s.caretFreeze) {
    // a location not found again leaves the caret where it stood
    if (CEditCaret* caret = c.control->GetEditCaret()) static_cast<void>(caret->UpdateCaretPosition());
  }
  if (!changed) return;
  // The record names the pane by its window, not by pointer.
  if (CUndoManager* undo = c.control->GetUndoManager()) RecordFootnoteArea(*undo, window_, hidden, oldHeight);
}

void CVantorPane::MemberGetKeisenWidthRate(MacroArgList&, MacroValue& result) {
  PaneContext c;
  if (Resolve(c)) result.SetLong(c.pane->Settings().print.keisenWidthRate);
}

void CVantorPane::MemberPutKeisenWidthRate(MacroArgList& args, MacroValue&) {
  PaneContext c;
  if (!Resolve(c)) return;
  const std::int32_t rate = panes::LastArg(args).ToLong();
  // This pane serves only to find the control. The rate is passed on with the control and without
  // naming a pane, unlike the setters that apply a changed copy to c.pane.
  SetPanesKeisenWidthRate(*c.control, rate);
}

void CVantorPane::MemberGetZoom(MacroArgList&, MacroValue& result) {
  PaneContext c;
  // Zoom is a state of the tile manager, so every pane of a control gives the same answer.
  if (Resolve(c)) result.SetBool(c.tiles->IsZoomed());
}

// Zooms or restores the active pane, which need not be the pane the macro called. It does nothing
// with a single pane, or when the asked state already holds.
void CVantorPane::MemberPutZoom(MacroArgList& args, MacroValue&) {
  PaneContext c;
  if (!Resolve(c)) return;
  CVantorPanes* panes = PanesOf(*c.control);
  if (!panes || panes->EntryCount() <= 1) return;
  // The local variable panes does not hide the namespace here: a name in front of :: is looked up
  // only among namespaces, types and templates.
  const bool on = panes::LastArg(args).ToBool();
  if (on && !c.tiles->IsZoomed()) {
    c.control->SetStatusFlag(kFlagZoomed);
    // the member's answer does not carry this step's result
    static_cast<void>(c.tiles->ZoomActivePane());
  } else if (!on && c.tiles->IsZoomed()) {
    c.control->ClearStatusFlag(kFlagZoomed);
    // the member's answer does not carry this step's result
    static_cast<void>(c.tiles->RestoreZoomedPane());
  }
}

void CVantorPane::MemberGetLinkType(MacroArgList&, MacroValue& result) {
  PaneContext c;
  if (!Resolve(c)) return;
  // Bit 1 stands for chain 1 and bit 2 for chain 0, in line with ChainOfDirection. A pane linked
  // in both answers 3.
  result.SetLong((c.pane->IsLinked(1) ? 1 : 0) | (c.pane->IsLinked(0) ? 2 : 0));
}

// Does not touch existing links. It sets the link code of the split in progress and is ignored
// when there is none, so reading LinkType afterwards still shows the pane's real links.
void CVantorPane::MemberPutLinkType(MacroArgList& args, MacroValue&) {
  PaneContext c;
  if (!Resolve(c)) return;
  CVantorPanes* panes = PanesOf(*c.control);
  CPaneSplitMode* split = panes ? panes->SplitInProgress() : nullptr;
  if (!split) return;
  const std::int32_t bits = panes::LastArg(args).ToLong();
  // Only the two chain bits pass: 7 becomes 3 and 4 becomes 0.
  split->SetLinkCode(bits & 3);
}

void CVantorPane::MemberGetForbidJumpPane(MacroArgList&, MacroValue& result) {
  PaneContext c;
  if (Resolve(c)) result.SetBool(c.tiles->ForbidJumpPane());
}

void CVantorPane::MemberPutForbidJumpPane(MacroArgList& args, MacroValue&) {
  PaneContext c;
  // Held by the tile manager, so setting it through one pane changes the answer of all panes of
  // the control.
  if (Resolve(c)) c.tiles->SetForbidJumpPane(panes::LastArg(args).ToBool());
}

namespace {

// The most line or page steps that can move a pane over the document: every
// page holds at least one unit of text, and no page is more lines or columns
// deep than its character grid. Repeats beyond it move nothing.
std::int64_t ScrollExtent(CVantorControl& control) {
  // Starts at 1 so that an empty document, or one whose stores cannot be found, still allows a
  // step.
  std::int64_t units = 1;
  std::int64_t steps = 1;
  if (CDocumentModel* model = control.GetDocumentModel()) {
    CTextStore* store = nullptr;
    CTextStoreTable* stores = model->GetTextStoreTable();
    for (std::uint16_t number : {CTextStoreTable::kMainText, CTextStoreTable::kFootnoteText}) {
      // Main text and footnotes are added up, as both fill pages. A store that is not found adds
      // nothing.
      if (stores && stores->FindStore(number, store) && store) units += store->Count();
    }
    DocumentPageStyleRecord page{};
    if (CStyleTable* styles = model->GetStyleTable(); styles && styles->GetDocumentPageStyle(page)) {
      const page_grid::Grid grid = page_grid::DeriveGrid(page);
      // Takes the larger of lines and columns, because the same limit serves vertical and
      // horizontal scrolling. Without a page style, steps stays 1.
      steps = std::max<std::int64_t>({steps, grid.lineCount, grid.charCount});
    }
  }
  // With 1000 units of main text, no footnotes and a grid of 40 lines by 30 characters, this gives
  // 1001 * 40 = 40040 steps. The product is formed in 64 bits.
  return units * steps;
}

}  // namespace

// One body for the six scroll members. It moves the resolved pane, not the active one, and answers
// 0 however far it got; without a pane or a caret the result stays unset.
template <int Row>
void CVantorPane::MemberScroll(MacroArgList& args, MacroValue& result) {
  PaneContext c;
  if (!Resolve(c)) return;
  // Rows 0-3 scroll a line (up, down, left, right), 4 and 5 a page back and forward.
  constexpr int kFirstPageRow = 4;
  CEditCaret* caret = c.control->GetEditCaret();
  if (!caret) return;
  CControlCaretPane pane(*c.control, *c.pane);
  // A macro may ask for INT32_MAX repeats, so the count is capped by the document's extent before
  // the loop starts.
  const std::int64_t repeats = std::min<std::int64_t>(args.GetArg(0)->ToLong(), ScrollExtent(*c.control));
  // A step that moves nothing ends the scroll: the rest could not move either.
  for (std::int64_t i = 0; i < repeats; ++i) {
    // Takes rows 4 and 5 to page directions 0 and 1. Both calls are compiled for each Row, but a
    // line row never runs the page call with its negative direction.
    const int moved = Row >= kFirstPageRow ? caret->ScrollPageByCaret(&pane, Row - kFirstPageRow, 0)
                                           : caret->ScrollPaneByLine(&pane, Row);
    if (moved == 0) break;
  }
  result.SetLong(0);
}

// HScroll and VScroll both lead here: they take their position argument and move nothing.
void CVantorPane::MemberNoEffect(MacroArgList&, MacroValue&) {}

// Scrolls to a position on a given page, counted from 1 by macros and from 0 by the sheet.
void CVantorPane::V7Scroll(MacroArgList& args, bool horizontal) {
  PaneContext c;
  if (!Resolve(c)) return;
  std::int32_t page = 0;
  // The page argument has no range in the member table, so INT32_MIN can arrive here; it is
  // dropped instead of overflowing.
  if (!CheckedSub(args.GetArg(0)->ToLong(), 1, page)) return;
  const std::int32_t position = args.GetArg(1)->ToLong();
  // A draft sheet runs its text without papers: there is no paper to put at its edge.
  auto* sheet = dynamic_cast<CVantSheet*>(c.pane->GetSheet());
  // The cast yields null for a missing sheet as well as for another kind of sheet, so this one
  // test covers both.
  if (!sheet) return;
  if (horizontal) {
    sheet->ScrollToPageX(page, position);
  } else {
    sheet->ScrollToPageY(page, position);
  }
}

void CVantorPane::MemberV7HScroll(MacroArgList& args, MacroValue&) { V7Scroll(args, true); }
void CVantorPane::MemberV7VScroll(MacroArgList& args, MacroValue&) { V7Scroll(args, false); }

// Starts the split on the active pane, even if the macro called another pane's Split. The result
// is the splitter object, or stays unset when no split could be started.
void CVantorPane::MemberSplit(MacroArgList& args, MacroValue& result) {
  PaneContext c;
  if (!Resolve(c) || !c.tiles->ActivePane()) return;
  CVantorPanes* panes = PanesOf(*c.control);
  if (!panes) return;
  const std::int32_t direction = args.GetArg(0)->ToBool() ? 1 : 0;
  if (CSplitter* splitter = panes->StartSplit(direction, c.tiles->ActivePane()->Window())) {
    panes::SetObjectResult(result, *splitter);
  }
}

void CVantorPane::MemberDeleteSplitter(MacroArgList&, MacroValue&) {
  PaneContext c;
  if (!Resolve(c)) return;
  if (CVantorPanes* panes = PanesOf(*c.control)) panes->EndSplit();
}

// Answers the tile manager's own result code. Nothing uses c.pane after the call, since the pane
// may no longer exist; this object may live on, and its members then fail to resolve.
void CVantorPane::MemberDelete(MacroArgList&, MacroValue& result) {
  PaneContext c;
  if (!Resolve(c)) return;
  result.SetLong(c.tiles->DeletePane(c.pane));
}

// Links this pane to another one of the same control and answers whether that worked. An argument
// that is not a pane, a pane of another control and the pane itself all answer false.
void CVantorPane::MemberLink(MacroArgList& args, MacroValue& result) {
  PaneContext c;
  if (!Resolve(c)) return;
  automation::MacroObjectRef other;
  other.FromValueNoCheck(*args.GetArg(0));
  const int chain = ChainOfDirection(args.GetArg(1)->ToLong());
  CTileChild* peer = nullptr;
  // Comparing the class info by address proves that the object is a pane; the downcast below
  // depends on it.
  if (other.Get() && other.Get()->GetClassInfo() == &PaneClassInfo()) {
    auto* owner = static_cast<automation::CAutomationTarget*>(other.Get()->GetOwner());
    // Looking the window up in this control's tile manager yields null for a pane that is closed
    // or belongs elsewhere.
    peer = c.tiles->FindPane(static_cast<CVantorPane*>(owner)->Window());
  }
  // The void cast lets the result be set and the function left in one statement.
  if (!peer || peer == c.pane) return void(result.SetBool(false));
  result.SetBool(c.tiles->LinkPanes(c.pane, peer, chain) == 1);
}

// Direction may be left out and is then 1, so a bare ReleaseLink works on chain 1.
void CVantorPane::MemberReleaseLink(MacroArgList& args, MacroValue&) {
  PaneContext c;
  if (!Resolve(c)) return;
  static_cast<void>(c.tiles->ReleasePaneLink(c.pane, ChainOfDirection(args.GetArg(0)->ToLong())));  // the pane is one of ours
}

// ---- The member table of IPane ---------------------------------------------------

namespace {

using namespace platform;
using namespace panes;
using V = CVantorPane;


// Default for the optional repeat and direction arguments. The tables store its address, so it
// must be an object that lasts as long as they do.
constexpr std::int32_t kOne = 1;
// Matches MemberPutScreenType, which turns 1 to 3 into indexes 0 to 2.
constexpr UvraRange kScreenRange{kUvraRangeCheckMinimum | kUvraRangeCheckMaximum, 1, 3, 0};
constexpr UvraRange kKeisenRange{kUvraRangeCheckMinimum | kUvraRangeCheckMaximum, 1, 2, 0};
// In effect only a lower limit, because no long is larger than INT32_MAX; MemberScroll caps the
// work itself.
constexpr UvraRange kRepeatRange{kUvraRangeCheckMinimum | kUvraRangeCheckMaximum, 1, INT32_MAX, 0};
constexpr UvraRange kDirectionRange{kUvraRangeCheckMinimum | kUvraRangeCheckMaximum, 1, 2, 0};
// Argument rules are built from the inside out: a range, the parameter that points to it, a list
// of parameter pointers, then the set an entry refers to. Each level holds addresses of the one
// before, so the definitions must keep this order.
constexpr UvraParam kScreenValue{0x13, kUvraTypeLong, 0, {&kScreenRange, nullptr}};
constexpr const UvraParam* kScreenRecords[] = {&kScreenValue};
constexpr UvraParams kScreenPut{0, 1, kScreenRecords};
constexpr UvraParam kKeisenValue{0x13, kUvraTypeLong, 0, {&kKeisenRange, nullptr}};
constexpr const UvraParam* kKeisenRecords[] = {&kKeisenValue};
constexpr UvraParams kKeisenPut{0, 1, kKeisenRecords};
constexpr UvraParam kRepeatParam{0x33, kUvraTypeLong, 0, {&kOne, &kRepeatRange}};
constexpr const UvraParam* kRepeatRecords[] = {&kRepeatParam};
constexpr UvraParams kRepeats{0, 1, kRepeatRecords};
constexpr UvraParam kPositionParam{0x11, kUvraTypeLong, 0, {nullptr, nullptr}};
constexpr const UvraParam* kPositionRecords[] = {&kPositionParam};
constexpr UvraParams kPosition{1, 1, kPositionRecords};
constexpr UvraParam kPageParam{0x11, kUvraTypeLong, 0, {nullptr, nullptr}};
// The 1 is the place in the argument list, matching GetArg(1) in V7Scroll.
constexpr UvraParam kPagePositionParam{0x11, kUvraTypeLong, 1, {nullptr, nullptr}};
constexpr const UvraParam* kPagePositionRecords[] = {&kPageParam, &kPagePositionParam};
constexpr UvraParams kPagePosition{2, 2, kPagePositionRecords};
constexpr UvraParam kVhParam{0x11, kUvraTypeBool, 0, {nullptr, nullptr}};
constexpr const UvraParam* kVhRecords[] = {&kVhParam};
constexpr UvraParams kVh{1, 1, kVhRecords};
constexpr UvraParam kPaneParam{0x11, kUvraTypeObject, 0, {nullptr, nullptr}};
constexpr UvraParam kLinkDirectionParam{0x33, kUvraTypeLong, 1, {&kOne, &kDirectionRange}};
constexpr const UvraParam* kLinkRecords[] = {&kPaneParam, &kLinkDirectionParam};
// One argument is required and two are possible: the pane must be given, the direction may be left
// out. The entry's kMin1 has to agree with the first number.
constexpr UvraParams kLinkParams{1, 2, kLinkRecords};
constexpr UvraParam kDirectionParam{0x33, kUvraTypeLong, 0, {&kOne, &kDirectionRange}};
constexpr const UvraParam* kDirectionRecords[] = {&kDirectionParam};
constexpr UvraParams kDirection{0, 1, kDirectionRecords};
// The first type is the result and the rest are the arguments in order, so a scroll takes a long
// and answers a long.
constexpr std::uint8_t kTypesRepeats[] = {kUvraTypeLong, kUvraTypeLong};
constexpr std::uint8_t kTypesPosition[] = {kUvraTypeNone, kUvraTypeLong};
constexpr std::uint8_t kTypesPagePosition[] = {kUvraTypeNone, kUvraTypeLong, kUvraTypeLong};
constexpr std::uint8_t kTypesSplit[] = {kUvraTypeObject, kUvraTypeBool};
constexpr std::uint8_t kTypesLink[] = {kUvraTypeBool, kUvraTypeObject, kUvraTypeLong};
constexpr std::uint8_t kTypesDirection[] = {kUvraTypeNone, kUvraTypeLong};
// Name takes any kind of value, as MemberPutName turns its argument into text itself.
constexpr std::uint8_t kTypesPutName[] = {kUvraTypeNone, kUvraTypeAnyValue};

// Each entry ties a member function to its least argument count, its parameters and its types. The
// result type must match what the member sets, for example short for MemberGetFootnoteArea.
constexpr UvraEntry kParent{Fn<V, &V::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kImageSetup{Fn<V, &V::MemberGetImageSetup>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kDraftSetup{Fn<V, &V::MemberGetDraftSetup>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kPrintSetup{Fn<V, &V::MemberGetPrintSetup>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kGetName{Fn<V, &V::MemberGetName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kPutName{Fn<V, &V::MemberPutName>, &kMin0, &kOneValue, kTypesPutName};
constexpr UvraEntry kGetScreen{Fn<V, &V::MemberGetScreenType>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutScreen{Fn<V, &V::MemberPutScreenType>, &kMin0, &kScreenPut, kTypesPutLong};
constexpr UvraEntry kGetKeisenType{Fn<V, &V::MemberGetKeisenDisplayType>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutKeisenType{Fn<V, &V::MemberPutKeisenDisplayType>, &kMin0, &kKeisenPut, kTypesPutLong};
constexpr UvraEntry kGetFootnote{Fn<V, &V::MemberGetFootnoteArea>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kPutFootnote{Fn<V, &V::MemberPutFootnoteArea>, &kMin0, &kOneValue, kTypesPutShort};
constexpr UvraEntry kGetWidthRate{Fn<V, &V::MemberGetKeisenWidthRate>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutWidthRate{Fn<V, &V::MemberPutKeisenWidthRate>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kGetZoom{Fn<V, &V::MemberGetZoom>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutZoom{Fn<V, &V::MemberPutZoom>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetLinkType{Fn<V, &V::MemberGetLinkType>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutLinkType{Fn<V, &V::MemberPutLinkType>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kGetForbid{Fn<V, &V::MemberGetForbidJumpPane>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutForbid{Fn<V, &V::MemberPutForbidJumpPane>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kScrollTo{Fn<V, &V::MemberNoEffect>, &kMin1, &kPosition, kTypesPosition};
constexpr UvraEntry kV7H{Fn<V, &V::MemberV7HScroll>, &kMin2, &kPagePosition, kTypesPagePosition};
constexpr UvraEntry kV7V{Fn<V, &V::MemberV7VScroll>, &kMin2, &kPagePosition, kTypesPagePosition};
constexpr UvraEntry kSplit{Fn<V, &V::MemberSplit>, &kMin1, &kVh, kTypesSplit};
constexpr UvraEntry kDeleteSplitter{Fn<V, &V::MemberDeleteSplitter>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kDelete{Fn<V, &V::MemberDelete>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kLink{Fn<V, &V::MemberLink>, &kMin1, &kLinkParams, kTypesLink};
constexpr UvraEntry kReleaseLink{Fn<V, &V::MemberReleaseLink>, &kMin0, &kDirection, kTypesDirection};
// The number in each name is the row in kPaneFlagRows, from 0 to 14. Inserting a row in the middle
// would silently move the later members to other flags unless these entries and the names in
// kPaneSpecs follow.
constexpr UvraEntry kGetFlag0{Fn<V, &V::MemberGetFlag<0>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutFlag0{Fn<V, &V::MemberPutFlag<0>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetFlag1{Fn<V, &V::MemberGetFlag<1>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutFlag1{Fn<V, &V::MemberPutFlag<1>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetFlag2{Fn<V, &V::MemberGetFlag<2>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutFlag2{Fn<V, &V::MemberPutFlag<2>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetFlag3{Fn<V, &V::MemberGetFlag<3>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutFlag3{Fn<V, &V::MemberPutFlag<3>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetFlag4{Fn<V, &V::MemberGetFlag<4>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutFlag4{Fn<V, &V::MemberPutFlag<4>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetFlag5{Fn<V, &V::MemberGetFlag<5>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutFlag5{Fn<V, &V::MemberPutFlag<5>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetFlag6{Fn<V, &V::MemberGetFlag<6>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutFlag6{Fn<V, &V::MemberPutFlag<6>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetFlag7{Fn<V, &V::MemberGetFlag<7>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutFlag7{Fn<V, &V::MemberPutFlag<7>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetFlag8{Fn<V, &V::MemberGetFlag<8>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutFlag8{Fn<V, &V::MemberPutFlag<8>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetFlag9{Fn<V, &V::MemberGetFlag<9>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutFlag9{Fn<V, &V::MemberPutFlag<9>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetFlag10{Fn<V, &V::MemberGetFlag<10>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutFlag10{Fn<V, &V::MemberPutFlag<10>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetFlag11{Fn<V, &V::MemberGetFlag<11>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutFlag11{Fn<V, &V::MemberPutFlag<11>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetFlag12{Fn<V, &V::MemberGetFlag<12>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutFlag12{Fn<V, &V::MemberPutFlag<12>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetFlag13{Fn<V, &V::MemberGetFlag<13>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutFlag13{Fn<V, &V::MemberPutFlag<13>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetFlag14{Fn<V, &V::MemberGetFlag<14>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutFlag14{Fn<V, &V::MemberPutFlag<14>>, &kMin0, &kOneValue, kTypesPutBool};
// The number is the scroll direction that MemberScroll works with: 0 to 3 for lines, 4 and 5 for
// pages.
constexpr UvraEntry kScroll0{Fn<V, &V::MemberScroll<0>>, &kMin0, &kRepeats, kTypesRepeats};
constexpr UvraEntry kScroll1{Fn<V, &V::MemberScroll<1>>, &kMin0, &kRepeats, kTypesRepeats};
constexpr UvraEntry kScroll2{Fn<V, &V::MemberScroll<2>>, &kMin0, &kRepeats, kTypesRepeats};
constexpr UvraEntry kScroll3{Fn<V, &V::MemberScroll<3>>, &kMin0, &kRepeats, kTypesRepeats};
constexpr UvraEntry kScroll4{Fn<V, &V::MemberScroll<4>>, &kMin0, &kRepeats, kTypesRepeats};
constexpr UvraEntry kScroll5{Fn<V, &V::MemberScroll<5>>, &kMin0, &kRepeats, kTypesRepeats};

// The names macros use, each with its get or call entry, its put entry and its kind. A null put
// entry on a property makes it read-only, as with Parent. Flag numbers do not follow table
// position: KeisenDisplayType stands between flags 10 and 11.
constexpr MemberSpec kPaneSpecs[] = {
    {u"Application", &kApplicationGet, nullptr, Prop},
    {u"Parent", &kParent, nullptr, Prop},
    {u"ImageSetup", &kImageSetup, nullptr, Prop},
    {u"DraftSetup", &kDraftSetup, nullptr, Prop},
    {u"PrintSetup", &kPrintSetup, nullptr, Prop},
    {u"Name", &kGetName, &kPutName, Prop},
    {u"ScreenType", &kGetScreen, &kPutScreen, Prop},
    {u"DisplayVScrollBar", &kGetFlag0, &kPutFlag0, Prop},
    {u"DisplayHScrollBar", &kGetFlag1, &kPutFlag1, Prop},
    {u"DisplayReturnMark", &kGetFlag2, &kPutFlag2, Prop},
    {u"DisplayCharAttribute", &kGetFlag3, &kPutFlag3, Prop},
    {u"DisplayTabMark", &kGetFlag4, &kPutFlag4, Prop},
    {u"DisplayIndentMark", &kGetFlag5, &kPutFlag5, Prop},
    {u"DisplaySpaceMark", &kGetFlag6, &kPutFlag6, Prop},
    {u"DisplayColumnBreakMark", &kGetFlag7, &kPutFlag7, Prop},
    {u"DisplayXreturnMark", &kGetFlag8, &kPutFlag8, Prop},
    {u"DisplayLineBreakMark", &kGetFlag9, &kPutFlag9, Prop},
    {u"DisplayAlignMark", &kGetFlag10, &kPutFlag10, Prop},
    {u"KeisenDisplayType", &kGetKeisenType, &kPutKeisenType, Prop},
    {u"DisplayPageFeed", &kGetFlag11, &kPutFlag11, Prop},
    {u"DisplaySyncButton", &kGetFlag12, &kPutFlag12, Prop},
    {u"DisplaySplitButton", &kGetFlag13, &kPutFlag13, Prop},
    {u"DisplayMessageSlot", &kGetFlag14, &kPutFlag14, Prop},
    {u"FootnoteArea", &kGetFootnote, &kPutFootnote, Prop},
    {u"KeisenWidthRate", &kGetWidthRate, &kPutWidthRate, Prop},
    {u"Zoom", &kGetZoom, &kPutZoom, Prop},
    {u"LinkType", &kGetLinkType, &kPutLinkType, Prop},
    {u"ForbidJumpPane", &kGetForbid, &kPutForbid, Prop},
    {u"ScrollUp", &kScroll0, nullptr, Meth},
    {u"ScrollDown", &kScroll1, nullptr, Meth},
    {u"ScrollLeft", &kScroll2, nullptr, Meth},
    {u"ScrollRight", &kScroll3, nullptr, Meth},
    {u"ScrollPrev", &kScroll4, nullptr, Meth},
    {u"ScrollNext", &kScroll5, nullptr, Meth},
    {u"HScroll", &kScrollTo, nullptr, Meth},
    {u"VScroll", &kScrollTo, nullptr, Meth},
    {u"V7HScroll", &kV7H, nullptr, Meth},
    {u"V7VScroll", &kV7V, nullptr, Meth},
    {u"Split", &kSplit, nullptr, Meth},
    {u"DeleteSplitter", &kDeleteSplitter, nullptr, Meth},
    {u"Delete", &kDelete, nullptr, Meth},
    {u"Link", &kLink, nullptr, Meth},
    {u"ReleaseLink", &kReleaseLink, nullptr, Meth},
};
constexpr IID kPaneIid{0x7D4E19B2, 0x2C6A, 0x4F03, {0x91, 0x8B, 0x3E, 0x57, 0xA0, 0x6C, 0xD2, 0x45}};
// A reference to the one static class info, not a copy. Its address serves as the identity of the
// pane class, which MemberLink relies on.
constexpr const UvraClassInfo& kPaneClass = MemberClass<kPaneSpecs, kPaneIid>::info;

}  // namespace

// Opens the table in the unnamed namespace to other code. It must return the same object on each
// call, since the constructor stores its address and MemberLink compares against it.
const UvraClassInfo& PaneClassInfo() { return kPaneClass; }

}  // namespace mavo::ovmavo

/*
 * Serves a control's panes to scripts: holds one pane object per pane window and answers the
 * collection's members, mostly from the active pane's settings. The control is looked up by
 * instance number at each call, so members leave their result unset once it is gone. Pane objects
 * live in the entry list, views in the tile manager, and the window handle joins the two. The puts
 * for picked-out contents and rank display first end the open undo step and record the old level,
 * then change the pane.
 */
#include "editor-control/shell/view_hosts/view_setting_runners.h"
#include "editor-control/shell/objects/vantor_panes.h"

#include <algorithm>
#include <new>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/outline_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/collection_enumerator.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/panes/pane_class_tables.h"
#include "editor-control/shell/panes/split_operation.h"
#include "editor-control/shell/panes/vantor_pane.h"
#include "editor-control/shell/view_hosts/pane_undo.h"
#include "editor-control/shell/view_hosts/rank_display.h"
#include "editor-control/shell/view_hosts/screen_status.h"
#include "editor-control/styles/outline_rank.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"
#include "platform/macro/macro_enumerator.h"

namespace mavo::ovmavo {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

constexpr std::uint32_t kFlagManyPanes = 17;
constexpr std::uint32_t kFlagOnePane = 18;
constexpr std::int32_t kPickOutOn = 1;
// Off is stored as -1, not 0, so a test for on has to compare with this value instead of testing
// for zero.
constexpr std::int32_t kPickOutOff = -1;

// The multi-page number lives in the page-image and print blocks; the draft reads the page image's.
CImageScreenSettings& MultiPageScreen(ViewSettings& s) { return s.GetImageSettings(kSelectCurrent); }

}  // namespace

// The cast is unchecked, so it holds just for a control whose panes object is the type
// MakeControlPanes builds. A null pointer stays null.
CVantorPanes* PanesOf(const CVantorControl& control) { return static_cast<CVantorPanes*>(control.GetPanes()); }

ControlPanes* MakeControlPanes(CVantorControl& control) { return new CVantorPanes(control); }

CVantorPanes::CVantorPanes(CVantorControl& control)
    : CAutomationTarget(&PanesClassInfo()), controlNumber_(control.InstanceNumber()) {}

// The split goes first, while the pane objects are still there; then the one reference held by
// each entry is given back.
CVantorPanes::~CVantorPanes() {
  split_.reset();
  for (Entry& e : entries_) e.pane->ExternalRelease();
}

CVantorControl* CVantorPanes::Control() const { return CVantorControl::FromInstanceNumber(controlNumber_); }

CTileManager* CVantorPanes::Tiles() const {
  CVantorControl* control = Control();
  return control ? control->GetTileManager() : nullptr;
}

int CVantorPanes::AddPane(platform::HWND window) {
  CVantorControl* control = Control();
  if (!control) return 0;
  if (failNextAdd_) {
    failNextAdd_ = false;
    return 0;
  }
  try {
    auto* pane = new CVantorPane(*control, window, CVantorPane::NextPaneName());
    try {
      // From here the entry owns the pane's first reference. If the list cannot grow, no entry has
      // it, so the handler below must release it or the pane would leak.
      entries_.push_back({pane, window});
    } catch (const std::bad_alloc&) {
      pane->ExternalRelease();
      return 0;
    }
  } catch (const std::bad_alloc&) {
    return 0;
  }
  // The first pane leaves both flags alone; from the second on, the many-panes flag is set and the
  // one-pane flag cleared.
  if (entries_.size() > 1) {
    control->SetStatusFlag(kFlagManyPanes);
    control->ClearStatusFlag(kFlagOnePane);
  }
  return 1;
}

void CVantorPanes::RemovePane(platform::HWND window) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.window == window; });
  if (it == entries_.end()) return;
  CVantorPane* pane = it->pane;
  // The entry leaves the list before the release, so a lookup made while the pane is torn down
  // cannot find it.
  entries_.erase(it);
  pane->ExternalRelease();
  CVantorControl* control = Control();
  // Flags swap back just when one pane is left: going from 3 to 2, or from 1 to 0, changes
  // neither.
  if (control && entries_.size() == 1) {
    control->ClearStatusFlag(kFlagManyPanes);
    control->SetStatusFlag(kFlagOnePane);
  }
}

// The pointer is borrowed: the entry keeps the reference, so a caller that holds on to it past
// RemovePane needs one of its own.
CVantorPane* CVantorPanes::PaneOfWindow(platform::HWND window) const {
  for (const Entry& e : entries_) {
    if (e.window == window) return e.pane;
  }
  return nullptr;
}

CSplitter* CVantorPanes::StartSplit(std::int32_t direction, platform::HWND window) {
  CVantorControl* control = Control();
  // One split at a time: a second start is turned away until EndSplit has dropped the first.
  if (!control || split_) return nullptr;
  try {
    split_ = std::make_unique<CPaneSplitMode>(*control);
    CTileManager* tiles = Tiles();
    if (split_->Start(direction, tiles ? tiles->FindPane(window) : nullptr)) return split_->Splitter();
  } catch (const std::bad_alloc&) {
  }
  // Reached when Start refuses or memory runs out. The half-made split must go, or split_ would
  // block each later start.
  split_.reset();
  return nullptr;
}

void CVantorPanes::EndSplit() { split_.reset(); }

// ---- Members -----------------------------------------------------------------

void CVantorPanes::MemberGetParent(MacroArgList&, MacroValue& result) {
  if (CVantorControl* control = Control()) panes::SetObjectResult(result, *control);
}

void CVantorPanes::MemberGetCount(MacroArgList&, MacroValue& result) {
  CTileManager* tiles = Tiles();
  if (!tiles) return;
  // Scripts get a 16-bit count, taken from the tile manager and not from entries_.
  result.SetShort(static_cast<std::int16_t>(tiles->PaneCount()));
}

void CVantorPanes::MemberGetCurrentPage(MacroArgList&, MacroValue& result) {
  CTileManager* tiles = Tiles();
  if (!tiles || !tiles->ActivePane()) return;
  CVantorPane* pane = PaneOfWindow(tiles->ActivePane()->Window());
  // An active pane without a pane object answers a null object, whereas no active pane at all
  // leaves the result unset.
  if (!pane) return result.SetObject(nullptr, 0);
  panes::SetObjectResult(result, *pane);
}

void CVantorPanes::MemberGetScreenType(MacroArgList&, MacroValue& result) {
  CTileManager* tiles = Tiles();
  const ViewSettings* s = tiles ? tiles->ActivePaneSettings() : nullptr;
  // Scripts count screen types from 1, the settings from 0: a stored 0 reads as 1.
  if (s) result.SetLong(s->ScreenType() + 1);
}

void CVantorPanes::MemberPutScreenType(MacroArgList& args, MacroValue&) {
  CTileManager* tiles = Tiles();
  const ViewSettings* s = tiles ? tiles->ActivePaneSettings() : nullptr;
  if (!s) return;
  std::int32_t index = 0;
  // The subtraction is checked because the lowest long minus 1 would overflow; such a value is
  // ignored.
  if (!CheckedSub(panes::LastArg(args).ToLong(), 1, index)) return;
  const bool printShown = s->ScreenType() == kScreenPrint || s->common.printScreenFlag != 0;
  // In script numbers, 1, 2 and 4 are taken at any time, 3 just while the print screen is neither
  // shown nor flagged. Anything else is dropped without an error.
  const bool accepted = index == 0 || index == 1 || index == 3 || (index == 2 && !printShown);
  // Control() needs no null test here: settings were found, and Tiles() gives a manager only when
  // the control exists.
  if (accepted) SetScreenType(*Control(), index);
}

void CVantorPanes::MemberGetMultiPageNumber(MacroArgList&, MacroValue& result) {
  CTileManager* tiles = Tiles();
  const ViewSettings* s = tiles ? tiles->ActivePaneSettings() : nullptr;
  if (!s) return;
  // MultiPageScreen wants settings it may change, so the read works on a copy and the pane's own
  // stay const.
  ViewSettings copy = *s;
  result.SetLong(MultiPageScreen(copy).multiPageNumber);
}

void CVantorPanes::MemberPutMultiPageNumber(MacroArgList& args, MacroValue&) {
  CTileManager* tiles = Tiles();
  if (!tiles) return;
  CVantorControl* control = Control();
  if (control) SetPanesMultiPageNumber(*control, panes::LastArg(args).ToLong(), kSelectCurrent);
}

namespace {
void RevalidateLaidOutPages(CVantorControl& control) {
  // the views lay out again whatever is still missing
  if (CALayoutManager* layout = control.GetLayoutManager()) static_cast<void>(layout->RevalidateAllPages());
}
}  // namespace

void CVantorPanes::MemberGetPickOutContents(MacroArgList&, MacroValue& result) {
  CTileManager* tiles = Tiles();
  const ViewSettings* s = tiles ? tiles->ActivePaneSettings() : nullptr;
  // Only -1 counts as off, so a stored 0 also reads as true.
  if (s) result.SetBool(s->draft.pickOutContents != kPickOutOff);
}

void CVantorPanes::MemberPutPickOutContents(MacroArgList& args, MacroValue&) {
  CVantorControl* control = Control();
  CTileManager* tiles = Tiles();
  const ViewSettings* s = tiles ? tiles->ActivePaneSettings() : nullptr;
  if (!s) return;
  const bool on = panes::LastArg(args).ToBool();
  const std::int32_t target = on ? kPickOutOn : kPickOutOff;
  // Read before anything below changes the pane, since the undo record needs the level that was in
  // force.
  const std::int32_t previous = s->draft.pickOutContents;
  // Putting the same value again ends no undo step and adds no record. A stored 0 equals neither
  // target, so it still goes through.
  if (previous == target) return;
  RevalidateLaidOutPages(*control);
  if (on) {
    // The filter closes the draft footnote area of the active pane.
    ViewSettings copy = *s;
    copy.draft.footnoteHeight = 0;
    copy.draft.draftFlags &= ~kDraftFootnotePart;
    tiles->ApplyPaneSettings(copy);
  }
  if (CUndoManager* undo = control->GetUndoManager()) {
    // a boundary that cannot be written clears the log; the pane change goes on
    static_cast<void>(undo->EndStep());
    if (CEditCaret* caret = control->GetEditCaret()) caret->HideReverseRanges();
    // a lost undo record costs the repaint on undo, nothing else
    static_cast<void>(undo->Record(undo::kFullRepaint));
    // Comes after EndStep, so the old level falls into a new step and not into the edit that went
    // before.
    RecordPaneLevel(*undo, undo::kViewScroll105, previous);
  }
  SetPickOutContents(*control, target, 1);
  if (CEditCaret* caret = control->GetEditCaret()) caret->ShowReverseRanges();
}

void CVantorPanes::MemberItem(MacroArgList& args, MacroValue& result) {
  const std::int32_t index = panes::IndexArg(*args.GetArg(0));
  // Positions run from 1: with two panes, 2 gives entries_[1], while 0 and 3 leave the result
  // unset.
  if (index < 1 || static_cast<std::size_t>(index) > entries_.size()) return;
  panes::SetObjectResult(result, *entries_[index - 1].pane);
}

void CVantorPanes::MemberNewEnum(MacroArgList&, MacroValue& result) {
  auto* walker = CCollectionEnum<CVantorPanes>::Create(*this);
  if (!walker) return;
  platform::MacroSetEnumeratorValue(result, walker);
  // Gives back the reference that Create handed out; this has to wait until the result has been
  // set.
  walker->Release();
}

void CVantorPanes::MemberReleaseLink(MacroArgList&, MacroValue&) {
  CTileManager* tiles = Tiles();
  if (!tiles) return;
  static_cast<void>(tiles->ReleaseAllLinks());  // always 1
}

// All levels shown (-1) reads 0.
void CVantorPanes::MemberGetRankDisplay(MacroArgList&, MacroValue& result) {
  CTileManager* tiles = Tiles();
  const ViewSettings* s = tiles ? tiles->ActivePaneSettings() : nullptr;
  if (s) result.SetLong(std::max<std::int32_t>(s->draft.rankDisplayLevel, 0));
}

// 0 shows every level; 1-7 only the paragraphs up to that level, with the
// outline folds gone and the control's outline status flag set.
void CVantorPanes::MemberPutRankDisplay(MacroArgList& args, MacroValue&) {
  constexpr std::int32_t kMostLevel = 7;
  CVantorControl* control = Control();
  CTileManager* tiles = Tiles();
  const ViewSettings* s = tiles ? tiles->ActivePaneSettings() : nullptr;
  if (!s) return;
  const std::int32_t given = panes::LastArg(args).ToLong();
  if (given < 0 || given > kMostLevel) return;
  // A script's 0 is stored as kAllRankLevels and a 3 as 3. The getter lifts negative levels to 0,
  // so both read back as they were given.
  const std::int32_t level = given == 0 ? kAllRankLevels : given;
  const std::int32_t previous = s->draft.rankDisplayLevel;
  if (CUndoManager* undo = control->GetUndoManager()) {
    // a boundary that cannot be written clears the log; the pane change goes on
    static_cast<void>(undo->EndStep());
    RevalidateLaidOutPages(*control);
    // There is no early return for an unchanged level, so putting the same value again still makes
    // an undo record. The level itself is set below even without an undo manager.
    RecordPaneLevel(*undo, undo::kViewScroll104, previous);
  }
  SetRankDisplayLevel(*control, *tiles, level);
}

void CVantorPanes::MemberRankShift(MacroArgList& args, MacroValue&) {
  CVantorControl* control = Control();
  CTileManager* tiles = Tiles();
  if (!tiles) return;
  // a boundary that cannot be written clears the log; the shift goes on
  if (CUndoManager* undo = control->GetUndoManager()) static_cast<void>(undo->EndStep());
  // A left-out argument means collapse, as does any number but 0; 0 expands.
  const bool collapse = args.IsArgEmpty(0) || args.GetArg(0)->ToLong() != 0;
  CEditPublic* engine = control->GetEditPublic();
  CEditCaret* caret = control->GetEditCaret();
  // By now the undo step has ended, so the call has that effect even when there is no engine or
  // caret to work with.
  if (!engine || !caret) return;
  OutlineCaretOf outlineCaret(*caret);
  COutlineRank rank(control->GetDocumentModel(), engine, outlineCaret);
  // folding nothing (wrong screen, caret outside the body) is no error to a script
  static_cast<void>(collapse ? rank.Collapse() : rank.Expand());
}

}  // namespace mavo::ovmavo

#include "editor-control/shell/view_hosts/screen_status.h"

#include <initializer_list>

#include "editor-control/caret/caret_records.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/shell/view_hosts/view_setting_runners.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

namespace {

constexpr std::uint32_t kFlagImageScreen = 7;
constexpr std::uint32_t kFlagDraftScreen = 15;
constexpr std::uint32_t kFlagFilteredImage = 60;
constexpr std::uint32_t kFlagFilteredPrint = 61;
constexpr std::uint32_t kFlagMultiPage = 62;
constexpr std::uint32_t kFlagPrintScreen = 136;
constexpr std::uint32_t kFlagPickOutShown = 53;
constexpr std::uint32_t kFlagRankShown = 54;
constexpr std::uint32_t kFlagSummaryShown = 55;
// Display flags 2: the outline filters are shown in the status.
constexpr std::uint32_t kShowOutlineStatus = 0x4;
constexpr std::int32_t kModeNormal = 1;
constexpr std::int32_t kModePrintFiltered = 16;

// Sets or clears a flag only when it differs.
void Put(CVantorControl& control, std::uint32_t flag, bool on) {
  const bool set = control.IsStatusFlagSet(flag) != 0;
  if (on && !set) control.SetStatusFlag(flag);
  if (!on && set) control.ClearStatusFlag(flag);
}

void Clear(CVantorControl& control, std::initializer_list<std::uint32_t> flags) {
  for (std::uint32_t f : flags) Put(control, f, false);
}

void LeavePrintFilteredMode(CVantorControl& control) {
  // a mode that is on had an engine to switch it, so the switch back is not refused
  if (control.EditMode() == kModePrintFiltered) static_cast<void>(control.SetEditMode(kModeNormal));
}

}  // namespace

void RefreshScreenStatus(CVantorControl& control) {
  CTileManager* tiles = control.GetTileManager();
  if (!tiles) return;
  const ViewSettings& s = tiles->Settings();
  const bool filtered = s.IsOutlineFiltered();
  // A summarizer showing its abstract keeps the filtered screens to itself.
  const bool blocked = SummaryDisplayHeld(control);
  const bool multi = s.GetMultiPageNumber(kSelectCurrent) > 1;
  switch (s.ScreenType()) {
    case kScreenDraft:
      Clear(control, {kFlagPrintScreen, kFlagImageScreen, kFlagFilteredPrint, kFlagFilteredImage, kFlagMultiPage});
      Put(control, kFlagDraftScreen, true);
      LeavePrintFilteredMode(control);
      break;
    case kScreenImage:
      Clear(control, {kFlagPrintScreen, kFlagDraftScreen, kFlagFilteredPrint});
      Put(control, kFlagImageScreen, true);
      Put(control, kFlagFilteredImage, filtered && !blocked);
      Put(control, kFlagMultiPage, multi);
      LeavePrintFilteredMode(control);
      break;
    case kScreenPrint:
      Clear(control, {kFlagImageScreen, kFlagDraftScreen, kFlagFilteredImage});
      Put(control, kFlagPrintScreen, true);
      if (filtered && !blocked) {
        Put(control, kFlagFilteredPrint, true);
        // without an engine the screen still changes; only the filtered mode stays off
        if (control.EditMode() != kModePrintFiltered) static_cast<void>(control.SetEditMode(kModePrintFiltered));
        // The filtered print screen reads from its first line, without ranges.
        if (CEditCaret* caret = control.GetEditCaret()) {
          caret->CancelRanges(false, 0);
          static_cast<void>(caret->SetLocation(0, 0, CEditCaret::kPlaceAgain));  // line 0 always exists
        }
      } else {
        Put(control, kFlagFilteredPrint, false);
        LeavePrintFilteredMode(control);
      }
      Put(control, kFlagMultiPage, multi);
      break;
    default: break;
  }
  const CDraftScreenSettings& d = s.draft;
  const bool shown = filtered && (s.Current().flags2 & kShowOutlineStatus) != 0;
  Put(control, kFlagPickOutShown, shown && d.pickOutContents != -1);
  Put(control, kFlagSummaryShown, shown && (d.summaryFlags & 1u) != 0 && !blocked);
  Put(control, kFlagRankShown, shown && d.rankDisplayLevel != -1);
}

// The caret's bottom-bar items go to the pane that shows the caret, labels with their string texts.
void CVantorControl::SetPaneBarItems(std::span<const CaretBarItem> items) {
  CTileChild* pane = tiles_ ? tiles_->ActivePane() : nullptr;
  if (!pane) return;
  std::vector<CTileChild::BarItem> bar;
  bar.reserve(items.size());
  for (const CaretBarItem& item : items) {
    bar.push_back({item.id, item.width, item.alignment, std::u16string(CaretBarString(item.stringId))});
  }
  pane->SetBarItems(bar);
}

}  // namespace mavo::ovmavo

/*
 * Sets how many outline rank levels are shown, either directly or one step up or down. The active
 * pane's settings supply the current level. Showing all levels is a state of its own: leaving it
 * resets the view filter and raises status flag 54, and returning to it clears the flag. Expanded
 * folds are dropped at each change of level.
 */
#include "editor-control/shell/view_hosts/rank_display.h"
#include "editor-control/shell/view_hosts/view_setting_runners.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/outline_caret.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/paragraph_filter.h"
#include "editor-control/model/rank_display_state.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/styles/outline_rank.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kLevelInForce = 54;
constexpr std::int32_t kPageImage = 0;
constexpr std::int32_t kOtherImage = 1;

CParagraphFilter* Filter(CVantorControl& control) {
  CDocumentModel* model = control.GetDocumentModel();
  CRankDisplayState* state = model ? model->GetRankDisplayState(1) : nullptr;
  return state ? state->Filter() : nullptr;
}

// Without an active pane all levels count as shown.
std::int32_t Current(CTileManager& tiles) {
  const ViewSettings* s = tiles.ActivePaneSettings();
  return s ? s->draft.rankDisplayLevel : kAllRankLevels;
}

void LeaveOtherImage(CTileManager& tiles) {
  const ViewSettings* s = tiles.ActivePaneSettings();
  if (s && s->ScreenType() == kOtherImage) tiles.SetScreenType(kPageImage);
}

void ClearFolds(CVantorControl& control) {
  if (CParagraphFilter* filter = Filter(control)) filter->RemoveList(CParagraphFilter::kExpanded);
}

// A level comes in force where all levels were shown.
void StartLevels(CVantorControl& control) {
  if (CParagraphFilter* filter = Filter(control)) filter->ResetViewFilter();
  control.SetStatusFlag(kLevelInForce);
}

void ToEveryPane(CVantorControl& control, CTileManager&, std::int32_t level) {
  SetRankDisplay(control, level, 1);
  if (CEditCaret* caret = control.GetEditCaret()) caret->Redisplay();
}

}  // namespace

void SetRankDisplayLevel(CVantorControl& control, CTileManager& tiles, std::int32_t level) {
  // Read before anything changes, because the flag and the filter depend on the step taken. From
  // all levels to 3 the filter is reset and the flag raised, from 3 to all the flag is cleared,
  // and from 4 to 2 neither happens.
  const std::int32_t previous = Current(tiles);
  ClearFolds(control);
  if (level == kAllRankLevels) {
    if (previous != kAllRankLevels) control.ClearStatusFlag(kLevelInForce);
  } else {
    LeaveOtherImage(tiles);
    if (previous == kAllRankLevels) StartLevels(control);
  }
  ToEveryPane(control, tiles, level);
}

// From all levels the first step goes to the deepest rank in the text: if that is 4, the steps are
// 4, 3, 2, 1. At 1 the result is 0 and the caller's level stays untouched, though the other screen
// type is still left.
int RankDisplayUp(CVantorControl& control, CTileManager& tiles, std::int32_t& level) {
  const std::int32_t current = Current(tiles);
  std::int32_t next = current - 1;
  if (current == kAllRankLevels) {
    CEditCaret* caret = control.GetEditCaret();
    if (!caret) return 0;
    OutlineCaretOf outline(*caret);
    COutlineRank ranks(control.GetDocumentModel(), control.GetEditPublic(), outline);
    next = ranks.FindDeepestRank();
    // Without any level in the text there is nothing to show fewer of.
    if (next < 1) return 0;
    StartLevels(control);
  } else if (current <= 1) {
    LeaveOtherImage(tiles);
    return 0;
  }
  LeaveOtherImage(tiles);
  ClearFolds(control);
  ToEveryPane(control, tiles, next);
  level = next;
  return 1;
}

int RankDisplayDown(CVantorControl& control, CTileManager& tiles, std::int32_t& level) {
  const std::int32_t current = Current(tiles);
  if (current == kAllRankLevels) return 0;
  CEditCaret* caret = control.GetEditCaret();
  // Without a caret the text cannot be searched, so the highest possible level stands in for the
  // deepest rank.
  std::int32_t deepest = COutlineRank::kMostLevel;
  if (caret) {
    OutlineCaretOf outline(*caret);
    deepest = COutlineRank(control.GetDocumentModel(), control.GetEditPublic(), outline).FindDeepestRank();
  }
  // With a deepest rank of 4, level 3 goes to 4 and 4 goes to all levels. A level beyond the
  // deepest rank also goes straight to all.
  const std::int32_t next = current < deepest ? current + 1 : kAllRankLevels;
  if (next != kAllRankLevels) LeaveOtherImage(tiles);
  ToEveryPane(control, tiles, next);
  ClearFolds(control);
  if (next == kAllRankLevels) control.ClearStatusFlag(kLevelInForce);
  // All levels are reported to the caller as 0, not as the internal constant.
  level = next == kAllRankLevels ? 0 : next;
  return 1;
}

}  // namespace mavo::ovmavo

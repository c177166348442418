/*
 * Carries one setting change through the tile manager and its panes. Run first handles the
 * manager's own settings in Begin, then walks the panes through ApplyToPane. Both steps ask the
 * subclass whether the value is already held, and if not let it write into a copy that goes back
 * through the tile manager. The subclasses below supply only that comparison and that write, so
 * the two must look at the same field for a repeated command to cost nothing.
 */
#include "editor-control/views/view_setting_command.h"

#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kSummaryShown = 0x1;

bool Bit(std::uint32_t word, std::uint32_t bit) { return (word & bit) != 0; }
void PutBit(std::uint32_t& word, std::uint32_t bit, std::int32_t value) { word = value ? (word | bit) : (word & ~bit); }

}  // namespace

void CViewSettingCommand::Run() {
  Begin();
  // The panes are visited even when Begin found nothing to change, since a pane can differ from
  // the manager's own settings.
  for (CTileChild* pane = tiles_.GetFirstPane(); pane; pane = tiles_.GetNextPane(pane)) ApplyToPane(*pane);
}

void CViewSettingCommand::Begin() {
  const ViewSettings* own = tiles_.OwnPacket().Settings();
  if (!own || IsSameValue(*own)) return;
  ViewSettings copy = *own;
  // With a differing manager and three panes, one of which already holds the value, the count ends
  // at 3.
  ++copies_;
  ApplyToSettings(copy);
  tiles_.ApplySettings(copy);
}

void CViewSettingCommand::ApplyToPane(CTileChild& pane) {
  // A pane without a packet or without settings is passed over and the walk goes on.
  if (!pane.HasPacket() || !pane.Packet().Settings()) return;
  const ViewSettings& current = *pane.Packet().Settings();
  if (IsSameValue(current)) return;
  ViewSettings copy = current;
  ++copies_;
  ApplyToSettings(copy);
  CTileManager::ApplyPaneViewSettings(pane, copy);
}

bool CCommentLineCommand::IsSameValue(const ViewSettings& s) const {
  // The bit is reduced to 0 or 1 before comparing, so value_ has to be 0 or 1 here and in the page
  // divide and summary commands. A 2 would set the bit but never compare equal, and every run
  // would copy again.
  return (Bit(s.draft.flags, kShowCommentLine) ? 1 : 0) == value_;
}
void CCommentLineCommand::ApplyToSettings(ViewSettings& s) const { s.SetDisplayCommentLine(value_, kSelectDraft); }

bool CPageDivideCommand::IsSameValue(const ViewSettings& s) const {
  return (Bit(s.draft.draftFlags, kDraftPageDivide) ? 1 : 0) == value_;
}
void CPageDivideCommand::ApplyToSettings(ViewSettings& s) const { PutBit(s.draft.draftFlags, kDraftPageDivide, value_); }

bool CScreenTypeCommand::IsSameValue(const ViewSettings& s) const { return s.ScreenType() == value_; }
void CScreenTypeCommand::ApplyToSettings(ViewSettings& s) const {
  s.SetScreenType(value_);
  // Set on every change of screen, so that leaving the print screen also clears the flag.
  s.SetPrintScreenFlag(value_ == kScreenPrint);
}

bool CMultiPageCommand::IsSameValue(const ViewSettings& s) const { return s.GetMultiPageNumber(selector_) == value_; }
void CMultiPageCommand::ApplyToSettings(ViewSettings& s) const {
  // Clears the suppression on the record in use, which selector_ need not name; SetMultiPageNumber
  // clears it only on the records it writes.
  s.SetMultiPageSuppressed(0, kSelectCurrent);
  s.SetMultiPageNumber(value_, selector_);
}

bool CMergeRecordCommand::IsSameValue(const ViewSettings& s) const { return s.option.option == value_; }
void CMergeRecordCommand::ApplyToSettings(ViewSettings& s) const { s.option.option = value_; }

// Stored as given: -1 means no rank filter, and any other value, 0 included, makes
// IsOutlineFiltered true.
bool CRankDisplayCommand::IsSameValue(const ViewSettings& s) const { return s.draft.rankDisplayLevel == value_; }
void CRankDisplayCommand::ApplyToSettings(ViewSettings& s) const { s.draft.rankDisplayLevel = value_; }

bool CPickOutContentsCommand::IsSameValue(const ViewSettings& s) const { return s.draft.pickOutContents == value_; }
void CPickOutContentsCommand::ApplyToSettings(ViewSettings& s) const { s.draft.pickOutContents = value_; }

bool CKeisenWidthRateCommand::IsSameValue(const ViewSettings& s) const { return s.Current().keisenWidthRate == value_; }
void CKeisenWidthRateCommand::ApplyToSettings(ViewSettings& s) const { s.StoreKeisenWidthRate(value_, kSelectAll); }

bool CSummaryDisplayCommand::IsSameValue(const ViewSettings& s) const {
  return (Bit(s.draft.summaryFlags, kSummaryShown) ? 1 : 0) == value_;
}
void CSummaryDisplayCommand::ApplyToSettings(ViewSettings& s) const { PutBit(s.draft.summaryFlags, kSummaryShown, value_); }

}  // namespace mavo::ovmavo

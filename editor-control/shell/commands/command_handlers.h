#pragma once
// The command handlers the command table binds, one per kind of command;
// a row's args say what the handler does for that identifier.

namespace mavo::ovmavo {

class CVantorControl;
struct CommandRow;

// clang-format off
int CmdAdvanceFrameUnit(CVantorControl& control, const CommandRow& row);
int CmdApplyTracker(CVantorControl& control, const CommandRow& row);
int CmdArea4Command(CVantorControl& control, const CommandRow& row);
int CmdArrow(CVantorControl& control, const CommandRow& row);
int CmdAsCommand(CVantorControl& control, const CommandRow& row);
int CmdAsCommandOutsideArea4(CVantorControl& control, const CommandRow& row);
int CmdBackspace(CVantorControl& control, const CommandRow& row);
int CmdCancelDrags(CVantorControl& control, const CommandRow& row);
int CmdCancelFrameOperation(CVantorControl& control, const CommandRow& row);
int CmdCancelTracker(CVantorControl& control, const CommandRow& row);
int CmdClearField(CVantorControl& control, const CommandRow& row);
int CmdCopyFrameSelection(CVantorControl& control, const CommandRow& row);
int CmdCutFrameSelection(CVantorControl& control, const CommandRow& row);
int CmdDeleteForward(CVantorControl& control, const CommandRow& row);
int CmdDeleteFrameSelection(CVantorControl& control, const CommandRow& row);
int CmdDeleteLeft(CVantorControl& control, const CommandRow& row);
int CmdDeleteLine(CVantorControl& control, const CommandRow& row);
int CmdDeleteRight(CVantorControl& control, const CommandRow& row);
int CmdEndAndCancelRanges(CVantorControl& control, const CommandRow& row);
int CmdEndRangeList(CVantorControl& control, const CommandRow& row);
int CmdEndRectSelection(CVantorControl& control, const CommandRow& row);
int CmdEndRectUnit(CVantorControl& control, const CommandRow& row);
int CmdEndRuledLineStep(CVantorControl& control, const CommandRow& row);
int CmdEndTracker(CVantorControl& control, const CommandRow& row);
int CmdFilteredParagraph(CVantorControl& control, const CommandRow& row);
int CmdFinishFrameUnit(CVantorControl& control, const CommandRow& row);
int CmdFinishKeisenEdit(CVantorControl& control, const CommandRow& row);
int CmdFinishOrCancelFrameUnit(CVantorControl& control, const CommandRow& row);
int CmdFrameEscape(CVantorControl& control, const CommandRow& row);
int CmdHeldConversion(CVantorControl& control, const CommandRow& row);
int CmdHostKey(CVantorControl& control, const CommandRow& row);
int CmdInsertLine(CVantorControl& control, const CommandRow& row);
int CmdJumpFrameUnit(CVantorControl& control, const CommandRow& row);
int CmdJumpPane(CVantorControl& control, const CommandRow& row);
int CmdKeisenEndStep(CVantorControl& control, const CommandRow& row);
int CmdKeisenRectangleStep(CVantorControl& control, const CommandRow& row);
int CmdKeyMove(CVantorControl& control, const CommandRow& row);
int CmdKeyMoveByWriting(CVantorControl& control, const CommandRow& row);
int CmdLineEndOrPageBreak(CVantorControl& control, const CommandRow& row);
int CmdLowerOutlineLevel(CVantorControl& control, const CommandRow& row);
int CmdMarkFrameUnitPoint(CVantorControl& control, const CommandRow& row);
int CmdMove(CVantorControl& control, const CommandRow& row);
int CmdMoveToFieldOrLine(CVantorControl& control, const CommandRow& row);
int CmdMoveToNextCellOrLine(CVantorControl& control, const CommandRow& row);
int CmdMoveToPreviousCell(CVantorControl& control, const CommandRow& row);
int CmdMoveTracker(CVantorControl& control, const CommandRow& row);
int CmdMoveWithWaitGuidance(CVantorControl& control, const CommandRow& row);
int CmdNextPaneOrEndRange(CVantorControl& control, const CommandRow& row);
int CmdNothing(CVantorControl& control, const CommandRow& row);
int CmdOpenAtCaret(CVantorControl& control, const CommandRow& row);
int CmdOpenAtCaretShifted(CVantorControl& control, const CommandRow& row);
int CmdOutlineDisplayLevel(CVantorControl& control, const CommandRow& row);
int CmdPageStep(CVantorControl& control, const CommandRow& row);
int CmdPointStatus(CVantorControl& control, const CommandRow& row);
int CmdPreviousPane(CVantorControl& control, const CommandRow& row);
int CmdRaiseOutlineLevel(CVantorControl& control, const CommandRow& row);
int CmdRangeAction(CVantorControl& control, const CommandRow& row);
int CmdRangeIndexStatus(CVantorControl& control, const CommandRow& row);
int CmdRangeMode(CVantorControl& control, const CommandRow& row);
int CmdRangeStatus(CVantorControl& control, const CommandRow& row);
int CmdRectStatus(CVantorControl& control, const CommandRow& row);
int CmdRedo(CVantorControl& control, const CommandRow& row);
int CmdRefreshAfterChange(CVantorControl& control, const CommandRow& row);
int CmdReleaseMouseDrag(CVantorControl& control, const CommandRow& row);
int CmdReleasePageBreak(CVantorControl& control, const CommandRow& row);
int CmdRemoveRangeMark(CVantorControl& control, const CommandRow& row);
int CmdRepeatArrow(CVantorControl& control, const CommandRow& row);
int CmdRuledLineDrawingStart(CVantorControl& control, const CommandRow& row);
int CmdRuledLineOperation(CVantorControl& control, const CommandRow& row);
int CmdRunRangeListOperation(CVantorControl& control, const CommandRow& row);
int CmdScrollLine(CVantorControl& control, const CommandRow& row);
int CmdScrollOtherPane(CVantorControl& control, const CommandRow& row);
int CmdScrollScreen(CVantorControl& control, const CommandRow& row);
int CmdShortcutMenu(CVantorControl& control, const CommandRow& row);
int CmdStartFrameUnit(CVantorControl& control, const CommandRow& row);
int CmdStartRectSelection(CVantorControl& control, const CommandRow& row);
int CmdStepFigureHost(CVantorControl& control, const CommandRow& row);
int CmdStepFrameSelection(CVantorControl& control, const CommandRow& row);
int CmdStepFrameUnit(CVantorControl& control, const CommandRow& row);
int CmdStepFrameUnitOrJumpPane(CVantorControl& control, const CommandRow& row);
int CmdSubModeArrow(CVantorControl& control, const CommandRow& row);
int CmdSubModeStep(CVantorControl& control, const CommandRow& row);
int CmdSwitchTrackedBar(CVantorControl& control, const CommandRow& row);
int CmdTileManagerCommand(CVantorControl& control, const CommandRow& row);
int CmdToggleDisplayOption(CVantorControl& control, const CommandRow& row);
int CmdToggleSubMode(CVantorControl& control, const CommandRow& row);
int CmdToggleTabJump(CVantorControl& control, const CommandRow& row);
int CmdTrackerToPaneCentre(CVantorControl& control, const CommandRow& row);
int CmdTypeTab(CVantorControl& control, const CommandRow& row);
int CmdTypedLineEnd(CVantorControl& control, const CommandRow& row);
int CmdTypedPageBreak(CVantorControl& control, const CommandRow& row);
int CmdUndelete(CVantorControl& control, const CommandRow& row);
int CmdUndo(CVantorControl& control, const CommandRow& row);
int CmdVerticalCommand(CVantorControl& control, const CommandRow& row);
int CmdWritingCommandOrKey(CVantorControl& control, const CommandRow& row);
// clang-format on

}  // namespace mavo::ovmavo

/*
 * Declares the functions that rows of the command table point to, all with the CommandHandler
 * signature so that their addresses fit CommandRow::handler. RunCommand takes an identifier,
 * applies the checks of its row, then calls the handler with the control and that same row. What
 * differs between two commands on one handler therefore arrives through row.args, while lasting
 * state has to live in the control, since the row is const. The returned int travels back to
 * RunCommand and decides whether the row's macro statements are recorded.
 */
#pragma once
// The command handlers the command table binds, one per kind of command;
// a row's args say what the handler does for that identifier.

namespace mavo::ovmavo {

// A declaration is enough because the handlers take the control and the row by reference. This
// header includes nothing, so a source that reads row.args or calls into the control has to
// include the full definitions itself.
class CVantorControl;
// Keep the struct keyword in step with the definition in command_table.h: the Microsoft compiler
// encodes class and struct differently in function names, so a mismatch can end in unresolved
// handlers at link time.
struct CommandRow;

// clang-format off
[[nodiscard]] int CmdAdvanceFrameUnit(CVantorControl& control, const CommandRow& row);
// Through the table this is an indirect call, where nodiscard gives no warning, so the result
// matters by contract. A handler that changes something and still returns 0 leaves that step out
// of the macro.
[[nodiscard]] int CmdApplyTracker(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdArea4Command(CVantorControl& control, const CommandRow& row);
// A row can also lead to an arrow command indirectly: RunArrowCommandOfRow reads the first
// argument of a row as a command identifier. Arguments are 32 bits wide but identifiers 16, so
// such an argument has to stay within 0 to 65535.
[[nodiscard]] int CmdArrow(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdAsCommand(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdAsCommandOutsideArea4(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdBackspace(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdCancelDrags(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdCancelFrameOperation(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdCancelTracker(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdClearField(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdCopyFrameSelection(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdCutFrameSelection(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdDeleteForward(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdDeleteFrameSelection(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdDeleteLeft(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdDeleteLine(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdDeleteRight(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdEndAndCancelRanges(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdEndRangeList(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdEndRectSelection(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdEndRectUnit(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdEndRuledLineStep(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdEndTracker(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdFilteredParagraph(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdFinishFrameUnit(CVantorControl& control, const CommandRow& row);
// Checks run before the handler. A row with kCheckNoKeisenEdit is refused while a ruled-line edit
// is active, so a command that has to act on such an edit cannot carry that bit.
[[nodiscard]] int CmdFinishKeisenEdit(CVantorControl& control, const CommandRow& row);
// Check bits combine, and one failure is enough to refuse: kCheckNoJump with kCheckNoFrameBusy is
// 1 + 16 = 17. A refused command never enters its handler, so no cleanup placed there runs.
[[nodiscard]] int CmdFinishOrCancelFrameUnit(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdFrameEscape(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdHeldConversion(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdHostKey(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdInsertLine(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdJumpFrameUnit(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdJumpPane(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdKeisenEndStep(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdKeisenRectangleStep(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdKeyMove(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdKeyMoveByWriting(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdLineEndOrPageBreak(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdLowerOutlineLevel(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdMarkFrameUnitPoint(CVantorControl& control, const CommandRow& row);
// Several rows may bind one handler, with sharesHandlerOf naming the row they share it with.
// Before changing what a handler does with an argument, look at the rows bound to it, not just the
// command at hand.
[[nodiscard]] int CmdMove(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdMoveToFieldOrLine(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdMoveToNextCellOrLine(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdMoveToPreviousCell(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdMoveTracker(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdMoveWithWaitGuidance(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdNextPaneOrEndRange(CVantorControl& control, const CommandRow& row);
// Binding an identifier differs from leaving it out even when the handler has no work: RunCommand
// returns false just for an unbound identifier. The result counts here too, as nonzero records
// whatever statements the row holds.
[[nodiscard]] int CmdNothing(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdOpenAtCaret(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdOpenAtCaretShifted(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdOutlineDisplayLevel(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdPageStep(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdPointStatus(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdPreviousPane(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdRaiseOutlineLevel(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdRangeAction(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdRangeIndexStatus(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdRangeMode(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdRangeStatus(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdRectStatus(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdRedo(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdRefreshAfterChange(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdReleaseMouseDrag(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdReleasePageBreak(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdRemoveRangeMark(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdRepeatArrow(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdRuledLineDrawingStart(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdRuledLineOperation(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdRunRangeListOperation(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdScrollLine(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdScrollOtherPane(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdScrollScreen(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdShortcutMenu(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdStartFrameUnit(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdStartRectSelection(CVantorControl& control, const CommandRow& row);
// kCheckFigureFree tests the figure host in edit mode 10 alone; in other modes a row with that bit
// passes it even if the host is busy.
[[nodiscard]] int CmdStepFigureHost(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdStepFrameSelection(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdStepFrameUnit(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdStepFrameUnitOrJumpPane(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdSubModeArrow(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdSubModeStep(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdSwitchTrackedBar(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdTileManagerCommand(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdToggleDisplayOption(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdToggleSubMode(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdToggleTabJump(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdTrackerToPaneCentre(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdTypeTab(CVantorControl& control, const CommandRow& row);
// CMacroRecordInfo describes two kinds of line end with the same function, 1727: kind 1 gives
// arguments 1, 1 and kind 5 gives 1, 2. The second argument is what tells them apart in a macro.
[[nodiscard]] int CmdTypedLineEnd(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdTypedPageBreak(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdUndelete(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdUndo(CVantorControl& control, const CommandRow& row);
[[nodiscard]] int CmdVerticalCommand(CVantorControl& control, const CommandRow& row);
// The order of these declarations has no effect, unlike the rows, which are kept by ascending
// identifier. A new handler becomes reachable by identifier once a row points to it.
[[nodiscard]] int CmdWritingCommandOrKey(CVantorControl& control, const CommandRow& row);
// clang-format on

}  // namespace mavo::ovmavo

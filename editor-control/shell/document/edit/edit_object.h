#pragma once
// The document's Edit object (IEdit): the members that type and delete at the
// caret through the engine's typed-input text (0 on success, else the
// worker's refusal as an automation result code), the members that run a
// numbered edit command with its record, and comments, pasting and queries.

#include <cstdint>

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CEditCaret;
struct CEditLocation;
class CEditPublic;
class CTextInput;

class CEditObject final : public CDocumentChild {
 public:
  CEditObject(const platform::UvraClassInfo& info, const CVantorControl& control)
      : CDocumentChild(&info, control) {}

  void MemberInsert(Args& args, Value& result);
  void MemberInsertTab(Args& args, Value& result);
  void MemberInsertReturn(Args& args, Value& result);
  void MemberXovInsertReturn(Args& args, Value& result);
  void MemberInsertPageBreak(Args& args, Value& result);
  void MemberBackSpace(Args& args, Value& result);
  void MemberDelete(Args& args, Value& result);
  void MemberDeleteLeft(Args& args, Value& result);
  void MemberDeleteRight(Args& args, Value& result);
  void MemberDeleteLine(Args& args, Value& result);
  void MemberInsertLine(Args& args, Value& result);
  void MemberUndelete(Args& args, Value& result);
  void MemberReleasePageBreak(Args& args, Value& result);
  void MemberInsertSymbol(Args& args, Value& result);
  void MemberV7InsertSymbol(Args& args, Value& result);

  // ---- Edit commands
  void MemberInsertNumbering(Args& args, Value& result);
  void MemberInsertFootnote(Args& args, Value& result);
  void MemberInsertLeader(Args& args, Value& result);
  void MemberInsertVariableSpace(Args& args, Value& result);
  void MemberInsertColumns(Args& args, Value& result);
  void MemberInsertColumnBreak(Args& args, Value& result);
  void MemberInsertIndexTable(Args& args, Value& result);
  void MemberDeleteIndexTable(Args& args, Value& result);
  void MemberInsertTableOfContents(Args& args, Value& result);
  void MemberDeleteTableOfContents(Args& args, Value& result);
  void MemberGetHasContents(Args& args, Value& result);
  void MemberInsertReferNumbering(Args& args, Value& result);
  void MemberInsertReferPage(Args& args, Value& result);
  void MemberChangeCharacterField(Args& args, Value& result);
  void MemberChangeNumeralField(Args& args, Value& result);
  void MemberChangeDateField(Args& args, Value& result);
  void MemberChangeTimeField(Args& args, Value& result);
  void MemberChangeDocumentInfoField(Args& args, Value& result);
  void MemberChangePageNumberField(Args& args, Value& result);
  void MemberCancelEvenlySpacing(Args& args, Value& result);
  void MemberCancelRuby(Args& args, Value& result);
  void MemberCancelField(Args& args, Value& result);
  void MemberCancelIndexEntry(Args& args, Value& result);
  void MemberInsertMemoField(Args& args, Value& result);
  void MemberInsertDateField(Args& args, Value& result);
  void MemberInsertTimeField(Args& args, Value& result);
  void MemberInsertDocumentInfoField(Args& args, Value& result);
  void MemberInsertPageNumberField(Args& args, Value& result);
  void MemberGetColumns(Args& args, Value& result);
  void MemberOverlayChange(Args& args, Value& result);
  void MemberInsertDocumentButton(Args& args, Value& result);
  void MemberInsertHyperlink(Args& args, Value& result);
  void MemberCancelHyperlink(Args& args, Value& result);
  void MemberIsExecutable(Args& args, Value& result);
  // LineSpacingPlus, LineSpacingMinus, IndentPlus, IndentMinus, IndentJumpRight, IndentJumpLeft (0-5).
  template <int Step>
  void MemberParagraphStep(Args& args, Value& result);
  void MemberStuffLine(Args& args, Value& result);

  // ---- Fields, comments, pasting and queries
  void MemberClearField(Args& args, Value& result);
  void MemberInsertComment(Args& args, Value& result);
  void MemberDeleteComment(Args& args, Value& result);
  // Corrections at the caret (edit_object_corrections.cpp).
  void MemberAcceptCorrection(Args& args, Value& result);
  void MemberCancelCorrection(Args& args, Value& result);
  void MemberCorrectionInsert(Args& args, Value& result);
  void MemberPaste(Args& args, Value& result);
  void MemberXovClipDataCheck(Args& args, Value& result);
  void MemberXovClearClipBoard(Args& args, Value& result);
  void MemberSaveIndexEntry(Args& args, Value& result);
  void MemberPasteText(Args& args, Value& result);
  void MemberPasteFrame(Args& args, Value& result);
  void MemberXovReplacePaste(Args& args, Value& result);
  void MemberPasteSpecial(Args& args, Value& result);
  void MemberPasteObject(Args& args, Value& result);
  void MemberInsertFile(Args& args, Value& result);
  void MemberInsertAlbumLeaf(Args& args, Value& result);
  // PointReferNumbering, PointReferPage, PointForVariableSpace (kinds 1-3).
  template <int Kind>
  void MemberPoint(Args& args, Value& result);
  // CreateEvenlySpacingManager, CreateVariableSpaceManager, CreateFieldManager (kinds 2-4).
  template <int Kind>
  void MemberCreateManager(Args& args, Value& result);
  void MemberSelectAll(Args& args, Value& result);
  void MemberHilight(Args& args, Value& result);
  void MemberGetHasIndexTable(Args& args, Value& result);
  void MemberGetNextTabStopDistance(Args& args, Value& result);
  void MemberXovClearRubyFlag(Args& args, Value& result);
  void MemberXovCopySummarizeContents(Args& args, Value& result);
  void MemberXovInsertSummarizeContents(Args& args, Value& result);
  void MemberXovRelativeLineToAbsoluteLine(Args& args, Value& result);
  void MemberXovGetPosition(Args& args, Value& result);

  // ---- The table calculation
  void MemberSetCalculate(Args& args, Value& result);
  void MemberGetCalculateMode(Args& args, Value& result);
  void MemberReCalculate(Args& args, Value& result);
  void MemberDeleteReCalculate(Args& args, Value& result);
  void MemberReCalculateNumber(Args& args, Value& result);
  void MemberSetCalculateFileName(Args& args, Value& result);
  void MemberCalculatePointing(Args& args, Value& result);
  void MemberCalculatePointingBack(Args& args, Value& result);
  void MemberCalculate(Args& args, Value& result);
  void MemberReadCalculateExpression(Args& args, Value& result);
  void MemberWriteCalculateExpression(Args& args, Value& result);

  // ---- The ruled-line maker and modifier (edit_object_keisen.cpp)
  void MemberGetKeisenMake(Args& args, Value& result);
  void MemberGetKeisenModify(Args& args, Value& result);
  void MemberGetKeisenMakeExist(Args& args, Value& result);
  void MemberGetKeisenModifyExist(Args& args, Value& result);
  void MemberCreateKeisenMake(Args& args, Value& result);
  void MemberCreateKeisenModify(Args& args, Value& result);

  // ---- The outline under the caret
  void MemberRankCollapse(Args& args, Value& result);
  void MemberRankExpand(Args& args, Value& result);

 private:
  struct Typing {
    CVantorControl* control = nullptr;
    CTextInput* input = nullptr;
    CEditCaret* caret = nullptr;
  };
  // The engine's typed-input text and caret, with the error word cleared; false when they are gone.
  [[nodiscard]] bool Reach(Typing& out) const;
  // The engine of the live control; null when it is gone.
  CEditPublic* Engine(Context& c) const;
  // A command that may change the text is an undo step of its own: the step
  // typing left open ends first, and a composition still open goes into the
  // text before that, as typing.
  void EndTypingStep(Context& c) const;
  // Runs a command at the caret; false when it failed or there is no engine.
  [[nodiscard]] bool Run(std::int32_t command, void* record) const;
  // Runs a command and answers its success as a Boolean.
  void RunAnswering(std::int32_t command, void* record, Value& result) const;
  [[nodiscard]] const CEditLocation* ReferPointPlace() const;
  // A numeral, date or time field: count shorts after the common fields, the choices (a bit each) minus 1.
  void RunNumberField(Args& args, std::uint32_t count, std::uint32_t choices, std::int32_t command, Value& result) const;
  // A page-number or document-information field.
  void RunNamedField(Args& args, std::int32_t command, Value& result) const;
  // The document's table calculation; null when the control is gone.
  // The engine the calculation members work in; null when the control is gone.
  CEditPublic* Calculation() const;
  // Pastes a clipboard format by command 0; the translated result.
  void Paste(std::uint32_t format, Value& result) const;
  // IEdit.Paste, with replace xovReplacePaste: the reader's code (1 also
  // when nothing could be pasted).
  [[nodiscard]] std::int32_t RunPaste(Context& c, CEditPublic& engine, bool replace) const;
};

}  // namespace mavo::ovmavo

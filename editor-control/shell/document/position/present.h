#pragma once
// The document's Present automation object: what is at the caret at the
// moment of each call. Made by the document on first request and kept; it
// finds its control by instance number, so it answers Empty once the control
// is gone. The character and line objects it hands out are made anew on each
// request; it keeps the last of each.

#include <cstdint>

#include "editor-control/automation/automation_target.h"

namespace mavo::ovmavo {

namespace cell_objects {
class CKeisenCell;
}

class CPresentCharacter;
class CPresentLine;
class CVantorControl;
struct CaretContext;

class CPresent : public automation::CAutomationTarget {
 public:
  explicit CPresent(const CVantorControl& control);
  ~CPresent() override;

  void MemberGetCharacter(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetLine(automation::MacroArgList& args, automation::MacroValue& result);
  // (Command): whether a ruled-line command can run at the caret.
  // The hyperlink in the caret's cell; Empty when none.
  void MemberGetHyperlink(automation::MacroArgList& args, automation::MacroValue& result);
  // The memo field and the document button in the caret's cell; Empty when none.
  void MemberGetMemoField(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetDocumentButton(automation::MacroArgList& args, automation::MacroValue& result);
  // New objects over the correction mark and the comment at the caret.
  void MemberGetCorrection(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetComment(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberIsExecutable(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetStageWidth(automation::MacroArgList& args, automation::MacroValue& result);
  // (Position, optional): a 2-bit field of the caret cell's piece mask, or all 8 bits.
  void MemberHasKeisenPiece(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetKeisenLineStatus(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetPieceOfKeisen(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetDiagonalsInText(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetParenthesesInText(automation::MacroArgList& args, automation::MacroValue& result);
  // The one cell attributes object of the caret's cell, made on the first request.
  void MemberGetKeisenCell(automation::MacroArgList& args, automation::MacroValue& result);
  // The layout box or merge field whose text holds the caret; Empty elsewhere.
  void MemberGetLayoutBox(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetMergeField(automation::MacroArgList& args, automation::MacroValue& result);
  // The frame of any kind, and the embedded object, the caret stands on.
  void MemberGetFrame(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetOleObject(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  // The caret context on a ruled-line line of a known page and column.
  [[nodiscard]] bool CaretOnRuledLine(CaretContext& context) const;
  void GetDrawnLines(int type, automation::MacroValue& result);

  std::uint32_t controlNumber_;
  CPresentCharacter* character_ = nullptr;  // one automation reference each
  CPresentLine* line_ = nullptr;
  automation::CAutomationTarget* hyperlink_ = nullptr;
  automation::CAutomationTarget* memoField_ = nullptr;
  automation::CAutomationTarget* documentButton_ = nullptr;
  cell_objects::CKeisenCell* keisenCell_ = nullptr;
};

}  // namespace mavo::ovmavo

#pragma once
// The Cursor object's (ICursor) properties that live in the caret's state:
// free mode, stopping at the line edge, visibility, whether a range is being
// selected, and the ruled-line positions and units of the caret.

#include "editor-control/automation/member_table.h"
#include "editor-control/common/element_access.h"
#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CEditCaret;

class CCursorObject final : public CDocumentChild {
 public:
  CCursorObject(const platform::UvraClassInfo& info, const CVantorControl& control) : CDocumentChild(&info, control) {}

  void MemberGetFreeMode(Args& args, Value& result);
  void MemberPutFreeMode(Args& args, Value& result);
  void MemberGetStopLineEdge(Args& args, Value& result);
  void MemberPutStopLineEdge(Args& args, Value& result);
  void MemberGetVisible(Args& args, Value& result);
  void MemberPutVisible(Args& args, Value& result);
  void MemberGetAsSelectRange(Args& args, Value& result);
  void MemberGetKeisenLinePosition(Args& args, Value& result);
  void MemberGetKeisenColumnPosition(Args& args, Value& result);
  void MemberPutKeisenLinePosition(Args& args, Value& result);
  void MemberPutKeisenColumnPosition(Args& args, Value& result);
  void MemberGetKeisenLineUnit(Args& args, Value& result);
  void MemberPutKeisenLineUnit(Args& args, Value& result);
  void MemberGetKeisenColumnUnit(Args& args, Value& result);
  void MemberPutKeisenColumnUnit(Args& args, Value& result);
  // Direct 1 the next field, 2 the previous one, 3 the field below; answers 0 either way.
  void MemberJumpField(Args& args, Value& result);
  // From a footnote's mark to its text and back; whether the caret went.
  // JumpNumbering, JumpReferNumbering, JumpReferPage, JumpFootnote: from the
  // element at the caret to its counterpart; true when the caret went.
  template <AccessorKind Kind>
  void MemberJumpElement(Args&, Value& result) {
    JumpToCounterpart(Kind, result);
  }

  // Moves and jumps (cursor_moves.cpp): each answers 0, or the caret's status
  // as an automation result when nothing moved.
  // A numbered move; Repeats 1: the first argument counts the steps.
  template <int Code, bool Repeats>
  void MemberMove(Args& args, Value& result);
  void MemberEndOfParagraph(Args& args, Value& result);
  void MemberJumpBack(Args& args, Value& result);
  void MemberJump(Args& args, Value& result);
  void MemberXovJump(Args& args, Value& result);
  void MemberXovV6Jump(Args& args, Value& result);
  void MemberJumpText(Args& args, Value& result);
  void MemberSaveJumpBack(Args& args, Value& result);
  void MemberJumpPosition(Args& args, Value& result);
  // Page units from the automation's millimetres: (mm x 1000 + 5) x 0.1,
  // truncated toward zero; NaN gives 0, a number past the range its edge.
  [[nodiscard]] static std::int32_t PageUnits(double millimetres);
  template <bool Left>
  void MemberSideColumns(Args& args, Value& result);
  template <bool Next>
  void MemberColumnBlock(Args& args, Value& result);
  // Direction 0 above, 1 below, 2 left, 3 right of the caret.
  template <int Direction>
  void MemberJumpPane(Args& args, Value& result);
  template <int Step>
  void MemberStepPane(Args& args, Value& result);
  // Where the caret stands, 1-based.
  void MemberGetPage(Args& args, Value& result);
  void MemberPutPage(Args& args, Value& result);
  void MemberGetRow(Args& args, Value& result);
  void MemberPutRow(Args& args, Value& result);
  void MemberGetColumn(Args& args, Value& result);
  void MemberPutColumn(Args& args, Value& result);
  void MemberGetOutOfDocument(Args& args, Value& result);
  void MemberGetLineKind(Args& args, Value& result);
  // The line after the caret's, 1-based: its row (within its page in the main text) and its page.
  void MemberGetNextRow(Args& args, Value& result);
  void MemberGetNextRowPage(Args& args, Value& result);
  void MemberJumpParagraph(Args& args, Value& result);
  // The range being made ends at the caret and joins the range list; true when it was listed.
  void MemberPointFix(Args& args, Value& result);
  // Drops the range being made; answers 0.
  void MemberCancelSelectRange(Args& args, Value& result);
  // To the start or the end of the range being made; no result.
  template <bool End>
  void MemberRangeEnd(Args& args, Value& result);

  // Caret settings (cursor_settings.cpp).
  void MemberGetShape(Args& args, Value& result);
  // 1 the system caret, 3 the soft caret; the block caret (2) is not built.
  void MemberGetType(Args& args, Value& result);
  void MemberPutType(Args& args, Value& result);
  void MemberPutShape(Args& args, Value& result);
  void MemberGetOnSelectRange(Args& args, Value& result);
  void MemberPutOnSelectRange(Args& args, Value& result);
  void MemberPutXovOnSelectRange(Args& args, Value& result);
  void MemberGetDisableStage(Args& args, Value& result);
  void MemberPutDisableStage(Args& args, Value& result);
  void MemberGetV6Mode(Args& args, Value& result);
  void MemberPutV6Mode(Args& args, Value& result);
  void MemberGetDisableJumpBack(Args& args, Value& result);
  void MemberPutDisableJumpBack(Args& args, Value& result);
  void MemberGetEdgeCaret(Args& args, Value& result);
  void MemberGetCallByMacro(Args& args, Value& result);
  void MemberPutCallByMacro(Args& args, Value& result);
  // What stands at the caret (cursor_reading.cpp).
  void MemberGetCharacter(Args& args, Value& result);
  void MemberGetCharacterType(Args& args, Value& result);
  void MemberGetText(Args& args, Value& result);
  void MemberGetCharacterInformation(Args& args, Value& result);
  // The caret's column counted in half-width cells, 1-based; empty when there is none.
  void MemberGetStandardColumn(Args& args, Value& result);
  void MemberPutStandardColumn(Args& args, Value& result);
  void MemberGetParagraphInformation(Args& args, Value& result);
  void MemberGetPosition(Args& args, Value& result);
  void MemberScreenCordinate(Args& args, Value& result);
  void MemberJumpPoint(Args& args, Value& result);
  void MemberAppear(Args& args, Value& result);
  // Marks (cursor_marks.cpp): results of the control's family, never errors.
  void MemberMark(Args& args, Value& result);
  void MemberGetMark(Args& args, Value& result);
  void MemberCancelMark(Args& args, Value& result);
  void MemberJumpMark(Args& args, Value& result);
  void MemberGetMarkCount(Args& args, Value& result);
  void MemberGetMarkComment(Args& args, Value& result);
  void MemberGetMarkText(Args& args, Value& result);
  void MemberGetMarkList(Args& args, Value& result);

 private:
  void JumpToCounterpart(AccessorKind kind, Value& result);
  // The engine's caret; null when the control or its engine is gone.
  CEditCaret* Caret() const;
};

namespace cursor_members {
using automation::Fn;
using C = CCursorObject;
using platform::UvraEntry;
inline constexpr UvraEntry kGetFreeMode{Fn<C, &C::MemberGetFreeMode>, &automation::kMin0, &automation::kNoParams,
                                        automation::kTypesLong};
inline constexpr UvraEntry kPutFreeMode{Fn<C, &C::MemberPutFreeMode>, &automation::kMin0, &automation::kOneValue,
                                        automation::kTypesPutLong};
inline constexpr UvraEntry kGetStopLineEdge{Fn<C, &C::MemberGetStopLineEdge>, &automation::kMin0,
                                            &automation::kNoParams, automation::kTypesLong};
inline constexpr UvraEntry kPutStopLineEdge{Fn<C, &C::MemberPutStopLineEdge>, &automation::kMin0,
                                            &automation::kOneValue, automation::kTypesPutLong};
inline constexpr UvraEntry kGetVisible{Fn<C, &C::MemberGetVisible>, &automation::kMin0, &automation::kNoParams,
                                       automation::kTypesBool};
inline constexpr UvraEntry kPutVisible{Fn<C, &C::MemberPutVisible>, &automation::kMin0, &automation::kOneValue,
                                       automation::kTypesPutBool};
inline constexpr UvraEntry kGetAsSelectRange{Fn<C, &C::MemberGetAsSelectRange>, &automation::kMin0,
                                             &automation::kNoParams, automation::kTypesBool};
inline constexpr UvraEntry kGetKeisenLinePosition{Fn<C, &C::MemberGetKeisenLinePosition>, &automation::kMin0,
                                                  &automation::kNoParams, automation::kTypesLong};
inline constexpr UvraEntry kGetKeisenColumnPosition{Fn<C, &C::MemberGetKeisenColumnPosition>, &automation::kMin0,
                                                    &automation::kNoParams, automation::kTypesLong};
inline constexpr UvraEntry kPutKeisenLinePosition{Fn<C, &C::MemberPutKeisenLinePosition>, &automation::kMin0,
                                                  &automation::kOneValue, automation::kTypesPutLong};
inline constexpr UvraEntry kPutKeisenColumnPosition{Fn<C, &C::MemberPutKeisenColumnPosition>, &automation::kMin0,
                                                    &automation::kOneValue, automation::kTypesPutLong};
inline constexpr UvraEntry kGetKeisenLineUnit{Fn<C, &C::MemberGetKeisenLineUnit>, &automation::kMin0,
                                              &automation::kNoParams, automation::kTypesLong};
inline constexpr UvraEntry kPutKeisenLineUnit{Fn<C, &C::MemberPutKeisenLineUnit>, &automation::kMin0,
                                              &automation::kOneValue, automation::kTypesPutLong};
inline constexpr UvraEntry kGetKeisenColumnUnit{Fn<C, &C::MemberGetKeisenColumnUnit>, &automation::kMin0,
                                                &automation::kNoParams, automation::kTypesLong};
inline constexpr UvraEntry kPutKeisenColumnUnit{Fn<C, &C::MemberPutKeisenColumnUnit>, &automation::kMin0,
                                                &automation::kOneValue, automation::kTypesPutLong};
inline constexpr UvraEntry kJumpField{Fn<C, &C::MemberJumpField>, &automation::kMin1, &automation::kOneArg,
                                      automation::kTypesLong};

template <AccessorKind Kind>
inline constexpr UvraEntry kJumpElement{Fn<C, &C::template MemberJumpElement<Kind>>, &automation::kMin0,
                                        &automation::kNoParams, automation::kTypesBool};

inline constexpr platform::UvraParams kOptionalOne{0, 1, nullptr};
inline constexpr platform::UvraParams kJumpParams{0, 5, nullptr};
inline constexpr platform::UvraParams kThreeParams{0, 3, nullptr};
inline constexpr platform::UvraParams kTwoParams{0, 2, nullptr};
template <int Code, bool Repeats>
inline constexpr UvraEntry kMove{Fn<C, &C::template MemberMove<Code, Repeats>>, &automation::kMin0,
                                 Repeats ? &kOptionalOne : &automation::kNoParams, automation::kTypesLong};
inline constexpr UvraEntry kEndOfParagraph{Fn<C, &C::MemberEndOfParagraph>, &automation::kMin0,
                                           &kOptionalOne, automation::kTypesLong};
inline constexpr UvraEntry kJumpBack{Fn<C, &C::MemberJumpBack>, &automation::kMin0, &automation::kNoParams,
                                     automation::kTypesLong};
inline constexpr UvraEntry kJump{Fn<C, &C::MemberJump>, &automation::kMin0, &kJumpParams, automation::kTypesLong};
inline constexpr UvraEntry kXovJump{Fn<C, &C::MemberXovJump>, &automation::kMin0, &kThreeParams,
                                    automation::kTypesLong};
inline constexpr platform::UvraParams kFourParams{0, 4, nullptr};
inline constexpr UvraEntry kXovV6Jump{Fn<C, &C::MemberXovV6Jump>, &automation::kMin0, &kFourParams,
                                      automation::kTypesLong};
inline constexpr UvraEntry kJumpText{Fn<C, &C::MemberJumpText>, &automation::kMin0, &kThreeParams,
                                     automation::kTypesLong};
inline constexpr UvraEntry kSaveJumpBack{Fn<C, &C::MemberSaveJumpBack>, &automation::kMin0, &automation::kNoParams,
                                         automation::kTypesLong};
inline constexpr UvraEntry kJumpPosition{Fn<C, &C::MemberJumpPosition>, &automation::kMin0, &kThreeParams,
                                         automation::kTypesLong};
template <bool Left>
inline constexpr UvraEntry kSideColumns{Fn<C, &C::template MemberSideColumns<Left>>, &automation::kMin0,
                                        &automation::kNoParams, automation::kTypesLong};
template <bool Next>
inline constexpr UvraEntry kColumnBlock{Fn<C, &C::template MemberColumnBlock<Next>>, &automation::kMin0,
                                        &automation::kNoParams, automation::kTypesLong};
template <int Direction>
inline constexpr UvraEntry kJumpPane{Fn<C, &C::template MemberJumpPane<Direction>>, &automation::kMin0,
                                     &automation::kNoParams, automation::kTypesLong};
template <int Step>
inline constexpr UvraEntry kStepPane{Fn<C, &C::template MemberStepPane<Step>>, &automation::kMin0,
                                     &automation::kNoParams, automation::kTypesLong};
inline constexpr UvraEntry kGetPage{Fn<C, &C::MemberGetPage>, &automation::kMin0, &automation::kNoParams,
                                    automation::kTypesLong};
inline constexpr UvraEntry kPutPage{Fn<C, &C::MemberPutPage>, &automation::kMin0, &automation::kOneValue,
                                    automation::kTypesPutLong};
inline constexpr UvraEntry kGetRow{Fn<C, &C::MemberGetRow>, &automation::kMin0, &kOptionalOne,
                                   automation::kTypesLong};
inline constexpr UvraEntry kPutRow{Fn<C, &C::MemberPutRow>, &automation::kMin0, &kTwoParams, automation::kTypesPutLong};
inline constexpr UvraEntry kGetColumn{Fn<C, &C::MemberGetColumn>, &automation::kMin0, &automation::kNoParams,
                                      automation::kTypesLong};
inline constexpr UvraEntry kPutColumn{Fn<C, &C::MemberPutColumn>, &automation::kMin0, &automation::kOneValue,
                                      automation::kTypesPutLong};
inline constexpr UvraEntry kGetOutOfDocument{Fn<C, &C::MemberGetOutOfDocument>, &automation::kMin0,
                                             &automation::kNoParams, automation::kTypesBool};
inline constexpr UvraEntry kGetLineKind{Fn<C, &C::MemberGetLineKind>, &automation::kMin0, &automation::kNoParams,
                                        automation::kTypesLong};
inline constexpr UvraEntry kGetNextRow{Fn<C, &C::MemberGetNextRow>, &automation::kMin0, &automation::kNoParams,
                                       automation::kTypesLong};
inline constexpr UvraEntry kGetNextRowPage{Fn<C, &C::MemberGetNextRowPage>, &automation::kMin0,
                                           &automation::kNoParams, automation::kTypesLong};
inline constexpr UvraEntry kJumpParagraph{Fn<C, &C::MemberJumpParagraph>, &automation::kMin0, &kOptionalOne,
                                          automation::kTypesLong};
inline constexpr UvraEntry kCancelSelectRange{Fn<C, &C::MemberCancelSelectRange>, &automation::kMin0,
                                              &automation::kNoParams, automation::kTypesLong};
inline constexpr UvraEntry kPointFix{Fn<C, &C::MemberPointFix>, &automation::kMin0, &automation::kNoParams,
                                     automation::kTypesBool};
template <bool End>
inline constexpr UvraEntry kRangeEnd{Fn<C, &C::template MemberRangeEnd<End>>, &automation::kMin0,
                                     &automation::kNoParams, automation::kTypesNone};

inline constexpr UvraEntry kGetType{Fn<C, &C::MemberGetType>, &automation::kMin0, &automation::kNoParams,
                                    automation::kTypesLong};
inline constexpr UvraEntry kPutType{Fn<C, &C::MemberPutType>, &automation::kMin0, &automation::kOneValue,
                                    automation::kTypesPutLong};
inline constexpr UvraEntry kGetShape{Fn<C, &C::MemberGetShape>, &automation::kMin0, &automation::kNoParams,
                                     automation::kTypesLong};
inline constexpr UvraEntry kPutShape{Fn<C, &C::MemberPutShape>, &automation::kMin0, &automation::kOneValue,
                                     automation::kTypesPutLong};
inline constexpr UvraEntry kGetOnSelectRange{Fn<C, &C::MemberGetOnSelectRange>, &automation::kMin0,
                                             &automation::kNoParams, automation::kTypesLong};
inline constexpr UvraEntry kPutOnSelectRange{Fn<C, &C::MemberPutOnSelectRange>, &automation::kMin0,
                                             &automation::kOneValue, automation::kTypesPutLong};
inline constexpr UvraEntry kPutXovOnSelectRange{Fn<C, &C::MemberPutXovOnSelectRange>, &automation::kMin0,
                                                &automation::kOneValue, automation::kTypesPutLong};
inline constexpr UvraEntry kGetDisableStage{Fn<C, &C::MemberGetDisableStage>, &automation::kMin0,
                                            &automation::kNoParams, automation::kTypesAny};
inline constexpr UvraEntry kPutDisableStage{Fn<C, &C::MemberPutDisableStage>, &automation::kMin0, &kOptionalOne,
                                            automation::kTypesPutAny};
inline constexpr UvraEntry kGetV6Mode{Fn<C, &C::MemberGetV6Mode>, &automation::kMin0, &automation::kNoParams,
                                      automation::kTypesLong};
inline constexpr UvraEntry kPutV6Mode{Fn<C, &C::MemberPutV6Mode>, &automation::kMin0, &automation::kOneValue,
                                      automation::kTypesPutLong};
inline constexpr UvraEntry kGetDisableJumpBack{Fn<C, &C::MemberGetDisableJumpBack>, &automation::kMin0,
                                               &automation::kNoParams, automation::kTypesLong};
inline constexpr UvraEntry kPutDisableJumpBack{Fn<C, &C::MemberPutDisableJumpBack>, &automation::kMin0,
                                               &automation::kOneValue, automation::kTypesPutLong};
inline constexpr UvraEntry kGetEdgeCaret{Fn<C, &C::MemberGetEdgeCaret>, &automation::kMin0, &automation::kNoParams,
                                         automation::kTypesBool};
inline constexpr UvraEntry kGetCallByMacro{Fn<C, &C::MemberGetCallByMacro>, &automation::kMin0, &automation::kNoParams,
                                           automation::kTypesBool};
inline constexpr UvraEntry kPutCallByMacro{Fn<C, &C::MemberPutCallByMacro>, &automation::kMin0, &automation::kOneValue,
                                           automation::kTypesPutBool};
inline constexpr UvraEntry kGetCharacter{Fn<C, &C::MemberGetCharacter>, &automation::kMin0, &automation::kNoParams,
                                         automation::kTypesAny};
inline constexpr UvraEntry kGetCharacterType{Fn<C, &C::MemberGetCharacterType>, &automation::kMin0,
                                             &automation::kNoParams, automation::kTypesLong};
inline constexpr UvraEntry kGetCharacterInformation{Fn<C, &C::MemberGetCharacterInformation>, &automation::kMin0,
                                                    &automation::kNoParams, automation::kTypesAny};
inline constexpr UvraEntry kGetParagraphInformation{Fn<C, &C::MemberGetParagraphInformation>, &automation::kMin0,
                                                    &automation::kNoParams, automation::kTypesAny};
inline constexpr UvraEntry kGetStandardColumn{Fn<C, &C::MemberGetStandardColumn>, &automation::kMin0,
                                              &automation::kNoParams, automation::kTypesAny};
inline constexpr UvraEntry kPutStandardColumn{Fn<C, &C::MemberPutStandardColumn>, &automation::kMin0,
                                              &automation::kOneValue, automation::kTypesPutLong};
inline constexpr UvraEntry kGetText{Fn<C, &C::MemberGetText>, &automation::kMin0, &automation::kNoParams,
                                    automation::kTypesLong};
inline constexpr UvraEntry kScreenCordinate{Fn<C, &C::MemberScreenCordinate>, &automation::kMin0,
                                            &automation::kNoParams, automation::kTypesAny};
inline constexpr UvraEntry kGetPosition{Fn<C, &C::MemberGetPosition>, &automation::kMin0, &kOptionalOne,
                                        automation::kTypesAny};
inline constexpr UvraEntry kJumpPoint{Fn<C, &C::MemberJumpPoint>, &automation::kMin0, &kTwoParams,
                                      automation::kTypesLong};
inline constexpr UvraEntry kAppear{Fn<C, &C::MemberAppear>, &automation::kMin0, &kOptionalOne, automation::kTypesLong};
inline constexpr UvraEntry kMark{Fn<C, &C::MemberMark>, &automation::kMin0, &kTwoParams, automation::kTypesLong};
inline constexpr UvraEntry kGetMark{Fn<C, &C::MemberGetMark>, &automation::kMin0, &automation::kNoParams,
                                    automation::kTypesLong};
inline constexpr UvraEntry kCancelMark{Fn<C, &C::MemberCancelMark>, &automation::kMin0, &kOptionalOne,
                                       automation::kTypesLong};
inline constexpr UvraEntry kJumpMark{Fn<C, &C::MemberJumpMark>, &automation::kMin0, &kOptionalOne,
                                     automation::kTypesLong};
inline constexpr UvraEntry kGetMarkCount{Fn<C, &C::MemberGetMarkCount>, &automation::kMin0, &automation::kNoParams,
                                         automation::kTypesLong};
inline constexpr UvraEntry kGetMarkComment{Fn<C, &C::MemberGetMarkComment>, &automation::kMin0, &kOptionalOne,
                                           automation::kTypesAny};
inline constexpr UvraEntry kGetMarkText{Fn<C, &C::MemberGetMarkText>, &automation::kMin0, &kOptionalOne,
                                        automation::kTypesAny};
inline constexpr UvraEntry kGetMarkList{Fn<C, &C::MemberGetMarkList>, &automation::kMin0, &kOptionalOne,
                                        automation::kTypesAny};
}  // namespace cursor_members

}  // namespace mavo::ovmavo

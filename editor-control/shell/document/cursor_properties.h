#pragma once
// The Cursor object's (ICursor) properties that live in the caret's state:
// free mode, stopping at the line edge, visibility, whether a range is being
// selected, and the ruled-line positions and units of the caret.

#include "editor-control/automation/member_table.h"
#include "editor-control/shell/document/document_child.h"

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

  // Moves and jumps (cursor_moves.cpp): each answers 0, or the caret's status
  // as an automation result when nothing moved.
  // A numbered move; Repeats 1: the first argument counts the steps.
  template <int Code, bool Repeats>
  void MemberMove(Args& args, Value& result);
  void MemberEndOfParagraph(Args& args, Value& result);
  void MemberJumpBack(Args& args, Value& result);
  void MemberJump(Args& args, Value& result);
  void MemberXovJump(Args& args, Value& result);
  void MemberJumpText(Args& args, Value& result);
  void MemberSaveJumpBack(Args& args, Value& result);
  void MemberJumpPosition(Args& args, Value& result);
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
  // Drops the range being made; answers 0.
  void MemberCancelSelectRange(Args& args, Value& result);
  // To the start or the end of the range being made; no result.
  template <bool End>
  void MemberRangeEnd(Args& args, Value& result);

 private:
  // The engine's caret; null when the control or its engine is gone.
  CEditCaret* Caret() const;
};

namespace cursor_members {
using automation::Fn;
using C = CCursorObject;
using platform::UvraEntry;
inline constexpr UvraEntry kGetFreeMode{Fn<C, &C::MemberGetFreeMode>, &automation::kMin0, &automation::kNoParams,
                                        automation::kTypesBool};
inline constexpr UvraEntry kPutFreeMode{Fn<C, &C::MemberPutFreeMode>, &automation::kMin0, &automation::kOneValue,
                                        automation::kTypesPutLong};
inline constexpr UvraEntry kGetStopLineEdge{Fn<C, &C::MemberGetStopLineEdge>, &automation::kMin0,
                                            &automation::kNoParams, automation::kTypesBool};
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
template <bool End>
inline constexpr UvraEntry kRangeEnd{Fn<C, &C::template MemberRangeEnd<End>>, &automation::kMin0,
                                     &automation::kNoParams, automation::kTypesNone};
}  // namespace cursor_members

}  // namespace mavo::ovmavo

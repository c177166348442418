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
}  // namespace cursor_members

}  // namespace mavo::ovmavo

#pragma once
// The frame operation a macro steers: handed out by the frame selection's
// Create… members, it works the caret's frame unit while the caret keeps one
// and answers nothing once the caret has let it go.

#include <cstdint>

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CFrameUnit;
class CFrameController;

class CFrameUnitObject final : public CDocumentChild {
 public:
  explicit CFrameUnitObject(const CVantorControl& control);

  // The caret's unit set to the operation (2 move, 3 resize, 4 zoom, 5 and 6
  // duplicates) in frame editing, and its object into result; nothing when
  // no frame is selected or the unit cannot be had.
  static void StartOperation(const CVantorControl& control, int operation, std::int32_t first, std::int32_t second,
                             Value& result);
  // The running operation's object while the unit is in its operation state.
  static void AnswerRunning(const CVantorControl& control, Value& result);

  void MemberGetActiveCorner(Args& args, Value& result);
  void MemberPutActiveCorner(Args& args, Value& result);
  void MemberReflect(Args& args, Value& result);
  void MemberDelete(Args& args, Value& result);
  template <int Direction>
  void MemberStep(Args& args, Value& result);
  void MemberResize(Args& args, Value& result);
  void MemberZoom(Args& args, Value& result);
  void MemberDuplicate(Args& args, Value& result);
  void MemberStart(Args& args, Value& result);

 private:
  [[nodiscard]] CFrameUnit* Unit(Context& c) const;
  // After an applied or dropped operation: frames still selected wait for
  // the next one, else frame editing ends.
  static void AfterChange(Context& c, CFrameUnit& unit, CFrameController& frames);
  // The operation begun if it has not, the size taken and applied; false
  // with the control's last error when the size or the application is refused.
  static bool ApplySize(Context& c, CFrameUnit& unit, CFrameController& frames, std::int32_t width, std::int32_t height,
                        bool symmetric);
};

}  // namespace mavo::ovmavo

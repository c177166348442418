#pragma once
// The frame controller's automation objects: the frame selection
// (IFrameSelections), the settings of the next frame (IFrameSetup), the
// layout boxes (ILayoutBoxes) and the object of one frame (ILayoutBox,
// IMergeField). Each reaches the controller through the control on every
// call, so that it outlives neither.

#include <algorithm>
#include <cstdint>

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CFrameTable;

class CFrameController;
class CFrameStyle;

class CFrameSetupObject final : public CDocumentChild {
 public:
  explicit CFrameSetupObject(const CVantorControl& control);
  void MemberGetType(Args& args, Value& result);
  void MemberPutType(Args& args, Value& result);
  void MemberGetHAlign(Args& args, Value& result);
  void MemberPutHAlign(Args& args, Value& result);
  void MemberGetVAlign(Args& args, Value& result);
  void MemberPutVAlign(Args& args, Value& result);
  void MemberGetTextAlign(Args& args, Value& result);
  void MemberPutTextAlign(Args& args, Value& result);
  void MemberGetTextMargin(Args& args, Value& result);
  void MemberPutTextMargin(Args& args, Value& result);
  void MemberGetTextDir(Args& args, Value& result);
  void MemberPutTextDir(Args& args, Value& result);
  void MemberGetMergeFieldIndex(Args& args, Value& result);
  void MemberPutMergeFieldIndex(Args& args, Value& result);
  void MemberGetMakeMode(Args& args, Value& result);
  void MemberGetDecoration(Args& args, Value& result);
  void MemberPutDecoration(Args& args, Value& result);
  void MemberEnterLayoutboxMake(Args& args, Value& result);
  void MemberEnterMergeFieldMake(Args& args, Value& result);
  // The making pair of a creation mode: begins the frame at the caret, and
  // applies it, answering the frame made.
  template <int Mode>
  void MemberMakingStart(Args& args, Value& result);
  template <int Mode>
  void MemberMakingEnd(Args& args, Value& result);
  void MemberEnterObjectMake(Args& args, Value& result);
};

class CFrameSelectionsObject final : public CDocumentChild {
 public:
  explicit CFrameSelectionsObject(const CVantorControl& control);
  void MemberItem(Args& args, Value& result);
  void MemberGetCount(Args& args, Value& result);
  void MemberSelectID(Args& args, Value& result);
  // The caret's frame unit set to an operation; its object.
  void MemberCreateMoveFrame(Args& args, Value& result);
  void MemberCreateResizeFrame(Args& args, Value& result);
  void MemberCreateZoomFrame(Args& args, Value& result);
  void MemberCreateDuplicateFrame(Args& args, Value& result);
  void MemberFrameOperation(Args& args, Value& result);
  void MemberDelete(Args& args, Value& result);
  void MemberCut(Args& args, Value& result);
  void MemberCopy(Args& args, Value& result);
  void MemberRelease(Args& args, Value& result);
  void MemberIsExecutable(Args& args, Value& result);
  // Check 19, then the placement values of the first selected frame.
  void MemberSetAlignment(Args& args, Value& result);
  // The operation check of the code, then the controller's operation on
  // the selection as one undo step; the check's code.
  template <int Code>
  void MemberOperation(Args& args, Value& result);
};

// The frames of one kind: the layout boxes (ILayoutBoxes), and the merge
// fields below.
class CLayoutBoxesObject : public CDocumentChild {
 public:
  explicit CLayoutBoxesObject(const CVantorControl& control);
  void MemberGetCount(Args& args, Value& result);
  // By number (1-based, in the table's order) or by name.
  void MemberItem(Args& args, Value& result);
  void MemberAdd(Args& args, Value& result);
  // An enumerator over the frames of the kind, from the first.
  void MemberNewEnum(Args& args, Value& result);
  // The object of the n-th frame of the kind (0-based) into result.
  void AnswerNth(std::int32_t n, Value& result) const;
  [[nodiscard]] std::int32_t CountOfKind() const;
  // Its enumerator's walk.
  [[nodiscard]] std::uint32_t EnumCount() const { return static_cast<std::uint32_t>(std::max(CountOfKind(), 0)); }
  void EnumAnswer(std::uint32_t i, Value& result) const { AnswerNth(static_cast<std::int32_t>(i), result); }

 protected:
  CLayoutBoxesObject(const platform::UvraClassInfo* info, const CVantorControl& control, std::int32_t kind);

 private:
  std::int32_t kind_;
};

class CMergeFieldsObject final : public CLayoutBoxesObject {
 public:
  explicit CMergeFieldsObject(const CVantorControl& control);
};

// One frame by its index; every member of a deleted frame answers Empty.

class CFrameObject : public CDocumentChild {
 public:
  CFrameObject(const CVantorControl& control, std::int32_t index, std::int32_t kind);
  ~CFrameObject() override;
  // A new object over the frame (layout box, merge field or embedded
  // object) into result; nothing for other kinds or invalid indices.
  static void Answer(const CVantorControl& control, CFrameController& frames, std::int32_t index, Value& result);
  void MemberGetName(Args& args, Value& result);
  void MemberGetObjectType(Args& args, Value& result);
  void MemberGetFrameID(Args& args, Value& result);
  void MemberGetSelected(Args& args, Value& result);
  // Adds the frame to the selection or takes it out.
  void MemberPutSelected(Args& args, Value& result);
  // Delete, Cut and Copy of this one frame, selected or not: TRUE on success.
  void MemberDelete(Args& args, Value& result);
  void MemberCut(Args& args, Value& result);
  void MemberCopy(Args& args, Value& result);
  // The operation check of the code for this frame, selected or not.
  void MemberIsSelectable(Args& args, Value& result);
  // 0 when the frame may take anchor kind Command - 1 where it lies.
  void MemberIsExecutable(Args& args, Value& result);
  // The ten placement values in one undo step, rolled back when refused.
  void MemberSetAlignment(Args& args, Value& result);
  // The side of the anchor area with more room beside the frame.
  void MemberGetWideSide(Args& args, Value& result);
  // The caret into the box's text: 0, or why not.
  void MemberActivate(Args& args, Value& result);
  // The box selected as a frame.
  void MemberDeactivate(Args& args, Value& result);
  // The object of the frame the caret is in when it is of the kind (any
  // kind for kAnyFrameKind); nothing otherwise.
  static constexpr std::int32_t kAnyFrameKind = -1;
  static void AnswerAtCaret(const CVantorControl& control, std::int32_t kind, Value& result);
  // The decoration as one array; a put and ChangeDecoration are one undo step.
  void MemberGetDecoration(Args& args, Value& result);
  void MemberPutDecoration(Args& args, Value& result);
  void MemberChangeDecoration(Args& args, Value& result);
  // A word of the frame as automation shows it: the stored value plus the
  // offset; a put stores the value less the offset (with Relayout, then lays
  // the frame out again and redraws it).
  template <std::int32_t (CFrameTable::*Get)(std::int32_t) const, int Offset>
  void MemberGetWord(Args& args, Value& result);
  template <void (CFrameTable::*Set)(std::int32_t, std::int16_t), int Offset, bool Relays>
  void MemberPutWord(Args& args, Value& result);
  // Offsets, size and text margin in millimetres.
  template <std::int32_t (CFrameTable::*Get)(std::int32_t) const>
  void MemberGetLength(Args& args, Value& result);
  template <void (CFrameTable::*Set)(std::int32_t, std::int32_t)>
  void MemberPutLength(Args& args, Value& result);
  void MemberPutName(Args& args, Value& result);
  void MemberGetPrint(Args& args, Value& result);
  void MemberPutPrint(Args& args, Value& result);
  void MemberGetTextAlignAsDecoration(Args& args, Value& result);
  void MemberPutTextAlignAsDecoration(Args& args, Value& result);
  // The neighbours and ends of a layout box's chain, as layout box objects.
  template <std::int32_t (CFrameTable::*Link)(std::int32_t) const>
  void MemberGetLink(Args& args, Value& result);
  template <void (CFrameTable::*End)(std::int32_t&) const>
  void MemberGetChainEnd(Args& args, Value& result);
  // A stacking step of the controller for this frame alone.
  template <std::int32_t (CFrameController::*Step)(std::int32_t)>
  void MemberStack(Args& args, Value& result);
  // Selects the frame alone, or beside the others when Release is false.
  void MemberSelect(Args& args, Value& result);
  // Where the frame stands: its anchor's area, its page, its place on it.
  void MemberGetLocation(Args& args, Value& result);
  void MemberGetPage(Args& args, Value& result);
  void MemberGetRow(Args& args, Value& result);
  void MemberGetColumn(Args& args, Value& result);
  void AnswerAnchorPlace(Value& result, bool column);
  void MemberGetLeft(Args& args, Value& result);
  void MemberGetTop(Args& args, Value& result);
  void MemberSplitLink(Args& args, Value& result);
  void MemberReleaseLink(Args& args, Value& result);
  // A merge field's index, put on its whole chain.
  void MemberGetFieldIndex(Args& args, Value& result);
  void MemberPutFieldIndex(Args& args, Value& result);
  // The merge field made a layout box: that box's object, or Empty.
  void MemberConvertToLayoutBox(Args& args, Value& result);
  // A copy of the frame at (Left, Top) mm on page Page (0: its own): the
  // copy's object, or Empty with the control's last error.
  void MemberCopyTo(Args& args, Value& result);
  // The frame as an album leaf object; Empty (last error 0x0101000A) when
  // it cannot be written.
  void MemberGetLeafContent(Args& args, Value& result);
  // A new text style object over the frame's text layout, kept by this one.
  void MemberGetStyle(Args& args, Value& result);

 protected:
  CFrameObject(const platform::UvraClassInfo* info, const CVantorControl& control, std::int32_t index,
               std::int32_t kind);
  [[nodiscard]] std::int32_t Index() const { return index_; }
  // The frame is there and is still the one the object was made for.
  [[nodiscard]] bool Alive(CFrameController*& frames) const;

 private:
  // The frame table once the frame is alive; the current undo step closed
  // first, so that one put is one step.
  CFrameTable* TableForPut(CFrameController*& frames) const;
  // After a put that moves or reshapes the frame.
  void Relayout(CFrameController& frames) const;
  static void Relayout(CFrameController& frames, std::int32_t index);
  void AnswerBox(std::int32_t index, Value& result) const;
  std::int32_t index_;
  std::int32_t kind_;
  // Which frame of the slot: another one there later reads as deleted.
  std::uint32_t serial_ = 0;
  CFrameStyle* style_ = nullptr;  // the last Style handed out
};

// The controller of the control's editing engine; null without one.
CFrameController* FrameControllerOf(const CDocumentChild& child);

const platform::UvraClassInfo& FrameSetupObjectClassInfo();
const platform::UvraClassInfo& FrameSelectionsObjectClassInfo();
const platform::UvraClassInfo& LayoutBoxesObjectClassInfo();
const platform::UvraClassInfo& MergeFieldsObjectClassInfo();
const platform::UvraClassInfo& OleFrameObjectClassInfo();

}  // namespace mavo::ovmavo

#pragma once
// The automation objects of embedded objects: one object's frame
// (IOleObject), which reaches the frame's client item on every call, and the
// collection of the document's embedded-object frames (IOleObjects).

#include <cstdint>
#include <string>

#include "editor-control/shell/document/frames/frame_objects.h"
#include "platform/com/result.h"

namespace mavo::ovmavo {

class COelFrameInfo;
class ControlContainer;

class COleFrame final : public CFrameObject {
 public:
  COleFrame(const CVantorControl& control, std::int32_t index);

  void MemberGetOLEType(Args& args, Value& result);
  void MemberGetProgID(Args& args, Value& result);
  void MemberGetMainUserTypeName(Args& args, Value& result);
  void MemberGetDataWidth(Args& args, Value& result);
  void MemberGetDataHeight(Args& args, Value& result);
  void MemberGetIconLabel(Args& args, Value& result);
  void MemberPutIconLabel(Args& args, Value& result);
  void MemberGetIconFileName(Args& args, Value& result);
  void MemberPutIconFileName(Args& args, Value& result);
  void MemberGetIconIndex(Args& args, Value& result);
  void MemberPutIconIndex(Args& args, Value& result);
  // Presentation: 0 width, 1 height, 2 horizontal, 3 vertical offset, in mm.
  template <int Which>
  void MemberGetPresentation(Args& args, Value& result);
  template <int Which>
  void MemberPutPresentation(Args& args, Value& result);
  void MemberGetDisplayAsIcon(Args& args, Value& result);
  void MemberPutDisplayAsIcon(Args& args, Value& result);
  void MemberGetAutoUpdate(Args& args, Value& result);
  void MemberPutAutoUpdate(Args& args, Value& result);
  void MemberGetLinkLock(Args& args, Value& result);
  void MemberPutLinkLock(Args& args, Value& result);
  void MemberGetLinkFileName(Args& args, Value& result);
  // A source the item refuses raises the item's code, which is also the last error.
  void MemberPutLinkFileName(Args& args, Value& result);
  void MemberGetLinkItemName(Args& args, Value& result);
  void MemberUpdateFromServer(Args& args, Value& result);
  void MemberBreakLink(Args& args, Value& result);
  void MemberGetVerbs(Args& args, Value& result);
  void MemberGetVerbCount(Args& args, Value& result);
  void MemberDoVerb(Args& args, Value& result);
  // Readable: the classes that read the object's data; else those that also write it.
  template <bool Readable>
  void MemberConvertList(Args& args, Value& result);
  void MemberConvert(Args& args, Value& result);
  void MemberActivateAs(Args& args, Value& result);
  void MemberSetExtent(Args& args, Value& result);
  void MemberDeactivate(Args& args, Value& result);
  // The embedded object's own members: nothing without an object.
  void MemberGetObject(Args& args, Value& result);
  // Percentages of the data size, width then height.
  void MemberZoom(Args& args, Value& result);
  // The frame fitted into a rectangle (left, top, width, height in mm); 0.
  void MemberZoomArea(Args& args, Value& result);
  void MemberGetSnapShot(Args& args, Value& result);
  void MemberGetSourceURL(Args& args, Value& result);
  void MemberPutSourceURL(Args& args, Value& result);
  void MemberGetFileNameStatus(Args& args, Value& result);
  void MemberPutFileNameStatus(Args& args, Value& result);
  void MemberGetClickableMap(Args& args, Value& result);
  void MemberPutClickableMap(Args& args, Value& result);
  void MemberGetEnableHyperlink(Args& args, Value& result);

 private:
  // The frame's client item; null when the frame is gone, is no longer an
  // embedded object or its item is not in the container.
  COelFrameInfo* GetItem() const;
  // The change a member is about to make starts an undo step of its own.
  void EndUndoStep() const;
};

class COleFramesObject final : public CDocumentChild {
 public:
  explicit COleFramesObject(const CVantorControl& control);
  void MemberGetCount(Args& args, Value& result);
  void MemberGetLastItem(Args& args, Value& result);
  void MemberGetActiveItem(Args& args, Value& result);
  void MemberItem(Args& args, Value& result);
  void MemberAdd(Args& args, Value& result);
  void MemberAddFromFile(Args& args, Value& result);
  void MemberIsOLEObject(Args& args, Value& result);
  void MemberIsOwnFile(Args& args, Value& result);
  void MemberIsOwnProgID(Args& args, Value& result);
  void MemberIsServerActive(Args& args, Value& result);
  void MemberCanFileLink(Args& args, Value& result);

 private:
  // What an insertion needs first: the control's container document, a
  // frame of the setup's kind allowed now (else its refusal is the last
  // error) and the name from the first argument, 32 characters at most.
  struct Insertion {
    Context c;
    CFrameController* frames = nullptr;
    ControlContainer* doc = nullptr;
    std::u16string name;
  };
  [[nodiscard]] bool BeginInsertion(Args& args, Insertion& out);
  // The item a creation made; without one the control's last error says why.
  [[nodiscard]] static COelFrameInfo* InsertedItem(Insertion& insertion, platform::HRESULT made);
};

// The word processor's own documents by file extension and by ProgID.
[[nodiscard]] bool IsOwnDocumentFile(std::u16string_view fileName);
[[nodiscard]] bool IsOwnDocumentProgID(std::u16string_view progId);

const platform::UvraClassInfo& OleFramesObjectClassInfo();

}  // namespace mavo::ovmavo

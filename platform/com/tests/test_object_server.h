#pragma once
// The object server the embedded-object tests insert (libmavotestobject.so):
// an object that keeps a colour and a text in its storage, draws itself as a
// metafile picture filled with the colour, and a control class that does the
// same. Tests drive it through ITestObject as a user would through the
// server's own window.

#include "platform/com/dispatch.h"
#include "platform/com/ole_object.h"
#include "platform/com/unknown.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mavo::platform::testobject {

inline constexpr char kModuleFileName[] = "libmavotestobject.so";
inline constexpr char kObjectProgId[] = "Mavo.TestObject.1";
inline constexpr char kControlProgId[] = "Mavo.TestControl.1";
inline constexpr CLSID kObjectClsid{0x3B5E9A10, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}};
inline constexpr CLSID kControlClsid{0x3B5E9A11, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}};
// A control without class information: it offers property notices only.
inline constexpr char kBareControlProgId[] = "Mavo.TestBareControl.1";
inline constexpr CLSID kBareControlClsid{0x3B5E9A14, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}};
// An object whose class prefers its picture as "OVSnapShot32" (a graphics
// stream in global memory, filled with the colour like the metafile).
inline constexpr char kSnapObjectProgId[] = "Mavo.TestSnapObject.1";
inline constexpr CLSID kSnapObjectClsid{0x3B5E9A16, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}};
// An object that asks to be active in place whenever it is shown.
inline constexpr char kVisibleObjectProgId[] = "Mavo.TestVisibleObject.1";
inline constexpr CLSID kVisibleObjectClsid{0x3B5E9A17, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}};
inline constexpr std::uint32_t kVisibleObjectMiscStatus = 0x100 | 0x80;
// Objects whose picture is drawn at half and at twice their own extent.
inline constexpr char kHalfPictureObjectProgId[] = "Mavo.TestHalfPictureObject.1";
inline constexpr CLSID kHalfPictureObjectClsid{0x3B5E9A18, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}};
inline constexpr char kDoublePictureObjectProgId[] = "Mavo.TestDoublePictureObject.1";
inline constexpr CLSID kDoublePictureObjectClsid{0x3B5E9A19, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}};
// A control of the maker's own kind: it answers the maker-private
// interface, is composed anew on every resize and asks to be active in place
// whenever it is shown. Given a new extent while in place, it asks its site
// for a place twice as wide, as such controls do.
// An object of the class the editor gives grab handles while it is up in
// place (the class another program's object of that kind registers).
inline constexpr char kGrabHandleObjectProgId[] = "Mavo.TestGrabHandleObject.1";
inline constexpr CLSID kGrabHandleObjectClsid{0x4D41564F, 0x4748, 0x0001, {0x80, 0, 0, 0, 0, 0, 0, 0x47}};
inline constexpr char kPrivateControlProgId[] = "Mavo.TestPrivateControl.1";
inline constexpr CLSID kPrivateControlClsid{0x3B5E9A1A, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}};
inline constexpr std::uint32_t kPrivateControlMiscStatus = 0x20000 | 0x100 | 0x80 | 0x1;
// The control's events: "Clicked"(Button, Count) and "Recoloured"().
inline constexpr IID kEventIid{0x3B5E9A15, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}};
inline constexpr std::int32_t kClickedEvent = 7;
inline constexpr std::int32_t kRecolouredEvent = 9;
// The property whose change the controls announce.
inline constexpr std::int32_t kColourProperty = 3;
// The ambient property a control asks its container for on Edit.
inline constexpr char16_t kAmbientName[] = u"BackColor";
inline constexpr GUID kLibId{0x3B5E9A12, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}};
// Inside-out: a show verb activates it in place.
inline constexpr std::uint32_t kObjectMiscStatus = 0x80;
inline constexpr std::uint32_t kControlMiscStatus = 0x20000 | 0x4000;
inline constexpr char16_t kContentsStreamName[] = u"Contents";
inline constexpr std::uint32_t kNewColour = 0x0000FF00;
inline constexpr std::int32_t kNewWidth = 3000;
inline constexpr std::int32_t kNewHeight = 1500;
// Verbs above this fail.
inline constexpr std::int32_t kLastVerb = 1;

// The web controls the HTML converter makes and reads: each keeps the
// properties it is given, by name or by dispatch id, and answers them back
// (a string property never set answers an empty string).
struct WebControlClass {
  const char* progId;
  CLSID clsid;
  const char* typeName;
};
inline constexpr WebControlClass kWebControls[] = {
    {"OV.PictureCtrl.1", {0x3B5E9A20, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}}, "Mavo Test Picture"},
    {"OV.MovieCtrl.1", {0x3B5E9A21, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}}, "Mavo Test Movie"},
    {"OV.ImitatePlugInCtrl.1", {0x3B5E9A22, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}},
     "Mavo Test Plug-in"},
    {"OV.ImitateJavaCtrl.1", {0x3B5E9A23, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}},
     "Mavo Test Applet"},
    {"OV.ImitateMarqueeCtrl.1", {0x3B5E9A24, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}},
     "Mavo Test Marquee"},
};
// The names the web controls answer and the ids they take for them.
inline constexpr std::int32_t kFirstNamedProperty = 100;
inline constexpr const char16_t* kWebControlNames[] = {u"FileName", u"Picture", u"AutoStart", u"MovieWindowSize",
                                                       u"PlayCount"};
// The picture control's own method that loads its file.
inline constexpr std::int32_t kPictureFileMethod = 3;

class ITestObject : public IUnknown {
 public:
  static constexpr IID kIid{0x3B5E9A13, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}};
  // An edit in the server: new colour, data-change and view-change notices.
  virtual void Edit(std::uint32_t colour) = 0;
  virtual std::uint32_t Colour() = 0;
  virtual void SetObjectExtent(std::int32_t width, std::int32_t height) = 0;
  virtual std::int32_t LastVerb() = 0;
  // Whether the last verb came with a position rectangle.
  virtual bool LastVerbHadPosition() = 0;
  virtual bool HasClientSite() = 0;
  virtual int SaveCount() = 0;
  // 0 not in place, 1 active in place, 2 with its user interface.
  virtual int InPlaceState() = 0;
  // Whether the open verb shows it in the server's own window; the user
  // closes that window (the container is told either way).
  virtual bool OwnWindowShown() = 0;
  virtual void CloseOwnWindow() = 0;
  // A control fires one of its events into every advised sink: the sinks'
  // last answer, or CONNECT_E_NOCONNECTION when none is advised.
  virtual HRESULT FireEvent(std::int32_t id, std::int32_t first, std::int32_t second) = 0;
  // A control asks its property-notify sinks whether the colour may change
  // and, when they allow it, changes it and tells them: S_OK when changed,
  // S_FALSE when refused, CONNECT_E_NOCONNECTION without a sink.
  virtual HRESULT ChangeColourProperty(std::uint32_t colour) = 0;
  // The number of event and property-notify sinks advised on the control.
  virtual int EventSinkCount() = 0;
  virtual int NotifySinkCount() = 0;
  // The container's ambient property of that name through the client site's
  // dispatch: S_OK with its value, else the error.
  virtual HRESULT AskAmbient(std::u16string_view name, std::int32_t* value) = 0;
  // The names its container last gave it: container "|" document.
  virtual std::u16string HostNames() = 0;
  // Active in place, it asks its site to stand at the rectangle (window
  // coordinates), as a user dragging its border in its own window: the
  // site's answer, E_UNEXPECTED when not in place.
  virtual HRESULT RequestPosition(const PositionRect& position) = 0;
  // The position its site last gave it (SetObjectRects); empty before any.
  virtual PositionRect GivenPosition() = 0;

 protected:
  ~ITestObject() = default;
};

// What a test sets of the private control and reads of what its container did.
class IPrivateControlTest : public IUnknown {
 public:
  static constexpr IID kIid{0x3B5E9A1B, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}};
  // What its private interface answers from now on.
  virtual void SetPrivateState(bool busy, std::int32_t status, std::u16string_view name) = 0;
  // How often the private interface was asked for, and the references held on it now.
  virtual int PrivateQueries() = 0;
  virtual int PrivateReferences() = 0;
  // Whether its container still held the private interface when it last closed the control.
  virtual bool PrivateHeldAtClose() = 0;
  // Every extent it took, in order.
  virtual std::vector<std::pair<std::int32_t, std::int32_t>> ExtentsTaken() = 0;

 protected:
  ~IPrivateControlTest() = default;
};

// The drawing control figures are edited with: its members by name, its
// events on the default source interface. Its class information lists each
// event's name as the host must find it, beside names that only look alike
// ("insertFigure", "InsertFigures") under other ids.
inline constexpr char kDrawingControlProgId[] = "OV.DrawingCtrl.1";
inline constexpr CLSID kDrawingControlClsid{0x3B5E9A30, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}};
inline constexpr IID kDrawingEventIid{0x3B5E9A31, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}};
inline constexpr const char16_t* kDrawingEventNames[36] = {
    u"AfterDeleteFigure", u"BeforeDeleteFigure", u"AfterModifyFigure", u"BeforeModifyFigure", u"InsertFigure",
    u"PageButtonClick", u"PlaneButtonClick", u"RatioButtonClick", u"RightButtonDown", u"LeftButtonUp",
    u"MouseMoveDevice", u"AfterDuplicateFigure", u"BeforeDuplicateFigure", u"AfterMoveFigure", u"BeforeMoveFigure",
    u"CopyFigure", u"PasteFigure", u"AfterGroupFigure", u"BeforeGroupFigure", u"AfterUngroupFigure",
    u"BeforeUngroupFigure", u"BeginUngroup", u"EndUngroup", u"Select", u"AfterChangeFigureIndex",
    u"BeforeChangeFigureIndex", u"AfterChangeFigure", u"BeforeChangeFigure", u"PreSelectFigure", u"RequestDropFigure",
    u"QuerySnapPoint", u"InformDragStatus", u"ErrorEvent", u"QueryPastePoint", u"MiddleButtonUp", u"MiddleButtonDown"};
// Event n has member id kDrawingEventBase + 7 * n.
inline constexpr std::int32_t kDrawingEventBase = 500;

// What a test does as the user of the drawing control, and what the control
// was told. Member names are recorded as called: an object's own members
// with its path ("Panes.item.Zoom"), a put with "=" after the name.
class IDrawingControlTest : public IUnknown {
 public:
  static constexpr IID kIid{0x3B5E9A32, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}};
  // The event fired into every advised sink: the last sink's answer, or
  // CONNECT_E_NOCONNECTION when none is advised.
  virtual HRESULT Fire(int event, const std::vector<DispValue>& args) = 0;
  // A figure list as the "Before" events pass it: "Count" and the 1-based "Indexes".
  virtual DispObject NewFigureList(const std::vector<std::int16_t>& indexes) = 0;
  // What the control answers to GetEditMode, IsChangeablePage, range.Count and EditSetup's four.
  virtual void SetEditMode(std::int16_t mode) = 0;
  virtual void SetChangeablePage(std::int16_t on) = 0;
  virtual void SetSelectionCount(std::int16_t count) = 0;
  virtual void SetEditSetup(std::int16_t round, std::int16_t circle, std::int16_t ellipse, std::int16_t select) = 0;
  // A member the control no longer knows by name (at any depth).
  virtual void ForgetName(std::u16string_view name) = 0;
  // A call of that path throws: std::bad_alloc, or another exception.
  virtual void ThrowOn(std::u16string_view path, bool memory) = 0;
  virtual std::vector<std::u16string> Calls() = 0;
  // The arguments of the last call or put of that path; empty when never made.
  virtual std::vector<DispValue> LastArgs(std::u16string_view path) = 0;
  virtual int EventSinkCount() = 0;
  // Live objects of the control (itself, its panes, ranges, setups and lists).
  virtual int LiveObjects() = 0;

 protected:
  ~IDrawingControlTest() = default;
};

}  // namespace mavo::platform::testobject

#pragma once
// The object server the embedded-object tests insert (libmavotestobject.so):
// an object that keeps a colour and a text in its storage, draws itself as a
// metafile picture filled with the colour, and a control class that does the
// same. Tests drive it through ITestObject as a user would through the
// server's own window.

#include "platform/com/unknown.h"

#include <cstdint>

namespace mavo::platform::testobject {

inline constexpr char kModuleFileName[] = "libmavotestobject.so";
inline constexpr char kObjectProgId[] = "Mavo.TestObject.1";
inline constexpr char kControlProgId[] = "Mavo.TestControl.1";
inline constexpr CLSID kObjectClsid{0x3B5E9A10, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}};
inline constexpr CLSID kControlClsid{0x3B5E9A11, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}};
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

 protected:
  ~ITestObject() = default;
};

}  // namespace mavo::platform::testobject

#pragma once
// The interfaces a host meets on the editor control besides automation: the
// event sink it implements, the connection through which the control fires to
// it, and the embedding through which a container gives the control its window.
// Header-only, so that a host can include it without linking the module.

#include "platform/com/unknown.h"
#include "platform/window/window_types.h"

#include <cstdint>

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::ovmavo {

// The host's sink of the control's events. Called synchronously with the
// arguments in declaration order; a by-reference argument may be changed in
// place, and the control reads it back when the call returns.
class IOVMavoEvents : public platform::IUnknown {
 public:
  static constexpr platform::IID kIid{0x9C41D2E7, 0x35A0, 0x4B8E, {0x91, 0x6F, 0x0E, 0x27, 0xC4, 0x58, 0xB3, 0x12}};
  [[nodiscard]] virtual platform::HRESULT Invoke(std::int32_t dispid, platform::MacroValueRecord* args, std::uint32_t count) = 0;

 protected:
  ~IOVMavoEvents() = default;
};

// The control's connection point for IOVMavoEvents.
class IOVMavoEventSource : public platform::IUnknown {
 public:
  static constexpr platform::IID kIid{0x2B7F90C3, 0xE6D4, 0x4A19, {0x8C, 0x3D, 0x71, 0x05, 0xAF, 0x62, 0x9E, 0x44}};
  // Keeps a reference to the sink; the cookie names the connection.
  [[nodiscard]] virtual platform::HRESULT Advise(IOVMavoEvents* sink, std::uint32_t* cookie) = 0;
  [[nodiscard]] virtual platform::HRESULT Unadvise(std::uint32_t cookie) = 0;

 protected:
  ~IOVMavoEventSource() = default;
};

// What a container does with the control: give it its window, and list the
// engine objects the control holds (for diagnostics).
class IOVMavoEmbedding : public platform::IUnknown {
 public:
  static constexpr platform::IID kIid{0x6E0A4F85, 0x1D92, 0x4C3B, {0xA7, 0x58, 0x93, 0xE1, 0x0B, 0x6C, 0x2F, 0xD0}};
  // Creates the control window as a child of parent over rect (parent client
  // coordinates); E_FAIL when the window cannot be made.
  [[nodiscard]] virtual platform::HRESULT CreateControlWindow(platform::HWND parent, platform::WindowRect rect,
                                                platform::HWND* out) = 0;
  // Calls visit once per engine object present, in creation order.
  virtual void ListEngineObjects(void (*visit)(const char* name, void* context), void* context) = 0;

 protected:
  ~IOVMavoEmbedding() = default;
};

// Notifications a container sends the control about its displays.
class IOVMavoNotify : public platform::IUnknown {
 public:
  static constexpr platform::IID kIid{0x4D1C7B92, 0x8A3E, 0x4F60, {0xB5, 0x2D, 0x6C, 0x19, 0xE8, 0x7A, 0x03, 0xF4}};
  // 11 and 13 refresh the active pane with its rulers and sheet, 14 every
  // pane; other codes do nothing. Answers S_OK, or the error a refresh raised.
  [[nodiscard]] virtual platform::HRESULT Notify(std::int32_t code) = 0;
  [[nodiscard]] virtual platform::HRESULT NotifyReserved1() = 0;  // E_NOTIMPL
  [[nodiscard]] virtual platform::HRESULT NotifyReserved2() = 0;  // E_NOTIMPL

 protected:
  ~IOVMavoNotify() = default;
};

}  // namespace mavo::ovmavo

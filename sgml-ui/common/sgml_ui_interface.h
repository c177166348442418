#pragma once
// The user-interface object of the SGML modules ("OV.SGMLUI"): the library
// object opens every SGML dialog and window through it. Slots in their order
// after the three base slots; a new string is freed with FreeWideString.

#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {
class ISGMLLibrary;
}

namespace mavo::sgml {

inline constexpr char kSGMLUIProgId[] = "OV.SGMLUI";
// {32A0F14C-13E2-11D1-A162-00C04FDB64B2}
inline constexpr platform::CLSID kSGMLUIClsid{0x32A0F14C, 0x13E2, 0x11D1,
                                              {0xA1, 0x62, 0x00, 0xC0, 0x4F, 0xDB, 0x64, 0xB2}};

class ISGMLUserInterface : public platform::IUnknown {
 public:
  // {8CB8F154-4DBE-11D0-9673-00C04FD5EDA4}
  static constexpr platform::IID kIid{0x8CB8F154, 0x4DBE, 0x11D0, {0x96, 0x73, 0x00, 0xC0, 0x4F, 0xD5, 0xED, 0xA4}};

  // 3-21.
  virtual void SetLibrary(ovmavo::ISGMLLibrary* library) = 0;
  virtual std::int32_t PreTranslateMessage(const platform::MSG* msg) = 0;
  virtual std::int32_t ReservedC() = 0;
  virtual char16_t* EditTagAttributes(const char16_t* element, const char16_t* attributes) = 0;
  virtual std::int32_t ShowEntityText(const char16_t* entity) = 0;
  virtual std::int32_t CreatePalette(platform::HWND owner, std::int32_t mode) = 0;
  virtual std::int32_t EditEntityDeclarations() = 0;
  virtual void ShowPalette() = 0;
  virtual void HidePalette() = 0;
  virtual void HideErrorList() = 0;
  virtual std::int32_t IsPaletteVisible() = 0;
  virtual std::int32_t EditDSF() = 0;
  virtual std::int32_t MaintainDatabase() = 0;
  virtual std::int32_t EditSystemSettings(std::int32_t flags, std::int32_t* result) = 0;
  virtual std::int32_t ShowDocumentStructure() = 0;
  virtual std::int32_t ShowErrorList(std::int16_t kind, platform::HWND owner) = 0;
  virtual char16_t* SelectDocumentType(const char16_t* doctype, char16_t** info, std::int32_t offer,
                                       const char16_t* extra, std::int32_t autoAccept) = 0;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;

 protected:
  ~ISGMLUserInterface() = default;
};

}  // namespace mavo::sgml

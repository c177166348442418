#pragma once
// Dialog templates as data: each module keeps a table of its dialogs (made
// by tools/gen-dialog-templates from the module's checked-in list), every
// dialog with its size in dialog units and its controls, each with its
// class, id, style, text and rectangle. A control of no window class is
// hosted by its class id.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/com/guid.h"

namespace mavo::platform {

struct DialogItemTemplate {
  std::string_view className;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", ...; empty with clsid
  std::int32_t id = 0;
  std::uint32_t style = 0;
  std::u16string_view text;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t cx = 0;
  std::int16_t cy = 0;
  const CLSID* clsid = nullptr;
};

struct DialogTemplate {
  std::int32_t id = 0;
  std::u16string_view title;
  std::int16_t cx = 0;
  std::int16_t cy = 0;
  std::uint32_t style = 0;
  std::span<const DialogItemTemplate> items;
};

// The template of id in a module's table; null when the table lacks it.
[[nodiscard]] inline const DialogTemplate* FindDialogTemplate(std::span<const DialogTemplate> table, std::int32_t id) {
  for (const DialogTemplate& t : table) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

}  // namespace mavo::platform

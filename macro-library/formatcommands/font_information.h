#pragma once
// The font information objects the dialogs and the tool box's font boxes
// list faces from: one factory and three lists (Japanese, Roman, all faces)
// made once through the macro engine and shared until the system's fonts
// change; the list of a face's style names; the file-history menu builder
// the menu scripts reach through here. One state for the process, held with
// a reference of its own in each slot.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// The font-kind flags each list is made with, passed to the outside
// component as they stand.
inline constexpr std::int32_t kJapaneseFontFlags = 59935;  // 0xEA1F
inline constexpr std::int32_t kAnsiFontFlags = 5151;       // 0x141F
inline constexpr std::int32_t kAllFontFlags = 65055;       // 0xFE1F

enum class FontInfoKind : std::uint8_t { kJapanese, kAnsi, kAll };

// The kind's list, made (with the factory when needed) on first use;
// borrowed. A creation that fails raises for the calling script.
[[nodiscard]] platform::IUvraObject* GetFontInformation(FontInfoKind kind);
// The list's styles of the flags, added to the list object in index order.
void FillFontStyleList(platform::IUvraObject* fontInfo, std::int32_t flags, platform::IUvraObject* list);
// Every window told the fonts changed, the three lists let go (the factory
// and the font history stay), the tool box's font list to be filled again.
void OnFontChanged();

// The unload release: the factory, the all, Roman and Japanese lists, in
// this order (the font history object follows in its own room's release).
void ReleaseFontInformationObjects();

// Binds GETJFONTINFOBJ, GETAFONTINFOBJ, GETFONTINFOBJ, ENTRYFONTSTYLELIST,
// ONFONTCHANGED and MAVOCREATEFILELIST (and their dialog aliases).
void BindFontInformationFunctions();

}  // namespace mavo::mavolib

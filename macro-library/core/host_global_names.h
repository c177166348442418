#pragma once
// The host's global objects by the names the library asks for them
// (GetGlobalObject), in one place for every room.

namespace mavo::mavolib {

inline constexpr char16_t kHostApplication[] = u"Application";
inline constexpr char16_t kHostWindows[] = u"Windows";
inline constexpr char16_t kHostWindow[] = u"Window";
inline constexpr char16_t kHostDocument[] = u"Document";
inline constexpr char16_t kHostMacroEngine[] = u"MacroEngine";
inline constexpr char16_t kHostRegistry[] = u"Registry";
inline constexpr char16_t kHostDialogs[] = u"Dialogs";
inline constexpr char16_t kHostProjects[] = u"Projects";
inline constexpr char16_t kHostStatusBar[] = u"StatusBar";
inline constexpr char16_t kHostMenuBars[] = u"MenuBars";
inline constexpr char16_t kHostToolBars[] = u"ToolBars";
inline constexpr char16_t kHostWorkPlace[] = u"WorkPlace";
inline constexpr char16_t kHostTimers[] = u"Timers";
inline constexpr char16_t kHostDebugDialogs[] = u"DebugDialogs";
inline constexpr char16_t kHostMavoStatus[] = u"MavoStatus";

}  // namespace mavo::mavolib

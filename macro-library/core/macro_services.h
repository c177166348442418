#pragma once
// Running macros by name: the system macros (one collection object, made on
// first use) and the current document's macros, with the host's macro and
// document stacks kept right whatever the run does; the automatic macros of
// start-up, new documents, closing, a document's "AutoLoad" and the start-up
// macro file, with the switches the command line sets.

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
}
namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

using platform::IUvraObject;

inline constexpr std::int32_t kMessageNoSuchMacro = 0x1032413;
inline constexpr std::int32_t kMessageAskAutoLoad = 0x1030859;
inline constexpr std::int32_t kMessageStartupFileUnusable = 0x10307D8;
inline constexpr std::int32_t kRecordRunSystemMacro = 1532;
inline constexpr std::int32_t kRecordRunDocumentMacro = 1528;
inline constexpr std::int32_t kMacroStackSystem = 1;
inline constexpr std::int32_t kMacroStackDocument = 2;

enum AutoMacroKind : std::int32_t {
  kAutoNone = 0, kAutoNew = 1, kAutoExec = 2, kAutoQuit = 3, kAutoExit = 4, kAutoLoad = 5,
  kAutoExecThenLoad = 11, kAutoStartupFile = 100,
};

// The system macro collection, borrowed; null when it cannot be made.
[[nodiscard]] IUvraObject* GetSystemMacros();
// The collection when it was made, else null (nothing is made).
[[nodiscard]] IUvraObject* GetSystemMacrosIfMade();
// The library object's destruction lets it go.
void ReleaseSystemMacros();
// The system collection with its file loaded when it has none yet.
[[nodiscard]] IUvraObject* LoadedSystemMacros();

// The bodies of MAVO_RUNSMAC and MAVO_RUNDMAC: (macro or name, show flag).
void RunSystemMacroByName(automation::MacroArgList& args, automation::MacroValue& result);
void RunDocumentMacroByName(automation::MacroArgList& args, automation::MacroValue& result);
// One document macro with its stack entries; an empty name is the macro's.
void RunDocumentMacro(IUvraObject* macro, std::u16string name);
void RunAutoMacro(std::int32_t kind);
// 1 when the object's default member answered text, 0 when it raised (the
// error cleared).
[[nodiscard]] std::int32_t CallDefaultMemberChecked(IUvraObject* object, const char16_t* text);

// The automatic macro running now (0 none).
[[nodiscard]] std::int32_t RunningAutoMacroKind();
void SetRunningAutoMacroKind(std::int32_t kind);
// The command line's switches, one setter each.
void SetAutoMacroOffAtStartup(std::int32_t value);
void SetAutoMacroOff(std::int32_t value);
void SetAutoLoadMessageOffAtStartup(std::int32_t value);
void SetAutoLoadMessageOff(std::int32_t value);
void SetStartupMacroFile(const std::u16string& file);
[[nodiscard]] std::int32_t AutoMacroOff();
[[nodiscard]] std::int32_t AutoLoadMessageOff();

void BindMacroServiceFunctions();

}  // namespace mavo::mavolib

#pragma once
// The menu file and the tool-box file examined as they are opened: from
// this product, version 8, brought up to the current minor version by
// adding what the system project has and they lack; a second-revision
// tool-box file raised to the third. With them the routines that move tool
// bars and menu bars between the system project, the host's live bars and
// the user's file. A project goes by its holder: a routine that reopens it
// (to write, then back to its read-only state) leaves the new project in
// the holder.

#include <cstdint>
#include <string_view>

#include "platform/macro/macro_records.h"

namespace mavo::automation {
class MacroValue;
class MacroObjectRef;
}  // namespace mavo::automation

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

inline constexpr std::int32_t kProjectKindMenu = 1;
inline constexpr std::int32_t kProjectKindToolBox = 2;
inline constexpr std::int32_t kCurrentFileVersion = 0x80002;

inline constexpr std::uint32_t kMessageNotToolBoxFile = 0x010321A4;
inline constexpr std::uint32_t kMessageToolBoxVersion = 0x010321A2;
inline constexpr std::uint32_t kMessageToolBoxUpdateFailed = 0x010321A5;

// 0 or the message number of what is wrong with the file.
[[nodiscard]] std::int32_t CheckToolBoxFileVersion(automation::MacroValue& project, bool update);
[[nodiscard]] std::int32_t CheckMenuFileVersion(automation::MacroValue& project, std::int32_t caller, bool update);
// File result codes.
[[nodiscard]] std::int32_t RaiseFileRevision(automation::MacroValue& project, std::int32_t kind);
[[nodiscard]] std::int32_t ReopenProjectFile(automation::MacroValue& project, std::int32_t kind, std::int32_t wanted);
[[nodiscard]] std::int32_t UpdateFileVersion(automation::MacroValue& project, std::int32_t kind,
                                             const platform::MacroValueRecord& systemCaption,
                                             automation::MacroValue& fileCaption, std::int32_t newVersion,
                                             std::int32_t oldVersion);
[[nodiscard]] std::int32_t ConvertOldToolBoxSettings(automation::MacroValue& project, automation::MacroValue& fileCaption);
[[nodiscard]] std::int32_t ConvertOldMenuSettings(automation::MacroValue& project,
                                                  const platform::MacroValueRecord& systemCaption,
                                                  automation::MacroValue& fileCaption);
[[nodiscard]] std::int32_t AddMenuBarElementFromSystem(platform::IUvraObject* project, std::u16string_view name,
                                                       std::int32_t kind);
[[nodiscard]] std::int32_t AddToolBarFromSystem(automation::MacroValue& project, automation::MacroValue& fileCaption,
                                                const platform::MacroValueRecord& systemEntry, std::u16string_view name);
[[nodiscard]] std::int32_t WriteToolBarToProject(automation::MacroValue& project, std::u16string_view name,
                                                 automation::MacroValue& fileCaption);
[[nodiscard]] std::int32_t ReadToolBarFromProject(std::u16string_view name, automation::MacroObjectRef& bar,
                                                  automation::MacroValue& project, std::int32_t source,
                                                  automation::MacroValue& fileCaption);
[[nodiscard]] std::int32_t ReadVisibleToolBars(automation::MacroValue& project, automation::MacroValue& fileCaption);
void CreateDefaultToolBar(std::u16string_view name, automation::MacroObjectRef& bar, automation::MacroValue& fileCaption);
// The key of the first entry whose "Name" equals name, -1 when none.
[[nodiscard]] std::int32_t FindIndexByName(const platform::MacroValueRecord& list, std::u16string_view name);
// 1 when the caption's "Status" went to the host's tool bars.
std::int32_t SetDemandStatusFromSettings(const platform::MacroValueRecord& fileCaption);

// The flags the update sets for the registration check to read and clear.
[[nodiscard]] bool TakeMenuFileUpdated();
[[nodiscard]] bool TakeToolBoxFileUpdated();
void ClearToolBoxFileUpdated();
void ResetProjectFileFlags();

// The checks' names (TBX_ISTBXFILE is the tool-box file's) and the start-up's
// slots for reopening and saving a settings file.
void BindProjectFileChecks();

}  // namespace mavo::mavolib

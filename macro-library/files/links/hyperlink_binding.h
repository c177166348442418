#pragma once
// The hyperlink library bound by entry name: its texts crossed as Shift-JIS
// (a text the code page cannot hold is refused, never cut), the browse
// context each window keeps in "xovBrowseContext", the caret saved with a
// history entry and put back, and the typed URLs. The library loads from the
// program folder only; without it (or an entry) every call answers 0, null
// or empty.

#include <cstdint>
#include <optional>
#include <string>

namespace mavo::automation {
class MacroObjectRef;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::platform {
class IUvraObject;
}  // namespace mavo::platform

namespace mavo::mavolib {

// One history entry's texts, converted; a text the library gave none of is
// empty.
struct LinkEntryTexts {
  std::u16string name, location, title;
};

// A text handed to the library: none stands for its null.
using LinkText = std::optional<std::u16string>;

// The host's current window (the collection and the window in the two
// holders); null when there is none.
platform::IUvraObject* CurrentLinkWindow(automation::MacroObjectRef& windows, automation::MacroObjectRef& current);
[[nodiscard]] std::int32_t GetApplicationWindowHandle();
[[nodiscard]] bool IsCurrentLinkTarget(std::uint32_t context, const LinkText& name, const LinkText& location,
                                       const LinkText& title);
void AddHistoryEntry(const std::u16string& name, const std::u16string& title, std::uint32_t context);
[[nodiscard]] std::int32_t NavigateToReference(const LinkText& target, const LinkText& location,
                                               std::int32_t window, std::uint32_t flags, std::uint32_t context);
[[nodiscard]] std::int32_t NavigateToPosition(std::uint32_t entry, std::int32_t window, std::uint32_t context);
void NotifyNavigated(std::int32_t window, std::uint32_t context, const std::u16string& name,
                     const std::u16string& location, const std::u16string& title);
// 1 for a context that is not live, else the library's answer.
[[nodiscard]] std::int32_t DeleteBrowseContextIfAny(std::uint32_t context);
void SetWindowBrowseContext(std::uint32_t context);
void GetCurrentDocumentNameAndTitle(std::u16string& name, std::u16string& title);
void SaveCaretPosition(std::uint32_t context);
void RestoreCaretPosition(std::uint32_t context);
[[nodiscard]] std::int32_t AssistInputURL(const std::u16string& typed, std::u16string& completed);
// A 1-based array of the typed URLs, the oldest first; empty when none.
void GetInputURLList(automation::MacroValue& out);
[[nodiscard]] std::int32_t RegisterInputURL(const std::u16string& url);

// 0 when the library is not there.
[[nodiscard]] std::uint32_t CreateBrowseContext();
[[nodiscard]] bool IsLiveBrowseContext(std::uint32_t context);
[[nodiscard]] std::int32_t NavigateListOf(std::uint32_t context);
[[nodiscard]] std::int32_t CurrentEntryOf(std::int32_t list);
// False when the list's count was not delivered.
[[nodiscard]] bool EntryCountOf(std::int32_t list, std::int32_t& count);
[[nodiscard]] LinkEntryTexts EntryOf(std::int32_t list, std::int32_t entry);
// The context of a start-up option, 0 when it carries none; the target text.
[[nodiscard]] std::uint32_t SplitLinkOption(const std::u16string& option, std::u16string& target);

// The library image let go and its handle cleared (a release step).
void ReleaseHyperlinkLibrary();
void ResetHyperlinkBindingForTests();

void BindHyperlinkBindingFunctions();

}  // namespace mavo::mavolib

#pragma once
// Option providers by their id: a registered class answering the provider
// interface, or a plug-in library with the seven entry points that the
// library wraps. Only ids listed under the machine's provider key are taken,
// and a plug-in library only by an absolute path.

#include <string>

namespace mavo::sgml {

class ISGMLOptionProvider;

inline constexpr char kOptionProviderKey[] = "Software\\Orvane\\SGML\\2.0\\Env\\OptionProvider";
inline constexpr char kProviderLibraryValue[] = "Library";
inline constexpr char kProviderQueryValue[] = "Query";

// The plug-in library's entry points.
inline constexpr char kOpenOptionListEntry[] = "OVSGMLOpenOptionList";
inline constexpr char kCloseOptionListEntry[] = "OVSGMLCloseOptionList";
inline constexpr char kGetOptionStringEntry[] = "OVSGMLGetOptionString";
inline constexpr char kGetProviderNameEntry[] = "OVSGMLGetProviderName";
inline constexpr char kGetQueryStringEntry[] = "OVSGMLGetQueryString";
inline constexpr char kCountOptionStringEntry[] = "OVSGMLCountOptionString";
inline constexpr char kSelectOptionEntry[] = "OVSGMLSelectOption";

// One reference for the caller, or null.
ISGMLOptionProvider* CreateOptionProvider(const std::u16string& providerId);
// Whether the machine's provider key lists the id.
bool IsListedOptionProvider(const std::u16string& providerId);

}  // namespace mavo::sgml

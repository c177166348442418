/*
 * Opens one section of the user's settings and converts its values on request. Open has
 * ReadUserSettingsSection fill a fresh runtime array, keeps it in sectionValue_ and points
 * section_ at the values inside. The getters look a record up there by name or position and pass
 * it to Converted, which turns a missing value or a failed conversion into 0. As section_ only
 * borrows from sectionValue_, the two must change together.
 */
#include "editor-control/common/user_settings.h"

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/user_settings_section.h"
#include "platform/macro/macro_runtime.h"

#include <new>
#include <string>

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;
using platform::MacroValueRecord;

// Accepts null, so the answer of a lookup can be passed straight in.
bool IsArray(const MacroValueRecord* v) {
  return v && platform::MacroTypeOf(v->tag) == platform::kMacroArray;
}

// Converts a found value with the runtime into out; a raised error or a lack
// of memory means the value could not be read, and out is left alone.
template <typename T, typename Convert>
int Converted(const MacroValueRecord* found, T& out, Convert convert) {
  if (!found) return 0;
  try {
    // Converts into a local first, so that an error raised halfway cannot leave out partly
    // changed.
    T value{};
    convert(platform::MacroRoutinesFor(found->tag), *found, value);
    out = value;
    return 1;
  } catch (const platform::MacroRuntimeError&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

void ToLong(const platform::MacroTypeRoutines& r, const MacroValueRecord& v, std::int32_t& out) { out = r.toLong(v); }
void ToDouble(const platform::MacroTypeRoutines& r, const MacroValueRecord& v, double& out) { out = r.toDouble(v); }
void ToText(const platform::MacroTypeRoutines& r, const MacroValueRecord& v, automation::MacroStringRef& out) {
  r.toString(v, out);
}

}  // namespace

// Defined here because the header only declares MacroValue, and the unique_ptr needs the full type
// to delete it.
CUserSettings::CUserSettings() = default;
CUserSettings::~CUserSettings() = default;

int CUserSettings::Open(std::u16string_view section) {
  std::u16string path(kUserSettingsPath);
  path += section;
  // The limit counts the root's 15 characters too, which leaves 240 for the section.
  if (path.size() > kMaxUserSettingsPath) return 0;
  // The read goes into a new value, so that a failure up to here keeps the previous section open.
  std::unique_ptr<MacroValue> value(new (std::nothrow) MacroValue());
  if (!value) return 0;
  try {
    if (ReadUserSettingsSection(path, *value) != 0) return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  // Frees the old array, into which section_ still points, so section_ must be set anew before
  // anything reads it. From here the previous section is gone, even if the path is not found in
  // the new array.
  sectionValue_ = std::move(value);
  const MacroValueRecord* found = IsArray(sectionValue_.get())
                                      ? platform::MacroArrayFindKey(*sectionValue_, path)
                                      : nullptr;
  section_ = IsArray(found) ? found : nullptr;
  return section_ ? 1 : 0;
}

// The record belongs to the open section and is good only until another section replaces it.
const MacroValueRecord* CUserSettings::FindByName(std::u16string_view name) const {
  return section_ ? platform::MacroArrayFindKey(*section_, name) : nullptr;
}

const MacroValueRecord* CUserSettings::FindAt(std::int32_t position) const {
  return section_ ? platform::MacroArrayFindIndex(*section_, position) : nullptr;
}

int CUserSettings::GetInteger(std::u16string_view name, std::int32_t& out) const {
  return Converted(FindByName(name), out, ToLong);
}

int CUserSettings::GetDouble(std::u16string_view name, double& out) const {
  return Converted(FindByName(name), out, ToDouble);
}

int CUserSettings::GetString(std::u16string_view name, automation::MacroStringRef& out) const {
  return Converted(FindByName(name), out, ToText);
}

int CUserSettings::GetIntegerAt(std::int32_t position, std::int32_t& out) const {
  return Converted(FindAt(position), out, ToLong);
}

int CUserSettings::GetStringAt(std::int32_t position, automation::MacroStringRef& out) const {
  return Converted(FindAt(position), out, ToText);
}

}  // namespace mavo::ovmavo

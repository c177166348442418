#pragma once
// The host's Registry object: settings moved as keyed arrays over the
// platform's settings store. A key path that begins with a backslash lives
// below the current user's maker key "Software\Orvane"; one that begins with
// a root's name ("HKEY_LOCAL_MACHINE\") addresses that root. Keys and value
// names compare without regard to case.
//
// A read raises when the key is missing or one of its values cannot be read
// (a value of a type the host never writes). Values: a long is a 32-bit value,
// a text a string (a text the code page cannot hold, binary UTF-16 units), a list a multi-string of its elements' texts; a value named
// by a decimal number is the element of that index. The Bin writes replace the
// key's values, the plain ones set only those given, the Ex forms nest each
// subkey as a "\Name" element.

#include <functional>
#include <string>
#include <string_view>

#include "host/script/host_object.h"
#include "platform/macro/macro_records.h"

namespace mavo::host {

// A value a body owns until it hands it over or goes.
struct OwnedValue {
  MacroValueRecord value{platform::kTagEmpty, 0, {}};
  OwnedValue() = default;
  OwnedValue(const OwnedValue&) = delete;
  OwnedValue& operator=(const OwnedValue&) = delete;
  ~OwnedValue();
};

// Where the objects tell what they were asked to do.
using HostNote = std::function<void(std::string)>;

// A new Registry object with one reference for the caller.
HostObject* MakeRegistryObject(HostNote note);

// The values of a key as the Bin and plain reads give them, into out (taken
// as holding nothing); raises as those reads do.
void ReadRegistryValues(std::u16string_view key, MacroValueRecord& out);
// Writes values (an array) into the key, made when missing; replace drops the
// values the array does not hold.
void WriteRegistryValues(std::u16string_view key, const MacroValueRecord& values, bool replace);
// Whether the key exists.
[[nodiscard]] bool RegistryKeyExists(std::u16string_view key);

}  // namespace mavo::host

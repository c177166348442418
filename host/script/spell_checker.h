#pragma once
// The spell checker's stand-in "OV.Spell.2": its Hyphenation object finds
// the Latin words of a paragraph that may be broken, by the patterns of the
// English dictionary it is given (libhyphen's files), and tells their
// pieces; its Option object notes the six settings it is given. A script
// makes either report an error code: ForceErrorCode(member, code) on any
// instance holds for the instances made after it.

#include <functional>
#include <string>
#include <string_view>

#include "host/script/host_object.h"

namespace mavo::host {

inline constexpr char16_t kSpellCheckerProgId[] = u"OV.Spell.2";

// A new spell checker with one reference.
[[nodiscard]] HostObject* MakeSpellChecker(std::function<void(std::string)> note);

}  // namespace mavo::host

#pragma once
// The member tables of the pane-side automation classes: the shared builder
// and records, plus what only these classes use.

#include "editor-control/automation/member_table.h"

namespace mavo::ovmavo::panes {

using automation::Fn;
using automation::HashesUnique;
using automation::kLongestMemberName;
using automation::MemberClass;
using automation::MemberName;
using automation::MemberSpec;
inline constexpr std::uint32_t Prop = platform::kUvraKindProperty;
inline constexpr std::uint32_t Meth = platform::kUvraKindMethod;

using automation::kMin0;
using automation::kMin1;
inline constexpr std::uint32_t kMin2 = 2;
using automation::kNoParams;
using automation::kOneArg;
using automation::kOneValue;
inline constexpr platform::UvraParams kTwoArgs{2, 2, nullptr};
using automation::kNoSpecialMembers;
using automation::kTypesAny;
using automation::kTypesBool;
using automation::kTypesLong;
using automation::kTypesNone;
using automation::kTypesObject;
using automation::kTypesPutAny;
using automation::kTypesPutBool;
using automation::kTypesPutLong;
using automation::kTypesPutShort;
using automation::kTypesShort;
using automation::kTypesString;

// A member that answers Empty and does nothing.
inline void NoEffect(void*, platform::MacroArgFrame&, platform::MacroValueRecord&) {}
inline constexpr platform::UvraEntry kNoEffectGet{&NoEffect, &kMin0, &kNoParams, kTypesAny};

// The Application member every object shares.
void ApplicationGet(void*, platform::MacroArgFrame&, platform::MacroValueRecord& result);
inline constexpr platform::UvraEntry kApplicationGet{&ApplicationGet, &kMin0, &kNoParams, kTypesObject};

}  // namespace mavo::ovmavo::panes

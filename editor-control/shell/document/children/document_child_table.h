#pragma once
// The member tables of the document's child objects: the shared builder and
// records, plus the Application and Parent entries every child has.

#include "editor-control/automation/member_table.h"
#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo::children {

using Row = automation::MemberSpec;
template <const auto& Rows, const platform::IID& Iid>
using ClassTable = automation::MemberClass<Rows, Iid>;
using automation::Fn;

using automation::kMin0;
using automation::kMin1;
using automation::kNoParams;
using automation::kOneArg;
using automation::kOneValue;
template <std::uint16_t N>
inline constexpr platform::UvraParams kOptional{0, N, nullptr};
using automation::kTypesAny;
using automation::kTypesBool;
using automation::kTypesDouble;
using automation::kTypesLong;
using automation::kTypesNone;
using automation::kTypesObject;
using automation::kTypesPutAny;
using automation::kTypesPutBool;
using automation::kTypesPutLong;
using automation::kTypesPutShort;
using automation::kTypesPutString;
using automation::kTypesShort;
using automation::kTypesString;

// Application (Nothing) and Parent (the document or the control) of every child.
inline constexpr platform::UvraEntry kApplication{Fn<CDocumentChild, &CDocumentChild::MemberGetApplication>, &kMin0,
                                                  &kNoParams, kTypesObject};
inline constexpr platform::UvraEntry kDocument{Fn<CDocumentChild, &CDocumentChild::MemberGetDocument>, &kMin0,
                                               &kNoParams, kTypesObject};
inline constexpr platform::UvraEntry kControl{Fn<CDocumentChild, &CDocumentChild::MemberGetControl>, &kMin0, &kNoParams,
                                              kTypesObject};

}  // namespace mavo::ovmavo::children

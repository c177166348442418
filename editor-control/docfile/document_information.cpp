#include "editor-control/docfile/document_information.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/uvra_dispatch.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/common/member_table.h"
#include "platform/storage/file_identity.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using namespace panes;
using Info = CDocumentInformation;

constexpr UvraEntry kGetFullName{Fn<Info, &Info::MemberGetFullName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kGetName{Fn<Info, &Info::MemberGetName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kGetPath{Fn<Info, &Info::MemberGetPath>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kGetTitle{Fn<Info, &Info::MemberGetTitle>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kGetKeyword{Fn<Info, &Info::MemberGetKeyword>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kGetType{Fn<Info, &Info::MemberGetType>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kGetReadOnly{Fn<Info, &Info::MemberGetReadOnly>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kGetEditable{Fn<Info, &Info::MemberGetEditable>, &kMin0, &kNoParams, kTypesBool};
constexpr std::uint8_t kTypesLongOfLong[] = {kUvraTypeLong, kUvraTypeLong};
constexpr UvraEntry kIsSamePath{Fn<Info, &Info::MemberIsSamePath>, &kMin1, &kOneArg, kTypesLongOfLong};
constexpr MemberSpec kSpecs[] = {
    {u"FullName", &kGetFullName, nullptr, Prop}, {u"Name", &kGetName, nullptr, Prop},
    {u"Path", &kGetPath, nullptr, Prop},         {u"Title", &kGetTitle, nullptr, Prop},
    {u"Keyword", &kGetKeyword, nullptr, Prop},   {u"TYPE", &kGetType, nullptr, Prop},
    {u"ReadOnly", &kGetReadOnly, nullptr, Prop}, {u"Editable", &kGetEditable, nullptr, Prop},
    {u"xovIsSamePath", &kIsSamePath, nullptr, Meth},
};
constexpr IID kInformationIid{0x3D81B6E2, 0x7C45, 0x4A0F, {0x9E, 0x26, 0x5B, 0xD3, 0x08, 0x71, 0xC4, 0xA9}};
constexpr const UvraClassInfo& kInformationClass = MemberClass<kSpecs, kInformationIid>::info;

std::size_t LastSeparator(const std::u16string& path) { return path.find_last_of(u"/\\"); }

}  // namespace

CDocumentInformation::CDocumentInformation() : CAutomationTarget(&kInformationClass) {}

void Info::MemberGetFullName(Args&, Value& result) { SetText(result, facts_.fullPath); }

void Info::MemberGetName(Args&, Value& result) {
  const std::size_t cut = LastSeparator(facts_.fullPath);
  SetText(result, cut == std::u16string::npos ? facts_.fullPath : facts_.fullPath.substr(cut + 1));
}

void Info::MemberGetPath(Args&, Value& result) {
  const std::size_t cut = LastSeparator(facts_.fullPath);
  SetText(result, cut == std::u16string::npos ? std::u16string() : facts_.fullPath.substr(0, cut));
}

void Info::MemberGetTitle(Args&, Value& result) { SetText(result, facts_.title); }

void Info::MemberGetKeyword(Args&, Value& result) { SetText(result, facts_.keyword); }

void Info::MemberGetType(Args&, Value& result) { SetText(result, facts_.typeName); }

void Info::MemberGetReadOnly(Args&, Value& result) { result.SetBool(facts_.readOnly); }

// A file that is not there, or was opened read-only, cannot be saved in place.
void Info::MemberGetEditable(Args&, Value& result) { result.SetBool(!facts_.fullPath.empty() && !facts_.readOnly); }

// 1 when the number a document-file object gave names this document's file.
void Info::MemberIsSamePath(Args& args, Value& result) {
  const std::int32_t handle = args.GetArg(0)->ToLong();
  result.SetLong(handle != 0 && handle == FileIdentityNumber(facts_.fullPath) ? 1 : 0);
}

}  // namespace mavo::ovmavo

#include "macro-library/core/err_msg_file.h"

#include "editor-control/automation/member_table.h"
#include "macro-library/core/library_module.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

namespace {

using automation::MemberSpec;
using platform::MacroArgFrame;
using platform::MacroValueRecord;

// The message modules are not read yet: a member that would find or add one
// says so rather than answer nothing.
void NotBuilt(void*, MacroArgFrame&, MacroValueRecord&) { platform::MacroRaise(platform::E_NOTIMPL); }
// Putting the file names has no effect.
void PutFileName(void*, MacroArgFrame&, MacroValueRecord&) {}

constexpr std::uint32_t kOneArgument = 1;
constexpr std::uint32_t kNoArgument = 0;
constexpr platform::UvraParams kOneParam{1, 1, nullptr};
constexpr platform::UvraParams kPutAny{0, 1, nullptr};
constexpr platform::UvraEntry kGetErrorMessage{&NotBuilt, &kOneArgument, &kOneParam, automation::kTypesObject};
constexpr platform::UvraEntry kAddFile{&NotBuilt, &kOneArgument, &kOneParam, automation::kTypesLong};
constexpr platform::UvraEntry kGetFileName{&NotBuilt, &kNoArgument, &automation::kNoParams, automation::kTypesAny};
constexpr platform::UvraEntry kPutFileNameEntry{&PutFileName, &kNoArgument, &kPutAny, automation::kTypesPutAny};

constexpr MemberSpec kSpecs[] = {
    {u"GETERRORMESSAGE", &kGetErrorMessage, nullptr, platform::kUvraKindMethod},
    {u"ADDFILE", &kAddFile, nullptr, platform::kUvraKindMethod},
    {u"FILENAME", &kGetFileName, &kPutFileNameEntry, platform::kUvraKindProperty},
};

// {7A3D0E12-4C1B-4F7A-8E21-5B9C0D3E6F11}
constexpr platform::IID kErrMsgFileIid{0x7A3D0E12, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}};

}  // namespace

CErrMsgFile::CErrMsgFile()
    : CAutomationTarget(&automation::MemberClass<kSpecs, kErrMsgFileIid>::info), lock_(LibraryLifetime()) {}

}  // namespace mavo::mavolib

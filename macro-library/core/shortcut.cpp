/*
 * Answers a macro's questions about a shortcut file. The table ties each name a macro can use to a
 * method, and the text members differ just in the link field they hand to one shared routine,
 * which reads the link, stores the status and cuts the text to a fixed size in bytes. Each
 * question overwrites the same status, so ERRORCODE has to be read before the next one is asked.
 * The Send To folder comes from a help service instead of a link, but its text goes through the
 * same cut.
 */
#include "macro-library/core/shortcut.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "macro-library/core/help_services.h"
#include "macro-library/core/library_module.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "platform/shell/shell_link.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;
using platform::ShellLinkField;

namespace {

// The link object's text buffer: 260 bytes of the ANSI code page with its
// end byte, so a longer text comes back cut at a whole character.
constexpr std::size_t kLinkTextBytes = 260;

// Counts code page bytes character by character, since one character may take more than one byte.
// At most 259 are kept: after 258 a one-byte character still fits, but a two-byte one would make
// 260 and ends the copy, even if a shorter one follows.
std::u16string ThroughLinkBuffer(const std::u16string& text) {
  std::u16string kept;
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A leading surrogate is measured and kept together with the unit after it, so the cut cannot
    // fall between the two; at the very end of the text it counts alone.
    const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size();
    const std::u16string_view character(text.data() + i, pair ? 2 : 1);
    const std::size_t size = platform::UnicodeToAnsi(character).size();
    if (bytes + size >= kLinkTextBytes) break;
    bytes += size;
    kept.append(character);
    if (pair) ++i;
  }
  // Even a short text makes the trip to the code page and back, so a character the code page lacks
  // comes out as the conversion leaves it.
  return platform::AnsiToUnicode(platform::UnicodeToAnsi(kept));
}

using CS = COvShrct;
using automation::Fn;
using automation::kMin0;
using automation::MemberSpec;

// The entries below store the addresses of these constants, so they have to be named objects that
// live as long as the table.
constexpr std::uint32_t kMin1 = 1;
constexpr std::uint32_t kMin2 = 2;
constexpr platform::UvraParams kTwoArgs{2, 2, nullptr};
constexpr platform::UvraEntry kErrorGet{Fn<CS, &CS::GetErrorCode>, &kMin0, &automation::kNoParams,
                                        automation::kTypesAny};
constexpr platform::UvraEntry kDescription{Fn<CS, &CS::GetDescription>, &kMin1, &automation::kOneArg,
                                           automation::kTypesAny};
constexpr platform::UvraEntry kWorking{Fn<CS, &CS::GetWorkingDirectory>, &kMin1, &automation::kOneArg,
                                       automation::kTypesAny};
// GetPath reads arguments 0 and 1 without a check, so its entry is set up for two where the other
// file members take one.
constexpr platform::UvraEntry kPath{Fn<CS, &CS::GetPath>, &kMin2, &kTwoArgs, automation::kTypesAny};
constexpr platform::UvraEntry kArguments{Fn<CS, &CS::GetArguments>, &kMin1, &automation::kOneArg,
                                         automation::kTypesAny};
constexpr platform::UvraEntry kShowCmd{Fn<CS, &CS::GetShowCmd>, &kMin1, &automation::kOneArg, automation::kTypesAny};
constexpr platform::UvraEntry kSendTo{Fn<CS, &CS::GetSendToDirectory>, &kMin0, &automation::kNoParams,
                                      automation::kTypesAny};

constexpr MemberSpec kSpecs[] = {
    {u"ERRORCODE", &kErrorGet},
    {u"GETDESCRIPTION", &kDescription, nullptr, platform::kUvraKindMethod},
    {u"GETWORKINGDIRECTORY", &kWorking, nullptr, platform::kUvraKindMethod},
    {u"GETPATH", &kPath, nullptr, platform::kUvraKindMethod},
    {u"GETARGUMENTS", &kArguments, nullptr, platform::kUvraKindMethod},
    {u"GETSHOWCMD", &kShowCmd, nullptr, platform::kUvraKindMethod},
    {u"GETSENDTODIRECTORY", &kSendTo, nullptr, platform::kUvraKindMethod},
};

// {7A3D0E15-4C1B-4F7A-8E21-5B9C0D3E6F11}
constexpr platform::IID kShrctIid{0x7A3D0E15, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}};

}  // namespace

// Until the first question is asked, ERRORCODE reads 0 from the field's own initializer.
COvShrct::COvShrct() : CAutomationTarget(&automation::MemberClass<kSpecs, kShrctIid>::info), lock_(LibraryLifetime()) {}

void COvShrct::GetErrorCode(MacroArgList&, MacroValue& result) { result.SetLong(errorCode_); }

void COvShrct::AnswerText(MacroArgList& args, int field, MacroValue& result) {
  std::u16string text;
  // The status is stored before the answer is chosen, so a failed read still gives the macro a
  // value, the empty text, and keeps its reason for ERRORCODE.
  errorCode_ = platform::ReadShellLinkText(ValueText(*args.GetArg(0)), static_cast<ShellLinkField>(field), text);
  SetUtf16Text(result, platform::Failed(errorCode_) ? std::u16string() : ThroughLinkBuffer(text));
}

void COvShrct::GetDescription(MacroArgList& args, MacroValue& result) {
  AnswerText(args, static_cast<int>(ShellLinkField::kDescription), result);
}

void COvShrct::GetWorkingDirectory(MacroArgList& args, MacroValue& result) {
  AnswerText(args, static_cast<int>(ShellLinkField::kWorkingDirectory), result);
}

void COvShrct::GetArguments(MacroArgList& args, MacroValue& result) {
  AnswerText(args, static_cast<int>(ShellLinkField::kArguments), result);
}

// The network form first for kind 2; the local form for every other kind.
void COvShrct::GetPath(MacroArgList& args, MacroValue& result) {
  const bool network = args.GetArg(1)->ToLong() == kShortcutNetworkPath;
  AnswerText(args, static_cast<int>(network ? ShellLinkField::kNetworkPath : ShellLinkField::kLocalPath), result);
}

void COvShrct::GetShowCmd(MacroArgList& args, MacroValue& result) {
  std::int32_t show = 0;
  errorCode_ = platform::ReadShellLinkShowCommand(ValueText(*args.GetArg(0)), show);
  // A failed read answers 0 whatever was left in show; ERRORCODE tells that 0 from one the link
  // really holds.
  result.SetLong(platform::Failed(errorCode_) ? 0 : show);
}

void COvShrct::GetSendToDirectory(MacroArgList&, MacroValue& result) {
  std::u16string folder;
  errorCode_ = CallHelpService(HelpServices().sendToDirectory, folder);
  // The folder is answered for status 0 alone; any other status, a positive one included, gives
  // the empty text.
  SetUtf16Text(result, errorCode_ == 0 ? ThroughLinkBuffer(folder) : std::u16string());
}

}  // namespace mavo::mavolib

#include "macro-library/core/ext_converter.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "macro-library/core/library_module.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "platform/com/module_loader.h"
#include "platform/com/program_library.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

// The converter's buffers: names of 260 units (terminator included), the
// work and output areas of 256 bytes.
constexpr std::size_t kNameUnits = 260;
constexpr std::size_t kConverterBuffer = 256;
// The output is read up to its end byte or this many bytes, whichever comes
// first: a converter that fills the buffer is not trusted to end it.
constexpr std::size_t kLongestOutput = kConverterBuffer - 1;

using ConverterEntry = std::uint16_t (*)(std::int32_t owner, const char* source, char* work, char* output);

// The name as the converter gets it (ANSI, ended by a 0 byte in its 260-byte
// buffer); false when it does not fit there.
bool ToNameBuffer(const std::u16string& name, std::array<char, kNameUnits>& out) {
  if (name.size() >= kNameUnits) return false;
  const std::string ansi = platform::UnicodeToAnsi(name);
  if (ansi.size() >= kNameUnits) return false;
  out.fill(0);
  std::memcpy(out.data(), ansi.data(), ansi.size());
  return true;
}

// The converter library of the program folder the path names: a bare file
// name, or a path whose folder is the program folder itself. Null for any
// other path and for a file that does not load.
platform::ProgramLibrary* LoadConverter(const std::u16string& path) {
  const std::filesystem::path given(platform::Utf16ToUtf8(path));
  if (!given.has_filename()) return nullptr;
  if (given.has_parent_path()) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(given.parent_path(), error);
    if (error || folder.string() != platform::ProgramFolder()) return nullptr;
  }
  return platform::LoadProgramLibrary(given.filename().string());
}

using CE = COvExtCnv;
using automation::Fn;
using automation::kMin0;
using automation::MemberSpec;

constexpr std::uint32_t kMin2 = 2;
constexpr platform::UvraParams kTwoArgs{2, 2, nullptr};
constexpr platform::UvraEntry kErrorGet{Fn<CE, &CE::GetErrorCode>, &kMin0, &automation::kNoParams,
                                        automation::kTypesAny};
constexpr platform::UvraEntry kErrorPut{Fn<CE, &CE::PutErrorCode>, &kMin0, &automation::kOneValue,
                                        automation::kTypesPutAny};
constexpr platform::UvraEntry kOwnerGet{Fn<CE, &CE::GetOwnerWindow>, &kMin0, &automation::kNoParams,
                                        automation::kTypesAny};
constexpr platform::UvraEntry kOwnerPut{Fn<CE, &CE::PutOwnerWindow>, &kMin0, &automation::kOneValue,
                                        automation::kTypesPutAny};
constexpr platform::UvraEntry kConvert{Fn<CE, &CE::ConvertFileToMavoFile>, &kMin2, &kTwoArgs, automation::kTypesAny};

constexpr MemberSpec kSpecs[] = {
    {u"ERRORCODE", &kErrorGet, &kErrorPut},
    {u"HWNDOWNER", &kOwnerGet, &kOwnerPut},
    {u"CONVERTFILETOMAVOFILE", &kConvert, nullptr, platform::kUvraKindMethod},
};

// {7A3D0E14-4C1B-4F7A-8E21-5B9C0D3E6F11}
constexpr platform::IID kExtCnvIid{0x7A3D0E14, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}};

}  // namespace

COvExtCnv::COvExtCnv()
    : CAutomationTarget(&automation::MemberClass<kSpecs, kExtCnvIid>::info), lock_(LibraryLifetime()) {}

void COvExtCnv::GetErrorCode(MacroArgList&, MacroValue& result) { result.SetLong(errorCode_); }
void COvExtCnv::PutErrorCode(MacroArgList& args, MacroValue&) { errorCode_ = args.GetArg(0)->ToLong(); }
void COvExtCnv::GetOwnerWindow(MacroArgList&, MacroValue& result) { result.SetLong(ownerWindow_); }
void COvExtCnv::PutOwnerWindow(MacroArgList& args, MacroValue&) { ownerWindow_ = args.GetArg(0)->ToLong(); }

void COvExtCnv::Convert(const std::u16string& source, const std::u16string& library) {
  resultText_.clear();
  std::array<char, kNameUnits> sourceName{};
  std::array<char, kNameUnits> libraryName{};
  // Names longer than the buffers are refused as a converter that cannot be had.
  if (!ToNameBuffer(source, sourceName) || !ToNameBuffer(library, libraryName)) {
    errorCode_ = kExtConvertNotLoaded;
    return;
  }
  platform::ProgramLibrary* converter = LoadConverter(library);
  auto entry = reinterpret_cast<ConverterEntry>(platform::FindLibraryOrdinal(converter, kExtConvertOrdinal));
  if (!entry) {
    platform::FreeProgramLibrary(converter);
    errorCode_ = kExtConvertNotLoaded;
    return;
  }
  std::array<char, kConverterBuffer> work{};
  std::array<char, kConverterBuffer> output{};
  const std::uint16_t code = entry(ownerWindow_, sourceName.data(), work.data(), output.data());
  if (code == 0) {
    resultText_.assign(output.data(), ::strnlen(output.data(), kLongestOutput));
    errorCode_ = 0;
  } else {
    errorCode_ = static_cast<std::int16_t>(code);
  }
  platform::FreeProgramLibrary(converter);
}

void COvExtCnv::ConvertFileToMavoFile(MacroArgList& args, MacroValue& result) {
  Convert(ValueText(*args.GetArg(0)), ValueText(*args.GetArg(1)));
  SetUtf16Text(result, platform::AnsiToUnicode(resultText_));
}

}  // namespace mavo::mavolib

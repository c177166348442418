#include "macro-library/core/macro_text.h"
#include "macro-library/core/message_file.h"

#include <new>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/error_message.h"
#include "macro-library/core/library_module.h"
#include "platform/com/resource_module.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/memory/byte_order.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

// The module header: fixed words, then the key count and seven keys.
constexpr std::uint16_t kHeaderId = 1;
constexpr std::size_t kHeaderSize = 32;
struct FixedWord {
  std::size_t word;
  std::uint16_t value;
};
constexpr FixedWord kFixedWords[] = {{0, 6503}, {1, 808}, {2, 2050}, {3, 0}, {6, 1}, {7, 1}};
constexpr std::size_t kKeyCountWord = 8;
constexpr std::size_t kFirstKeyWord = 9;

// Reads and checks the header; false (and the count left 0) when it is
// missing or a fixed word differs, so that it is read again next time.
bool ReadHeader(MessageModule& entry) {
  const auto header = entry.module->Find(platform::kResourceTypeRawData, kHeaderId);
  if (!header || header->size() < kHeaderSize) return false;
  const auto word = [&header](std::size_t k) { return platform::GetLe16(header->data() + 2 * k); };
  for (const FixedWord& fixed : kFixedWords) {
    if (word(fixed.word) != fixed.value) return false;
  }
  const std::uint16_t count = word(kKeyCountWord);
  // More keys than the header holds is outside the format: the module is
  // not valid.
  if (count > kMaxGroupKeys) return false;
  for (std::size_t k = 0; k < kMaxGroupKeys; ++k) entry.groupKeys[k] = word(kFirstKeyWord + k);
  entry.groupKeyCount = count;
  return true;
}

using automation::Fn;
using automation::kMin0;
using automation::MemberSpec;
using EF = CErrMsgFile;

constexpr std::uint32_t kMin1 = 1;
constexpr platform::UvraParams kOneParam{1, 1, nullptr};
constexpr platform::UvraEntry kGetErrorMessage{Fn<EF, &EF::GetErrorMessage>, &kMin1, &kOneParam,
                                               automation::kTypesAny};
constexpr platform::UvraEntry kAddFile{Fn<EF, &EF::AddFileMember>, &kMin1, &kOneParam, automation::kTypesLong};
constexpr platform::UvraEntry kGetFileName{Fn<EF, &EF::GetFileName>, &kMin0, &automation::kNoParams,
                                           automation::kTypesAny};
constexpr platform::UvraEntry kPutFileName{Fn<EF, &EF::PutFileName>, &kMin0, &automation::kOneValue,
                                           automation::kTypesPutAny};

constexpr MemberSpec kSpecs[] = {
    {u"GETERRORMESSAGE", &kGetErrorMessage, nullptr, platform::kUvraKindMethod},
    {u"ADDFILE", &kAddFile, nullptr, platform::kUvraKindMethod},
    {u"FILENAME", &kGetFileName, &kPutFileName, platform::kUvraKindProperty},
};

// {7A3D0E12-4C1B-4F7A-8E21-5B9C0D3E6F11}
constexpr platform::IID kErrMsgFileIid{0x7A3D0E12, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}};

// The library's own message-file object and the path of its table file.
struct LibraryMessages {
  platform::IUvraObject* object = nullptr;  // one reference
  std::u16string tablePath;
};

LibraryMessages& Library() {
  static LibraryMessages messages;
  return messages;
}

}  // namespace

MessageModule::~MessageModule() = default;

CErrMsgFile::CErrMsgFile()
    : CAutomationTarget(&automation::MemberClass<kSpecs, kErrMsgFileIid>::info), lock_(LibraryLifetime()) {}

CErrMsgFile::~CErrMsgFile() = default;

const platform::ResourceModule* CErrMsgFile::FindModule(std::uint32_t number) {
  const auto key = static_cast<std::uint16_t>(number >> 16);
  for (const auto& entry : table_) {
    if (entry->fileName.empty()) continue;
    if (!entry->module) {
      entry->module = platform::ResourceModule::Open(platform::Utf16ToUtf8(platform::AnsiToUnicode(entry->fileName)));
      if (!entry->module) continue;
    }
    if (entry->groupKeyCount == 0 && !ReadHeader(*entry)) continue;
    for (std::uint16_t k = 0; k < entry->groupKeyCount; ++k) {
      if (entry->groupKeys[k] == key) return entry->module.get();
    }
  }
  return nullptr;
}

std::int32_t CErrMsgFile::AddFile(std::u16string_view name) {
  if (name.empty()) return kAddFileBadName;
  std::string ansi = platform::UnicodeToAnsi(name);
  const std::optional<std::u16string> back = platform::AnsiToUnicodeStrict(ansi);
  if (!back || *back != name) return kAddFileBadName;
  for (const auto& entry : table_) {
    if (entry->fileName == ansi) return kAddFileDone;
  }
  if (table_.size() >= kMaxMessageModules) return kAddFileTableFull;
  auto entry = std::unique_ptr<MessageModule>(new (std::nothrow) MessageModule);
  if (!entry) return kAddFileNoMemory;
  entry->fileName = std::move(ansi);
  table_.push_back(std::move(entry));
  return kAddFileDone;
}

void CErrMsgFile::GetErrorMessage(MacroArgList& args, MacroValue& result) {
  const auto number = static_cast<std::uint32_t>(args.GetArg(0)->ToLong());
  auto* message = new CErrorMessage();
  if (!message->Load(FindModule(number), number)) {
    message->ExternalRelease();
    return;
  }
  result.SetObject(message->GetDispatch(), automation::kObjectHandOver);
}

void CErrMsgFile::AddFileMember(MacroArgList& args, MacroValue& result) {
  automation::MacroStringRef name;
  args.GetArg(0)->ToString(name);
  result.SetLong(AddFile(std::u16string_view(name.GetText(), name.GetLength())));
}

void CErrMsgFile::GetFileName(MacroArgList&, MacroValue& result) {
  result.MakeArray();
  std::int32_t index = platform::kMacroArrayLowerBound;
  for (const auto& entry : table_) {
    MacroValue name;
    SetUtf16Text(name, platform::AnsiToUnicode(entry->fileName));
    automation::MacroArray::SetByIndex(result, index++, name);
  }
}

void CErrMsgFile::PutFileName(MacroArgList&, MacroValue&) {}

std::int32_t EnsureMessageFile() {
  LibraryMessages& lib = Library();
  if (lib.object) return 1;
  try {
    lib.object = CreateEngineObject(kErrorMessageProgId);
    if (!lib.object) return 0;
    if (lib.tablePath.empty()) {
      MacroValue path;
      automation::MacroObjectRef app;
      app.Attach(GetApplicationObject(), false);
      if (app.Get() && GetPropertyByName(app.Get(), u"Path", path)) {
        automation::MacroStringRef text;
        path.ToString(text);
        lib.tablePath.assign(text.GetText(), text.GetLength());
      }
      lib.tablePath += kLibraryMessageTable;
    }
    static_cast<void>(CallMethodByName(lib.object, u"AddFile", nullptr, {MacroCallArg::Text(lib.tablePath.c_str())}));
    return 1;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    ReleaseLibraryMessageFile();
    return 0;
  }
}

std::int32_t AddMessageFile(const char16_t* name) {
  if (!EnsureMessageFile()) return 0;
  MacroValue answer;
  static_cast<void>(CallMethodByName(LibraryMessageFile(), u"AddFile", &answer, {MacroCallArg::Text(name)}));
  return answer.ToLong();
}

platform::IUvraObject* LibraryMessageFile() { return Library().object; }

void ReleaseLibraryMessageFile() {
  platform::IUvraObject* held = Library().object;
  Library().object = nullptr;
  Library().tablePath.clear();
  if (held) held->Release();
}

}  // namespace mavo::mavolib

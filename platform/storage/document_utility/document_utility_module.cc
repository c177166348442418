// The document-utility module. (Named .cc so the per-folder source globs
// leave it to its own target.)

#include "platform/storage/document_utility/document_utility.h"

#include <sys/statfs.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/com/class_factory.h"
#include "platform/com/class_registry.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_loader.h"
#include "platform/com/object_class.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/storage/document_utility/document_file.h"
#include "platform/storage/document_utility/document_file_class.h"
#include "platform/storage/document_utility/module_values.h"
#include "platform/storage/document_utility/named_member_object.h"
#include "platform/storage/document_utility/old_version_questions.h"
#include "platform/storage/document_utility/path_assembly.h"
#include "platform/storage/path_services.h"
#include "platform/text/codepage.h"

using namespace mavo::platform;
using namespace mavo::platform::docutil;

namespace {

ModuleLifetime gModule;

enum Member : std::int32_t {
  kSplitPath = 1, kGetPathArray, kCheckExistSeparator, kCheckPathType, kDriveType, kGetCodeNameList,
  kLookUpCodeNameByName, kGetShortPath, kCheckPasswordOXW, kGetStyleNameList, kLookUpNameConvert, kGetDefaultSuffix,
  kRecentFile, kRecentFileList, kGetDialupConnectList, kConvertUrlToLocal, kGetTargetPath, kIsSamePath,
  kAssemblePath, kCheckPathCharacter,
};
constexpr std::array<MemberName, 20> kMembers{{
    {u"SplitPath", 1},       {u"GetPathArray", 1},         {u"CheckExistSeparator", 1},
    {u"CheckPathType", 1},   {u"DriveType", 1},            {u"GetCodeNameList", 1},
    {u"LookUpCodeNameByName", 1}, {u"GetShortPath", 1},    {u"CheckPasswordOXW", 1},
    {u"GetStyleNameList", 1}, {u"LookUpNameConvert", 1},   {u"GetDefaultSuffix", 1},
    {u"RecentFile", 1},      {u"RecentFileList", 1},       {u"GetDialupConnectList", 1},
    {u"ConvertUrlToLocal", 1}, {u"GetTargetPath", 1},      {u"IsSamePath", 1},
    {u"AssemblePath", 1},    {u"CheckPathCharacter", 1},
}};

// The types a save writes, as the save dialog lists them: the name shown,
// the type's name and the suffix its files take.
struct SaveStyle {
  std::u16string_view shown;
  std::u16string_view type;
  std::u16string_view suffix;
};
constexpr std::array<SaveStyle, 7> kSaveStyles{{
    {u"Mavo文書", u"MavoV8.0", u"omd"},
    {u"Mavoテンプレート", u"MavoV8.0Template", u"omt"},
    {u"Mavo６文書", u"MavoV6.0", u"obw"},
    {u"Mavo５文書", u"MavoV5.0", u"oaw"},
    {u"テキスト", u"Text", u"txt"},
    {u"リッチテキスト", u"RTFV1.0", u"rtf"},
    {u"HTML文書", u"HTML", u"htm"},
}};
constexpr std::u16string_view kSaveStyleList = u"MavoV8.0Save";
// The paths told last, newest first, for every object of the module: what
// the desktop's list of recent documents would get.
constexpr std::size_t kRecentFilesKept = 16;
std::vector<std::u16string>& RecentFiles() {
  static std::vector<std::u16string> paths;
  return paths;
}

// The text code sets a text file loads in, first the one that tells the set
// from the bytes; the same for every list the callers name.
// The storage library's option for resolving a reference against a page.
constexpr int kCombineOption = 8;

constexpr std::array<std::u16string_view, 4> kLoadCodeNames{u"Through", u"ShiftJIS", u"Unicode", u"UTF-8"};

// Filesystem magic numbers of statfs for the media the drive types name.
constexpr long kIso9660Magic = 0x9660;
constexpr long kUdfMagic = 0x15013346;
constexpr long kNfsMagic = 0x6969;
constexpr long kSmbMagic = 0x517B;
constexpr long kCifsMagic = 0xFF534D42;
constexpr long kSmb2Magic = 0xFE534D42;
// Where the desktop mounts removable media.
constexpr std::string_view kRemovableMounts[] = {"/media/", "/run/media/", "/mnt/usb"};

void CodeNamesInto(MacroValueRecord& result) {
  MacroValueRecord array;
  NewArray(array);
  for (std::size_t i = 0; i < kLoadCodeNames.size(); ++i) {
    PutText(MacroArraySlotByIndex(array, static_cast<std::int32_t>(i)), kLoadCodeNames[i]);
  }
  Answer(result, array);
}

// The list's own spelling of a name, compared without case; empty when the
// list has none of it.
std::u16string_view LookUpCodeName(const std::u16string& name) {
  for (std::u16string_view known : kLoadCodeNames) {
    if (UvraSameName(known, name)) return known;
  }
  return {};
}

void SplitInto(const std::u16string& path, MacroValueRecord& result) {
  PathNames names;
  if (!SplitPathNames(path, names)) return;
  MacroValueRecord array;
  NewArray(array);
  PutText(MacroArraySlotByKey(array, u"DRIVE"), u"");
  PutText(MacroArraySlotByKey(array, u"DIRECTORY"), names.directory);
  PutText(MacroArraySlotByKey(array, u"FILE"), names.file);
  PutText(MacroArraySlotByKey(array, u"EXT"), names.extension);
  Answer(result, array);
}

void ComponentsInto(const std::u16string& path, MacroValueRecord& result) {
  const std::vector<std::u16string> components = PathComponents(path);
  if (components.empty()) return;
  MacroValueRecord array;
  NewArray(array);
  for (std::size_t i = 0; i < components.size(); ++i) {
    PutText(MacroArraySlotByIndex(array, kMacroArrayLowerBound + static_cast<std::int32_t>(i)), components[i]);
  }
  Answer(result, array);
}

std::int32_t PathType(const std::u16string& path) {
  if (path.empty()) return kPathEmpty;
  if (HasUrlScheme(path)) return kPathUrl;
  return path.front() == u'/' ? kPathLocal : kPathRelative;
}

// target against the folder base (a document's "Path"): a path from the
// root of a URL's site keeps the base's scheme and host; anything else
// resolves as the path services do, inside the folder.
std::u16string TargetPathOf(const std::u16string& target, const std::u16string& folder) {
  std::u16string base = folder;
  if (!base.empty() && base.back() != u'/') base += u'/';
  if (!target.empty() && target.front() == u'/' && HasUrlScheme(base)) {
    const std::size_t hostStart = base.find(u"//");
    if (hostStart != std::u16string::npos) {
      const std::size_t hostEnd = base.find(u'/', hostStart + 2);
      return base.substr(0, hostEnd) + target;
    }
  }
  std::u16string out;
  return CombineUrl(kCombineOption, base, target, out) ? out : target;
}

// The same file: equal once made local and normal, or one file on the disk.
bool SamePath(const std::u16string& a, const std::u16string& b) {
  const std::u16string left = FileUrlToLocalPath(a), right = FileUrlToLocalPath(b);
  if (left.empty() || right.empty()) return false;
  const std::filesystem::path x(Utf16ToUtf8(left)), y(Utf16ToUtf8(right));
  if (x.lexically_normal() == y.lexically_normal()) return true;
  std::error_code ec;
  return std::filesystem::equivalent(x, y, ec) && !ec;
}

std::int32_t DriveTypeOf(const std::u16string& path) {
  if (PathType(path) != kPathLocal) return kDriveUnknown;
  std::error_code ec;
  const std::string local = Utf16ToUtf8(path);
  if (!std::filesystem::exists(local, ec)) return kDriveUnknown;
  struct statfs fs {};
  if (statfs(local.c_str(), &fs) != 0) return kDriveUnknown;
  const long magic = static_cast<long>(fs.f_type);
  if (magic == kIso9660Magic || magic == kUdfMagic) return kDriveOptical;
  if (magic == kNfsMagic || magic == kSmbMagic || magic == kCifsMagic || magic == kSmb2Magic) return kDriveRemote;
  const std::string canonical = std::filesystem::weakly_canonical(local, ec).string() + "/";
  for (std::string_view mount : kRemovableMounts) {
    if (canonical.starts_with(mount)) return kDriveRemovable;
  }
  return kDriveFixed;
}

// The save types of the list the caller names; no other list is known.
void StyleNamesInto(const std::u16string& list, MacroValueRecord& result) {
  if (list != kSaveStyleList) return MacroResetValue(result);
  MacroValueRecord array;
  NewArray(array);
  for (std::size_t i = 0; i < kSaveStyles.size(); ++i) {
    PutText(MacroArraySlotByIndex(array, kMacroArrayLowerBound + static_cast<std::int32_t>(i)), kSaveStyles[i].shown);
  }
  Answer(result, array);
}

const SaveStyle* FindStyle(const std::u16string& list, const std::u16string& name, bool byShown) {
  if (list != kSaveStyleList) return nullptr;
  for (const SaveStyle& s : kSaveStyles) {
    if ((byShown ? s.shown : s.type) == name) return &s;
  }
  return nullptr;
}

void SuffixInto(const SaveStyle* style, MacroValueRecord& result) {
  if (!style) return MacroResetValue(result);
  MacroValueRecord array;
  NewArray(array);
  PutText(MacroArraySlotByKey(array, u"RECOMMENDSUFFIX"), style->suffix);
  Answer(result, array);
}

class DocumentUtility final : public NamedMemberObject {
 public:
  DocumentUtility() : NamedMemberObject(kMembers, gModule) {}

  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t, MacroArgFrame& args,
                    MacroValueRecord& result) override {
    // The split path is an array, not a text.
    if (member == kAssemblePath) return AnswerText(result, AssembledPath(ArgValue(args, 0)));
    // Members of no argument are asked with none.
    const std::u16string text = args.count > 0 ? ArgText(args, 0) : std::u16string();
    switch (member) {
      case kGetCodeNameList:
        return CodeNamesInto(result);
      case kLookUpCodeNameByName:
        return AnswerText(result, LookUpCodeName(text));
      case kGetShortPath:
        // Paths here have no second, short spelling: the path is its own.
        return AnswerText(result, text);
      case kGetStyleNameList:
        return StyleNamesInto(ArgText(args, 1), result);
      case kLookUpNameConvert: {
        const SaveStyle* style = FindStyle(ArgText(args, 2), text, true);
        return AnswerText(result, style ? style->type : std::u16string_view());
      }
      case kGetDefaultSuffix:
        return SuffixInto(FindStyle(ArgText(args, 2), text, false), result);
      case kRecentFile:
        Remember(text);
        return MacroResetValue(result);
      case kRecentFileList:
        return RecentInto(result);
      case kGetDialupConnectList: {
        // No dial-up connections here: the list is empty.
        MacroValueRecord array;
        NewArray(array);
        return Answer(result, array);
      }
      case kCheckPasswordOXW:
        // The third release's password lives in its companion files, which
        // only the old-version reader knows.
        return AnswerLong(result, CheckVersion3PasswordAnswer(text, ArgText(args, 1)));
      case kSplitPath:
        SplitInto(text, result);
        return;
      case kGetPathArray:
        ComponentsInto(text, result);
        return;
      case kCheckExistSeparator:
        MacroResetValue(result);
        SetBool(result, text.find(u'/') != std::u16string::npos);
        return;
      case kCheckPathType:
        MacroResetValue(result);
        SetLong(result, PathType(text));
        return;
      case kDriveType:
        MacroResetValue(result);
        SetLong(result, DriveTypeOf(text));
        return;
      case kConvertUrlToLocal:
        return AnswerText(result, FileUrlToLocalPath(text));
      case kGetTargetPath:
        return AnswerText(result, TargetPathOf(text, ArgText(args, 1)));
      case kCheckPathCharacter:
        return AnswerBool(result, PathCharactersAllowed(text));
      case kIsSamePath:
        MacroResetValue(result);
        SetBool(result, SamePath(text, ArgText(args, 1)));
        return;
      default:
        MacroRaise(DISP_E_MEMBERNOTFOUND);
    }
  }

 private:
  ~DocumentUtility() override = default;

  static void Remember(const std::u16string& path) {
    if (path.empty()) return;
    std::vector<std::u16string>& recent = RecentFiles();
    std::erase(recent, path);
    recent.insert(recent.begin(), path);
    if (recent.size() > kRecentFilesKept) recent.resize(kRecentFilesKept);
  }

  static void RecentInto(MacroValueRecord& result) {
    const std::vector<std::u16string>& recent = RecentFiles();
    MacroValueRecord array;
    NewArray(array);
    for (std::size_t i = 0; i < recent.size(); ++i) {
      PutText(MacroArraySlotByIndex(array, kMacroArrayLowerBound + static_cast<std::int32_t>(i)), recent[i]);
    }
    Answer(result, array);
  }
};

// An address of this module alone: the exported entries may be a host's own.
const char gAnchor = 0;

}  // namespace

namespace mavo::platform::docutil {
ModuleLifetime& UtilityModule() { return gModule; }
}  // namespace mavo::platform::docutil

extern "C" HRESULT DllGetClassObject(const GUID* clsid, const GUID* iid, void** out) {
  if (clsid && *clsid == docfile::kClsid) return ServeDocumentFile(clsid, iid, out);
  return ServeClassObject<DocumentUtility>(kClsid, clsid, iid, out, gModule);
}

extern "C" HRESULT DllCanUnloadNow() { return gModule.CanUnloadNow(); }

// Registered as a plain class: not a control, not insertable.
extern "C" HRESULT DllRegisterServer() {
  ControlClassRegistration reg;
  reg.modulePath = ModulePathOf(&gAnchor);
  reg.clsid = kClsid;
  reg.progId = kProgId;
  reg.typeName = kTypeName;
  reg.typeLibId = kLibId;
  if (const HRESULT hr = RegisterObjectClass(reg); Failed(hr)) return hr;
  reg.clsid = docfile::kClsid;
  reg.progId = docfile::kProgId;
  reg.typeName = docfile::kTypeName;
  return RegisterObjectClass(reg);
}

extern "C" HRESULT DllUnregisterServer() {
  const bool failed = Failed(UnregisterClass(kClsid, kProgId));
  return Failed(UnregisterClass(docfile::kClsid, docfile::kProgId)) || failed ? SELFREG_E_CLASS : S_OK;
}

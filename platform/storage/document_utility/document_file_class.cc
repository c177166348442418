// The document-file class of the document-utility module. (Named .cc so the
// per-folder source globs leave it to the module's target.)

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/com/class_factory.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/document_properties.h"
#include "platform/storage/document_utility/document_file.h"
#include "platform/storage/document_utility/document_file_class.h"
#include "platform/storage/document_utility/module_values.h"
#include "platform/storage/document_utility/named_member_object.h"
#include "platform/storage/document_utility/old_version_questions.h"
#include "platform/storage/file_identity.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/password_check.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/text/codepage.h"

using namespace mavo::platform;
using namespace mavo::platform::docfile;
using namespace mavo::platform::docutil;

namespace {

enum Member : std::int32_t {
  kOpen = 1, kClose, kFullName, kType, kHasPassword, kCheckPassword, kReadOnly, kPathHandle, kBeforeConvertType,
  kIsEnableRead, kFileSystemInfo, kDocClose, kCheckTargetFilekind,
  // The document information of the file, as its saves recorded it.
  kInfoName, kInfoPath, kInfoAuthor, kInfoCreatedDate, kInfoTitle, kInfoKeyword, kInfoModifier, kInfoModifiedDate,
  kInfoModifiedCount, kInfoEditingTime, kInfoPrintedDate, kInfoPaperSize, kInfoPageCount, kInfoCurrentAccessedBy,
};
constexpr std::array<MemberName, 27> kMembers{{
    {u"Open", 1}, {u"Close", 1}, {u"FullName", 0}, {u"TYPE", 0}, {u"HasPassword", 0}, {u"CheckPassword", 1},
    {u"ReadOnly", 0}, {u"xovPathHandle", 0}, {u"xovBeforeConvertType", 0}, {u"xovIsEnableRead", 1},
    {u"xovFileSystemInfo", 0}, {u"xovDocClose", 1}, {u"CheckTargetFilekind", 1},
    {u"Name", 0}, {u"Path", 0}, {u"Author", 0}, {u"CreatedDate", 0}, {u"Title", 0}, {u"Keyword", 0},
    {u"Modifier", 0}, {u"ModifiedDate", 0}, {u"ModifiedCount", 0}, {u"EditingTime", 0}, {u"PrintedDate", 0},
    {u"PaperSize", 0}, {u"PageCount", 0}, {u"CurrentAccessedBy", 0},
}};
// The longest editing time a time value holds: its hour field is one byte
// holding the hours plus 1.
constexpr std::int64_t kLongestEditingHours = 254;
constexpr std::int32_t kTargetOfOtherKind = -36;
constexpr std::int32_t kNoFileOpen = -1;

// What a file of this program records of itself.
constexpr std::uint32_t kPropCreator = 0x10000020;
constexpr std::uint32_t kPropCreatorVersion = 0x10000021;
constexpr std::uint32_t kPropConversionRecord = 0x10000009;
constexpr std::uint8_t kRecordTemplateBit = 0x01;
constexpr char16_t kOwnCreator[] = u"OV Mavo";
constexpr std::int32_t kCurrentVersion = 8;
// The oldest release whose files the editor reads itself.
constexpr std::int32_t kOldestReadVersion = 3;
constexpr std::int32_t kVersion3 = 3;
constexpr char16_t kVersion3Type[] = u"MavoV3.0";
constexpr std::size_t kSniffBytes = 1024;
constexpr std::uint8_t kCompoundSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

struct Facts {
  std::u16string path;
  std::u16string type;
  std::u16string application;
  std::int32_t major = 0;
  bool readOnly = false;
  std::int32_t handle = 0;
  FileProperties props;
  // The document information a compound file gives, by the storage library's names.
  std::vector<DocumentProperty> info;
};

bool StartsWithNoCase(std::string_view text, std::string_view head) {
  if (text.size() < head.size()) return false;
  for (std::size_t i = 0; i < head.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != head[i]) return false;
  }
  return true;
}

// A text, HTML or RTF file by its first bytes.
void TellTextKind(const std::string& head, Facts& facts) {
  facts.major = 1;
  if (head.size() >= 2 && ((head[0] == '\xFF' && head[1] == '\xFE') || (head[0] == '\xFE' && head[1] == '\xFF'))) {
    facts.type = u"UnicodeText";
    facts.application = u"Text";
    return;
  }
  std::string_view body(head);
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  if (body.starts_with("{\\rtf")) {
    facts.type = u"RTFV1.0";
    facts.application = u"RTF";
    return;
  }
  while (!body.empty() && std::isspace(static_cast<unsigned char>(body.front()))) body.remove_prefix(1);
  if (StartsWithNoCase(body, "<!doctype html") || StartsWithNoCase(body, "<html")) {
    facts.type = u"HTML";
    facts.application = u"HTML";
    return;
  }
  facts.type = u"Text";
  facts.application = u"Text";
}

// A compound file: this program's by its creator, any other by its name.
int TellCompoundKind(const std::filesystem::path& file, Facts& facts) {
  std::shared_ptr<Storage> root;
  if (Failed(OpenCompoundFile(file, STGM_READ | STGM_SHARE_DENY_WRITE, &root)) || !root) return kDamaged;
  const HRESULT read = facts.props.Read(*root);
  if (Failed(read) && read != STG_E_FILENOTFOUND) return kDamaged;
  // What the saves recorded of the document; a file without it has none.
  if (Failed(ReadDocumentProperties(file, facts.info))) facts.info.clear();
  std::u16string creator;
  if (!facts.props.GetString(kPropCreator, creator)) creator = kOwnCreator;  // the current release writes none
  std::int32_t version = kCurrentVersion;
  if (facts.props.Has(kPropCreator)) {
    version = 0;
    static_cast<void>(facts.props.GetInt(kPropCreatorVersion, version));  // none reads as 0
  }
  facts.application = creator;
  facts.major = version;
  if (creator != kOwnCreator) {
    facts.type = creator;
    return kOpened;
  }
  std::vector<std::uint8_t> record;
  const bool isTemplate = facts.props.GetBytes(kPropConversionRecord, record) && record.size() > 1 &&
                          (record[1] & kRecordTemplateBit) != 0;
  facts.type = u"MavoV" + Utf8ToUtf16(std::to_string(version)) + u".0" + (isTemplate ? u"Template" : u"");
  return kOpened;
}

int ReadFacts(const std::u16string& path, std::int32_t kind, Facts& facts) {
  if (path.empty()) return kNoSuchPath;
  const std::string local = Utf16ToUtf8(path);
  struct stat st {};
  if (::stat(local.c_str(), &st) != 0) {
    if (errno == EACCES) return kUnreadable;
    // Not there: the file alone, or its folder too.
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(local).parent_path();
    return parent.empty() || std::filesystem::is_directory(parent, ec) ? kNoSuchFile : kNoSuchPath;
  }
  if (S_ISDIR(st.st_mode)) return kIsFolder;
  if (!S_ISREG(st.st_mode) || ::access(local.c_str(), R_OK) != 0) return kUnreadable;
  // A file without write bits is read-only as its attribute says, also to a
  // user whom the system would let write it.
  facts.readOnly = ::access(local.c_str(), W_OK) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  if (kind == kOpenToWrite && facts.readOnly) return kWriteRefused;
  // The same file gives the same number, as the editor's document tells it.
  facts.handle = FileIdentityNumber(path);
  std::string head(kSniffBytes, '\0');
  {
    std::ifstream in(local, std::ios::binary);
    if (!in) return kUnreadable;
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
  }
  facts.path = path;
  if (head.size() >= sizeof kCompoundSignature &&
      std::equal(std::begin(kCompoundSignature), std::end(kCompoundSignature), head.begin(),
                 [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); })) {
    return TellCompoundKind(local, facts);
  }
  // A third-release document is a plain file beside its two companions.
  if (IsVersion3Document(path)) {
    facts.type = kVersion3Type;
    facts.application = kOwnCreator;
    facts.major = kVersion3;
    return kOpened;
  }
  TellTextKind(head, facts);
  return kOpened;
}

class DocumentFile final : public NamedMemberObject {
 public:
  DocumentFile() : NamedMemberObject(kMembers, UtilityModule()) {}

  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t, MacroArgFrame& args,
                    MacroValueRecord& result) override {
    switch (member) {
      case kOpen: {
        facts_ = Facts{};
        const std::int32_t status = ReadFacts(ArgText(args, 0), ArgLong(args, 1, 0), facts_);
        if (status != kOpened) facts_ = Facts{};
        return AnswerLong(result, status);
      }
      case kClose:
        facts_ = Facts{};
        return MacroResetValue(result);
      case kDocClose:
        // Nothing stays open between calls: what was read stays known.
        return MacroResetValue(result);
      case kFullName:
        return AnswerText(result, facts_.path);
      case kType:
        return AnswerText(result, facts_.type);
      case kHasPassword:
        return AnswerBool(result, !facts_.path.empty() && IsPasswordProtected(facts_.props));
      case kCheckPassword:
        return AnswerLong(result, !facts_.path.empty() && PasswordMatches(facts_.props, ArgText(args, 0)) ? 1 : 0);
      case kReadOnly:
        return AnswerBool(result, facts_.readOnly);
      case kPathHandle:
        return AnswerLong(result, facts_.handle);
      case kBeforeConvertType:
        return BeforeConvertType(result);
      case kIsEnableRead:
        return AnswerLong(result, EditorReads() ? 1 : 0);
      case kCheckTargetFilekind:
        return AnswerLong(result, TargetKind());
      case kFileSystemInfo:
        return AnswerLong(result, facts_.readOnly ? kSystemReadOnly : 0);
      case kInfoName:
        return AnswerText(result, facts_.path.empty() ? u"" : FileNameOf(facts_.path));
      case kInfoPath:
        return AnswerText(result, facts_.path.empty() ? u"" : FolderOf(facts_.path));
      case kInfoAuthor:
        return AnswerText(result, InfoText(kPropertyAuthor));
      case kInfoCreatedDate:
        return AnswerText(result, InfoDate(kPropertyCreated));
      case kInfoTitle:
        return AnswerText(result, InfoText(kPropertySubject));
      case kInfoKeyword:
        return AnswerText(result, InfoText(kPropertyKeywords));
      case kInfoModifier:
        return AnswerText(result, InfoText(kPropertyModifier));
      case kInfoModifiedDate:
        return AnswerText(result, InfoDate(kPropertyUpdated));
      case kInfoModifiedCount:
        return AnswerLong(result, InfoNumber(kPropertyRevision));
      case kInfoEditingTime:
        return AnswerEditingTime(result);
      case kInfoPrintedDate:
        return AnswerText(result, InfoDate(kPropertyPrinted));
      case kInfoPaperSize:
        return AnswerText(result, InfoText(kPropertyPaperSize));
      case kInfoPageCount:
        return AnswerLong(result, InfoNumber(kPropertyPageCount));
      case kInfoCurrentAccessedBy:
        return AnswerText(result, InfoText(kPropertyLastAccessor));
      default:
        MacroRaise(DISP_E_MEMBERNOTFOUND);
    }
  }

 private:
  ~DocumentFile() override = default;

  void BeforeConvertType(MacroValueRecord& result) const {
    if (facts_.path.empty()) return MacroResetValue(result);
    MacroValueRecord array;
    NewArray(array);
    PutText(MacroArraySlotByKey(array, u"APPLICATION"), facts_.application);
    PutLong(MacroArraySlotByKey(array, u"MAJOR"), facts_.major);
    Answer(result, array);
  }

  // The editor reads its own releases from the third on, text, HTML and RTF.
  bool EditorReads() const {
    if (facts_.path.empty()) return false;
    if (facts_.application == kOwnCreator) return facts_.major >= kOldestReadVersion && facts_.major <= kCurrentVersion;
    return facts_.application == u"Text" || facts_.application == u"HTML" || facts_.application == u"RTF";
  }

  // 0 for a file the load list covers (this program's of any release, text,
  // HTML, RTF), -36 for another program's document, -1 with none open.
  std::int32_t TargetKind() const {
    if (facts_.path.empty()) return kNoFileOpen;
    const bool covered = facts_.application == kOwnCreator || facts_.application == u"Text" ||
                         facts_.application == u"HTML" || facts_.application == u"RTF";
    return covered ? 0 : kTargetOfOtherKind;
  }

  const DocumentPropertyValue* Info(std::u16string_view name) const {
    for (const DocumentProperty& p : facts_.info) {
      if (p.record.Name() == name) return &p.value;
    }
    return nullptr;
  }
  std::u16string InfoText(std::u16string_view name) const {
    const DocumentPropertyValue* v = Info(name);
    return v ? v->text : std::u16string();
  }
  std::int32_t InfoNumber(std::u16string_view name) const {
    const DocumentPropertyValue* v = Info(name);
    return v ? static_cast<std::int32_t>(v->number) : 0;
  }
  // A date and time as the information view shows it, in local time.
  std::u16string InfoDate(std::u16string_view name) const {
    const DocumentPropertyValue* v = Info(name);
    if (!v || v->time == 0) return {};
    std::tm local{};
    if (!::localtime_r(&v->time, &local)) return {};
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y/%m/%d %H:%M", &local);
    return Utf8ToUtf16(std::string(text, n));
  }
  // The editing time as the runtime's time value: hundredths, then the
  // seconds, minutes and hours each plus 1, the hours counting the whole span.
  void AnswerEditingTime(MacroValueRecord& result) const {
    const DocumentPropertyValue* v = Info(kPropertyEditingTime);
    std::int64_t seconds = v ? static_cast<std::int64_t>(v->seconds) : 0;
    seconds = std::clamp<std::int64_t>(seconds, 0, kLongestEditingHours * 3600 + 3599);
    const auto hours = static_cast<std::uint32_t>(seconds / 3600);
    const auto minutes = static_cast<std::uint32_t>(seconds / 60 % 60);
    const auto secs = static_cast<std::uint32_t>(seconds % 60);
    MacroResetValue(result);
    result.tag = kTagTime;
    result.payload.words[1] = 0;
    result.payload.i32 = static_cast<std::int32_t>((secs + 1) << 8 | (minutes + 1) << 16 | (hours + 1) << 24);
  }
  static std::u16string FileNameOf(const std::u16string& path) {
    return Utf8ToUtf16(std::filesystem::path(Utf16ToUtf8(path)).filename().string());
  }
  static std::u16string FolderOf(const std::u16string& path) {
    return Utf8ToUtf16(std::filesystem::path(Utf16ToUtf8(path)).parent_path().string());
  }

  Facts facts_;
};

}  // namespace

namespace mavo::platform::docutil {

HRESULT ServeDocumentFile(const GUID* clsid, const GUID* iid, void** out) {
  return ServeClassObject<DocumentFile>(docfile::kClsid, clsid, iid, out, UtilityModule());
}

}  // namespace mavo::platform::docutil

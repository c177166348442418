#pragma once
// The storage library's list of a document file's properties by name, as
// the document-information items read it: one fixed record per property
// (its flag word, its name, the kind of its value), and the value of one.
// The list is made from what the file and its property set hold: the file's
// own name and folder, the time it was last written, and the title,
// keywords and summary a save stored. A file that is not there, or not a compound file,
// answers STG_E_FILENOTFOUND or the open's failure.

#include "platform/com/result.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace mavo::platform {

// Request codes of the list and of a value.
inline constexpr std::uint32_t kListDocumentProperties = 0x100003;
inline constexpr std::uint32_t kReadDocumentProperty = 0x100000;

// The kinds of value a record names.
enum DocumentPropertyType : std::uint32_t {
  kPropertyShort = 3,
  kPropertyLong = 4,
  kPropertyUnsigned = 5,
  kPropertyDateTime = 10,
  kPropertyAnsiText = 12,
  kPropertyText = 13,
  kPropertyDuration = 19,
};

// 80 bytes: the flag word at offset 4, the name from offset 8, the type at 72.
struct DocumentPropertyRecord {
  std::uint32_t id = 0;
  std::uint32_t flags = 0;
  char16_t name[32] = {};
  std::uint32_t type = 0;
  std::uint32_t reserved = 0;

  [[nodiscard]] std::u16string Name() const;
};
static_assert(sizeof(DocumentPropertyRecord) == 80);

struct DocumentPropertyValue {
  std::uint32_t type = 0;
  std::u16string text;     // text kinds
  std::int64_t number = 0; // number kinds
  std::time_t time = 0;    // a date and time (UTC seconds)
  double seconds = 0;      // a duration
};

// The property names the library answers.
inline constexpr char16_t kPropertyFileName[] = u"FileName";
inline constexpr char16_t kPropertyFolderName[] = u"FolderName";
inline constexpr char16_t kPropertySubject[] = u"Subject";
inline constexpr char16_t kPropertyKeywords[] = u"キーワード";
inline constexpr char16_t kPropertyUpdated[] = u"前回更新日時";

inline constexpr char16_t kPropertyAuthor[] = u"作成者";
inline constexpr char16_t kPropertyCreated[] = u"作成日時";
inline constexpr char16_t kPropertyModifier[] = u"前回更新者";
inline constexpr char16_t kPropertyRevision[] = u"更新回数";
inline constexpr char16_t kPropertyEditingTime[] = u"総編集時間";
inline constexpr char16_t kPropertyPrinted[] = u"前回印刷日時";
inline constexpr char16_t kPropertyPaperSize[] = u"用紙サイズ";
inline constexpr char16_t kPropertyPageCount[] = u"ページ数";
inline constexpr char16_t kPropertyLastAccessor[] = u"最終アクセス者";

// The file property set's identifiers of the title and the keywords a save writes.
inline constexpr std::uint32_t kFilePropertyTitle = 0x31000002;
inline constexpr std::uint32_t kFilePropertyKeywords = 0x31000005;
// The library's own summary of a file's history, kept in the same set and
// brought up to date by each save (WriteSaveSummary). Times are 8 bytes,
// seconds since 1970 (UTC), low byte first.
inline constexpr std::uint32_t kFilePropertyAuthor = 0x41000001;
inline constexpr std::uint32_t kFilePropertyCreated = 0x41000002;
inline constexpr std::uint32_t kFilePropertyModifier = 0x41000003;
inline constexpr std::uint32_t kFilePropertyModified = 0x41000004;
inline constexpr std::uint32_t kFilePropertyRevision = 0x41000005;
// Seconds of editing over every save, the last printing, the paper and the
// pages of the last save, and who saved last.
inline constexpr std::uint32_t kFilePropertyEditingTime = 0x41000006;
inline constexpr std::uint32_t kFilePropertyPrinted = 0x41000007;
inline constexpr std::uint32_t kFilePropertyPaperSize = 0x41000008;
inline constexpr std::uint32_t kFilePropertyPageCount = 0x41000009;
inline constexpr std::uint32_t kFilePropertyLastAccessor = 0x4100000A;

class FileProperties;

// What a save tells the summary: when, and who saves; the document's
// editing time since it was opened or last saved, when it was last printed
// (0: not since), its paper's name and its pages (-1: not known).
struct SaveSummary {
  std::time_t now = 0;
  std::u16string user;
  std::int64_t editingSeconds = 0;
  std::time_t printed = 0;
  std::u16string paperSize;
  std::int32_t pageCount = -1;
};
// The summary of props after a save: the author and creation time that
// before (the set the document's file held until now) has, else this save's
// user and time; this save as the last update and its user as the last
// accessor; one update more than before; the editing time added to before's;
// the printing of save, else before's; the paper and pages of save (a count
// not known leaves none).
void WriteSaveSummary(FileProperties& props, const FileProperties& before, const SaveSummary& save);

// A property with its value, as one reading of the file gives them all.
struct DocumentProperty {
  DocumentPropertyRecord record;
  DocumentPropertyValue value;
};

// The list and every value at once: the file is read once.
[[nodiscard]] HRESULT ReadDocumentProperties(const std::filesystem::path& file, std::vector<DocumentProperty>& out);
[[nodiscard]] HRESULT ListDocumentProperties(const std::filesystem::path& file,
                                             std::vector<DocumentPropertyRecord>& out);
// E_INVALIDARG for a record the file's list does not hold.
[[nodiscard]] HRESULT ReadDocumentProperty(const std::filesystem::path& file, const DocumentPropertyRecord& record,
                                           DocumentPropertyValue& out);

}  // namespace mavo::platform

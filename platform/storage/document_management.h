#pragma once
// The document-management library: a library that keeps its own record of
// the documents it manages (who made and changed them, when, how long they
// were edited, their subject and keywords) and answers it item by item
// through a handle of one document. A file it does not manage has no handle.
// No library is there until one is installed; the fields then read the
// storage library's properties alone.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace mavo::platform {

// The items of a managed document.
enum class ManagedItem {
  kFileName,
  kFolderName,
  kAuthor,
  kCreated,
  kSubject,
  kKeywords,
  kModifier,
  kUpdated,
  kRevision,
  kPrinted,
  kPaperSize,
  kPageCount,
  kEditor,
};

// A moment as the library keeps it: hour, minute and second one higher than
// their values (0 is "not set" to the library).
struct ManagedMoment {
  std::int32_t year = 0;  // two digits
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;
};

// The library's codes: 0 success, negative failures.
inline constexpr int kManagedOk = 0;
inline constexpr int kManagedNoItem = -1;
inline constexpr int kManagedNotCounted = -26;  // a count the library has not made yet

// A handle of one managed document.
class ManagedDocument {
 public:
  virtual ~ManagedDocument() = default;
  virtual int GetText(ManagedItem item, std::u16string& text) = 0;
  virtual int GetNumber(ManagedItem item, std::int64_t& number) = 0;
  virtual int GetMoment(ManagedItem item, ManagedMoment& moment) = 0;
  // The editing time as "hours:minutes:seconds.fraction".
  virtual int GetEditingTime(std::u16string& text) = 0;
  // Only the subject, the keywords and the editor can be written.
  virtual int SetText(ManagedItem item, std::u16string_view text) = 0;
};

class DocumentManagementLibrary {
 public:
  virtual ~DocumentManagementLibrary() = default;
  // Null for a file the library does not manage.
  virtual std::shared_ptr<ManagedDocument> Open(const std::filesystem::path& file) = 0;
};

// The library of the process (null takes it away); the previous one is answered.
std::shared_ptr<DocumentManagementLibrary> InstallDocumentManagement(std::shared_ptr<DocumentManagementLibrary> library);
// Null without a library or for a file it does not manage.
std::shared_ptr<ManagedDocument> OpenManagedDocument(const std::filesystem::path& file);

}  // namespace mavo::platform

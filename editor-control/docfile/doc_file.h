#pragma once
// The document container: the file a document is loaded from and saved to.
// One per document object, which owns it. It opens and creates compound
// files, runs the control's load and save drivers on them, keeps the current
// file between operations and turns the outcome into the control's result
// codes. Operations answer a status word whose low 16 bits are 0 on success.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor-control/docfile/document_macros.h"
#include "editor-control/docfile/foreign_elements.h"
#include "editor-control/docfile/side_streams.h"
#include "editor-control/docfile/toolbox_storage.h"
#include "editor-control/docfile/style_block_streams.h"
#include "platform/com/result.h"
#include "platform/storage/document_properties.h"

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::platform {
class FileProperties;
class FileUse;
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class CFileTransfer;
class DocFileHost;

// The open or save request a caller fills in before a load or save.
struct FormatRequest {
  std::optional<std::u16string> name;  // text code set or conversion name
  std::int32_t option1 = 0;            // SaveAs: the link item number
  std::int32_t option2 = 0;            // SaveAs: the page of the page picture
  std::shared_ptr<platform::Storage> storage;  // an open storage to use; null opens by path
  std::int32_t option3 = 0;
  std::optional<std::u16string> title;
  std::optional<std::u16string> keyword;
  std::int32_t option4 = 0;
};

class CDocFile {
 public:
  // Status words.
  static constexpr int kStatusOk = 0;
  static constexpr int kStatusNoDocFile = 1;
  static constexpr int kStatusBusy = 2;
  static constexpr int kStatusNoFormat = 3;
  static constexpr int kStatusNoCapability = 4;
  static constexpr int kStatusFailed = 5;
  static constexpr int kStatusUnknownCreator = 8;
  static constexpr int kStatusNotFound = 9;
  static constexpr int kStatusNoPath = 14;
  static constexpr int kStatusException = 16;
  static constexpr int kStatusBadVersion = 55;
  static constexpr int kStatusKeb = 28;
  static constexpr int kStatusNotOwnDocument = 29;
  static constexpr int kStatusDriverFailed = 33;
  static constexpr int kStatusCancelled = 37;

  // Option bits.
  static constexpr std::uint32_t kOptionBackupsAllowed = 1u << 0;
  static constexpr std::uint32_t kOptionMakeBackFile = 1u << 1;
  static constexpr std::uint32_t kOptionLoadAsCopy = 1u << 2;
  static constexpr std::uint32_t kOptionPasswordResult = 1u << 3;
  static constexpr std::uint32_t kOptionUrlCache = 1u << 4;
  // KEB bits.
  static constexpr std::uint32_t kKebMode = 1u << 0;
  static constexpr std::uint32_t kKebSpecial = 1u << 1;
  // Attribute byte.
  static constexpr std::uint8_t kAttributeNew = 1u << 0;
  static constexpr std::uint8_t kAttributeForceEditing = 1u << 2;
  static constexpr std::uint8_t kAttributeTemplate = 1u << 5;

  // Load and save flags the members and the persistence path use.
  static constexpr std::uint32_t kFlagModeMask = 0xF;
  // The mode of a partial save: the range list's one range.
  static constexpr std::uint32_t kFlagFragment = 8;
  static constexpr std::uint32_t kFlagFast = 0x10;
  static constexpr std::uint32_t kFlagTemplate = 0x20;
  static constexpr std::uint32_t kFlagReadOnly = 0x100;
  static constexpr std::uint32_t kFlagContainerLoad = 0x200;
  static constexpr std::uint32_t kFlagVisual = 0x10000;
  static constexpr std::uint32_t kFlagForm = 0x20000;
  static constexpr std::uint32_t kFlagSaveBase = 0x1000000;
  static constexpr std::uint32_t kFlagBackup = 0x10000000;
  static constexpr std::uint32_t kFlagCopy = 0x20000000;

  // Format codes and file types.
  static constexpr int kFormatCurrent = 6;
  static constexpr int kTypeByName = 90;
  static constexpr int kTypeOwn = -2;

  // The native block: a header of this size, then the document as a compound file image.
  static constexpr std::size_t kNativeHeaderSize = 168;
  static constexpr std::uint32_t kNativeMagic = 0x4F564E36;  // "OVN6"
  static constexpr char16_t kNativeStreamName[] = u"OVNative000";

  // File properties the container reads and writes.
  static constexpr std::uint32_t kPropFullName = 0x10000001;
  static constexpr std::uint32_t kPropVersion = 0x1000000D;
  static constexpr std::uint32_t kPropVersionRecord = 0x1000000F;
  static constexpr std::uint32_t kPropTitle = platform::kFilePropertyTitle;
  static constexpr std::uint32_t kPropKeyword = platform::kFilePropertyKeywords;
  static constexpr std::uint32_t kPropMarkTagNames = 0x31000014;
  static constexpr std::uint32_t kPropSummaryKind = 0x31000015;
  static constexpr std::uint32_t kPropPrinterName = 0x3110000A;
  // The file's protection word; bit 0x20: a password is asked before it opens.
  static constexpr std::uint32_t kPropProtection = 0x10000010;
  static constexpr std::int32_t kProtectedByPassword = 0x20;
  static constexpr std::size_t kMaxPrinterNameUnits = 128;
  static constexpr std::size_t kMaxTitleBytes = 60;
  static constexpr std::size_t kMaxMarkTagNameUnits = 65;

  explicit CDocFile(DocFileHost& host);
  ~CDocFile();
  CDocFile(const CDocFile&) = delete;
  CDocFile& operator=(const CDocFile&) = delete;

  // The document's view and edit style state and its foreign elements.
  StyleStreamState& StyleStreams() { return styleStreams_; }
  CForeignElements& ForeignElements() { return foreign_; }
  // What the document file carries for others: its tool box and the merge data source's name.
  CKeptToolbox& Toolbox() { return toolbox_; }
  CDocumentMacros& Macros() { return macros_; }
  CMergeDataName& MergeDataName() { return mergeDataName_; }
  // While a save runs: Save writes into the current file, not SaveAs.
  [[nodiscard]] bool IsSavingIntoCurrent() const { return running_ && savingIntoCurrent_; }
  // The title as a file stores it: at most 60 ANSI bytes, never half a double-byte character.
  static std::u16string CutTitle(std::u16string_view title);
  // The title the document's file gave or its last save wrote.
  [[nodiscard]] const std::u16string& Title() const { return title_; }
  // A title read from the file being loaded (its own markup): the document's
  // title once the load ends; the next save writes it.
  void SetTitle(std::u16string_view title) { loadedTitle_ = CutTitle(title); }
  // While a load runs: it has no mode bits and is not a new-from-template open.
  [[nodiscard]] bool IsPlainOpen() const { return running_ && plainOpen_; }

  static void InitFormatRequest(FormatRequest& request) { request = FormatRequest{}; }
  void SetFormatName(std::u16string name) { formatName_ = std::move(name); }
  const std::u16string& FormatName() const { return formatName_; }

  // Loads from the request's storage or from the file at path.
  [[nodiscard]] int Load(const std::u16string& path, const std::optional<std::u16string>& password, int kind, std::uint32_t flags,
           FormatRequest& request);
  // An empty path writes into the current file.
  [[nodiscard]] int Save(const std::u16string& path, int type, std::uint32_t flags, FormatRequest& request);
  [[nodiscard]] int Close();
  // The document no longer has a file of its own: Save refuses until SaveAs names one.
  void ForgetCurrentFile();
  static constexpr std::uint32_t kFlagInsert = 2;
  // The arguments of IDocument.Load (FullName, PassWord, LoadFileType, then the
  // two forms of the rest); the status of Load, or of the step that failed.
  [[nodiscard]] int LoadFromArguments(const automation::MacroArgList& args);
  [[nodiscard]] std::int32_t LoadedType() const { return loadedType_; }
  // The arguments of IEdit.InsertFile (FullName, PassWord, FileType,
  // TextCodeSet): the file's content goes in at the caret. The status of Load.
  [[nodiscard]] int InsertFromArguments(const automation::MacroArgList& args);
  // The arguments of IDocument.xovReplaceDocumentInformation (FullName,
  // PassWord, LoadMode): the file becomes the document's own file without
  // its content being read. The status of the open.
  [[nodiscard]] int ReplaceDocumentInformation(const automation::MacroArgList& args);

  [[nodiscard]] std::int32_t MapStatus(int status);
  [[nodiscard]] std::int32_t GetLoadResult(int status);
  [[nodiscard]] std::int32_t GetSaveResult(int status);
  [[nodiscard]] static int MapStorageStatus(platform::HRESULT hr);
  [[nodiscard]] static int MapLoadType(int type);
  // The format name of a file type; false for a type without one.
  [[nodiscard]] static bool FormatNameOfType(int type, bool load, std::u16string& name);

  // The control's persistence in a container's storage.
  [[nodiscard]] bool LoadFromStorage(platform::Storage& storage);
  [[nodiscard]] bool SaveToStorage(platform::Storage& storage);
  [[nodiscard]] bool LoadNativeStream(platform::Storage& storage);
  // The document as the native block; false when it cannot be made.
  [[nodiscard]] bool GetNativeData(std::vector<std::uint8_t>& block);

  // Options and facts of the file.
  [[nodiscard]] std::uint32_t Options() const { return options_; }
  void SetOption(std::uint32_t bit, bool on) { options_ = on ? (options_ | bit) : (options_ & ~bit); }
  [[nodiscard]] std::uint32_t KebBits() const { return keb_; }
  void SetKebBit(std::uint32_t bit, bool on) { keb_ = on ? (keb_ | bit) : (keb_ & ~bit); }
  [[nodiscard]] bool IsKebRefusal() const { return (keb_ & kKebMode) && !(keb_ & kKebSpecial); }
  std::uint8_t Attributes() const { return attributes_; }
  [[nodiscard]] bool SavedOnce() const { return savedOnce_; }
  void SetSavedOnce() { savedOnce_ = true; }
  [[nodiscard]] std::int32_t HtmlReadType() const { return htmlReadType_; }
  void SetHtmlReadType(std::int32_t type) { htmlReadType_ = type; }
  const std::u16string& TextCodeSet() const { return textCodeSet_; }
  [[nodiscard]] bool TakeExtendedError() {
    const bool had = extendedError_;
    extendedError_ = false;
    return had;
  }
  [[nodiscard]] std::int32_t GetSubResult(int index) const { return index == 0 || index == 1 ? subResults_[index] : -1; }
  void SetBusyDetail(std::int32_t code) { resultSlot_ = code; }
  // The current file's full path and its name; empty when the document has none.
  const std::u16string& FullPath() const { return fullPath_; }
  // The file a running load or save works on; the current file otherwise.
  const std::u16string& OperationPath() const { return running_ ? operationPath_ : fullPath_; }
  std::u16string FileName() const;
  std::u16string Folder() const;
  // The format code of the current file (0 without one) and whether it was opened read-only.
  [[nodiscard]] int FormatCode() const { return formatCode_; }
  // The format the next open uses (101 an SGML document).
  void SetFormatCode(int code) { formatCode_ = code; }
  [[nodiscard]] bool IsOpenedReadOnly() const { return (containerState_ & (1u << 8)) != 0; }

  // The document's file as one stream, for a library that reads and writes
  // a foreign format itself: kind 1 reads the file at path; 2 writes it (the
  // current file without a path) in the SGML format; 3 writes a copy under
  // another name. The stream lives until the close. The status word.
  [[nodiscard]] int OpenDocumentStream(const std::u16string* path, platform::Stream*& out, int kind);
  // The written bytes go into the file (a backup first when one is wanted).
  [[nodiscard]] int CommitDocumentStream();
  // A file read or written whole becomes the document's own file; a copy does not.
  [[nodiscard]] int CloseDocumentStream();
  // The file state of a load of a whole document kept in a storage: not
  // opened from a file of its own, but as from a template.
  void PrepareStorageLoad();
  [[nodiscard]] std::uint32_t ContainerState() const { return containerState_; }

 private:
  // FullName, PassWord and the file type of Load and InsertFile; the format name is set.
  [[nodiscard]] int ReadLoadArguments(const automation::MacroArgList& args, std::u16string& path,
                                      std::optional<std::u16string>& password, int& type);
  [[nodiscard]] int RunLoad(CFileTransfer& transfer, platform::Storage& storage, std::uint32_t& flags, FormatRequest& request,
                            int namedCode, const std::optional<std::u16string>& password);
  [[nodiscard]] int NamedLoadCode(int kind, int& code) const;
  [[nodiscard]] int LoadThroughConverter(CFileTransfer& transfer, int code, int route, const std::u16string& path,
                                         const std::optional<std::u16string>& password, std::uint32_t flags,
                                         FormatRequest& request);
  [[nodiscard]] int SaveFormatCode(CFileTransfer& transfer, int type, const FormatRequest& request);
  [[nodiscard]] int RunSave(CFileTransfer& transfer, platform::Storage& storage, std::uint32_t flags, FormatRequest& request);
  // What a load claims of the file it opens for editing: a hold of its
  // own, or the hold the document has of that file already.
  struct FileClaim {
    std::unique_ptr<platform::FileUse> use;
    bool own = false;
  };
  [[nodiscard]] int OpenForLoad(const std::u16string& path, std::uint32_t flags, std::shared_ptr<platform::Storage>& out,
                                FileClaim& claim);
  // Exclusive use of a file opened for writing by a whole-document load:
  // 0 with the claim, or with readAsIs set when the file is being edited
  // elsewhere and the load goes on without writing it; a question's status.
  [[nodiscard]] int ClaimForEditing(const std::u16string& path, std::uint32_t flags, FileClaim& claim, bool& readAsIs);
  // The file becomes the document's own, held as the claim says.
  void AdoptOwnFile(const std::u16string& path, FileClaim claim);
  // After a save the document edits the file it wrote: held anew.
  void HoldSavedFile(const std::u16string& path);
  // A write into the own file replaced it: the hold follows.
  void RenewOwnUse();
  // 0, or the status of a file another document is editing.
  [[nodiscard]] int CheckTargetFree(const std::u16string& target) const;
  // A file that is no compound file is read as text through the text converter.
  [[nodiscard]] int LoadTextFile(const std::u16string& path, std::uint32_t flags, FormatRequest& request);
  [[nodiscard]] int OpenForSave(const std::u16string& path, bool inPlace, std::shared_ptr<platform::Storage>& out);
  // A save by a converter's stream (written over the file) or by path.
  [[nodiscard]] int SaveThroughConverter(CFileTransfer& transfer, int route, const std::u16string& target,
                                         std::uint32_t flags, FormatRequest& request);
  [[nodiscard]] int ReadFileFacts(CFileTransfer& transfer, platform::Storage& storage, std::uint32_t& flags,
                                  const std::optional<std::u16string>& password);
  // A file marked as protected, opened without a password, is let in only
  // when the host does not refuse: 0, 37 refused, 3 when it cannot be asked.
  [[nodiscard]] int AskPasswordFromHost(const std::u16string& path);
  // before: the property set of the file the document had until this save
  // (empty for a new document); its summary is carried on.
  [[nodiscard]] int WriteFileProperties(platform::Storage& storage, const platform::FileProperties& before, int type,
                                        int format, std::uint32_t flags,
                                        const FormatRequest& request, bool intoCurrent);
  // A file the storage keeps elsewhere is copied in before it is read, or
  // out after it was written, under the transfer meter: 0, or its status.
  [[nodiscard]] int CopyThroughMeter(const std::u16string& path, bool load);
  void ApplyLoadFlags(std::uint32_t flags);
  [[nodiscard]] int ApplySaveFlags(std::uint32_t flags);

  struct OpenStream;

  DocFileHost& host_;
  std::unique_ptr<OpenStream> stream_;
  StyleStreamState styleStreams_;
  CForeignElements foreign_;
  CKeptToolbox toolbox_;
  CDocumentMacros macros_;
  CMergeDataName mergeDataName_;
  bool savingIntoCurrent_ = false;
  std::u16string title_;
  std::u16string loadedTitle_;
  bool running_ = false;
  bool plainOpen_ = false;
  std::u16string formatName_;
  std::u16string fullPath_;
  // The document's hold of its own file while it may write it.
  std::unique_ptr<platform::FileUse> ownUse_;
  std::u16string operationPath_;
  int formatCode_ = 0;
  std::uint32_t lastFlags_ = 0;
  std::uint32_t containerState_ = 1;
  // The question recorded when the current file was opened (success detail 1-5).
  std::int32_t openDetail_ = 0;
  std::uint32_t options_ = kOptionBackupsAllowed | kOptionUrlCache;
  std::uint32_t keb_ = 0;
  std::uint8_t attributes_ = kAttributeNew;
  bool savedOnce_ = false;
  std::int32_t loadedType_ = 0;
  std::int32_t resultSlot_ = 0;
  bool extendedError_ = false;
  std::int32_t subResults_[2] = {-1, -1};
  std::int32_t htmlReadType_ = 0;
  std::u16string textCodeSet_;
};

}  // namespace mavo::ovmavo

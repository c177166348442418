#pragma once
// One load or save of a document file: the format code of the file, the
// format object that reads or writes it and what that object can do, and the
// callbacks through which the document's own formats reach the control's
// load and save drivers. Made by the document container for each operation.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "editor-control/docfile/format_codes.h"
#include "editor-control/docfile/format_converter.h"

namespace mavo::platform {
class FileProperties;
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class DocFileHost;
struct FormatRequest;

class CFileTransfer {
 public:
  // What a format object reads or writes: a file by path, an open storage, a stream.
  static constexpr int kByPath = transfer_route::kByPath;
  static constexpr int kByStorage = transfer_route::kByStorage;
  static constexpr int kByStream = transfer_route::kByStream;

  // The document's own formats: the seventh and eighth releases and their templates.
  static constexpr int kFormatPrevious = 5;
  static constexpr int kFormatCurrent = 6;
  static constexpr int kFormatPreviousTemplate = 10;
  static constexpr int kFormatCurrentTemplate = 11;

  // The creator this program writes, and the file properties that name it.
  static constexpr char16_t kOwnCreator[] = u"OV Mavo";
  static constexpr std::uint32_t kPropFileName = 0x10000003;
  static constexpr std::uint32_t kPropConversionRecord = 0x10000009;
  static constexpr std::uint32_t kPropCreator = 0x10000020;
  static constexpr std::uint32_t kPropCreatorVersion = 0x10000021;

  CFileTransfer(DocFileHost& host, std::int32_t& resultSlot);
  ~CFileTransfer();
  CFileTransfer(const CFileTransfer&) = delete;
  CFileTransfer& operator=(const CFileTransfer&) = delete;

  [[nodiscard]] int FormatCode() const { return formatCode_; }
  void SetFormatCode(int code) { formatCode_ = code; }
  [[nodiscard]] bool FormatDiffers() const { return formatDiffers_; }

  // A file's format by its creator (load): 0, 8 for an unknown creator, 55
  // for a release or version words this program does not know. A file
  // without properties holds the current format.
  [[nodiscard]] int FormatCodeOfCreator(const platform::FileProperties& props);
  // The format a save writes for the container's format name: 0, or 8 when
  // this program does not write it; records whether the name differs from
  // the release written.
  [[nodiscard]] int FormatCodeOfTarget(std::u16string_view formatName);
  // A save back into the current file keeps its format.
  void UseCurrentFileFormat(int code, std::u16string_view formatName);
  // 0, or 5 for a file that must not be written into (the third release, the spreadsheet's files).
  [[nodiscard]] static int CanWriteInto(const platform::FileProperties& props);

  // The code a format name stands for (the version names and the text
  // kinds); false for a name of no code.
  [[nodiscard]] static bool CodeOfFormatName(std::u16string_view formatName, int& code);

  // The converter of the code, attached to this transfer: 0, or 3 when the
  // code has none; an outside converter's binding status.
  [[nodiscard]] int CreateFormatObject(int code);
  [[nodiscard]] CFormatConverter* Converter() const { return converter_.get(); }
  // The converter's route for the running code; 0 without a converter.
  [[nodiscard]] int LoadCapability(std::uint32_t flags, const FormatRequest* options) const;
  [[nodiscard]] int SaveCapability(std::uint32_t flags, const FormatRequest* options) const;

  // The file a save writes (its full path), and whether the caller handed an
  // open storage instead; the routes of the document formats look at them.
  void SetTarget(std::u16string path, bool storageHandedOver) {
    targetName_ = std::move(path);
    storageHandedOver_ = storageHandedOver;
  }
  [[nodiscard]] const std::u16string& TargetName() const { return targetName_; }
  [[nodiscard]] bool StorageHandedOver() const { return storageHandedOver_; }
  // The document's own file name, for writers that record it.
  void SetOwnFileName(std::u16string name) { ownFileName_ = std::move(name); }
  [[nodiscard]] const std::u16string& OwnFileName() const { return ownFileName_; }
  // An engine result of a converter: 0 stays 0; a failure is kept in the
  // container's result slot and answered with 33.
  [[nodiscard]] int KeepEngineResult(std::int32_t result);

  // The document's own formats through the control's drivers: 0, or 33 with
  // the driver's result in the container's result slot.
  [[nodiscard]] int LoadCallback(platform::Storage& storage, int code, std::uint32_t flags, FormatRequest& request);
  [[nodiscard]] int SaveCallback(platform::Storage& storage, int code, std::uint32_t flags, FormatRequest& request);

 private:
  DocFileHost& host_;
  std::int32_t& resultSlot_;
  int formatCode_ = 0;
  int objectCode_ = 0;
  std::unique_ptr<CFormatConverter> converter_;
  std::u16string targetName_;
  std::u16string ownFileName_;
  bool storageHandedOver_ = false;
  bool formatDiffers_ = false;
};

}  // namespace mavo::ovmavo

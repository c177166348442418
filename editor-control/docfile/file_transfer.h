#pragma once
// One load or save of a document file: the format code of the file, the
// format object that reads or writes it and what that object can do, and the
// callbacks through which the document's own formats reach the control's
// load and save drivers. Made by the document container for each operation.

#include <cstdint>
#include <string>
#include <string_view>

#include "editor-control/docfile/format_codes.h"
#include "editor-control/docfile/text_converter.h"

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

  CFileTransfer(DocFileHost& host, std::int32_t& resultSlot) : host_(host), resultSlot_(resultSlot) {}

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

  // The format object of the code: 0, or 3 when there is none.
  [[nodiscard]] int CreateFormatObject(int code);
  [[nodiscard]] int LoadCapability() const;
  // The text formats' stream through their converter.
  [[nodiscard]] int LoadTextStream(platform::Stream& stream, std::uint32_t flags);
  // Whether the format is written as one text stream.
  [[nodiscard]] bool WritesTextStream() const { return textObject_; }
  // The text formats' export: 0, or 33 with the control's result in the
  // container's result slot.
  // range: the listed range's lines, else the whole text.
  [[nodiscard]] int SaveTextStream(platform::Stream& stream, bool range);
  // byStorage: flags 0x10000200 or a storage handed over; else the target's
  // name must carry the extension of the format.
  [[nodiscard]] int SaveCapability(std::u16string_view targetName, std::uint32_t flags, bool byStorage) const;

  // The document's own formats through the control's drivers: 0, or 33 with
  // the driver's result in the container's result slot.
  [[nodiscard]] int LoadCallback(platform::Storage& storage, int code, std::uint32_t flags, FormatRequest& request);
  [[nodiscard]] int SaveCallback(platform::Storage& storage, int code, std::uint32_t flags, FormatRequest& request);

 private:
  DocFileHost& host_;
  std::int32_t& resultSlot_;
  int formatCode_ = 0;
  int objectCode_ = 0;
  CTextConverter textConverter_;
  bool textObject_ = false;
  bool formatDiffers_ = false;
};

}  // namespace mavo::ovmavo

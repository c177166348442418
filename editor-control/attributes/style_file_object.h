#pragma once
// What a style file table needs of the document file storage: an object that
// opens a style file (a compound file like a document) and, while it reads or
// writes it, hands the open storage back to the table for the streams of one
// kind. The storage room implements it; the table owns one per open file.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

namespace style_file {
// Results of the file object.
inline constexpr std::uint16_t kDone = 0;
inline constexpr std::uint16_t kNoMemory = 3;
inline constexpr std::uint16_t kNothingDone = 9;
inline constexpr std::uint16_t kAccessDenied = 10;
inline constexpr std::uint16_t kPathError = 14;
inline constexpr std::uint16_t kFailed = 15;
inline constexpr std::uint16_t kCannotOpen = 18;
inline constexpr std::uint16_t kCannotCreate = 19;
inline constexpr std::uint16_t kOtherFailure = 8;

// Stream kinds: 1 document styles, 2 page styles, 3 style formats, 4 the
// document's page settings, 5 the selected document style's texts, 6 the
// page styles' decoration texts.
inline constexpr int kDocumentStyles = 1;
inline constexpr int kPageStyles = 2;
inline constexpr int kStyleFormats = 3;
inline constexpr int kPageSettings = 4;
inline constexpr int kSelectedTexts = 5;
inline constexpr int kDecorationTexts = 6;

inline constexpr std::uint32_t kReadAccess = 0x20040;
inline constexpr std::uint32_t kWriteAccess = 0x1000000;
inline constexpr int kStyleFileType = 24;
}  // namespace style_file

// The table's side: the streams of the requested kind, answering the table's
// own result (1 done); the file object turns it into its code.
class StyleFileStreams {
 public:
  virtual ~StyleFileStreams() = default;
  [[nodiscard]] virtual int ReadStreams(platform::Storage& storage, int kind) = 0;
  [[nodiscard]] virtual int WriteStreams(platform::Storage& storage, int kind) = 0;
};

class StyleFileObject {
 public:
  virtual ~StyleFileObject() = default;
  // The request the next read or write serves: a document-style index and a kind.
  virtual void InitFormatRequest(std::int32_t index, int kind) = 0;
  virtual void Reset() = 0;
  // Each answers a code of style_file (kDone on success).
  [[nodiscard]] virtual std::uint16_t Read(std::u16string_view path, std::u16string_view second,
                                           std::uint32_t access, int fileType, StyleFileStreams& streams) = 0;
  [[nodiscard]] virtual std::uint16_t Write(std::u16string_view path, std::u16string_view second,
                                            std::uint32_t access, int fileType, StyleFileStreams& streams) = 0;
};

// Made by the document file storage; null when it cannot be made.
using StyleFileFactory = std::function<std::unique_ptr<StyleFileObject>()>;

// The table's result for a code of the file object.
[[nodiscard]] int StyleFileResult(std::uint16_t code);
// The file object's code for a result of the table's streams.
[[nodiscard]] std::uint16_t StyleFileCode(int result);

}  // namespace mavo::ovmavo

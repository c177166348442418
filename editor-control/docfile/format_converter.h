#pragma once
// The converter of one load or save. The file transfer makes it by the
// format code, asks which route it takes for the code and hands it the file
// that way: the file's compound storage, one stream of it, or only the path
// (the converter opens the file itself). Owned by the transfer that made it.

#include <cstdint>
#include <optional>
#include <string>

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class CFileTransfer;
class DocFileHost;
struct FormatRequest;

// The statuses converters answer; the document file's error mapper turns
// them into the control's result codes.
namespace converter_status {
inline constexpr int kOk = 0;
inline constexpr int kNoControl = 1;
inline constexpr int kNoMemory = 3;
inline constexpr int kNotSupported = 4;
inline constexpr int kStorageFailed = 5;
inline constexpr int kConversionFailed = 8;
inline constexpr int kException = 16;
inline constexpr int kEngineFailed = 33;
inline constexpr int kLibraryMissing = 38;
inline constexpr int kModeNotOffered = 41;
}  // namespace converter_status

class CFormatConverter {
 public:
  virtual ~CFormatConverter() = default;
  CFormatConverter() = default;
  CFormatConverter(const CFormatConverter&) = delete;
  CFormatConverter& operator=(const CFormatConverter&) = delete;

  // Keeps the transfer and the document behind it; 0 or a status.
  [[nodiscard]] virtual int Attach(CFileTransfer* transfer, DocFileHost* host);
  // The route of a code in one direction: 0 (refused) or a transfer_route.
  [[nodiscard]] virtual int GetLoadRoute(int code, std::uint32_t flags, const FormatRequest* options);
  [[nodiscard]] virtual int GetSaveRoute(int code, std::uint32_t flags, const FormatRequest* options);
  // The storage operations run the document's load and save drivers; the
  // stream and file operations are not offered (4) unless a converter says.
  [[nodiscard]] virtual int LoadFromStorage(platform::Storage& storage, int code, std::uint32_t flags,
                                            FormatRequest* options);
  [[nodiscard]] virtual int LoadFromStream(platform::Stream& stream, int code, std::uint32_t flags,
                                           FormatRequest* options);
  [[nodiscard]] virtual int LoadFromFile(const std::u16string& path, const std::optional<std::u16string>& password,
                                         int code, std::uint32_t flags, FormatRequest* options);
  [[nodiscard]] virtual int SaveToStorage(platform::Storage& storage, int code, std::uint32_t flags,
                                          FormatRequest* options);
  [[nodiscard]] virtual int SaveToStream(platform::Stream& stream, int code, std::uint32_t flags,
                                         FormatRequest* options);
  [[nodiscard]] virtual int SaveToFile(const std::u16string& path, const std::optional<std::u16string>& password,
                                       int code, std::uint32_t flags, FormatRequest* options);

 protected:
  CFileTransfer* transfer_ = nullptr;
  DocFileHost* host_ = nullptr;
};

// The common base of the converters that call code outside this program.
class CReaderConverter : public CFormatConverter {};

// The mode of a load or save: the low four bits of its flags.
namespace transfer_mode {
inline constexpr std::uint32_t kMask = 0xF;
inline constexpr std::uint32_t kReplace = 0;
inline constexpr std::uint32_t kInsert = 2;
inline constexpr std::uint32_t kLayoutImport = 3;
inline constexpr std::uint32_t kRange = 8;
}  // namespace transfer_mode

}  // namespace mavo::ovmavo

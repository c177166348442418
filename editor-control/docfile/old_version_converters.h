#pragma once
// The third and fourth generations' documents, which only the old-version
// library (Qrv34) reads and writes: it turns them into sixth-generation
// files, which the document's drivers read, and writes a fourth-generation
// file from a sixth-generation image. Each run works in a folder of its own.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "editor-control/docfile/format_converter.h"

namespace mavo::ovmavo {

namespace old_version {
// The library and its two entry points.
inline constexpr char kLibraryFile[] = "Qrv34.dll";
inline constexpr char kReadExport[] = "#10";
inline constexpr char kWriteExport[] = "#11";
// The generations of RunOldVersionReader.
inline constexpr int kGeneration3 = 1;
inline constexpr int kGeneration4 = 2;
// The library's flag word: 0 third generation, 1 fourth.
inline constexpr std::intptr_t kLibraryGeneration3 = 0;
inline constexpr std::intptr_t kLibraryGeneration4 = 1;
// Longest source path the library takes, in bytes.
inline constexpr std::size_t kMaxSourcePathBytes = 64;
inline constexpr std::size_t kPasswordBufferBytes = 256;
// Statuses.
inline constexpr int kStatusNoPath = 14;
inline constexpr int kStatusPasswordTooLong = 11;
inline constexpr int kStatusImageNotWritten = 26;
inline constexpr int kStatusBadCompanion = 34;
inline constexpr int kStatusWrongPassword = 35;
inline constexpr int kStatusNoCompanion = 36;
inline constexpr int kStatusReaderMissing = 38;
inline constexpr int kStatusLibraryRefused = 51;
inline constexpr int kStatusProducedMissing = 53;
inline constexpr int kStatusProducedWrongKind = 55;
inline constexpr int kStatusReaderFailed = 301;
inline constexpr int kStatusPathTooLong = 303;
inline constexpr int kStatusWriterFailed = 411;
inline constexpr int kStatusWriterRefused = 412;
inline constexpr int kStatusNothingToSave = 413;
inline constexpr int kStatusWriterMissing = 414;
// The companion files of a third-generation document.
inline constexpr char16_t kAttributeCompanion[] = u"atr";
inline constexpr char16_t kControlCompanion[] = u"ctl";
inline constexpr std::size_t kPasswordOffset = 4096;
inline constexpr std::size_t kPasswordBytes = 8;
}  // namespace old_version

// The path with its extension replaced (or added); false for an empty path.
[[nodiscard]] bool ReplacePathExtension(std::u16string_view path, std::u16string_view ext, std::u16string& out);

// The third generation's password against its "ctl" companion (and, in
// layout '3', the copy in the document itself): 0, or 11, 14, 34, 35, 36.
[[nodiscard]] int CheckVersion3Password(const std::u16string& path, const std::optional<std::u16string>& password);
// Whether both companions of a third-generation document are there.
[[nodiscard]] bool HasVersion3Companions(const std::u16string& path);
// The way the old format keeps a password byte at each of the eight positions.
[[nodiscard]] std::uint8_t ScramblePasswordByte(std::uint8_t plain, std::size_t position);
[[nodiscard]] std::uint8_t UnscramblePasswordByte(std::uint8_t stored, std::size_t position);

// Reads a third- or fourth-generation document into the document through
// the converter's storage load: 0 or a status.
[[nodiscard]] int RunOldVersionReader(CFormatConverter& converter, const std::u16string& path,
                                      const std::optional<std::u16string>& password, int generation,
                                      std::uint32_t flags);

// Writes the document as a sixth-generation file at path through the
// converter's storage save: 0, 26 when the file is not made, or the save's status.
[[nodiscard]] int WriteSixthGenerationImage(CFormatConverter& converter, const std::filesystem::path& path,
                                            std::uint32_t flags, FormatRequest* options);

class CVersion3Converter : public CReaderConverter {
 public:
  [[nodiscard]] int GetLoadRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int GetSaveRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int LoadFromFile(const std::u16string& path, const std::optional<std::u16string>& password, int code,
                                 std::uint32_t flags, FormatRequest* options) override;
};

class CVersion4Converter : public CReaderConverter {
 public:
  [[nodiscard]] int GetLoadRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int GetSaveRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int LoadFromFile(const std::u16string& path, const std::optional<std::u16string>& password, int code,
                                 std::uint32_t flags, FormatRequest* options) override;
  // Writes a sixth-generation image, then lets the library write the target.
  [[nodiscard]] int SaveToFile(const std::u16string& path, const std::optional<std::u16string>& password, int code,
                               std::uint32_t flags, FormatRequest* options) override;
};

}  // namespace mavo::ovmavo

/*
 * Loads and saves documents of two older generations through a separate library that works on
 * files rather than storages. To load, the library's reader turns the source into a file in a work
 * folder, which is then opened as a compound file and loaded as version 6. To save, the converter
 * writes a version 6 image into the work folder and the library's writer makes the target from it.
 * The work folder therefore has to stay in scope across both halves, and the library's answers are
 * translated into the converters' own status values, with 0 for success.
 */
#include "editor-control/docfile/old_version_converters.h"

#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/doc_file_host.h"
#include "editor-control/docfile/file_transfer.h"
#include "editor-control/docfile/format_codes.h"
#include "editor-control/docfile/transfer_work_folder.h"
#include "platform/com/module_loader.h"
#include "platform/makers/maker_library.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/text/codepage.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using namespace old_version;

constexpr std::uint32_t kFlagThroughTransfer = 0x400;
constexpr std::uint32_t kFlagOverwriteAnyFile = 0x10000000;
constexpr std::uint32_t kReadMode = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kCreateMode =
    platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_CREATE;
// The stem of a work copy also names the library's result: V3tmp.oxw is expected to come back as
// V3tmp.obw.
constexpr char16_t kVersion3Copy[] = u"V3tmp.oxw";
constexpr char16_t kVersion4Copy[] = u"V4tmp.osw";
constexpr char16_t kImageName[] = u"V4Stmp.osw";
constexpr char16_t kProducedExtension[] = u"obw";
constexpr std::int32_t kImageCreatorVersion = 6;
constexpr std::size_t kCompanionHeaderBytes = 6;
// Reader and writer have separate code sets: -10 maps to a missing reader in one and to a refused
// write in the other, so each needs its own translation.
constexpr std::int16_t kReaderRefused = -10;
constexpr std::int16_t kReaderWrongPassword = -8;
constexpr std::int16_t kLibraryAnswerRefused = -2;
constexpr std::int16_t kWriterNothing = -11;
constexpr std::int16_t kWriterRefused = -10;

std::filesystem::path PathOf(const std::u16string& name) { return std::filesystem::path(platform::Utf16ToUtf8(name)); }

// A name without a slash is returned whole; one that ends in a slash gives an empty string.
std::u16string FileNameOf(const std::u16string& path) {
  const std::size_t slash = path.rfind(u'/');
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// The first count bytes from offset; false when the file is missing or shorter.
bool ReadFileBytes(const std::filesystem::path& path, std::size_t offset, std::size_t count,
                   std::vector<std::uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The buffer has the requested size even when the read falls short, so its content counts only
  // if the function returns true.
  out.assign(count, 0);
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
  return in.gcount() == static_cast<std::streamsize>(count);
}

// The library, loaded for one call from the program folder only.
class OldVersionLibrary {
 public:
  OldVersionLibrary() {
    std::string path = platform::ProgramFolder();
    // The slash is added only when absent, and also to an empty folder name, so the library is
    // never asked for by its bare file name.
    if (path.empty() || path.back() != '/') path += '/';
    library_ = platform::LoadMakerLibrary(path + kLibraryFile);
  }
  ~OldVersionLibrary() {
    // loaded for this call only; nothing else depends on its unloading
    if (library_) static_cast<void>(platform::FreeMakerLibrary(library_));
  }
  // A copy would free the same handle a second time.
  OldVersionLibrary(const OldVersionLibrary&) = delete;
  OldVersionLibrary& operator=(const OldVersionLibrary&) = delete;

  // A library without the entry counts as missing.
  platform::MakerFunction Entry(const char* name) const {
    // Null covers both a library that did not load and one without this entry, so callers have one
    // case to test.
    return library_ ? platform::GetMakerFunction(library_, name) : nullptr;
  }

 private:
  platform::MakerLibraryHandle library_ = 0;
};

std::int16_t CallEntry(platform::MakerFunction entry, std::initializer_list<std::intptr_t> args) {
  // Only the low 16 bits of the answer count, read with their sign: 0xFFF6 is -10. Pointers travel
  // as plain integers, so the caller has to keep the buffers behind them alive for the whole call.
  return static_cast<std::int16_t>(entry(args.begin(), args.size()));
}

int ReaderStatusOf(std::int16_t code) {
  // Reached only for a nonzero answer; a code not listed here becomes the general failure.
  switch (code) {
    case kReaderRefused: return kStatusReaderMissing;
    case kReaderWrongPassword: return kStatusPasswordTooLong;
    case kLibraryAnswerRefused: return kStatusLibraryRefused;
    default: return kStatusReaderFailed;
  }
}

int WriterStatusOf(std::int16_t code) {
  switch (code) {
    case kWriterNothing: return kStatusNothingToSave;
    case kWriterRefused: return kStatusWriterRefused;
    case kLibraryAnswerRefused: return kStatusLibraryRefused;
    default: return kStatusWriterFailed;
  }
}

// The running file's bytes into a copy of its own in the work folder.
bool CopyToWorkFile(const std::u16string& source, const std::filesystem::path& copy) {
  std::error_code ec;
  // With no copy option set, an existing file of that name makes the copy fail instead of being
  // replaced. The error code argument reports file system errors without an exception.
  return std::filesystem::copy_file(PathOf(source), copy, std::filesystem::copy_options::none, ec) && !ec;
}

// The stored password against the given one: the given one must be empty
// when none is stored, else equal to the stored bytes.
bool PasswordMatches(const std::vector<std::uint8_t>& stored, const std::string& given) {
  // A zero byte stays zero under the scrambling, so the first stored byte shows whether there is a
  // password without being decoded.
  if (stored.empty() || stored[0] == 0) return given.empty();
  std::string plain;
  for (std::size_t i = 0; i < kPasswordBytes && i < stored.size(); ++i) {
    // The position selects the rotation, so the bytes must be decoded from the first one on; a
    // zero ends the password before the full field length.
    const std::uint8_t b = UnscramblePasswordByte(stored[i], i);
    if (b == 0) break;
    plain.push_back(static_cast<char>(b));
  }
  return !given.empty() && plain == given;
}

int LoadProducedFile(CFormatConverter& converter, const std::filesystem::path& produced, std::uint32_t flags) {
  std::error_code ec;
  // Tested before opening, so that a library that reported success but left no file can be told
  // from one that left a file of the wrong kind.
  if (!std::filesystem::is_regular_file(produced, ec)) return kStatusProducedMissing;
  std::shared_ptr<platform::Storage> storage;
  const platform::HRESULT hr = platform::OpenCompoundFile(produced, kReadMode, &storage);
  if (hr == platform::STG_E_FILENOTFOUND) return kStatusProducedMissing;
  if (platform::Failed(hr)) return kStatusProducedWrongKind;
  return converter.LoadFromStorage(*storage, format_code::kVersion6, flags, nullptr);
}

}  // namespace

// Rotates the byte left by 1 to 7 bits, by position modulo 7. 0x41 becomes 0x82 at position 0 and,
// rotated by two, 0x05 at position 1. The shift is never 0 or 8, so both halves contribute and no
// bit is lost.
std::uint8_t ScramblePasswordByte(std::uint8_t plain, std::size_t position) {
  const unsigned shift = static_cast<unsigned>(position % 7) + 1;
  return static_cast<std::uint8_t>((plain << shift) | (plain >> (8 - shift)));
}

// The same distance to the right undoes it: 0x05 at position 1 gives 0x01 and 0x40, together 0x41.
std::uint8_t UnscramblePasswordByte(std::uint8_t stored, std::size_t position) {
  const unsigned shift = static_cast<unsigned>(position % 7) + 1;
  return static_cast<std::uint8_t>((stored >> shift) | (stored << (8 - shift)));
}

bool ReplacePathExtension(std::u16string_view path, std::u16string_view ext, std::u16string& out) {
  if (path.empty()) return false;
  const std::size_t slash = path.rfind(u'/');
  const std::size_t dot = path.rfind(u'.');
  // The dot must belong to the last path component and not be the first character after the slash:
  // "/a.b/c" becomes "/a.b/c.obw", and "/a/.x" becomes "/a/.x.obw". An empty path returns false
  // and leaves out untouched.
  const std::size_t stem = dot != std::u16string_view::npos && (slash == std::u16string_view::npos || dot > slash + 1)
                               ? dot
                               : path.size();
  out.assign(path.substr(0, stem));
  out += u'.';
  out += ext;
  return true;
}

// Both companion files must lie beside the document under its own stem. A file system error counts
// as absent, since the error code form returns false then.
bool HasVersion3Companions(const std::u16string& path) {
  std::u16string atr;
  std::u16string ctl;
  std::error_code ec;
  return ReplacePathExtension(path, kAttributeCompanion, atr) && ReplacePathExtension(path, kControlCompanion, ctl) &&
         std::filesystem::is_regular_file(PathOf(atr), ec) && std::filesystem::is_regular_file(PathOf(ctl), ec);
}

int CheckVersion3Password(const std::u16string& path, const std::optional<std::u16string>& password) {
  // No password and an empty one are the same here. The limit applies to the converted bytes, not
  // to the characters, as the stored field is measured in bytes.
  const std::string given = password ? platform::UnicodeToAnsi(*password) : std::string();
  if (given.size() > kPasswordBytes) return kStatusPasswordTooLong;
  std::u16string ctl;
  if (!ReplacePathExtension(path, kControlCompanion, ctl)) return kStatusNoPath;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(PathOf(ctl), ec)) return kStatusNoCompanion;
  std::vector<std::uint8_t> header;
  if (!ReadFileBytes(PathOf(ctl), 0, kCompanionHeaderBytes, header)) return kStatusBadCompanion;
  // The header has to begin with v02 or v03, the letter in either case; the third character
  // decides below whether a second password copy is checked.
  const bool mark = (header[0] == 'v' || header[0] == 'V') && header[1] == '0';
  const char layout = static_cast<char>(header[2]);
  if (!mark || (layout != '2' && layout != '3')) return kStatusBadCompanion;
  std::vector<std::uint8_t> stored;
  if (!ReadFileBytes(PathOf(ctl), kPasswordOffset, kPasswordBytes, stored)) return kStatusBadCompanion;
  if (!PasswordMatches(stored, given)) return kStatusWrongPassword;
  // Layout 2 stores the password in the companion only, so the check ends here.
  if (layout != '3') return 0;
  // The third layout keeps a second copy in the document itself.
  if (!ReadFileBytes(PathOf(path), kPasswordOffset, kPasswordBytes, stored)) return kStatusWrongPassword;
  return PasswordMatches(stored, given) ? 0 : kStatusWrongPassword;
}

int RunOldVersionReader(CFormatConverter& converter, const std::u16string& path,
                        const std::optional<std::u16string>& password, int generation, std::uint32_t flags) {
  TransferWorkFolder folder;
  if (const int status = folder.Open(); status != 0) return status;
  std::u16string source = path;
  // Generation 4 is always read from a work copy, generation 3 only when the flag asks for it;
  // otherwise the library gets the original path.
  if (path.empty() || (flags & kFlagThroughTransfer) || generation == kGeneration4) {
    if (path.empty()) return kStatusNoPath;
    const std::filesystem::path copy = folder.File(generation == kGeneration4 ? kVersion4Copy : kVersion3Copy);
    if (!CopyToWorkFile(path, copy)) return converter_status::kStorageFailed;
    // From here on the copy is the source, so the length check and the name of the result follow
    // the copy and not the original.
    source = platform::Utf8ToUtf16(copy.string());
  }
  // The library takes file names as the file system spells them.
  const std::string sourceBytes = platform::Utf16ToUtf8(source);
  // Measured in UTF-8 bytes, so a path with characters outside ASCII reaches the limit with fewer
  // characters.
  if (sourceBytes.size() > kMaxSourcePathBytes) return kStatusPathTooLong;
  const std::string folderBytes = folder.Path().string() + "/";
  std::array<char, kPasswordBufferBytes> passwordBuffer{};
  if (password) {
    const std::string bytes = platform::UnicodeToAnsi(*password);
    // The buffer starts out all zero and at most its size less one is filled, so the string stays
    // terminated; a longer password is cut.
    std::copy_n(bytes.begin(), std::min(bytes.size(), passwordBuffer.size() - 1), passwordBuffer.begin());
  }
  std::int16_t code = 0;
  {
    // The inner block ends the library's lifetime before the file it produced is opened. The
    // strings passed to it are declared outside and outlive the call.
    OldVersionLibrary library;
    const platform::MakerFunction read = library.Entry(kReadExport);
    if (!read) return kStatusReaderMissing;
    code = CallEntry(read, {generation == kGeneration4 ? kLibraryGeneration4 : kLibraryGeneration3,
                            reinterpret_cast<std::intptr_t>(sourceBytes.c_str()),
                            reinterpret_cast<std::intptr_t>(passwordBuffer.data()),
                            reinterpret_cast<std::intptr_t>(folderBytes.c_str())});
  }
  if (code != 0) return ReaderStatusOf(code);
  std::u16string produced;
  // The result is looked for in the work folder under the source's file name with the new
  // extension, even when the source itself lies elsewhere: "/d/x.abc" gives x.obw.
  if (!ReplacePathExtension(FileNameOf(source), kProducedExtension, produced)) return kStatusProducedMissing;
  return LoadProducedFile(converter, folder.File(produced), flags);
}

int WriteSixthGenerationImage(CFormatConverter& converter, const std::filesystem::path& path, std::uint32_t flags,
                              FormatRequest* options) {
  // Creates the storage, writes the properties, then the content, and commits last, so an early
  // return leaves the image uncommitted. The caller must not hand the file to the library unless
  // this returned 0.
  std::shared_ptr<platform::Storage> storage;
  if (platform::Failed(platform::CreateCompoundFile(path, kCreateMode, &storage))) return kStatusImageNotWritten;
  platform::FileProperties props;
  props.SetString(CFileTransfer::kPropCreator, CFileTransfer::kOwnCreator);
  props.SetInt(CFileTransfer::kPropCreatorVersion, kImageCreatorVersion);
  if (platform::Failed(props.Write(*storage))) return kStatusImageNotWritten;
  // The qualified name calls the base class's own version directly, even if a derived converter
  // overrides it.
  if (const int status = converter.CFormatConverter::SaveToStorage(*storage, format_code::kVersion6, flags, options); status != 0) {
    return status;
  }
  return platform::Failed(storage->Commit()) ? kStatusImageNotWritten : 0;
}

int CVersion3Converter::GetLoadRoute(int code, std::uint32_t, const FormatRequest*) {
  // Only the path route is offered, because the library reads from a file name and cannot take an
  // open storage.
  return code == format_code::kVersion3 ? transfer_route::kByPath : transfer_route::kNone;
}

// Generation 3 is read only; there is no route back to it.
int CVersion3Converter::GetSaveRoute(int, std::uint32_t, const FormatRequest*) { return transfer_route::kNone; }

int CVersion3Converter::LoadFromFile(const std::u16string& path, const std::optional<std::u16string>& password, int,
                                     std::uint32_t flags, FormatRequest*) {
  // The password is checked before any work folder or library is involved. The fourth generation
  // has no such step here and relies on the library's answer to the password passed to it.
  if (const int status = CheckVersion3Password(path, password); status != 0) return status;
  return RunOldVersionReader(*this, path, password, kGeneration3, flags);
}

int CVersion4Converter::GetLoadRoute(int code, std::uint32_t, const FormatRequest*) {
  return code == format_code::kVersion4 ? transfer_route::kByPath : transfer_route::kNone;
}

int CVersion4Converter::GetSaveRoute(int code, std::uint32_t flags, const FormatRequest*) {
  if (code != format_code::kVersion4) return transfer_route::kNone;
  // A save by path needs a target name from the transfer; the overwrite flag offers the route even
  // without one.
  const bool hasTarget = transfer_ && !transfer_->TargetName().empty();
  return (flags & kFlagOverwriteAnyFile) || hasTarget ? transfer_route::kByPath : transfer_route::kNone;
}

int CVersion4Converter::LoadFromFile(const std::u16string& path, const std::optional<std::u16string>& password, int,
                                     std::uint32_t flags, FormatRequest*) {
  return RunOldVersionReader(*this, path, password, kGeneration4, flags);
}

int CVersion4Converter::SaveToFile(const std::u16string& path, const std::optional<std::u16string>&, int,
                                   std::uint32_t flags, FormatRequest* options) {
  if (!host_) return converter_status::kNoControl;
  // Empty content and an empty path are turned away before the work folder is opened. The library
  // can give the same nothing-to-save status later, through its own code.
  if (host_->HoldsNothingToSave()) return kStatusNothingToSave;
  if (path.empty()) return kStatusNoPath;
  TransferWorkFolder folder;
  if (const int status = folder.Open(); status != 0) return status;
  std::u16string imageName;
  // Turns V4Stmp.osw into V4Stmp.obw, the extension that the reader's results carry as well.
  if (!ReplacePathExtension(kImageName, kProducedExtension, imageName)) return kStatusImageNotWritten;
  const std::filesystem::path image = folder.File(imageName);
  if (const int status = WriteSixthGenerationImage(*this, image, flags, options); status != 0) return status;
  const std::string imageBytes = image.string();
  const std::string targetBytes = platform::Utf16ToUtf8(path);
  // Loaded only once the image is complete, so a failed image never reaches the writer. Both byte
  // strings stay alive until the function returns, which the raw pointers in the call depend on.
  OldVersionLibrary library;
  const platform::MakerFunction write = library.Entry(kWriteExport);
  if (!write) return kStatusWriterMissing;
  const std::int16_t code = CallEntry(
      write, {reinterpret_cast<std::intptr_t>(imageBytes.c_str()), reinterpret_cast<std::intptr_t>(targetBytes.c_str())});
  return code == 0 ? 0 : WriterStatusOf(code);
}

}  // namespace mavo::ovmavo

// The library object's files: the DTD and DSF text reader, the file-kind
// test, and the DTD loaded for tag editing.

#include <cstring>
#include <fstream>
#include <new>
#include <string>

#include "platform/memory/byte_order.h"
#include "platform/memory/global_block.h"
#include "platform/text/codepage.h"
#include "sgml-library/core/sgml_core.h"
#include "sgml-library/dsf/dsf_file.h"
#include "sgml-library/dtd/dtd_public.h"
#include "sgml-library/dtd/sgml_error_list.h"
#include "sgml-ui/common/sgml_paths.h"

namespace mavo::sgml {

namespace {

constexpr std::int32_t kFailed = kLibraryFailed;
constexpr std::int32_t kKindCompound = 2;
constexpr std::int32_t kKindPlain = 1;
constexpr std::int32_t kKindError = 0;
// A file that starts with the bytes FF FE reads as 0xFEFF through GetLe16, so its units are
// little-endian. One that starts with FE FF reads as 0xFFFE, and its units are big-endian.
constexpr std::uint16_t kMark = 0xFEFF;
constexpr std::uint16_t kSwappedMark = 0xFFFE;
constexpr std::uint8_t kCompoundSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint64_t kLargestFile = 0xFFFFFFFFull;
constexpr std::int32_t kDsfNoFile = -2;
constexpr std::int32_t kDsfUnreadable = -3;

// A DSF's font faces as the editor numbers them; 1 when it cannot.
std::int32_t HostFontNumber(void* context, std::int32_t kind, const std::u16string& face, bool flag1, bool flag2) {
  auto* host = static_cast<ovmavo::ISGMLHost*>(context);
  // The number stays 0xFFFF if the host reports success without writing one.
  std::uint16_t number = 0xFFFF;
  if (!host || host->GetFontNumber(static_cast<std::int16_t>(kind), face.c_str(), flag1, flag2, &number) != 0) {
    return 1;
  }
  return number;
}

}  // namespace

// Returns the number of UTF-16 units read, not bytes, and hands the caller a block to free. An
// empty text counts as a failure, and so does a file that holds nothing but its byte order mark.
// LoadDSFFile tells failure by a negative result.
std::int32_t CSGMLCore::ReadTextFile(const char16_t* path, platform::HGLOBAL* out) {
  if (out) *out = nullptr;
  if (!path || !path[0]) return kFailed;
  // Opening at the end lets tellg give the size; the seek back to 0 below is needed before the
  // read.
  std::ifstream in(HostPath(path), std::ios::binary | std::ios::ate);
  if (!in) return kFailed;
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<std::uint64_t>(size) >= kLargestFile) return kFailed;
  std::string bytes;
  try {
    bytes.assign(static_cast<std::size_t>(size), '\0');
  } catch (const std::bad_alloc&) {
    return kFailed;
  }
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return kFailed;
  std::u16string text;
  const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // A file under two bytes gives 0, which matches neither mark, so it goes through the code page.
  const std::uint16_t first = bytes.size() >= 2 ? platform::GetLe16(b) : 0;
  if (first == kMark || first == kSwappedMark) {
    // Starts past the mark and drops an odd last byte: FF FE 41 00 42 00 gives the units at 2 and
    // 4, "AB", and the method returns 2.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      text.push_back(static_cast<char16_t>(first == kMark ? platform::GetLe16(b + i) : platform::GetBe16(b + i)));
    }
  } else {
    text = platform::AnsiToUnicode(bytes);
  }
  if (text.empty()) return kFailed;
  platform::HGLOBAL block = platform::GlobalText(text);
  if (!block) return kFailed;
  // A caller without an out pointer gets only the length, so the block is freed here.
  if (out) {
    *out = block;
  } else {
    platform::GlobalFree(block);
  }
  return static_cast<std::int32_t>(text.size());
}

std::int32_t CSGMLCore::GetFileKind(const char16_t* path) {
  if (ended_ || !path || !path[0]) return kKindError;
  std::ifstream in(HostPath(path), std::ios::binary);
  if (!in) return kKindError;
  std::uint8_t head[sizeof kCompoundSignature] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // A file shorter than the signature fails the count test and is plain, not an error.
  const bool compound = in.gcount() == static_cast<std::streamsize>(sizeof head) &&
                        std::memcmp(head, kCompoundSignature, sizeof head) == 0;
  return compound ? kKindCompound : kKindPlain;
}

// The style-access slot answers only whether the DSF loaded.
std::int32_t CSGMLCore::LoadDSF(const char16_t* path) { return LoadDSFFile(path) == 0 ? 1 : 0; }

// 0, or -2 for no file, -3 for one that cannot be read, the reader's error.
std::int32_t CSGMLCore::LoadDSFFile(const char16_t* path) {
  if (ended_) return kFailed;
  const std::int32_t kind = GetFileKind(path);
  if (kind == kKindError) return kDsfNoFile;
  // A compound file never reaches dsf_; it becomes the fixed-form object instead.
  if (kind == kKindCompound) return OpenFixedFormDsf(path);
  if (fullHost_) fullHost_->SetSGMLMode(kModeTagEditing);
  auto dsf = std::unique_ptr<CDSFFile>(new (std::nothrow) CDSFFile(DsfFontSource{HostFontNumber, fullHost_}));
  if (!dsf) return kFailed;
  platform::HGLOBAL block = nullptr;
  if (ReadTextFile(path, &block) < 0 || !block) return kDsfUnreadable;
  const auto* text = static_cast<const char16_t*>(platform::GlobalLock(block));
  if (!text) {
    platform::GlobalFree(block);
    return kFailed;
  }
  const std::int32_t result = dsf->Parse(text);
  // Released before the result is looked at, so a failed parse does not leak the block.
  platform::GlobalUnlock(block);
  platform::GlobalFree(block);
  if (result != 0) return result;
  // dsf_ is replaced only after the parse and the path have succeeded; on any earlier return the
  // DSF loaded before stays.
  if (!dsf->SetPath(path)) return kFailed;
  dsf_ = std::move(dsf);
  return 0;
}

std::int32_t CSGMLCore::LoadEditingDTD(const char16_t* path, const char16_t*, platform::HGLOBAL* errors) {
  CDTDPublic* dtd = MakeDtd();
  if (!dtd) return kFailed;
  const std::int32_t result = dtd->LoadDTDFile(path, errors, nullptr, false);
  if (result != kDtdOk) return result;
  if (!dsf_) {
    // Tag editing with the DTD alone: an empty DSF stands for the style file.
    dsf_.reset(new (std::nothrow) CDSFFile);
    if (!dsf_) return kFailed;
    if (fullHost_) fullHost_->SetSGMLMode(kModeTagEditing);
  }
  return result;
}

}  // namespace mavo::sgml

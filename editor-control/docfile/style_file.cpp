/*
 * Runs one partial transfer for each Read or Write and turns its outcome into the 16-bit code a
 * style file table understands. InitFormatRequest has to come first, because the kind it stores
 * picks the streams; without it the transfer runs with kind 0. Both entry points go through Run
 * and differ only in the write flag.
 */
#include "editor-control/docfile/style_file.h"

#include <new>
#include <optional>
#include <string>

#include "editor-control/docfile/partial_transfer.h"

namespace mavo::ovmavo {
namespace {

// The file object's code for a transfer that did not reach the streams, or
// for the streams' own result when it did.
std::uint16_t FileCodeOf(int status, const PartialData& data, bool write) {
  // A commit that fails after the streams were written is the file's failure.
  if (data.streamsReached && (data.streamResult != 1 || status == partial_status::kOk)) {
    // A stream result of 1 with a failed status does not come here: it falls through to the
    // switch, where a failed commit gives kFailed.
    return StyleFileCode(data.streamResult);
  }
  switch (status) {
    case partial_status::kOk: return style_file::kDone;
    case partial_status::kNoMemory: return style_file::kNoMemory;
    case partial_status::kFileNotOpened:
    case partial_status::kStorageNotOpened: return write ? style_file::kCannotCreate : style_file::kCannotOpen;
    case partial_status::kCommitFailed: return style_file::kFailed;
    default: return style_file::kOtherFailure;
  }
}

std::uint16_t Run(std::u16string_view path, std::u16string_view second, std::uint32_t access, int fileType, int kind,
                  StyleFileStreams& streams, bool write) {
  // Checked before any transfer exists, so the streams are not touched for an empty path.
  if (path.empty()) return style_file::kPathError;
  PartialData data;
  data.styleStreams = &streams;
  data.styleSelector = kind;
  CPartialTransfer transfer(data);
  // The second path is the file's password.
  const std::optional<std::u16string> password =
      second.empty() ? std::nullopt : std::optional<std::u16string>(std::u16string(second));
  const std::u16string file(path);
  const int status = write ? transfer.Save(file, password, fileType, access) : transfer.Load(file, password, fileType, access);
  return FileCodeOf(status, data, write);
}

}  // namespace

void CStyleFile::InitFormatRequest(std::int32_t index, int kind) {
  index_ = index;
  kind_ = kind;
}

void CStyleFile::Reset() {}

std::uint16_t CStyleFile::Read(std::u16string_view path, std::u16string_view second, std::uint32_t access,
                               int fileType, StyleFileStreams& streams) {
  return Run(path, second, access, fileType, kind_, streams, false);
}

std::uint16_t CStyleFile::Write(std::u16string_view path, std::u16string_view second, std::uint32_t access,
                                int fileType, StyleFileStreams& streams) {
  return Run(path, second, access, fileType, kind_, streams, true);
}

// When memory runs out the pointer returned is null and nothing is thrown, so the caller has to
// test it.
std::unique_ptr<StyleFileObject> MakeStyleFile() { return std::unique_ptr<StyleFileObject>(new (std::nothrow) CStyleFile); }

}  // namespace mavo::ovmavo

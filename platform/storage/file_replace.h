#pragma once
// Files written whole beside the file they replace and renamed over it, so a
// failure at any step leaves the old file as it was; shared by the document
// saves and the small settings-like files of the modules.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/com/result.h"

namespace mavo::platform {

inline constexpr char kSaveTempPrefix[] = ".mavo-";

// The storage code a failed write's errno stands for.
HRESULT WriteErrorFromErrno(int err);
// The storage code a failed open or read of path stands for.
HRESULT ReadErrorFromErrno(int err, const std::filesystem::path& path);
// Creates a file that did not exist, named prefix + a unique part + suffix in
// dir; the descriptor is the caller's; -1 with errno set on failure.
int CreateFreshFile(const std::filesystem::path& dir, const std::string& prefix, const std::string& suffix,
                    std::filesystem::path* made);
// The file a path names once symbolic links are followed; false with errno set.
bool ResolveLinks(const std::filesystem::path& path, std::filesystem::path* out);
// The folder of a path; "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& path);
// Removes the temporary files of saves that never finished in dir: those
// named kSaveTempPrefix + pid-n-n + ".tmp", owned by this user, whose process
// is gone (a save killed by a file size limit leaves one behind). Another
// live process's file and every other name stay. Answers how many went.
int RemoveStaleSaveTemps(const std::filesystem::path& dir);
// A fresh temporary file beside the file path names (links followed), for a
// writer that renames it over that file with CommitTempFile once complete;
// S_OK or a storage write error. The file exists, empty, when S_OK.
HRESULT MakeTempBeside(const std::filesystem::path& named, std::filesystem::path* temp, std::filesystem::path* target);
// Renames a complete temporary file over its target, keeping the target's
// permissions when it existed; the temporary file is gone either way.
HRESULT CommitTempFile(const std::filesystem::path& temp, const std::filesystem::path& target);
// Replaces the file the path names with the bytes through a temporary file
// named with the prefix beside it; S_OK or a storage write error.
HRESULT ReplaceFile(const std::filesystem::path& named, const std::vector<std::uint8_t>& bytes,
                    const std::string& tempPrefix);

// The last file write of the process that failed: the file meant and the
// errno that stopped it, so that a host can tell its user why an output was
// not written. Every writer of outputs notes its failures here; a result code
// alone says only that it failed.
struct FileWriteFailure {
  std::string path;
  int error = 0;  // 0: no failure noted
};
void NoteFileWriteFailure(const std::filesystem::path& path, int error);
[[nodiscard]] FileWriteFailure LastFileWriteFailure();
void ClearFileWriteFailure();

}  // namespace mavo::platform

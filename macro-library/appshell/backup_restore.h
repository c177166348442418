#pragma once
// The documents the automatic backup kept and that are still in the backup
// directory at start-up: after one question each is restored into a window
// of its own, whose caption says so, or, when the user answers no, every
// backup file is deleted. Any other answer keeps the files for a later start.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

inline constexpr char16_t kRestoredCaptionMark[] = u"（自動ﾊﾞｯｸｱｯﾌﾟされたﾌｧｲﾙ）";

// The number of backup items gone through; 0 when nothing was done or the
// restore failed (shown to the user).
[[nodiscard]] std::int32_t AutoLoadBackupFiles();
// The backup-directory object ("OV.BackupDirectory.1"), made once; borrowed.
// Raises "not available" when the host cannot make it.
[[nodiscard]] platform::IUvraObject* GetBackupDirectoryObject();
// Lets it go (the unload release).
void ReleaseBackupDirectoryObject();

// Binds MAVOAUTOLOADBACKUPFILE.
void BindBackupRestoreFunctions();

}  // namespace mavo::mavolib

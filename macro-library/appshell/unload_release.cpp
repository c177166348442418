/*
 * Forwards to one release routine for each kind of cached object, in a fixed order; this code
 * itself holds no pointers.
 */
#include "macro-library/appshell/unload_release.h"

#include "macro-library/appshell/backup_restore.h"
#include "macro-library/appshell/font_career.h"
#include "macro-library/commandui/album_objects.h"
#include "macro-library/files/default_paths.h"

namespace mavo::mavolib {

void ReleaseCachedObjects() {
  ReleaseFontCareerObject();
  ReleaseDocumentUtility();
  ReleaseBackupDirectoryObject();
  ReleaseAlbumObjects();
}

}  // namespace mavo::mavolib

/*
 * Keeps both holders in one ModuleState record. The accessors return references into that record,
 * so a caller that keeps a reference finds its holder empty after a release.
 */
#include "macro-library/commandui/album_objects.h"

#include "macro-library/core/kept_object.h"

namespace mavo::mavolib {

namespace {

struct AlbumHolders {
  KeptObject album;
  KeptObject second;
};

AlbumHolders& Holders() { return ModuleState<AlbumHolders>(); }

}  // namespace

KeptObject& AlbumObject() { return Holders().album; }
KeptObject& SecondAlbumObject() { return Holders().second; }

void ReleaseAlbumObject() { Holders().album.Reset(); }

void ReleaseAlbumObjects() {
  Holders().album.Reset();
  Holders().second.Reset();
}

}  // namespace mavo::mavolib

#pragma once
// The album objects the album commands hold between calls: the album and the
// second album. Each keeps one reference of its own until it is released.

namespace mavo::mavolib {

class KeptObject;

[[nodiscard]] KeptObject& AlbumObject();
[[nodiscard]] KeptObject& SecondAlbumObject();
// Lets the held album object go and empties its holder (nothing when empty).
void ReleaseAlbumObject();
// Both album objects (the unload release).
void ReleaseAlbumObjects();

}  // namespace mavo::mavolib

#pragma once
// The album of named leaves (the outside album object, made and loaded once
// until it is let go), the content object the host's macros hand over, the
// selected content inserted at designated points, and the first designated
// range's content added as a new leaf under the first free name.

#include <string>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// The album object, made and loaded from the "Album" file setting when none
// is held; borrowed, or null when it cannot be made.
[[nodiscard]] platform::IUvraObject* GetAlbumObject();
// The album loaded from the file and let go again (before a new file
// setting is stored).
void ReloadAlbumFile(const std::u16string& file);
// "アルバム" and the smallest full-width number no leaf of the album has.
[[nodiscard]] std::u16string NewAlbumLeafName();
// The content a macro hands over (a counted reference, null empties it).
void SetAlbumContent(platform::IUvraObject* content);
// The content added to the album under the name (nothing without an album
// or a content).
void AddAlbumLeaf(const std::u16string& name, platform::IUvraObject* content);

void ReleaseAlbumContent();
void BindAlbumCommandFunctions();

}  // namespace mavo::mavolib

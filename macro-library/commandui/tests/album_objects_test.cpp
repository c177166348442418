// The album objects the album commands keep between calls: releasing the
// album lets its reference go once and empties the holder, an empty holder
// is skipped, and the unload release lets both go.

#include <gtest/gtest.h>

#include "macro-library/commandui/album_objects.h"
#include "macro-library/core/kept_object.h"
#include "macro-library/tests/fake_object.h"

namespace mavo::mavolib {
namespace {

using testing::FakeObject;

TEST(AlbumObjects, TheReleaseLetsTheAlbumGoOnceAndTheUnloadBoth) {
  FakeObject album, second;
  AlbumObject().Hold(&album);
  SecondAlbumObject().Hold(&second);
  EXPECT_EQ(album.refs, 2u);
  ReleaseAlbumObject();
  EXPECT_EQ(album.refs, 1u);
  EXPECT_EQ(AlbumObject().Get(), nullptr);
  ReleaseAlbumObject();  // empty: nothing more
  EXPECT_EQ(album.refs, 1u);
  EXPECT_EQ(second.refs, 2u) << "the second album is not the held one";
  ReleaseAlbumObjects();
  EXPECT_EQ(second.refs, 1u);
  EXPECT_EQ(SecondAlbumObject().Get(), nullptr);
}

}  // namespace
}  // namespace mavo::mavolib

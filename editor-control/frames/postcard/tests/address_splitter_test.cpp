#include "editor-control/frames/postcard/address_splitter.h"

#include <gtest/gtest.h>

#include <string>

#include "editor-control/frames/postcard/tests/postcard_test_support.h"

namespace mavo::ovmavo {
namespace {

using testing::Utf8;

TEST(AddressSplitter, PartsFollowTheSuffixesOfPlaceNames) {
  const struct {
    std::u16string address;
    std::u16string parts[5];
  } cases[] = {
      {u"東京都千代田区丸の内１丁目", {u"東京都", u"千代田区", u"丸の内１丁目", u"", u""}},
      {u"神奈川県横浜市中区", {u"神奈川県", u"横浜市", u"中区", u"", u""}},
      // The 都 at 1 is passed; the prefecture ends at 府.
      {u"京都府京都市", {u"京都府", u"京都市", u"", u"", u""}},
      // 府 at 2 of a no-prefecture beginning: the municipality starts at 0.
      {u"太宰府市観世音寺", {u"", u"太宰府市", u"観世音寺", u"", u""}},
      // A double-suffix name passes its 郡.
      {u"奈良県大和郡山市北郡山町", {u"奈良県", u"大和郡山市", u"北郡山町", u"", u""}},
      // No prefecture name: the municipality scan starts at 0.
      {u"横浜市中区山下町１番地", {u"", u"横浜市", u"中区", u"山下町", u"１番地"}},
      // A prefecture name without a suffix at 2 or 3, and nothing past the end.
      {u"東京都", {u"東京都", u"", u"", u"", u""}},
      {u"ここは東京都", {u"", u"", u"ここは東京都", u"", u""}},
      {u"", {u"", u"", u"", u"", u""}},
      {u"札幌市中央区北一条西町", {u"", u"札幌市", u"中央区", u"北一条西町", u""}},
  };
  for (const auto& c : cases) {
    const AddressParts parts = SplitAddress(c.address);
    for (int i = 0; i < AddressParts::kCount; ++i) {
      EXPECT_EQ(Utf8(parts.parts[i]), Utf8(c.parts[i])) << Utf8(c.address) << " part " << i;
    }
  }
}

TEST(AddressSplitter, DoubleSuffixNamesAndTheirExclusions) {
  const struct {
    std::u16string address;
    bool doubled;
  } cases[] = {
      {u"三重県四日市市", true},  {u"福島県原町市", true},       {u"福島県保原町市柳町", false},
      {u"長野県大町市", true},    {u"新市町", true},             {u"東京都港区", false},
      {u"京都市深草町通町", true}, {u"小郡町", true},            {u"大阪府大阪市", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsDoubleSuffixAddress(c.address), c.doubled) << Utf8(c.address);
}

}  // namespace
}  // namespace mavo::ovmavo

/*
 * Round-trips a MacroCollection through a temporary compound file and feeds it a damaged list.
 * Save and Load work on a Storage the caller supplies, Load replaces whatever the collection held,
 * and a Load that fails leaves it as it was.
 */
#include "platform/macro/macro_collection.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::platform {
namespace {

constexpr std::uint32_t kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

std::shared_ptr<Storage> Temporary() {
  std::shared_ptr<Storage> s;
  EXPECT_EQ(CreateTemporaryCompoundFile(kCreate, &s), S_OK);
  return s;
}

TEST(MacroCollection, MacrosComeBackFromTheirStorageAndNamesAreUnique) {
  MacroCollection macros;
  ASSERT_EQ(macros.Add(u"Greet", u"says hello", u"print('日本')"), S_OK);
  ASSERT_EQ(macros.Add(u"Empty", u"", u""), S_OK);
  // Neither refused Add may leave an entry behind; the count of 2 after loading confirms it.
  EXPECT_EQ(macros.Add(u"Greet", u"again", u"x"), E_INVALIDARG);
  EXPECT_EQ(macros.Add(u"", u"", u"x"), E_INVALIDARG);
  const std::shared_ptr<Storage> storage = Temporary();
  ASSERT_EQ(macros.Save(*storage), S_OK);

  MacroCollection read;
  // Present only to be displaced: after Load the count is 2, not 3, and item 0 is Greet.
  ASSERT_EQ(read.Add(u"Old", u"", u""), S_OK);
  ASSERT_EQ(read.Load(*storage), S_OK);
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.Item(0)->name, u"Greet");
  EXPECT_EQ(read.Item(0)->comments, u"says hello");
  EXPECT_EQ(read.Item(0)->script, u"print('日本')");
  EXPECT_EQ(read.Item(1)->script, u"");
  // An index equal to the count yields null instead of an error.
  EXPECT_EQ(read.Item(2), nullptr);

  // A storage without a list holds no macros.
  ASSERT_EQ(read.Load(*Temporary()), S_OK);
  EXPECT_EQ(read.Count(), 0);
}

TEST(MacroCollection, ADamagedListChangesNothing) {
  const std::shared_ptr<Storage> storage = Temporary();
  std::shared_ptr<Stream> list;
  ASSERT_EQ(storage->CreateStream(u"MacroList", kCreate, &list), S_OK);
  // One macro whose name claims more units than the list holds.
  const std::uint8_t bytes[] = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0};
  ASSERT_EQ(list->Write(bytes, sizeof bytes), S_OK);
  // The stream was created for exclusive use, so the test lets go of it before Load reads the
  // list.
  list.reset();
  MacroCollection macros;
  ASSERT_EQ(macros.Add(u"Kept", u"", u""), S_OK);
  // The list must be checked in full before the held macros are given up, or Kept would be lost.
  EXPECT_EQ(macros.Load(*storage), STG_E_DOCFILECORRUPT);
  ASSERT_EQ(macros.Count(), 1);
  EXPECT_EQ(macros.Item(0)->name, u"Kept");
}

}  // namespace
}  // namespace mavo::platform

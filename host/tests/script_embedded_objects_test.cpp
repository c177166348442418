// Embedded objects and macros in a document file survive a load and a save
// from a script, an object whose server is missing as well.

#include <gtest/gtest.h>

#include <filesystem>

#include "host/tests/run_mavo.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/test_object_server.h"
#include "platform/macro/macros_object/macros_object.h"
#include "platform/memory/byte_order.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "tests/support/test_source_dir.h"

namespace mavo::host {
namespace {

using platform::Storage;
namespace to = platform::testobject;

// Every storage here is opened for writing and without sharing, so a document has to be released
// before the next mavo run or the next open needs it.
constexpr std::uint32_t kRw = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
// The storage of the second object gets this class in the first test. SetUp registers no server
// for it, which is what makes that object's server missing.
const platform::CLSID kUnknownClass{0x5A5A5A5A, 0x1111, 0x2222, {3, 3, 3, 3, 3, 3, 3, 3}};

std::string DataFolder() { return mavo::TestSourceDir() + "/host/tests/data"; }

// The return type is void because gtest's ASSERT macros need it. A failed ASSERT leaves just this
// helper and the caller runs on, with the failure recorded.
void PutStream(Storage& storage, std::u16string_view name, const std::vector<std::uint8_t>& bytes) {
  std::shared_ptr<platform::Stream> s;
  ASSERT_EQ(storage.CreateStream(name, kRw | platform::STGM_CREATE, &s), platform::S_OK);
  ASSERT_EQ(s->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
}

// A stream that can't be opened gives an empty vector, the same result as a stream of zero bytes.
// A caller that compares two results must therefore check separately that they hold something.
std::vector<std::uint8_t> GetStream(Storage& storage, std::u16string_view name) {
  std::shared_ptr<platform::Stream> s;
  if (platform::Failed(storage.OpenStream(name, platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &s))) return {};
  platform::ElementStat stat;
  EXPECT_EQ(s->Stat(&stat), platform::S_OK);
  // The buffer takes its length from Stat, so the one Read below asks for the whole stream.
  std::vector<std::uint8_t> bytes(stat.size);
  EXPECT_EQ(s->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
  return bytes;
}

// Null stands for a storage that can't be opened. The tests use it both to demand a storage and to
// prove that one is absent.
std::shared_ptr<Storage> Sub(Storage& storage, std::u16string_view name) {
  std::shared_ptr<Storage> sub;
  if (platform::Failed(storage.OpenStorage(name, kRw, &sub))) return nullptr;
  return sub;
}

// One item record as the control's document file keeps it: the object's
// head, its ProgID, then where and how its frame shows it.
void PutRecord(std::vector<std::uint8_t>& out, std::uint32_t number) {
  platform::LeWriter w(out);
  w.U32(256);
  w.U32(2);  // embedded
  // The number ties the record to its storage: record 1 belongs to "Embedding 1".
  w.U32(number);
  w.U16(0);
  w.I32(4000);
  w.I32(2500);
  w.U32(3);  // metafile picture
  w.U32(0);
  w.U32(1);
  w.I32(-1);
  w.U32(32);
  const std::u16string progId = u"Mavo.TestObject.1";
  // The length counts bytes, including the closing zero written after the characters: 17
  // characters give 2 * (17 + 1) = 36.
  w.U32(static_cast<std::uint32_t>(2 * (progId.size() + 1)));
  for (char16_t c : progId) w.U16(c);
  w.U16(0);
  // Frames count from zero while records count from one, so record 1 is shown by frame 0.
  w.I32(static_cast<std::int32_t>(number) - 1);  // frame index
  w.I32(2000);  // presentation: half the object's own size
  w.I32(1250);
  w.I32(0);
  w.I32(0);
  w.U32(0);  // not shown as icon
  w.I32(0);
  w.U32(0);
  w.U32(0);
  w.U32(1);  // automatic
  w.U32(0);
  w.U32(0);
  // With these 32 zero bytes a record is 162 bytes long. A field added or dropped above shifts
  // whatever follows it, the next record included.
  w.Bytes(std::vector<std::uint8_t>(32, 0));
}

// Object contents of the test server: colour, width, height.
std::vector<std::uint8_t> Contents(std::uint32_t colour) {
  // The result is 12 bytes. The colour is the one value that differs between objects, so it shows
  // whether contents ended up in the right storage after a save.
  std::vector<std::uint8_t> out;
  platform::LeWriter w(out);
  w.U32(colour);
  w.I32(4000);
  w.I32(2500);
  return out;
}

// The class is set on the storage alone. The records carry the same ProgID for both objects, so
// this argument decides whether an object has a registered server.
void AddItem(Storage& items, std::uint32_t number, const platform::CLSID& clsid, std::uint32_t colour) {
  std::shared_ptr<Storage> sub;
  // The name takes a single digit, so number must lie between 0 and 9: 7 gives "Embedding 7".
  ASSERT_EQ(items.CreateStorage(u"Embedding " + std::u16string(1, static_cast<char16_t>(u'0' + number)), kRw, &sub),
            platform::S_OK);
  ASSERT_EQ(sub->SetClass(clsid), platform::S_OK);
  PutStream(*sub, to::kContentsStreamName, Contents(colour));
  // Commits run from the inside out: the item here, then EmbedItems and the root in the caller.
  ASSERT_EQ(sub->Commit(), platform::S_OK);
}

// Each test drives mavo as a separate program: a script gets its file names through environment
// variables, and its printed output is compared word for word. Between runs the test opens the
// documents itself to plant objects or inspect what was saved. The documents lie in the folder of
// home_, which exists before SetUp runs.
class ScriptEmbeddedObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovmavo.so"), platform::S_OK);
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + to::kModuleFileName), platform::S_OK);
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::macros::kModuleFileName),
              platform::S_OK);
    folder_ = home_.folder();
  }
  // An empty from leaves FROM unset, and the run then prints no load line; an empty add leaves ADD
  // unset. The value of add goes in unquoted, so it must be one plain word.
  testing::RunResult RunMacros(const std::string& from, const std::string& target, const std::string& add) {
    std::string env = "TO=" + testing::Quoted(folder_ + "/" + target);
    if (!from.empty()) env += " FROM=" + testing::Quoted(folder_ + "/" + from);
    if (!add.empty()) env += " ADD=" + add;
    return testing::RunIn(DataFolder(),
                          env + " " + testing::Quoted(platform::ProgramFolder() + "/mavo") + " script document_macros.lua");
  }
  // Two embedded objects of the test server put into a saved document.
  void AddObjects(const std::string& name) {
    std::vector<std::uint8_t> info;
    platform::LeWriter(info).U32(2);
    // The header is the record count padded with zeros to 16 bytes. The padding must come before
    // the records, which follow at offset 16.
    info.resize(16, 0);
    PutRecord(info, 1);
    PutRecord(info, 2);
    std::shared_ptr<Storage> root = Open(name);
    std::shared_ptr<Storage> items;
    ASSERT_EQ(root->CreateStorage(u"EmbedItems", kRw, &items), platform::S_OK);
    PutStream(*items, u"EmbeddingInfo", info);
    AddItem(*items, 1, to::kObjectClsid, 0x00112233);
    AddItem(*items, 2, to::kObjectClsid, 0x00445566);
    ASSERT_EQ(items->Commit(), platform::S_OK);
    // The child is let go before the root commits. The root itself is released on return, which
    // leaves the document free for the next run.
    items.reset();
    ASSERT_EQ(root->Commit(), platform::S_OK);
  }
  testing::RunResult Run(const std::string& from, const std::string& target, bool clear = false) {
    std::string env = std::string(clear ? "CLEAR=1 " : "") + "TO=" + testing::Quoted(folder_ + "/" + target);
    if (!from.empty()) env += " FROM=" + testing::Quoted(folder_ + "/" + from);
    return testing::RunIn(DataFolder(),
                          env + " " + testing::Quoted(platform::ProgramFolder() + "/mavo") + " script embedded_objects.lua");
  }
  std::shared_ptr<Storage> Open(const std::string& name) {
    std::shared_ptr<Storage> root;
    // EXPECT is used since ASSERT can't stand in a function that returns a value; a failed open is
    // recorded and the caller still gets root.
    EXPECT_EQ(platform::OpenCompoundFile(folder_ + "/" + name, kRw, &root), platform::S_OK);
    return root;
  }
  platform::TempSettingsHome home_;
  std::string folder_;
};

TEST_F(ScriptEmbeddedObjects, ObjectsSurviveLoadSaveLoadAndSaveAndAnObjectWithoutServerKeepsItsStorage) {
  testing::RunResult r = Run("", "plain.omd");
  ASSERT_EQ(r.output, "saveas\t0\n");
  // The saved document gets two objects: one of the test server, one of a
  // class nobody registered, and a storage no record claims.
  std::vector<std::uint8_t> info;
  platform::LeWriter(info).U32(2);
  info.resize(16, 0);
  PutRecord(info, 1);
  PutRecord(info, 2);
  {
    // The enclosing block ends the life of root, so the document is closed before it is renamed
    // and loaded.
    std::shared_ptr<Storage> root = Open("plain.omd");
    // A document without objects has no EmbedItems at all. The check on the cleared document at
    // the end relies on this.
    ASSERT_EQ(Sub(*root, u"EmbedItems"), nullptr);
    std::shared_ptr<Storage> items;
    ASSERT_EQ(root->CreateStorage(u"EmbedItems", kRw, &items), platform::S_OK);
    PutStream(*items, u"EmbeddingInfo", info);
    AddItem(*items, 1, to::kObjectClsid, 0x00112233);
    AddItem(*items, 2, kUnknownClass, 0x00445566);
    // The header counts two records and neither has number 7, so this storage must be gone after
    // the first save.
    AddItem(*items, 7, to::kObjectClsid, 0x00778899);
    ASSERT_EQ(items->Commit(), platform::S_OK);
    items.reset();
    ASSERT_EQ(root->Commit(), platform::S_OK);
  }
  // Saving goes to new names, so with.omd stays as built here and can be loaded again for the
  // clearing run.
  std::filesystem::rename(folder_ + "/plain.omd", folder_ + "/with.omd");
  r = Run("with.omd", "again.omd");
  ASSERT_EQ(r.output, "load\t0\nsaveas\t0\n");
  // The first round loads the file built by hand, this one loads what mavo itself wrote.
  r = Run("again.omd", "third.omd");
  ASSERT_EQ(r.output, "load\t0\nsaveas\t0\n");
  for (const char* name : {"again.omd", "third.omd"}) {
    SCOPED_TRACE(name);
    std::shared_ptr<Storage> root = Open(name);
    std::shared_ptr<Storage> items = Sub(*root, u"EmbedItems");
    ASSERT_NE(items, nullptr);
    const std::vector<std::uint8_t> saved = GetStream(*items, u"EmbeddingInfo");
    // The expected size is 16 + 2 * 162 = 340 bytes. The sizes must agree before std::equal, which
    // reads as many bytes from info as saved holds.
    ASSERT_EQ(saved.size(), info.size());
    // The records come back as they were: the presentation keeps the file's
    // size although the loaded object reports its own.
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), info.begin()));
    std::shared_ptr<Storage> first = Sub(*items, u"Embedding 1");
    std::shared_ptr<Storage> second = Sub(*items, u"Embedding 2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Sub(*items, u"Embedding 7"), nullptr);
    EXPECT_EQ(GetStream(*first, to::kContentsStreamName), Contents(0x00112233));
    EXPECT_EQ(GetStream(*second, to::kContentsStreamName), Contents(0x00445566));
    platform::ElementStat stat;
    ASSERT_EQ(second->Stat(&stat), platform::S_OK);
    // The class must survive too, although no server could load this object.
    EXPECT_EQ(stat.clsid, kUnknownClass);
    ASSERT_EQ(first->Stat(&stat), platform::S_OK);
    EXPECT_EQ(stat.clsid, to::kObjectClsid);
  }
  // A cleared document has no objects left to save.
  r = Run("with.omd", "cleared.omd", true);
  ASSERT_EQ(r.output, "load\t0\nclear\ttrue\nsaveas\t0\n");
  EXPECT_EQ(Sub(*Open("cleared.omd"), u"EmbedItems"), nullptr);
}

TEST_F(ScriptEmbeddedObjects, MacrosAddedByAScriptAndObjectsSurviveLoadSaveLoadAndSaveUnchanged) {
  testing::RunResult r = RunMacros("", "one.omd", "Hello");
  // The flag printed as saved is 0 before the save and 1 after it.
  ASSERT_EQ(r.output, "count\t1\nHello\tby Hello\tprint('Hello')\nsaved\t0\nsaveas\t0\nsaved\t1\n");
  AddObjects("one.omd");
  r = RunMacros("one.omd", "two.omd", "Bye");
  ASSERT_EQ(r.output,
            "load\t0\ncount\t2\nHello\tby Hello\tprint('Hello')\nBye\tby Bye\tprint('Bye')\nsaved\t0\n"
            "saveas\t0\nsaved\t1\n");
  // Nothing is added this time, so the count stays 2 and three.omd should match two.omd.
  r = RunMacros("two.omd", "three.omd", "");
  ASSERT_EQ(r.output,
            "load\t0\ncount\t2\nHello\tby Hello\tprint('Hello')\nBye\tby Bye\tprint('Bye')\nsaved\t0\n"
            "saveas\t0\nsaved\t1\n");
  // The second save wrote what the first did: macros with their object's
  // class, records and objects.
  std::shared_ptr<Storage> two = Open("two.omd");
  std::shared_ptr<Storage> three = Open("three.omd");
  std::shared_ptr<Storage> macros2 = Sub(*two, u"DocumentMacro");
  std::shared_ptr<Storage> macros3 = Sub(*three, u"DocumentMacro");
  ASSERT_NE(macros2, nullptr);
  ASSERT_NE(macros3, nullptr);
  std::shared_ptr<Storage> site2 = Sub(*macros2, u"Macros");
  std::shared_ptr<Storage> site3 = Sub(*macros3, u"Macros");
  ASSERT_NE(site2, nullptr);
  ASSERT_NE(site3, nullptr);
  EXPECT_EQ(GetStream(*site2, u"MacroList"), GetStream(*site3, u"MacroList"));
  // Two missing streams would also compare equal, so the list must be shown to hold something.
  EXPECT_FALSE(GetStream(*site3, u"MacroList").empty());
  platform::ElementStat stat;
  ASSERT_EQ(site3->Stat(&stat), platform::S_OK);
  EXPECT_EQ(stat.clsid, platform::macros::kClsid);
  std::shared_ptr<Storage> items2 = Sub(*two, u"EmbedItems");
  std::shared_ptr<Storage> items3 = Sub(*three, u"EmbedItems");
  ASSERT_NE(items2, nullptr);
  ASSERT_NE(items3, nullptr);
  EXPECT_EQ(GetStream(*items2, u"EmbeddingInfo"), GetStream(*items3, u"EmbeddingInfo"));
  // Contents are checked against the planted values, not against two.omd, so a loss in either
  // round shows up.
  EXPECT_EQ(GetStream(*Sub(*items3, u"Embedding 1"), to::kContentsStreamName), Contents(0x00112233));
  EXPECT_EQ(GetStream(*Sub(*items3, u"Embedding 2"), to::kContentsStreamName), Contents(0x00445566));
}

}  // namespace
}  // namespace mavo::host

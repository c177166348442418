// An object a script adds through the document's object collection is saved
// with its frame's record, and read back and saved again unchanged.

#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/tests/embedded_item_list.h"
#include "host/tests/script_output_fixture.h"
#include "platform/com/clipboard.h"
#include "platform/com/com_ptr.h"
#include "platform/com/data_source.h"
#include "platform/com/module_loader.h"
#include "platform/com/ole_object.h"
#include "platform/com/tests/test_object_server.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::host {
namespace {

namespace to = platform::testobject;
using testing::ItemList;

// Lua scripts add, link, paste and load objects through the document, and the C++ side checks both
// what the scripts print and what SaveAs writes. Most checks read the saved item list as raw
// bytes: a 16-byte head, a record of 46 fixed bytes followed by its ProgID, then the frame's part.
// Because the ProgID varies in length, the frame's offset is worked out from the length stored in
// the record. PutItemList goes the other way and replaces the list in a saved file, with
// PutCounted building its strings, so that a later script loads a state made by hand.
std::u16string Utf16At(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t count) {
  std::u16string out;
  // The count is in bytes and includes the two-byte terminator, so the loop stops one unit early:
  // a count of 36 gives 17 characters. A count of 0 or 2 gives an empty string.
  for (std::size_t i = 0; i + 2 < count; i += 2) out.push_back(static_cast<char16_t>(platform::GetLe16(&bytes[at + i])));
  return out;
}

// Replaces the whole item list of an existing document. It returns void because the ASSERT macros
// need that; a failed one leaves only this helper, and the calling test goes on.
void PutItemList(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  constexpr std::uint32_t kWrite = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
  std::shared_ptr<platform::Storage> root;
  std::shared_ptr<platform::Storage> items;
  std::shared_ptr<platform::Stream> stream;
  ASSERT_EQ(platform::OpenCompoundFile(path, kWrite, &root), platform::S_OK);
  ASSERT_EQ(root->OpenStorage(u"EmbedItems", kWrite, &items), platform::S_OK);
  // STGM_CREATE replaces the stream already there, so nothing of a longer old list can remain
  // behind the new bytes.
  ASSERT_EQ(items->CreateStream(u"EmbeddingInfo", kWrite | platform::STGM_CREATE, &stream), platform::S_OK);
  ASSERT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
  stream.reset();
  // The order runs from the inside out: the stream is let go, its storage committed and released,
  // and the root committed last so that its commit takes in the changed storage.
  ASSERT_EQ(items->Commit(), platform::S_OK);
  items.reset();
  ASSERT_EQ(root->Commit(), platform::S_OK);
}

// Appends a string the way the frame's part stores its icon file and label: a byte length that
// counts the terminator, then the UTF-16 units and a zero. Four characters give a length of 10 and
// take 14 bytes in all.
void PutCounted(std::vector<std::uint8_t>& out, const std::u16string& text) {
  platform::LeWriter w(out);
  w.U32(static_cast<std::uint32_t>(2 * (text.size() + 1)));
  for (char16_t c : text) w.U16(c);
  w.U16(0);
}

class ScriptEmbeddedRecords : public testing::ScriptOutputTest {
 protected:
  // The test server is registered before a test's body runs, so that scripts can create its
  // objects by ProgID. If registration fails, the fatal assertion keeps the body from running.
  void SetUp() override {
    ScriptOutputTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + to::kModuleFileName), platform::S_OK);
  }
  // This overload hides the base's Run, so the qualified call is needed to reach the one that
  // takes two arguments.
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=records"); }
  // Scripts receive the result pasted between single quotes as it stands, so a quote or backslash
  // in the folder's path would change the Lua source.
  std::string Path(const char* name) const { return Folder() + "/" + name; }
};

TEST_F(ScriptEmbeddedRecords, AnAddedObjectIsSavedWithItsProgIdAndFrameAndComesBackUnchanged) {
  const std::string first = Path("first.omd");
  const std::string second = Path("second.omd");
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local o = doc.OleObjects:Add('one', 'Mavo.TestObject.1')\n"
      "out(o.FrameID, o.ProgID)\n"
      "out(doc:SaveAs('" + first + "'))\n");
  ASSERT_EQ(out, "0\tMavo.TestObject.1\n0\n");
  const std::vector<std::uint8_t> saved = ItemList(first);
  const std::u16string progId = u"Mavo.TestObject.1";
  // Bytes the ProgID takes in the record, terminator included: 17 characters give 36. The whole
  // list is then 178 bytes and the frame's part starts at 98.
  const std::size_t n = 2 * (progId.size() + 1);
  // The list's head, then one record of its own length.
  ASSERT_EQ(saved.size(), 16 + 46 + n + 32 + 4 + 12 + 32);
  EXPECT_EQ(platform::GetLe32(&saved[0]), 1u);
  const std::size_t r = 16;
  EXPECT_EQ(platform::GetLe32(&saved[r]), 256u);
  EXPECT_EQ(platform::GetLe32(&saved[r + 4]), 2u);  // embedded
  EXPECT_EQ(platform::GetLe32(&saved[r + 8]), 1u);  // item number
  // The length at offset 42 is what the other tests use to find the frame's part without knowing
  // the ProgID.
  EXPECT_EQ(platform::GetLe32(&saved[r + 42]), n);
  EXPECT_EQ(Utf16At(saved, r + 46, n), progId);
  const std::size_t frame = r + 46 + n;
  EXPECT_EQ(platform::GetLe32(&saved[frame]), 0u);  // frame index
  // A new object's presentation is its own size, with no offset.
  EXPECT_EQ(platform::GetLe32(&saved[frame + 4]), platform::GetLe32(&saved[r + 14]));
  // Offsets 14 and 18 of the record hold the object's width and height; offsets 4 and 8 of the
  // frame's part hold those of its presentation.
  EXPECT_EQ(platform::GetLe32(&saved[frame + 8]), platform::GetLe32(&saved[r + 18]));
  EXPECT_EQ(platform::GetLe32(&saved[frame + 12]), 0u);
  EXPECT_EQ(platform::GetLe32(&saved[frame + 20]), 0u);  // not an icon
  EXPECT_EQ(platform::GetLe32(&saved[frame + 28]), 0u);  // no icon file
  EXPECT_EQ(platform::GetLe32(&saved[frame + 32]), 0u);  // nor label
  EXPECT_EQ(platform::GetLe32(&saved[frame + 36]), 1u);  // automatic

  const std::string again = Run(
      "local doc = Control.Document\n"
      "out(doc:Load('" + first + "'))\n"
      "local o = doc.OleObjects:Item(1)\n"
      "out(o.FrameID, o.ProgID, o.OLEType, o.VerbCount, o.DataWidth)\n"
      "out(doc:SaveAs('" + second + "'))\n");
  // The loaded frame finds its object again: its class, type, verbs and size.
  EXPECT_EQ(again, "0\n0\tMavo.TestObject.1\t2\t2\t30.0\n0\n");
  // Comparing the whole list also covers the bytes that no single check above names.
  EXPECT_EQ(ItemList(second), saved);
}

TEST_F(ScriptEmbeddedRecords, AScriptReadsAndSetsAnIconShownObjectsIconAndPresentationAndTheSaveKeepsThem) {
  const std::string first = Path("first.omd");
  const std::string second = Path("second.omd");
  // Shown as content, the icon members give what is stored, the index -1.
  ASSERT_EQ(Run("local doc = Control.Document\n"
                "local o = doc.OleObjects:Add('one', 'Mavo.TestObject.1')\n"
                "o.iconFileName = 'C:\\\\app.exe'\n"
                "o.iconIndex = 3\n"
                "out(o.displayAsIcon, o.iconFileName, o.iconIndex, o.PresWidth == o.DataWidth)\n"
                "out(doc:SaveAs('" + first + "'))\n"),
            "false\tC:\\app.exe\t-1\ttrue\n0\n");
  // The file's record shows the object as an icon with its file and label.
  const std::vector<std::uint8_t> saved = ItemList(first);
  ASSERT_FALSE(saved.empty());
  // With this ProgID the result is again 98. It is reused for the second file below, which holds
  // as long as the ProgID keeps its length.
  const std::size_t frame = 16 + 46 + platform::GetLe32(&saved[16 + 42]);
  ASSERT_EQ(platform::GetLe32(&saved[frame + 28]), 0u);  // not an icon: no strings
  // Copies everything before the two string lengths. The eight bytes of the empty lengths are left
  // out and counted strings take their place.
  std::vector<std::uint8_t> icon(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(frame + 28));
  platform::PutLe32(&icon[frame + 20], 1);
  // The icon index, which the script later reads as 12 because the object is now shown as an icon.
  platform::PutLe32(&icon[frame + 24], 12);
  PutCounted(icon, u"C:\\PROGMAN.EXE");
  PutCounted(icon, u"文書の絵");
  // The tail resumes at offset 36, past both old lengths. The strings take 34 and 14 bytes in
  // place of 8, so all that follows moves up by 40.
  icon.insert(icon.end(), saved.begin() + static_cast<std::ptrdiff_t>(frame + 36), saved.end());
  PutItemList(first, icon);

  // The setters change some values on the way in. An index of 70000 keeps its low 16 bits, 70000 -
  // 65536 = 4464; a width of 12.345 reads back as 12.34; and a height of 0 gives the object's own
  // height.
  const std::string out = Run(
      "local doc = Control.Document\n"
      "out(doc:Load('" + first + "'))\n"
      "local o = doc.OleObjects:Item(1)\n"
      "out(o.displayAsIcon, o.iconFileName, o.iconLabel, o.iconIndex)\n"
      "o.iconIndex = 70000\n"
      "o.iconLabel = '新しい名前'\n"
      "o.PresWidth = 12.345\n"
      "o.PresHeight = 0\n"
      "o.PresHoffset = -1.5\n"
      "out(o.iconIndex, o.iconLabel, o.PresWidth, o.PresHeight == o.DataHeight, o.PresHoffset)\n"
      "out(doc:SaveAs('" + second + "'))\n");
  EXPECT_EQ(out,
            "0\ntrue\tC:\\PROGMAN.EXE\t文書の絵\t12\n"
            "4464\t新しい名前\t12.34\ttrue\t-1.5\n0\n");
  const std::vector<std::uint8_t> again = ItemList(second);
  ASSERT_FALSE(again.empty());
  // Sizes are stored in hundredths of the script's unit, so 12.34 becomes 1234.
  EXPECT_EQ(platform::GetLe32(&again[frame + 4]), 1234u);
  // The offset can be negative, so the unsigned value read is cast first: -1.5 is stored as -150.
  EXPECT_EQ(static_cast<std::int32_t>(platform::GetLe32(&again[frame + 12])), -150);
  EXPECT_EQ(platform::GetLe32(&again[frame + 20]), 1u);
  EXPECT_EQ(platform::GetLe32(&again[frame + 24]), 4464u);
  const std::size_t fileBytes = platform::GetLe32(&again[frame + 28]);
  EXPECT_EQ(Utf16At(again, frame + 32, fileBytes), u"C:\\PROGMAN.EXE");
  // The label's length follows the file name directly, so its place depends on that name: 30 bytes
  // of name put it at offset 62 of the frame's part and its text at 66.
  const std::size_t labelAt = frame + 32 + fileBytes;
  EXPECT_EQ(Utf16At(again, labelAt + 4, platform::GetLe32(&again[labelAt])), u"新しい名前");
}

// A script's update from the server fits a control composed anew on every
// resize to its frame: the presentation and the saved extent become the
// frame's size. An object without that status keeps its own.
TEST_F(ScriptEmbeddedRecords, AnUpdateFromTheServerFitsAControlComposedOnResizeToItsFrameAndTheSaveKeepsIt) {
  // One ProgID with the text the script should print and the same size in the file's hundredths,
  // so 40.0 by 25.0 goes with 4000 by 2500.
  struct Case {
    const char* progId;
    const char* shown;
    std::uint32_t width;
    std::uint32_t height;
  };
  const Case cases[] = {{"Mavo.TestPrivateControl.1", "40.0\t25.0\n0\n", 4000, 2500},
                        {"Mavo.TestObject.1", "30.0\t15.0\n0\n", 3000, 1500}};
  // Both cases save to the same path, so the second save replaces the first; the trace tells which
  // ProgID a failure belongs to.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progId);
    const std::string path = Path("fitted.omd");
    ASSERT_EQ(Run("local doc = Control.Document\n"
                  "local o = doc.OleObjects:Add('one', '" + std::string(c.progId) + "')\n"
                  "o.Width = 40\n"
                  "o.Height = 25\n"
                  "o:UpdateFromServer()\n"
                  "out(o.PresWidth, o.PresHeight)\n"
                  "out(doc:SaveAs('" + path + "'))\n"),
              c.shown);
    const std::vector<std::uint8_t> saved = ItemList(path);
    ASSERT_GT(saved.size(), 16u + 46u);
    const std::size_t r = 16;
    // The two ProgIDs differ in length, so the frame's part moves: it starts at 114 for the
    // control's 25 characters and at 98 for the object's 17.
    const std::size_t frame = r + 46 + platform::GetLe32(&saved[r + 42]);
    ASSERT_GT(saved.size(), frame + 8);
    EXPECT_EQ(platform::GetLe32(&saved[r + 14]), c.width);
    EXPECT_EQ(platform::GetLe32(&saved[r + 18]), c.height);
    EXPECT_EQ(platform::GetLe32(&saved[frame + 4]), c.width);
    EXPECT_EQ(platform::GetLe32(&saved[frame + 8]), c.height);
  }
}

TEST_F(ScriptEmbeddedRecords, EditPasteObjectFramesTheObjectAnotherProgramPutOnTheClipboard) {
  // The other program's object: its storage, its descriptor and its picture.
  std::shared_ptr<platform::Storage> storage;
  ASSERT_EQ(platform::CreateMemoryCompoundFile(platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_CREATE,
                                               &storage),
            platform::S_OK);
  platform::ComPtr<to::ITestObject> object;
  ASSERT_EQ(platform::OleCreate(to::kObjectClsid, to::ITestObject::kIid, nullptr, storage, object.PutVoid()),
            platform::S_OK);
  object->Edit(0x00ABCDEF);
  platform::ComPtr<platform::IPersistStorage> persist;
  ASSERT_EQ(object->QueryInterface(platform::IPersistStorage::kIid, persist.PutVoid()), platform::S_OK);
  // The object is written into the storage it was created in, and the commit follows, so the
  // storage offered below holds the edited state.
  ASSERT_EQ(platform::OleSave(persist.Get(), storage, true), platform::S_OK);
  ASSERT_EQ(storage->Commit(), platform::S_OK);
  platform::ComPtr<platform::IDataObject> data;
  ASSERT_EQ(object->QueryInterface(platform::IDataObject::kIid, data.PutVoid()), platform::S_OK);
  platform::FormatEtc metafile;
  metafile.format = platform::CF_METAFILEPICT;
  metafile.tymed = platform::TYMED_MFPICT;
  platform::StgMedium picture;
  ASSERT_EQ(data->GetData(metafile, &picture), platform::S_OK);
  // Its descriptor: class, content aspect, no size or point, the user type
  // and, as the source of copy, the same name.
  std::vector<std::uint8_t> descriptor;
  {
    const std::u16string name = u"Mavo Test Object";
    const std::uint32_t names = static_cast<std::uint32_t>(2 * (name.size() + 1));
    platform::LeWriter w(descriptor);
    // The total size comes first: 52 fixed bytes and the name twice. Sixteen characters take 34
    // bytes each time, 120 in all.
    w.U32(52 + 2 * names);
    w.U32(to::kObjectClsid.data1);
    // The class id is written field by field, as its first three parts are little-endian numbers
    // and the last is plain bytes.
    w.U16(to::kObjectClsid.data2);
    w.U16(to::kObjectClsid.data3);
    w.Bytes(to::kObjectClsid.data4);
    w.U32(1);
    // Four zeros fill the size and the point, two values each; the zero after them is the status.
    for (int i = 0; i < 4; ++i) w.U32(0);
    w.U32(0);
    w.U32(52);
    // Both name offsets count from the start of the descriptor, so the second copy is at 52 + 34 =
    // 86.
    w.U32(52 + names);
    for (int copy = 0; copy < 2; ++copy) {
      for (char16_t c : name) w.U16(c);
      w.U16(0);
    }
  }
  class Offer final : public platform::DataSource {};
  auto* source = new Offer;
  platform::StgMedium described;
  described.tymed = platform::TYMED_HGLOBAL;
  described.global = descriptor;
  // The media are moved into the source and must not be used here afterwards.
  source->CacheData(platform::RegisterClipboardFormat(u"Object Descriptor"), std::move(described));
  platform::StgMedium embedded;
  embedded.tymed = platform::TYMED_ISTORAGE;
  embedded.storage = storage;
  source->CacheData(platform::RegisterClipboardFormat(u"Embed Source"), std::move(embedded));
  source->CacheData(platform::CF_METAFILEPICT, std::move(picture));
  ASSERT_EQ(platform::OleSetClipboard(source), platform::S_OK);
  // Gives up the creator's reference; the clipboard keeps its own, which holds the source alive
  // for the paste.
  source->Release();

  const std::string out = Run(
      "local doc = Control.Document\n"
      "out(doc.Edit:PasteObject())\n"
      "local o = doc.OleObjects:Item(1)\n"
      "out(doc.OleObjects.Count, o.ProgID, o.OLEType)\n");
  EXPECT_EQ(out, "0\n1\tMavo.TestObject.1\t2\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// A script links a file, sets how the link follows it, and the saved
// document brings the link back with its source and both flags; a broken
// link comes back as a picture.
TEST_F(ScriptEmbeddedRecords, ALinkAScriptMakesIsSavedWithItsSourceAndFlagsAndABrokenOneAsAPicture) {
  const std::string source = Path("source.bin");
  {
    std::shared_ptr<platform::Storage> file;
    // The link's source must be a compound file that carries the object's class. The block's end
    // releases the object and the exclusively opened file before the script links to it.
    ASSERT_EQ(platform::CreateCompoundFile(source, platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_CREATE,
                                           &file),
              platform::S_OK);
    platform::ComPtr<platform::IPersistStorage> persist;
    ASSERT_EQ(platform::OleCreate(to::kObjectClsid, platform::IPersistStorage::kIid, nullptr, file, persist.PutVoid()),
              platform::S_OK);
    ASSERT_EQ(platform::OleSave(persist.Get(), file, true), platform::S_OK);
    ASSERT_EQ(file->Commit(), platform::S_OK);
  }
  const std::string first = Path("first.omd");
  const std::string second = Path("second.omd");
  // The last argument of AddFromFile chooses a link with 1 and an embedded object with 0. The item
  // name is empty, hence the two tabs in a row in the expected text.
  ASSERT_EQ(Run("local doc = Control.Document\n"
                "local o = doc.OleObjects:AddFromFile('link', '" + source + "', 1)\n"
                "out(o.OLEType, o.ProgID, o.LinkFileName == '" + source + "', o.LinkItemName, o.AutoUpdate, o.LinkLock)\n"
                "o.AutoUpdate = false\n"
                "o.LinkLock = true\n"
                "out(o.AutoUpdate, o.LinkLock)\n"
                "out(doc:SaveAs('" + first + "'))\n"),
            "1\tMavo.TestObject.1\ttrue\t\ttrue\tfalse\nfalse\ttrue\n0\n");
  const std::vector<std::uint8_t> saved = ItemList(first);
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(platform::GetLe32(&saved[16 + 4]), 1u);  // a link
  const std::size_t frame = 16 + 46 + platform::GetLe32(&saved[16 + 42]);
  // Offsets 36 and 40 hold only while both icon strings are empty, since a string would push the
  // flags further on.
  EXPECT_EQ(platform::GetLe32(&saved[frame + 36]), 0u);  // on call
  EXPECT_EQ(platform::GetLe32(&saved[frame + 40]), 1u);  // locked

  // The type goes from 1 to 3 when the link is broken and its file name becomes empty; the second
  // save and load show that the 3 comes from the file.
  EXPECT_EQ(Run("local doc = Control.Document\n"
                "out(doc:Load('" + first + "'))\n"
                "local o = doc.OleObjects:Item(1)\n"
                "out(o.OLEType, o.LinkFileName == '" + source + "', o.AutoUpdate, o.LinkLock)\n"
                "o.LinkLock = false\n"
                "out(o:BreakLink(), o.OLEType, o.LinkFileName)\n"
                "out(doc:SaveAs('" + second + "'))\n"
                "out(doc:Load('" + second + "'))\n"
                "out(doc.OleObjects:Item(1).OLEType)\n"),
            "0\n1\ttrue\tfalse\ttrue\n0\t3\t\n0\n0\n3\n");
}

// A file of no known class is embedded whole: its frame shows a picture
// naming it, the saved document keeps its bytes through a load and a second
// save, and it has no verbs; a link to it is refused.
TEST_F(ScriptEmbeddedRecords, AFileOfNoKnownClassIsEmbeddedWithItsBytesButNotLinked) {
  const std::string source = Path("n.zzz");
  const std::string bytes = "0123456789abcdefghijklmnopqrstu";
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // script opens the file.
  std::ofstream(source, std::ios::binary) << bytes;
  // Searches the raw document file, so it finds the bytes only if they are stored unchanged and in
  // one unbroken run.
  const auto holdsBytes = [&](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all.find(bytes) != std::string::npos;
  };
  const std::string first = Path("first.omd");
  const std::string second = Path("second.omd");
  // The refused link gives nil without raising an error, which is why pcall reports true, and the
  // count stays at 1.
  ASSERT_EQ(Run("local doc = Control.Document\n"
                "local o = doc.OleObjects:AddFromFile('pkg', '" + source + "', 0)\n"
                "out(doc.OleObjects.Count, o.OLEType, o.VerbCount, o.DataWidth, o.DataHeight)\n"
                "out(pcall(function() return doc.OleObjects:AddFromFile('link', '" + source + "', 1) end))\n"
                "out(doc.OleObjects.Count)\n"
                "out(doc:SaveAs('" + first + "'))\n"),
            "1\t2\t0\t40.0\t10.0\ntrue\tnil\n1\n0\n");
  // With the source gone, the load and second save below can take the bytes only from the first
  // document.
  std::remove(source.c_str());
  EXPECT_TRUE(holdsBytes(first));
  EXPECT_EQ(Run("local doc = Control.Document\n"
                "out(doc:Load('" + first + "'))\n"
                "local o = doc.OleObjects:Item(1)\n"
                "out(doc.OleObjects.Count, o.OLEType, o.VerbCount, o.DataWidth, o.DataHeight)\n"
                "out(doc:SaveAs('" + second + "'))\n"),
            "0\n1\t2\t0\t40.0\t10.0\n0\n");
  EXPECT_TRUE(holdsBytes(second));
}

}  // namespace
}  // namespace mavo::host

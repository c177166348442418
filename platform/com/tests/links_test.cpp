/*
 * Exercises monikers and linked objects: how a composite names its parts, and how a link runs the
 * file it points to, tells its container of changes and comes back from a storage. The fixture has
 * the test server save an object into source.bin, and the link tests then point links at paths,
 * with a fresh memory storage as the container. Edits pass through the link to the running source,
 * while FileColour reads the file separately to show what has reached it.
 */
#include "platform/com/links.h"

#include "platform/com/com_object.h"
#include "platform/com/file_class.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/test_object_server.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace mavo::platform {
namespace {

namespace to = testobject;

// STGM_CREATE replaces an element that already exists, which the damaged stream test relies on: a
// shorter stream written over a copied one must leave no old tail behind.
constexpr std::uint32_t kRw = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE;

std::shared_ptr<Storage> Memory() {
  std::shared_ptr<Storage> storage;
  EXPECT_EQ(CreateMemoryCompoundFile(kRw, &storage), S_OK);
  return storage;
}

// Counts what a link tells its container.
class CountingSink final : public ComObject<IAdviseSink> {
 public:
  void OnDataChange(const FormatEtc&, const StgMedium&) override { ++data; }
  void OnViewChange(std::uint32_t, std::int32_t) override { ++views; }
  void OnSave() override {}
  void OnClose() override {}
  int data = 0;
  int views = 0;
};

// Gives each link test its own source file, holding an object whose colour is kNewColour.
class LinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server has to be registered before OleCreate, which is given only its class ID.
    ASSERT_EQ(RegisterServer(ProgramFolder() + "/" + to::kModuleFileName), S_OK);
    path_ = home_.folder() + "/source.bin";
    // A file the test server saved its object into, as its own program would.
    std::shared_ptr<Storage> file;
    // The file is opened for exclusive use, so the local handles must be gone before a link opens
    // the path; they are released when SetUp returns.
    ASSERT_EQ(CreateCompoundFile(path_, kRw, &file), S_OK);
    ComPtr<IPersistStorage> persist;
    ASSERT_EQ(OleCreate(to::kObjectClsid, IPersistStorage::kIid, nullptr, file, persist.PutVoid()), S_OK);
    ComPtr<to::ITestObject> object;
    ASSERT_EQ(persist->QueryInterface(to::ITestObject::kIid, object.PutVoid()), S_OK);
    object->Edit(to::kNewColour);
    ASSERT_EQ(OleSave(persist.Get(), file, true), S_OK);
    ASSERT_EQ(file->Commit(), S_OK);
  }
  // Widens byte by byte, one UTF-16 unit for each char, so the path has to be plain ASCII.
  std::u16string Path() const { return {path_.begin(), path_.end()}; }

  TempSettingsHome home_;
  std::string path_;
};

TEST(MonikerTest, ACompositeRunsItsPartsTogetherAndListsThemLeftToRight) {
  ComPtr<IMoniker> file;
  ComPtr<IMoniker> sheet;
  ComPtr<IMoniker> range;
  ASSERT_EQ(CreateFileMoniker(u"/data/book.bin", reinterpret_cast<IMoniker**>(file.PutVoid())), S_OK);
  ASSERT_EQ(CreateItemMoniker(u"!", u"Sheet1", reinterpret_cast<IMoniker**>(sheet.PutVoid())), S_OK);
  ASSERT_EQ(CreateItemMoniker(u"!", u"R1C1", reinterpret_cast<IMoniker**>(range.PutVoid())), S_OK);
  ComPtr<IMoniker> left;
  ComPtr<IMoniker> whole;
  ASSERT_EQ(CreateGenericComposite(file.Get(), sheet.Get(), reinterpret_cast<IMoniker**>(left.PutVoid())), S_OK);
  // The left operand is itself a composite, so this one is nested: (file, sheet), range. Enum must
  // still list three flat parts, not two.
  ASSERT_EQ(CreateGenericComposite(left.Get(), range.Get(), reinterpret_cast<IMoniker**>(whole.PutVoid())), S_OK);

  struct Case {
    // Borrowed pointers: the ComPtrs above own the monikers and must outlive the table's use.
    IMoniker* moniker;
    std::uint32_t kind;
    std::u16string name;
    // Zero marks a moniker that is no composite: its Enum answers S_FALSE and leaves the list
    // empty.
    std::size_t parts;
  };
  const Case cases[] = {
      {file.Get(), MKSYS_FILEMONIKER, u"/data/book.bin", 0},
      {sheet.Get(), MKSYS_ITEMMONIKER, u"!Sheet1", 0},
      {whole.Get(), MKSYS_GENERICCOMPOSITE, u"/data/book.bin!Sheet1!R1C1", 3},
  };
  ComPtr<IBindCtx> context;
  ASSERT_EQ(CreateBindCtx(reinterpret_cast<IBindCtx**>(context.PutVoid())), S_OK);
  for (const Case& c : cases) {
    const std::string name(c.name.begin(), c.name.end());
    // Starts at a value none of the cases expects, so a call that succeeds without writing the
    // kind is caught.
    std::uint32_t kind = 99;
    EXPECT_EQ(c.moniker->IsSystemMoniker(&kind), S_OK);
    EXPECT_EQ(kind, c.kind) << name;
    std::u16string display;
    EXPECT_EQ(c.moniker->GetDisplayName(context.Get(), &display), S_OK);
    EXPECT_EQ(display, c.name);
    std::vector<ComPtr<IMoniker>> parts;
    EXPECT_EQ(c.moniker->Enum(&parts), c.parts ? S_OK : S_FALSE) << name;
    EXPECT_EQ(parts.size(), c.parts) << name;
  }
  std::vector<ComPtr<IMoniker>> parts;
  ASSERT_EQ(whole->Enum(&parts), S_OK);
  ASSERT_EQ(parts.size(), 3u);
  // Compares pointers, not names: the composite hands back the very monikers it was built from.
  EXPECT_EQ(parts[0].Get(), file.Get());
  EXPECT_EQ(parts[2].Get(), range.Get());
  EXPECT_EQ(CreateFileMoniker(u"", reinterpret_cast<IMoniker**>(file.PutVoid())), MK_E_SYNTAX);
}

// The running source is a copy of the file: a verb that would let the user
// edit it answers not done, and the file stays as it was; hiding runs it.
// The colour of the object the file at path holds.
std::uint32_t FileColour(const std::string& path) {
  // Embeds the file's content in a throwaway memory storage and asks that object for its colour,
  // so the answer comes from the file and not from a link's running source. A failure gives
  // 0xFFFFFFFF, which the tests take for a mismatch.
  ComPtr<IOleObject> object;
  ComPtr<to::ITestObject> test;
  if (OleCreateFromFile(GUID_NULL, std::u16string(path.begin(), path.end()), IOleObject::kIid, nullptr, Memory(),
                        object.PutVoid()) != S_OK ||
      object->QueryInterface(to::ITestObject::kIid, test.PutVoid()) != S_OK) {
    return 0xFFFFFFFF;
  }
  return test->Colour();
}

TEST_F(LinksTest, EveryVerbRunsTheSourceAndItsEditReachesTheFileWhenItSavesNotWhenItIsClosedWithout) {
  std::shared_ptr<Storage> storage = Memory();
  ComPtr<IOleObject> object;
  ASSERT_EQ(OleCreateLinkToFile(Path(), IOleObject::kIid, nullptr, storage, object.PutVoid()), S_OK);
  ASSERT_EQ(FileColour(path_), to::kNewColour);
  // The source is not closed between verbs, so only the first one has to start it; the others must
  // succeed on a source that already runs.
  for (const std::int32_t verb : {OLEIVERB_PRIMARY, OLEIVERB_SHOW, OLEIVERB_OPEN, OLEIVERB_HIDE}) {
    EXPECT_EQ(object->DoVerb(verb, nullptr, 0, nullptr), S_OK) << verb;
    EXPECT_TRUE(OleIsRunning(object.Get())) << verb;
  }
  const auto edit = [&](std::uint32_t colour) {
    // Asks the link anew on each call and drops the pointer on return, because each Close ends the
    // source that an earlier pointer belonged to.
    ComPtr<to::ITestObject> source;
    ASSERT_EQ(object->QueryInterface(to::ITestObject::kIid, source.PutVoid()), S_OK) << "the running source's";
    source->Edit(colour);
  };
  // Closed without saving: the file stays as it was.
  edit(0x00010203);
  // The edit to 0x00010203 lived only in the running source, so it is lost here and the file still
  // answers kNewColour.
  EXPECT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);
  EXPECT_FALSE(OleIsRunning(object.Get()));
  EXPECT_EQ(FileColour(path_), to::kNewColour);
  // Closed saving what changed: the file holds the edit, and the link runs it again.
  ASSERT_EQ(object->DoVerb(OLEIVERB_SHOW, nullptr, 0, nullptr), S_OK);
  edit(0x00040506);
  EXPECT_EQ(object->Close(OLECLOSE_SAVEIFDIRTY), S_OK);
  EXPECT_EQ(FileColour(path_), 0x00040506u);
  // The source was just closed, so this time the hide verb itself has to start it. The colour read
  // next, 0x00040506, can therefore only have come from the file.
  ASSERT_EQ(object->DoVerb(OLEIVERB_HIDE, nullptr, 0, nullptr), S_OK);
  ComPtr<to::ITestObject> again;
  ASSERT_EQ(object->QueryInterface(to::ITestObject::kIid, again.PutVoid()), S_OK);
  EXPECT_EQ(again->Colour(), 0x00040506u);
  EXPECT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);
}

TEST_F(LinksTest, ALinkRunsItsFileOnlyWhenAskedAndTellsChangesOnlyWhileItTakesThemAlways) {
  std::shared_ptr<Storage> storage = Memory();
  ComPtr<IOleObject> object;
  ASSERT_EQ(OleCreateLinkToFile(Path(), IOleObject::kIid, nullptr, storage, object.PutVoid()), S_OK);
  ComPtr<IOleLink> link;
  ASSERT_EQ(object->QueryInterface(IOleLink::kIid, link.PutVoid()), S_OK);
  CLSID clsid{};
  EXPECT_EQ(object->GetUserClassID(&clsid), S_OK);
  // The link knows its source's class before the source has ever run.
  EXPECT_EQ(clsid, to::kObjectClsid);
  EXPECT_FALSE(OleIsRunning(object.Get()));
  ComPtr<IDataObject> data;
  ASSERT_EQ(object->QueryInterface(IDataObject::kIid, data.PutVoid()), S_OK);
  FormatEtc picture;
  picture.format = CF_METAFILEPICT;
  picture.tymed = TYMED_MFPICT;
  StgMedium medium;
  EXPECT_EQ(data->GetData(picture, &medium), OLE_E_NOTRUNNING);
  ComPtr<to::ITestObject> notYet;
  // ITestObject belongs to the source, not to the link, so the link can answer for it only while
  // the source runs.
  EXPECT_EQ(object->QueryInterface(to::ITestObject::kIid, notYet.PutVoid()), E_NOINTERFACE);

  ComPtr<IDataAdviseHolder> holder;
  ASSERT_EQ(object->QueryInterface(IDataAdviseHolder::kIid, holder.PutVoid()), S_OK);
  ComPtr<CountingSink> sink;
  sink.Attach(new CountingSink());
  std::uint32_t cookie = 0;
  // Both sinks are registered before the source runs, so the link has to keep them and pass on
  // notifications once it does.
  ASSERT_EQ(holder->DAdvise(picture, 0, sink.Get(), &cookie), S_OK);
  std::uint32_t viewCookie = 0;
  ASSERT_EQ(object->Advise(sink.Get(), &viewCookie), S_OK);

  ASSERT_EQ(OleRun(object.Get()), S_OK);
  EXPECT_TRUE(OleIsRunning(object.Get()));
  EXPECT_EQ(data->GetData(picture, &medium), S_OK);
  ComPtr<to::ITestObject> source;
  ASSERT_EQ(object->QueryInterface(to::ITestObject::kIid, source.PutVoid()), S_OK);
  EXPECT_EQ(source->Colour(), to::kNewColour) << "the file's own object runs";

  struct Case {
    std::uint32_t option;
    int told;
  };
  for (const Case c : {Case{OLEUPDATE_ALWAYS, 1}, Case{OLEUPDATE_ONCALL, 0}}) {
    ASSERT_EQ(link->SetUpdateOptions(c.option), S_OK);
    // Clears what running the source or the previous case may have counted. One edit then gives
    // data 1 and views 1 under OLEUPDATE_ALWAYS, and 0 and 0 under OLEUPDATE_ONCALL.
    sink->data = sink->views = 0;
    source->Edit(0x00123456);
    EXPECT_EQ(sink->data, c.told) << c.option;
    EXPECT_EQ(sink->views, c.told) << c.option;
  }
  sink->data = 0;
  EXPECT_EQ(link->Update(), S_OK);
  EXPECT_EQ(sink->data, 1) << "an update on call tells the data";
  // The two options are 1 and 3, so 2 names neither. The refusal must also leave the earlier
  // choice in place, as the next lines check.
  EXPECT_EQ(link->SetUpdateOptions(2), E_INVALIDARG);
  std::uint32_t option = 0;
  EXPECT_EQ(link->GetUpdateOptions(&option), S_OK);
  EXPECT_EQ(option, OLEUPDATE_ONCALL);

  ASSERT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);
  // The test still holds a pointer to the source here; a closed link counts as not running all the
  // same.
  EXPECT_FALSE(OleIsRunning(object.Get()));
  source.Reset();
  // The cookies were given out before the source ran and must remain valid after it has closed,
  // since the registrations belong to the link.
  EXPECT_EQ(holder->DUnadvise(cookie), S_OK);
  EXPECT_EQ(object->Unadvise(viewCookie), S_OK);
}

TEST_F(LinksTest, ALinkKeptInAStorageLoadsBackWithItsSourceClassAndOptionAndADamagedOneIsRefused) {
  std::shared_ptr<Storage> storage = Memory();
  {
    // The scope releases the first link before the storage is loaded again, so what comes back can
    // only have been read from the storage.
    ComPtr<IOleObject> object;
    ASSERT_EQ(OleCreateLinkToFile(Path(), IOleObject::kIid, nullptr, storage, object.PutVoid()), S_OK);
    ComPtr<IOleLink> link;
    ASSERT_EQ(object->QueryInterface(IOleLink::kIid, link.PutVoid()), S_OK);
    ComPtr<IMoniker> file;
    ComPtr<IMoniker> item;
    ComPtr<IMoniker> whole;
    ASSERT_EQ(CreateFileMoniker(Path(), reinterpret_cast<IMoniker**>(file.PutVoid())), S_OK);
    ASSERT_EQ(CreateItemMoniker(u"!", u"Part", reinterpret_cast<IMoniker**>(item.PutVoid())), S_OK);
    ASSERT_EQ(CreateGenericComposite(file.Get(), item.Get(), reinterpret_cast<IMoniker**>(whole.PutVoid())), S_OK);
    // The class is passed along with the moniker, and it is what ReadClassStg finds in the storage
    // further down.
    ASSERT_EQ(link->SetSourceMoniker(whole.Get(), to::kObjectClsid), S_OK);
    ASSERT_EQ(link->SetUpdateOptions(OLEUPDATE_ONCALL), S_OK);
    ComPtr<IPersistStorage> persist;
    ASSERT_EQ(object->QueryInterface(IPersistStorage::kIid, persist.PutVoid()), S_OK);
    // S_OK means dirty and S_FALSE means unchanged, so Succeeded() could not tell the two apart.
    EXPECT_EQ(persist->IsDirty(), S_OK);
    ASSERT_EQ(OleSave(persist.Get(), storage, true), S_OK);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    // Items inside a file are the source program's names: none runs here.
    EXPECT_EQ(OleRun(object.Get()), MK_E_NOOBJECT);
  }
  ASSERT_TRUE(IsLinkStorage(*storage));
  ComPtr<IOleLink> loaded;
  ASSERT_EQ(OleLoad(storage, IOleLink::kIid, nullptr, loaded.PutVoid()), S_OK);
  std::u16string name;
  EXPECT_EQ(loaded->GetSourceDisplayName(&name), S_OK);
  EXPECT_EQ(name, Path() + u"!Part");
  ComPtr<IMoniker> source;
  ASSERT_EQ(loaded->GetSourceMoniker(reinterpret_cast<IMoniker**>(source.PutVoid())), S_OK);
  std::vector<ComPtr<IMoniker>> parts;
  EXPECT_EQ(source->Enum(&parts), S_OK);
  EXPECT_EQ(parts.size(), 2u);
  std::uint32_t option = 0;
  EXPECT_EQ(loaded->GetUpdateOptions(&option), S_OK);
  EXPECT_EQ(option, OLEUPDATE_ONCALL);
  CLSID clsid{};
  EXPECT_EQ(ReadClassStg(*storage, clsid), S_OK);
  // The storage carries the class of the source, not one for links, so the class alone does not
  // tell a link from an embedded object; IsLinkStorage answers that.
  EXPECT_EQ(clsid, to::kObjectClsid);

  // Cut short anywhere, or claiming more parts or characters than it holds, the stream loads nothing.
  std::shared_ptr<Stream> stream;
  ASSERT_EQ(storage->OpenStream(u"\u0001OleLink", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &stream), S_OK);
  ElementStat stat;
  ASSERT_EQ(stream->Stat(&stat), S_OK);
  std::vector<std::uint8_t> bytes(stat.size);
  ASSERT_EQ(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
  // The stream was opened for exclusive use and has to be let go before the storage is copied
  // below.
  stream.reset();
  std::vector<std::vector<std::uint8_t>> damaged;
  // A cut at 3 ends before the update option at byte 4, one at 20 ends before the part count at
  // byte 24, and the last loses just the final byte. These offsets follow the saved layout and
  // must move with it.
  for (std::size_t cut : {std::size_t{3}, std::size_t{20}, bytes.size() - 1}) {
    damaged.emplace_back(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
  }
  damaged.push_back(bytes);
  damaged.back()[24] = 0xFF;  // the part count
  damaged.push_back(bytes);
  damaged.back()[32] = 0xFF;  // the file name's length
  damaged.push_back(bytes);
  damaged.back()[4] = 2;  // an update option no link takes
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    std::shared_ptr<Storage> copy = Memory();
    // Copying the intact storage first keeps the class and the other elements right, so the
    // damaged stream is the only possible reason for a refusal.
    ASSERT_EQ(storage->CopyTo(*copy), S_OK);
    std::shared_ptr<Stream> s;
    ASSERT_EQ(copy->CreateStream(u"\u0001OleLink", kRw, &s), S_OK);
    ASSERT_EQ(s->Write(damaged[i].data(), static_cast<std::uint32_t>(damaged[i].size())), S_OK);
    // Releases the exclusive stream so that OleLoad can open it.
    s.reset();
    ComPtr<IOleLink> refused;
    EXPECT_EQ(OleLoad(copy, IOleLink::kIid, nullptr, refused.PutVoid()), STG_E_READFAULT) << i;
    EXPECT_FALSE(refused) << i;
  }
}

TEST_F(LinksTest, AFileOfNoKnownClassIsNotLinked) {
  std::shared_ptr<Storage> storage = Memory();
  ComPtr<IOleObject> object;
  EXPECT_EQ(OleCreateLinkToFile(u"/nowhere/notes.zzz", IOleObject::kIid, nullptr, storage, object.PutVoid()),
            MK_E_INVALIDEXTENSION);
  EXPECT_FALSE(object);
  // A refused link must leave the container's storage unmarked, or it would later be taken for a
  // link.
  EXPECT_FALSE(IsLinkStorage(*storage));
  EXPECT_EQ(OleCreateLinkToFile(u"", IOleObject::kIid, nullptr, storage, object.PutVoid()), E_INVALIDARG);
}

}  // namespace
}  // namespace mavo::platform

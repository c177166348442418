/*
 * Exercises the container side of embedded objects: inserting by class, file or data, saving and
 * reloading, freezing, in-place activation, icons, links and the older single-stream formats.
 * Tests edit the colour of a test server and look for it in the item's picture, in the server or
 * in a reopened file, which shows how far a change travelled. Files and substorages are opened for
 * exclusive use, so a handle must be released before the same element is opened again. Several
 * tests patch stored bytes by offset and depend on the record layout that the first test spells
 * out.
 */
#include "editor-control/frames/ole_client_doc.h"
#include "editor-control/frames/ole_old_objects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor-control/frames/ole_data_formats.h"
#include "editor-control/frames/presentation_converter.h"
#include "platform/com/class_registry.h"
#include "platform/com/data_source.h"
#include "platform/com/file_class.h"
#include "platform/com/links.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/test_object_server.h"
#include "platform/graphics/picture_records.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

using platform::ComPtr;
using platform::HRESULT;
using platform::Storage;
namespace to = platform::testobject;

// Red sits in the third byte and blue in the lowest. Neither equals 0xFFFFFFFF, the value the
// colour helpers return when a picture cannot be decoded, so a failed decode cannot pass for a
// colour.
constexpr std::uint32_t kRed = 0x00FF0000;
constexpr std::uint32_t kBlue = 0x000000FF;
constexpr std::uint32_t kRw = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;

std::vector<std::uint8_t> ReadStream(Storage& storage, std::u16string_view name) {
  std::shared_ptr<platform::Stream> s;
  // An absent stream gives an empty vector, the same answer as a stream of length zero. The handle
  // is local, so the stream is closed again when the bytes are returned.
  if (platform::Failed(storage.OpenStream(name, platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &s))) return {};
  platform::ElementStat stat;
  EXPECT_EQ(s->Stat(&stat), platform::S_OK);
  std::vector<std::uint8_t> bytes(stat.size);
  std::uint32_t read = 0;
  EXPECT_EQ(s->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read), platform::S_OK);
  return bytes;
}

void WriteStream(Storage& storage, std::u16string_view name, const std::vector<std::uint8_t>& bytes) {
  std::shared_ptr<platform::Stream> s;
  // STGM_CREATE replaces a stream of the same name, so a shorter block leaves no old tail behind.
  // The handle closes on return, before the caller commits the storage.
  ASSERT_EQ(storage.CreateStream(name, kRw | platform::STGM_CREATE, &s), platform::S_OK);
  ASSERT_EQ(s->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
}

std::shared_ptr<Storage> Sub(Storage& storage, std::u16string_view name) {
  std::shared_ptr<Storage> sub;
  // A missing substorage gives nullptr, which some tests expect as their result. The mode is
  // exclusive: while the returned pointer lives, code under test cannot open the same substorage,
  // hence the resets before a load or save.
  if (platform::Failed(storage.OpenStorage(name, kRw, &sub))) return nullptr;
  return sub;
}

std::vector<std::u16string> Names(Storage& storage) {
  std::vector<platform::ElementStat> elements;
  EXPECT_EQ(storage.EnumElements(&elements), platform::S_OK);
  std::vector<std::u16string> names;
  for (const auto& e : elements) names.push_back(e.name);
  // Sorting makes the expected lists independent of the order in which the storage enumerates. The
  // order is by code unit, so "Embedding 2" comes before "EmbeddingInfo": a space sorts below the
  // letter I.
  std::sort(names.begin(), names.end());
  return names;
}

// The colour the item's own picture is filled with.
std::uint32_t PictureColour(const COvClientItem& item) {
  MetafilePict picture;
  // Looks at the first drawing record alone, which suffices because the test pictures are a single
  // fill. An undecodable or empty picture gives 0xFFFFFFFF.
  if (!DecodeMetafilePict(item.picture_.global, picture) || picture.bits.records.empty()) return 0xFFFFFFFF;
  return picture.bits.records.front().colour;
}

// An icon's metafile picture, 800 x 900.
std::vector<std::uint8_t> IconBlock() {
  MetafilePict icon;
  // The block has a size but no drawing records, so tests compare it byte for byte instead of
  // asking for its colour.
  icon.xExt = 800;
  icon.yExt = 900;
  icon.bits.width = 800;
  icon.bits.height = 900;
  return EncodeMetafilePict(icon);
}

ComPtr<to::ITestObject> Server(COvClientItem& item) {
  ComPtr<to::ITestObject> server;
  // An item without an object gives an empty pointer, so callers that dereference the result at
  // once rely on the object being there. A pointer that is kept holds its own reference, which
  // lets a test go on talking to the server after the item has closed it.
  if (item.object_) static_cast<void>(item.object_->QueryInterface(to::ITestObject::kIid, server.PutVoid()));
  return server;
}

// The in-place site and frame the owner got from its own container.
class OwnerSite final : public platform::IOleInPlaceSite, public platform::IOleInPlaceFrame {
 public:
  HRESULT QueryInterface(const platform::IID&, void** out) override {
    *out = nullptr;
    return platform::E_NOINTERFACE;
  }
  // One pair of counting methods overrides those of both interfaces. Release never deletes,
  // because the site is a plain member of Owner; the count starts at 1 and is there for tests to
  // compare before, during and after activation.
  std::uint32_t AddRef() override { return ++refs; }
  std::uint32_t Release() override { return --refs; }
  HRESULT GetWindow(platform::HWND* out) override {
    *out = {};
    return platform::E_FAIL;
  }
  HRESULT ContextSensitiveHelp(bool) override { return platform::S_OK; }
  HRESULT CanInPlaceActivate() override { return platform::S_OK; }
  HRESULT OnInPlaceActivate() override { return platform::S_OK; }
  HRESULT OnUIActivate() override { return platform::S_OK; }
  HRESULT GetWindowContext(platform::IOleInPlaceFrame**, platform::PositionRect*, platform::PositionRect*,
                           platform::InPlaceFrameInfo*) override {
    return platform::E_NOTIMPL;
  }
  HRESULT OnUIDeactivate(bool) override { return platform::S_OK; }
  HRESULT OnInPlaceDeactivate() override { return platform::S_OK; }
  HRESULT DiscardUndoState() override { return platform::S_OK; }
  HRESULT DeactivateAndUndo() override { return platform::S_OK; }
  HRESULT OnPosRectChange(const platform::PositionRect&) override { return platform::S_OK; }
  HRESULT SetActiveObject(platform::IOleInPlaceActiveObject*, const char16_t*) override { return platform::S_OK; }
  HRESULT SetStatusText(const char16_t*) override { return platform::S_OK; }
  HRESULT EnableModeless(bool) override { return platform::S_OK; }
  HRESULT TranslateAccelerator(const platform::MSG&, std::uint16_t) override { return platform::S_FALSE; }
  std::uint32_t refs = 1;
};

// Stands in for the window that holds the document. The single flag inPlace switches the site, the
// frame, the frame information and the permission together, and it starts as false, so objects
// open in their own window until a test sets it. The counters let a test see which callbacks were
// made.
class Owner final : public IClientItemOwner {
 public:
  bool SuppressesNotifications() const override { return false; }
  bool HasWindow() const override { return true; }
  void RepaintWindow() override { ++repaints; }
  void MarkChanged() override { ++changes; }
  platform::IOleInPlaceSite* OwnerInPlaceSite() override { return inPlace ? &site : nullptr; }
  bool AllowsInPlaceActivation() const override { return inPlace; }
  platform::IOleInPlaceFrame* OwnerInPlaceFrame() override { return inPlace ? &site : nullptr; }
  bool OwnerFrameInfo(platform::InPlaceFrameInfo&) override { return inPlace; }
  bool OwnerWindowVisible() const override { return true; }
  HRESULT ReactivateUI() override {
    ++reactivations;
    return platform::S_OK;
  }
  int repaints = 0;
  int changes = 0;
  int reactivations = 0;
  bool inPlace = false;
  OwnerSite site;
};

// The members are built before SetUp and destroyed after the test body, so owner_ outlives the
// documents that are given its address. The files go into a folder below the temporary home.
class OleClientDocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + to::kModuleFileName), platform::S_OK);
    dir_ = std::filesystem::path(home_.folder()) / "files";
    std::filesystem::create_directories(dir_);
  }

  std::shared_ptr<Storage> NewFile(const std::string& name) {
    std::shared_ptr<Storage> root;
    EXPECT_EQ(platform::CreateCompoundFile(dir_ / name, kRw | platform::STGM_CREATE, &root), platform::S_OK);
    return root;
  }
  std::shared_ptr<Storage> OpenFile(const std::string& name) {
    std::shared_ptr<Storage> root;
    EXPECT_EQ(platform::OpenCompoundFile(dir_ / name, kRw, &root), platform::S_OK);
    return root;
  }
  // A document with one object of the test server, edited to colour.
  COvClientItem* InsertObject(COvClientDoc& doc, std::uint32_t colour) {
    EXPECT_EQ(doc.InsertByClass(to::kObjectClsid, nullptr, nullptr, false), platform::S_OK);
    COvClientItem* item = doc.GetCurrentItem();
    if (!item) return nullptr;
    // The edit goes to the server, not to the item: the item learns of the new colour through its
    // data advise. Callers that then see the colour in the picture have tested that path too.
    Server(*item)->Edit(colour);
    return item;
  }
  // Saves doc into a new file of that name and reopens it.
  std::shared_ptr<Storage> SaveAs(COvClientDoc& doc, const std::string& name, Storage* source = nullptr) {
    {
      // The inner scope closes the new file before it is reopened, which exclusive access
      // requires. What the caller gets back is therefore what reached the disk, not the state of a
      // live handle. A source is the file from which unchanged or unloaded items may be copied.
      std::shared_ptr<Storage> file = NewFile(name);
      doc.SaveItems(file.get(), source);
      EXPECT_EQ(file->Commit(), platform::S_OK);
    }
    return OpenFile(name);
  }

  platform::TempSettingsHome home_;
  std::filesystem::path dir_;
  Owner owner_;
};

// Follows one object through insert, edit, save, load and a second save. The middle part fixes the
// stored layout by offset; the last part demands that a load followed by a save gives the same
// picture and the same item records, byte for byte.
TEST_F(OleClientDocTest, AnInsertedObjectIsSavedLoadedAndSavedAgainWithItsPictureAndServerData) {
  std::shared_ptr<Storage> file;
  {
    COvClientDoc doc(&owner_);
    COvClientItem* item = InsertObject(doc, kRed);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->itemNumber_, 1u);
    EXPECT_TRUE(doc.IsModified());
    // The server's edit reached the item's own picture through the data advise.
    EXPECT_EQ(PictureColour(*item), kRed);
    EXPECT_EQ(item->extentWidth_, to::kNewWidth);
    EXPECT_EQ(item->extentHeight_, to::kNewHeight);
    file = SaveAs(doc, "one.omw");
  }
  std::shared_ptr<Storage> items = Sub(*file, kItemsStorageName);
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(Names(*items), (std::vector<std::u16string>{u"Embedding 1", u"EmbeddingInfo"}));
  const std::vector<std::uint8_t> info = ReadStream(*items, kItemInfoStreamName);
  // The stream is a 16-byte head followed by 64 bytes for each item. The head starts with the item
  // count and is otherwise zero, so one item gives 80 bytes and a second record would begin at 80.
  ASSERT_EQ(info.size(), 16u + 64u);
  EXPECT_EQ(platform::GetLe32(&info[0]), 1u);
  EXPECT_TRUE(std::all_of(info.begin() + 4, info.begin() + 16, [](std::uint8_t b) { return b == 0; }));
  // Offsets from here on are relative to the record. The number at 8 is the one in the storage
  // name, "Embedding 1", and that is how a record finds its storage.
  const std::uint8_t* record = &info[16];
  EXPECT_EQ(platform::GetLe32(record + 0), 256u);
  EXPECT_EQ(platform::GetLe32(record + 4), 2u);   // embedded
  EXPECT_EQ(platform::GetLe32(record + 8), 1u);   // number
  EXPECT_EQ(platform::GetLe32(record + 14), 1u);  // content aspect
  EXPECT_EQ(platform::GetLe32(record + 18), static_cast<std::uint32_t>(to::kNewWidth));
  EXPECT_EQ(platform::GetLe32(record + 22), static_cast<std::uint32_t>(to::kNewHeight));
  EXPECT_EQ(platform::GetLe32(record + 26), 3u);  // metafile picture
  EXPECT_EQ(platform::GetLe32(record + 42), platform::TYMED_MFPICT);
  std::shared_ptr<Storage> embedding = Sub(*items, u"Embedding 1");
  ASSERT_NE(embedding, nullptr);
  EXPECT_EQ(Names(*embedding), (std::vector<std::u16string>{kPictureStreamName, to::kContentsStreamName}));
  platform::CLSID stored{};
  ASSERT_EQ(platform::ReadClassStg(*embedding, stored), platform::S_OK);
  EXPECT_EQ(stored, to::kObjectClsid);
  // Both handles are let go before the load, which has to open the same substorages itself.
  embedding.reset();
  items.reset();

  COvClientDoc loaded(&owner_);
  loaded.LoadItems(*file);
  ASSERT_EQ(loaded.Items().size(), 1u);
  COvClientItem& again = *loaded.Items().front();
  ASSERT_TRUE(again.object_);
  EXPECT_EQ(Server(again)->Colour(), kRed);
  EXPECT_EQ(PictureColour(again), kRed);
  // The picture stream stays out of the object's own storage.
  EXPECT_EQ(Names(*again.storage_), (std::vector<std::u16string>{to::kContentsStreamName}));
  // Closes "one.omw" so that it can be opened again below as the reference for the second save.
  file.reset();
  std::shared_ptr<Storage> second = SaveAs(loaded, "two.omw");
  std::shared_ptr<Storage> first = OpenFile("one.omw");
  EXPECT_EQ(ReadStream(*Sub(*Sub(*second, kItemsStorageName), u"Embedding 1"), kPictureStreamName),
            ReadStream(*Sub(*Sub(*first, kItemsStorageName), u"Embedding 1"), kPictureStreamName));
  EXPECT_EQ(ReadStream(*Sub(*second, kItemsStorageName), kItemInfoStreamName),
            ReadStream(*Sub(*first, kItemsStorageName), kItemInfoStreamName));
}

TEST_F(OleClientDocTest, AFrameFindsItsItemByNumberAndReadsItsStateAndBothSizes) {
  COvClientDoc doc(&owner_);
  COvClientItem* first = InsertObject(doc, kRed);
  COvClientItem* second = InsertObject(doc, kBlue);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(doc.FindItem(2), second);
  EXPECT_EQ(doc.FindItem(1), first);
  EXPECT_EQ(doc.FindItem(3), nullptr);

  // The frame side sees an item through this interface alone: the extent it shows, the natural
  // size asked from the object, and the state as a number.
  EmbeddedItemView& view = *second;
  std::int32_t w = 0, h = 0;
  ASSERT_TRUE(view.Extent(w, h));
  EXPECT_EQ(std::pair(w, h), std::pair(to::kNewWidth, to::kNewHeight));
  // The server changes its own size; the shown extent stays until it is told.
  Server(*second)->SetObjectExtent(6000, 1500);
  // The natural size follows the server at once, while Extent keeps answering the item's stored
  // size. With 6000 x 1500 set on the server, the two calls must differ.
  ASSERT_TRUE(view.NaturalSize(w, h));
  EXPECT_EQ(std::pair(w, h), std::pair(6000, 1500));
  ASSERT_TRUE(view.Extent(w, h));
  EXPECT_EQ(std::pair(w, h), std::pair(to::kNewWidth, to::kNewHeight));

  EXPECT_EQ(view.State(), static_cast<std::int32_t>(second->state_));
  // Setting the field directly pins the number behind the state: a frame that compares with 4
  // depends on this enumerator keeping its value.
  second->state_ = ItemState::kUIActive;
  EXPECT_EQ(view.State(), 4);
  // Without its object the natural size is unknown.
  second->ReleaseObject();
  EXPECT_FALSE(view.NaturalSize(w, h));
}

TEST_F(OleClientDocTest, TheSnapShotFormatsAreStoredUnderTheirFixedNumbersAndReadBack) {
  COvClientDoc doc;
  struct Case {
    std::uint16_t format;
    std::uint32_t stored;
  };
  // The two snapshot formats are numbers obtained from the document at run time, so the record
  // holds the fixed values 23 and 25 in their place and reading maps them back. CF_DIB is a
  // constant and is stored as it is, as 8.
  const Case cases[] = {{doc.SnapShotFormat(), 23}, {doc.SnapShot32Format(), 25}, {platform::CF_DIB, 8}};
  for (const Case& c : cases) {
    COvClientItem item(&doc);
    item.request_.format = c.format;
    std::vector<std::uint8_t> record;
    item.WriteClientItemRecord(record);
    ASSERT_EQ(record.size(), kItemRecordSize);
    // The format lies at offset 26 of the record, the same place where the save test finds the
    // metafile's 3.
    EXPECT_EQ(platform::GetLe32(&record[26]), c.stored);
    COvClientItem back(&doc);
    platform::LeReader reader(record);
    back.ReadClientItemRecord(reader, true);
    EXPECT_EQ(back.request_.format, c.format);
  }
  std::vector<std::uint8_t> record;
  COvClientItem(&doc).WriteClientItemRecord(record);
  // The first field is the record's version, 256. Writing 255 over it leaves the rest of the
  // record valid, so the exception can come from the version check alone.
  platform::PutLe32(&record[0], 255);
  platform::LeReader reader(record);
  COvClientItem wrong(&doc);
  try {
    wrong.ReadClientItemRecord(reader, true);
    ADD_FAILURE() << "a record of another version was read";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.GetCause(), CArchiveException::kGeneric);
  }
}

// Builds a file in which two records share one storage. Both must load, and each must end up with
// a number of its own before the next save, or the second would overwrite the first.
TEST_F(OleClientDocTest, TwoRecordsWithOneNumberReadOneStorageAndAreWrittenBackUnderTwoNumbers) {
  {
    COvClientDoc doc(&owner_);
    InsertObject(doc, kRed);
    InsertObject(doc, kBlue);
    std::shared_ptr<Storage> file = SaveAs(doc, "dup.omw");
    std::shared_ptr<Storage> items = Sub(*file, kItemsStorageName);
    std::vector<std::uint8_t> info = ReadStream(*items, kItemInfoStreamName);
    // The number field of the second record lies at 16 + 64 + 8 = 88. Changing it from 2 to 1 and
    // destroying "Embedding 2" leaves the red object's storage as the source for both items.
    platform::PutLe32(&info[16 + 64 + 8], 1);  // the second record names storage 1 too
    WriteStream(*items, kItemInfoStreamName, info);
    ASSERT_EQ(items->DestroyElement(u"Embedding 2"), platform::S_OK);
    ASSERT_EQ(items->Commit(), platform::S_OK);
    items.reset();
    ASSERT_EQ(file->Commit(), platform::S_OK);
  }
  COvClientDoc doc(&owner_);
  doc.LoadItems(*OpenFile("dup.omw"));
  ASSERT_EQ(doc.Items().size(), 2u);
  EXPECT_EQ(doc.Items()[0]->itemNumber_, 1u);
  EXPECT_EQ(doc.Items()[1]->itemNumber_, 2u);
  // The second item was blue when it was saved. Red here proves that its data came from storage 1,
  // although it now carries the number 2.
  EXPECT_EQ(Server(*doc.Items()[1])->Colour(), kRed);
  // No source file is passed, so both storages have to be written from the loaded items
  // themselves.
  std::shared_ptr<Storage> saved = SaveAs(doc, "dup2.omw");
  std::shared_ptr<Storage> items = Sub(*saved, kItemsStorageName);
  EXPECT_EQ(Names(*items), (std::vector<std::u16string>{u"Embedding 1", u"Embedding 2", u"EmbeddingInfo"}));
  EXPECT_EQ(platform::GetLe32(&ReadStream(*items, kItemInfoStreamName)[16 + 64 + 8]), 2u);
}

TEST_F(OleClientDocTest, AnItemThatFailsToLoadKeepsItsStorageThroughTheNextSaveAndTheOthersLoad) {
  const platform::CLSID unknown{0x11111111, 0x2222, 0x3333, {4, 4, 4, 4, 4, 4, 4, 4}};
  {
    COvClientDoc doc(&owner_);
    InsertObject(doc, kRed);
    InsertObject(doc, kBlue);
    std::shared_ptr<Storage> file = SaveAs(doc, "broken.omw");
    std::shared_ptr<Storage> items = Sub(*file, kItemsStorageName);
    std::shared_ptr<Storage> first = Sub(*items, u"Embedding 1");
    // The class is replaced by one that is not registered here, while the contents stay intact.
    // Commits go from the inner storage outwards, and each handle is released before its parent is
    // done with.
    ASSERT_EQ(first->SetClass(unknown), platform::S_OK);
    ASSERT_EQ(first->Commit(), platform::S_OK);
    first.reset();
    ASSERT_EQ(items->Commit(), platform::S_OK);
    items.reset();
    ASSERT_EQ(file->Commit(), platform::S_OK);
  }
  std::shared_ptr<Storage> source = OpenFile("broken.omw");
  // The reference bytes are read before the load, while no item can hold the storage. The
  // temporaries in this expression close at its end.
  const std::vector<std::uint8_t> kept = ReadStream(*Sub(*Sub(*source, kItemsStorageName), u"Embedding 1"), u"Contents");
  COvClientDoc doc(&owner_);
  doc.LoadItems(*source);
  ASSERT_EQ(doc.Items().size(), 2u);
  EXPECT_FALSE(doc.Items()[0]->object_);
  // The item has no object to save, so the number of its source storage is what lets the next save
  // find the data and copy it.
  EXPECT_EQ(doc.Items()[0]->sourceNumber_, 1u);
  EXPECT_EQ(PictureColour(*doc.Items()[0]), kRed) << "an unknown class leaves the item its picture";
  ASSERT_TRUE(doc.Items()[1]->object_);
  EXPECT_EQ(Server(*doc.Items()[1])->Colour(), kBlue);
  // The source must be given and still be open: for the item that failed to load, the old storage
  // is the one place its contents exist. The checks below show that class and contents both arrive
  // unchanged.
  std::shared_ptr<Storage> saved = SaveAs(doc, "kept.omw", source.get());
  std::shared_ptr<Storage> items = Sub(*saved, kItemsStorageName);
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(Names(*items), (std::vector<std::u16string>{u"Embedding 1", u"Embedding 2", u"EmbeddingInfo"}));
  std::shared_ptr<Storage> copied = Sub(*items, u"Embedding 1");
  platform::CLSID clsid{};
  ASSERT_EQ(platform::ReadClassStg(*copied, clsid), platform::S_OK);
  EXPECT_EQ(clsid, unknown);
  EXPECT_EQ(ReadStream(*copied, u"Contents"), kept);
}

TEST_F(OleClientDocTest, ACountBeyondTheStreamOrAMissingInfoStreamLoadsNoItem) {
  {
    COvClientDoc doc(&owner_);
    InsertObject(doc, kRed);
    std::shared_ptr<Storage> file = SaveAs(doc, "count.omw");
    std::shared_ptr<Storage> items = Sub(*file, kItemsStorageName);
    std::vector<std::uint8_t> info = ReadStream(*items, kItemInfoStreamName);
    // A million records of 64 bytes would need 64,000,000 bytes, while the stream has 64 after its
    // head. The count has to be checked against the stream before it is used to read or reserve
    // anything.
    platform::PutLe32(&info[0], 1000000);
    WriteStream(*items, kItemInfoStreamName, info);
    ASSERT_EQ(items->Commit(), platform::S_OK);
    items.reset();
    ASSERT_EQ(file->Commit(), platform::S_OK);
  }
  {
    std::shared_ptr<Storage> file = NewFile("noinfo.omw");
    std::shared_ptr<Storage> items;
    // Here the items storage exists but has no information stream. That is an error for the
    // loader, and the document must stay empty after the exception, as in the other case.
    ASSERT_EQ(file->CreateStorage(kItemsStorageName, kRw, &items), platform::S_OK);
    ASSERT_EQ(items->Commit(), platform::S_OK);
    items.reset();
    ASSERT_EQ(file->Commit(), platform::S_OK);
  }
  for (const char* name : {"count.omw", "noinfo.omw"}) {
    COvClientDoc doc(&owner_);
    EXPECT_THROW(doc.LoadItems(*OpenFile(name)), CArchiveException) << name;
    EXPECT_TRUE(doc.Items().empty()) << name;
  }
}

TEST_F(OleClientDocTest, SavingIntoAFileWithItemsPrunesUnclaimedStoragesAndAllFrozenRemovesThem) {
  COvClientDoc doc(&owner_);
  InsertObject(doc, kRed);
  std::shared_ptr<Storage> source = SaveAs(doc, "src.omw");
  // A stale storage of a number no item has.
  {
    std::shared_ptr<Storage> items = Sub(*source, kItemsStorageName);
    std::shared_ptr<Storage> stale;
    ASSERT_EQ(items->CreateStorage(u"Embedding 9", kRw, &stale), platform::S_OK);
    stale.reset();
    ASSERT_EQ(items->Commit(), platform::S_OK);
    ASSERT_EQ(source->Commit(), platform::S_OK);
  }
  // Target and source are the same file, so "Embedding 1" must survive being both read and
  // written. The stale number 9 belongs to no item and is removed.
  doc.SaveItems(source.get(), source.get());
  EXPECT_EQ(Names(*Sub(*source, kItemsStorageName)),
            (std::vector<std::u16string>{u"Embedding 1", u"EmbeddingInfo"}));
  // A frozen item is not saved. With the document's one item frozen there is nothing left to
  // write, so the whole items storage goes, not just the one embedding.
  doc.Items().front()->SetFrozen(true);
  doc.SaveItems(source.get(), source.get());
  EXPECT_EQ(Sub(*source, kItemsStorageName), nullptr);
  // Into a target without items nothing is written.
  std::shared_ptr<Storage> withItems = NewFile("with.omw");
  std::shared_ptr<Storage> items;
  ASSERT_EQ(withItems->CreateStorage(kItemsStorageName, kRw, &items), platform::S_OK);
  // Released so that the save below can open this substorage. Its source has an items storage and
  // its target has none; with nothing to write, none may be created in the target.
  items.reset();
  std::shared_ptr<Storage> other = NewFile("other.omw");
  doc.SaveItems(other.get(), withItems.get());
  EXPECT_EQ(Sub(*other, kItemsStorageName), nullptr);
}

// Two classes go through the same insert call and come out differently: the control has its client
// site but has never been saved and is not dirty, while the ordinary object is left dirty and so
// takes part in the next save.
TEST_F(OleClientDocTest, AControlClassMakesAControlItemNeitherDirtyNorSaved) {
  COvClientDoc doc(&owner_);
  ASSERT_EQ(doc.InsertByClass(to::kControlClsid, nullptr, nullptr, false), platform::S_OK);
  COvClientItem* item = doc.GetCurrentItem();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->IsControlClass());
  EXPECT_FALSE(item->dirty_);
  EXPECT_EQ(Server(*item)->SaveCount(), 0);
  EXPECT_TRUE(Server(*item)->HasClientSite());
  // An object class is no control and is left dirty.
  COvClientItem* object = InsertObject(doc, kRed);
  EXPECT_FALSE(object->IsControlClass());
  EXPECT_TRUE(object->dirty_);
  EXPECT_EQ(object->itemNumber_, 2u);
  // The null class is refused before an item is added, so the count stays at 2.
  EXPECT_EQ(doc.InsertByClass(platform::GUID_NULL, nullptr, nullptr, false), platform::E_INVALIDARG);
  EXPECT_EQ(doc.Items().size(), 2u);
}

TEST_F(OleClientDocTest, ANewObjectWhosePictureIsUnder2000EitherWayTakesTheObjectsExtent) {
  struct Case {
    const char* what;
    platform::CLSID clsid;
    std::int32_t width, height;
  };
  // The object's own extent is 3000 x 1500 in every case.
  const Case cases[] = {
      {"a picture at half the size", to::kHalfPictureObjectClsid, to::kNewWidth, to::kNewHeight},
      {"a picture at twice the size", to::kDoublePictureObjectClsid, 2 * to::kNewWidth, 2 * to::kNewHeight},
  };
  // Half of 3000 x 1500 is 1500 x 750, under 2000, so the object's own 3000 x 1500 is taken. Twice
  // the size is 6000 x 3000, beyond the limit both ways, so the picture's size stands.
  for (const Case& c : cases) {
    COvClientDoc doc(&owner_);
    ASSERT_EQ(doc.InsertByClass(c.clsid, nullptr, nullptr, false), platform::S_OK) << c.what;
    const COvClientItem* item = doc.GetCurrentItem();
    EXPECT_EQ(std::pair(item->extentWidth_, item->extentHeight_), std::pair(c.width, c.height)) << c.what;
  }
}

TEST_F(OleClientDocTest, AnObjectMadeWithAnIconShowsItAndTakesNoDataFromItsServer) {
  const std::vector<std::uint8_t> iconBlock = IconBlock();
  COvClientDoc doc(&owner_);
  ASSERT_EQ(doc.InsertByClass(to::kObjectClsid, nullptr, &iconBlock, false), platform::S_OK);
  COvClientItem* item = doc.GetCurrentItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->drawAspect_, platform::DVASPECT_ICON);
  EXPECT_EQ(item->request_.aspect, platform::DVASPECT_ICON);
  EXPECT_EQ(item->request_.format, platform::CF_METAFILEPICT);
  // A zero advise means that no data connection was made to the server. That is why the edit below
  // cannot replace the icon, and why the size comes from the icon block, 800 x 900.
  EXPECT_EQ(item->dataAdvise_, 0u);
  EXPECT_EQ(item->picture_.global, iconBlock);
  EXPECT_EQ(std::pair(item->extentWidth_, item->extentHeight_), std::pair(800, 900));
  Server(*item)->Edit(kBlue);
  EXPECT_EQ(item->picture_.global, iconBlock);
}

TEST_F(OleClientDocTest, AFrozenItemIsNotWrittenAndIgnoresItsServer) {
  COvClientDoc doc(&owner_);
  COvClientItem* frozen = InsertObject(doc, kRed);
  InsertObject(doc, kBlue);
  // Taken before freezing, so the test can still reach the server after the item has closed it.
  ComPtr<to::ITestObject> server = Server(*frozen);
  frozen->SetFrozen(true);
  EXPECT_FALSE(platform::OleIsRunning(frozen->object_.Get())) << "its running server is closed";
  // The server is started again by hand. Without this the edit would prove nothing, since a server
  // that is not running has no changes to send.
  ASSERT_EQ(platform::OleRun(frozen->object_.Get()), platform::S_OK);
  server->Edit(kBlue);
  EXPECT_EQ(PictureColour(*frozen), kRed) << "data changes are ignored";
  const int saves = server->SaveCount();
  // The server is told that its save succeeded although none was made; the unchanged count is the
  // proof. An error here could look to the server like a failure to save.
  EXPECT_EQ(frozen->ClientSite()->SaveObject(), platform::S_OK);
  EXPECT_EQ(server->SaveCount(), saves) << "a save asked by the server is not made";

  std::shared_ptr<Storage> file = SaveAs(doc, "frozen.omw");
  std::shared_ptr<Storage> items = Sub(*file, kItemsStorageName);
  EXPECT_EQ(Names(*items), (std::vector<std::u16string>{u"Embedding 2", u"EmbeddingInfo"}));
  const std::vector<std::uint8_t> info = ReadStream(*items, kItemInfoStreamName);
  ASSERT_EQ(info.size(), 16u + 64u);
  EXPECT_EQ(platform::GetLe32(&info[0]), 1u);
  // The blue item keeps number 2 in the file although it is now the single record: numbers are not
  // closed up when an item is left out, because the storage name depends on them.
  EXPECT_EQ(platform::GetLe32(&info[16 + 8]), 2u);
}

TEST_F(OleClientDocTest, ANewItemTakesTheSmallestFreeNumberAndTellsItsServerTheHostNames) {
  COvClientDoc doc(&owner_);
  InsertObject(doc, kRed);
  COvClientItem* second = InsertObject(doc, kRed);
  InsertObject(doc, kRed);
  // Numbers 1, 2 and 3 are in use; the deletion frees 2. The next item must fill the gap with 2,
  // and the one after it finds 1 to 3 taken and gets 4.
  doc.DeleteItem(second);
  COvClientItem* again = InsertObject(doc, kBlue);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->itemNumber_, 2u);
  EXPECT_EQ(InsertObject(doc, kBlue)->itemNumber_, 4u);
  EXPECT_EQ(Server(*again)->HostNames(), u"AAA|BBB");
  // The item's picture goes under its own stream name.
  std::shared_ptr<Storage> file = SaveAs(doc, "numbers.omw");
  EXPECT_EQ(ReadStream(*Sub(*Sub(*file, kItemsStorageName), u"Embedding 2"), u"\u0003EmbeddedPress").empty(), false);
}

// Declared ahead of its definition, which stands further down beside the helpers that make old
// snapshots.
std::uint32_t GraphicsColour(const COvClientItem& item);

// Runs once for a class that draws metafiles and once for a class that asks for the 32-bit
// snapshot format, since the picture has to be decoded differently. The file is created anew in
// each pass under the same name.
TEST_F(OleClientDocTest, AnObjectIsEmbeddedFromACompoundFileOfItsClassAndDrawsItsOwnPicture) {
  struct Case {
    platform::CLSID clsid;
    std::uint16_t format;  // the picture asked for
  };
  COvClientDoc source(&owner_);
  const Case cases[] = {{to::kObjectClsid, platform::CF_METAFILEPICT}, {to::kSnapObjectClsid, source.SnapShot32Format()}};
  for (const Case& c : cases) {
    // A file that another program saved its object into.
    ASSERT_EQ(source.InsertByClass(c.clsid, nullptr, nullptr, false), platform::S_OK);
    COvClientItem* original = source.GetCurrentItem();
    Server(*original)->Edit(kBlue);
    // The blue edit lives in the server until this save; the copy made below takes the stored data
    // and would otherwise miss it.
    ASSERT_EQ(original->SaveToOwnStorage(), platform::S_OK);
    const std::filesystem::path path = dir_ / "object.bin";
    {
      std::shared_ptr<Storage> file = NewFile("object.bin");
      ASSERT_EQ(original->storage_->CopyTo(*file), platform::S_OK);
      ASSERT_EQ(file->SetClass(c.clsid), platform::S_OK);
      ASSERT_EQ(file->Commit(), platform::S_OK);
    }
    COvClientDoc doc(&owner_);
    const std::u16string name = path.u16string();
    ASSERT_EQ(doc.InsertFromFile(name, nullptr, nullptr), platform::S_OK);
    COvClientItem* item = doc.GetCurrentItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type_, ItemType::kEmbedded);
    EXPECT_EQ(item->request_.format, c.format);
    ASSERT_TRUE(item->object_);
    EXPECT_EQ(Server(*item)->Colour(), kBlue);
    EXPECT_EQ(std::pair(item->extentWidth_, item->extentHeight_), std::pair(to::kNewWidth, to::kNewHeight));
    if (c.format == platform::CF_METAFILEPICT) {
      EXPECT_EQ(PictureColour(*item), kBlue);
    } else {
      EXPECT_EQ(GraphicsColour(*item), kBlue);
    }
    // The file is copied, never kept open by the item.
    Server(*item)->Edit(kRed);
    ASSERT_EQ(item->SaveToOwnStorage(), platform::S_OK);
    void* loaded = nullptr;
    ASSERT_EQ(platform::OleLoad(OpenFile("object.bin"), to::ITestObject::kIid, nullptr, &loaded), platform::S_OK);
    ComPtr<to::ITestObject> fromFile;
    // Attach takes over the reference that OleLoad returned without adding another, so the
    // pointer's destructor balances it.
    fromFile.Attach(static_cast<to::ITestObject*>(loaded));
    EXPECT_EQ(fromFile->Colour(), kBlue);
  }
  // A file of no known class, and no file: nothing is made.
  COvClientDoc doc(&owner_);
  // This file is never created, unlike "plain.zzz" in the next test, which exists and is embedded.
  // An empty name is refused as an argument error, and neither call may leave an item behind.
  EXPECT_EQ(doc.InsertFromFile((dir_ / "unknown.zzz").u16string(), nullptr, nullptr), platform::MK_E_INVALIDEXTENSION);
  EXPECT_EQ(doc.InsertFromFile(u"", nullptr, nullptr), platform::E_INVALIDARG);
  EXPECT_TRUE(doc.Items().empty());
}

// A plain file of no known class is embedded whole and draws a picture
// naming it; it cannot be linked, and it has no verb to open it with.
TEST_F(OleClientDocTest, APlainFileOfNoKnownClassIsEmbeddedAsAPictureNamingItButNotLinked) {
  const std::filesystem::path path = dir_ / "plain.zzz";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the file is inserted.
  std::ofstream(path, std::ios::binary) << "plain bytes";
  COvClientDoc doc(&owner_);
  // The link attempt comes first and must leave the document empty; the embedding that follows is
  // then the one item.
  EXPECT_EQ(doc.InsertLinkToFile(path.u16string(), nullptr, nullptr), platform::CO_E_APPNOTFOUND);
  EXPECT_TRUE(doc.Items().empty());
  ASSERT_EQ(doc.InsertFromFile(path.u16string(), nullptr, nullptr), platform::S_OK);
  COvClientItem* item = doc.GetCurrentItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->type_, ItemType::kEmbedded);
  EXPECT_EQ(item->request_.format, platform::CF_METAFILEPICT);
  EXPECT_EQ(item->request_.aspect, platform::DVASPECT_CONTENT);
  platform::PictureRecords records;
  platform::GciRect logical;
  ASSERT_TRUE(item->PictureRecords(records, logical));
  std::vector<std::string> texts;
  // The picture is judged by its text records: there must be exactly one, holding the file name
  // without its folder.
  for (const platform::PictureRecord& r : records) {
    if (r.type == platform::kRecordText) texts.emplace_back(r.bytes.begin(), r.bytes.end());
  }
  EXPECT_EQ(texts, std::vector<std::string>{"plain.zzz"});
  EXPECT_EQ(item->DoItemVerb(platform::OLEIVERB_PRIMARY), platform::OLEOBJ_E_NOVERBS);
}

// A link is made only to a file of a known class; moved to a file whose
// object gives no picture it keeps its old source, storage and picture.
TEST_F(OleClientDocTest, ALinkIsMadeToAFileOfAKnownClassAndARelinkWithoutAPictureKeepsTheOldLink) {
  COvClientDoc source(&owner_);
  COvClientItem* original = InsertObject(source, kBlue);
  ASSERT_NE(original, nullptr);
  ASSERT_EQ(original->SaveToOwnStorage(), platform::S_OK);
  {
    std::shared_ptr<Storage> file = NewFile("linked.bin");
    ASSERT_EQ(original->storage_->CopyTo(*file), platform::S_OK);
    ASSERT_EQ(file->Commit(), platform::S_OK);
    // A file of the class that holds no object of it: its server gives no picture.
    std::shared_ptr<Storage> empty = NewFile("empty.bin");
    ASSERT_EQ(empty->SetClass(to::kObjectClsid), platform::S_OK);
    ASSERT_EQ(empty->Commit(), platform::S_OK);
  }
  COvClientDoc doc(&owner_);
  EXPECT_EQ(doc.InsertLinkToFile((dir_ / "notes.zzz").u16string(), nullptr, nullptr), platform::CO_E_APPNOTFOUND);
  EXPECT_EQ(doc.InsertLinkToFile(u"", nullptr, nullptr), platform::E_INVALIDARG);
  EXPECT_TRUE(doc.Items().empty());

  const std::u16string linked = (dir_ / "linked.bin").u16string();
  ASSERT_EQ(doc.InsertLinkToFile(linked, nullptr, nullptr), platform::S_OK);
  COvClientItem* item = doc.GetCurrentItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->type_, ItemType::kLink);
  EXPECT_EQ(PictureColour(*item), kBlue);
  EXPECT_FALSE(platform::OleIsRunning(item->object_.Get()));
  // Kept for comparison: after a refused relink the item must still hold this very storage, not an
  // equal new one.
  const std::shared_ptr<Storage> storage = item->storage_;
  ASSERT_TRUE(platform::IsLinkStorage(*storage));

  // Asks the item's object anew on each call, because a relink could have put another object in
  // its place.
  const auto sourceName = [&] {
    platform::ComPtr<platform::IOleLink> link;
    std::u16string name;
    if (item->object_ && item->object_->QueryInterface(platform::IOleLink::kIid, link.PutVoid()) == platform::S_OK) {
      static_cast<void>(link->GetSourceDisplayName(&name));  // empty tells the test it failed
    }
    return name;
  };
  // The relink gets as far as a known class and then finds no picture. Type, storage, source name
  // and picture are checked one by one, since a half-finished relink could have changed some of
  // them and not others.
  EXPECT_EQ(item->RelinkToFile((dir_ / "empty.bin").u16string()), platform::E_FAIL);
  EXPECT_EQ(item->type_, ItemType::kLink);
  EXPECT_EQ(item->storage_, storage);
  EXPECT_EQ(sourceName(), linked);
  EXPECT_EQ(PictureColour(*item), kBlue);
  EXPECT_EQ(item->RelinkToFile((dir_ / "notes.zzz").u16string()), platform::E_FAIL);
  EXPECT_EQ(sourceName(), linked);
  EXPECT_EQ(item->RelinkToFile(u""), platform::E_INVALIDARG);

  // The embedded object is no link to move.
  EXPECT_EQ(original->RelinkToFile(linked), platform::E_FAIL);
  EXPECT_EQ(original->type_, ItemType::kEmbedded);
}

class PositionedItem final : public COvClientItem {
 public:
  using COvClientItem::COvClientItem;
  platform::PositionRect GetPositionRect() const override { return position; }
  platform::PositionRect position;
};

// The document makes its items through this override. Tests may therefore cast an item of a
// PositionedDoc to PositionedItem and set its rectangle; the same cast on an item of a plain
// COvClientDoc would be invalid.
class PositionedDoc final : public COvClientDoc {
 public:
  using COvClientDoc::COvClientDoc;
  std::unique_ptr<COvClientItem> CreateItem() override { return std::make_unique<PositionedItem>(this); }
};

// Walks one item through a series of verbs, where the state left by one step is the start of the
// next. The position is empty at first and is filled in later, which separates the choice of verb
// from the activation itself.
TEST_F(OleClientDocTest, VerbsActivateInPlaceMarkUnavailableLinksAndStopPictureUpdatesAfterOpen) {
  PositionedDoc doc(&owner_);
  COvClientItem* item = InsertObject(doc, kRed);
  ComPtr<to::ITestObject> server = Server(*item);
  owner_.inPlace = true;
  // Show on an inside-out object asks for in-place activation with its
  // interface; an empty position rectangle is not passed, and the item
  // cannot be activated in place without one.
  EXPECT_EQ(item->ActivateItem(platform::OLEIVERB_SHOW), platform::S_OK);
  EXPECT_EQ(server->LastVerb(), platform::OLEIVERB_UIACTIVATE);
  EXPECT_FALSE(server->LastVerbHadPosition());
  EXPECT_EQ(server->InPlaceState(), 0);
  EXPECT_EQ(doc.FindUIActiveItem(), nullptr);
  static_cast<PositionedItem*>(item)->position = {10, 10, 500, 400};
  EXPECT_EQ(item->DoItemVerb(platform::OLEIVERB_PRIMARY), platform::S_OK);
  EXPECT_TRUE(server->LastVerbHadPosition());
  // A failing verb marks the link unavailable; the next success clears it.
  EXPECT_LT(item->DoItemVerb(to::kLastVerb + 1), 0);
  EXPECT_TRUE(item->linkUnavailable_);
  EXPECT_EQ(item->DoItemVerb(platform::OLEIVERB_PRIMARY), platform::S_OK);
  EXPECT_FALSE(item->linkUnavailable_);
  // Opened in its own window, the server's data no longer replaces the picture.
  EXPECT_EQ(item->DoItemVerb(-3), platform::S_OK);
  server->Edit(kBlue);
  EXPECT_EQ(PictureColour(*item), kRed);
  // The primary verb lets picture updates through again. The same blue edit is then repeated: the
  // first left the picture red, the second must turn it blue.
  EXPECT_EQ(item->DoItemVerb(platform::OLEIVERB_PRIMARY), platform::S_OK);
  server->Edit(kBlue);
  EXPECT_EQ(PictureColour(*item), kBlue);
}

TEST_F(OleClientDocTest, ShowOnAnInsideOutObjectThatWantsNoInterfaceActivatesItInPlaceOnly) {
  // The class's registered flags: inside-out and no user interface.
  platform::RegistryKey key;
  ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::ClassesRoot,
                                          "CLSID\\" + platform::GuidToString(to::kObjectClsid) + "\\MiscStatus\\1", key),
            platform::ERROR_SUCCESS);
  // The value is written as decimal text: 0x80 | 0x4000 is 128 + 16384, so "16512". The subkey 1
  // is the content aspect. The key must be in place before the object is inserted and its flags
  // are looked up.
  ASSERT_EQ(key.SetString("", std::to_string(0x80 | 0x4000)), platform::ERROR_SUCCESS);
  PositionedDoc doc(&owner_);
  COvClientItem* item = InsertObject(doc, kRed);
  ASSERT_NE(item, nullptr);
  static_cast<PositionedItem*>(item)->position = {10, 10, 500, 400};
  owner_.inPlace = true;
  EXPECT_EQ(item->ActivateItem(platform::OLEIVERB_SHOW), platform::S_OK);
  // Show becomes the in-place verb here, where the object without these flags got the verb that
  // also brings up its interface. State 1 is in place without an interface, so the document finds
  // no interface-active item.
  EXPECT_EQ(Server(*item)->LastVerb(), platform::OLEIVERB_INPLACEACTIVATE);
  EXPECT_EQ(Server(*item)->InPlaceState(), 1);
  EXPECT_EQ(doc.FindUIActiveItem(), nullptr);
}

// Goes up through the states and back down: own window, in place, in place with interface, then
// out again. The server's InPlaceState counts 0, 1 and 2 along the way, and the item's state and
// the document's two finders must agree with it at each stage.
TEST_F(OleClientDocTest, AnObjectActivatesInPlaceAndLeavingItsInterfaceSavesItAndDeactivatesIt) {
  PositionedDoc doc(&owner_);
  COvClientItem* item = InsertObject(doc, kRed);
  ComPtr<to::ITestObject> server = Server(*item);
  static_cast<PositionedItem*>(item)->position = {10, 10, 500, 400};
  // Without the owner's own in-place site the object runs in its own window.
  EXPECT_EQ(item->ActivateItem(platform::OLEIVERB_SHOW), platform::S_OK);
  EXPECT_EQ(server->InPlaceState(), 0);
  EXPECT_EQ(item->state_, ItemState::kLoaded);

  owner_.inPlace = true;
  // The count is read before activation, so the checks below test a difference: one more while the
  // object is in place, the same as before once it has left.
  const std::uint32_t frameRefs = owner_.site.refs;
  // With no user interface asked for, in place only.
  EXPECT_EQ(item->ActivateItem(platform::OLEIVERB_INPLACEACTIVATE), platform::S_OK);
  EXPECT_EQ(server->InPlaceState(), 1);
  EXPECT_EQ(item->state_, ItemState::kActive);
  EXPECT_EQ(doc.FindActiveItem(), item);
  EXPECT_EQ(doc.FindUIActiveItem(), nullptr);
  EXPECT_EQ(owner_.site.refs, frameRefs + 1) << "the object holds the frame it was handed while in place";

  EXPECT_EQ(item->ActivateItem(platform::OLEIVERB_SHOW), platform::S_OK);
  EXPECT_EQ(server->InPlaceState(), 2);
  EXPECT_EQ(item->state_, ItemState::kUIActive);
  EXPECT_EQ(doc.FindUIActiveItem(), item);

  // An edit while active; the container takes the interface back (a click
  // outside the object): the item saves it and it leaves in-place activation.
  server->Edit(kBlue);
  // The count before leaving, so that exactly one save can be demanded. Two would mean that
  // leaving the interface and leaving in-place activation each saved.
  const int saves = server->SaveCount();
  ASSERT_TRUE(item->InPlaceObject());
  // The call goes to the object, as the container would make it. The object reports back to the
  // item's site, and that is where the item saves it and ends the activation; the test does not
  // call the item itself.
  EXPECT_EQ(item->InPlaceObject()->UIDeactivate(), platform::S_OK);
  EXPECT_EQ(server->InPlaceState(), 0);
  EXPECT_EQ(item->state_, ItemState::kLoaded);
  EXPECT_EQ(server->SaveCount(), saves + 1);
  EXPECT_EQ(doc.FindActiveItem(), nullptr);
  EXPECT_GE(owner_.reactivations, 1);
  EXPECT_EQ(owner_.site.refs, frameRefs) << "and gives it back when it leaves";
  // The saved storage holds the edit: a new object loaded from it is blue.
  void* loaded = nullptr;
  // A second object is loaded from the item's storage, since asking the running server for its
  // colour would show blue even if nothing had been saved.
  ASSERT_EQ(platform::OleLoad(item->storage_, to::ITestObject::kIid, nullptr, &loaded), platform::S_OK);
  ComPtr<to::ITestObject> copy;
  copy.Attach(static_cast<to::ITestObject*>(loaded));
  EXPECT_EQ(copy->Colour(), kBlue);

  // A link or an iconic item never activates in place.
  item->drawAspect_ = platform::DVASPECT_ICON;
  EXPECT_EQ(item->ActivateItem(platform::OLEIVERB_UIACTIVATE), platform::S_OK);
  EXPECT_EQ(server->InPlaceState(), 0);
  item->drawAspect_ = platform::DVASPECT_CONTENT;
  item->type_ = ItemType::kLink;
  EXPECT_EQ(item->ActivateItem(platform::OLEIVERB_UIACTIVATE), platform::S_OK);
  EXPECT_EQ(server->InPlaceState(), 0);
}

TEST_F(OleClientDocTest, AStaticItemIsItsPictureStreamAloneAndLoadsWithoutObject) {
  ComPtr<platform::IDataObject> data;
  // The data object is a fresh instance that no test has edited, which is why the expected colour
  // below is the server's starting colour.
  ASSERT_EQ(platform::CreateInstance(to::kObjectClsid, platform::IDataObject::kIid, data.PutVoid()), platform::S_OK);
  COleDataFormats formats(data.Get());
  platform::FormatEtc request;
  request.format = platform::CF_METAFILEPICT;
  request.tymed = platform::TYMED_MFPICT;
  COvClientDoc doc(&owner_);
  ASSERT_EQ(doc.InsertPictureFromData(&formats, &request), platform::S_OK);
  COvClientItem* item = doc.GetCurrentItem();
  EXPECT_EQ(item->type_, ItemType::kStatic);
  EXPECT_FALSE(item->object_);
  EXPECT_EQ(PictureColour(*item), to::kNewColour);
  std::shared_ptr<Storage> file = SaveAs(doc, "static.omw");
  // One stream and nothing else: there is no object, so no contents stream of a server may appear
  // beside the picture.
  EXPECT_EQ(Names(*Sub(*Sub(*file, kItemsStorageName), u"Embedding 1")),
            (std::vector<std::u16string>{kPictureStreamName}));
  COvClientDoc loaded(&owner_);
  loaded.LoadItems(*file);
  ASSERT_EQ(loaded.Items().size(), 1u);
  EXPECT_FALSE(loaded.Items()[0]->object_);
  EXPECT_EQ(loaded.Items()[0]->type_, ItemType::kStatic);
  EXPECT_EQ(PictureColour(*loaded.Items()[0]), to::kNewColour);
  // The format must be named; without a request there is no telling which picture to take, and the
  // call is refused.
  EXPECT_EQ(doc.InsertPictureFromData(&formats, nullptr), platform::E_INVALIDARG);
}

TEST_F(OleClientDocTest, AStoredClassIsCreatedThroughItsAutomaticConversion) {
  const platform::CLSID old{0x22222222, 0x3333, 0x4444, {5, 5, 5, 5, 5, 5, 5, 5}};
  platform::RegistryKey key;
  ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::ClassesRoot,
                                          "CLSID\\" + platform::GuidToString(old) + "\\AutoConvertTo", key),
            platform::ERROR_SUCCESS);
  // The key's default value names the replacing class. No server is registered here for the old
  // class, so an object can come from the load just when the conversion is followed.
  ASSERT_EQ(key.SetString("", platform::GuidToString(to::kObjectClsid)), platform::ERROR_SUCCESS);
  {
    COvClientDoc doc(&owner_);
    InsertObject(doc, kBlue);
    std::shared_ptr<Storage> file = SaveAs(doc, "old.omw");
    std::shared_ptr<Storage> items = Sub(*file, kItemsStorageName);
    std::shared_ptr<Storage> sub = Sub(*items, u"Embedding 1");
    // Only the class in the storage is changed. The contents are those of the test object, so the
    // replacing class can read them and the blue survives.
    ASSERT_EQ(sub->SetClass(old), platform::S_OK);
    ASSERT_EQ(sub->Commit(), platform::S_OK);
    sub.reset();
    ASSERT_EQ(items->Commit(), platform::S_OK);
    items.reset();
    ASSERT_EQ(file->Commit(), platform::S_OK);
  }
  COvClientDoc doc(&owner_);
  doc.LoadItems(*OpenFile("old.omw"));
  ASSERT_EQ(doc.Items().size(), 1u);
  ASSERT_TRUE(doc.Items()[0]->object_);
  EXPECT_EQ(Server(*doc.Items()[0])->Colour(), kBlue);
}

TEST_F(OleClientDocTest, AnIconReplacesThePictureOnlyWhenItMeasuresAndAnExtentReachesOnlyARunningObject) {
  COvClientDoc doc(&owner_);
  COvClientItem* item = InsertObject(doc, kRed);
  const std::vector<std::uint8_t> before = item->picture_.global;
  // Three bytes cannot be decoded as a metafile picture. The call answers 0 and must leave
  // picture, aspect and request as they were, so the icon has to be measured before anything is
  // replaced.
  const std::vector<std::uint8_t> broken = {1, 2, 3};
  EXPECT_EQ(item->SetIconPicture(&broken), 0);
  EXPECT_EQ(item->picture_.global, before);
  EXPECT_EQ(item->drawAspect_, platform::DVASPECT_CONTENT);
  EXPECT_EQ(item->SetIconPicture(nullptr), 0);
  const std::vector<std::uint8_t> iconBlock = IconBlock();
  EXPECT_EQ(item->SetIconPicture(&iconBlock), 1);
  EXPECT_EQ(item->drawAspect_, platform::DVASPECT_ICON);
  EXPECT_EQ(item->request_.aspect, platform::DVASPECT_ICON);
  EXPECT_EQ(item->picture_.global, iconBlock);
  EXPECT_EQ(item->dataAdvise_, 0u);
  // An icon item ignores the server's pictures.
  Server(*item)->Edit(kBlue);
  EXPECT_EQ(item->picture_.global, iconBlock);

  COvClientItem* other = InsertObject(doc, kRed);
  // Closing stops the server, and the extent is then refused with 0, although the item still has
  // its object.
  ASSERT_EQ(other->object_->Close(platform::OLECLOSE_NOSAVE), platform::S_OK);
  EXPECT_EQ(other->SetObjectExtent({0, 0, 4000, 5000}), 0);
  ASSERT_EQ(platform::OleRun(other->object_.Get()), platform::S_OK);
  // The rectangle is offset on purpose: the size must be right minus left and bottom minus top,
  // 4100 - 100 = 4000 and 5200 - 200 = 5000. Passing the corner would give 4100 x 5200.
  EXPECT_EQ(other->SetObjectExtent({100, 200, 4100, 5200}), 1);
  std::int32_t w = 0;
  std::int32_t h = 0;
  ASSERT_EQ(other->object_->GetExtent(platform::DVASPECT_CONTENT, &w, &h), platform::S_OK);
  EXPECT_EQ(w, 4000);
  EXPECT_EQ(h, 5000);
}

// Items the frame code loads when their frame needs them.
class LaterItem final : public COvClientItem {
 public:
  using COvClientItem::COvClientItem;
  // With this answer, loading the document reads an item's record and leaves its object out until
  // LoadFromContainer is called.
  bool ShouldLoad() const override { return false; }
};

class LaterDoc final : public COvClientDoc {
 public:
  using COvClientDoc::COvClientDoc;
  std::unique_ptr<COvClientItem> CreateItem() override { return std::make_unique<LaterItem>(this); }
};

// Covers the save of items whose objects were never loaded, or were loaded and not changed. The
// same document is saved twice: into a new file, where storages must be copied from the source,
// and into the source itself, where they can stay.
TEST_F(OleClientDocTest, ItemsLoadedOnDemandKeepTheirSourceNumberAndUnchangedOnesAreCopiedOrLeft) {
  {
    COvClientDoc doc(&owner_);
    ASSERT_EQ(doc.InsertByClass(to::kControlClsid, nullptr, nullptr, false), platform::S_OK);
    InsertObject(doc, kRed);
    static_cast<void>(SaveAs(doc, "later.omw"));
  }
  std::shared_ptr<Storage> file = OpenFile("later.omw");
  LaterDoc doc(&owner_);
  doc.LoadItems(*file);
  ASSERT_EQ(doc.Items().size(), 2u);
  COvClientItem& control = *doc.Items()[0];
  COvClientItem& object = *doc.Items()[1];
  EXPECT_FALSE(object.object_);
  EXPECT_EQ(object.sourceNumber_, 2u);
  // The question is answered from the class in the file, since neither item has an object yet.
  EXPECT_TRUE(control.IsStoredControl(*file));
  EXPECT_FALSE(object.IsStoredControl(*file));
  object.LoadFromContainer(*file);
  ASSERT_TRUE(object.object_);
  EXPECT_EQ(Server(object)->Colour(), kRed);
  // The source number outlasts the load, because the save into another file still needs it to copy
  // the unchanged storage.
  EXPECT_EQ(object.sourceNumber_, 2u);
  EXPECT_EQ(PictureColour(object), kRed);
  // A new file: the unloaded control is copied from the source, the loaded
  // object too, being unchanged.
  std::shared_ptr<Storage> copy = SaveAs(doc, "copy.omw", file.get());
  std::shared_ptr<Storage> items = Sub(*copy, kItemsStorageName);
  EXPECT_EQ(Names(*items), (std::vector<std::u16string>{u"Embedding 1", u"Embedding 2", u"EmbeddingInfo"}));
  EXPECT_EQ(ReadStream(*Sub(*items, u"Embedding 2"), kPictureStreamName),
            ReadStream(*Sub(*Sub(*file, kItemsStorageName), u"Embedding 2"), kPictureStreamName));
  platform::CLSID clsid{};
  ASSERT_EQ(platform::ReadClassStg(*Sub(*items, u"Embedding 1"), clsid), platform::S_OK);
  EXPECT_EQ(clsid, to::kControlClsid);
  // The same file: present and unchanged storages stay; an object edited
  // after a verb is written anew.
  ASSERT_EQ(object.DoItemVerb(platform::OLEIVERB_PRIMARY), platform::S_OK);
  Server(object)->Edit(kBlue);
  EXPECT_TRUE(object.changed_);
  doc.SaveItems(file.get(), file.get());
  // A count of 1 leaves no room for a save by the server during the earlier copy to "copy.omw":
  // that storage was taken from the source file.
  EXPECT_EQ(Server(object)->SaveCount(), 1);
  COvClientDoc reread(&owner_);
  reread.LoadItems(*file);
  ASSERT_EQ(reread.Items().size(), 2u);
  EXPECT_EQ(Server(*reread.Items()[1])->Colour(), kBlue);
  EXPECT_TRUE(reread.Items()[0]->IsControlClass());
}

// The older format's single streams.

std::shared_ptr<platform::Stream> MemoryStream(std::shared_ptr<Storage>& holder, const std::vector<std::uint8_t>& bytes) {
  // The stream lives in a storage in memory, handed out through holder so that the caller keeps it
  // alive as long as the stream. The position is set back to the start, since writing leaves it at
  // the end.
  EXPECT_EQ(platform::CreateMemoryCompoundFile(kRw | platform::STGM_CREATE, &holder), platform::S_OK);
  std::shared_ptr<platform::Stream> s;
  EXPECT_EQ(holder->CreateStream(u"s", kRw, &s), platform::S_OK);
  if (!bytes.empty()) {
    EXPECT_EQ(s->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
  }
  EXPECT_EQ(s->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  return s;
}

std::vector<std::uint8_t> StreamBytes(platform::Stream& s) {
  platform::ElementStat stat;
  EXPECT_EQ(s.Stat(&stat), platform::S_OK);
  // Seeks to the start first, so the caller's position does not matter, and leaves it at the end.
  // A test that wants to read the stream afterwards has to seek again.
  EXPECT_EQ(s.Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  std::vector<std::uint8_t> bytes(stat.size);
  std::uint32_t read = 0;
  EXPECT_EQ(s.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read), platform::S_OK);
  return bytes;
}

// Writes a storage with a stream and a nested storage into one flat stream, reads it back, then
// damages the bytes in one place at a time. The same good bytes are the base of each fault, so a
// refusal belongs to that fault.
TEST(FlatStorageTest, NestedStoragesComeBackWithClassIdsAndFaultyStreamsAreRefused) {
  const platform::CLSID a{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  const platform::CLSID b{12, 13, 14, {15, 16, 17, 18, 19, 20, 21, 22}};
  std::shared_ptr<Storage> source;
  ASSERT_EQ(platform::CreateMemoryCompoundFile(kRw | platform::STGM_CREATE, &source), platform::S_OK);
  ASSERT_EQ(source->SetClass(a), platform::S_OK);
  WriteStream(*source, u"Top", {1, 2, 3});
  std::shared_ptr<Storage> inner;
  ASSERT_EQ(source->CreateStorage(u"Inner", kRw, &inner), platform::S_OK);
  ASSERT_EQ(inner->SetClass(b), platform::S_OK);
  WriteStream(*inner, u"Deep", {9, 8, 7, 6});
  ASSERT_EQ(inner->Commit(), platform::S_OK);
  inner.reset();
  std::shared_ptr<Storage> holder;
  std::shared_ptr<platform::Stream> flat = MemoryStream(holder, {});
  platform::FormatEtc f;
  f.format = platform::CF_METAFILEPICT;
  f.tymed = platform::TYMED_MFPICT;
  ASSERT_TRUE(WriteFlatStorage(*source, f, f, *flat));
  const std::vector<std::uint8_t> bytes = StreamBytes(*flat);
  // Header, root record, the two elements with the deep one and three end records.
  EXPECT_EQ(bytes.size(), 2 * 18 + 220 + 108 + (108 + 3) + (108 + (108 + 4) + 4) + 4);

  std::shared_ptr<Storage> target;
  ASSERT_EQ(platform::CreateMemoryCompoundFile(kRw | platform::STGM_CREATE, &target), platform::S_OK);
  std::shared_ptr<Storage> h2;
  platform::FormatEtc first;
  ASSERT_TRUE(ReadFlatStorage(*MemoryStream(h2, bytes), *target, &first, nullptr));
  EXPECT_EQ(first.format, platform::CF_METAFILEPICT);
  platform::CLSID clsid{};
  ASSERT_EQ(platform::ReadClassStg(*target, clsid), platform::S_OK);
  EXPECT_EQ(clsid, a);
  EXPECT_EQ(ReadStream(*target, u"Top"), (std::vector<std::uint8_t>{1, 2, 3}));
  std::shared_ptr<Storage> back = Sub(*target, u"Inner");
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(platform::ReadClassStg(*back, clsid), platform::S_OK);
  EXPECT_EQ(clsid, b);
  EXPECT_EQ(ReadStream(*back, u"Deep"), (std::vector<std::uint8_t>{9, 8, 7, 6}));

  // The "Top" stream record starts after the header and the root record.
  const std::size_t top = 2 * 18 + 220 + 108;
  const std::size_t inner_at = top + 108 + 3;
  struct Fault {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Fault> faults;
  {
    std::vector<std::uint8_t> x = bytes;
    // The size field says far more than the 3 bytes that follow. The reader must check it against
    // what is left in the stream before it allocates or copies.
    platform::PutLe32(&x[top + 4 + 8], 0x7FFFFFFF);
    faults.push_back({"size past the stream", x});
  }
  {
    std::vector<std::uint8_t> x = bytes;
    // Fills the whole 32-byte name field, so no terminator is left inside it and a reader that
    // trusted one would run on into the next field.
    std::fill(&x[top + 4 + 72], &x[top + 4 + 72 + 32], 'A');
    faults.push_back({"name without its NUL", x});
  }
  {
    std::vector<std::uint8_t> x = bytes;
    // The last eight bytes are the closing 4 of "Inner" and the final 4, so the stream ends while
    // both levels are still open.
    x.resize(x.size() - 8);
    faults.push_back({"nesting without end", x});
  }
  {
    std::vector<std::uint8_t> x = bytes;
    platform::PutLe32(&x[inner_at], 7);
    faults.push_back({"unknown record kind", x});
  }
  {
    // A stream that cannot be made: its bytes are never read as the next record.
    std::vector<std::uint8_t> x = bytes;
    // Turns "Top" into "T!p". Compound files do not allow an exclamation mark in an element name,
    // so creating the stream fails although the record is well formed.
    x[top + 4 + 72 + 1] = '!';
    faults.push_back({"stream that cannot be created", x});
  }
  for (const Fault& fault : faults) {
    std::shared_ptr<Storage> t;
    ASSERT_EQ(platform::CreateMemoryCompoundFile(kRw | platform::STGM_CREATE, &t), platform::S_OK);
    std::shared_ptr<Storage> h;
    EXPECT_FALSE(ReadFlatStorage(*MemoryStream(h, fault.bytes), *t, nullptr, nullptr)) << fault.what;
  }
  // A name longer than the field in the ANSI code page is not cut.
  WriteStream(*source, u"埋め込みオブジェクトの長い名前です", {1});
  std::shared_ptr<Storage> h3;
  EXPECT_FALSE(WriteFlatStorage(*source, f, f, *MemoryStream(h3, {})));
}

TEST(Ole1PresentationTest, AMetafileRoundTripsAndShortDataIsRefused) {
  MetafilePict picture;
  picture.xExt = 1234;
  picture.yExt = 567;
  picture.bits.width = 1234;
  picture.bits.height = 567;
  platform::PictureRecord fill;
  fill.type = platform::kRecordFillRect;
  fill.rect = {0, 0, 1234, 567};
  fill.colour = kRed;
  picture.bits.records.push_back(fill);
  const std::vector<std::uint8_t> block = EncodeMetafilePict(picture);
  std::shared_ptr<Storage> h;
  std::shared_ptr<platform::Stream> s = MemoryStream(h, {});
  ASSERT_TRUE(WriteOle1MetafilePresentation(block, *s));
  std::vector<std::uint8_t> bytes = StreamBytes(*s);
  const std::size_t bits = platform::EncodeMetafileBits(picture.bits).size();
  // Head, name, extents and size, the data's own 8-byte head, the bits, the padding.
  EXPECT_EQ(bytes.size(), 12 + 13 + 12 + 8 + bits + kOle1Padding);
  // The size stands at 12 + 13 + 8 = 33, after the head, the name and the two extents. It counts
  // 26 bytes more than the metafile bits.
  EXPECT_EQ(platform::GetLe32(&bytes[33]), bits + 26);
  std::shared_ptr<Storage> h2;
  std::vector<std::uint8_t> back;
  ASSERT_TRUE(ReadOle1MetafilePresentation(*MemoryStream(h2, bytes), back));
  EXPECT_EQ(back, block);
  // With 25, one less than the 26 that come on top of the bits, there is no room for bits at all.
  // The reader must refuse this before it subtracts, or the length would go below zero.
  platform::PutLe32(&bytes[33], 25);
  std::shared_ptr<Storage> h3;
  EXPECT_FALSE(ReadOle1MetafilePresentation(*MemoryStream(h3, bytes), back));
}

TEST(PictureStreamLengthFixTest, TheSizeComesFromTheValueAt28) {
  std::shared_ptr<Storage> storage;
  ASSERT_EQ(platform::CreateMemoryCompoundFile(kRw | platform::STGM_CREATE, &storage), platform::S_OK);
  // A stream that does not exist is no error: there is nothing to correct.
  EXPECT_EQ(PictureStreamLengthFix(*storage, u"\u0002OlePress000"), platform::S_OK);
  std::vector<std::uint8_t> bytes(100, 0);
  // The 4-byte value at offset 28 decides the new length: with 5 there, the 100-byte stream is cut
  // to 50.
  platform::PutLe32(&bytes[28], 5);
  WriteStream(*storage, u"\u0002OlePress000", bytes);
  EXPECT_EQ(PictureStreamLengthFix(*storage, u"\u0002OlePress000"), platform::S_OK);
  EXPECT_EQ(ReadStream(*storage, u"\u0002OlePress000").size(), 50u);
  // The value would span bytes 28 to 31, and the stream ends after byte 29, so it cannot be read
  // whole and the call reports a read fault.
  WriteStream(*storage, u"CONTENTS", std::vector<std::uint8_t>(30, 0));
  EXPECT_EQ(PictureStreamLengthFix(*storage, u"CONTENTS"), platform::STG_E_READFAULT);
}

TEST(OlderFormatItemTest, ObjectKindsAndStreamNames) {
  struct Kind {
    std::uint8_t byte8;
    std::uint8_t byte9;
    int result;
    ItemType type;
    std::uint32_t aspect;
  };
  // The kind is in the low bits of byte 8: 1 is embedded, 2 a link, 4 static, and 3 is refused.
  // The extra 0x10 in the second row does not change the kind. Bit 0x40 of byte 9 selects the icon
  // aspect, with or without bit 1 beside it.
  const Kind kinds[] = {
      {0x01, 0x00, 1, ItemType::kEmbedded, platform::DVASPECT_CONTENT},
      {0x12, 0x40, 1, ItemType::kLink, platform::DVASPECT_ICON},
      {0x04, 0x41, 1, ItemType::kStatic, platform::DVASPECT_ICON},
      {0x03, 0x00, 0, ItemType::kEmbedded, platform::DVASPECT_CONTENT},
  };
  for (const Kind& k : kinds) {
    COvELLItem item(nullptr);
    std::vector<std::uint8_t> header(16, 0);
    header[8] = k.byte8;
    header[9] = k.byte9;
    EXPECT_EQ(item.ApplyObjectKind(header), k.result);
    // For a refused header just the result is checked; the item's fields are not promised to mean
    // anything then.
    if (k.result) {
      EXPECT_EQ(item.type_, k.type);
      EXPECT_EQ(item.drawAspect_, k.aspect);
    }
  }
  // The numbers are written in hexadecimal, four digits each for the first three and one for the
  // last: 32 is 0020, 35 is 0023, 12 is 000C.
  EXPECT_EQ(OvsgStreamName(32, 35, 1, 0), u"OVSG_0020002300010");
  EXPECT_EQ(OvsgStreamName(32, 32, 1, 0), u"OVSG_0020002000010");
  EXPECT_EQ(OvsgStreamName(32, 12, 1, 0), u"OVSG_0020000C00010");
  // An object's own storage: four upper-case hex digits of its number's low word.
  EXPECT_EQ(OldObjectStorageName(0), u"OVFM_0000");
  EXPECT_EQ(OldObjectStorageName(0x1ABC), u"OVFM_1ABC");
  // The high word is dropped, so numbers that differ by a multiple of 0x10000 share a name, as
  // 0x2000B and 0xB do.
  EXPECT_EQ(OldObjectStorageName(0x2000B), u"OVFM_000B");
}

// The older documents' 208-byte object header, written for each form from
// the item and read back into another: the fields by offset, and the
// refusals of both directions.
TEST_F(OleClientDocTest, TheOlderObjectHeaderOfBothFormsCarriesTheItemsKindLinkOptionsAndFormat) {
  COvClientDoc doc(&owner_);
  COelFrameInfo item(&doc);
  ASSERT_EQ(item.CreateByClass(to::kObjectClsid, nullptr, nullptr, false), platform::S_OK);
  ASSERT_EQ(item.request_.format, platform::CF_METAFILEPICT);
  // Gives the data a size of its own that both forms must carry in the header and hand back to the
  // reading item.
  item.SyncDataSize(4000, 2000);
  const struct {
    const char* what;
    std::uint32_t form;
    ItemType type;
    std::uint32_t update;
    std::uint32_t hold;
    std::uint32_t flags;       // offset 8
    std::uint16_t linkFlags;   // offset 12
    std::uint16_t format;      // offset 14
    bool palette;              // flag at 176 and the block after the header
  } cases[] = {
      {"an embedding in the older object form", 1, ItemType::kEmbedded, 1, 0, 1, 1, 32, true},
      {"a manual, locked link in the older object form", 1, ItemType::kLink, 0, 1, 2, 0x111, 32, true},
      {"an embedding as an OLE 2 object", 2, ItemType::kEmbedded, 1, 0, 0x11, 0, 3, false},
      {"a manual, locked link as an OLE 2 object", 2, ItemType::kLink, 0, 1, 0x12, 0xA0, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    item.type_ = c.type;
    item.linkUpdate_ = c.update;
    item.linkHold_ = c.hold;
    std::shared_ptr<Storage> h;
    std::shared_ptr<platform::Stream> stream = MemoryStream(h, {});
    OldObjectHeader header{};
    // The form is an input: the first field of the header tells WriteOldHeader which of the two
    // layouts to fill in.
    platform::PutLe32(header.data(), c.form);
    ASSERT_TRUE(item.WriteOldHeader(stream.get(), header));
    EXPECT_EQ(platform::GetLe32(&header[0]), c.form);
    EXPECT_EQ(platform::GetLe16(&header[4]), 208);
    // The header counts items from zero while itemNumber_ counts from one.
    EXPECT_EQ(platform::GetLe16(&header[6]), item.itemNumber_ - 1);
    EXPECT_EQ(platform::GetLe32(&header[8]), c.flags);
    EXPECT_EQ(platform::GetLe16(&header[12]), c.linkFlags);
    EXPECT_EQ(platform::GetLe16(&header[14]), c.format);
    // Two rectangles of four values each: the data size as set, then the same at 0.4 of it, 4000
    // to 1600 and 2000 to 800.
    const std::uint32_t extent[8] = {0, 0, 4000, 2000, 0, 0, 1600, 800};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(platform::GetLe32(&header[16 + 4 * i]), extent[i]) << i;
    EXPECT_EQ(platform::GetLe32(&header[176]), c.palette ? 1u : 0u);
    platform::ElementStat stat;
    ASSERT_EQ(stream->Stat(&stat), platform::S_OK);
    // An empty palette block is its 8-byte head.
    EXPECT_EQ(stat.size, c.palette ? 216u : 208u);

    // Writing left the position at the end, so the header could not be read back without this
    // seek.
    ASSERT_EQ(stream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
    COelFrameInfo back(&doc);
    OldObjectHeader read{};
    ASSERT_TRUE(back.ReadOldHeader(*stream, read));
    EXPECT_EQ(back.type_, c.type);
    EXPECT_EQ(back.linkUpdate_, c.update);
    EXPECT_EQ(back.linkHold_, c.hold);
    EXPECT_EQ(back.request_.format, platform::CF_METAFILEPICT);
    EXPECT_EQ(back.DataWidth(), 4000);
    EXPECT_EQ(back.DataHeight(), 2000);
  }
  // A form the header does not have is not written; link kinds a form does
  // not take, and a format it does not know, are not read.
  std::shared_ptr<Storage> h;
  std::shared_ptr<platform::Stream> stream = MemoryStream(h, {});
  OldObjectHeader header{};
  // Neither layout fits form 3, so nothing can be written; LastStatus keeps the reason, which the
  // plain false does not give.
  platform::PutLe32(header.data(), 3);
  EXPECT_FALSE(item.WriteOldHeader(stream.get(), header));
  EXPECT_EQ(item.LastStatus(), -144);
  // Each row breaks one rule. The -149 rows use the format that belongs to their form, so the link
  // flags are at fault; in the first two -141 rows the formats of the two forms are swapped, 3 for
  // form 1 and 32 for form 2.
  const struct {
    std::uint32_t form;
    std::uint16_t linkFlags;
    std::uint16_t format;
    std::int16_t status;
  } refused[] = {{1, 4, 32, -149}, {1, 5, 32, -149}, {2, 1, 3, -149}, {2, 2, 3, -149}, {1, 0, 3, -141},
                 {2, 0, 32, -141}, {3, 0, 3, -141}};
  for (const auto& r : refused) {
    OldObjectHeader bytes{};
    platform::PutLe32(&bytes[0], r.form);
    // Kind 1 is an embedding, which both forms accept, so it cannot be the cause of a refusal.
    platform::PutLe32(&bytes[8], 1);
    platform::PutLe16(&bytes[12], r.linkFlags);
    platform::PutLe16(&bytes[14], r.format);
    COelFrameInfo back(&doc);
    OldObjectHeader read{};
    EXPECT_FALSE(back.ReadOldHeader(*MemoryStream(h, std::vector<std::uint8_t>(bytes.begin(), bytes.end())), read));
    EXPECT_EQ(back.LastStatus(), r.status) << r.form << " " << r.linkFlags << " " << r.format;
  }
}

TEST_F(OleClientDocTest, AnObjectGoesThroughAFlatStreamAndComesBackLoaded) {
  COvClientDoc doc(&owner_);
  COvELLItem item(&doc);
  ASSERT_EQ(item.CreateByClass(to::kObjectClsid, nullptr, nullptr, false), platform::S_OK);
  Server(item)->Edit(kBlue);
  // The edit has to reach the item's own storage before the flat stream is made from it.
  ASSERT_EQ(item.SaveToOwnStorage(), platform::S_OK);
  std::shared_ptr<Storage> h;
  std::shared_ptr<platform::Stream> flat = MemoryStream(h, {});
  ASSERT_EQ(item.SaveToFlatStream(flat.get()), 1);
  ASSERT_EQ(flat->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  COvELLItem back(&doc);
  ASSERT_EQ(back.LoadFromFlatStream(flat.get()), 1);
  ASSERT_TRUE(back.object_);
  EXPECT_EQ(Server(back)->Colour(), kBlue);
  EXPECT_EQ(back.headerFormats_[0].format, platform::CF_METAFILEPICT);
}


// The "OVSnapShot" block of an older picture filled with one colour.
Block OldSnapShot(std::uint32_t colour) {
  platform::LegacyStream legacy;
  legacy.width = 1600;
  legacy.height = 1000;
  platform::PictureRecord fill;
  fill.type = platform::kRecordFillRect;
  fill.rect = platform::GciRect{0, 0, legacy.width, legacy.height};
  fill.colour = colour;
  legacy.records.push_back(fill);
  // The same colour gives the same block each time, so tests can compare a kept picture with a
  // newly built one.
  return CPresentationConverter::WrapSnapShot(platform::EncodeLegacyStream(legacy), nullptr);
}

std::uint32_t GraphicsColour(const COvClientItem& item) {
  platform::GraphicsStream stream;
  // The counterpart of PictureColour for graphics streams, with the same 0xFFFFFFFF for a picture
  // that cannot be decoded or has no records.
  if (!platform::DecodeGraphicsStream(item.picture_.global, stream) || stream.records.empty()) return 0xFFFFFFFF;
  return stream.records.front().colour;
}

// Plants the picture behind the item's back. Request and medium must be changed together, since
// the request says how the bytes are to be read. No advise is made, so the server knows nothing of
// this format.
void GiveOldSnapShot(COvClientItem& item, std::uint32_t colour) {
  item.request_ = platform::FormatEtc{};
  item.request_.format = item.snapShotFormat_;
  item.request_.tymed = platform::TYMED_HGLOBAL;
  item.picture_ = platform::StgMedium{};
  item.picture_.tymed = platform::TYMED_HGLOBAL;
  item.picture_.global = OldSnapShot(colour);
}

TEST_F(OleClientDocTest, AnOldSnapShotBecomesTheNewFormatOnlyForAClassThatPrefersItAndTakesItsAdvise) {
  COvClientDoc doc(&owner_);
  ASSERT_NE(doc.SnapShotFormat(), 0);
  ASSERT_EQ(doc.InsertByClass(to::kSnapObjectClsid, nullptr, nullptr, false), platform::S_OK);
  COvClientItem* snap = doc.GetCurrentItem();
  ASSERT_NE(snap, nullptr);
  // The class asks for "OVSnapShot32" pictures.
  EXPECT_EQ(snap->request_.format, doc.SnapShot32Format());

  // The converted picture is the old one's content; a frozen item takes no
  // fresh data from the advise that keeps it.
  snap->frozen_ = true;
  GiveOldSnapShot(*snap, kRed);
  snap->ConvertSnapShotPicture();
  EXPECT_EQ(snap->request_.format, doc.SnapShot32Format());
  EXPECT_EQ(snap->picture_.tymed, platform::TYMED_HGLOBAL);
  EXPECT_EQ(GraphicsColour(*snap), kRed);
  // Otherwise the advise primes it with the server's own picture.
  snap->frozen_ = false;
  // The edit comes before the old block is planted, as the server's change could otherwise replace
  // the block before the conversion sees it. Red is then the old picture and blue the server's, so
  // the result tells which one won.
  Server(*snap)->Edit(kBlue);
  GiveOldSnapShot(*snap, kRed);
  snap->ConvertSnapShotPicture();
  EXPECT_EQ(snap->request_.format, doc.SnapShot32Format());
  EXPECT_EQ(GraphicsColour(*snap), kBlue);

  // Without an object to advise, the old picture stays.
  snap->ReleaseObject();
  GiveOldSnapShot(*snap, kRed);
  const Block old = snap->picture_.global;
  // The conversion has to give up as a whole here: a new format number over the old bytes, or the
  // reverse, would leave a picture that cannot be decoded.
  snap->ConvertSnapShotPicture();
  EXPECT_EQ(snap->request_.format, doc.SnapShotFormat());
  EXPECT_EQ(snap->picture_.global, old);

  // A class that prefers metafiles keeps its old picture as it is.
  COvClientItem* plain = InsertObject(doc, kRed);
  GiveOldSnapShot(*plain, kBlue);
  plain->ConvertSnapShotPicture();
  EXPECT_EQ(plain->request_.format, doc.SnapShotFormat());
  EXPECT_EQ(plain->picture_.global, OldSnapShot(kBlue));
}

// Takes the same conversion through a real load. The snapshot is planted on the empty item first,
// and loading the object has to leave it in place long enough to decide by the object's class.
TEST_F(OleClientDocTest, AnObjectOfTheOlderFormatWithAnOldSnapShotIsLoadedWithTheNewFormat) {
  COvClientDoc doc(&owner_);
  std::shared_ptr<Storage> h;
  std::shared_ptr<platform::Stream> flat = MemoryStream(h, {});
  {
    COvELLItem item(&doc);
    ASSERT_EQ(item.CreateByClass(to::kSnapObjectClsid, nullptr, nullptr, false), platform::S_OK);
    Server(item)->Edit(kBlue);
    ASSERT_EQ(item.SaveToOwnStorage(), platform::S_OK);
    ASSERT_EQ(item.SaveToFlatStream(flat.get()), 1);
  }
  ASSERT_EQ(flat->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  // The older file gives the picture as an "OVSnapShot" block beside the object.
  COvELLItem back(&doc);
  GiveOldSnapShot(back, kRed);
  ASSERT_EQ(back.LoadFromFlatStream(flat.get()), 1);
  ASSERT_TRUE(back.object_);
  EXPECT_EQ(back.request_.format, doc.SnapShot32Format());
  // Blue is the server's colour and the planted block was red: the new advise has replaced the
  // converted picture with the object's own.
  EXPECT_EQ(GraphicsColour(back), kBlue);

  // An object of a class without that preference keeps the old block.
  std::shared_ptr<Storage> h2;
  std::shared_ptr<platform::Stream> flat2 = MemoryStream(h2, {});
  {
    COvELLItem item(&doc);
    ASSERT_EQ(item.CreateByClass(to::kObjectClsid, nullptr, nullptr, false), platform::S_OK);
    ASSERT_EQ(item.SaveToOwnStorage(), platform::S_OK);
    ASSERT_EQ(item.SaveToFlatStream(flat2.get()), 1);
  }
  ASSERT_EQ(flat2->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  COvELLItem plain(&doc);
  GiveOldSnapShot(plain, kRed);
  ASSERT_EQ(plain.LoadFromFlatStream(flat2.get()), 1);
  EXPECT_EQ(plain.request_.format, doc.SnapShotFormat());
  EXPECT_EQ(plain.picture_.global, OldSnapShot(kRed));
}

class OfferedData final : public platform::DataSource {};

// Offers its metafile only in the icon aspect.
class IconOnlyData final : public platform::DataSource {
 public:
  HRESULT GetData(const platform::FormatEtc& format, platform::StgMedium* medium) override {
    // Other formats go straight to the base class. For the metafile, a content request is refused
    // and an icon request is passed on as a content request, because the picture was cached
    // without naming an aspect.
    if (format.format != platform::CF_METAFILEPICT) return DataSource::GetData(format, medium);
    if (format.aspect != platform::DVASPECT_ICON) return platform::DV_E_FORMATETC;
    platform::FormatEtc content = format;
    content.aspect = platform::DVASPECT_CONTENT;
    return DataSource::GetData(content, medium);
  }
  HRESULT QueryGetData(const platform::FormatEtc& format) override {
    // Must follow the same rule as GetData, or a caller that asks first would be told of a picture
    // it then cannot get.
    if (format.format != platform::CF_METAFILEPICT) return DataSource::QueryGetData(format);
    if (format.aspect != platform::DVASPECT_ICON) return platform::DV_E_FORMATETC;
    platform::FormatEtc content = format;
    content.aspect = platform::DVASPECT_CONTENT;
    return DataSource::QueryGetData(content);
  }
};

TEST_F(OleClientDocTest, AnObjectOfferedWithOnlyAnIconPictureStillBecomesAnIconItem) {
  COvClientDoc source(&owner_);
  COvClientItem* original = InsertObject(source, kBlue);
  ASSERT_EQ(original->SaveToOwnStorage(), platform::S_OK);
  auto* data = new IconOnlyData;
  platform::StgMedium storage;
  storage.tymed = platform::TYMED_ISTORAGE;
  storage.storage = original->storage_;
  // The storage is shared with the original item, not copied, so it must have been saved
  // beforehand and the source document must outlive the offer.
  data->CacheData(platform::RegisterClipboardFormat(u"Embed Source"), std::move(storage));
  platform::StgMedium picture;
  picture.tymed = platform::TYMED_MFPICT;
  picture.global = original->picture_.global;
  data->CacheData(platform::CF_METAFILEPICT, std::move(picture));
  COleDataFormats formats(data);
  // The format list keeps a reference of its own, so the one from new is given up here and the
  // data goes when the list does.
  data->Release();

  COvClientDoc doc(&owner_);
  ASSERT_EQ(doc.InsertFromData(&formats, nullptr, nullptr), platform::S_OK);
  COvClientItem* item = doc.GetCurrentItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->drawAspect_, platform::DVASPECT_ICON);
  // The insert finds no content picture and has to try the icon aspect. Both the drawing aspect
  // and the request must say so, or later requests for the picture would use the aspect the source
  // refuses.
  EXPECT_EQ(item->request_.aspect, platform::DVASPECT_ICON);
  EXPECT_EQ(PictureColour(*item), kBlue);
  ASSERT_TRUE(item->object_);
  EXPECT_EQ(Server(*item)->Colour(), kBlue);
}


TEST_F(OleClientDocTest, AnObjectOfferedAsDataIsEmbeddedFromItsOwnStorageWithItsPicture) {
  COvClientDoc source(&owner_);
  COvClientItem* original = InsertObject(source, kBlue);
  ASSERT_EQ(original->SaveToOwnStorage(), platform::S_OK);
  // Builds an offer with either part left out. It returns the reference from new, so the caller
  // releases it once a format list has taken its own.
  const auto offer = [&](bool withStorage, bool withPicture) {
    auto* data = new OfferedData;
    if (withStorage) {
      platform::StgMedium storage;
      storage.tymed = platform::TYMED_ISTORAGE;
      storage.storage = original->storage_;
      data->CacheData(platform::RegisterClipboardFormat(u"Embed Source"), std::move(storage));
    }
    if (withPicture) {
      platform::StgMedium picture;
      picture.tymed = platform::TYMED_MFPICT;
      picture.global = original->picture_.global;
      data->CacheData(platform::CF_METAFILEPICT, std::move(picture));
    }
    return data;
  };

  COvClientDoc doc(&owner_);
  OfferedData* full = offer(true, true);
  COleDataFormats formats(full);
  full->Release();
  ASSERT_EQ(doc.InsertFromData(&formats, nullptr, nullptr), platform::S_OK);
  COvClientItem* item = doc.GetCurrentItem();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(PictureColour(*item), kBlue);
  ASSERT_TRUE(item->object_);
  EXPECT_EQ(Server(*item)->Colour(), kBlue);
  // It is saved into its own storage at once, apart from the offered one.
  EXPECT_NE(item->storage_, original->storage_);
  EXPECT_GE(Server(*item)->SaveCount(), 1);
  EXPECT_EQ(item->extentWidth_, to::kNewWidth);

  // Without the object's storage nothing is made; without a picture neither.
  OfferedData* pictureOnly = offer(false, true);
  COleDataFormats noObject(pictureOnly);
  pictureOnly->Release();
  // The two failures have different codes: a missing object storage is a format that cannot be
  // had, a missing picture is a blank object. In the second case the object itself can be loaded,
  // so the insert must take the unfinished item out again.
  EXPECT_EQ(doc.InsertFromData(&noObject, nullptr, nullptr), platform::DV_E_FORMATETC);
  OfferedData* storageOnly = offer(true, false);
  COleDataFormats noPicture(storageOnly);
  storageOnly->Release();
  EXPECT_EQ(doc.InsertFromData(&noPicture, nullptr, nullptr), platform::OLE_E_BLANK);
  // Still the one item from the successful insert, so neither failed attempt left anything in the
  // list.
  EXPECT_EQ(doc.Items().size(), 1u);
  EXPECT_EQ(doc.InsertFromData(nullptr, nullptr, nullptr), platform::E_INVALIDARG);
}

}  // namespace
}  // namespace mavo::ovmavo

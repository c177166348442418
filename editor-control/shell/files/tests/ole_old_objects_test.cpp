// Embedded objects in the older file layouts, the way a macro saves and
// opens them: an object standing in the line goes out as an object storage
// of its own with the 208-byte header, its two records and the kind-32
// record in the text, and comes back with its data; an object that cannot
// be written fails the save instead of leaving it out.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/docfile/oldformat/body_streams.h"
#include "editor-control/docfile/oldformat/old_document_side.h"
#include "editor-control/docfile/oldformat/tests/old_codec_fixture.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/ole_client_item.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/files/control_old_document_side.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/layout_hosts/tests/frame_control_fixture.h"
#include "editor-control/shell/ole/vant_client_doc.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/com/class_registry.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/test_object_server.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/memory/byte_order.h"
#include "platform/com/guid.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;
namespace to = platform::testobject;

constexpr std::uint32_t kBlue = 0x00FF0000;
constexpr std::int32_t kNewer = 60;
constexpr std::int32_t kOlder = 50;
constexpr std::int32_t kObjectNotWritten = 0x010108C2;
constexpr std::uint32_t kOpenRead = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;

using Bytes = std::vector<std::uint8_t>;

Bytes StreamBytes(platform::Storage& storage, const std::u16string& name) {
  std::shared_ptr<platform::Stream> stream;
  Bytes out;
  if (storage.OpenStream(name, kOpenRead, &stream) != platform::S_OK) return out;
  platform::ElementStat stat;
  if (stream->Stat(&stat) != platform::S_OK) return out;
  out.resize(static_cast<std::size_t>(stat.size));
  std::uint32_t read = 0;
  if (stream->Read(out.data(), static_cast<std::uint32_t>(out.size()), &read) != platform::S_OK) out.clear();
  out.resize(read);
  return out;
}

// Every stream of the storage, and of the storages in it, by name.
void AllStreams(platform::Storage& storage, std::vector<std::pair<std::u16string, Bytes>>& out) {
  std::vector<platform::ElementStat> elements;
  ASSERT_EQ(storage.EnumElements(&elements), platform::S_OK);
  for (const platform::ElementStat& e : elements) {
    if (e.type == platform::ElementType::Storage) {
      std::shared_ptr<platform::Storage> child;
      ASSERT_EQ(storage.OpenStorage(e.name, kOpenRead, &child), platform::S_OK);
      AllStreams(*child, out);
    } else {
      out.emplace_back(e.name, StreamBytes(storage, e.name));
    }
  }
}

// The 50-byte record of kind 32 that one of the streams holds; empty when none does.
Bytes ObjectRecord(const std::vector<std::pair<std::u16string, Bytes>>& streams) {
  for (const auto& s : streams) {
    const Bytes& b = s.second;
    for (std::size_t i = 0; i + 50 <= b.size(); ++i) {
      if (b[i] == 0x1E && b[i + 1] == 5 && platform::GetLe16(&b[i + 2]) == 50 && platform::GetLe16(&b[i + 6]) == 32) {
        return Bytes(b.begin() + static_cast<std::ptrdiff_t>(i), b.begin() + static_cast<std::ptrdiff_t>(i + 50));
      }
    }
  }
  return {};
}

class OleOldObjectsTest : public FrameControlTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + to::kModuleFileName), platform::S_OK);
    FrameControlTest::SetUp();
    testing::TypeAtCaret(*control_, u"abcdef");
  }

  platform::IUvraObject& Doc() { return *control_->GetDocument()->GetDispatch(); }
  // An argument: missing, a number, a real or a text.
  using A = std::variant<std::monostate, std::int32_t, double, std::u16string>;
  MacroValue Call(platform::IUvraObject& object, const char16_t* member, const std::vector<A>& given = {}) {
    std::vector<MacroValue> args(given.size());
    for (std::size_t i = 0; i < given.size(); ++i) {
      if (const auto* n = std::get_if<std::int32_t>(&given[i])) args[i].SetLong(*n);
      if (const auto* d = std::get_if<double>(&given[i])) args[i].SetDouble(*d);
      if (const auto* t = std::get_if<std::u16string>(&given[i])) args[i].SetString(automation::MacroStringRef(t->c_str()));
    }
    MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(object, member, platform::kInvokeMethod, args.data(),
                                        static_cast<std::uint32_t>(args.size()), r),
              platform::S_OK);
    return r;
  }
  MacroValue Get(platform::IUvraObject& object, const char16_t* member) {
    MacroValue r;
    EXPECT_EQ(platform::MacroGetProperty(object, member, r), platform::S_OK);
    return r;
  }
  platform::IUvraObject& Objects() {
    MacroValue& r = held_.emplace_back(Get(Doc(), u"OleObjects"));
    return *r.payload.object;
  }
  // The n-th embedded object of the document by the collection's Item.
  platform::IUvraObject* Item(std::int32_t n) {
    MacroValue& r = held_.emplace_back(Call(Objects(), u"Item", {n}));
    return r.Type() == platform::kMacroObject ? r.payload.object : nullptr;
  }
  COelFrameInfo* ItemOf(platform::IUvraObject& object) {
    const auto* frame = dynamic_cast<const CEmbedFrame*>(Frames().GetFrame(Get(object, u"FrameID").ToLong()));
    return frame ? dynamic_cast<COelFrameInfo*>(
                       control_->GetClientDoc()->FindItem(static_cast<std::uint32_t>(frame->ClientItemNumber())))
                 : nullptr;
  }
  static std::uint32_t Colour(COvClientItem& item) {
    platform::ComPtr<to::ITestObject> server;
    if (!item.object_ || item.object_->QueryInterface(to::ITestObject::kIid, server.PutVoid()) != platform::S_OK) {
      return 0;
    }
    return server->Colour();
  }
  // The test server's object added by name into the line, as the frame
  // setup's type 1 places new frames, and painted blue; null when any step
  // failed.
  platform::IUvraObject* AddBlueObjectInTheLine(const std::u16string& name = u"one", std::int32_t type = 1) {
    MacroValue& setup = held_.emplace_back(Get(Doc(), u"FrameSetup"));
    MacroValue inText;
    inText.SetLong(type);
    EXPECT_EQ(platform::MacroPutProperty(*setup.payload.object, u"Type", inText), platform::S_OK);
    MacroValue& r = held_.emplace_back(Call(Objects(), u"Add", {name, u"Mavo.TestObject.1"}));
    if (r.Type() != platform::kMacroObject) return nullptr;
    platform::IUvraObject* object = r.payload.object;
    COelFrameInfo* item = ItemOf(*object);
    if (!item || !item->object_) return nullptr;
    platform::ComPtr<to::ITestObject> server;
    if (item->object_->QueryInterface(to::ITestObject::kIid, server.PutVoid()) != platform::S_OK) return nullptr;
    server->Edit(kBlue);
    return Frames().GetPlacementType(item->FrameIndex()) == type - 1 ? object : nullptr;
  }
  std::u16string PathOf(const std::string& name) {
    const std::string path = home_.folder() + "/" + name;
    return std::u16string(path.begin(), path.end());
  }
  std::int32_t SaveAs(const std::string& name, std::int32_t type) {
    return Call(Doc(), u"SaveAs", {PathOf(name), A(), A(), A(), type}).ToLong();
  }
  std::int32_t Load(const std::string& name) { return Call(Doc(), u"Load", {PathOf(name)}).ToLong(); }
  // An object and a box tied to an empty second paragraph, as an older
  // file holds them: made by script, saved in the older layout and opened
  // again. The object's width when made, and the box's frame index.
  void TieObjectAndBoxToAnEmptyParagraph(std::int32_t& objectWidth, std::int32_t& box) {
    testing::TypeAtCaret(*control_, u"\n");
    platform::IUvraObject* object = AddBlueObjectInTheLine(u"tied", 2);
    ASSERT_NE(object, nullptr);
    objectWidth = Frames().GetWidth(ItemOf(*object)->FrameIndex());
    MacroValue& boxes = held_.emplace_back(Get(Doc(), u"LayoutBoxes"));
    ASSERT_EQ(Call(*boxes.payload.object, u"Add", {u"b", 60.0, 0.0, 30.0, 20.0}).Type(), platform::kMacroObject);
    ASSERT_EQ(SaveAs("first.obw", kNewer), 0);
    ASSERT_EQ(Load("first.obw"), 0);
    ASSERT_EQ(Frames().TotalFrameCount(), 2);
    box = Frames().GetFrameKind(0) == CFrameBase::kLayoutBox ? 0 : 1;
    ASSERT_EQ(Frames().GetFrameKind(1 - box), CFrameBase::kEmbeddedObject);
  }
  // The main body of an older file without its line-format records.
  Bytes SavedBody(const std::string& name) {
    std::shared_ptr<platform::Storage> file = OpenFile(name);
    if (!file) return {};
    // The stream begins with its length.
    const Bytes stream = oldformat::testing::StreamBytes(*file, oldformat::kBodyBytesStream);
    return stream.size() < 4 ? Bytes{} : oldformat::testing::WithoutLineRecords(Bytes(stream.begin() + 4, stream.end()));
  }
  std::shared_ptr<platform::Storage> OpenFile(const std::string& name) {
    std::shared_ptr<platform::Storage> file;
    EXPECT_EQ(platform::OpenCompoundFile(home_.folder() + "/" + name, kOpenRead, &file), platform::S_OK);
    return file;
  }

  platform::TempSettingsHome home_;
  std::deque<MacroValue> held_;
};

TEST_F(OleOldObjectsTest, AnObjectInTheLineGoesOutAsItsOwnStorageWithItsRecordsAndComesBackWithItsData) {
  platform::IUvraObject* object = AddBlueObjectInTheLine();
  ASSERT_NE(object, nullptr);
  COelFrameInfo* made = ItemOf(*object);
  ASSERT_NE(made, nullptr);
  const std::int32_t width = Frames().GetWidth(made->FrameIndex());
  const std::int32_t height = Frames().GetHeight(made->FrameIndex());
  const std::int32_t dataWidth = made->DataWidth();
  const std::int32_t dataHeight = made->DataHeight();
  ASSERT_EQ(SaveAs("object.obw", kNewer), 0);

  std::shared_ptr<platform::Storage> file = OpenFile("object.obw");
  ASSERT_TRUE(file);
  std::shared_ptr<platform::Storage> kept;
  ASSERT_EQ(file->OpenStorage(u"OVFM_0000", kOpenRead, &kept), platform::S_OK);
  // The OLE 2 form: header form 2, then the object's flattened storage.
  const Bytes header = StreamBytes(*kept, u"OVSG_0020002300010");
  ASSERT_GT(header.size(), 208u);
  const struct {
    std::size_t at;
    std::uint32_t value;
    bool wide;
    const char* what;
  } fields[] = {
      {0, 2, true, "form"},
      {4, 208, false, "size"},
      {8, 0x11, true, "an embedding in form 2"},
      {12, 0, false, "link flags"},
      {14, platform::CF_METAFILEPICT, false, "presentation format"},
      {16, 0, true, "extent block"},
      {24, static_cast<std::uint32_t>(dataWidth), true, "data width"},
      {28, static_cast<std::uint32_t>(dataHeight), true, "data height"},
      {40, static_cast<std::uint32_t>(dataWidth * 2 / 5), true, "data width in old units"},
      {44, static_cast<std::uint32_t>(dataHeight * 2 / 5), true, "data height in old units"},
      {176, 0, true, "no palette"},
  };
  for (const auto& f : fields) {
    EXPECT_EQ(f.wide ? platform::GetLe32(&header[f.at]) : platform::GetLe16(&header[f.at]), f.value) << f.what;
  }
  EXPECT_FALSE(StreamBytes(*kept, u"OVSG_0020000C00010").empty()) << "the snapshot";

  std::vector<std::pair<std::u16string, Bytes>> streams;
  AllStreams(*file, streams);
  // The placement record (stream 22): first value 1, the stored width a
  // whole number of cells, the height kept to the object's proportions.
  const auto placements = std::find_if(streams.begin(), streams.end(), [](const auto& s) {
    return s.first.size() == 18 && s.first.substr(9, 4) == u"0016";
  });
  ASSERT_NE(placements, streams.end());
  ASSERT_EQ(placements->second.size(), 4u + 16u);
  EXPECT_EQ(platform::GetLe32(placements->second.data()), 20u);
  const std::uint8_t* placed = placements->second.data() + 4;
  EXPECT_EQ(platform::GetLe16(placed), 1);
  const auto storedWidth = static_cast<std::int16_t>(platform::GetLe16(placed + 4));
  const auto storedHeight = static_cast<std::int16_t>(platform::GetLe16(placed + 6));
  EXPECT_EQ(storedHeight, (static_cast<std::int64_t>(height) * storedWidth - 1) / width + 1);
  // The kind-32 record in the text: the object's number 0, anchor code 42.
  const Bytes record = ObjectRecord(streams);
  ASSERT_EQ(record.size(), 50u);
  const std::uint16_t cells = platform::GetLe16(&record[4]);
  ASSERT_GT(cells, 0);
  EXPECT_EQ(storedWidth % cells, 0) << "the stored width is the cells' width";
  const Bytes expected = {0x1E, 5, 50, 0, static_cast<std::uint8_t>(cells), static_cast<std::uint8_t>(cells >> 8), 32, 0,
                          0x2D, 0x02, 0x10, 0, 0x03, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                          0x1E, 0x80, 20, 0, static_cast<std::uint8_t>(cells), static_cast<std::uint8_t>(cells >> 8), 0, 0,
                          0, 0, 0, 0, 42, 32, 2, 0, 64, 0, 0, 0};
  EXPECT_EQ(record, expected);
  file.reset();

  // Opened again: the object is back in its frame in the line, with its data.
  ASSERT_EQ(Load("object.obw"), 0);
  EXPECT_EQ(Get(Objects(), u"Count").ToLong(), 1);
  platform::IUvraObject* back = Item(1);
  ASSERT_NE(back, nullptr);
  COelFrameInfo* item = ItemOf(*back);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(Colour(*item), kBlue);
  EXPECT_EQ(item->OldKind(), 1);
  EXPECT_EQ(item->DataWidth(), dataWidth);
  EXPECT_EQ(item->DataHeight(), dataHeight);
  EXPECT_EQ(Frames().GetPlacementType(item->FrameIndex()), 0);
  // The frame is as large as the stored sizes the records give it.
  EXPECT_EQ(Frames().GetWidth(item->FrameIndex()), storedWidth * 5 / 2);
  EXPECT_EQ(Frames().GetHeight(item->FrameIndex()), storedHeight * 5 / 2);
  EXPECT_EQ(Frames().GetFrameKind(item->FrameIndex()), CFrameBase::kEmbeddedObject);

  // Saved again from what was read, it comes back the same once more.
  ASSERT_EQ(SaveAs("again.obw", kNewer), 0);
  ASSERT_EQ(Load("again.obw"), 0);
  platform::IUvraObject* again = Item(1);
  ASSERT_NE(again, nullptr);
  ASSERT_NE(ItemOf(*again), nullptr);
  EXPECT_EQ(Colour(*ItemOf(*again)), kBlue);
}

// An object the older document shows as an icon comes back as one, with the
// icon file, index and name its class has in the registry.
TEST_F(OleOldObjectsTest, AnObjectShownAsAnIconComesBackWithItsClasssIconFromTheRegistry) {
  const std::string classKey = "CLSID\\" + platform::GuidToString(to::kObjectClsid);
  for (const auto& [path, value] :
       {std::pair<std::string, std::string>{classKey, "Test Picture"}, {classKey + "\\DefaultIcon", "/apps/test.exe,7"}}) {
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::ClassesRoot, path, key), platform::ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("", value), platform::ERROR_SUCCESS);
  }
  platform::IUvraObject* object = AddBlueObjectInTheLine();
  ASSERT_NE(object, nullptr);
  COelFrameInfo* made = ItemOf(*object);
  ASSERT_NE(made, nullptr);
  made->drawAspect_ = platform::DVASPECT_ICON;
  made->SetDisplayAsIcon(true);
  ASSERT_EQ(SaveAs("icon.obw", kNewer), 0);
  ASSERT_EQ(Load("icon.obw"), 0);
  platform::IUvraObject* loaded = Item(1);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(Get(*loaded, u"displayAsIcon").ToBool());
  const MacroValue& file = held_.emplace_back(Get(*loaded, u"iconFileName"));
  const MacroValue& label = held_.emplace_back(Get(*loaded, u"iconLabel"));
  EXPECT_EQ(panes::ArgText(file), u"/apps/test.exe");
  EXPECT_EQ(Get(*loaded, u"iconIndex").ToLong(), 7);
  EXPECT_EQ(panes::ArgText(label), u"Test Picture");
  EXPECT_EQ(Colour(*ItemOf(*loaded)), kBlue);
}

TEST_F(OleOldObjectsTest, AnObjectTiedToItsLineGoesOutOnRowsOfItsOwnAndComesBackWithItsData) {
  platform::IUvraObject* object = AddBlueObjectInTheLine(u"tied", 2);
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(SaveAs("tied.obw", kNewer), 0);
  std::shared_ptr<platform::Storage> file = OpenFile("tied.obw");
  ASSERT_TRUE(file);
  std::shared_ptr<platform::Storage> kept;
  ASSERT_EQ(file->OpenStorage(u"OVFM_0000", kOpenRead, &kept), platform::S_OK);
  EXPECT_EQ(platform::GetLe32(StreamBytes(*kept, u"OVSG_0020002300010").data()), 2u);
  // The 50-byte row anchor: kind 32, the rows it spans, object 0, code 42.
  std::vector<std::pair<std::u16string, Bytes>> streams;
  AllStreams(*file, streams);
  const Bytes record = ObjectRecord(streams);
  ASSERT_EQ(record.size(), 50u);
  const std::uint16_t cells = platform::GetLe16(&record[4]);
  const std::uint16_t rows = platform::GetLe16(&record[22]);
  ASSERT_GT(cells, 0);
  ASSERT_GT(rows, 0);
  const auto lo = [](std::uint16_t v) { return static_cast<std::uint8_t>(v); };
  const auto hi = [](std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); };
  const Bytes expected = {0x1E, 5, 50, 0, lo(cells), hi(cells), 32, 0, 0x0D, 0x02, 0x12, 0, 0x23, 0, 0, 0, 0, 0, 0, 0,
                          0, 0, lo(rows), hi(rows), 0, 0, 0, 0, 0, 0,
                          0x1E, 0x80, 20, 0, lo(cells), hi(cells), 0, 0, 0, 0, 0, 0, 42, 32, 2, 0, 64, 0, 0, 0};
  EXPECT_EQ(record, expected);
  file.reset();

  ASSERT_EQ(Load("tied.obw"), 0);
  platform::IUvraObject* back = Item(1);
  ASSERT_NE(back, nullptr);
  COelFrameInfo* item = ItemOf(*back);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(Colour(*item), kBlue);
  EXPECT_EQ(Frames().GetPlacementType(item->FrameIndex()), 1);
}

TEST_F(OleOldObjectsTest, AnObjectThatCannotBeWrittenFailsTheOlderSaveInsteadOfBeingLeftOut) {
  // Each case adds its object to those before it, which the save can write.
  const struct {
    std::int32_t type;
    const char* file;
    // The object keeps a stream whose name, in the file's code page, is
    // longer than the flat form's 32-byte field.
    bool longName;
    const char16_t* name;
    const char* what;
  } cases[] = {
      {kOlder, "older.oaw", false, u"one", "a live object in the older object form"},
      {kNewer, "long.obw", true, u"two", "a stream name past the flat form's field"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::IUvraObject* object = AddBlueObjectInTheLine(c.name);
    ASSERT_NE(object, nullptr);
    COelFrameInfo* item = ItemOf(*object);
    ASSERT_NE(item, nullptr);
    if (c.longName) {
      ASSERT_EQ(item->SaveToOwnStorage(), platform::S_OK);
      std::shared_ptr<platform::Stream> stream;
      ASSERT_EQ(item->storage_->CreateStream(u"図形の補助データを保存するための流れの名前",
                                             platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE |
                                                 platform::STGM_CREATE,
                                             &stream),
                platform::S_OK);
    }
    EXPECT_EQ(SaveAs(c.file, c.type), kObjectNotWritten);
    // The object stays in the document as it was.
    EXPECT_EQ(Colour(*item), kBlue);
  }
}

// A paragraph of an older file whose box and object stand side by side on
// one side of it cannot keep one to each side: it goes out as rows of cells,
// each frame's head on every row it spans in place of the cells under it,
// the object's 50 bytes and the box's 58; opened again, both come back, the
// object with its data and its width.
TEST_F(OleOldObjectsTest, AnObjectBesideABoxGoesOutAsItsHeadOnEveryRowItSpansAndComesBack) {
  std::int32_t objectWidth = 0;
  std::int32_t box = 0;
  ASSERT_NO_FATAL_FAILURE(TieObjectAndBoxToAnEmptyParagraph(objectWidth, box));
  const std::int32_t obj = 1 - box;
  // The rows counted its width in cells; it comes back as wide as it was.
  EXPECT_EQ(Frames().GetWidth(obj), objectWidth * 2 / 5 * 5 / 2);
  // The box to the right of the object, on the same first side.
  CFrameBase* moved = Frames().GetFrame(box);
  ASSERT_NE(moved, nullptr);
  moved->SetHOffset(Frames().GetWidth(obj) * 2);
  ASSERT_EQ(control_->GetLayoutManager()->ResetLayout(0), 1);

  const std::int32_t paragraph = 7;  // after "abcdef" and its break
  CControlOldDocumentSide side(*control_);
  oldformat::OldLaidOutLine line;
  ASSERT_TRUE(side.LaidOutLineAt(0, paragraph, line));
  oldformat::OldFrameRect rects[2];
  for (std::int32_t i = 0; i < 2; ++i) {
    ASSERT_TRUE(side.FrameRectAt(i, 0, paragraph, rects[i]));
    ASSERT_EQ(rects[i].side, oldformat::OldFrameRect::kFirstSide);
  }
  ASSERT_LE(rects[obj].rightCells, rects[box].leftCells) << "side by side";
  const std::int32_t p = line.pitch;
  std::int32_t first[2] = {}, ends[2] = {};
  for (std::int32_t i = 0; i < 2; ++i) {
    first[i] = std::max<std::int32_t>((rects[i].top - line.top) / p, 0);
    ends[i] = (rects[i].bottom - line.top + p - 1) / p;
  }
  const std::int32_t rows = std::max(ends[0], ends[1]);
  ASSERT_GE(rows, 2);

  ASSERT_EQ(SaveAs("rows.obw", kNewer), 0);
  const Bytes body = SavedBody("rows.obw");
  const auto lo = [](std::int32_t v) { return static_cast<std::uint8_t>(v); };
  const auto hi = [](std::int32_t v) { return static_cast<std::uint8_t>(v >> 8); };
  // Row i of n: the object (old object 0, anchor code 42), the box (record
  // 0, its sizes across and along in old units after the tail, code 47).
  const auto head = [&](std::int32_t frame, std::int32_t n, std::int32_t i) {
    const std::int32_t cells = side.HalfCellsOfLength(0, paragraph, Frames().GetWidth(frame));
    if (frame == obj) {
      return Bytes{0x1E, 5, 50, 0, lo(cells), hi(cells), 32, 0, 0x0D, 0x02, 0x12, 0, 0x23, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                   lo(n), hi(n), lo(i), hi(i), 0, 0, 0, 0,
                   0x1E, 0x80, 20, 0, lo(cells), hi(cells), 0, 0, 0, 0, 0, 0, 42, 32, 2, 0, 64, 0, 0, 0};
    }
    const std::int32_t across = Frames().GetWidth(frame) * 2 / 5;
    const std::int32_t along = Frames().GetHeight(frame) * 2 / 5;
    return Bytes{0x1E, 7, 58, 0, lo(cells), hi(cells), 35, 0, 0x0D, 0x02, 0x12, 0, 0x23, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                 lo(n), hi(n), lo(i), hi(i), 0, 0, 8, 0, lo(across), hi(across), lo(along), hi(along), 0, 0, 0, 0,
                 0x1E, 0x80, 20, 0, lo(cells), hi(cells), 0, 0, 0, 0, 0, 0, 47, 32, 2, 0, 64, 0, 0, 0};
  };
  Bytes expected = {'a', 'b', 'c', 'd', 'e', 'f', 0xFE, 0x41};
  for (std::int32_t row = 0; row < rows; ++row) {
    std::int32_t cell = 0;
    for (const std::int32_t i : {obj, box}) {
      if (row < first[i] || row >= ends[i]) continue;
      expected.insert(expected.end(), static_cast<std::size_t>(rects[i].leftCells - cell), ' ');
      const Bytes h = head(i, ends[i] - first[i], row - first[i]);
      expected.insert(expected.end(), h.begin(), h.end());
      cell = rects[i].rightCells;
    }
    expected.insert(expected.end(), static_cast<std::size_t>(line.rowCells - cell), ' ');
    expected.insert(expected.end(), {0xFE, 0x46});
  }
  EXPECT_EQ(body, expected);

  ASSERT_EQ(Load("rows.obw"), 0);
  ASSERT_EQ(Frames().TotalFrameCount(), 2);
  EXPECT_EQ(Get(Objects(), u"Count").ToLong(), 1);
  platform::IUvraObject* back = Item(1);
  ASSERT_NE(back, nullptr);
  COelFrameInfo* item = ItemOf(*back);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(Colour(*item), kBlue);
  EXPECT_EQ(Frames().GetWidth(item->FrameIndex()), objectWidth * 2 / 5 * 5 / 2);
  const std::int32_t boxBack = 1 - item->FrameIndex();
  EXPECT_EQ(Frames().GetFrameKind(boxBack), CFrameBase::kLayoutBox);
  // Each is anchored once, on the first row it stands in.
  EXPECT_EQ(testing::AnchorsOf(*control_, item->FrameIndex()).size(), 1u);
  EXPECT_EQ(testing::AnchorsOf(*control_, boxBack).size(), 1u);
}

// An object on the first side of a paragraph and a box on the second keep
// to their sides only while the object stands right against its side: set
// off from it, the paragraph goes out as box rows.
TEST_F(OleOldObjectsTest, AnObjectSetOffFromItsSideTurnsTheParagraphIntoBoxRows) {
  const struct {
    const char* what;
    std::int32_t offset;
    bool rows;
  } cases[] = {
      {"against its side", 0, false},
      {"set off from its side", 500, true},
  };
  std::int32_t objectWidth = 0;
  std::int32_t box = 0;
  ASSERT_NO_FATAL_FAILURE(TieObjectAndBoxToAnEmptyParagraph(objectWidth, box));
  CFrameBase* second = Frames().GetFrame(box);
  CFrameBase* first = Frames().GetFrame(1 - box);
  ASSERT_TRUE(second && first);
  second->SetHAlign(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    first->SetHOffset(c.offset);
    ASSERT_EQ(control_->GetLayoutManager()->ResetLayout(0), 1);
    ASSERT_EQ(SaveAs("sides.obw", kNewer), 0);
    const Bytes body = SavedBody("sides.obw");
    const Bytes text = {'a', 'b', 'c', 'd', 'e', 'f', 0xFE, 0x41};
    ASSERT_GT(body.size(), text.size() + 2 * 50);
    EXPECT_EQ(Bytes(body.begin(), body.begin() + 8), text);
    // Rows end in 0xFE 0x46; heads kept in the line follow its break.
    EXPECT_EQ(Bytes(body.end() - 2, body.end()) == Bytes({0xFE, 0x46}), c.rows);
    EXPECT_EQ(body[8] == 0x1E, !c.rows);
  }
}

}  // namespace
}  // namespace mavo::ovmavo

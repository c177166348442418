// Embedded objects as a macro reaches them on the live control: objects
// inserted by ProgID through the document's object collection, their verbs
// run by number and by name, and the links of their frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <variant>
#include <string>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame_attributes.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/item_data_source.h"
#include "editor-control/frames/ole_support.h"
#include "editor-control/frames/ole_client_item.h"
#include "editor-control/frames/presentation_converter.h"
#include "editor-control/frames/tests/search_path.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/input/tests/elsewhere_drop_target.h"
#include "editor-control/shell/layout_hosts/tests/frame_control_fixture.h"
#include "editor-control/shell/ole/vant_client_doc.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/views/draw_hint.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_settings.h"
#include "platform/com/class_registry.h"
#include "platform/com/clipboard.h"
#include "platform/com/drag_drop.h"
#include "platform/com/module_loader.h"
#include "platform/com/data_source.h"
#include "platform/com/guid.h"
#include "platform/com/link_from_data.h"
#include "platform/com/links.h"
#include "platform/com/object_class.h"
#include "platform/com/tests/test_object_server.h"
#include "platform/fonts/tests/fixed_grid_metric.h"
#include "platform/graphics/icon_file.h"
#include "platform/graphics/picture_records.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/stream.h"
#include "platform/storage/storage.h"
#include "platform/window/drop_files.h"
#include "platform/window/system_caret.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;
namespace to = platform::testobject;

constexpr char kMissingProgId[] = "Mavo.MissingServer.1";
constexpr platform::CLSID kMissingClsid{0x3B5E9A1F, 0x7C21, 0x4E08, {0x8D, 0x55, 0x21, 0x90, 0x6A, 0x3C, 0x11, 0x01}};

void RegisterKeys(const std::vector<std::pair<std::string, std::string>>& keys);

class OleFrameObjectsTest : public FrameControlTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + to::kModuleFileName), platform::S_OK);
    FrameControlTest::SetUp();
    testing::TypeAtCaret(*control_, u"abcdef");
  }

  MacroValue& Hold() { return held_.emplace_back(); }
  // A client point of the sheet inside the caret's cell, once the caret shows.
  platform::WindowPoint CaretPoint() {
    Pump();
    platform::WindowPoint at;
    EXPECT_TRUE(platform::GetCaretPos(at));
    return {at.x + 2, at.y + 4};
  }
  platform::IUvraObject& Objects() {
    if (!objects_) {
      objects_ = &Hold();
      EXPECT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"OleObjects", *objects_),
                platform::S_OK);
    }
    return *objects_->payload.object;
  }
  // An argument: missing, a number or a text.
  using A = std::variant<std::monostate, std::int32_t, std::u16string>;
  MacroValue Call(platform::IUvraObject& object, const char16_t* member, const std::vector<A>& given = {}) {
    std::vector<MacroValue> args(given.size());
    for (std::size_t i = 0; i < given.size(); ++i) {
      if (const auto* n = std::get_if<std::int32_t>(&given[i])) args[i].SetLong(*n);
      if (const auto* t = std::get_if<std::u16string>(&given[i])) args[i].SetString(automation::MacroStringRef(t->c_str()));
    }
    MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(object, member, platform::kInvokeMethod, args.data(),
                                        static_cast<std::uint32_t>(args.size()), r),
              platform::S_OK)
        << std::string(member, member + std::char_traits<char16_t>::length(member));
    return r;
  }
  MacroValue Get(platform::IUvraObject& object, const char16_t* member) {
    MacroValue r;
    EXPECT_EQ(platform::MacroGetProperty(object, member, r), platform::S_OK);
    return r;
  }
  static A Text(const std::u16string& text) { return text; }
  static A Long(std::int32_t n) { return n; }
  static void PutLong(platform::IUvraObject& object, const char16_t* member, std::int32_t n) {
    MacroValue v;
    v.SetLong(n);
    EXPECT_EQ(platform::MacroPutProperty(object, member, v), platform::S_OK);
  }
  static void PutText(platform::IUvraObject& object, const char16_t* member, const std::u16string& text) {
    MacroValue v;
    v.SetString(automation::MacroStringRef(text.c_str()));
    EXPECT_EQ(platform::MacroPutProperty(object, member, v), platform::S_OK);
  }
  static std::u16string TextOf(const MacroValue& v) {
    return v.Type() == platform::kMacroString ? panes::ArgText(v) : u"<not text>";
  }
  // IOleObjects.Add(name, progId, ..., activate); the new object or null.
  platform::IUvraObject* Add(const std::u16string& name, const std::u16string& progId, bool activate = false) {
    MacroValue& r = held_.emplace_back(Call(Objects(), u"Add", {Text(name), Text(progId), A(), A(), A(), A(),
                                                                Long(activate ? 1 : 0)}));
    return r.Type() == platform::kMacroObject ? r.payload.object : nullptr;
  }
  // A layout box added through ILayoutBoxes.Add by name.
  platform::IUvraObject* AddBox() {
    platform::IUvraObject& document = *control_->GetDocument()->GetDispatch();
    MacroValue& boxes = held_.emplace_back(Get(document, u"LayoutBoxes"));
    MacroValue& box = held_.emplace_back(
        Call(*boxes.payload.object, u"Add", {Text(u"box"), Long(10), Long(80), Long(30), Long(20)}));
    return box.Type() == platform::kMacroObject ? box.payload.object : nullptr;
  }
  platform::IUvraObject& Selections() {
    return *held_.emplace_back(Get(*control_->GetDocument()->GetDispatch(), u"FrameSelections")).payload.object;
  }
  COvClientItem* ItemOf(platform::IUvraObject& object) {
    const std::int32_t index = Get(object, u"FrameID").ToLong();
    const auto* frame = dynamic_cast<const CEmbedFrame*>(Frames().GetFrame(index));
    return frame ? control_->GetClientDoc()->FindItem(static_cast<std::uint32_t>(frame->ClientItemNumber())) : nullptr;
  }
  platform::ComPtr<to::ITestObject> Server(COvClientItem& item) {
    platform::ComPtr<to::ITestObject> server;
    if (item.object_) static_cast<void>(item.object_->QueryInterface(to::ITestObject::kIid, server.PutVoid()));
    return server;
  }
  // An object of the test server painted in a colour and saved into its
  // own storage, as another program would offer it; null when not made.
  COvClientItem* SavedObject(std::uint32_t colour, const std::u16string& name = u"one") {
    platform::IUvraObject* object = Add(name, u"Mavo.TestObject.1");
    COvClientItem* item = object ? ItemOf(*object) : nullptr;
    platform::ComPtr<to::ITestObject> server = item ? Server(*item) : platform::ComPtr<to::ITestObject>();
    if (!server) return nullptr;
    server->Edit(colour);
    return item->SaveToOwnStorage() == platform::S_OK ? item : nullptr;
  }

  // A compound file of the test server's class at path holding item's saved
  // object, as another program would leave it. No item writes no file.
  bool WriteObjectFile(COvClientItem* item, const std::string& path) {
    return item && item->storage_ && WriteClassFile(path, item->storage_.get());
  }
  // A compound file of the test server's class holding contents' elements,
  // or nothing.
  static bool WriteClassFile(const std::string& path, const platform::Storage* contents = nullptr) {
    std::shared_ptr<platform::Storage> file;
    if (platform::CreateCompoundFile(path, platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_CREATE,
                                     &file) != platform::S_OK) {
      return false;
    }
    if (contents && contents->CopyTo(*file) != platform::S_OK) return false;
    return file->SetClass(to::kObjectClsid) == platform::S_OK && file->Commit() == platform::S_OK;
  }

  // A link made by name to a file at name in the test's folder holding an
  // object of colour.
  struct AddedLink {
    std::u16string file;
    platform::IUvraObject* object = nullptr;
    COelFrameInfo* item = nullptr;
  };
  AddedLink AddLinkTo(const std::string& name, std::uint32_t colour) {
    AddedLink out;
    const std::string path = home_.folder() + "/" + name;
    if (!WriteObjectFile(SavedObject(colour), path)) {
      ADD_FAILURE() << "no object saved for " << name;
      return out;
    }
    out.file.assign(path.begin(), path.end());
    MacroValue& added = held_.emplace_back(Call(Objects(), u"AddFromFile", {Text(u"link"), Text(out.file), Long(1)}));
    EXPECT_EQ(added.Type(), platform::kMacroObject);
    if (added.Type() != platform::kMacroObject) return out;
    out.object = added.payload.object;
    out.item = dynamic_cast<COelFrameInfo*>(ItemOf(*out.object));
    return out;
  }

  // The test server's object added by name, with its frame's item and
  // index and the server's side of it.
  struct Framed {
    platform::IUvraObject* object = nullptr;
    COelFrameInfo* item = nullptr;
    std::int32_t index = -1;
    platform::ComPtr<to::ITestObject> server;
  };
  bool AddFramed(Framed& out, const std::u16string& name = u"one", const std::u16string& progId = u"Mavo.TestObject.1") {
    out.object = Add(name, progId);
    out.item = out.object ? dynamic_cast<COelFrameInfo*>(ItemOf(*out.object)) : nullptr;
    if (!out.item) return false;
    out.index = Get(*out.object, u"FrameID").ToLong();
    out.server = Server(*out.item);
    return static_cast<bool>(out.server);
  }

  // A verb run with the registry giving the class that content status: the
  // server then ran the verb ran, or none (kNoVerb) while the item answers done.
  static constexpr std::int32_t kNoVerb = 99;
  struct VerbCase {
    const char* status;
    std::int32_t verb;
    std::int32_t ran;
  };
  static void ExpectVerbRuns(const Framed& framed, const platform::CLSID& clsid, const VerbCase& c) {
    const std::string misc = "CLSID\\" + platform::GuidToString(clsid) + "\\MiscStatus";
    RegisterKeys({{misc, c.status}, {misc + "\\1", c.status}});
    const std::int32_t before = framed.server->LastVerb();
    const bool done = framed.item->DoVerb(c.verb);
    EXPECT_EQ(framed.server->LastVerb(), c.ran == kNoVerb ? before : c.ran);
    if (c.ran == kNoVerb) {
      EXPECT_TRUE(done);
      EXPECT_EQ(framed.item->LastStatus(), 1);
    }
  }

  platform::TempSettingsHome home_;
  std::deque<MacroValue> held_;
  MacroValue* objects_ = nullptr;
};

TEST_F(OleFrameObjectsTest, AnObjectAddedByProgIdTellsItsClassAndRunsItsVerbsByNumberAndName) {
  platform::IUvraObject* object = Add(u"one", u"Mavo.TestObject.1");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(Get(Objects(), u"Count").ToLong(), 1);
  EXPECT_EQ(Get(*object, u"ObjectType").ToLong(), 103);
  EXPECT_EQ(TextOf(Get(*object, u"Name")), u"one");
  EXPECT_EQ(Get(*object, u"OLEType").ToLong(), 2);
  EXPECT_EQ(TextOf(Get(*object, u"ProgID")), u"Mavo.TestObject.1");
  EXPECT_EQ(TextOf(Get(*object, u"MainUserTypeName")), u"Mavo Test Object");
  // The registry lists a verb below 0 too; only those from 0 count.
  EXPECT_EQ(Get(*object, u"VerbCount").ToLong(), 2);
  // The frame takes the object's own size.
  EXPECT_DOUBLE_EQ(Get(*object, u"DataWidth").ToDouble(), Get(*object, u"Width").ToDouble());
  // The last made frame is this object.
  MacroValue& last = held_.emplace_back(Get(Objects(), u"xovLastItem"));
  ASSERT_EQ(last.Type(), platform::kMacroObject);
  EXPECT_EQ(Get(*last.payload.object, u"FrameID").ToLong(), Get(*object, u"FrameID").ToLong());

  COvClientItem* item = ItemOf(*object);
  ASSERT_NE(item, nullptr);
  platform::ComPtr<to::ITestObject> server = Server(*item);
  ASSERT_TRUE(server);
  struct Case {
    A verb;
    std::int32_t result;
    std::int32_t ran;  // the verb the server saw; 99 none
  };
  const Case cases[] = {
      {Long(0), 0, platform::OLEIVERB_OPEN},
      {Long(-5), 0, platform::OLEIVERB_PRIMARY},
      {Long(1), 0, 0},
      {Long(2), 0, 1},
      {Long(3), 0x1011454, 99},
      {Text(u"&Open"), 0, 1},
      {Text(u"&Edit"), 0, 0},
      {Text(u"Nothing such"), 0, platform::OLEIVERB_PRIMARY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ran);
    const std::int32_t before = server->LastVerb();
    EXPECT_EQ(Call(*object, u"DoVerb", {c.verb}).ToLong(), c.result);
    EXPECT_EQ(server->LastVerb(), c.ran == 99 ? before : c.ran);
  }
  // Missing, the argument is the show verb, which this in-place class turns
  // into the activation with its user interface.
  EXPECT_EQ(Call(*object, u"DoVerb").ToLong(), 0);
  EXPECT_EQ(server->LastVerb(), platform::OLEIVERB_UIACTIVATE);
}

TEST_F(OleFrameObjectsTest, AnObjectLearnsTheProgramAndTheDocumentsNameAndAControlItsAmbientProperties) {
  platform::IUvraObject* object = Add(u"one", u"Mavo.TestObject.1");
  ASSERT_NE(object, nullptr);
  COvClientItem* item = ItemOf(*object);
  ASSERT_NE(item, nullptr);
  platform::ComPtr<to::ITestObject> server = Server(*item);
  ASSERT_TRUE(server);
  // A document never saved has no file name: the word for "document".
  EXPECT_EQ(server->HostNames(), u"Mavo Ver.8|文書");
  const std::string path = home_.folder() + "/named.omd";
  const std::u16string wide(path.begin(), path.end());
  EXPECT_EQ(Call(*control_->GetDocument()->GetDispatch(), u"SaveAs", {Text(wide)}).ToLong(), 0);
  EXPECT_EQ(Call(*object, u"DoVerb", {Long(1)}).ToLong(), 0);
  EXPECT_EQ(server->HostNames(), u"Mavo Ver.8|" + wide);

  platform::IUvraObject* control = Add(u"two", u"Mavo.TestControl.1");
  ASSERT_NE(control, nullptr);
  COvClientItem* controlItem = ItemOf(*control);
  ASSERT_NE(controlItem, nullptr);
  platform::ComPtr<to::ITestObject> hosted = Server(*controlItem);
  ASSERT_TRUE(hosted);
  const ViewSettings* settings = control_->GetTileManager()->ActivePaneSettings();
  ASSERT_NE(settings, nullptr);
  std::int32_t value = 0;
  EXPECT_EQ(hosted->AskAmbient(u"BackColor", &value), platform::S_OK);
  EXPECT_EQ(static_cast<std::uint32_t>(value), settings->GetPaperColor(kSelectCurrent));
  EXPECT_EQ(hosted->AskAmbient(u"ShowHatching", &value), platform::S_OK);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(hosted->AskAmbient(u"ShowGrabHandles", &value), platform::S_OK);
  EXPECT_EQ(value, 0);
  EXPECT_NE(hosted->AskAmbient(u"NoSuchProperty", &value), platform::S_OK);
  EXPECT_NE(hosted->AskAmbient(u"ForeColor", &value), platform::S_OK);
}

// The clipboard holds an object of the test server as another program
// offers it: its storage, its descriptor and its picture.
void OfferOnClipboard(COvClientItem& item, bool withStorage) {
  CItemDataSource* source = CItemDataSource::Create();
  ASSERT_NE(source, nullptr);
  if (withStorage) {
    ASSERT_EQ(source->OfferStorage(item.storage_, true, false, nullptr, nullptr), 1);
  }
  source->OfferPicture(item.request_, item.picture_, nullptr);
  ASSERT_EQ(platform::OleSetClipboard(source), platform::S_OK);
  source->Release();
}

TEST_F(OleFrameObjectsTest, PasteObjectFramesTheClipboardsObjectButNeverTheWordProcessorsOwnDocuments) {
  COvClientItem* original = SavedObject(0x00ABCDEF);
  ASSERT_NE(original, nullptr);
  OfferOnClipboard(*original, true);
  MacroValue& edit = Hold();
  ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Edit", edit), platform::S_OK);
  ASSERT_EQ(edit.Type(), platform::kMacroObject);

  EXPECT_EQ(Call(*edit.payload.object, u"PasteObject").ToLong(), 0);
  EXPECT_EQ(Get(Objects(), u"Count").ToLong(), 2);
  MacroValue& pasted = held_.emplace_back(Call(Objects(), u"Item", {Long(2)}));
  ASSERT_EQ(pasted.Type(), platform::kMacroObject);
  EXPECT_EQ(Get(*pasted.payload.object, u"OLEType").ToLong(), 2);
  EXPECT_EQ(TextOf(Get(*pasted.payload.object, u"ProgID")), u"Mavo.TestObject.1");
  COvClientItem* copy = ItemOf(*pasted.payload.object);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, original);
  EXPECT_EQ(Server(*copy)->Colour(), 0x00ABCDEFu);
  auto* frameItem = dynamic_cast<COelFrameInfo*>(copy);
  ASSERT_NE(frameItem, nullptr);
  EXPECT_EQ(frameItem->ProgId(), std::optional<std::u16string>(u"Mavo.TestObject.1"));
  EXPECT_EQ(frameItem->FrameIndex(), Get(*pasted.payload.object, u"FrameID").ToLong());

  // The same class named as the word processor's own documents: refused,
  // and no item is left behind.
  const std::size_t items = control_->GetClientDoc()->Items().size();
  for (const char* progId : {"OXD.Document.8", "OXW.Document", "OXWriter.1"}) {
    SCOPED_TRACE(progId);
    platform::ControlClassRegistration reg;
    reg.modulePath = platform::ProgramFolder() + "/" + to::kModuleFileName;
    reg.clsid = to::kObjectClsid;
    reg.progId = progId;
    reg.typeName = "Own";
    ASSERT_EQ(platform::RegisterObjectClass(reg), platform::S_OK);
    EXPECT_NE(Call(*edit.payload.object, u"PasteObject").ToLong(), 0);
    EXPECT_EQ(Get(Objects(), u"Count").ToLong(), 2);
    EXPECT_EQ(control_->GetClientDoc()->Items().size(), items);
  }

  // A picture alone becomes a static object.
  OfferOnClipboard(*original, false);
  EXPECT_EQ(Call(*edit.payload.object, u"PasteObject").ToLong(), 0);
  EXPECT_EQ(Get(Objects(), u"Count").ToLong(), 3);
  MacroValue& still = held_.emplace_back(Call(Objects(), u"Item", {Long(3)}));
  ASSERT_EQ(still.Type(), platform::kMacroObject);
  EXPECT_EQ(Get(*still.payload.object, u"OLEType").ToLong(), 3);
  // An empty clipboard pastes nothing.
  ASSERT_EQ(platform::OleSetClipboard(nullptr), platform::S_OK);
  EXPECT_NE(Call(*edit.payload.object, u"PasteObject").ToLong(), 0);
  EXPECT_EQ(Get(Objects(), u"Count").ToLong(), 3);
}

// Offers its metafile and enhanced metafile only for the icon aspect.
class IconAspectPictures final : public platform::DataSource {
 public:
  platform::HRESULT GetData(const platform::FormatEtc& format, platform::StgMedium* medium) override {
    platform::FormatEtc held = format;
    if (!Take(held)) return platform::DV_E_FORMATETC;
    return DataSource::GetData(held, medium);
  }
  platform::HRESULT QueryGetData(const platform::FormatEtc& format) override {
    platform::FormatEtc held = format;
    if (!Take(held)) return platform::DV_E_FORMATETC;
    return DataSource::QueryGetData(held);
  }

 private:
  static bool Take(platform::FormatEtc& format) {
    if (format.format != platform::CF_METAFILEPICT && format.format != platform::CF_ENHMETAFILE) return true;
    if (format.aspect != platform::DVASPECT_ICON) return false;
    format.aspect = platform::DVASPECT_CONTENT;
    return true;
  }
};

class OfferedPictures final : public platform::DataSource {};

TEST_F(OleFrameObjectsTest, PasteSpecialTakesAnIconAspectPictureOnlyAsAMetafileAndPasteObjectPrefersTheSnapShot) {
  COvClientItem* original = SavedObject(0x00ABCDEF);
  ASSERT_NE(original, nullptr);
  MacroValue& edit = Hold();
  ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Edit", edit), platform::S_OK);
  ASSERT_EQ(edit.Type(), platform::kMacroObject);
  const auto pasteSpecial = [&](std::int32_t format) {
    return Call(*edit.payload.object, u"PasteSpecial", {Text(u"x"), Long(0), Long(0), Text(u""), Long(0), Text(u""),
                                                        Long(format)})
        .ToLong();
  };
  auto* icons = new IconAspectPictures;
  for (const std::uint16_t format : {std::uint16_t{platform::CF_METAFILEPICT}, std::uint16_t{platform::CF_ENHMETAFILE}}) {
    platform::StgMedium picture;
    picture.tymed = format == platform::CF_METAFILEPICT ? platform::TYMED_MFPICT : platform::TYMED_ENHMF;
    picture.global = original->picture_.global;
    icons->CacheData(format, std::move(picture));
  }
  ASSERT_EQ(platform::OleSetClipboard(icons), platform::S_OK);
  icons->Release();
  // An enhanced metafile only for the icon aspect is no picture to paste.
  EXPECT_NE(pasteSpecial(platform::CF_ENHMETAFILE), 0);
  EXPECT_EQ(Get(Objects(), u"Count").ToLong(), 1);
  // A metafile only for the icon aspect is.
  EXPECT_EQ(pasteSpecial(platform::CF_METAFILEPICT), 0);
  ASSERT_EQ(Get(Objects(), u"Count").ToLong(), 2);
  MacroValue& still = held_.emplace_back(Call(Objects(), u"Item", {Long(2)}));
  ASSERT_EQ(still.Type(), platform::kMacroObject);
  EXPECT_EQ(Get(*still.payload.object, u"OLEType").ToLong(), 3);

  // A snapshot and a metafile: the snapshot is taken.
  platform::LegacyStream legacy;
  legacy.width = 1600;
  legacy.height = 1000;
  auto* both = new OfferedPictures;
  platform::StgMedium snap;
  snap.tymed = platform::TYMED_HGLOBAL;
  snap.global = CPresentationConverter::WrapSnapShot(platform::EncodeLegacyStream(legacy), nullptr);
  both->CacheData(control_->GetClientDoc()->SnapShotFormat(), std::move(snap));
  platform::StgMedium metafile;
  metafile.tymed = platform::TYMED_MFPICT;
  metafile.global = original->picture_.global;
  both->CacheData(platform::CF_METAFILEPICT, std::move(metafile));
  ASSERT_EQ(platform::OleSetClipboard(both), platform::S_OK);
  both->Release();
  EXPECT_EQ(Call(*edit.payload.object, u"PasteObject").ToLong(), 0);
  ASSERT_EQ(Get(Objects(), u"Count").ToLong(), 3);
  MacroValue& snapped = held_.emplace_back(Call(Objects(), u"Item", {Long(3)}));
  ASSERT_EQ(snapped.Type(), platform::kMacroObject);
  COvClientItem* item = ItemOf(*snapped.payload.object);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->type_, ItemType::kStatic);
  EXPECT_EQ(item->request_.format, control_->GetClientDoc()->SnapShotFormat());
}

// An object another program drags onto the page is framed where it falls;
// one that offers its link source may be linked (Ctrl and Shift).
TEST_F(OleFrameObjectsTest, AnObjectDroppedOnThePageIsFramedAndItsLinkSourceIsOfferedAsALink) {
  COvClientItem* original = SavedObject(0x00123456);
  ASSERT_NE(original, nullptr);
  CTileSheet* sheet = control_->GetTileManager()->ActivePane()->GetSheet();
  ASSERT_NE(sheet, nullptr);
  platform::IDropTarget* target = platform::RegisteredDropTarget(sheet->Window());
  ASSERT_NE(target, nullptr);
  platform::WindowPoint at = CaretPoint();
  platform::ClientToScreen(sheet->Window(), at);
  const platform::DropPoint point{at.x, at.y};
  constexpr std::uint32_t kAll = platform::DROPEFFECT_COPY | platform::DROPEFFECT_MOVE | platform::DROPEFFECT_LINK;
  struct Case {
    bool offerLink;
    std::uint32_t keys;
    std::uint32_t entered;
  } cases[] = {
      {true, 8 | 4, platform::DROPEFFECT_LINK},
      {false, 8 | 4, platform::DROPEFFECT_COPY},
      {true, 8, platform::DROPEFFECT_COPY},
      {true, 0, platform::DROPEFFECT_MOVE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + (c.offerLink ? 100 : 0));
    CItemDataSource* source = CItemDataSource::Create();
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->OfferStorage(original->storage_, true, c.offerLink, nullptr, nullptr), 1);
    source->OfferPicture(original->request_, original->picture_, nullptr);
    std::uint32_t effect = kAll;
    EXPECT_EQ(target->DragEnter(source, c.keys, point, &effect), platform::S_OK);
    EXPECT_EQ(effect, c.entered);
    EXPECT_EQ(target->DragLeave(), platform::S_OK);
    source->Release();
  }
  // Dropped without keys: a copy of the object in a frame of its own.
  CItemDataSource* source = CItemDataSource::Create();
  ASSERT_NE(source, nullptr);
  ASSERT_EQ(source->OfferStorage(original->storage_, true, true, nullptr, nullptr), 1);
  source->OfferPicture(original->request_, original->picture_, nullptr);
  std::uint32_t effect = kAll;
  ASSERT_EQ(target->DragEnter(source, 0, point, &effect), platform::S_OK);
  effect = kAll;
  EXPECT_EQ(target->DragOver(0, point, &effect), platform::S_OK);
  effect = kAll;
  EXPECT_EQ(target->Drop(source, 0, point, &effect), platform::S_OK);
  EXPECT_EQ(effect, platform::DROPEFFECT_MOVE);
  source->Release();
  EXPECT_EQ(Get(Objects(), u"Count").ToLong(), 2);
  MacroValue& dropped = held_.emplace_back(Call(Objects(), u"Item", {Long(2)}));
  ASSERT_EQ(dropped.Type(), platform::kMacroObject);
  EXPECT_EQ(TextOf(Get(*dropped.payload.object, u"ProgID")), u"Mavo.TestObject.1");
  COvClientItem* copy = ItemOf(*dropped.payload.object);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, original);
  EXPECT_EQ(Server(*copy)->Colour(), 0x00123456u);
}

// An object another program drags onto the page beside its RTF is framed,
// the text left as it was; the same offer on the clipboard is pasted as its
// RTF and makes no frame. While corrections are recorded the page takes no
// drop at all, of the object or of text.
TEST_F(OleFrameObjectsTest, ADropOfAnObjectBesideRtfIsFramedAndCorrectionsTakeNoDrop) {
  COvClientItem* original = SavedObject(0x00654321);
  ASSERT_NE(original, nullptr);
  CTileSheet* sheet = control_->GetTileManager()->ActivePane()->GetSheet();
  ASSERT_NE(sheet, nullptr);
  platform::WindowPoint at = CaretPoint();
  platform::ClientToScreen(sheet->Window(), at);
  const auto offer = [&](bool object, bool text) {
    CItemDataSource* source = CItemDataSource::Create();
    EXPECT_NE(source, nullptr);
    if (object) {
      EXPECT_EQ(source->OfferStorage(original->storage_, true, false, nullptr, nullptr), 1);
      source->OfferPicture(original->request_, original->picture_, nullptr);
    }
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}}\\f0 rtf\\par}";
    platform::StgMedium medium;
    medium.tymed = platform::TYMED_HGLOBAL;
    medium.global.assign(rtf.begin(), rtf.end());
    source->CacheData(platform::RegisterClipboardFormat(u"Rich Text Format"), std::move(medium));
    if (text) {
      platform::StgMedium unicode;
      unicode.tymed = platform::TYMED_HGLOBAL;
      unicode.global = {'t', 0, 0, 0};
      source->CacheData(platform::CF_UNICODETEXT, std::move(unicode));
    }
    return source;
  };
  platform::IDropTarget* target = platform::RegisteredDropTarget(sheet->Window());
  ASSERT_NE(target, nullptr);
  const platform::DropPoint point{at.x, at.y};
  // The effect the page answers on entering and on the drop.
  const auto drop = [&](CItemDataSource* source) {
    constexpr std::uint32_t kOffered = platform::DROPEFFECT_COPY | platform::DROPEFFECT_MOVE;
    std::uint32_t entered = kOffered;
    EXPECT_EQ(target->DragEnter(source, 0, point, &entered), platform::S_OK);
    std::uint32_t effect = kOffered;
    EXPECT_EQ(target->DragOver(0, point, &effect), platform::S_OK);
    effect = kOffered;
    EXPECT_EQ(target->Drop(source, 0, point, &effect), platform::S_OK);
    return std::pair{entered, effect};
  };
  const std::u16string before = testing::MainTextOf(*control_);
  const auto corrections = [&](bool on) {
    MacroValue value;
    value.SetBool(on);
    return platform::MacroPutProperty(*control_->GetDocument()->GetDispatch(), u"CorrectionMode", value);
  };

  ASSERT_EQ(corrections(true), platform::S_OK);
  for (const bool object : {true, false}) {
    SCOPED_TRACE(object ? "an object with RTF" : "RTF and text");
    CItemDataSource* source = offer(object, !object);
    EXPECT_EQ(drop(source), std::pair(platform::DROPEFFECT_NONE, platform::DROPEFFECT_NONE));
    source->Release();
    EXPECT_EQ(Get(Objects(), u"Count").ToLong(), 1);
    EXPECT_EQ(testing::MainTextOf(*control_), before);
  }
  ASSERT_EQ(corrections(false), platform::S_OK);

  CItemDataSource* source = offer(true, false);
  EXPECT_EQ(drop(source), std::pair(platform::DROPEFFECT_MOVE, platform::DROPEFFECT_MOVE));
  EXPECT_EQ(Get(Objects(), u"Count").ToLong(), 2);
  EXPECT_EQ(testing::MainTextOf(*control_).find(u"rtf"), std::u16string::npos) << "the RTF is not taken";
  MacroValue& dropped = held_.emplace_back(Call(Objects(), u"Item", {Long(2)}));
  ASSERT_EQ(dropped.Type(), platform::kMacroObject);
  EXPECT_EQ(Server(*ItemOf(*dropped.payload.object))->Colour(), 0x00654321u);

  ASSERT_EQ(platform::OleSetClipboard(source), platform::S_OK);
  source->Release();
  MacroValue& edit = Hold();
  ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Edit", edit), platform::S_OK);
  EXPECT_EQ(Call(*edit.payload.object, u"Paste").ToLong(), 0);
  EXPECT_EQ(Get(Objects(), u"Count").ToLong(), 2) << "no frame from the clipboard";
  EXPECT_NE(testing::MainTextOf(*control_).find(u"rtf"), std::u16string::npos);
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// A file the shell drops on the page becomes an object in a frame at the
// drop place, recorded as an insertion from a file; the word processor's own
// documents, text files and files of no known class go on to the host.
TEST_F(OleFrameObjectsTest, AFileDroppedOnThePageIsFramedUnlessTheHostMustOpenIt) {
  COvClientItem* original = SavedObject(0x00345678);
  ASSERT_NE(original, nullptr);
  const std::string path = home_.folder() + "/picture.bin";
  ASSERT_TRUE(WriteObjectFile(original, path));
  CTileSheet* sheet = control_->GetTileManager()->ActivePane()->GetSheet();
  ASSERT_NE(sheet, nullptr);
  const platform::WindowPoint at = CaretPoint();
  const auto dropFiles = [&](std::vector<std::string> files) {
    sink_.events.clear();
    platform::SendMessage(sheet->Window(), platform::WM_DROPFILES, platform::CreateDrop(std::move(files), at).id(), 0);
    EXPECT_EQ(platform::LiveDropCount(), 0u) << "the drop was finished";
    int reported = 0;
    for (const auto& e : sink_.events) reported += e.dispid == kEventDropFiles ? 1 : 0;
    return reported;
  };

  // Own documents, text and unknown files: nothing framed, the host hears of the drop.
  for (const char* name : {"/letter.omd", "/memo.OXW", "/notes.Txt", "/notes.zzz"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dropFiles({home_.folder() + name, path}), 1);
    EXPECT_EQ(Get(Objects(), u"Count").ToLong(), 1);
  }

  control_->SetMacroRecording(true);
  EXPECT_EQ(dropFiles({path, home_.folder() + "/notes.txt"}), 0) << "an embedded file is not the host's";
  control_->SetMacroRecording(false);
  EXPECT_EQ(Get(Objects(), u"Count").ToLong(), 2) << "only the first file counts";
  bool recorded = false;
  for (const auto& e : sink_.events) recorded = recorded || (e.dispid == kEventMacroRecord && e.args[0] == "i4:891");
  EXPECT_TRUE(recorded);
  MacroValue& dropped = held_.emplace_back(Call(Objects(), u"Item", {Long(2)}));
  ASSERT_EQ(dropped.Type(), platform::kMacroObject);
  EXPECT_EQ(TextOf(Get(*dropped.payload.object, u"ProgID")), u"Mavo.TestObject.1");
  COvClientItem* item = ItemOf(*dropped.payload.object);
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(platform::OleIsRunning(item->object_.Get())) << "an object made from a file is closed at once";
}

// Every read of frames makes the document's objects forget their frames and
// tells each again the frame that shows it: pasting boxes beside an object
// leaves the object bound to its own frame, the pasted boxes to none.
TEST_F(OleFrameObjectsTest, AnObjectIsBoundToItsOwnFrameAgainAfterBoxesArePastedBesideIt) {
  Framed o;
  ASSERT_TRUE(AddFramed(o));
  ASSERT_EQ(o.item->FrameIndex(), o.index);
  Controller().GetSetup().anchorKind = 1;
  FrameSpec box;
  box.kind = CFrameBase::kLayoutBox;
  box.name[0] = u'b';
  box.SetRectMillimetres(60, 10, 30, 20);
  const std::int32_t boxIndex = Controller().CreateFrameAt(box);
  ASSERT_GE(boxIndex, 0);
  MacroValue& boxes = Hold();
  ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"LayoutBoxes", boxes), platform::S_OK);
  MacroValue& b = held_.emplace_back(Call(*boxes.payload.object, u"Item", {Text(u"b")}));
  ASSERT_EQ(b.Type(), platform::kMacroObject);
  EXPECT_NE(Call(*b.payload.object, u"Copy").ToLong(), 0);
  MacroValue& edit = Hold();
  ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Edit", edit), platform::S_OK);
  for (int paste = 1; paste <= 2; ++paste) {
    static_cast<void>(Call(*edit.payload.object, u"Paste"));  // the frame count tells
    EXPECT_EQ(Frames().TotalFrameCount(), 2 + paste);
    EXPECT_EQ(o.item->FrameIndex(), o.index) << "paste " << paste;
  }
  EXPECT_EQ(Frames().GetFrameKind(o.index), CFrameBase::kEmbeddedObject);
}

TEST_F(OleFrameObjectsTest, AStaticObjectHasNoVerbsAndADeletedFramesObjectAnswersItsEmptyValues) {
  platform::IUvraObject* object = Add(u"", u"Mavo.TestObject.1");
  ASSERT_NE(object, nullptr);
  COvClientItem* item = ItemOf(*object);
  ASSERT_NE(item, nullptr);
  item->type_ = ItemType::kStatic;
  EXPECT_EQ(Get(*object, u"OLEType").ToLong(), 3);
  EXPECT_EQ(Get(*object, u"VerbCount").ToLong(), 0);
  // A static object runs no verb: the item's code for it.
  EXPECT_EQ(Call(*object, u"DoVerb", {Long(1)}).ToLong(), 0x01011452);
  item->type_ = ItemType::kLink;
  EXPECT_EQ(Get(*object, u"OLEType").ToLong(), 1);
  item->type_ = ItemType::kEmbedded;

  EXPECT_TRUE(Call(*object, u"Delete").ToBool());
  EXPECT_EQ(Get(Objects(), u"Count").ToLong(), 0);
  EXPECT_EQ(TextOf(Get(*object, u"iconLabel")), u"0");
  EXPECT_EQ(Get(*object, u"OLEType").Type(), platform::kMacroEmpty);
  EXPECT_EQ(Call(*object, u"DoVerb", {Long(1)}).ToLong(), 0x1010001);
  EXPECT_EQ(Call(*object, u"ConvertList", {A(), A()}).ToLong(), 0x101000A);
  EXPECT_EQ(Get(*object, u"VerbCount").ToLong(), 0);
}

TEST_F(OleFrameObjectsTest, AddRefusesALongOrUsedNameAnUnknownProgIdAndAServerThatCannotRunLeavingNoFrame) {
  EXPECT_EQ(Add(std::u16string(33, u'x'), u"Mavo.TestObject.1"), nullptr);
  EXPECT_EQ(Frames().TotalFrameCount(), 0);
  EXPECT_NE(Add(std::u16string(32, u'y'), u"Mavo.TestObject.1"), nullptr);
  EXPECT_EQ(Frames().TotalFrameCount(), 1);
  // Another object's frame may not take the name: neither frame nor item stays.
  EXPECT_EQ(Add(std::u16string(32, u'y'), u"Mavo.TestObject.1"), nullptr);
  EXPECT_EQ(Frames().TotalFrameCount(), 1);
  EXPECT_EQ(control_->GetClientDoc()->Items().size(), 1u);

  static_cast<void>(control_->TakeLastError());
  EXPECT_EQ(Add(u"a", u"No.Such.ProgID"), nullptr);
  EXPECT_EQ(control_->TakeLastError(), 0x01011454);

  // A class whose module is gone: nothing is made, with or without activation.
  platform::ControlClassRegistration reg;
  reg.modulePath = home_.folder() + "/libgone.so";
  reg.clsid = kMissingClsid;
  reg.progId = kMissingProgId;
  reg.typeName = "Gone";
  ASSERT_EQ(platform::RegisterObjectClass(reg), platform::S_OK);
  for (bool activate : {true, false}) {
    EXPECT_EQ(Add(u"gone", u"Mavo.MissingServer.1", activate), nullptr);
    EXPECT_EQ(control_->TakeLastError(), 0x01011464);
    EXPECT_EQ(Frames().TotalFrameCount(), 1);
    EXPECT_EQ(control_->GetClientDoc()->Items().size(), 1u);
  }
  static_cast<void>(platform::UnregisterClass(kMissingClsid, kMissingProgId));
}

TEST_F(OleFrameObjectsTest, ItemCountsEmbeddedObjectsOnlyAndTheQuestionsAnswerByTheirRules) {
  MacroValue& boxes = Hold();
  ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"LayoutBoxes", boxes), platform::S_OK);
  const auto box = [&](const std::u16string& name) {
    EXPECT_EQ(Call(*boxes.payload.object, u"Add", {Text(name), Long(10), Long(10), Long(30), Long(20)}).Type(),
              platform::kMacroObject);
  };
  std::vector<std::int32_t> ids;
  for (const char16_t* name : {u"o1", u"b1", u"o2", u"b2", u"o3"}) {
    if (name[0] == u'b') {
      box(name);
      continue;
    }
    platform::IUvraObject* object = Add(name, u"Mavo.TestObject.1");
    ASSERT_NE(object, nullptr);
    ids.push_back(Get(*object, u"FrameID").ToLong());
  }
  EXPECT_EQ(Get(Objects(), u"Count").ToLong(), 3);
  for (std::int32_t n = 1; n <= 3; ++n) {
    MacroValue& r = held_.emplace_back(Call(Objects(), u"Item", {Long(n)}));
    ASSERT_EQ(r.Type(), platform::kMacroObject);
    EXPECT_EQ(Get(*r.payload.object, u"FrameID").ToLong(), ids[n - 1]);
  }
  EXPECT_EQ(Call(Objects(), u"Item", {Long(4)}).Type(), platform::kMacroEmpty);
  EXPECT_EQ(Call(Objects(), u"Item", {Long(0)}).Type(), platform::kMacroEmpty);
  MacroValue& named = held_.emplace_back(Call(Objects(), u"Item", {Text(u"o3")}));
  ASSERT_EQ(named.Type(), platform::kMacroObject);
  EXPECT_EQ(Get(*named.payload.object, u"FrameID").ToLong(), ids[2]);
  EXPECT_EQ(Call(Objects(), u"Item", {Text(u"b1")}).Type(), platform::kMacroEmpty);
  EXPECT_FALSE(Call(Objects(), u"IsServerActive").ToBool());

  for (std::int32_t format : {0, 2, 3, 8, 14}) EXPECT_TRUE(Call(Objects(), u"IsOLEObject", {Long(format)}).ToBool());
  for (std::int32_t format : {1, 9, 15, -1}) EXPECT_FALSE(Call(Objects(), u"IsOLEObject", {Long(format)}).ToBool());
  const std::pair<std::u16string, bool> files[] = {
      {u"a.oaw", true}, {u"A.OAW", true}, {u"a.ozw", true}, {u"a.omd", true}, {u"x.y.OMDX", true},
      {u"a.oa", false}, {u"omd", false},  {u"a.txt", false}, {u"a.md", false},
  };
  for (const auto& [name, own] : files) {
    EXPECT_EQ(Call(Objects(), u"IsOwnFile", {Text(name)}).ToBool(), own) << std::string(name.begin(), name.end());
  }
  const std::pair<std::u16string, bool> progIds[] = {
      {u"OXW.Document.9", true}, {u"OXD.Document", true}, {u"OXWanything", true},
      {u"OXD.Other", false},     {u"oxw.Document", false}, {u"Mavo.TestObject.1", false},
  };
  for (const auto& [id, own] : progIds) {
    EXPECT_EQ(Call(Objects(), u"IsOwnProgID", {Text(id)}).ToBool(), own) << std::string(id.begin(), id.end());
  }
}

// Registry keys, each with its default value ("" for none).
void RegisterKeys(const std::vector<std::pair<std::string, std::string>>& keys) {
  for (const auto& [path, value] : keys) {
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::ClassesRoot, path, key), platform::ERROR_SUCCESS)
        << path;
    if (value.empty()) continue;
    ASSERT_EQ(key.SetString("", value), platform::ERROR_SUCCESS) << path;
  }
}

std::string ClassKey(std::uint32_t n) {
  return "CLSID\\" + platform::GuidToString(platform::CLSID{0x7A3C0000u + n, 0x11, 0x22, {1, 2, 3, 4, 5, 6, 7, 8}});
}

// A file type whose extension names a ProgID of that class.
void RegisterFileType(const std::string& extension, const std::string& progId, std::uint32_t n) {
  RegisterKeys({{"." + extension, progId},
                {progId + "\\CLSID", platform::GuidToString(platform::CLSID{0x7A3C0000u + n, 0x11, 0x22, {1, 2, 3, 4, 5, 6, 7, 8}})},
                {ClassKey(n), "x"}});
}

TEST_F(OleFrameObjectsTest, AddFromFileFramesAnObjectMadeFromTheFileAndRefusesAFileOfNoKnownClass) {
  COvClientItem* original = SavedObject(0x00ABCDEF);
  ASSERT_NE(original, nullptr);
  const std::string path = home_.folder() + "/object.bin";
  ASSERT_TRUE(WriteObjectFile(original, path));
  const std::u16string file(path.begin(), path.end());
  MacroValue& added = held_.emplace_back(Call(Objects(), u"AddFromFile", {Text(u"from file"), Text(file)}));
  ASSERT_EQ(added.Type(), platform::kMacroObject);
  platform::IUvraObject& object = *added.payload.object;
  EXPECT_EQ(Get(Objects(), u"Count").ToLong(), 2);
  EXPECT_EQ(TextOf(Get(object, u"Name")), u"from file");
  EXPECT_EQ(Get(object, u"OLEType").ToLong(), 2);
  EXPECT_EQ(TextOf(Get(object, u"ProgID")), u"Mavo.TestObject.1");
  COvClientItem* item = ItemOf(object);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item, original);
  EXPECT_EQ(Server(*item)->Colour(), 0x00ABCDEFu);
  EXPECT_FALSE(platform::OleIsRunning(item->object_.Get())) << "an object made from a file is closed at once";

  // A file of no known class is neither embedded nor linked: nothing is made.
  static_cast<void>(control_->TakeLastError());
  const std::string unknown = home_.folder() + "/notes.zzz";
  const std::u16string unknownFile(unknown.begin(), unknown.end());
  for (const auto& given : {std::vector<A>{Text(u"x"), Text(unknownFile)},
                            std::vector<A>{Text(u"y"), Text(unknownFile), Long(1)}}) {
    EXPECT_EQ(Call(Objects(), u"AddFromFile", given).Type(), platform::kMacroEmpty);
    EXPECT_EQ(control_->TakeLastError(), 0x01011464);
    EXPECT_EQ(Get(Objects(), u"Count").ToLong(), 2);
  }
}

// The colour the item's own metafile picture is filled with.
std::uint32_t PictureColour(const COvClientItem& item) {
  MetafilePict picture;
  if (!DecodeMetafilePict(item.picture_.global, picture) || picture.bits.records.empty()) return 0xFFFFFFFF;
  return picture.bits.records.front().colour;
}

std::uint32_t LinkOption(const COvClientItem& item) {
  platform::ComPtr<platform::IOleLink> link;
  std::uint32_t options = 0;
  if (item.object_ && item.object_->QueryInterface(platform::IOleLink::kIid, link.PutVoid()) == platform::S_OK) {
    static_cast<void>(link->GetUpdateOptions(&options));  // 0 tells the test it failed
  }
  return options;
}

TEST_F(OleFrameObjectsTest, ALinkToAFileFollowsItAsItsUpdateAndLockOptionsSay) {
  const AddedLink made = AddLinkTo("linked.bin", 0x00112233);
  ASSERT_NE(made.item, nullptr);
  const std::u16string& file = made.file;
  platform::IUvraObject& object = *made.object;
  COelFrameInfo* item = made.item;
  EXPECT_EQ(Get(object, u"OLEType").ToLong(), 1);
  EXPECT_EQ(TextOf(Get(object, u"ProgID")), u"Mavo.TestObject.1");
  EXPECT_EQ(TextOf(Get(object, u"LinkFileName")), file);
  EXPECT_EQ(TextOf(Get(object, u"LinkItemName")), u"");
  EXPECT_EQ(PictureColour(*item), 0x00112233u);
  EXPECT_FALSE(platform::OleIsRunning(item->object_.Get())) << "the source is let go once its picture is taken";
  EXPECT_TRUE(Get(object, u"AutoUpdate").ToBool());
  EXPECT_FALSE(Get(object, u"LinkLock").ToBool());
  EXPECT_EQ(LinkOption(*item), platform::OLEUPDATE_ALWAYS);

  // Each step puts a member and reads back both flags and the option the link was given.
  struct Step {
    const char16_t* member;
    std::int32_t value;
    bool autoUpdate;
    bool locked;
    std::uint32_t option;
  };
  const Step steps[] = {
      {u"AutoUpdate", 0, false, false, platform::OLEUPDATE_ONCALL},
      {u"AutoUpdate", 1, true, false, platform::OLEUPDATE_ALWAYS},
      {u"LinkLock", 1, true, true, platform::OLEUPDATE_ONCALL},
      {u"AutoUpdate", 1, true, true, platform::OLEUPDATE_ONCALL},  // stored, the link stays on call
      {u"LinkLock", 1, true, true, platform::OLEUPDATE_ONCALL},    // locked twice
      {u"LinkLock", 0, true, false, platform::OLEUPDATE_ALWAYS},
      {u"AutoUpdate", 0, false, false, platform::OLEUPDATE_ONCALL},
      {u"LinkLock", 1, false, true, platform::OLEUPDATE_ONCALL},
      {u"LinkLock", 0, false, false, platform::OLEUPDATE_ONCALL},
      {u"AutoUpdate", 1, true, false, platform::OLEUPDATE_ALWAYS},
  };
  for (const Step& step : steps) {
    const std::string name(step.member, step.member + std::char_traits<char16_t>::length(step.member));
    control_->ClearModified();
    PutLong(object, step.member, step.value);
    EXPECT_TRUE(control_->IsDirty()) << name << " " << step.value << ": the document is changed";
    EXPECT_EQ(Get(object, u"AutoUpdate").ToBool(), step.autoUpdate) << name << " " << step.value;
    EXPECT_EQ(Get(object, u"LinkLock").ToBool(), step.locked) << name << " " << step.value;
    EXPECT_EQ(LinkOption(*item), step.option) << name << " " << step.value;
  }

  // The file changes; a locked link takes nothing, an unlocked one the new picture.
  {
    COvClientItem* other = SavedObject(0x00445566, u"two");
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(WriteObjectFile(other, home_.folder() + "/linked.bin"));
  }
  PutLong(object, u"LinkLock", 1);
  static_cast<void>(Call(object, u"UpdateFromServer"));
  EXPECT_EQ(PictureColour(*item), 0x00112233u);
  PutLong(object, u"LinkLock", 0);
  static_cast<void>(Call(object, u"UpdateFromServer"));
  EXPECT_EQ(PictureColour(*item), 0x00445566u);
  EXPECT_FALSE(platform::OleIsRunning(item->object_.Get()));

  // A new source; one whose class is not known leaves the link as it was.
  const std::string second = home_.folder() + "/second.bin";
  ASSERT_TRUE(WriteObjectFile(SavedObject(0x00778899, u"three"), second));
  PutText(object, u"LinkFileName", std::u16string(second.begin(), second.end()));
  EXPECT_EQ(TextOf(Get(object, u"LinkFileName")), std::u16string(second.begin(), second.end()));
  EXPECT_EQ(PictureColour(*item), 0x00778899u);
  const std::string nowhere = home_.folder() + "/nowhere.zzz";
  MacroValue refused;
  const std::u16string nowhereFile(nowhere.begin(), nowhere.end());
  refused.SetString(automation::MacroStringRef(nowhereFile.c_str()));
  static_cast<void>(control_->TakeLastError());
  EXPECT_NE(platform::MacroPutProperty(object, u"LinkFileName", refused), platform::S_OK);
  EXPECT_EQ(control_->TakeLastError(), 0x01011432);
  EXPECT_EQ(TextOf(Get(object, u"LinkFileName")), std::u16string(second.begin(), second.end()));
  EXPECT_EQ(PictureColour(*item), 0x00778899u);
  EXPECT_EQ(Get(object, u"OLEType").ToLong(), 1);

  // A new source keeps the item's update option, and the document knows it
  // changed, so that the new source is saved.
  PutLong(object, u"AutoUpdate", 0);
  control_->ClearModified();
  PutText(object, u"LinkFileName", file);
  EXPECT_EQ(TextOf(Get(object, u"LinkFileName")), file);
  EXPECT_TRUE(control_->IsDirty());
  EXPECT_FALSE(Get(object, u"AutoUpdate").ToBool());
  EXPECT_EQ(LinkOption(*item), platform::OLEUPDATE_ONCALL);
}

// What a program offers for an object of its own that can be linked: the
// "Link Source" stream naming the file, with or without its descriptor, and
// the object's picture.
CItemDataSource* LinkOffer(const COvClientItem& pictured, const std::vector<std::uint8_t>& linkSource,
                           bool descriptor) {
  CItemDataSource* source = CItemDataSource::Create();
  if (!source) return nullptr;
  source->OfferPicture(pictured.request_, pictured.picture_, nullptr);
  platform::StgMedium link;
  link.tymed = platform::TYMED_ISTREAM;
  if (platform::CreateMemoryStream(&link.stream) != platform::S_OK ||
      link.stream->Write(linkSource.data(), static_cast<std::uint32_t>(linkSource.size())) != platform::S_OK) {
    source->Release();
    return nullptr;
  }
  source->CacheData(platform::RegisterClipboardFormat(u"Link Source"), std::move(link));
  if (descriptor) {
    platform::StgMedium block;
    block.tymed = platform::TYMED_HGLOBAL;
    block.global = MakeObjectDescriptor(to::kObjectClsid, platform::DVASPECT_CONTENT, 0, 0, 0, 0, 0,
                                        u"Mavo Test Object", u"linked.bin");
    source->CacheData(platform::RegisterClipboardFormat(u"Link Source Descriptor"), std::move(block));
  }
  return source;
}

// The "Link Source" data naming a file of the test server; empty when not made.
std::vector<std::uint8_t> LinkSourceTo(const std::u16string& file) {
  platform::ComPtr<platform::IMoniker> moniker;
  std::shared_ptr<platform::Stream> stream;
  platform::ElementStat stat;
  if (platform::CreateFileMoniker(file, reinterpret_cast<platform::IMoniker**>(moniker.PutVoid())) != platform::S_OK ||
      platform::CreateMemoryStream(&stream) != platform::S_OK ||
      platform::WriteLinkSource(moniker.Get(), to::kObjectClsid, *stream) != platform::S_OK ||
      stream->Stat(&stat) != platform::S_OK || stream->Seek(0, platform::SeekOrigin::Set) != platform::S_OK) {
    return {};
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
  if (stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())) != platform::S_OK) return {};
  return bytes;
}

// A file of the test server, the picture its offers show and the "Link
// Source" naming it.
class LinkOfferTest : public OleFrameObjectsTest {
 protected:
  void SetUp() override {
    OleFrameObjectsTest::SetUp();
    path_ = home_.folder() + "/linked.bin";
    ASSERT_TRUE(WriteObjectFile(SavedObject(0x00112233), path_));
    file_.assign(path_.begin(), path_.end());
    pictured_ = SavedObject(0x00AA0000, u"pictured");
    ASSERT_NE(pictured_, nullptr);
    linkSource_ = LinkSourceTo(file_);
    ASSERT_FALSE(linkSource_.empty());
  }
  // The object made after before others, of the OLEType (1 a link, 3 a
  // picture), naming the file when a link; null when none was to be made.
  platform::IUvraObject* Made(std::int32_t before, std::int32_t type) {
    EXPECT_EQ(Get(Objects(), u"Count").ToLong(), before + (type ? 1 : 0));
    if (!type) return nullptr;
    MacroValue& made = held_.emplace_back(Call(Objects(), u"Item", {Long(before + 1)}));
    if (made.Type() != platform::kMacroObject) {
      ADD_FAILURE() << "no object " << before + 1;
      return nullptr;
    }
    EXPECT_EQ(Get(*made.payload.object, u"OLEType").ToLong(), type);
    EXPECT_EQ(TextOf(Get(*made.payload.object, u"LinkFileName")), type == 1 ? file_ : u"");
    return made.payload.object;
  }

  // The whole offer, with or without its descriptor, is on the clipboard.
  bool PutOfferOnClipboard(bool descriptor) {
    CItemDataSource* source = LinkOffer(*pictured_, linkSource_, descriptor);
    if (!source) return false;
    const bool put = platform::OleSetClipboard(source) == platform::S_OK;
    source->Release();
    return put;
  }

  std::string path_;
  std::u16string file_;
  COvClientItem* pictured_ = nullptr;
  std::vector<std::uint8_t> linkSource_;
};

// Ctrl and Shift over the page link the dropped source when the source
// allows a link and offers its descriptor: the frame's object follows the
// file and is saved as a link. Otherwise the drop takes the picture, and a
// damaged link source makes nothing.
TEST_F(LinkOfferTest, ALinkSourceDroppedWithCtrlAndShiftIsFramedAsALinkToItsFileAndSavedAsOne) {
  const std::vector<std::uint8_t> damaged(linkSource_.begin(), linkSource_.end() - 4);
  constexpr std::uint32_t kAll = platform::DROPEFFECT_COPY | platform::DROPEFFECT_MOVE | platform::DROPEFFECT_LINK;
  constexpr std::uint32_t kCtrlShift = 8 | 4;
  struct Case {
    const char* what;
    std::uint32_t allowed;
    std::uint32_t keys;
    bool descriptor;
    bool whole;
    std::uint32_t effect;  // the drop's answer
    std::int32_t type;     // the new object's OLEType: 1 a link, 3 a picture; 0 no object
  } cases[] = {
      {"linked", kAll, kCtrlShift, true, true, platform::DROPEFFECT_LINK, 1},
      {"the source allows no link", kAll & ~platform::DROPEFFECT_LINK, kCtrlShift, true, true,
       platform::DROPEFFECT_COPY, 3},
      {"no descriptor", kAll, kCtrlShift, false, true, platform::DROPEFFECT_COPY, 3},
      {"Ctrl alone", kAll, 8, true, true, platform::DROPEFFECT_COPY, 3},
      {"a damaged link source", kAll, kCtrlShift, true, false, platform::DROPEFFECT_NONE, 0},
  };
  // The drag loop finds windows that are shown.
  platform::ShowWindow(frame_, platform::SW_SHOW);
  platform::ShowWindow(hwnd_, platform::SW_SHOW);
  CTileSheet* sheet = control_->GetTileManager()->ActivePane()->GetSheet();
  ASSERT_NE(sheet, nullptr);
  platform::IUvraObject* link = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int32_t before = Get(Objects(), u"Count").ToLong();
    CItemDataSource* source = LinkOffer(*pictured_, c.whole ? linkSource_ : damaged, c.descriptor);
    ASSERT_NE(source, nullptr);
    platform::WindowPoint at = CaretPoint();
    platform::ClientToScreen(sheet->Window(), at);
    std::uint32_t effect = platform::DROPEFFECT_NONE;
    {
      platform::DragLoop drag(source, c.allowed);
      static_cast<void>(drag.Move(at, c.keys));  // the drop's answer is the one checked
      effect = drag.Drop(at, c.keys);
    }
    source->Release();
    EXPECT_EQ(effect, c.effect);
    platform::IUvraObject* made = Made(before, c.type);
    if (c.type == 1) link = made;
  }
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(TextOf(Get(*link, u"ProgID")), u"Mavo.TestObject.1");
  COvClientItem* item = ItemOf(*link);
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(platform::OleIsRunning(item->object_.Get())) << "dropped with the source's picture, not run";
  // The file changes: the link takes it from there.
  ASSERT_TRUE(WriteObjectFile(SavedObject(0x00445566, u"changed"), path_));
  static_cast<void>(Call(*link, u"UpdateFromServer"));
  EXPECT_EQ(PictureColour(*item), 0x00445566u);

  // Saved and opened again, the frame still holds the link to the file.
  const std::string saved = home_.folder() + "/with-link.omd";
  const std::u16string savedName(saved.begin(), saved.end());
  ASSERT_EQ(Call(*control_->GetDocument()->GetDispatch(), u"SaveAs", {Text(savedName)}).ToLong(), 0);
  ASSERT_EQ(Call(*control_->GetDocument()->GetDispatch(), u"Load", {Text(savedName)}).ToLong(), 0);
  MacroValue& objects = Hold();
  ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"OleObjects", objects),
            platform::S_OK);
  const std::int32_t count = Get(*objects.payload.object, u"Count").ToLong();
  std::vector<std::u16string> links;
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue& object = held_.emplace_back(Call(*objects.payload.object, u"Item", {Long(i)}));
    ASSERT_EQ(object.Type(), platform::kMacroObject);
    if (Get(*object.payload.object, u"OLEType").ToLong() == 1) {
      links.push_back(TextOf(Get(*object.payload.object, u"LinkFileName")));
    }
  }
  EXPECT_EQ(links, std::vector<std::u16string>{file_});
}

// Paste special with the link flag links the clipboard's source when it
// offers its descriptor, with the picture format asked for; without the
// descriptor a picture format still gives the picture and no format nothing.
TEST_F(LinkOfferTest, PasteSpecialLinksTheClipboardsSourceOnlyWithItsDescriptor) {
  MacroValue& edit = Hold();
  ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Edit", edit), platform::S_OK);
  ASSERT_EQ(edit.Type(), platform::kMacroObject);
  struct Case {
    const char* what;
    bool descriptor;
    std::int32_t link;
    std::int32_t format;
    std::int32_t type;  // the new object's OLEType; 0 none
  } cases[] = {
      {"link, the format chosen", true, 1, 0, 1},
      {"link as a metafile", true, 1, platform::CF_METAFILEPICT, 1},
      {"no descriptor, a metafile", false, 1, platform::CF_METAFILEPICT, 3},
      {"no descriptor, the format chosen", false, 1, 0, 0},
      {"no link asked, nothing embedded", true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(PutOfferOnClipboard(c.descriptor));
    const std::int32_t before = Get(Objects(), u"Count").ToLong();
    const std::int32_t result =
        Call(*edit.payload.object, u"PasteSpecial",
             {Text(u"x"), Long(c.link), Long(0), Text(u""), Long(0), Text(u""), Long(c.format)})
            .ToLong();
    EXPECT_EQ(result == 0, c.type != 0) << result;
    platform::IUvraObject* made = Made(before, c.type);
    if (!made) continue;
    COvClientItem* item = ItemOf(*made);
    ASSERT_NE(item, nullptr);
    if (c.format) {
      EXPECT_EQ(item->request_.format, c.format);
    }
  }
}

TEST_F(OleFrameObjectsTest, ALinksSourceNamesItsFileThenItsItemsRunTogether) {
  const AddedLink made = AddLinkTo("book.bin", 0x00102030);
  ASSERT_NE(made.item, nullptr);
  const std::u16string& file = made.file;
  platform::IUvraObject& object = *made.object;
  COelFrameInfo* item = made.item;
  platform::ComPtr<platform::IOleLink> link;
  ASSERT_EQ(item->object_->QueryInterface(platform::IOleLink::kIid, link.PutVoid()), platform::S_OK);

  const auto moniker = [](std::initializer_list<std::pair<std::u16string, std::u16string>> items,
                          const std::u16string& path) {
    platform::ComPtr<platform::IMoniker> whole;
    EXPECT_EQ(platform::CreateFileMoniker(path, reinterpret_cast<platform::IMoniker**>(whole.PutVoid())),
              platform::S_OK);
    for (const auto& [delimiter, name] : items) {
      platform::ComPtr<platform::IMoniker> part;
      platform::ComPtr<platform::IMoniker> joined;
      EXPECT_EQ(platform::CreateItemMoniker(delimiter, name, reinterpret_cast<platform::IMoniker**>(part.PutVoid())),
                platform::S_OK);
      EXPECT_EQ(platform::CreateGenericComposite(whole.Get(), part.Get(),
                                                 reinterpret_cast<platform::IMoniker**>(joined.PutVoid())),
                platform::S_OK);
      whole = joined;
    }
    return whole;
  };
  struct Case {
    platform::ComPtr<platform::IMoniker> source;
    std::u16string items;
  };
  const Case cases[] = {
      {moniker({{u"!", u"Sheet1"}, {u"!", u"R1C1:R2C2"}}, file), u"!Sheet1!R1C1:R2C2"},
      {moniker({{u"\\", u"part"}}, file), u"\\part"},
      {moniker({}, file), u""},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(link->SetSourceMoniker(c.source.Get(), to::kObjectClsid), platform::S_OK);
    const std::string items(c.items.begin(), c.items.end());
    EXPECT_EQ(TextOf(Get(object, u"LinkFileName")), file) << items;
    EXPECT_EQ(TextOf(Get(object, u"LinkItemName")), c.items) << items;
    std::u16string both;
    EXPECT_TRUE(item->GetLinkNames(3, &both, true)) << items;
    EXPECT_EQ(both, file + c.items);
  }

  // An object that is no link has no source to name.
  platform::IUvraObject* embedded = Add(u"own", u"Mavo.TestObject.1");
  ASSERT_NE(embedded, nullptr);
  EXPECT_EQ(TextOf(Get(*embedded, u"LinkFileName")), u"");
  auto* own = dynamic_cast<COelFrameInfo*>(ItemOf(*embedded));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->LastStatus(), -131);
  EXPECT_TRUE(Get(*embedded, u"AutoUpdate").ToBool());
  EXPECT_FALSE(own->SetLinkLock(1));
}

TEST_F(OleFrameObjectsTest, BreakingALinkShownAsAnIconLeavesAStaticPictureDrawnAsItsContent) {
  const std::string path = home_.folder() + "/icon.bin";
  ASSERT_TRUE(WriteObjectFile(SavedObject(0x00405060), path));
  MacroValue& added = held_.emplace_back(
      Call(Objects(), u"AddFromFile", {Text(u"link"), Text(std::u16string(path.begin(), path.end())), Long(1)}));
  ASSERT_EQ(added.Type(), platform::kMacroObject);
  platform::IUvraObject& object = *added.payload.object;
  auto* item = dynamic_cast<COelFrameInfo*>(ItemOf(object));
  ASSERT_NE(item, nullptr);
  item->drawAspect_ = platform::DVASPECT_ICON;
  item->request_.aspect = platform::DVASPECT_ICON;
  item->SetDisplayAsIcon(true);
  const std::uint32_t number = item->itemNumber_;
  control_->ClearModified();
  EXPECT_EQ(Call(object, u"BreakLink").ToLong(), 0);
  EXPECT_EQ(Get(object, u"OLEType").ToLong(), 3);
  EXPECT_EQ(item->drawAspect_, platform::DVASPECT_CONTENT);
  EXPECT_EQ(item->request_.aspect, platform::DVASPECT_CONTENT);
  EXPECT_FALSE(Get(object, u"displayAsIcon").ToBool());
  EXPECT_FALSE(item->object_);
  EXPECT_EQ(item->itemNumber_, number);
  EXPECT_EQ(PictureColour(*item), 0x00405060u) << "the picture stays";
  EXPECT_TRUE(control_->IsDirty());
  // A static picture has no link left to break or name.
  EXPECT_EQ(Call(object, u"BreakLink").ToLong(), 0);
  EXPECT_EQ(Get(object, u"OLEType").ToLong(), 3);
  EXPECT_EQ(TextOf(Get(object, u"LinkFileName")), u"");
}

// The pixels of an item's metafile picture, played at its own size.
platform::Bitmap PlayedPicture(const COvClientItem& item, MetafilePict& picture) {
  platform::Bitmap out;
  if (DecodeMetafilePict(item.picture_.global, picture)) {
    EXPECT_TRUE(platform::PlayRecords(picture.bits.records, {0, 0, picture.bits.width, picture.bits.height},
                                      picture.bits.width, picture.bits.height, out));
  }
  return out;
}

std::int32_t InkIn(const platform::Bitmap& b, const platform::GciRect& r) {
  std::int32_t ink = 0;
  for (std::int32_t y = std::max(r.top, 0); y < std::min(r.bottom, b.height); ++y) {
    for (std::int32_t x = std::max(r.left, 0); x < std::min(r.right, b.width); ++x) {
      ink += b.pixels[static_cast<std::size_t>(y) * b.width + x] != 0x00FFFFFF ? 1 : 0;
    }
  }
  return ink;
}

// AddFromFile with displayAsIcon: the object shows the icon from the file
// at the index, its label in two centred lines under it; when no icon at all
// can be had it is made showing its content.
// An icon file at path with one 32 x 32 icon of each colour, its name as the
// icon arguments take it.
std::u16string WriteIcons(const std::string& path, const std::vector<std::uint32_t>& colours) {
  std::vector<platform::Bitmap> icons;
  for (const std::uint32_t colour : colours) {
    platform::Bitmap& icon = icons.emplace_back();
    icon.width = icon.height = 32;
    icon.pixels.assign(32 * 32, colour);
  }
  const std::vector<std::uint8_t> bytes = platform::EncodeIconFile(icons);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return {path.begin(), path.end()};
}

TEST_F(OleFrameObjectsTest, AnObjectAddedAsAnIconDrawsTheIconAndItsLabelUnderItAndWithoutAnyIconShowsItsContent) {
  platform::FixedGridMetric grid;
  const std::string path = home_.folder() + "/object.bin";
  ASSERT_TRUE(WriteObjectFile(SavedObject(0x00ABCDEF), path));
  const std::u16string iconFile = WriteIcons(home_.folder() + "/icons.ico", {0x00FF0000, 0x000000FF});
  const std::u16string file(path.begin(), path.end());
  MacroValue& added = held_.emplace_back(Call(Objects(), u"AddFromFile", {Text(u"icon"), Text(file), Long(0), Long(1),
                                                                         Text(iconFile), Long(1),
                                                                         Text(u"abcdefghijklmnopqrstu")}));
  ASSERT_EQ(added.Type(), platform::kMacroObject);
  platform::IUvraObject& object = *added.payload.object;
  EXPECT_TRUE(Get(object, u"displayAsIcon").ToBool());
  EXPECT_EQ(TextOf(Get(object, u"iconFileName")), iconFile);
  EXPECT_EQ(Get(object, u"iconIndex").ToLong(), 1);
  EXPECT_EQ(TextOf(Get(object, u"iconLabel")), u"abcdefghijklmnopqrstu");
  COvClientItem* item = ItemOf(object);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->drawAspect_, platform::DVASPECT_ICON);
  MetafilePict picture;
  const platform::Bitmap shown = PlayedPicture(*item, picture);
  // 16 characters on line 1, "qrstu" on line 2: 104 x 70 pixels.
  ASSERT_EQ(shown.width, 104);
  ASSERT_EQ(shown.height, 70);
  EXPECT_EQ(shown.pixels[20 * 104 + 52], 0x000000FFu) << "the icon at index 1, centred";
  EXPECT_EQ(shown.pixels[20 * 104 + 10], 0x00FFFFFFu);
  EXPECT_GT(InkIn(shown, {4, 40, 100, 52}), 30) << "line 1";
  EXPECT_GT(InkIn(shown, {37, 54, 67, 66}), 10) << "line 2, centred";
  EXPECT_EQ(InkIn(shown, {0, 54, 34, 70}) + InkIn(shown, {70, 54, 104, 70}), 0);

  // No icon in the file, none of the default icons there: the content shows.
  const std::string empty = home_.folder() + "/nothing";
  std::filesystem::create_directories(empty);
  SearchPath nowhere(empty);
  MacroValue& plain = held_.emplace_back(Call(Objects(), u"AddFromFile", {Text(u"plain"), Text(file), Long(0), Long(1),
                                                                         Text(iconFile), Long(7), Text(u"label")}));
  ASSERT_EQ(plain.Type(), platform::kMacroObject);
  EXPECT_FALSE(Get(*plain.payload.object, u"displayAsIcon").ToBool());
  COvClientItem* content = ItemOf(*plain.payload.object);
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->drawAspect_, platform::DVASPECT_CONTENT);
  EXPECT_EQ(PictureColour(*content), 0x00ABCDEFu);
}

// Paste special asked for an icon: the clipboard's object shows the icon its
// arguments name, or its content when no icon can be drawn; a clipboard
// without an object makes nothing.
TEST_F(OleFrameObjectsTest, PasteSpecialAsAnIconShowsTheNamedIconAndMakesNothingOfAPictureAlone) {
  platform::FixedGridMetric grid;
  COvClientItem* original = SavedObject(0x00ABCDEF);
  ASSERT_NE(original, nullptr);
  MacroValue& edit = Hold();
  ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Edit", edit), platform::S_OK);
  ASSERT_EQ(edit.Type(), platform::kMacroObject);
  const std::u16string iconFile = WriteIcons(home_.folder() + "/paste.ico", {0x00FF0000, 0x000000FF});
  const std::string empty = home_.folder() + "/no-icons";
  std::filesystem::create_directories(empty);
  const auto pasteAsIcon = [&](std::int32_t index) {
    return Call(*edit.payload.object, u"PasteSpecial",
                {Text(u"x"), Long(0), Long(1), Text(iconFile), Long(index), Text(u"pasted"), Long(0)})
        .ToLong();
  };

  const struct {
    std::int32_t index;
    bool noDefaultIcons;
    bool asIcon;
    std::uint32_t centre;  // the picture's colour 20 pixels down its middle
  } cases[] = {
      {1, false, true, 0x000000FFu},  // the icon at index 1
      {0, false, true, 0x00FF0000u},
      {7, true, false, 0x00ABCDEFu},  // no such icon and no default one: the content
  };
  std::int32_t count = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    OfferOnClipboard(*original, true);
    std::optional<SearchPath> nowhere;
    if (c.noDefaultIcons) nowhere.emplace(empty);
    ASSERT_EQ(pasteAsIcon(c.index), 0);
    ASSERT_EQ(Get(Objects(), u"Count").ToLong(), ++count);
    MacroValue& pasted = held_.emplace_back(Call(Objects(), u"Item", {Long(count)}));
    ASSERT_EQ(pasted.Type(), platform::kMacroObject);
    platform::IUvraObject& object = *pasted.payload.object;
    EXPECT_EQ(Get(object, u"OLEType").ToLong(), 2);
    EXPECT_EQ(Get(object, u"displayAsIcon").ToBool(), c.asIcon);
    COvClientItem* item = ItemOf(object);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Server(*item)->Colour(), 0x00ABCDEFu) << "the object itself is pasted";
    if (!c.asIcon) {
      EXPECT_EQ(item->drawAspect_, platform::DVASPECT_CONTENT);
      EXPECT_EQ(PictureColour(*item), c.centre);
      continue;
    }
    EXPECT_EQ(TextOf(Get(object, u"iconFileName")), iconFile);
    EXPECT_EQ(Get(object, u"iconIndex").ToLong(), c.index);
    EXPECT_EQ(TextOf(Get(object, u"iconLabel")), u"pasted");
    EXPECT_EQ(item->drawAspect_, platform::DVASPECT_ICON);
    MetafilePict picture;
    const platform::Bitmap shown = PlayedPicture(*item, picture);
    ASSERT_GT(shown.width, 32);
    ASSERT_GT(shown.height, 40);
    EXPECT_EQ(shown.pixels[20 * shown.width + shown.width / 2], c.centre);
    EXPECT_GT(InkIn(shown, {0, 40, shown.width, shown.height}), 10) << "the label under the icon";
  }

  // A picture alone is no object to show as an icon.
  OfferOnClipboard(*original, false);
  EXPECT_NE(pasteAsIcon(1), 0);
  EXPECT_EQ(Get(Objects(), u"Count").ToLong(), count);
}

// A link pasted as an icon shows the named icon; a picture pasted with the
// icon flag is still the picture.
TEST_F(LinkOfferTest, PasteSpecialAsAnIconLinksTheSourceShowingTheIconAndKeepsAPictureAsItIs) {
  platform::FixedGridMetric grid;
  MacroValue& edit = Hold();
  ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Edit", edit), platform::S_OK);
  ASSERT_EQ(edit.Type(), platform::kMacroObject);
  const std::u16string iconFile = WriteIcons(home_.folder() + "/link.ico", {0x0000FF00});
  const struct {
    const char* what;
    bool descriptor;
    std::int32_t format;
    std::int32_t type;
    bool asIcon;
    std::uint32_t centre;  // the picture's colour 20 pixels down its middle
  } cases[] = {
      {"a link, the format chosen", true, 0, 1, true, 0x0000FF00u},
      {"a link as a metafile", true, platform::CF_METAFILEPICT, 1, true, 0x0000FF00u},
      {"no descriptor: a picture", false, platform::CF_METAFILEPICT, 3, false, 0x00AA0000u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(PutOfferOnClipboard(c.descriptor));
    const std::int32_t before = Get(Objects(), u"Count").ToLong();
    ASSERT_EQ(Call(*edit.payload.object, u"PasteSpecial",
                   {Text(u"x"), Long(1), Long(1), Text(iconFile), Long(0), Text(u"linked"), Long(c.format)})
                  .ToLong(),
              0);
    platform::IUvraObject* made = Made(before, c.type);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Get(*made, u"displayAsIcon").ToBool(), c.asIcon);
    COvClientItem* item = ItemOf(*made);
    ASSERT_NE(item, nullptr);
    if (!c.asIcon) {
      EXPECT_EQ(PictureColour(*item), c.centre);
      continue;
    }
    EXPECT_EQ(TextOf(Get(*made, u"iconLabel")), u"linked");
    EXPECT_EQ(item->drawAspect_, platform::DVASPECT_ICON);
    MetafilePict picture;
    const platform::Bitmap shown = PlayedPicture(*item, picture);
    ASSERT_GT(shown.height, 40);
    EXPECT_EQ(shown.pixels[20 * shown.width + shown.width / 2], c.centre);
  }
}

// displayAsIcon put: the object shows the icon its record names, then its
// own picture again; an icon that cannot be drawn is refused and the object
// keeps showing its content.
TEST_F(OleFrameObjectsTest, DisplayAsIconPutSwitchesBetweenTheIconAndTheObjectsOwnPicture) {
  platform::FixedGridMetric grid;
  Framed framed;
  ASSERT_TRUE(AddFramed(framed));
  Server(*framed.item)->Edit(0x00304050);
  ASSERT_EQ(framed.item->RefreshPicture(false, true), platform::S_OK);
  ASSERT_EQ(PictureColour(*framed.item), 0x00304050u);
  const std::u16string icons = WriteIcons(home_.folder() + "/one.ico", {0x0000FF00});
  platform::IUvraObject& object = *framed.object;
  PutText(object, u"iconFileName", icons);
  PutText(object, u"iconLabel", u"sheet");
  PutLong(object, u"displayAsIcon", 1);
  EXPECT_TRUE(Get(object, u"displayAsIcon").ToBool());
  EXPECT_EQ(framed.item->drawAspect_, platform::DVASPECT_ICON);
  MetafilePict picture;
  const platform::Bitmap shown = PlayedPicture(*framed.item, picture);
  ASSERT_EQ(shown.width, 40);
  EXPECT_EQ(shown.pixels[20 * 40 + 20], 0x0000FF00u) << "the icon";
  EXPECT_GT(InkIn(shown, {4, 40, 36, 52}), 10) << "the label";

  PutLong(object, u"displayAsIcon", 0);
  EXPECT_FALSE(Get(object, u"displayAsIcon").ToBool());
  EXPECT_EQ(framed.item->drawAspect_, platform::DVASPECT_CONTENT);
  EXPECT_EQ(PictureColour(*framed.item), 0x00304050u);

  // No icon at the index and none of the default icons there.
  const std::string empty = home_.folder() + "/nothing";
  std::filesystem::create_directories(empty);
  SearchPath nowhere(empty);
  PutLong(object, u"iconIndex", 3);
  MacroValue on;
  on.SetBool(1);
  static_cast<void>(control_->TakeLastError());
  EXPECT_NE(platform::MacroPutProperty(object, u"displayAsIcon", on), platform::S_OK);
  EXPECT_NE(control_->TakeLastError(), 0);
  EXPECT_FALSE(Get(object, u"displayAsIcon").ToBool());
  EXPECT_EQ(PictureColour(*framed.item), 0x00304050u);
}

// An update from the server lays out again the frame of an object anchored
// at a line: a size its frame took without a layout shows afterwards.
TEST_F(OleFrameObjectsTest, AnUpdateFromTheServerLaysTheFrameOfAnObjectAtALineOutAgain) {
  Controller().GetSetup().anchorKind = 1;
  Framed framed;
  ASSERT_TRUE(AddFramed(framed));
  ASSERT_EQ(Frames().GetPlacementType(framed.index), 1);
  Pump();
  platform::WindowRect before;
  ASSERT_TRUE(Controller().GetFrameBounds(framed.index, before));
  Frames().SetSize(framed.index, before.Width() + 1000, before.Height() + 500);
  platform::WindowRect stale;
  ASSERT_TRUE(Controller().GetFrameBounds(framed.index, stale));
  ASSERT_EQ(stale, before) << "the layout has not seen the size yet";
  static_cast<void>(Call(*framed.object, u"UpdateFromServer"));
  platform::WindowRect after;
  ASSERT_TRUE(Controller().GetFrameBounds(framed.index, after));
  EXPECT_EQ(after.Width(), before.Width() + 1000);
  EXPECT_EQ(after.Height(), before.Height() + 500);
}

constexpr std::int32_t kEventBeforeInplaceClient = 32;

// A verb run by name lets go of the engine's first button, tells the
// container before the object runs, and an automatic link takes its
// source's picture once the verb ran; a manual one keeps its own.
TEST_F(OleFrameObjectsTest, AVerbLetsGoOfTheButtonTellsTheContainerFirstAndAnAutomaticLinkTakesItsSourcesPicture) {
  // Links: the source file changes under them, then each runs its hide verb.
  const std::string path = home_.folder() + "/verb.bin";
  const std::u16string file(path.begin(), path.end());
  for (const std::int32_t automatic : {1, 0}) {
    const std::u16string n = automatic ? u"1" : u"0";
    ASSERT_TRUE(WriteObjectFile(SavedObject(0x00102030, u"first" + n), path));
    MacroValue& added = held_.emplace_back(Call(Objects(), u"AddFromFile", {Text(u"link" + n), Text(file), Long(1)}));
    ASSERT_EQ(added.Type(), platform::kMacroObject);
    platform::IUvraObject& link = *added.payload.object;
    PutLong(link, u"AutoUpdate", automatic);
    COvClientItem* item = ItemOf(link);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(PictureColour(*item), 0x00102030u);
    ASSERT_TRUE(WriteObjectFile(SavedObject(0x00405060, u"second" + n), path));
    EXPECT_EQ(Call(link, u"DoVerb", {Long(platform::OLEIVERB_HIDE)}).ToLong(), 0) << automatic;
    EXPECT_EQ(PictureColour(*item), automatic ? 0x00405060u : 0x00102030u) << automatic;
    // The source edited where it runs, then closed saving: its file holds the edit.
    ASSERT_TRUE(Server(*item)) << "the source runs";
    Server(*item)->Edit(0x00708090 + automatic);
    ASSERT_EQ(item->object_->Close(platform::OLECLOSE_SAVEIFDIRTY), platform::S_OK);
    MacroValue& reread = held_.emplace_back(Call(Objects(), u"AddFromFile", {Text(u"again" + n), Text(file)}));
    ASSERT_EQ(reread.Type(), platform::kMacroObject);
    EXPECT_EQ(Server(*ItemOf(*reread.payload.object))->Colour(), 0x00708090u + automatic) << automatic;
  }

  // The engine's press let go of when a verb runs.
  Framed framed;
  ASSERT_TRUE(AddFramed(framed));
  CTileSheet* sheet = control_->GetTileManager()->ActivePane()->GetSheet();
  ASSERT_NE(sheet, nullptr);
  const platform::WindowPoint at = CaretPoint();
  platform::SendMessage(sheet->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::PointToLParam(at));
  CEditMouse* mouse = control_->GetEditPublic()->GetMouse();
  ASSERT_TRUE(mouse && mouse->IsButtonDown(1)) << "the press reached the engine";
  sink_.events.clear();
  EXPECT_EQ(Call(*framed.object, u"DoVerb", {Long(0)}).ToLong(), 0);
  EXPECT_FALSE(mouse->IsButtonDown(1));
  EXPECT_EQ(std::count_if(sink_.events.begin(), sink_.events.end(),
                          [](const auto& e) { return e.dispid == kEventBeforeInplaceClient; }),
            1);
}

TEST_F(OleFrameObjectsTest, OnlyVerbsFromZeroCountAndAnUnnamedOneIsListedEmpty) {
  // The class's registry lists verbs -6 to 2; verb 2 has no name.
  const std::string verbs = "CLSID\\" + platform::GuidToString(to::kObjectClsid) + "\\Verb\\";
  std::vector<std::pair<std::string, std::string>> keys;
  for (int n = -6; n <= -2; ++n) keys.push_back({verbs + std::to_string(n), "Hidden" + std::to_string(-n) + ",0,0"});
  keys.push_back({verbs + "2", ",0,2"});
  RegisterKeys(keys);
  platform::IUvraObject* object = Add(u"one", u"Mavo.TestObject.1");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(Get(*object, u"VerbCount").ToLong(), 3);
  const MacroValue& names = held_.emplace_back(Get(*object, u"Verbs"));
  ASSERT_EQ(names.Type(), platform::kMacroArray);
  std::vector<std::u16string> listed;
  for (std::uint32_t i = 0; i < platform::MacroArrayCount(names); ++i) {
    listed.push_back(TextOf(static_cast<const MacroValue&>(automation::MacroArray::InOrder(names, i))));
  }
  EXPECT_EQ(listed, (std::vector<std::u16string>{u"&Edit", u"&Open", u""}));
  // Index 1 is verb 0, index 3 the unnamed verb 2.
  COvClientItem* item = ItemOf(*object);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(Call(*object, u"DoVerb", {Long(1)}).ToLong(), 0);
  EXPECT_EQ(Server(*item)->LastVerb(), 0);
  // The server is asked for verb 2 and refuses it.
  EXPECT_EQ(Call(*object, u"DoVerb", {Long(3)}).ToLong(), 0x1011454);
  EXPECT_EQ(Server(*item)->LastVerb(), 2);
}

TEST_F(OleFrameObjectsTest, CanFileLinkAsksTheFilesClassForALocalServerAnOlderProtocolServerOrWhatItIsTreatedAs) {
  RegisterFileType("lsv", "Mavo.LocalServed", 1);
  RegisterKeys({{ClassKey(1) + "\\LocalServer32", "served"}});
  RegisterFileType("old", "Mavo.OldServed", 2);
  RegisterKeys({{ClassKey(2) + "\\ProgID", "Mavo.OldServed"}, {"Mavo.OldServed\\protocol\\StdFileEditing\\server", "old"}});
  RegisterFileType("inp", "Mavo.InProcess", 3);
  RegisterKeys({{ClassKey(3) + "\\InprocServer32", "lib.so"}, {ClassKey(3) + "\\ProgID", "Mavo.InProcess"}});
  // Two chains of classes each treated as the next; a local server at the
  // end of five steps, and at the end of six.
  RegisterFileType("ca", "Mavo.ChainA", 10);
  RegisterFileType("cb", "Mavo.ChainB", 20);
  for (const auto& [first, steps] : {std::pair{10u, 5u}, std::pair{20u, 6u}}) {
    for (std::uint32_t i = 0; i < steps; ++i) {
      RegisterKeys({{ClassKey(first + i) + "\\TreatAs",
                     platform::GuidToString(platform::CLSID{0x7A3C0000u + first + i + 1, 0x11, 0x22, {1, 2, 3, 4, 5, 6, 7, 8}})}});
    }
    RegisterKeys({{ClassKey(first + steps) + "\\LocalServer32", "served"}});
  }
  // A compound file of the test server's class: in process only.
  const std::string object = home_.folder() + "/object.bin";
  ASSERT_TRUE(WriteClassFile(object));
  const std::pair<std::string, bool> cases[] = {
      {"a.lsv", true}, {"A.LSV", true}, {"a.old", true},  {"a.inp", false}, {"a.ca", true},
      {"a.cb", false}, {"a.zzz", false}, {"noextension", false}, {object, false},
  };
  for (const auto& [name, linkable] : cases) {
    EXPECT_EQ(Call(Objects(), u"CanFileLink", {Text(std::u16string(name.begin(), name.end()))}).ToBool(), linkable)
        << name;
  }
}

// The operation checks know an embedded object: code 28 is its own and a
// box's refusal, and a blank object cannot be arranged (code 16).
TEST_F(OleFrameObjectsTest, TheChecksKnowAnObjectAndItsBlankness) {
  platform::IUvraObject* box = AddBox();
  ASSERT_NE(box, nullptr);
  platform::IUvraObject* object = Add(u"one", u"Mavo.TestObject.1");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(Call(*object, u"IsSelectable", {Long(28)}).ToLong(), 0);
  EXPECT_EQ(Call(*box, u"IsSelectable", {Long(28)}).ToLong(), 0x010113CF);

  platform::IUvraObject& selected = Selections();
  Call(*object, u"Select");
  ASSERT_EQ(Get(selected, u"Count").ToLong(), 1);
  EXPECT_EQ(Call(selected, u"IsExecutable", {Long(28)}).ToLong(), 0);
  EXPECT_EQ(Call(selected, u"IsExecutable", {Long(16)}).ToLong(), 0);
  COvClientItem* item = ItemOf(*object);
  ASSERT_NE(item, nullptr);

  // The server let go and nothing kept of it: a blank object.
  item->ReleaseObject();
  item->picture_ = platform::StgMedium{};
  ASSERT_TRUE(item->IsBlank());
  EXPECT_EQ(Call(selected, u"IsExecutable", {Long(16)}).ToLong(), 0x010113D3);
  EXPECT_EQ(Call(*box, u"IsSelectable", {Long(16)}).ToLong(), 0x010113D3);
}

// After a save the object is saved into its storage again, and an extent its
// server changed meanwhile becomes its data size, the frame scaled with it.
TEST_F(OleFrameObjectsTest, AfterASaveAnObjectsNewExtentBecomesItsDataSize) {
  Framed framed;
  ASSERT_TRUE(AddFramed(framed));
  ASSERT_EQ(Call(*framed.object, u"DoVerb", {Long(0)}).ToLong(), 0);
  const std::int32_t width = framed.item->DataWidth();
  const std::int32_t height = framed.item->DataHeight();
  ASSERT_GT(width, 0);
  ASSERT_GT(height, 0);
  std::int32_t frameWidth = 0, frameHeight = 0;
  ASSERT_TRUE(Frames().GetFrameSize(framed.index, frameWidth, frameHeight));
  const int saves = framed.server->SaveCount();
  framed.server->SetObjectExtent(width * 2, height * 3);
  EXPECT_EQ(framed.item->RefreshExtentAfterSave(), platform::S_OK);
  EXPECT_EQ(framed.server->SaveCount(), saves + 1);
  EXPECT_EQ(framed.item->DataWidth(), width * 2);
  EXPECT_EQ(framed.item->DataHeight(), height * 3);
  std::int32_t newWidth = 0, newHeight = 0;
  ASSERT_TRUE(Frames().GetFrameSize(framed.index, newWidth, newHeight));
  EXPECT_NEAR(newWidth, frameWidth * 2, 2);
  EXPECT_NEAR(newHeight, frameHeight * 3, 2);
  EXPECT_FALSE(framed.item->IsBlankObject()) << "saved now";
}

// An object made and closed by its server before anything was ever saved of
// it holds nothing the user made: its frame and anchor leave the document.
// One its server saved on the way out stays, and is no blank object.
TEST_F(OleFrameObjectsTest, AnObjectClosedBeforeItWasEverSavedLeavesTheDocument) {
  const struct {
    const char* what;
    bool savedFirst;
  } cases[] = {{"closed unsaved", false}, {"saved as it closed", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Framed framed;
    ASSERT_TRUE(AddFramed(framed, c.savedFirst ? u"kept" : u"dropped"));
    const std::int32_t frames = Frames().TotalFrameCount();
    const std::int32_t objects = Get(Objects(), u"Count").ToLong();
    EXPECT_TRUE(framed.item->IsBlankObject()) << "made and never saved";
    ASSERT_EQ(Call(*framed.object, u"DoVerb", {Long(0)}).ToLong(), 0);
    if (c.savedFirst) framed.server->Edit(0x00FF00);
    ASSERT_TRUE(framed.item->object_);
    EXPECT_EQ(framed.item->object_->Close(c.savedFirst ? platform::OLECLOSE_SAVEIFDIRTY : platform::OLECLOSE_NOSAVE),
              platform::S_OK);
    Pump();
    EXPECT_EQ(Frames().TotalFrameCount(), c.savedFirst ? frames : frames - 1);
    EXPECT_EQ(Get(Objects(), u"Count").ToLong(), c.savedFirst ? objects : objects - 1);
    if (c.savedFirst) {
      EXPECT_FALSE(framed.item->IsBlankObject());
      EXPECT_GE(framed.server->SaveCount(), 1);
    }
  }
}

// An object the user opened in its server's own window may hold changes its
// stored copy lacks: frames are not copied or cut until that window closes.
TEST_F(OleFrameObjectsTest, FramesAreNotCopiedWhileAnObjectIsOpenInItsServersWindow) {
  platform::IUvraObject* box = AddBox();
  ASSERT_NE(box, nullptr);
  Framed framed;
  ASSERT_TRUE(AddFramed(framed));
  platform::IUvraObject* object = framed.object;
  COvClientItem* item = framed.item;
  platform::ComPtr<to::ITestObject> server = Server(*item);
  ASSERT_TRUE(server);
  platform::IUvraObject& selected = Selections();
  const std::int32_t frames = Frames().TotalFrameCount();

  // Verb 0 is the open verb: the server shows the object in its window.
  ASSERT_EQ(Call(*object, u"DoVerb", {Long(0)}).ToLong(), 0);
  ASSERT_TRUE(server->OwnWindowShown());
  EXPECT_EQ(item->State(), 2);
  struct Case {
    const char16_t* member;
    std::int32_t answer;
  };
  // Copy names the open object; a cut only fails.
  const Case cases[] = {{u"Copy", 0x01011451}, {u"Cut", 0x0101000A}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member, c.member + 3));
    Call(*object, u"Select");
    ASSERT_EQ(Get(selected, u"Count").ToLong(), 1);
    EXPECT_EQ(Call(selected, c.member).ToLong(), c.answer);
    EXPECT_EQ(Frames().TotalFrameCount(), frames);
  }

  // The user closes the server's window: the object is only loaded again.
  server->CloseOwnWindow();
  EXPECT_EQ(item->State(), 1);
  Call(*object, u"Select");
  EXPECT_EQ(Call(selected, u"Copy").ToLong(), 0);
  Call(*box, u"Select");
  EXPECT_EQ(Call(selected, u"Cut").ToLong(), 0);
  EXPECT_EQ(Frames().TotalFrameCount(), frames - 1);
}

// One object's frame dragged out to another program goes as the object's
// server would offer it, with the frame fragment beside: the object's own
// descriptor (its class, its frame's size, where the drag holds it), no
// bare one of the frames' extent.
TEST_F(OleFrameObjectsTest, AnObjectsFrameDraggedOutOffersTheObjectsOwnDataBesideTheFrame) {
  Framed framed;
  ASSERT_TRUE(AddFramed(framed));
  CFrameController& frames = *CFrameController::Of(control_->GetEditPublic()->GetFrameController());
  frames.GetSelection().Clear();
  ASSERT_TRUE(frames.GetSelection().Select(framed.index));
  platform::WindowRect r{};
  ASSERT_TRUE(frames.GetFrameBounds(framed.index, r));
  const platform::HWND other = ElsewhereTarget::MakeWindow();
  ASSERT_TRUE(other);
  auto* target = new ElsewhereTarget(platform::DROPEFFECT_COPY);
  ASSERT_EQ(platform::RegisterDragDrop(other, target), platform::S_OK);
  ElsewhereTarget::QueueDropOn(other);
  ASSERT_TRUE(frames.DragSelection(platform::WindowPoint{r.left + 700, r.top + 400}));
  ASSERT_NE(target->Dropped(), nullptr);
  platform::IDataObject& data = *target->Dropped();

  std::vector<std::uint16_t> offered;
  for (const platform::FormatEtc& f : data.EnumFormatEtc()) offered.push_back(f.format);
  struct Format {
    const char* what;
    const char16_t* name;
  };
  for (const Format& f : {Format{"frames", u"Mavo枠オブジェクト"}, Format{"object", u"Embed Source"},
                          Format{"descriptor", u"Object Descriptor"}}) {
    EXPECT_NE(std::find(offered.begin(), offered.end(), platform::RegisterClipboardFormat(f.name)), offered.end())
        << f.what;
  }
  platform::FormatEtc asked;
  asked.format = platform::RegisterClipboardFormat(u"Object Descriptor");
  asked.tymed = platform::TYMED_HGLOBAL;
  platform::StgMedium medium;
  ASSERT_EQ(data.GetData(asked, &medium), platform::S_OK);
  ObjectDescriptor descriptor;
  ASSERT_TRUE(ReadObjectDescriptor(medium.global, descriptor));
  EXPECT_EQ(descriptor.clsid, to::kObjectClsid);
  EXPECT_EQ(descriptor.userType, u"Mavo Test Object");
  EXPECT_EQ(descriptor.sizeX, r.right - r.left);
  EXPECT_EQ(descriptor.sizeY, r.bottom - r.top);
  EXPECT_EQ(descriptor.positionX, 700);
  EXPECT_EQ(descriptor.positionY, 400);
  // The object's data: its server's storage, which loads as the object.
  asked.format = platform::RegisterClipboardFormat(u"Embed Source");
  asked.tymed = platform::TYMED_ISTORAGE;
  platform::StgMedium embedded;
  ASSERT_EQ(data.GetData(asked, &embedded), platform::S_OK);
  ASSERT_NE(embedded.storage, nullptr);
  platform::CLSID stored{};
  ASSERT_EQ(platform::ReadClassStg(*embedded.storage, stored), platform::S_OK);
  EXPECT_EQ(stored, to::kObjectClsid);
  EXPECT_EQ(Frames().TotalFrameCount(), 1) << "a copy leaves the frame";
  ASSERT_EQ(platform::RevokeDragDrop(other), platform::S_OK);
  target->Release();
  platform::DestroyWindow(other);
}

// An object's frame is zoomed by percentages of its data size: with D the
// data size, P the presented size and F the frame's, a size is D x % x F /
// (P x 100) and a percentage P x size x 100 / (D x F). A presented size of
// 0 cannot be divided by: the conversion is refused.
TEST_F(OleFrameObjectsTest, AnObjectIsZoomedByPercentagesOfItsDataSize) {
  Framed framed;
  ASSERT_TRUE(AddFramed(framed));
  COelFrameInfo* item = framed.item;
  const std::int32_t index = framed.index;
  const std::int64_t d = item->DataWidth(), dh = item->DataHeight();
  const std::int64_t f = Frames().GetWidth(index), fh = Frames().GetHeight(index);
  ASSERT_GT(d * dh * f * fh, 0);
  item->SetPresentationSize(static_cast<std::int32_t>(2 * d), static_cast<std::int32_t>(dh));
  std::int32_t w = 0, h = 0;
  ASSERT_TRUE(Controller().PercentToSize(index, w, h, 200, 50));
  EXPECT_EQ(w, d * 200 * f / (2 * d * 100));
  EXPECT_EQ(h, dh * 50 * fh / (dh * 100));
  std::int32_t wp = 0, hp = 0;
  ASSERT_TRUE(Controller().ScaleToPercent(index, 300, 200, wp, hp));
  EXPECT_EQ(wp, 2 * d * 300 * 100 / (d * f));
  EXPECT_EQ(hp, dh * 200 * 100 / (dh * fh));
  EXPECT_FALSE(Controller().PercentToSize(-1, w, h, 200, 50));

  item->SetPresentationSize(0, 0);
  EXPECT_FALSE(Controller().PercentToSize(index, w, h, 100, 100));
}

// An object selected alone, its bottom-right handle dragged into it with the
// pointer: a corner of an object keeps its proportions, the object becomes
// smaller with the opposite corner in place, and its picture is shown at
// the new size.
TEST_F(OleFrameObjectsTest, ACornerHandleDraggedIntoAnObjectMakesItAndItsPictureSmaller) {
  Framed framed;
  ASSERT_TRUE(AddFramed(framed));
  COelFrameInfo* item = framed.item;
  const std::int32_t index = framed.index;
  ASSERT_EQ(control_->SetEditMode(1), 1);
  Controller().EndFrameSelection();
  ASSERT_TRUE(Controller().GetSelection().Select(index));
  constexpr std::int32_t kFrameEditing = 6;
  ASSERT_EQ(control_->SetEditMode(kFrameEditing), 1);
  Pump();
  platform::WindowRect before{};
  ASSERT_TRUE(Controller().GetFrameBounds(index, before));
  const std::int32_t width = Frames().GetWidth(index);
  const std::int32_t height = Frames().GetHeight(index);
  const std::int32_t h = Frames().GetHOffset(index);
  const std::int32_t v = Frames().GetVOffset(index);
  ASSERT_EQ(item->PresentationWidth(), width);
  ASSERT_EQ(item->PresentationHeight(), height);

  CTileSheet* sheet = control_->GetTileManager()->ActivePane()->GetSheet();
  ASSERT_NE(sheet, nullptr);
  const platform::WindowPoint corner = sheet->PageToClient(DrawHint{0, 0}, before.right, before.bottom);
  const platform::WindowPoint onHandle{corner.x - 2, corner.y - 2};
  const auto send = [&](std::uint32_t message, std::uint32_t keys, platform::WindowPoint p) {
    platform::SendMessage(sheet->Window(), message, keys, platform::PointToLParam(p));
  };
  send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, onHandle);
  send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, {onHandle.x - 15, onHandle.y - 8});
  send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, {onHandle.x - 30, onHandle.y - 15});
  send(platform::WM_LBUTTONUP, 0, {onHandle.x - 30, onHandle.y - 15});
  Pump();

  const std::int32_t newWidth = Frames().GetWidth(index);
  const std::int32_t newHeight = Frames().GetHeight(index);
  EXPECT_LT(newWidth, width);
  EXPECT_LT(newHeight, height);
  EXPECT_EQ(Frames().GetHOffset(index), h) << "the opposite corner stays";
  EXPECT_EQ(Frames().GetVOffset(index), v);
  EXPECT_EQ(item->PresentationWidth(), newWidth);
  EXPECT_EQ(item->PresentationHeight(), newHeight);
}

// Opening a selected object's frame runs its primary verb and records it; a verb the object refuses is put to the host, whose
// answers 13 and 19 ask it for a job.
TEST_F(OleFrameObjectsTest, OpeningAnObjectsFrameRunsItsVerbAndARefusalAsksTheHost) {
  constexpr std::int32_t kDemandJob = 30;
  Framed framed;
  ASSERT_TRUE(AddFramed(framed));
  ASSERT_EQ(control_->SetEditMode(1), 1);
  Controller().EndFrameSelection();
  ASSERT_TRUE(Controller().GetSelection().Select(framed.index));
  constexpr std::int32_t kFrameEditing = 6;
  ASSERT_EQ(control_->SetEditMode(kFrameEditing), 1);
  Pump();
  // What a double click on the selected frame asks of the frames.
  const auto doubleClick = [&] {
    static_cast<void>(Controller().OpenSelected());  // the server and the events tell
    Pump();
  };
  const auto eventsOf = [&](std::int32_t dispid) {
    std::vector<std::string> out;
    for (const auto& e : sink_.events) {
      if (e.dispid == dispid && !e.args.empty()) out.push_back(e.args[0]);
    }
    return out;
  };

  control_->SetMacroRecording(true);
  sink_.events.clear();
  doubleClick();
  control_->SetMacroRecording(false);
  EXPECT_EQ(Server(*framed.item)->LastVerb(), platform::OLEIVERB_PRIMARY);
  EXPECT_EQ(eventsOf(kEventMacroRecord), (std::vector<std::string>{"i4:854"}));
  EXPECT_TRUE(eventsOf(kEventInquireInstruction).empty());

  // A static object runs no verb: the host is asked with its code.
  framed.item->type_ = ItemType::kStatic;
  struct Case {
    std::int32_t answer;
    std::vector<std::string> jobs;
  };
  for (const Case& c : {Case{13, {"i4:1"}}, Case{19, {"i4:2"}}, Case{4, {}}}) {
    sink_.answer = [this, answer = c.answer](std::int32_t dispid, platform::MacroValueRecord*) {
      if (dispid == kEventInquireInstruction) control_->SetInquireInstructionResult(answer);
    };
    control_->SetMacroRecording(true);
    sink_.events.clear();
    doubleClick();
    control_->SetMacroRecording(false);
    EXPECT_EQ(eventsOf(kEventInquireInstruction), (std::vector<std::string>{"i4:" + std::to_string(0x01011452)}))
        << c.answer;
    EXPECT_EQ(eventsOf(kDemandJob), c.jobs) << c.answer;
    EXPECT_TRUE(eventsOf(kEventMacroRecord).empty()) << c.answer;
    platform::AdvanceClockForTests(1000);
  }
  sink_.answer = nullptr;
  framed.item->type_ = ItemType::kEmbedded;
}

// IOleObject.Zoom: the presentation becomes the percentages of the data
// size and the frame follows it; for a turned object the frame's sides take
// each other's factor. A zoom to nothing leaves the object as it was.
TEST_F(OleFrameObjectsTest, ZoomShowsAnObjectAtPercentagesOfItsDataSizeAndItsFrameFollows) {
  Framed framed;
  ASSERT_TRUE(AddFramed(framed));
  platform::IUvraObject* object = framed.object;
  COelFrameInfo* item = framed.item;
  const std::int32_t index = framed.index;
  ASSERT_EQ(item->DataWidth(), 3000);
  ASSERT_EQ(item->DataHeight(), 1500);
  ASSERT_EQ(Frames().GetWidth(index), 3000);
  ASSERT_EQ(Frames().GetHeight(index), 1500);
  const struct {
    const char* what;
    bool turned;
    std::int32_t widthPercent, heightPercent;
    std::int32_t frameWidth, frameHeight, presentedWidth, presentedHeight;
  } cases[] = {
      {"twice as wide, half as high", false, 200, 50, 6000, 750, 6000, 750},
      // Presented at 6000 x 750, a turned object's 100% is half its frame's
      // width factor and twice its height factor, exchanged.
      {"turned", true, 100, 100, 12000, 375, 12000, 375},
      {"to nothing", false, 0, 100, 12000, 375, 12000, 375},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    item->SetTurned(c.turned);
    Call(*object, u"Zoom", {Long(c.widthPercent), Long(c.heightPercent)});
    EXPECT_EQ(Frames().GetWidth(index), c.frameWidth);
    EXPECT_EQ(Frames().GetHeight(index), c.frameHeight);
    EXPECT_EQ(item->PresentationWidth(), c.presentedWidth);
    EXPECT_EQ(item->PresentationHeight(), c.presentedHeight);
  }
  item->SetTurned(false);
}

TEST_F(OleFrameObjectsTest, TheSourceAddressComesBackWithUndoAndOnlyHandedOutBlocksBecomeAClickableMap) {
  platform::IUvraObject* object = Add(u"a", u"Mavo.TestObject.1");
  platform::IUvraObject* other = Add(u"b", u"Mavo.TestObject.1");
  ASSERT_NE(object, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(Get(*object, u"xovSourceURL").Type(), platform::kMacroEmpty);
  PutText(*object, u"xovSourceURL", u"http://first/");
  PutLong(*object, u"xovFileNameStatus", 7);
  PutText(*object, u"xovSourceURL", u"http://second/");
  EXPECT_EQ(TextOf(Get(*object, u"xovSourceURL")), u"http://second/");
  EXPECT_EQ(Get(*object, u"xovFileNameStatus").ToLong(), 7);
  Call(*control_->GetDocument()->GetDispatch(), u"Undo");
  EXPECT_EQ(TextOf(Get(*object, u"xovSourceURL")), u"http://first/");
  EXPECT_EQ(Get(*object, u"xovFileNameStatus").ToLong(), 7);
  EXPECT_FALSE(Get(*object, u"xovEnableHyperlink").ToBool());

  // A map of one entry, its length word first.
  std::vector<std::uint8_t> map(40, 0);
  map[0] = 40;
  auto* frame = dynamic_cast<CEmbedFrame*>(Frames().GetFrame(Get(*object, u"FrameID").ToLong()));
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->SetClickableMap(map));
  EXPECT_EQ(Get(*other, u"xovClickableMap").ToLong(), 0);
  const std::int32_t handed = Get(*object, u"xovClickableMap").ToLong();
  ASSERT_NE(handed, 0);
  const auto* otherFrame = dynamic_cast<CEmbedFrame*>(Frames().GetFrame(Get(*other, u"FrameID").ToLong()));
  ASSERT_NE(otherFrame, nullptr);

  // A number the control never handed out is no block: nothing is copied.
  static_cast<void>(control_->TakeLastError());
  for (std::int32_t made : {handed + 1000, 0x7FFF0000, -4}) {
    PutLong(*other, u"xovClickableMap", made);
    EXPECT_EQ(control_->TakeLastError(), 0x01010001);
    EXPECT_FALSE(otherFrame->Map().HasBlock());
  }
  // A handed-out block whose length word runs past it is not copied either.
  std::vector<std::uint8_t> overrun(16, 0);
  overrun[0] = 200;
  PutLong(*other, u"xovClickableMap", static_cast<std::int32_t>(control_->HandedBlocks().HandOut(overrun)));
  EXPECT_EQ(control_->TakeLastError(), 0x01010001);
  EXPECT_FALSE(otherFrame->Map().HasBlock());

  PutLong(*other, u"xovClickableMap", handed);
  EXPECT_EQ(control_->TakeLastError(), 0);
  EXPECT_EQ(otherFrame->Map().Block(), map);
  PutLong(*other, u"xovClickableMap", 0);
  EXPECT_FALSE(otherFrame->Map().HasBlock());

  // The snapshot is a block the control keeps, found by its number.
  const std::int32_t snapshot = Call(*object, u"GetSnapShot").ToLong();
  ASSERT_NE(snapshot, 0);
  const std::vector<std::uint8_t>* block = control_->HandedBlocks().Find(static_cast<std::uint32_t>(snapshot));
  ASSERT_NE(block, nullptr);
  EXPECT_FALSE(block->empty());
}

// An object's frame moved into the text by __SetAlignment keeps its one
// anchor: the old one goes, the new one stands in the text where the frame
// stood, and the text holds nothing more and nothing less than before.
// One undo brings the old kind and anchor back.
TEST_F(OleFrameObjectsTest, AnObjectMovedIntoTheTextKeepsItsOneAnchorAndUndoTakesTheMoveBack) {
  const struct {
    std::int32_t from;  // the setup's Type the object is made with
    const char* what;
  } cases[] = {{2, "from its line"}, {3, "from the page"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MacroValue& setup = Hold();
    ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"FrameSetup", setup), platform::S_OK);
    PutLong(*setup.payload.object, u"Type", c.from);
    Framed f;
    ASSERT_TRUE(AddFramed(f));
    ASSERT_EQ(Frames().GetPlacementType(f.index), c.from - 1);
    const std::u16string text = testing::MainTextOf(*control_);
    const std::vector<std::int32_t> anchors = testing::AnchorsOf(*control_, f.index);
    ASSERT_EQ(anchors.size(), 1u);

    const MacroValue done = Call(*f.object, u"__SetAlignment", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(done.ToLong(), 0);
    EXPECT_EQ(Get(*f.object, u"Type").ToLong(), 1);
    EXPECT_EQ(Frames().GetPlacementType(f.index), 0);
    // The frame stood at the line's start: its anchor goes in before the text there.
    EXPECT_EQ(testing::AnchorsOf(*control_, f.index), std::vector<std::int32_t>{0}) << "the frame keeps one anchor";
    const std::u16string moved = testing::MainTextOf(*control_);
    EXPECT_EQ(moved.size(), text.size()) << "the anchor moved, nothing else changed";
    EXPECT_EQ(moved.substr(moved.size() - 6), u"abcdef");
    EXPECT_NE(ItemOf(*f.object), nullptr) << "the object keeps its frame";

    Call(*control_->GetDocument()->GetDispatch(), u"Undo");
    EXPECT_EQ(Frames().GetPlacementType(f.index), c.from - 1);
    EXPECT_EQ(testing::AnchorsOf(*control_, f.index), anchors);
    EXPECT_EQ(testing::MainTextOf(*control_), text);
    EXPECT_TRUE(Call(*f.object, u"Delete").ToBool());
  }
}

// A control whose content aspect forbids its user interface runs no verb
// that would bring one up; one whose status cannot be read runs none at all.
TEST_F(OleFrameObjectsTest, AControlThatMayNotTakeItsUserInterfaceRunsOnlyVerbsThatBringNone) {
  Framed framed;
  ASSERT_TRUE(AddFramed(framed, u"two", u"Mavo.TestControl.1"));
  platform::IUvraObject* control = framed.object;
  platform::ComPtr<to::ITestObject> server = framed.server;
  Pump();
  const std::string misc = "CLSID\\" + platform::GuidToString(to::kControlClsid) + "\\MiscStatus";
  // Each case's verb differs from the one run before it.
  const VerbCase cases[] = {
      {"131072", platform::OLEIVERB_INPLACEACTIVATE, platform::OLEIVERB_INPLACEACTIVATE},
      {"131072", platform::OLEIVERB_PRIMARY, platform::OLEIVERB_PRIMARY},
      {"147456", platform::OLEIVERB_INPLACEACTIVATE, kNoVerb},
      {"147456", -7, -7},
      {"147456", platform::OLEIVERB_PRIMARY, kNoVerb},
      {"147456", 1, 1},
      {"not a number", platform::OLEIVERB_PRIMARY, kNoVerb},
  };
  for (const VerbCase& c : cases) {
    SCOPED_TRACE(std::string(c.status) + " " + std::to_string(c.verb));
    ExpectVerbRuns(framed, to::kControlClsid, c);
  }
  // By name from a script, whose -5 asks for the primary verb.
  RegisterKeys({{misc, "147456"}, {misc + "\\1", "147456"}});
  EXPECT_EQ(Call(*control, u"DoVerb", {Long(-5)}).ToLong(), 0);
  EXPECT_EQ(server->LastVerb(), 1);
  RegisterKeys({{misc, "131072"}, {misc + "\\1", "131072"}});
  EXPECT_EQ(Call(*control, u"DoVerb", {Long(-5)}).ToLong(), 0);
  EXPECT_EQ(server->LastVerb(), platform::OLEIVERB_PRIMARY);
}


// A control of the maker's own kind is asked for its private answers: while
// they are idle it takes a verb that brings up its user interface even when
// the registry's status would forbid one; while it is busy, holds work open
// (status 1) or names its work, such a verb runs nothing. The object is
// asked for the interface once, and its frame notes that it answers it; a
// control of another kind is noted as not answering and goes by its status.
TEST_F(OleFrameObjectsTest, AControlOfTheMakersKindTakesItsUserInterfaceOnlyWhileItsPrivateAnswersAreIdle) {
  Framed framed;
  ASSERT_TRUE(AddFramed(framed, u"own", u"Mavo.TestPrivateControl.1"));
  platform::IUvraObject* control = framed.object;
  COelFrameInfo* item = framed.item;
  platform::ComPtr<to::ITestObject> server = framed.server;
  platform::ComPtr<to::IPrivateControlTest> own;
  ASSERT_EQ(server->QueryInterface(to::IPrivateControlTest::kIid, own.PutVoid()), platform::S_OK);
  Pump();
  struct Case {
    bool busy;
    std::int32_t status;
    const char16_t* name;
    VerbCase verb;
  };
  // Each case's verb differs from the one run before it.
  const Case cases[] = {
      {false, 0, u"", {"131457", platform::OLEIVERB_PRIMARY, platform::OLEIVERB_PRIMARY}},
      {false, 2, u"", {"147841", platform::OLEIVERB_INPLACEACTIVATE, platform::OLEIVERB_INPLACEACTIVATE}},
      {true, 0, u"", {"131457", platform::OLEIVERB_PRIMARY, kNoVerb}},
      {false, 1, u"", {"131457", platform::OLEIVERB_PRIMARY, kNoVerb}},
      {false, 0, u"letter", {"131457", platform::OLEIVERB_PRIMARY, kNoVerb}},
      {true, 1, u"letter", {"131457", 1, 1}},
      {true, 0, u"", {"131457", -7, -7}},
      {false, 0, u"", {"147841", platform::OLEIVERB_PRIMARY, platform::OLEIVERB_PRIMARY}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.verb.status) + " " + std::to_string(c.verb.verb) + (c.busy ? " busy " : " ") +
                 std::to_string(c.status));
    own->SetPrivateState(c.busy, c.status, c.name);
    ExpectVerbRuns(framed, to::kPrivateControlClsid, c.verb);
  }
  // By name from a script, whose -1 asks for the primary verb.
  ASSERT_TRUE(item->DoVerb(1));
  own->SetPrivateState(false, 0, u"letter");
  EXPECT_EQ(Call(*control, u"DoVerb", {Long(-1)}).ToLong(), 0);
  EXPECT_EQ(server->LastVerb(), 1);
  own->SetPrivateState(false, 0, u"");
  EXPECT_EQ(Call(*control, u"DoVerb", {Long(-1)}).ToLong(), 0);
  EXPECT_EQ(server->LastVerb(), platform::OLEIVERB_PRIMARY);

  EXPECT_EQ(own->PrivateQueries(), 1);
  const auto* frame = dynamic_cast<const CEmbedFrame*>(Frames().GetFrame(Get(*control, u"FrameID").ToLong()));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->PrivateInterfaceNote(), 2);
  platform::IUvraObject* other = Add(u"other", u"Mavo.TestControl.1");
  ASSERT_NE(other, nullptr);
  const auto* otherFrame = dynamic_cast<const CEmbedFrame*>(Frames().GetFrame(Get(*other, u"FrameID").ToLong()));
  ASSERT_NE(otherFrame, nullptr);
  EXPECT_EQ(otherFrame->PrivateInterfaceNote(), 1);

  // Saved and opened again: the old control is let go, its private
  // interface before it is closed, and the loaded frames note anew which
  // object answers it.
  EXPECT_GT(own->PrivateReferences(), 0);
  const std::string saved = home_.folder() + "/private.omd";
  const std::u16string savedName(saved.begin(), saved.end());
  ASSERT_EQ(Call(*control_->GetDocument()->GetDispatch(), u"SaveAs", {Text(savedName)}).ToLong(), 0);
  ASSERT_EQ(Call(*control_->GetDocument()->GetDispatch(), u"Load", {Text(savedName)}).ToLong(), 0);
  EXPECT_EQ(own->PrivateReferences(), 0);
  EXPECT_FALSE(own->PrivateHeldAtClose());
  std::vector<std::int32_t> notes;
  COelFrameInfo* loaded = nullptr;
  for (std::int32_t i = 0; i < Frames().FrameCount(); ++i) {
    const auto* f = dynamic_cast<const CEmbedFrame*>(Frames().GetFrame(i));
    if (!f) continue;
    notes.push_back(f->PrivateInterfaceNote());
    auto* found = dynamic_cast<COelFrameInfo*>(control_->GetClientDoc()->FindItem(
        static_cast<std::uint32_t>(f->ClientItemNumber())));
    if (f->PrivateInterfaceNote() == 2) loaded = found;
  }
  EXPECT_EQ(notes, (std::vector<std::int32_t>{2, 1}));
  ASSERT_NE(loaded, nullptr);
  platform::ComPtr<to::IPrivateControlTest> again;
  ASSERT_TRUE(loaded->object_);
  ASSERT_EQ(loaded->object_->QueryInterface(to::IPrivateControlTest::kIid, again.PutVoid()), platform::S_OK);
  EXPECT_EQ(again->PrivateQueries(), 1);
  // The release with a close does the same.
  EXPECT_GT(again->PrivateReferences(), 0);
  loaded->ReleaseObject(platform::OLECLOSE_NOSAVE);
  EXPECT_EQ(again->PrivateReferences(), 0);
  EXPECT_FALSE(again->PrivateHeldAtClose());
}

// A control composed anew on every resize takes its frame's size when a
// verb runs and when the server's update is asked for by name: its extent
// becomes the frame's, and the presentation the extent it then has; the
// update also stores the object again. An object without that status keeps
// its extent either way.
TEST_F(OleFrameObjectsTest, AControlComposedAnewOnResizeTakesItsFramesSizeOnAVerbAndOnAnUpdateFromTheServer) {
  struct Case {
    const char16_t* progId;
    bool recomposes;
  };
  for (const Case& c : {Case{u"Mavo.TestPrivateControl.1", true}, Case{u"Mavo.TestObject.1", false}}) {
    SCOPED_TRACE(std::string(c.progId, c.progId + std::char_traits<char16_t>::length(c.progId)));
    platform::IUvraObject* object = Add(c.recomposes ? u"composed" : u"plain", c.progId);
    ASSERT_NE(object, nullptr);
    auto* item = dynamic_cast<COelFrameInfo*>(ItemOf(*object));
    ASSERT_NE(item, nullptr);
    platform::ComPtr<to::ITestObject> server = Server(*item);
    ASSERT_TRUE(server);
    const std::int32_t index = Get(*object, u"FrameID").ToLong();
    std::int32_t naturalWidth = 0, naturalHeight = 0;
    ASSERT_EQ(item->object_->GetExtent(platform::DVASPECT_CONTENT, &naturalWidth, &naturalHeight), platform::S_OK);
    const auto extent = [&] {
      std::int32_t w = 0, h = 0;
      EXPECT_EQ(item->object_->GetExtent(platform::DVASPECT_CONTENT, &w, &h), platform::S_OK);
      return std::pair{w, h};
    };
    const auto bounds = [&] {
      Pump();
      platform::WindowRect r{};
      EXPECT_TRUE(Controller().GetFrameBounds(index, r));
      return std::pair{r.right - r.left, r.bottom - r.top};
    };

    PutLong(*object, u"Width", 40);
    PutLong(*object, u"Height", 25);
    const auto framed = bounds();
    ASSERT_NE(framed, std::pair(naturalWidth, naturalHeight));
    EXPECT_EQ(Call(*object, u"DoVerb", {Long(-1)}).ToLong(), 0);
    const auto afterVerb = c.recomposes ? framed : std::pair(naturalWidth, naturalHeight);
    EXPECT_EQ(extent(), afterVerb);
    if (c.recomposes) {
      EXPECT_EQ(item->PresentationWidth(), framed.first);
      EXPECT_EQ(item->PresentationHeight(), framed.second);
    }

    PutLong(*object, u"Height", 30);
    const auto taller = bounds();
    const int saves = server->SaveCount();
    Call(*object, u"UpdateFromServer");
    const auto afterUpdate = c.recomposes ? taller : std::pair(naturalWidth, naturalHeight);
    EXPECT_EQ(extent(), afterUpdate);
    EXPECT_GT(server->SaveCount(), saves);
    if (c.recomposes) {
      EXPECT_DOUBLE_EQ(Get(*object, u"PresWidth").ToDouble(), taller.first / 100.0);
      EXPECT_DOUBLE_EQ(Get(*object, u"PresHeight").ToDouble(), taller.second / 100.0);
    }
  }
}

}  // namespace
}  // namespace mavo::ovmavo

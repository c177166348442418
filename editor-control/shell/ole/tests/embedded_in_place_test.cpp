// An embedded object in a live control's document activates in place inside
// the control once the control's own container has activated it in place,
// and leaves again when it gives up its interface.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor-control/automation/macro_value.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/ole_client_item.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/rendering/print_job_list.h"
#include "editor-control/rendering/print_output.h"
#include "editor-control/shell/interfaces/control_container.h"
#include "editor-control/shell/interfaces/control_ids.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/recording_sink.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/shell/ole/tests/in_place_container.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/tile_manager.h"
#include "platform/chart/chart_server.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/test_object_server.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/makers/file_version.h"
#include "platform/print/print_document.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_image.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
namespace to = platform::testobject;

class EmbeddedInPlaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RegisterServer(ProgramFolder() + "/" + to::kModuleFileName), S_OK);
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600}, WS_VISIBLE);
    control_ = NewVantorControl();
    IOVMavoEventSource* source = nullptr;
    ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
    std::uint32_t cookie = 0;
    EXPECT_EQ(source->Advise(&sink_, &cookie), S_OK);
    source->Release();
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
    EXPECT_EQ(control_->SetEditMode(1), 1);
    container_.window = frame_;
  }
  void TearDown() override {
    if (control_) control_->Release();
    ResetWindowSystemForTests();
  }
  // An object of the test server in an embedded-object frame anchored in the text.
  COvClientItem* InsertObjectFrame(const CLSID& clsid = to::kObjectClsid) {
    testing::TypeAtCaret(*control_, u"abcdef");
    EXPECT_EQ(control_->GetUndoManager()->EndStep(), 1);
    ControlContainer* doc = control_->GetClientDoc();
    EXPECT_EQ(doc->InsertByClass(clsid, nullptr, nullptr, false), S_OK);
    COvClientItem* item = doc->GetCurrentItem();
    CFrameTable& frames = *control_->GetDocumentFrameTable();
    const std::int32_t index = frames.AddFrame(CFrameTable::CreateFrame(CFrameBase::kEmbeddedObject));
    EXPECT_GE(index, 0);
    frames.SetSize(index, 4000, 2500);
    static_cast<CEmbedFrame*>(frames.GetFrame(index))->SetClientItemNumber(static_cast<std::int32_t>(item->itemNumber_));
    CEditText text(control_->GetEditPublic());
    EXPECT_TRUE(text.SelectPart(0));
    EXPECT_GT(text.InsertFrameAnchor(2, index, false, false), 0);
    EXPECT_EQ(control_->GetUndoManager()->EndStep(), 1);
    // The frame made through the table is laid out afresh, as the frame
    // commands have it laid out after an insertion.
    CALayoutManager* layout = control_->GetLayoutManager();
    layout->ResetPageLayout();
    EXPECT_EQ(layout->FormatToPage(0, 0), 1);
    EXPECT_NE(layout->FindFrameArea(index), nullptr);
    return item;
  }
  ComPtr<to::ITestObject> Server(COvClientItem& item) {
    ComPtr<to::ITestObject> server;
    if (item.object_) static_cast<void>(item.object_->QueryInterface(to::ITestObject::kIid, server.PutVoid()));
    return server;
  }

  // Each xovFrameUIActiveChanged as "up" or "down" and the ProgID the
  // frame's object it came with answers by name ("none" without one).
  void RecordFrameUIActive() {
    sink_.events.clear();
    uiChanges_.clear();
    sink_.answer = [this](std::int32_t dispid, MacroValueRecord* args) {
      if (dispid != kEventFrameUIActiveChanged) return;
      std::string seen = args[0].payload.i16 ? "up " : "down ";
      automation::MacroValue progId;
      if (MacroTypeOf(args[1].tag) == kMacroObject && args[1].payload.object &&
          Succeeded(MacroGetProperty(*args[1].payload.object, u"ProgID", progId)) && progId.Type() == kMacroString) {
        for (char16_t c : std::u16string(progId.payload.string->Chars(), progId.payload.string->Length())) seen += char(c);
      } else {
        seen += "none";
      }
      uiChanges_.push_back(seen);
    };
  }
  static constexpr std::int32_t kEventFrameUIActiveChanged = 41;

  TempSettingsHome home_;
  HWND frame_;
  CVantorControl* control_ = nullptr;
  testing::InPlaceContainer container_;
  RecordingSink sink_;
  std::vector<std::string> uiChanges_;
};

TEST_F(EmbeddedInPlaceTest, AnObjectActivatesInPlaceInsideTheControlAndBackOnlyWhileTheControlIsInPlace) {
  COvClientItem* item = InsertObjectFrame();
  ASSERT_NE(item, nullptr);
  ComPtr<to::ITestObject> server = Server(*item);
  ASSERT_TRUE(server);
  // The item shows where its frame is laid out in the pane.
  EXPECT_FALSE(item->GetPositionRect().IsEmpty());
  EXPECT_NE(item->GetActivationWindow(), HWND{});

  // Not in place itself, the control lets no object activate in place.
  EXPECT_EQ(item->ActivateItem(OLEIVERB_SHOW), S_OK);
  EXPECT_EQ(server->LastVerb(), OLEIVERB_UIACTIVATE);
  EXPECT_TRUE(server->LastVerbHadPosition());
  EXPECT_EQ(server->InPlaceState(), 0);
  auto* framed = dynamic_cast<COelFrameInfo*>(item);
  ASSERT_NE(framed, nullptr);
  EXPECT_EQ(framed->GetInPlaceWindow(), HWND{}) << "not in place: no window of its own here";

  ASSERT_EQ(control_->ActivateInPlace(&container_, false), S_OK);
  EXPECT_EQ(container_.inPlaceActivations, 1);
  EXPECT_EQ(control_->HostInPlaceSite(), static_cast<IOleInPlaceSite*>(&container_));

  EXPECT_EQ(item->ActivateItem(OLEIVERB_SHOW), S_OK);
  EXPECT_EQ(server->InPlaceState(), 2);
  EXPECT_EQ(item->State(), static_cast<std::int32_t>(ItemState::kUIActive));
  EXPECT_EQ(control_->GetClientDoc()->FindUIActiveItem(), item);
  // The container sees the control's own active object under the object's
  // name; the object's own is kept by the control.
  ASSERT_NE(container_.announced, nullptr);
  EXPECT_NE(container_.announced, control_->StoredActiveObject());
  EXPECT_NE(control_->StoredActiveObject(), nullptr);
  EXPECT_EQ(container_.announcedName, u"Mavo Test Object");
  // In place, the object's window is the one its in-place side reports,
  // when it reports a window at all (the test server draws windowless).
  HWND reported{};
  ComPtr<IOleInPlaceObject> asked;
  ASSERT_EQ(item->object_->QueryInterface(IOleInPlaceObject::kIid, asked.PutVoid()), S_OK);
  const bool hasWindow = Succeeded(asked->GetWindow(&reported)) && IsWindow(reported);
  EXPECT_EQ(framed->GetInPlaceWindow(), hasWindow ? reported : HWND{});

  // Edited in place and left: the item saves it, deactivates it and the
  // control takes its interface back.
  server->Edit(0x00FF00FF);
  const int saves = server->SaveCount();
  const int ui = container_.uiActivations;
  ComPtr<IOleInPlaceObject> inPlace;
  ASSERT_EQ(item->object_->QueryInterface(IOleInPlaceObject::kIid, inPlace.PutVoid()), S_OK);
  EXPECT_EQ(inPlace->UIDeactivate(), S_OK);
  EXPECT_EQ(server->InPlaceState(), 0);
  EXPECT_EQ(item->State(), static_cast<std::int32_t>(ItemState::kLoaded));
  EXPECT_GT(server->SaveCount(), saves);
  EXPECT_GT(container_.uiActivations, ui);
  EXPECT_EQ(container_.announced, nullptr);
  EXPECT_EQ(control_->StoredActiveObject(), nullptr);

  control_->DeactivateInPlace();
  EXPECT_EQ(container_.inPlaceDeactivations, 1);
  EXPECT_EQ(control_->HostInPlaceSite(), nullptr);
  EXPECT_EQ(item->ActivateItem(OLEIVERB_SHOW), S_OK);
  EXPECT_EQ(server->InPlaceState(), 0);
}

// A chart of the chart server comes up in place with its own name, tells
// the host its frame came up and went down, answers scripts by name while it
// is up, and is saved with what they changed when it goes down.
TEST_F(EmbeddedInPlaceTest, AChartComesUpInPlaceAnswersByNameAndIsSavedWhenItGoesDown) {
  ASSERT_EQ(RegisterServer(ProgramFolder() + "/" + chart::kModuleFileName), S_OK);
  COvClientItem* item = InsertObjectFrame(chart::kChartClsid);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->object_);
  ASSERT_EQ(control_->ActivateInPlace(&container_, false), S_OK);
  RecordFrameUIActive();
  EXPECT_EQ(item->ActivateItem(OLEIVERB_SHOW), S_OK);
  EXPECT_EQ(control_->GetClientDoc()->FindUIActiveItem(), item);
  EXPECT_EQ(container_.announcedName, u"Mavo Chart");

  item->object_->AddRef();
  IUvraObject* chart = QueryUvraObject(item->object_.Get());
  ASSERT_NE(chart, nullptr);
  automation::MacroValue kind;
  kind.SetLong(17);
  EXPECT_EQ(MacroPutProperty(*chart, u"TYPE", kind), S_OK);
  automation::MacroValue read;
  EXPECT_EQ(MacroGetProperty(*chart, u"type", read), S_OK);
  EXPECT_EQ(read.payload.i32, 17);
  chart->Release();

  ComPtr<IPersistStorage> persist;
  ASSERT_EQ(item->object_->QueryInterface(IPersistStorage::kIid, persist.PutVoid()), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_OK);
  ComPtr<IOleInPlaceObject> inPlace;
  ASSERT_EQ(item->object_->QueryInterface(IOleInPlaceObject::kIid, inPlace.PutVoid()), S_OK);
  EXPECT_EQ(inPlace->UIDeactivate(), S_OK);
  EXPECT_EQ(control_->GetClientDoc()->FindUIActiveItem(), nullptr);
  EXPECT_EQ(persist->IsDirty(), S_FALSE) << "saved into its item as it went down";
  EXPECT_EQ(uiChanges_, (std::vector<std::string>{"up OV.Chart.1", "down OV.Chart.1"}));
  control_->DeactivateInPlace();
}

// The control's container sites it and brings it up by the object's verbs:
// in place without and then with its user interface in the kept client
// site, refusing the verbs it has no window for; the in-place object gives
// its window and takes it down again, and the site is let go when replaced.
TEST_F(EmbeddedInPlaceTest, TheControlComesUpInPlaceByItsVerbsAndGoesDownByItsInPlaceObject) {
  ComPtr<IOleObject> object;
  ASSERT_EQ(control_->QueryInterface(IOleObject::kIid, object.PutVoid()), S_OK);
  EXPECT_EQ(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, -1, nullptr), E_INVALIDARG) << "no site yet";
  ASSERT_EQ(object->SetClientSite(&container_), S_OK);
  EXPECT_FALSE(control_->IsPersistEnabled()) << "a site without ambient properties allows no persistence";
  EXPECT_EQ(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, -1, nullptr), S_OK);
  EXPECT_EQ(container_.inPlaceActivations, 1);
  EXPECT_EQ(container_.uiActivations, 0);
  EXPECT_EQ(control_->HostInPlaceSite(), static_cast<IOleInPlaceSite*>(&container_));
  EXPECT_EQ(object->DoVerb(OLEIVERB_UIACTIVATE, nullptr, -1, nullptr), S_OK);
  EXPECT_EQ(container_.inPlaceActivations, 1) << "already in place";
  EXPECT_EQ(container_.uiActivations, 1);
  EXPECT_EQ(object->DoVerb(OLEIVERB_OPEN, nullptr, -1, nullptr), OLEOBJ_E_INVALIDVERB);
  CLSID clsid{};
  EXPECT_EQ(object->GetUserClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, kControlClsid);

  ComPtr<IOleInPlaceObject> inPlace;
  ASSERT_EQ(control_->QueryInterface(IOleInPlaceObject::kIid, inPlace.PutVoid()), S_OK);
  HWND window{};
  EXPECT_EQ(inPlace->GetWindow(&window), S_OK);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(inPlace->InPlaceDeactivate(), S_OK);
  EXPECT_EQ(container_.inPlaceDeactivations, 1);
  EXPECT_EQ(control_->HostInPlaceSite(), nullptr);
  EXPECT_EQ(inPlace->InPlaceDeactivate(), S_OK) << "out of place already: nothing more";
  EXPECT_EQ(container_.inPlaceDeactivations, 1);
  // Shown again it comes up in the site it kept.
  EXPECT_EQ(object->DoVerb(OLEIVERB_SHOW, nullptr, -1, nullptr), S_OK);
  EXPECT_EQ(container_.inPlaceActivations, 2);
  EXPECT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);
  EXPECT_EQ(container_.inPlaceDeactivations, 2);
  ASSERT_EQ(object->SetClientSite(nullptr), S_OK);
  EXPECT_EQ(container_.refs, 1) << "every reference the control took is given back";
}

TEST_F(EmbeddedInPlaceTest, TheControlsInPlaceFrameGivesNoWindowWithoutAHostFrameAndTheHostsWindowWithOne) {
  IOleInPlaceFrame* frame = control_->InPlaceFrame();
  HWND window = frame_;
  EXPECT_EQ(frame->GetWindow(&window), E_FAIL);
  EXPECT_EQ(window, HWND{});
  // Without a host frame an announced object is not kept.
  testing::CountingActiveObject active;
  EXPECT_EQ(frame->SetActiveObject(&active, u"x"), S_OK);
  EXPECT_EQ(control_->StoredActiveObject(), nullptr);
  EXPECT_EQ(active.refs, 1u);

  ASSERT_EQ(control_->ActivateInPlace(&container_, false), S_OK);
  EXPECT_EQ(frame->GetWindow(&window), S_OK);
  EXPECT_EQ(window, frame_);
  control_->DeactivateInPlace();
  EXPECT_EQ(frame->GetWindow(&window), E_FAIL);
  EXPECT_EQ(window, HWND{});
}

TEST_F(EmbeddedInPlaceTest, TheFrameShowsTheObjectsPictureAndItsEditAfterARepaint) {
  COvClientItem* item = InsertObjectFrame();
  ASSERT_NE(item, nullptr);
  ComPtr<to::ITestObject> server = Server(*item);
  const PositionRect rect = item->GetPositionRect();
  const HWND sheet = item->GetActivationWindow();
  ASSERT_FALSE(rect.IsEmpty());
  const WindowPoint middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  const auto paintedAt = [&](WindowPoint at) {
    static_cast<void>(InvalidateRect(sheet, nullptr, true));
    PumpUntilIdle();
    COLORREF colour = kUnpaintedPixel;
    EXPECT_TRUE(GetWindowPixel(sheet, at, colour));
    return colour;
  };
  // Pictures keep 0x00RRGGBB; the window's pixels are 0x00BBGGRR.
  server->Edit(0x00112233);
  EXPECT_EQ(paintedAt(middle), 0x00332211u);
  server->Edit(0x00445566);
  EXPECT_EQ(paintedAt(middle), 0x00665544u);
  // Outside the frame the page stays as it was.
  EXPECT_NE(paintedAt({rect.right + 40, rect.bottom + 40}), 0x00665544u);
}

TEST_F(EmbeddedInPlaceTest, AnObjectTurnedAgainstItsFrameIsNeverActivatedInPlace) {
  auto* item = dynamic_cast<COelFrameInfo*>(InsertObjectFrame());
  ASSERT_NE(item, nullptr);
  ComPtr<to::ITestObject> server = Server(*item);
  ASSERT_TRUE(server);
  ASSERT_EQ(control_->ActivateInPlace(&container_, false), S_OK);
  item->SetTurned(true);
  EXPECT_EQ(item->ActivateItem(OLEIVERB_SHOW), S_OK);
  EXPECT_EQ(server->InPlaceState(), 0);
  EXPECT_NE(item->State(), static_cast<std::int32_t>(ItemState::kUIActive));
  item->SetTurned(false);
  EXPECT_EQ(item->ActivateItem(OLEIVERB_SHOW), S_OK);
  EXPECT_EQ(server->InPlaceState(), 2);
  control_->DeactivateInPlace();
}

TEST_F(EmbeddedInPlaceTest, OnlyALinkFollowingItsSourceIsRedrawnOnAChangeAndASaveClearsUndoAndMarksTheDocument) {
  auto* item = dynamic_cast<COelFrameInfo*>(InsertObjectFrame());
  ASSERT_NE(item, nullptr);
  item->SetFrameIndex(0);
  ComPtr<to::ITestObject> server = Server(*item);
  ASSERT_TRUE(server);
  // Frames are redrawn through the panes' window.
  const HWND panes = control_->GetTileManager()->Window();
  ASSERT_NE(panes, HWND{});
  struct Case {
    const char* what;
    ItemType type;
    std::uint32_t automatic;
    std::uint32_t locked;
    bool redrawn;
  };
  const Case cases[] = {
      {"a manual link", ItemType::kLink, 0, 0, false},
      {"an automatic link", ItemType::kLink, 1, 0, true},
      {"a locked automatic link", ItemType::kLink, 1, 1, false},
      {"an embedding waits for its save", ItemType::kEmbedded, 1, 0, false},
  };
  std::uint32_t colour = 0x00101010;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    item->type_ = c.type;
    item->linkUpdate_ = c.automatic;
    item->linkHold_ = c.locked;
    PumpUntilIdle();
    WindowRect update;
    ASSERT_FALSE(GetUpdateRect(panes, update));
    server->Edit(colour += 0x00010101);
    EXPECT_EQ(GetUpdateRect(panes, update), c.redrawn);
  }
  item->type_ = ItemType::kEmbedded;

  // The server saves its object: what could be undone no longer matches it.
  testing::TypeAtCaret(*control_, u"x");
  EXPECT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_GT(control_->GetUndoManager()->UndoCount(), 0u);
  control_->SetDocumentStateFlags(0);
  PumpUntilIdle();
  WindowRect update;
  ASSERT_FALSE(GetUpdateRect(panes, update));
  EXPECT_EQ(item->ClientSite()->SaveObject(), S_OK);
  EXPECT_EQ(control_->GetUndoManager()->UndoCount(), 0u);
  EXPECT_EQ(control_->GetDocumentStateFlags() & 0xC8000000u, 0xC8000000u);
  EXPECT_TRUE(GetUpdateRect(panes, update));
  // Shown as an icon, a save changes nothing of the document.
  testing::TypeAtCaret(*control_, u"y");
  EXPECT_EQ(control_->GetUndoManager()->EndStep(), 1);
  control_->SetDocumentStateFlags(0);
  item->drawAspect_ = DVASPECT_ICON;
  EXPECT_EQ(item->ClientSite()->SaveObject(), S_OK);
  EXPECT_GT(control_->GetUndoManager()->UndoCount(), 0u);
  EXPECT_EQ(control_->GetDocumentStateFlags() & 0x80000000u, 0u);
}

// When its server saves the object, its frame takes the size the
// presentation has: height for width for an object turned against its frame,
// shrunk into the text column keeping its proportions (the presentation then
// takes the frame's size), and nothing while an object carries its own size
// over to its frame.
TEST_F(EmbeddedInPlaceTest, ASavedObjectsFrameTakesItsPresentationSizeTurnedOrShrunkIntoItsColumn) {
  auto* item = dynamic_cast<COelFrameInfo*>(InsertObjectFrame());
  ASSERT_NE(item, nullptr);
  item->SetFrameIndex(0);
  CFrameTable& frames = *control_->GetDocumentFrameTable();
  CFrameController& controller = *CFrameController::Of(control_->GetEditPublic()->GetFrameController());
  constexpr std::int32_t kHuge = 1000000;
  struct Case {
    const char* what;
    bool turned;
    bool sizing;
    std::int32_t width, height;
    // The frame's size and the presentation after; -1: shrunk into the column.
    std::int32_t frameWidth, frameHeight;
    std::int32_t presentedWidth, presentedHeight;
  };
  const Case cases[] = {
      {"as presented", false, false, 5000, 3000, 5000, 3000, 5000, 3000},
      {"turned", true, false, 5000, 3000, 3000, 5000, 5000, 3000},
      {"held while sizing", false, true, 6000, 3500, 4000, 2500, 6000, 3500},
      {"wider than the column", false, false, kHuge, kHuge / 50, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frames.SetSize(0, 4000, 2500);
    item->SetTurned(c.turned);
    item->SetPresentationSize(c.width, c.height);
    testing::TypeAtCaret(*control_, u"x");
    EXPECT_EQ(control_->GetUndoManager()->EndStep(), 1);
    controller.SetItemSizing(c.sizing);
    EXPECT_EQ(item->ClientSite()->SaveObject(), S_OK);
    controller.SetItemSizing(false);
    EXPECT_EQ(control_->GetUndoManager()->UndoCount(), 0u);
    if (c.frameWidth < 0) {
      EXPECT_LT(frames.GetWidth(0), kHuge);
      EXPECT_NEAR(frames.GetHeight(0), frames.GetWidth(0) / 50, 1);
      EXPECT_EQ(item->PresentationWidth(), frames.GetWidth(0));
      EXPECT_EQ(item->PresentationHeight(), frames.GetHeight(0));
      continue;
    }
    EXPECT_EQ(frames.GetWidth(0), c.frameWidth);
    EXPECT_EQ(frames.GetHeight(0), c.frameHeight);
    EXPECT_EQ(item->PresentationWidth(), c.presentedWidth);
    EXPECT_EQ(item->PresentationHeight(), c.presentedHeight);
  }
  item->SetTurned(false);
}

// An object that took another extent while it was active in place gives it
// to its item when it leaves: the presentation is scaled by the new extent
// against the old data size, the data size becomes the extent and the frame
// takes the new presentation size.
TEST_F(EmbeddedInPlaceTest, AnObjectLeavingInPlaceWithAnotherExtentRescalesItsPresentationAndFrame) {
  auto* item = dynamic_cast<COelFrameInfo*>(InsertObjectFrame());
  ASSERT_NE(item, nullptr);
  item->SetFrameIndex(0);
  ComPtr<to::ITestObject> server = Server(*item);
  ASSERT_TRUE(server);
  ASSERT_EQ(control_->ActivateInPlace(&container_, false), S_OK);
  ASSERT_EQ(item->ActivateItem(OLEIVERB_SHOW), S_OK);
  ASSERT_EQ(server->InPlaceState(), 2);
  const std::int32_t dataWidth = item->DataWidth();
  const std::int32_t dataHeight = item->DataHeight();
  item->SetPresentationSize(dataWidth * 3 / 2, dataHeight);
  // The user makes the object larger in its server; its picture follows.
  server->SetObjectExtent(6000, 5000);
  server->Edit(0x00203040);
  ComPtr<IOleInPlaceObject> inPlace;
  ASSERT_EQ(item->object_->QueryInterface(IOleInPlaceObject::kIid, inPlace.PutVoid()), S_OK);
  ASSERT_EQ(inPlace->UIDeactivate(), S_OK);
  ASSERT_EQ(item->State(), static_cast<std::int32_t>(ItemState::kLoaded));
  EXPECT_FALSE(item->DeactivationPending());
  EXPECT_EQ(item->DataWidth(), 6000);
  EXPECT_EQ(item->DataHeight(), 5000);
  EXPECT_EQ(item->PresentationWidth(), 9000);
  EXPECT_EQ(item->PresentationHeight(), 5000);
  CFrameTable& frames = *control_->GetDocumentFrameTable();
  EXPECT_EQ(frames.GetWidth(0), 9000);
  EXPECT_EQ(frames.GetHeight(0), 5000);
  control_->DeactivateInPlace();
}

// Taking its interface in place the object's frame tells the host with the
// frame's object; leaving it, the engine's buttons are let go and the frame is
// selected for editing, or, with no frame holding the item any longer, the
// control goes back to text editing.
TEST_F(EmbeddedInPlaceTest, LeavingItsInterfaceSelectsTheObjectsFrameAndTheHostHearsBothWithTheFramesObject) {
  auto* item = dynamic_cast<COelFrameInfo*>(InsertObjectFrame());
  ASSERT_NE(item, nullptr);
  ComPtr<to::ITestObject> server = Server(*item);
  ASSERT_TRUE(server);
  ASSERT_EQ(control_->ActivateInPlace(&container_, false), S_OK);
  CFrameTable& frames = *control_->GetDocumentFrameTable();
  CFrameController& controller = *CFrameController::Of(control_->GetEditPublic()->GetFrameController());
  CEditMouse* mouse = control_->GetEditPublic()->GetMouse();
  ASSERT_NE(mouse, nullptr);
  struct Case {
    const char* what;
    bool framed;
    std::int32_t mode;
    const char* down;
  };
  const Case cases[] = {
      {"in its frame", true, 6, "down Mavo.TestObject.1"},
      {"its frame gone meanwhile", false, 1, "down none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    static_cast<CEmbedFrame*>(frames.GetFrame(0))->SetClientItemNumber(static_cast<std::int32_t>(item->itemNumber_));
    controller.GetSelection().Clear();
    RecordFrameUIActive();
    ASSERT_EQ(item->ActivateItem(OLEIVERB_SHOW), S_OK);
    ASSERT_EQ(item->State(), static_cast<std::int32_t>(ItemState::kUIActive));
    EXPECT_EQ(uiChanges_, std::vector<std::string>{"up Mavo.TestObject.1"});
    EXPECT_EQ(control_->EditMode(), 11);
    if (!c.framed) static_cast<CEmbedFrame*>(frames.GetFrame(0))->SetClientItemNumber(-1);
    // Buttons held in the engine when the object leaves.
    for (int button : {1, 2, 3}) mouse->SetButtonDown(button, true);
    uiChanges_.clear();
    ComPtr<IOleInPlaceObject> inPlace;
    ASSERT_EQ(item->object_->QueryInterface(IOleInPlaceObject::kIid, inPlace.PutVoid()), S_OK);
    ASSERT_EQ(inPlace->UIDeactivate(), S_OK);
    EXPECT_EQ(uiChanges_, std::vector<std::string>{c.down});
    EXPECT_EQ(mouse->PressedButtons(), 0u);
    EXPECT_EQ(control_->EditMode(), c.mode);
    EXPECT_EQ(controller.GetSelection().IsSelected(0), c.framed);
    EXPECT_FALSE(item->SkipsNextUIDeactivation());
    static_cast<void>(control_->SetEditMode(1));
  }
  sink_.answer = nullptr;
  control_->DeactivateInPlace();
}

// An object of the grab-handle class holds the control's status flag 73
// while its user interface is up; any other object leaves the flag alone.
TEST_F(EmbeddedInPlaceTest, TheGrabHandleClassHoldsStatusFlag73WhileItsInterfaceIsUp) {
  constexpr std::uint32_t kGrabHandleUp = 73;
  struct Case {
    const char* what;
    CLSID clsid;
    bool raised;
  };
  const Case cases[] = {
      {"the grab-handle class", to::kGrabHandleObjectClsid, true},
      {"another class", to::kObjectClsid, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    COvClientItem* item = InsertObjectFrame(c.clsid);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(control_->ActivateInPlace(&container_, false), S_OK);
    EXPECT_EQ(control_->IsStatusFlagSet(kGrabHandleUp), 0);
    ASSERT_EQ(item->ActivateItem(OLEIVERB_SHOW), S_OK);
    ASSERT_EQ(item->State(), static_cast<std::int32_t>(ItemState::kUIActive));
    EXPECT_EQ(control_->IsStatusFlagSet(kGrabHandleUp) != 0, c.raised);
    ComPtr<IOleInPlaceObject> inPlace;
    ASSERT_EQ(item->object_->QueryInterface(IOleInPlaceObject::kIid, inPlace.PutVoid()), S_OK);
    ASSERT_EQ(inPlace->UIDeactivate(), S_OK);
    EXPECT_EQ(control_->IsStatusFlagSet(kGrabHandleUp), 0);
    // Leaving its interface selected the object's frame: back to the text.
    static_cast<void>(control_->SetEditMode(1));
    control_->DeactivateInPlace();
  }
}

// An automation library not newer than 2.19 cannot reach an embedded object
// from the print worker: such a document prints in the foreground.
TEST_F(EmbeddedInPlaceTest, WithAnOlderAutomationLibraryADocumentWithAnObjectPrintsInTheForeground) {
  COvClientItem* item = InsertObjectFrame();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(control_->HasReportedEmbeddedItem(), 1);
  SetOleAutomationVersionForTests(0x00020013);
  ForgetOleAutomationVersionForTests();
  const std::string pdf = (std::filesystem::temp_directory_path() / "gg_embedded_foreground.pdf").string();
  SetPrintDestination({pdf, PrintFileKind::kPdf, 1});
  std::vector<automation::MacroValue> args(16);
  args[0].SetLong(1);
  args[1].SetLong(1);
  args[12].SetLong(1);  // BackBroundPrint
  automation::MacroValue r;
  EXPECT_EQ(MacroCallByName(*control_->GetDocument()->GetDispatch(), u"PrintOut", kInvokeMethod, args.data(),
                            static_cast<std::uint32_t>(args.size()), r),
            S_OK);
  EXPECT_EQ(r.ToLong(), 0);
  // The control's own output printed the page; nothing was queued.
  ASSERT_NE(control_->GetPrintQueue(), nullptr);
  EXPECT_EQ(control_->GetPrintQueue()->Runs().size(), 1u);
  EXPECT_EQ(control_->GetPrintQueue()->PrintedPapers(), std::vector<std::int32_t>{0});
  EXPECT_EQ(control_->GetPrintJobList() ? control_->GetPrintJobList()->GetJobCount() : 0, 0);
  // With the frame no longer showing the item, the container holds none the
  // document reports.
  CFrameTable& frames = *control_->GetDocumentFrameTable();
  for (std::int32_t i = 0; i < frames.FrameCount(); ++i) {
    if (auto* embed = dynamic_cast<CEmbedFrame*>(frames.GetFrame(i))) embed->SetClientItemNumber(-1);
  }
  EXPECT_EQ(control_->HasReportedEmbeddedItem(), 0);
  ClearPrintDestination();
  std::filesystem::remove(pdf);
  ResetFileVersionsForTests();
  ForgetOleAutomationVersionForTests();
}

}  // namespace
}  // namespace mavo::ovmavo

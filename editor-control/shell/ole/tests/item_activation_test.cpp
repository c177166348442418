// Objects that ask to be active whenever they are shown: the live control
// keeps them active in place while their frames are on screen in the text
// modes, and lets them go when objects are hidden, while the screen is held
// and in other modes.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/item_activation_manager.h"
#include "editor-control/frames/ole_client_item.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/interfaces/control_container.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/recording_sink.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/shell/ole/tests/in_place_container.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_settings.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/test_object_server.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
namespace to = platform::testobject;

class ItemActivationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RegisterServer(ProgramFolder() + "/" + to::kModuleFileName), S_OK);
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600}, WS_VISIBLE);
    control_ = NewVantorControl();
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
    EXPECT_EQ(control_->SetEditMode(1), 1);
    container_.window = frame_;
    IOVMavoEventSource* source = nullptr;
    ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
    std::uint32_t cookie = 0;
    EXPECT_EQ(source->Advise(&sink_, &cookie), S_OK);
    source->Release();
    testing::TypeAtCaret(*control_, u"abcdef");
    EXPECT_EQ(control_->GetUndoManager()->EndStep(), 1);
  }
  void TearDown() override {
    if (control_) control_->Release();
    ResetWindowSystemForTests();
  }
  // An object of the class in a frame anchored in the first line, laid out.
  COvClientItem* Insert(const CLSID& clsid) {
    ControlContainer* doc = control_->GetClientDoc();
    EXPECT_EQ(doc->InsertByClass(clsid, nullptr, nullptr, false), S_OK);
    COvClientItem* item = doc->GetCurrentItem();
    CFrameTable& frames = *control_->GetDocumentFrameTable();
    const std::int32_t index = frames.AddFrame(CFrameTable::CreateFrame(CFrameBase::kEmbeddedObject));
    frames.SetSize(index, 3000, 2000);
    static_cast<CEmbedFrame*>(frames.GetFrame(index))->SetClientItemNumber(static_cast<std::int32_t>(item->itemNumber_));
    CEditText text(control_->GetEditPublic());
    EXPECT_TRUE(text.SelectPart(0));
    EXPECT_GT(text.InsertFrameAnchor(2, index, false, false), 0);
    EXPECT_EQ(control_->GetUndoManager()->EndStep(), 1);
    CALayoutManager* layout = control_->GetLayoutManager();
    layout->ResetPageLayout();
    EXPECT_EQ(layout->FormatToPage(0, 0), 1);
    return item;
  }
  // The document's first object as a script reaches it, and a member of it called by name.
  automation::MacroValue FirstObject() {
    automation::MacroValue objects;
    automation::MacroValue first;
    automation::MacroValue index;
    index.SetLong(1);
    EXPECT_EQ(MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"OleObjects", objects), S_OK);
    EXPECT_EQ(MacroCallByName(*objects.payload.object, u"Item", kInvokeMethod, &index, 1, first), S_OK);
    EXPECT_EQ(first.Type(), kMacroObject);
    return first;
  }
  static HRESULT CallMember(automation::MacroValue& object, const char16_t* member) {
    automation::MacroValue none;
    if (object.Type() != kMacroObject) return E_FAIL;
    return MacroCallByName(*object.payload.object, member, kInvokeMethod, nullptr, 0, none);
  }
  static int InPlace(COvClientItem& item) {
    ComPtr<to::ITestObject> server;
    if (!item.object_ || Failed(item.object_->QueryInterface(to::ITestObject::kIid, server.PutVoid()))) return -1;
    return server->InPlaceState();
  }

  // The place the object was last given is where its frame shows now.
  static void ExpectToldWhereItShows(COvClientItem& item, to::ITestObject& server) {
    const PositionRect shown = item.GetPositionRect();
    const PositionRect given = server.GivenPosition();
    EXPECT_EQ(given.left, shown.left);
    EXPECT_EQ(given.top, shown.top);
    EXPECT_EQ(given.right, shown.right);
    EXPECT_EQ(given.bottom, shown.bottom);
  }

  TempSettingsHome home_;
  HWND frame_;
  CVantorControl* control_ = nullptr;
  testing::InPlaceContainer container_;
  RecordingSink sink_;
};

// An object taking its interface while another has it: that one is saved,
// closed without selecting its frame, and, asking to be active while shown,
// is active in place again; the host hears it leave, then the new one come up.
TEST_F(ItemActivationTest, AnObjectTakingItsInterfaceClosesTheOneThatHadItWhichComesBackInPlaceWhenShown) {
  ASSERT_EQ(control_->ActivateInPlace(&container_, false), S_OK);
  struct Case {
    const char* what;
    CLSID first;
    int firstAfter;  // the first object's in-place state afterwards
  };
  const Case cases[] = {
      {"active while shown", to::kVisibleObjectClsid, 1},
      {"plain", to::kObjectClsid, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* first = dynamic_cast<COelFrameInfo*>(Insert(c.first));
    auto* second = dynamic_cast<COelFrameInfo*>(Insert(to::kObjectClsid));
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->ActivateItem(OLEIVERB_SHOW), S_OK);
    ASSERT_EQ(first->State(), static_cast<std::int32_t>(ItemState::kUIActive));
    ComPtr<to::ITestObject> server;
    ASSERT_EQ(first->object_->QueryInterface(to::ITestObject::kIid, server.PutVoid()), S_OK);
    server->Edit(0x00102030);
    const int saves = server->SaveCount();
    CFrameController& frames = *CFrameController::Of(control_->GetEditPublic()->GetFrameController());
    frames.GetSelection().Clear();
    sink_.events.clear();
    ASSERT_EQ(second->DoItemVerb(OLEIVERB_SHOW), S_OK);
    EXPECT_EQ(second->State(), static_cast<std::int32_t>(ItemState::kUIActive));
    EXPECT_EQ(control_->GetClientDoc()->FindUIActiveItem(), second);
    EXPECT_GT(server->SaveCount(), saves);
    EXPECT_EQ(InPlace(*first), c.firstAfter);
    EXPECT_FALSE(first->SkipsNextUIDeactivation());
    EXPECT_EQ(frames.GetSelection().GetCount(), 0);
    EXPECT_EQ(control_->EditMode(), 11);
    std::vector<std::string> changes;
    for (const auto& e : sink_.events) {
      if (e.dispid == 41) changes.push_back(e.args.at(0) + " " + e.args.at(1));
    }
    EXPECT_EQ(changes, (std::vector<std::string>{"bool:0 object", "bool:1 object"}));
    static_cast<void>(control_->GetClientDoc()->DeactivateUIActiveItem());  // the next case starts with none up
    static_cast<void>(control_->SetEditMode(1));
  }
  control_->DeactivateInPlace();
}

TEST_F(ItemActivationTest, AVisibleObjectIsActiveWhileShownAndLetGoWhenHiddenHeldOrOutOfTheTextModes) {
  COvClientItem* visible = Insert(to::kVisibleObjectClsid);
  COvClientItem* plain = Insert(to::kObjectClsid);
  ASSERT_NE(visible, nullptr);
  ASSERT_NE(plain, nullptr);
  ASSERT_EQ(control_->ActivateInPlace(&container_, false), S_OK);
  CItemActivationManager* manager = control_->GetItemActivationManager();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(control_->GetClientDoc()->IsItemOnScreen(visible->itemNumber_));

  manager->Refresh();
  EXPECT_EQ(visible->State(), static_cast<std::int32_t>(ItemState::kActive));
  EXPECT_EQ(InPlace(*visible), 1);
  // Without the bit an object is never activated by the pass.
  EXPECT_NE(plain->State(), static_cast<std::int32_t>(ItemState::kActive));
  EXPECT_EQ(InPlace(*plain), 0);
  EXPECT_TRUE(manager->HasActiveItem());

  // A macro's Deactivate leaves an object that is only active in place alone.
  automation::MacroValue first = FirstObject();
  ASSERT_EQ(CallMember(first, u"Deactivate"), S_OK);
  EXPECT_EQ(visible->State(), static_cast<std::int32_t>(ItemState::kActive));
  EXPECT_EQ(InPlace(*visible), 1);
  EXPECT_EQ(control_->EditMode(), 1);

  // Objects hidden: all let go at once; shown again: back.
  manager->SetDisplay(false);
  EXPECT_EQ(InPlace(*visible), 0);
  EXPECT_FALSE(manager->HasActiveItem());
  manager->Refresh();
  EXPECT_EQ(InPlace(*visible), 0);
  manager->SetDisplay(true);
  EXPECT_EQ(InPlace(*visible), 1);

  // Suspended, a refresh does nothing; the resume activates.
  manager->Suspend();
  EXPECT_EQ(InPlace(*visible), 0);
  manager->Refresh();
  EXPECT_EQ(InPlace(*visible), 0);
  manager->Resume();
  EXPECT_EQ(InPlace(*visible), 1);

  // Leaving the text modes lets it go; coming back activates it.
  EXPECT_NE(control_->SetEditMode(2), 0);
  EXPECT_EQ(InPlace(*visible), 0);
  EXPECT_EQ(control_->SetEditMode(1), 1);
  EXPECT_EQ(InPlace(*visible), 1);
  EXPECT_EQ(InPlace(*plain), 0);
  control_->DeactivateInPlace();
}

TEST_F(ItemActivationTest, ScrollingAnObjectsPageOutOfViewLetsItGoAndScrollingBackActivatesItAgain) {
  COvClientItem* visible = Insert(to::kVisibleObjectClsid);
  ASSERT_NE(visible, nullptr);
  ASSERT_EQ(control_->ActivateInPlace(&container_, false), S_OK);
  CItemActivationManager* manager = control_->GetItemActivationManager();
  ASSERT_NE(manager, nullptr);
  manager->Refresh();
  ASSERT_EQ(InPlace(*visible), 1);
  CTileChild* pane = control_->GetTileManager()->ActivePane();
  ASSERT_NE(pane, nullptr);
  const HWND sheet = pane->GetSheet()->Window();
  // Pages down until the frame has left the pane.
  ControlContainer* doc = control_->GetClientDoc();
  for (int i = 0; i < 20 && doc->IsItemOnScreen(visible->itemNumber_); ++i) {
    SendMessage(sheet, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
  }
  ASSERT_FALSE(doc->IsItemOnScreen(visible->itemNumber_));
  EXPECT_EQ(InPlace(*visible), 0);
  EXPECT_EQ(visible->State(), static_cast<std::int32_t>(ItemState::kLoaded));
  SendMessage(sheet, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  ASSERT_TRUE(doc->IsItemOnScreen(visible->itemNumber_));
  EXPECT_EQ(InPlace(*visible), 1);
  control_->DeactivateInPlace();
}

// The frame of the item laid out on its page; -1 when it has none.
std::int32_t FrameOf(CVantorControl& control, const COvClientItem& item) {
  CFrameTable& frames = *control.GetDocumentFrameTable();
  for (std::int32_t i = 0; i < frames.FrameCount(); ++i) {
    const auto* frame = dynamic_cast<const CEmbedFrame*>(frames.GetFrame(i));
    if (frame && frame->ClientItemNumber() == static_cast<std::int32_t>(item.itemNumber_)) return i;
  }
  return -1;
}

// Where an object's frame is not shown, as on the draft screen, the object
// is told the empty place (1, 1, 1, 1); back on the page view, where its
// frame shows in the pane.
TEST_F(ItemActivationTest, AnObjectWhoseFrameIsNotShownIsToldTheEmptyPlaceOneOneOneOne) {
  COvClientItem* item = Insert(to::kObjectClsid);
  ASSERT_NE(item, nullptr);
  ASSERT_GE(FrameOf(*control_, *item), 0);
  const PositionRect shown = item->GetPositionRect();
  EXPECT_FALSE(shown.IsEmpty());
  const auto screen = [&](std::int32_t type) {
    control_->GetTileManager()->ChangeEveryPane([type](ViewSettings& s) { s.SetScreenType(type); });
    PumpUntilIdle([this](const MSG& m) { return control_->PreTranslateMessage(m); });
  };
  screen(kScreenDraft);
  const PositionRect hidden = item->GetPositionRect();
  EXPECT_EQ(hidden.left, 1);
  EXPECT_EQ(hidden.top, 1);
  EXPECT_EQ(hidden.right, 1);
  EXPECT_EQ(hidden.bottom, 1);
  screen(kScreenImage);
  // The pane may stand scrolled elsewhere; the frame shows at its size.
  const PositionRect again = item->GetPositionRect();
  EXPECT_FALSE(again.IsEmpty());
  EXPECT_EQ(again.right - again.left, shown.right - shown.left);
}

// An object active in place that asks, as its server's window would, for
// its right edge further out gets it: the frame takes the new right edge
// and keeps its other three sides exactly where the document had them
// (window pixels are coarser than the page's units), and the object is
// given the place its frame now shows at. A place of negative width is
// refused and moves nothing.
TEST_F(ItemActivationTest, AnObjectAskingForOnlyItsRightEdgeFurtherOutKeepsItsFramesOtherSidesExactly) {
  COvClientItem* visible = Insert(to::kVisibleObjectClsid);
  ASSERT_NE(visible, nullptr);
  ASSERT_EQ(control_->ActivateInPlace(&container_, false), S_OK);
  control_->GetItemActivationManager()->Refresh();
  ASSERT_EQ(InPlace(*visible), 1);
  ComPtr<to::ITestObject> server;
  ASSERT_EQ(visible->object_->QueryInterface(to::ITestObject::kIid, server.PutVoid()), S_OK);
  CFrameController& frames = *CFrameController::Of(control_->GetEditPublic()->GetFrameController());
  const std::int32_t index = FrameOf(*control_, *visible);
  WindowRect before{};
  ASSERT_TRUE(frames.GetFrameBounds(index, before));
  const PositionRect shown = visible->GetPositionRect();
  ASSERT_FALSE(shown.IsEmpty());

  const PositionRect inverted{shown.right, shown.top, shown.left, shown.bottom};
  EXPECT_EQ(server->RequestPosition(inverted), E_INVALIDARG);
  WindowRect same{};
  ASSERT_TRUE(frames.GetFrameBounds(index, same));
  EXPECT_EQ(same, before);

  PositionRect wider = shown;
  wider.right += 40;
  ASSERT_EQ(server->RequestPosition(wider), S_OK);
  WindowRect after{};
  ASSERT_TRUE(frames.GetFrameBounds(index, after));
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.bottom, before.bottom);
  EXPECT_GT(after.right, before.right);
  EXPECT_EQ(control_->GetDocumentFrameTable()->GetWidth(index), after.right - after.left);
  EXPECT_EQ(visible->GetPositionRect().right, wider.right);
  ExpectToldWhereItShows(*visible, *server.Get());
  control_->DeactivateInPlace();
}


// One object at a time is active in place: a verb run on another object
// first closes the one active in place, without saving what its server had
// changed.
TEST_F(ItemActivationTest, AVerbOnAnotherObjectClosesTheOneActiveInPlaceWithoutSavingIt) {
  COvClientItem* visible = Insert(to::kVisibleObjectClsid);
  auto* plain = dynamic_cast<COelFrameInfo*>(Insert(to::kObjectClsid));
  ASSERT_NE(visible, nullptr);
  ASSERT_NE(plain, nullptr);
  ASSERT_EQ(control_->ActivateInPlace(&container_, false), S_OK);
  control_->GetItemActivationManager()->Refresh();
  ASSERT_EQ(InPlace(*visible), 1);
  ComPtr<to::ITestObject> server;
  ASSERT_EQ(visible->object_->QueryInterface(to::ITestObject::kIid, server.PutVoid()), S_OK);
  server->Edit(0x00FF0000);
  const int saves = server->SaveCount();

  ASSERT_TRUE(plain->DoVerb(1));
  EXPECT_EQ(InPlace(*visible), 0);
  EXPECT_FALSE(OleIsRunning(visible->object_.Get()));
  EXPECT_EQ(server->SaveCount(), saves);
  // Then the verb itself ran.
  ComPtr<to::ITestObject> plainServer;
  ASSERT_EQ(plain->object_->QueryInterface(to::ITestObject::kIid, plainServer.PutVoid()), S_OK);
  EXPECT_EQ(plainServer->LastVerb(), 1);
  control_->DeactivateInPlace();
}

// A control composed anew on every resize takes its frame's size before it
// is activated for being shown; asked by name for the server's update while
// it is active in place, it takes the size again, and the place it asks for
// meanwhile moves no frame: it is told where its frame shows. While its
// private answers say it is busy, being shown brings it up no more.
TEST_F(ItemActivationTest, AShownControlTakesItsFramesSizeFirstAndItsRequestsWhileSizingMoveNoFrame) {
  COvClientItem* item = Insert(to::kPrivateControlClsid);
  ASSERT_NE(item, nullptr);
  ComPtr<to::IPrivateControlTest> own;
  ASSERT_EQ(item->object_->QueryInterface(to::IPrivateControlTest::kIid, own.PutVoid()), S_OK);
  ComPtr<to::ITestObject> server;
  ASSERT_EQ(item->object_->QueryInterface(to::ITestObject::kIid, server.PutVoid()), S_OK);
  CFrameController& frames = *CFrameController::Of(control_->GetEditPublic()->GetFrameController());
  const std::int32_t index = FrameOf(*control_, *item);
  WindowRect before{};
  ASSERT_TRUE(frames.GetFrameBounds(index, before));
  const std::pair<std::int32_t, std::int32_t> frameSize{before.right - before.left, before.bottom - before.top};

  ASSERT_EQ(control_->ActivateInPlace(&container_, false), S_OK);
  CItemActivationManager* manager = control_->GetItemActivationManager();
  const std::size_t taken = own->ExtentsTaken().size();
  manager->Refresh();
  ASSERT_EQ(InPlace(*item), 1);
  ASSERT_EQ(own->ExtentsTaken().size(), taken + 1);
  EXPECT_EQ(own->ExtentsTaken().back(), frameSize);

  automation::MacroValue first = FirstObject();
  ASSERT_EQ(CallMember(first, u"UpdateFromServer"), S_OK);
  ASSERT_EQ(own->ExtentsTaken().size(), taken + 2);
  EXPECT_EQ(own->ExtentsTaken().back(), frameSize);
  WindowRect after{};
  ASSERT_TRUE(frames.GetFrameBounds(index, after));
  EXPECT_EQ(after, before);
  ExpectToldWhereItShows(*item, *server.Get());
  const PositionRect shown = item->GetPositionRect();
  // Outside the sizing the same request moves the frame.
  PositionRect wider = shown;
  wider.right += 40;
  ASSERT_EQ(server->RequestPosition(wider), S_OK);
  ASSERT_TRUE(frames.GetFrameBounds(index, after));
  EXPECT_GT(after.right, before.right);

  manager->SetDisplay(false);
  ASSERT_EQ(InPlace(*item), 0);
  own->SetPrivateState(true, 0, u"");
  manager->SetDisplay(true);
  EXPECT_EQ(InPlace(*item), 0);
  own->SetPrivateState(false, 0, u"");
  manager->Refresh();
  EXPECT_EQ(InPlace(*item), 1);
  control_->DeactivateInPlace();
}

// A control composed anew on every resize that gives up its user interface
// is given its frame's size again as it leaves in-place activation; let go
// while only active in place (its objects hidden) it is given nothing.
TEST_F(ItemActivationTest, AControlLeavingItsUserInterfaceTakesItsFramesSizeAgainButNotWhenOnlyLetGo) {
  auto* item = dynamic_cast<COelFrameInfo*>(Insert(to::kPrivateControlClsid));
  ASSERT_NE(item, nullptr);
  item->SetFrameIndex(FrameOf(*control_, *item));
  EXPECT_TRUE(item->IsRecomposing());
  ComPtr<to::IPrivateControlTest> own;
  ASSERT_EQ(item->object_->QueryInterface(to::IPrivateControlTest::kIid, own.PutVoid()), S_OK);
  CFrameController& frames = *CFrameController::Of(control_->GetEditPublic()->GetFrameController());
  WindowRect bounds{};
  ASSERT_TRUE(frames.GetFrameBounds(item->FrameIndex(), bounds));
  const std::pair<std::int32_t, std::int32_t> frameSize{bounds.right - bounds.left, bounds.bottom - bounds.top};
  ASSERT_EQ(control_->ActivateInPlace(&container_, false), S_OK);
  CItemActivationManager* manager = control_->GetItemActivationManager();
  manager->Refresh();
  ASSERT_EQ(InPlace(*item), 1);
  std::size_t taken = own->ExtentsTaken().size();
  manager->SetDisplay(false);
  ASSERT_EQ(InPlace(*item), 0);
  EXPECT_EQ(own->ExtentsTaken().size(), taken);

  ASSERT_EQ(item->ActivateItem(OLEIVERB_UIACTIVATE), S_OK);
  ASSERT_EQ(InPlace(*item), 2);
  own->SetPrivateState(false, 0, u"");
  taken = own->ExtentsTaken().size();
  ComPtr<IOleInPlaceObject> inPlace;
  ASSERT_EQ(item->object_->QueryInterface(IOleInPlaceObject::kIid, inPlace.PutVoid()), S_OK);
  ASSERT_EQ(inPlace->UIDeactivate(), S_OK);
  EXPECT_EQ(InPlace(*item), 0);
  EXPECT_FALSE(item->DeactivationPending());
  ASSERT_EQ(own->ExtentsTaken().size(), taken + 1);
  EXPECT_EQ(own->ExtentsTaken().back(), frameSize);
  control_->DeactivateInPlace();
}

// An object a script adds and activates in place takes the extent it has
// there: this one's picture is twice its own extent, so its item starts at
// twice that size; once active its data size and presentation become the
// running object's extent and its frame that size.
TEST_F(ItemActivationTest, AnObjectAScriptAddsActiveInPlaceTakesTheExtentItHasThere) {
  ASSERT_EQ(control_->ActivateInPlace(&container_, false), S_OK);
  automation::MacroValue objects;
  ASSERT_EQ(MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"OleObjects", objects), S_OK);
  std::vector<automation::MacroValue> args(7);
  // Name, ProgID, the icon's three and Activate; empty ones count as missing.
  args[0].SetString(automation::MacroStringRef(u"shown"));
  args[1].SetString(automation::MacroStringRef(u"Mavo.TestDoublePictureObject.1"));
  args[6].SetLong(1);
  automation::MacroValue added;
  ASSERT_EQ(MacroCallByName(*objects.payload.object, u"Add", kInvokeMethod, args.data(), 7, added), S_OK);
  ASSERT_EQ(added.Type(), kMacroObject);
  ControlContainer* doc = control_->GetClientDoc();
  auto* item = dynamic_cast<COelFrameInfo*>(doc->FindUIActiveItem());
  ASSERT_NE(item, nullptr);
  // A new object's own extent.
  constexpr std::int32_t width = to::kNewWidth;
  constexpr std::int32_t height = to::kNewHeight;
  EXPECT_EQ(item->DataWidth(), width);
  EXPECT_EQ(item->DataHeight(), height);
  EXPECT_EQ(item->PresentationWidth(), width);
  EXPECT_EQ(item->PresentationHeight(), height);
  const std::int32_t index = FrameOf(*control_, *item);
  ASSERT_GE(index, 0);
  EXPECT_EQ(control_->GetDocumentFrameTable()->GetWidth(index), width);
  EXPECT_EQ(control_->GetDocumentFrameTable()->GetHeight(index), height);
  // It is told where its frame shows at that size.
  ComPtr<to::ITestObject> server;
  ASSERT_EQ(item->object_->QueryInterface(to::ITestObject::kIid, server.PutVoid()), S_OK);
  ExpectToldWhereItShows(*item, *server.Get());
  control_->DeactivateInPlace();
}

}  // namespace
}  // namespace mavo::ovmavo

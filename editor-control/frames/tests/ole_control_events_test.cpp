// A hosted control talks back to its item: events by name, property notices
// that may refuse a change, ambient properties; and a connected control is
// loaded again from its storage.

#include <gtest/gtest.h>

#include <stdexcept>

#include "editor-control/frames/ole_client_doc.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/test_object_server.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"

namespace mavo::ovmavo {
namespace {

using platform::ComPtr;
using platform::DispValue;
using platform::HRESULT;
namespace to = platform::testobject;

// GetAmbientDispatchId hands this id out and GetAmbientProperty accepts no other, so both must
// keep using the same constant.
constexpr std::int32_t kBackColourId = 42;
constexpr std::int32_t kAmbientColour = 0x00ABCDEF;

// The name is looked up when the event arrives, because the item's table is empty once its object
// is released.
struct FiredEvent {
  std::int32_t id;
  std::u16string name;
  std::vector<DispValue> args;
};

// An item as an embedded-object frame uses it: events named through the
// table, a refusal of changes while locked, one ambient property.
class HostingItem final : public COvClientItem {
 public:
  using COvClientItem::COvClientItem;
  // The throw comes before anything is recorded, so a failing event leaves no entry in events.
  void OnControlEvent(std::int32_t id, const std::vector<DispValue>& args) override {
    if (throwOnEvent) throw std::runtime_error("event");
    const ControlEventName* entry = FindEventName(id);
    // An event missing from the table is still recorded, with an empty name. The check for empty
    // names guards front(), which is undefined on an empty vector.
    events.push_back({id, entry && !entry->names.empty() ? entry->names.front() : u"", args});
  }
  // Recorded once a change has gone through; a refused change leaves no id here.
  HRESULT OnControlPropertyChanged(std::int32_t id) override {
    changed.push_back(id);
    return platform::S_OK;
  }
  // S_FALSE is a success code, so a refusal shows up in a comparison with S_OK and not in a test
  // for failure.
  HRESULT OnControlRequestEdit(std::int32_t) override { return locked ? platform::S_FALSE : platform::S_OK; }
  std::int32_t GetAmbientDispatchId(std::u16string_view name) override {
    return name == to::kAmbientName ? kBackColourId : platform::DISPID_UNKNOWN;
  }
  // Throws for a foreign id and leaves result untouched in that case.
  void GetAmbientProperty(std::int32_t id, DispValue& result) override {
    if (id != kBackColourId) throw std::runtime_error("no such ambient property");
    result = kAmbientColour;
  }
  std::vector<FiredEvent> events;
  std::vector<std::int32_t> changed;
  bool locked = false;
  bool throwOnEvent = false;
};

class HostingDoc final : public COvClientDoc {
 public:
  using COvClientDoc::COvClientDoc;
  // The static_cast in the fixture's Insert relies on this: items of the document are created here
  // as HostingItem.
  std::unique_ptr<COvClientItem> CreateItem() override { return std::make_unique<HostingItem>(this); }
};

class NoOwner final : public IClientItemOwner {
 public:
  bool SuppressesNotifications() const override { return false; }
  bool HasWindow() const override { return false; }
  void RepaintWindow() override {}
  void MarkChanged() override {}
};

// Returns an empty pointer when the item holds no object, so the query's result can be dropped.
// The returned pointer owns a reference, which keeps the object alive after the item releases it.
ComPtr<to::ITestObject> Server(COvClientItem& item) {
  ComPtr<to::ITestObject> server;
  if (item.object_) static_cast<void>(item.object_->QueryInterface(to::ITestObject::kIid, server.PutVoid()));
  return server;
}

class OleControlEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + to::kModuleFileName), platform::S_OK);
  }
  // Relies on a successful insertion making the new item the current one. A failed insertion is
  // recorded without ending the test, which then goes on with whatever item is current, or null.
  HostingItem* Insert(HostingDoc& doc, const platform::CLSID& clsid) {
    EXPECT_EQ(doc.InsertByClass(clsid, nullptr, nullptr, false), platform::S_OK);
    return static_cast<HostingItem*>(doc.GetCurrentItem());
  }
  // Constructed before SetUp runs, so it is in place when the server registers itself.
  platform::TempSettingsHome home_;
  // Documents are given its address and live in the test bodies, so as a fixture member it
  // outlives them.
  NoOwner owner_;
};

TEST_F(OleControlEventsTest, AControlsEventsReachTheItemByNameWithTheirArguments) {
  HostingDoc doc(&owner_);
  HostingItem* item = Insert(doc, to::kControlClsid);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->controlConnected_);
  EXPECT_EQ(item->EventIid(), to::kEventIid);
  // The table holds each event with its parameter names, the member's first.
  ASSERT_EQ(item->EventNames().size(), 2u);
  const ControlEventName* clicked = item->FindEventName(to::kClickedEvent);
  ASSERT_NE(clicked, nullptr);
  EXPECT_EQ(clicked->paramCount, 2u);
  // The list is one longer than paramCount: the event's own name and two parameters make three.
  EXPECT_EQ(clicked->names, (std::vector<std::u16string>{u"Clicked", u"Button", u"Count"}));
  EXPECT_EQ(item->FindEventName(12345), nullptr);

  // This separate reference lets the sink counts be read after ReleaseObject further down.
  ComPtr<to::ITestObject> control = Server(*item);
  EXPECT_EQ(control->EventSinkCount(), 1);
  EXPECT_EQ(control->NotifySinkCount(), 1);
  EXPECT_EQ(control->FireEvent(to::kClickedEvent, 2, 5), platform::S_OK);
  // This event has no parameters, so the two zeros passed here must not turn up as arguments.
  EXPECT_EQ(control->FireEvent(to::kRecolouredEvent, 0, 0), platform::S_OK);
  ASSERT_EQ(item->events.size(), 2u);
  EXPECT_EQ(item->events[0].name, u"Clicked");
  EXPECT_EQ(item->events[0].args, (std::vector<DispValue>{2, 5}));
  EXPECT_EQ(item->events[1].name, u"Recoloured");
  EXPECT_TRUE(item->events[1].args.empty());
  // An item that fails on an event answers E_FAIL, never an exception.
  item->throwOnEvent = true;
  EXPECT_EQ(control->FireEvent(to::kClickedEvent, 1, 1), platform::E_FAIL);

  // Releasing the object removes both connections.
  item->ReleaseObject();
  EXPECT_EQ(control->EventSinkCount(), 0);
  EXPECT_EQ(control->NotifySinkCount(), 0);
  EXPECT_TRUE(item->EventNames().empty());
}

TEST_F(OleControlEventsTest, PropertyNoticesMayRefuseAChangeAndAmbientPropertiesAreAnsweredByName) {
  HostingDoc doc(&owner_);
  HostingItem* item = Insert(doc, to::kControlClsid);
  ComPtr<to::ITestObject> control = Server(*item);
  const std::uint32_t before = control->Colour();
  item->locked = true;
  // The item's S_FALSE travels back through the control to the caller, with neither a new colour
  // nor a change notice.
  EXPECT_EQ(control->ChangeColourProperty(0x123456), platform::S_FALSE);
  EXPECT_EQ(control->Colour(), before);
  EXPECT_TRUE(item->changed.empty());
  item->locked = false;
  EXPECT_EQ(control->ChangeColourProperty(0x123456), platform::S_OK);
  EXPECT_EQ(control->Colour(), 0x123456u);
  EXPECT_EQ(item->changed, (std::vector<std::int32_t>{to::kColourProperty}));

  std::int32_t value = 0;
  // The name becomes id 42 through GetAmbientDispatchId, and the id becomes 0x00ABCDEF through
  // GetAmbientProperty.
  EXPECT_EQ(control->AskAmbient(to::kAmbientName, &value), platform::S_OK);
  EXPECT_EQ(value, kAmbientColour);
  // A name the item does not know maps to -1, whose value is not found.
  EXPECT_EQ(control->AskAmbient(u"ForeColor", &value), platform::DISP_E_MEMBERNOTFOUND);
}

// The client site answers two separate dispatch objects, the event sink under the control's event
// interface and the ambient properties under plain IDispatch.
TEST_F(OleControlEventsTest, TheSinksAnswerTheirTypeInformationAsTheContainerSide) {
  HostingDoc doc(&owner_);
  HostingItem* item = Insert(doc, to::kControlClsid);
  ComPtr<platform::IDispatch> events;
  ASSERT_EQ(item->ClientSite()->QueryInterface(to::kEventIid, events.PutVoid()), platform::S_OK);
  std::uint32_t count = 0;
  EXPECT_EQ(events->GetTypeInfoCount(&count), platform::S_OK);
  EXPECT_EQ(count, 1u);
  ComPtr<platform::ITypeInfo> info;
  ASSERT_EQ(events->GetTypeInfo(0, reinterpret_cast<platform::ITypeInfo**>(info.PutVoid())), platform::S_OK);
  platform::TypeAttr attr;
  ASSERT_EQ(info->GetTypeAttr(&attr), platform::S_OK);
  EXPECT_EQ(attr.guid, to::kEventIid);
  std::int32_t id = 0;
  // Events arrive by id, so the sink offers no lookup by name.
  EXPECT_EQ(events->GetIDsOfNames({u"Clicked"}, &id), platform::E_NOTIMPL);

  ComPtr<platform::IDispatch> ambient;
  ASSERT_EQ(item->ClientSite()->QueryInterface(platform::IDispatch::kIid, ambient.PutVoid()), platform::S_OK);
  EXPECT_NE(ambient.Get(), events.Get());
  EXPECT_EQ(ambient->GetTypeInfoCount(&count), platform::S_OK);
  // The count still held 1 from the event sink, so 0 shows that the call wrote it.
  EXPECT_EQ(count, 0u);
  std::int32_t ids[2] = {0, 0};
  // An unknown name does not fail the call. It gets DISPID_UNKNOWN in its own slot, so a caller
  // has to look at the ids as well as the result.
  EXPECT_EQ(ambient->GetIDsOfNames({std::u16string(to::kAmbientName), u"Nothing"}, ids), platform::S_OK);
  EXPECT_EQ(ids[0], kBackColourId);
  EXPECT_EQ(ids[1], platform::DISPID_UNKNOWN);

  // An ordinary object is not a connected control, and its site has no event sink.
  HostingItem* object = Insert(doc, to::kObjectClsid);
  EXPECT_FALSE(object->controlConnected_);
  EXPECT_TRUE(object->EventNames().empty());
  ComPtr<platform::IDispatch> none;
  EXPECT_EQ(object->ClientSite()->QueryInterface(to::kEventIid, none.PutVoid()), platform::E_NOINTERFACE);
}

TEST_F(OleControlEventsTest, AControlWithoutEventsIsStillConnectedByItsPropertyNotices) {
  HostingDoc doc(&owner_);
  HostingItem* item = Insert(doc, to::kBareControlClsid);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->controlConnected_);
  EXPECT_TRUE(item->EventNames().empty());
  ComPtr<to::ITestObject> control = Server(*item);
  EXPECT_EQ(control->NotifySinkCount(), 1);
  // Without an event connection the control has nowhere to send the event, and the item is not
  // involved.
  EXPECT_EQ(control->FireEvent(to::kClickedEvent, 1, 1), platform::CONNECT_E_NOCONNECTION);
  EXPECT_EQ(control->ChangeColourProperty(0x000102), platform::S_OK);
  EXPECT_EQ(item->changed, (std::vector<std::int32_t>{to::kColourProperty}));
}

TEST_F(OleControlEventsTest, AConnectedControlLoadsFromItsStorageWithItsSiteAndEventsAgain) {
  HostingDoc doc(&owner_);
  HostingItem* item = Insert(doc, to::kControlClsid);
  ComPtr<to::ITestObject> first = Server(*item);
  EXPECT_EQ(first->ChangeColourProperty(0x00445566), platform::S_OK);
  ASSERT_EQ(item->SaveToOwnStorage(), platform::S_OK);
  // Dropping the test's own reference as well means the colour read later has to come from the
  // storage and not from the old object.
  first.Reset();
  item->ReleaseObject();
  // The flag outlives the object, although the connections themselves end with it.
  ASSERT_TRUE(item->controlConnected_);
  item->LoadFromOwnStorage();
  ComPtr<to::ITestObject> again = Server(*item);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Colour(), 0x00445566u);
  EXPECT_TRUE(again->HasClientSite());
  EXPECT_EQ(again->EventSinkCount(), 1);
  EXPECT_EQ(again->FireEvent(to::kClickedEvent, 3, 4), platform::S_OK);
  // Exactly one entry: a sink connected twice by the reload would have recorded the event twice.
  ASSERT_EQ(item->events.size(), 1u);
  EXPECT_EQ(item->events[0].name, u"Clicked");

  // A storage of an unregistered class creates nothing.
  std::shared_ptr<platform::Storage> storage;
  ASSERT_EQ(platform::CreateMemoryCompoundFile(kCreateReadWriteExclusive, &storage), platform::S_OK);
  // A class id that the fixture does not register.
  ASSERT_EQ(storage->SetClass({0x11111111, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}), platform::S_OK);
  ComPtr<platform::IUnknown> loaded;
  EXPECT_TRUE(platform::Failed(
      COvClientItem::LoadControlFromStorage(storage, platform::IUnknown::kIid, nullptr, loaded.PutVoid())));
  EXPECT_FALSE(loaded);
}

}  // namespace
}  // namespace mavo::ovmavo

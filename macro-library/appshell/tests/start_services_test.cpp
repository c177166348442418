// The outside window the active document reports to and the report message
// broadcast to it: every top-level window whose title is the target without
// regard to case gets the posted message, an empty target none; a document
// that refuses the target answers false, none at all answers true.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/automation/document_report_interface.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/start_services.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/tests/counted_object.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/window/registered_messages.h"
#include "platform/window/window_system.h"

namespace mavo::mavolib {
namespace {

using namespace platform;
using testing::FakeObject;

constexpr char kClass[] = "StartServicesReportWindow";

// Empties the window's queue without waiting. The messages are removed, so the next call sees just
// those posted since.
std::vector<MSG> TakeMessages(HWND window) {
  std::vector<MSG> got;
  MSG m{};
  while (PeekMessage(m, window, 0, 0, PM_REMOVE)) got.push_back(m);
  return got;
}

TEST(ReportMessage, EveryWindowOfTheTitleInAnyCaseGetsThePostedMessageAndAnEmptyTargetNone) {
  ASSERT_TRUE(RegisterWindowClass(kClass, &DefWindowProc));
  // The first two differ in case alone; the third begins the same but goes on with " 2", so it
  // shows that the whole title is compared.
  const std::u16string titles[] = {u"報告先 Viewer", u"報告先 VIEWER", u"報告先 Viewer 2"};
  std::vector<HWND> windows;
  for (const std::u16string& t : titles) {
    CreateWindowParams p;
    p.className = kClass;
    p.title = t;
    windows.push_back(CreateWindow(p));
  }
  // The same name gives the same number throughout the window system, so this is the message the
  // broadcast posts.
  const std::uint32_t message = RegisterWindowMessage("OVReportMessage");
  ASSERT_NE(message, 0u);
  // An empty target answers 0 and posts nothing, not even to the windows above.
  EXPECT_EQ(BroadcastReportMessage(u"", 3, 77), 0);
  for (HWND w : windows) EXPECT_TRUE(TakeMessages(w).empty());
  // The 3 arrives as wParam and the 77 as lParam in both windows whose title matches.
  EXPECT_EQ(BroadcastReportMessage(u"報告先 viewer", 3, 77), 1);
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const std::vector<MSG> got = TakeMessages(windows[i]);
    if (i == 2) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    ASSERT_EQ(got.size(), 1u) << i;
    EXPECT_EQ(got[0].message, message);
    EXPECT_EQ(got[0].wParam, 3u);
    EXPECT_EQ(got[0].lParam, 77);
  }
  // The answer is 1 although no window has this title: it does not tell whether anybody got the
  // message.
  EXPECT_EQ(BroadcastReportMessage(u"誰もいない", 1, 1), 1);
  // Windows left open would keep their titles and receive later broadcasts.
  for (HWND w : windows) DestroyWindow(w);
}

// The report part as a document hands it out.
class ReportPart final : public ovmavo::IDocumentReport {
 public:
  HRESULT QueryInterface(const IID&, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The count is kept but nothing is deleted at zero, since the part lives on the test's stack. It
  // starts at 1 and must be back at 1 once the code under test is done.
  std::uint32_t AddRef() override { return ++refs; }
  std::uint32_t Release() override { return --refs; }
  HRESULT SetReportTarget(const char16_t* target, std::int32_t id, std::uint32_t flags) override {
    // The text is copied, so the check does not depend on how long the caller keeps its buffer.
    this->target = target;
    this->id = id;
    this->flags = flags;
    return answer;
  }
  HRESULT SendReport(std::uint16_t) override { return E_NOTIMPL; }
  std::int32_t IsReportEnabled() override { return 0; }
  std::uint32_t GetReportFlags() override { return flags; }
  HRESULT GetReportTarget(const char16_t**, std::int32_t*, std::uint32_t*) override { return E_NOTIMPL; }
  std::u16string target;
  std::int32_t id = 0;
  std::uint32_t flags = 0;
  // Set to a failure code to make the document refuse the target.
  HRESULT answer = S_OK;
  std::uint32_t refs = 1;
};

class ReportingDocument final : public testing::CountedObject {
 public:
  explicit ReportingDocument(ReportPart* part) : part_(part) {}
  HRESULT QueryInterface(const IID& iid, void** out) override {
    // Without a part, or for another interface, the base class answers, which gives a document
    // that cannot take reports.
    if (!part_ || !(iid == ovmavo::IDocumentReport::kIid)) return CountedObject::QueryInterface(iid, out);
    *out = static_cast<ovmavo::IDocumentReport*>(part_);
    // The caller receives a reference of its own and has to release it.
    part_->AddRef();
    return S_OK;
  }

 private:
  ReportPart* part_;
};

TEST(ReportTarget, TheDocumentTakesTheTargetAndOnlyItsRefusalAnswersFalse) {
  // No global named Document exists yet, and having nobody to tell does not count as a refusal.
  EXPECT_TRUE(SetDocumentReportTarget(1, u"報告先", 5)) << "no document";
  ReportingDocument without(nullptr);
  ASSERT_EQ(MacroApp().AddGlobal(u"Document", &without), S_OK);
  EXPECT_TRUE(SetDocumentReportTarget(1, u"報告先", 5)) << "a document without a report part";
  // The global has to go before the name is used again, and before the object on the stack ends.
  static_cast<void>(MacroApp().RemoveGlobal(u"Document"));

  ReportPart part;
  ReportingDocument document(&part);
  ASSERT_EQ(MacroApp().AddGlobal(u"Document", &document), S_OK);
  // The flags come first in this call but last in the part's method, so three different values
  // show that none is mixed up.
  EXPECT_TRUE(SetDocumentReportTarget(0x13, u"報告先 Viewer", 42));
  EXPECT_EQ(part.target, u"報告先 Viewer");
  EXPECT_EQ(part.id, 42);
  EXPECT_EQ(part.flags, 0x13u);
  part.answer = E_OUTOFMEMORY;
  // A failed HRESULT from the part is the one case here that answers false.
  EXPECT_FALSE(SetDocumentReportTarget(1, u"x", 1));
  static_cast<void>(MacroApp().RemoveGlobal(u"Document"));
  // Both counts are back at 1, so the interface asked for and the document itself were released on
  // the refused call too.
  EXPECT_EQ(part.refs, 1u);
  EXPECT_EQ(document.refs, 1u);
}

// The active document printed whole: its page setup read for the start
// number and whether the first decoration is placed, the sixteen values in
// their order, and a failure shown as the message of its code.
TEST(PrintActiveDocument, TheSixteenValuesGoToPrintOutAndAFailureIsShown) {
  // Four fakes form the chain the printing walks: the document gives its page setup, that gives
  // the decorations, and these give the first one. The fakes note the calls that matter in one
  // list, which shows their order.
  FakeObject document, setup, decos, deco;
  std::vector<std::string> seen;
  std::int32_t answer = 0;
  std::int32_t position = 3;
  const auto object = [](FakeObject* o) {
    // The pointer is captured by value because the outer lambda's parameter is gone when the
    // handler runs. The result takes a reference of its own, so releasing it leaves the fake's
    // count balanced.
    return [o](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      static_cast<automation::MacroValue&>(r).SetObject(o, automation::kObjectAddRef);
    };
  };
  // The position is captured by reference, so changing the variable later changes what the next
  // print reads.
  deco.Add(u"__Position", [&](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    static_cast<automation::MacroValue&>(r).SetLong(position);
  });
  decos.Add(u"Item", [&](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    seen.push_back("Item " + std::to_string(static_cast<automation::MacroArgList&>(a).GetArg(0)->ToLong()));
    static_cast<automation::MacroValue&>(r).SetObject(&deco, automation::kObjectAddRef);
  });
  setup.Add(u"__Initialize", [&](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { seen.push_back("__Initialize"); });
  setup.Add(u"__PageDecos", object(&decos));
  setup.Add(u"__StartPageNumber", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    static_cast<automation::MacroValue&>(r).SetLong(5);
  });
  document.Add(u"PageSetup", object(&setup));
  document.Add(u"PrintOut", [&](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    std::string values;
    // Writes the arguments in the order they arrive, so one text checks their number, order and
    // values.
    for (std::uint32_t i = 0; i < a.count; ++i) {
      values += (i ? "," : "") + std::to_string(static_cast<automation::MacroArgList&>(a).GetArg(i)->ToLong());
    }
    seen.push_back("PrintOut " + values);
    static_cast<automation::MacroValue&>(r).SetLong(answer);
  });
  // The handler below captures nothing and can reach the list only because it is static; it is
  // cleared since a static outlives one run of the test.
  static std::vector<std::int32_t> shown;
  shown.clear();
  MacroNeighbourSlots& slots = MacroNeighbours();
  // A copy of the slots, put back at the end so that the replaced message handler does not stay
  // for later tests.
  const MacroNeighbourSlots kept = slots;
  slots.showErrorMessage = [](std::int32_t message, std::int32_t, std::int32_t) -> std::int32_t {
    shown.push_back(message);
    return 1;
  };
  ASSERT_EQ(MacroApp().AddGlobal(u"Document", &document), S_OK);
  PrintActiveDocument();
  // The fifth value is the start number 5 from the page setup, and the sixth is 1 because the
  // position 3 is not zero. The setup is initialized before the decoration is read.
  EXPECT_EQ(seen, (std::vector<std::string>{"__Initialize", "Item 0", "PrintOut 1,10000,1,0,5,1,0,0,0,0,1,10000,0,0,0,0"}));
  EXPECT_TRUE(shown.empty());
  seen.clear();
  position = 0;
  // A result other than zero is a failure, and the code itself is handed on as the message number.
  answer = 0x1010A29;
  PrintActiveDocument();
  // With the position 0 the sixth value turns to 0, while the other fifteen stay as they were.
  EXPECT_EQ(seen.back(), "PrintOut 1,10000,1,0,5,0,0,0,0,0,1,10000,0,0,0,0");
  EXPECT_EQ(shown, std::vector<std::int32_t>{0x1010A29});
  static_cast<void>(MacroApp().RemoveGlobal(u"Document"));
  slots = kept;
}

}  // namespace
}  // namespace mavo::mavolib

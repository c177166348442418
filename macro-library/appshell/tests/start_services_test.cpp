// The outside window the active document reports to and the report message
// broadcast to it: every top-level window whose title is the target without
// regard to case gets the posted message, an empty target none; a document
// that refuses the target answers false, none at all answers true.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/automation/document_report_interface.h"
#include "macro-library/appshell/start_services.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/memberless_object.h"
#include "platform/window/registered_messages.h"
#include "platform/window/window_system.h"

namespace mavo::mavolib {
namespace {

using namespace platform;

constexpr char kClass[] = "StartServicesReportWindow";

std::vector<MSG> TakeMessages(HWND window) {
  std::vector<MSG> got;
  MSG m{};
  while (PeekMessage(m, window, 0, 0, PM_REMOVE)) got.push_back(m);
  return got;
}

TEST(ReportMessage, EveryWindowOfTheTitleInAnyCaseGetsThePostedMessageAndAnEmptyTargetNone) {
  ASSERT_TRUE(RegisterWindowClass(kClass, &DefWindowProc));
  const std::u16string titles[] = {u"報告先 Viewer", u"報告先 VIEWER", u"報告先 Viewer 2"};
  std::vector<HWND> windows;
  for (const std::u16string& t : titles) {
    CreateWindowParams p;
    p.className = kClass;
    p.title = t;
    windows.push_back(CreateWindow(p));
  }
  const std::uint32_t message = RegisterWindowMessage("OVReportMessage");
  ASSERT_NE(message, 0u);
  EXPECT_EQ(BroadcastReportMessage(u"", 3, 77), 0);
  for (HWND w : windows) EXPECT_TRUE(TakeMessages(w).empty());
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
  EXPECT_EQ(BroadcastReportMessage(u"誰もいない", 1, 1), 1);
  for (HWND w : windows) DestroyWindow(w);
}

// The report part as a document hands it out.
class ReportPart final : public ovmavo::IDocumentReport {
 public:
  HRESULT QueryInterface(const IID&, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return ++refs; }
  std::uint32_t Release() override { return --refs; }
  HRESULT SetReportTarget(const char16_t* target, std::int32_t id, std::uint32_t flags) override {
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
  HRESULT answer = S_OK;
  std::uint32_t refs = 1;
};

class ReportingDocument final : public MemberlessObject {
 public:
  explicit ReportingDocument(ReportPart* part) : part_(part) {}
  HRESULT QueryInterface(const IID& iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IUvraObject) {
      *out = static_cast<IUvraObject*>(this);
    } else if (part_ && iid == ovmavo::IDocumentReport::kIid) {
      *out = static_cast<ovmavo::IDocumentReport*>(part_);
    } else {
      return E_NOINTERFACE;
    }
    static_cast<IUnknown*>(*out)->AddRef();
    return S_OK;
  }
  std::uint32_t AddRef() override { return ++refs; }
  std::uint32_t Release() override { return --refs; }
  void InvokeMember(std::int32_t, const char16_t*, std::uint32_t, MacroArgFrame&, MacroValueRecord&) override {
    MacroRaise(DISP_E_MEMBERNOTFOUND);
  }
  std::int32_t IsDispatchHelper() override { return 0; }
  void* IsValid() override { return this; }
  void ToValue(MacroValueRecord&) override {}
  void* GetOwner() override { return this; }
  std::uint32_t refs = 1;

 private:
  ReportPart* part_;
};

TEST(ReportTarget, TheDocumentTakesTheTargetAndOnlyItsRefusalAnswersFalse) {
  EXPECT_TRUE(SetDocumentReportTarget(1, u"報告先", 5)) << "no document";
  ReportingDocument without(nullptr);
  ASSERT_EQ(MacroApp().AddGlobal(u"Document", &without), S_OK);
  EXPECT_TRUE(SetDocumentReportTarget(1, u"報告先", 5)) << "a document without a report part";
  static_cast<void>(MacroApp().RemoveGlobal(u"Document"));

  ReportPart part;
  ReportingDocument document(&part);
  ASSERT_EQ(MacroApp().AddGlobal(u"Document", &document), S_OK);
  EXPECT_TRUE(SetDocumentReportTarget(0x13, u"報告先 Viewer", 42));
  EXPECT_EQ(part.target, u"報告先 Viewer");
  EXPECT_EQ(part.id, 42);
  EXPECT_EQ(part.flags, 0x13u);
  part.answer = E_OUTOFMEMORY;
  EXPECT_FALSE(SetDocumentReportTarget(1, u"x", 1));
  static_cast<void>(MacroApp().RemoveGlobal(u"Document"));
  EXPECT_EQ(part.refs, 1u);
}

}  // namespace
}  // namespace mavo::mavolib

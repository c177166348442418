#include "editor-control/shell/objects/document_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/automation/automation_target.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/com/result.h"
#include "platform/window/registered_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;

// A document stand-in that answers the report part beside its own interfaces.
class ReportingObject : public automation::CAutomationTarget {
 public:
  ReportingObject() : CAutomationTarget(nullptr), report(*this) {}
  HRESULT ExternalQueryInterface(const IID& iid, void** out) override {
    if (out && CDocumentReport::Answers(iid)) {
      *out = static_cast<IDocumentReport*>(&report);
      ExternalAddRef();
      return S_OK;
    }
    return CAutomationTarget::ExternalQueryInterface(iid, out);
  }
  CDocumentReport report;
};

class DocumentReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowSystemForTests();
    RegisterWindowClass("Top", &DefWindowProc);
    object_ = new ReportingObject;
  }
  void TearDown() override {
    object_->ExternalRelease();
    ResetWindowSystemForTests();
  }
  HWND Top(std::u16string_view title) {
    CreateWindowParams p;
    p.className = "Top";
    p.rect = {0, 0, 100, 100};
    HWND w = CreateWindow(p);
    SetWindowText(w, title);
    return w;
  }
  // The report messages waiting for a window: {code, id} each.
  std::vector<std::pair<WPARAM, LPARAM>> Reports(HWND w) {
    const std::uint32_t message = RegisterWindowMessage(kReportMessageName);
    std::vector<std::pair<WPARAM, LPARAM>> got;
    MSG m;
    while (PeekMessage(m, w, message, message, PM_REMOVE)) got.push_back({m.wParam, m.lParam});
    return got;
  }
  IDocumentReport& Report() { return object_->report; }

  ReportingObject* object_ = nullptr;
};

TEST_F(DocumentReportTest, BroadcastReachesEveryWindowWithTheExactTitle) {
  const HWND a = Top(u"Mavo Report");
  const HWND b = Top(u"Mavo Report");
  const HWND other = Top(u"mavo report");
  ASSERT_EQ(Report().SetReportTarget(u"Mavo Report", 77, 0x8), S_OK);
  EXPECT_EQ(Report().SendReport(0xFFFF), S_OK);
  const std::vector<std::pair<WPARAM, LPARAM>> one = {{0xFFFF, 77}};
  EXPECT_EQ(Reports(a), one);
  EXPECT_EQ(Reports(b), one);
  EXPECT_TRUE(Reports(other).empty());
  // No match is still a broadcast that ran.
  ASSERT_EQ(Report().SetReportTarget(u"Nobody", 1, 0), S_OK);
  EXPECT_EQ(Report().SendReport(kReportSgmlSaved), S_OK);
}

TEST_F(DocumentReportTest, NoTargetOrAnEmptyOneFails) {
  Top(u"");
  EXPECT_EQ(Report().SendReport(kReportSgmlFailed), E_FAIL);
  ASSERT_EQ(Report().SetReportTarget(u"", 5, 0x4), S_OK);
  EXPECT_EQ(Report().SendReport(kReportSgmlFailed), E_FAIL);
  const char16_t* target = u"x";
  std::int32_t id = 0;
  std::uint32_t flags = 0;
  EXPECT_EQ(Report().GetReportTarget(&target, &id, &flags), S_OK);
  EXPECT_EQ(target, nullptr);
  EXPECT_EQ(id, 5);
  EXPECT_EQ(flags, 0x4u);
  EXPECT_EQ(Report().GetReportTarget(nullptr, nullptr, nullptr), S_OK);
}

TEST_F(DocumentReportTest, FlagsAndEnabledBit) {
  const struct {
    std::uint32_t flags;
    std::int32_t enabled;
  } cases[] = {{0, 0}, {0x8, 1}, {0x4, 0}, {0xFFFFFFFF, 1}};
  for (const auto& c : cases) {
    ASSERT_EQ(Report().SetReportTarget(nullptr, 0, c.flags), S_OK);
    EXPECT_EQ(Report().IsReportEnabled(), c.enabled) << c.flags;
    EXPECT_EQ(Report().GetReportFlags(), c.flags);
  }
}

TEST_F(DocumentReportTest, AHandedOutTargetOutlivesItsReplacement) {
  ASSERT_EQ(Report().SetReportTarget(u"First", 1, 0), S_OK);
  const char16_t* first = nullptr;
  EXPECT_EQ(Report().GetReportTarget(&first, nullptr, nullptr), platform::S_OK);
  ASSERT_EQ(Report().SetReportTarget(u"Second", 2, 0), S_OK);
  ASSERT_EQ(Report().SetReportTarget(nullptr, 3, 0), S_OK);
  EXPECT_EQ(std::u16string(first), u"First");
}

TEST_F(DocumentReportTest, BothIdentifiersAnswerTheSamePartWithTheOwnersCount) {
  void* viaReport = nullptr;
  void* viaFlags = nullptr;
  ASSERT_EQ(object_->ExternalQueryInterface(IDocumentReport::kIid, &viaReport), S_OK);
  ASSERT_EQ(static_cast<IDocumentReport*>(viaReport)->QueryInterface(IDocumentReport::kFlagsIid, &viaFlags), S_OK);
  EXPECT_EQ(viaReport, viaFlags);
  EXPECT_EQ(object_->RefCount(), 3u);
  static_cast<IDocumentReport*>(viaFlags)->Release();
  static_cast<IDocumentReport*>(viaReport)->Release();
  EXPECT_EQ(object_->RefCount(), 1u);
}

}  // namespace

namespace {

// Outside modules reach the report part through the document object the
// control hands out, under either identifier, and it counts on the document.
TEST(DocumentObjectReport, TheDocumentAnswersBothIdentifiersWithOnePart) {
  platform::ResetWindowSystemForTests();
  auto* control = NewVantorControl();
  control->CreateEngine();
  CVantorDocument* doc = DocumentOf(*control);
  ASSERT_NE(doc, nullptr);
  IDocumentReport* a = nullptr;
  IDocumentReport* b = nullptr;
  ASSERT_EQ(doc->ExternalQueryInterface(IDocumentReport::kIid, reinterpret_cast<void**>(&a)), platform::S_OK);
  ASSERT_EQ(doc->ExternalQueryInterface(IDocumentReport::kFlagsIid, reinterpret_cast<void**>(&b)), platform::S_OK);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, static_cast<IDocumentReport*>(&doc->Report()));
  EXPECT_EQ(a->IsReportEnabled(), 0);
  a->Release();
  b->Release();
  control->Release();
  platform::ResetWindowSystemForTests();
}

}  // namespace
}  // namespace mavo::ovmavo

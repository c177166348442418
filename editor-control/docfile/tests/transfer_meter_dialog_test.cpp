// Files the storage keeps elsewhere: a load copies them in and a save copies
// them out under the transfer meter, which shows the copy's progress and
// lets the user stop it.

#include "editor-control/docfile/transfer_meter_dialog.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/docfile/tests/member_call.h"
#include "platform/storage/storage_transfer.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using namespace platform;

// The transfer service as a test plays it: attributes by file name, and at
// each start the test's step, which may report through the callback.
class ScriptedTransfer : public StorageTransferService {
 public:
  struct Start {
    std::string file;
    bool load;
    std::uint32_t mode;
  };
  HRESULT Attributes(const std::filesystem::path& file, std::uint32_t& bits) override {
    const auto it = attributes.find(file.filename().string());
    bits = it == attributes.end() ? 0 : it->second;
    return S_OK;
  }
  HRESULT StartCopyIn(const std::filesystem::path& file, std::uint32_t mode, TransferCallback progress) override {
    return Begin(file, true, mode, std::move(progress));
  }
  HRESULT StartCopyOut(const std::filesystem::path& file, std::uint32_t mode, TransferCallback progress) override {
    return Begin(file, false, mode, std::move(progress));
  }
  void CancelCopyIn(const std::filesystem::path& file) override { cancelled.push_back("in " + file.filename().string()); }
  void CancelCopyOut(const std::filesystem::path& file) override { cancelled.push_back("out " + file.filename().string()); }

  std::map<std::string, std::uint32_t> attributes;
  std::function<HRESULT(TransferCallback&)> onStart;
  std::vector<Start> starts;
  std::vector<std::string> cancelled;
  TransferCallback callback;

 private:
  HRESULT Begin(const std::filesystem::path& file, bool load, std::uint32_t mode, TransferCallback progress) {
    starts.push_back({file.filename().string(), load, mode});
    callback = std::move(progress);
    return onStart ? onStart(callback) : S_OK;
  }
};

// The meter dialog while it runs, as the user sees it.
struct MeterView {
  bool found = false;
  std::u16string caption;
  std::u16string amounts;
  std::u16string meter;
  std::u16string stop;
  bool ownerEnabled = true;
};

HWND FindMeter() {
  HWND found;
  std::function<bool(HWND)> visit = [&](HWND w) {
    if (GetClassName(w) == transfer_meter::kDialogClass) {
      found = w;
      return false;
    }
    EnumChildWindows(w, visit);
    return !found;
  };
  EnumWindows(visit);
  return found;
}

class TransferMeterDialogTest : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    service_ = std::make_shared<ScriptedTransfer>();
    previous_ = InstallStorageTransfer(service_);
    ASSERT_TRUE(RegisterWindowClass("MeterTestHelper", &DefWindowProc) || true);
    CreateWindowParams p;
    p.className = "MeterTestHelper";
    helper_ = CreateWindow(p);
    ASSERT_TRUE(helper_);
  }
  void TearDown() override {
    InstallStorageTransfer(previous_);
    DestroyWindow(helper_);
    DocumentFileTest::TearDown();
  }
  // The copy reports its progress, then the test looks at the meter (after
  // the dialog has taken the reports) and ends the copy with finish, or the
  // user presses 中止 when finish is empty.
  void Script(Editor& e, std::uint64_t copied, std::uint64_t total, std::optional<HRESULT> finish) {
    const HWND owner = e.Control().Window();
    service_->onStart = [this, copied, total, finish, owner](TransferCallback& report) {
      report({kTransferProgress, 1, total, copied, 0});
      SetWindowProc(helper_, [this, finish, owner](HWND, std::uint32_t message, WPARAM, LPARAM) -> LRESULT {
        if (message != WM_USER) return 0;
        const HWND meter = FindMeter();
        view_.found = static_cast<bool>(meter);
        if (meter) {
          view_.caption = GetWindowText(meter);
          view_.amounts = GetWindowText(GetDlgItem(meter, transfer_meter::kAmounts));
          view_.meter = GetWindowText(GetDlgItem(meter, transfer_meter::kMeter));
          view_.stop = GetWindowText(GetDlgItem(meter, transfer_meter::kStopButton));
          view_.ownerEnabled = IsWindowEnabled(owner);
        }
        if (finish) {
          service_->callback({kTransferFinished, 0, 0, 0, *finish});
        } else if (meter) {
          PostMessage(meter, WM_COMMAND, transfer_meter::kStopButton, 0);
        }
        return 0;
      });
      PostMessage(helper_, WM_USER, 0, 0);
      return S_OK;
    };
  }

  std::shared_ptr<ScriptedTransfer> service_;
  std::shared_ptr<StorageTransferService> previous_;
  HWND helper_;
  MeterView view_;
};

TEST_F(TransferMeterDialogTest, AFileKeptElsewhereIsCopiedInUnderTheMeterBeforeItLoads) {
  const std::filesystem::path file = folder_ / "far.omd";
  {
    Editor writer(frame_);
    writer.Type(u"far words");
    ASSERT_EQ(writer.SaveAsType(file, 0), 0);
  }
  service_->attributes["far.omd"] = kTransferOnLoad;
  Editor e(frame_);
  Script(e, 1250000, 2500000, S_OK);
  EXPECT_EQ(CallMember(e.Doc(), u"Load", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(e.MainText(), u"far words");
  ASSERT_EQ(service_->starts.size(), 1u);
  EXPECT_TRUE(service_->starts[0].load);
  // The document may use the cache unless the host forbids it.
  EXPECT_EQ(service_->starts[0].mode, kCopyUseCache);
  ASSERT_TRUE(view_.found);
  EXPECT_EQ(view_.caption, u"ファイルの読込");
  EXPECT_EQ(view_.amounts, u"1Mﾊﾞｲﾄ転送済み/2Mﾊﾞｲﾄ");
  EXPECT_EQ(view_.meter, u"50");
  EXPECT_EQ(view_.stop, u"中止");
  EXPECT_FALSE(view_.ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(e.Control().Window()));
  EXPECT_FALSE(FindMeter()) << "the dialog stays after the copy";
  EXPECT_TRUE(service_->cancelled.empty());

  // Without the cache the copy is asked for afresh.
  ASSERT_EQ(e.PutBool(u"xovProhibitURLCache", true), S_OK);
  Script(e, 0, 0, S_OK);
  EXPECT_EQ(CallMember(e.Doc(), u"Load", {U16(file)}).ToLong(), 0);
  ASSERT_EQ(service_->starts.size(), 2u);
  EXPECT_EQ(service_->starts[1].mode, kCopyBypassCache);
  EXPECT_EQ(view_.meter, u"0");

  // A file used in place opens no meter.
  service_->attributes.clear();
  EXPECT_EQ(CallMember(e.Doc(), u"Load", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(service_->starts.size(), 2u);
}

// Stopped by the user, refused or broken: the load does not go on, the copy
// is cancelled and the answer says why.
TEST_F(TransferMeterDialogTest, AStoppedOrFailedCopyEndsTheLoadWithItsReason) {
  const std::filesystem::path file = folder_ / "far.omd";
  {
    Editor writer(frame_);
    writer.Type(u"far words");
    ASSERT_EQ(writer.SaveAsType(file, 0), 0);
  }
  service_->attributes["far.omd"] = kTransferOnLoad;
  struct Case {
    std::optional<HRESULT> finish;
    std::int32_t result;
  } cases[] = {
      {std::nullopt, 20},
      {static_cast<HRESULT>(0x800F0036), 20},
      {static_cast<HRESULT>(0x800F0007), 0x101094F},
      {static_cast<HRESULT>(0x800F0035), 0x101094E},
      {static_cast<HRESULT>(0x800F0037), 0x1010950},
      {E_FAIL, 0x101094D},
  };
  for (const Case& c : cases) {
    Editor e(frame_);
    e.Type(u"before");
    service_->cancelled.clear();
    Script(e, 10, 100, c.finish);
    EXPECT_EQ(CallMember(e.Doc(), u"Load", {U16(file)}).ToLong(), c.result) << std::hex << c.result;
    EXPECT_EQ(service_->cancelled, std::vector<std::string>{"in far.omd"});
    EXPECT_NE(e.MainText(), u"far words") << "the file was not read";
    EXPECT_TRUE(IsWindowEnabled(e.Control().Window()));
  }
  // A copy that cannot start opens no dialog and answers its code.
  service_->onStart = [](TransferCallback&) { return static_cast<HRESULT>(0x800F0035); };
  Editor e(frame_);
  EXPECT_EQ(CallMember(e.Doc(), u"Load", {U16(file)}).ToLong(), 0x101094E);
}

TEST_F(TransferMeterDialogTest, ASaveIsCopiedOutUnderTheMeterAndAStoppedCopyFailsTheSave) {
  service_->attributes["out.omd"] = kTransferOnSave;
  service_->attributes["out.txt"] = kTransferOnSave;
  Editor e(frame_);
  e.Type(u"saved words");
  Script(e, 999, 999999, S_OK);
  EXPECT_EQ(e.SaveAsType(folder_ / "out.omd", 0), 0);
  ASSERT_EQ(service_->starts.size(), 1u);
  EXPECT_FALSE(service_->starts[0].load);
  EXPECT_EQ(service_->starts[0].mode, kCopyUseCache);
  EXPECT_EQ(view_.caption, u"ファイルの保存");
  EXPECT_EQ(view_.amounts, u"999ﾊﾞｲﾄ転送済み/999Kﾊﾞｲﾄ");
  EXPECT_EQ(e.Text(e.Get(u"FullName")), U16(folder_ / "out.omd"));

  // Stopped: the save answers the cancel result and the document keeps its file.
  Script(e, 0, 10, std::nullopt);
  EXPECT_EQ(e.SaveAsType(folder_ / "out.txt", 10), 20);
  EXPECT_EQ(service_->starts.size(), 2u);
  EXPECT_EQ(service_->cancelled, std::vector<std::string>{"out out.txt"});
  EXPECT_EQ(e.Text(e.Get(u"FullName")), U16(folder_ / "out.omd"));
}

}  // namespace
}  // namespace mavo::ovmavo

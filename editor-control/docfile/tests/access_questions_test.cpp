#include "editor-control/docfile/access_questions.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/shell/control_events.h"
#include "editor-control/shell/tests/recording_sink.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "platform/window/message_box.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <fstream>

namespace mavo::ovmavo {
namespace {

using namespace platform;

class AccessQuestionsTest : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    ResetMessageBoxesForTests();
  }
  void TearDown() override {
    ResetMessageBoxesForTests();
    DocumentFileTest::TearDown();
  }
};

// Questions are asked only when the flags allow; the control's box shows the
// situation's text with Yes and No, and No (or a host that gives no answer)
// stops the operation.
TEST_F(AccessQuestionsTest, TheAnswerDecidesWhetherTheOperationGoesOn) {
  Editor e(frame_);
  CVantorDocument& document = *e.Control().GetDocument();
  struct Case {
    const char* what;
    std::int32_t code;
    std::uint32_t flags;
    int boxAnswer;  // 0: no box expected
    int status;
  } cases[] = {
      {"not allowed to ask", access_question::kReadOnlyFile, 0x2000, 0, 0},
      {"box, no", access_question::kReadOnlyFile, 0x3000, IDNO, 37},
      {"box, yes", access_question::kReadOnlyFile, 0x3000, IDYES, 0},
      {"box, other situation", 0x1010999, 0x3000, IDYES, 0},
      {"host gives no answer", access_question::kReadOnlyFile, 0x1000, 0, 37},
  };
  for (const Case& c : cases) {
    if (c.boxAnswer != 0) QueueMessageBoxAnswer(c.boxAnswer);
    EXPECT_EQ(AskToContinue(document, c.code, c.flags, access_question::kSideLoad), c.status) << c.what;
    const std::vector<MessageBoxRecord> boxes = TakeMessageBoxLog();
    ASSERT_EQ(boxes.size(), c.boxAnswer != 0 ? 1u : 0u) << c.what;
    if (boxes.empty()) continue;
    EXPECT_EQ(boxes[0].type, MB_YESNO | MB_ICONQUESTION) << c.what;
    EXPECT_EQ(boxes[0].text, c.code == access_question::kReadOnlyFile ? u"参照専用ファイルです。読込を続けますか？"
                                                                     : u"処理を継続しますか？")
        << c.what;
  }
}

// A read-only document asks before it is read; No cancels the load.
TEST_F(AccessQuestionsTest, AReadOnlyFileAsksBeforeItIsRead) {
  const std::filesystem::path file = folder_ / "ro.omd";
  {
    Editor e(frame_);
    e.Type(u"kept");
    ASSERT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  }
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  for (const int answer : {IDNO, IDYES}) {
    Editor e(frame_);
    QueueMessageBoxAnswer(answer);
    FormatRequest request;
    CDocFile& docFile = *e.Control().GetDocument()->GetDocFile();
    docFile.SetFormatName(u"Auto");
    EXPECT_EQ(docFile.Load(U16(file), std::nullopt, 0, 0x3000, request), answer == IDNO ? 37 : 0);
    ASSERT_EQ(TakeMessageBoxLog().size(), 1u);
  }
}

// What a read-only file's load asks through IDocument.Load: load mode 4 lets
// the host be asked (the file's own question, or the folder's), the host's
// -1 or 4 stop the load and leave the document as it was, any other answer
// reads the file as read-only; without that mode nothing is asked. A file
// read so takes no save over it.
TEST_F(AccessQuestionsTest, AReadOnlyLoadAsksTheHostAndItsAnswerDecides) {
  using std::filesystem::perms;
  struct Case {
    const char* what;
    bool folderMarked;  // else the file itself is marked read-only
    std::int16_t loadMode;
    std::optional<std::int32_t> hostAnswer;  // none: the host does not answer
    std::int32_t asked;                     // 0: nothing asked
    std::int32_t result;
  } cases[] = {
      {"file, host silent", false, 4, std::nullopt, access_question::kReadOnlyFile, 20},
      {"file, host cancels", false, 4, 4, access_question::kReadOnlyFile, 20},
      {"file, host goes on", false, 4, 1, access_question::kReadOnlyFile, 4},
      {"file, host says yes", false, 4, 6, access_question::kReadOnlyFile, 4},
      {"folder, host cancels", true, 4, -1, access_question::kReadOnlyFolder, 20},
      {"folder, host goes on", true, 4, 1, access_question::kReadOnlyFolder, 4},
      {"file, no questions", false, 0, std::nullopt, 0, 4},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path folder = folder_ / ("ro" + std::to_string(n++));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "doc.omd";
    {
      Editor e(frame_);
      e.Type(u"kept");
      ASSERT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
    }
    if (c.folderMarked) {
      std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec);
    } else {
      std::filesystem::permissions(file, perms::owner_read);
    }
    Editor e(frame_);
    e.Type(u"before");
    RecordingSink sink;
    IOVMavoEventSource* source = nullptr;
    ASSERT_EQ(e.Control().QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
    std::uint32_t cookie = 0;
    ASSERT_EQ(source->Advise(&sink, &cookie), S_OK);
    // The load freezes the panes; they repaint under its question.
    ASSERT_TRUE(IsWindowVisible(e.Control().Window()));
    CTileManager& tiles = *e.Control().GetTileManager();
    auto panesDraw = [&] {
      for (CTileChild* pane : tiles.CollectPanes(0)) {
        if (!IsRedrawEnabled(pane->Window())) return false;
      }
      return true;
    };
    bool drawnWhileAsked = false;
    sink.answer = [&](std::int32_t dispid, platform::MacroValueRecord*) {
      if (dispid != kEventInquireInstruction) return;
      drawnWhileAsked = panesDraw();
      if (c.hostAnswer) e.Control().SetInquireInstructionResult(*c.hostAnswer);
    };
    // Load(FileName, Password, Type, TextCodeSet, Form, Fast, Forced, LoadMode)
    std::vector<MacroValue> args(8);
    MacroStringRef name;
    const std::u16string path = U16(file);
    name.AppendChars(path.data(), static_cast<std::uint32_t>(path.size()));
    args[0].SetString(name);
    args[2].SetLong(0);
    for (int i = 4; i <= 6; ++i) args[i].SetBool(false);
    args[7].SetShort(c.loadMode);
    MacroValue r;
    ASSERT_EQ(MacroCallByName(e.Doc(), u"Load", kInvokeMethod, args.data(), 8, r), S_OK);
    EXPECT_EQ(r.ToLong(), c.result);
    std::vector<std::string> asked;
    for (const RecordingSink::Event& ev : sink.events) {
      if (ev.dispid == kEventInquireInstruction) asked.push_back(ev.args.at(0) + " " + ev.args.at(1));
    }
    EXPECT_EQ(asked, c.asked ? std::vector<std::string>{"i4:" + std::to_string(c.asked) + " i4:1"}
                             : std::vector<std::string>{});
    if (c.asked) {
      EXPECT_TRUE(drawnWhileAsked);
    }
    EXPECT_TRUE(panesDraw()) << "live again after the load";
    const bool loaded = c.result != 20;
    EXPECT_EQ(e.MainText(), loaded ? u"kept" : u"before");
    if (loaded) {
      // The file read as read-only is not written over.
      e.Type(u" more");
      EXPECT_NE(e.Call(u"Save").ToLong(), 0);
    }
    ASSERT_EQ(source->Unadvise(cookie), S_OK);
    source->Release();
    std::filesystem::permissions(folder, perms::owner_all);
    std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
    Editor check(frame_);
    ASSERT_EQ(check.Call(u"Load", {U16(file)}).ToLong(), 0);
    EXPECT_EQ(check.MainText(), u"kept");
  }
}

}  // namespace
}  // namespace mavo::ovmavo

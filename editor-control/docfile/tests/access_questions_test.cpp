#include "editor-control/docfile/access_questions.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "platform/window/message_box.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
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
    EXPECT_EQ(AskToContinue(document, c.code, c.flags), c.status) << c.what;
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
  if (::geteuid() == 0) GTEST_SKIP() << "every file is writable for the superuser";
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

}  // namespace
}  // namespace mavo::ovmavo

/*
 * Checks where a box's answer comes from: the queue first, then the default answer that was set,
 * then the box's own default button. The log is checked along the way.
 */
#include "platform/window/message_box.h"

#include <gtest/gtest.h>

namespace mavo::platform {
namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  // Queue, default and log outlive a single test, so they are cleared on both sides of it.
  void SetUp() override { ResetMessageBoxesForTests(); }
  void TearDown() override { ResetMessageBoxesForTests(); }
};

TEST_F(MessageBoxTest, WithoutScriptTheDefaultButtonAnswers) {
  struct Case {
    std::uint32_t type;
    int want;
  };
  // The default-button bits pick by place in the set: the second button of MB_YESNO is No, the
  // third of MB_YESNOCANCEL is Cancel. An icon bit changes nothing.
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_RETRYCANCEL, IDRETRY},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageBox(HWND(), u"t", u"c", c.type), c.want) << c.type;
}

TEST_F(MessageBoxTest, QueuedAnswersComeFirstThenTheDefaultAnswer) {
  QueueMessageBoxAnswer(IDNO);
  QueueMessageBoxAnswer(IDCANCEL);
  SetMessageBoxDefaultAnswer(IDYES);
  HWND owner(12);
  EXPECT_EQ(MessageBox(owner, u"保存しますか", u"印刷", MB_YESNOCANCEL), IDNO);
  EXPECT_EQ(MessageBox(owner, u"b", u"", MB_YESNOCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBox(owner, u"c", u"", MB_YESNOCANCEL), IDYES);
  auto log = TakeMessageBoxLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].owner, owner);
  EXPECT_EQ(log[0].text, u"保存しますか");
  EXPECT_EQ(log[0].caption, u"印刷");
  EXPECT_EQ(log[0].type, MB_YESNOCANCEL);
  EXPECT_EQ(log[2].answer, IDYES);
  // The first take emptied the log.
  EXPECT_TRUE(TakeMessageBoxLog().empty());
}

}  // namespace
}  // namespace mavo::platform

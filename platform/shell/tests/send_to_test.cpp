// The send-to folder's programs: a desktop entry's command split into its
// words, field codes dropped, and the mail senders told by their names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shell/send_to.h"

namespace mavo::platform {
namespace {

TEST(SendToEntries, ADesktopCommandIsSplitIntoWordsWithoutFieldCodes) {
  struct Case {
    const char* exec;
    std::vector<std::string> words;
  } cases[] = {
      {"/usr/bin/viewer --open %f", {"/usr/bin/viewer", "--open"}},
      {"\"/opt/my tools/send\" %U --mode=a", {"/opt/my tools/send", "--mode=a"}},
      {"tool a\\ b 100%% --x%k", {"tool", "a b", "100%", "--x"}},
      {"  spaced\t\targs  ", {"spaced", "args"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitDesktopExec(c.exec), c.words) << c.exec;
}

TEST(SendToEntries, MailSendersAreToldByTheirNamesInAnyCase) {
  EXPECT_TRUE(IsMailSender("/opt/mail/OVSEND_mail"));
  EXPECT_TRUE(IsMailSender("/opt/mail/om_sendx"));
  EXPECT_TRUE(IsMailSender("OvSend"));
  EXPECT_FALSE(IsMailSender("/opt/OVSEND/viewer"));
  EXPECT_FALSE(IsMailSender("/opt/mail/"));
  EXPECT_FALSE(IsMailSender("/usr/bin/sendmail"));
}

}  // namespace
}  // namespace mavo::platform

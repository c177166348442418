// The host's splitting of a command line into a program's arguments, which
// "System" hands to the program as they are, with no shell between.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/script/shell_host.h"

namespace mavo::host {
namespace {

struct SplitCase {
  const char* line;
  std::vector<std::string> words;
};

class CommandLineWords : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommandLineWords, BlanksPartWordsAndQuotesKeepThemTogether) {
  EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineWords,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"   ", {}}, SplitCase{"MAVO.EXE", {"MAVO.EXE"}},
                      SplitCase{"MAVO.EXE  a.omd\t/p ", {"MAVO.EXE", "a.omd", "/p"}},
                      SplitCase{"x \"two words\" y", {"x", "two words", "y"}},
                      SplitCase{"x \"\" y", {"x", "", "y"}},
                      SplitCase{"a$(rm -rf ~);b", {"a$(rm", "-rf", "~);b"}},
                      SplitCase{"\"報告 書.omd\" /EXIST", {"報告 書.omd", "/EXIST"}},
                      SplitCase{"open\"ed quote", {"opened quote"}}));

}  // namespace
}  // namespace mavo::host

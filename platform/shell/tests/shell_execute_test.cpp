// A file opened with its program: the folder and the file checked first, the
// desktop asked for the program, and the opener started with the path as one
// argument. The launcher is the test's own, so no program starts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/shell/shell_execute.h"
#include "platform/storage/tests/scratch_path.h"
#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

namespace fs = std::filesystem;

// Answers the type and program queries from its fields and writes down
// every argument vector it is given.
class RecordingLauncher final : public ShellLauncher {
 public:
  std::string type = "text/plain\n";
  std::string program = "editor.desktop\n";
  int startAnswer = 0;
  std::vector<std::vector<std::string>> queries;
  std::vector<std::vector<std::string>> starts;
  std::vector<std::string> folders;

  bool Query(const std::vector<std::string>& argv, std::string& output) override {
    queries.push_back(argv);
    output = argv.size() > 2 && argv[2] == "filetype" ? type : program;
    return true;
  }
  int Start(const std::vector<std::string>& argv, const std::string& folder) override {
    starts.push_back(argv);
    folders.push_back(folder);
    return startAnswer;
  }
};

class ShellExecuteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::ScratchFolder() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(folder_);
    SetShellLauncher(&launcher_);
  }
  void TearDown() override { SetShellLauncher(nullptr); }
  fs::path Touch(const std::string& name) {
    const fs::path p = folder_ / name;
    std::ofstream(p) << "x";
    return p;
  }
  static std::u16string U(const std::string& s) { return Utf8ToUtf16(s); }

  fs::path folder_;
  RecordingLauncher launcher_;
};

TEST_F(ShellExecuteTest, TheFolderAndTheFileAreCheckedBeforeTheDesktopIsAsked) {
  Touch("a.txt");
  struct Case {
    std::string file, folder;
    int expected;
  } cases[] = {
      {"a.txt", (folder_ / "missing").string(), kShellPathNotFound},
      {"b.txt", folder_.string(), kShellFileNotFound},
      {(folder_ / "missing" / "a.txt").string(), "", kShellPathNotFound},
      {"", folder_.string(), kShellFileNotFound},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShellExecute(U(c.file), U(c.folder)), c.expected) << c.file << " in " << c.folder;
  }
  EXPECT_TRUE(launcher_.queries.empty());
  EXPECT_TRUE(launcher_.starts.empty());
}

TEST_F(ShellExecuteTest, AFileTypeWithoutAProgramIsRefusedAndNothingStarts) {
  const fs::path file = Touch("data.zzq");
  launcher_.program = "\n";
  EXPECT_EQ(ShellExecute(U("data.zzq"), U(folder_.string())), kShellNoAssociation);
  ASSERT_EQ(launcher_.queries.size(), 2u);
  EXPECT_EQ(launcher_.queries[0], (std::vector<std::string>{"xdg-mime", "query", "filetype", file.string()}));
  EXPECT_EQ(launcher_.queries[1], (std::vector<std::string>{"xdg-mime", "query", "default", "text/plain"}));
  EXPECT_TRUE(launcher_.starts.empty());
  // A desktop that cannot say the type has no program either.
  launcher_.type = "";
  launcher_.program = "editor.desktop";
  EXPECT_EQ(ShellExecute(U("data.zzq"), U(folder_.string())), kShellNoAssociation);
  EXPECT_TRUE(launcher_.starts.empty());
}

// A name that a shell would read as commands is one argument of the opener.
TEST_F(ShellExecuteTest, TheOpenerGetsThePathAsOneArgumentInItsFolder) {
  const std::string name = "報告; rm -rf $(HOME) `id` 'q'.txt";
  const fs::path file = Touch(name);
  EXPECT_EQ(ShellExecute(U(name), U(folder_.string())), kShellStarted);
  ASSERT_EQ(launcher_.starts.size(), 1u);
  EXPECT_EQ(launcher_.starts[0], (std::vector<std::string>{"xdg-open", file.string()}));
  EXPECT_EQ(launcher_.folders[0], folder_.string());
  // An absolute path needs no folder; the file's own is the working one.
  EXPECT_EQ(ShellExecute(U(file.string()), u""), kShellStarted);
  EXPECT_EQ(launcher_.folders[1], folder_.string());
}

TEST_F(ShellExecuteTest, AFolderOpensWithTheProgramForFolders) {
  fs::create_directories(folder_ / "sub");
  EXPECT_EQ(ShellExecute(U("sub"), U(folder_.string())), kShellStarted);
  ASSERT_EQ(launcher_.queries.size(), 1u);
  EXPECT_EQ(launcher_.queries[0], (std::vector<std::string>{"xdg-mime", "query", "default", "inode/directory"}));
}

TEST_F(ShellExecuteTest, AFailedStartSaysWhy) {
  Touch("a.txt");
  struct Case {
    int errnoValue;
    int expected;
  } cases[] = {{ENOMEM, kShellNotEnoughMemory}, {ENOENT, kShellNoAssociation}, {EACCES, kShellOutOfResources}};
  for (const Case& c : cases) {
    launcher_.startAnswer = c.errnoValue;
    EXPECT_EQ(ShellExecute(u"a.txt", U(folder_.string())), c.expected) << c.errnoValue;
  }
}

// The desktop's own launcher runs the tools it finds on PATH; here PATH holds
// only a stand-in "xdg-mime" that knows no program, so the query runs for
// real and nothing is started.
TEST_F(ShellExecuteTest, TheDesktopsQueryRunsThroughPathWithoutAShell) {
  SetShellLauncher(nullptr);
  const fs::path bin = folder_ / "bin";
  fs::create_directories(bin);
  const fs::path log = folder_ / "asked.txt";
  {
    std::ofstream tool(bin / "xdg-mime");
    tool << "#!/bin/sh\nprintf '%s|' \"$@\" >> '" << log.string() << "'\n"
         << "if [ \"$2\" = filetype ]; then echo text/x-test; else echo; fi\n";
  }
  fs::permissions(bin / "xdg-mime", fs::perms::owner_all);
  const fs::path file = Touch("a b.txt");
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath ? oldPath : "";
  ::setenv("PATH", bin.string().c_str(), 1);
  const int answer = ShellExecute(U("a b.txt"), U(folder_.string()));
  ::setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(answer, kShellNoAssociation);
  std::ifstream in(log);
  std::string asked((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(asked, "query|filetype|" + file.string() + "|query|default|text/x-test|");
}

}  // namespace
}  // namespace mavo::platform

/*
 * Opens a path in three steps: it checks folder and file on disk, asks xdg-mime whether a program
 * is associated, then starts xdg-open. ShellExecute does this through gLauncher, so an installed
 * launcher replaces both the queries and the start. SpawnLauncher is the default: its Query waits
 * for the tool and collects its output, while its Start returns once the program is spawned.
 */
#include "platform/shell/shell_execute.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/text/codepage.h"

extern char** environ;

namespace mavo::platform {
namespace {

constexpr char kMimeTool[] = "xdg-mime";
constexpr char kOpenTool[] = "xdg-open";
constexpr char kFolderType[] = "inode/directory";

// The pointers refer into the strings of argv, which must stay alive and unchanged until the spawn
// call returns. The closing null is how posix_spawnp finds the end.
std::vector<char*> ArgvOf(const std::vector<std::string>& argv) {
  std::vector<char*> out;
  out.reserve(argv.size() + 1);
  for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

// The desktop's own: programs found on PATH, never a shell between.
class SpawnLauncher final : public ShellLauncher {
 public:
  bool Query(const std::vector<std::string>& argv, std::string& output) override {
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the started program; the copy that dup2 puts on its
    // standard output does not carry the flag and stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args = ArgvOf(argv);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading, otherwise read would never report the
    // end of the output.
    close(fds[1]);
    if (spawned != 0) {
      close(fds[0]);
      return false;
    }
    output.clear();
    char buffer[512];
    // The output is drained before waitpid: a program that fills the pipe would block, and waiting
    // for it first would hang both.
    for (;;) {
      const ssize_t n = read(fds[0], buffer, sizeof buffer);
      if (n > 0) {
        output.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        break;
      }
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A program that ran but ended with a nonzero code or by a signal counts as failed, even if
    // output has text.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  int Start(const std::vector<std::string>& argv, const std::string& folder) override {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Changes the folder of the new process only; with an empty folder it inherits the caller's.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> args = ArgvOf(argv);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return spawned;
    // The opener hands the file on and ends; reap it without waiting here.
    std::thread([pid] {
      int status = 0;
      // Without this wait the ended child would remain a zombie. The pid is captured by value
      // because Start has returned by then.
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
    return 0;
  }
};

SpawnLauncher gDesktop;
// Never null, since SetShellLauncher replaces null with gDesktop; the functions below dereference
// it unchecked.
ShellLauncher* gLauncher = &gDesktop;

// The tools end their answer with a newline. Once trimmed, "text/plain\n" can be passed on as an
// argument, and a bare "\n" becomes empty, which HasProgramFor takes as no program.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

bool HasProgramFor(ShellLauncher& launcher, const std::string& path, bool folder) {
  std::string type = kFolderType;
  if (!folder) {
    if (!launcher.Query({kMimeTool, "query", "filetype", path}, type)) return false;
    type = Trimmed(type);
    if (type.empty()) return false;
  }
  std::string program;
  if (!launcher.Query({kMimeTool, "query", "default", type}, program)) return false;
  return !Trimmed(program).empty();
}

}  // namespace

void SetShellLauncher(ShellLauncher* launcher) { gLauncher = launcher ? launcher : &gDesktop; }

ShellLauncher& CurrentShellLauncher() { return *gLauncher; }

int ShellExecute(std::u16string_view file, std::u16string_view folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path base = Utf16ToUtf8(std::u16string(folder));
  if (!base.empty() && !fs::is_directory(base, ec)) return kShellPathNotFound;
  if (file.empty()) return kShellFileNotFound;
  const fs::path named = Utf16ToUtf8(std::u16string(file));
  // "a.txt" in "/docs" becomes "/docs/a.txt"; an absolute name ignores the folder.
  const fs::path full = named.is_absolute() || base.empty() ? named : base / named;
  const fs::path parent = full.parent_path();
  if (!parent.empty() && !fs::is_directory(parent, ec)) return kShellPathNotFound;
  // status follows symbolic links, so a link whose target is gone is reported as a missing file.
  const fs::file_status status = fs::status(full, ec);
  if (!fs::exists(status)) return kShellFileNotFound;
  const std::string path = full.string();
  if (!HasProgramFor(*gLauncher, path, fs::is_directory(status))) return kShellNoAssociation;
  // Without a given folder the program works in the file's own. For a bare name both are empty and
  // the caller's working folder stays.
  const std::string workIn = base.empty() ? parent.string() : base.string();
  const int started = gLauncher->Start({kOpenTool, path}, workIn);
  if (started == 0) return kShellStarted;
  if (started == ENOMEM) return kShellNotEnoughMemory;
  // posix_spawnp gives ENOENT when the opener is not found on PATH, which is reported like a
  // missing association.
  if (started == ENOENT) return kShellNoAssociation;
  return kShellOutOfResources;
}

}  // namespace mavo::platform

#pragma once
// Opening a file or folder with the program the desktop associates with it.
// The program is found with "xdg-mime" and started with "xdg-open", each
// through posix_spawnp with an argument vector: the path is one argument and
// never passes through a shell, so a file name cannot add commands. The
// launcher is injectable so that tests start no program.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::platform {

// The answers of the open call: above 32 the program was started; the codes
// below it say why not.
inline constexpr int kShellOutOfResources = 0;
inline constexpr int kShellFileNotFound = 2;
inline constexpr int kShellPathNotFound = 3;
inline constexpr int kShellNotEnoughMemory = 8;
inline constexpr int kShellNoAssociation = 31;
inline constexpr int kShellStarted = 42;

// What the open call asks of the desktop: a query answers the program's
// standard output (false when it could not run or failed); a start answers
// 0 when the program was started, else an errno value.
class ShellLauncher {
 public:
  virtual ~ShellLauncher() = default;
  [[nodiscard]] virtual bool Query(const std::vector<std::string>& argv, std::string& output) = 0;
  [[nodiscard]] virtual int Start(const std::vector<std::string>& argv, const std::string& folder) = 0;
};

// The launcher the open call uses; null puts the desktop's own back. The
// caller keeps the launcher alive while it is installed.
void SetShellLauncher(ShellLauncher* launcher);
// The launcher installed now (the desktop's own without one).
[[nodiscard]] ShellLauncher& CurrentShellLauncher();

// Opens file (a name or a path; a relative one is taken in folder) with the
// default verb, folder as the program's working folder. A missing folder
// answers kShellPathNotFound, a missing file kShellFileNotFound, a file the
// desktop has no program for kShellNoAssociation, a started program
// kShellStarted.
[[nodiscard]] int ShellExecute(std::u16string_view file, std::u16string_view folder);

}  // namespace mavo::platform

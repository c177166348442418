// mavo: the reference host. It loads the modules through the class registry
// and runs the main job.

#include "host/commands.h"
#include "host/script/script_engine.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Goes out through fputs or as a %s argument, so a percent sign in it would print as it stands.
constexpr char kUsage[] =
    "usage: mavo <command> [arguments]\n"
    "\n"
    "commands:\n"
    "  register          register every built module (run once per settings folder)\n"
    "  unregister        remove the registrations of every built module\n"
    "  info              create the editor control by its ProgID and report what was created\n"
    "  sample [FOLDER]   create the control, write a sample compound file into FOLDER\n"
    "                    (default: the current folder), read it back and list it\n"
    "  script FILE.lua   run a Lua script that drives the automation objects by name\n"
    "  start [--stationary] [--script FILE.lua] [WORD...]\n"
    "                    start the application through the start-up macro of the\n"
    "                    system project (system/Lib_start.lua) with the WORDs as its\n"
    "                    command line, the stationary manager's start with\n"
    "                    --stationary; then run FILE.lua in the started application\n"
    "  convert IN OUT [--pages N[-M]] [--code-set NAME] [--vertical] [--dpi N]\n"
    "                    load IN (a text, RTF, HTML or document file) and write OUT:\n"
    "                    a document file (.omd), an RTF file (.rtf), an HTML file\n"
    "                    (.html), a PDF of its pages (.pdf) or a PNG of page 1 (.png);\n"
    "                    'mavo convert --help' tells more\n"
    "  --help            this text\n"
    "\n"
    "Settings live in $MAVO_HOME (default $XDG_CONFIG_HOME/mavo).\n";

}  // namespace

int main(int argc, char** argv) {
  // The views point into argv, which outlives every command, so nothing is copied.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    // No arguments at all is a usage error: the text goes to stderr and the exit code is 2. Help
    // that was asked for goes to stdout with 0.
    std::fputs(kUsage, args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  std::string_view command = args[0];
  std::vector<std::string_view> rest(args.begin() + 1, args.end());
  if (command == "register") return mavo::host::RunRegister(true);
  if (command == "unregister") return mavo::host::RunRegister(false);
  if (command == "info") return mavo::host::RunInfo();
  // Words after the folder are ignored.
  if (command == "sample") return mavo::host::RunSample(rest.empty() ? std::string_view(".") : rest[0]);
  // Only the first word is tested for --help above, so 'mavo convert --help' arrives here with
  // --help in rest.
  if (command == "convert") return mavo::host::RunConvert(rest);
  if (command == "start") return mavo::host::RunStart(rest);
  // Exactly one file is needed; with none or two the usage text goes to stderr and the comma
  // expression yields 2.
  if (command == "script") return rest.size() == 1 ? mavo::host::RunScript(rest[0]) : (std::fputs(kUsage, stderr), 2);
  // A string_view need not end in a zero, so its length is passed as the precision, which printf
  // takes as an int.
  std::fprintf(stderr, "mavo: unknown command '%.*s'\n\n%s", static_cast<int>(command.size()), command.data(),
               kUsage);
  return 2;
}

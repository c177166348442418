#include "host/script/shell_host.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <string>

#include "host/script/host_object.h"
#include "platform/com/module_loader.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/system/system_measures.h"
#include "platform/text/codepage.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_system.h"

extern char** environ;

namespace mavo::host {

using namespace platform;

namespace {

constexpr char kProgramName[] = "MAVO.EXE";
constexpr char kMainWindowClass[] = "MavoScriptMain";
constexpr platform::WindowRect kMainWindowRect{0, 0, 1024, 768};

std::string Shown(const MacroValueRecord& v) { return Utf16ToUtf8(HostText(v)); }

bool SameAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
      continue;
    }
    if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      continue;
    }
    word.push_back(c);
    inWord = true;
  }
  if (inWord) words.push_back(word);
  return words;
}

struct ShellHost::State {
  std::vector<std::string>& journal;
  std::vector<pid_t> started;
  std::deque<std::u16string> fileDialogAnswers;
  bool clockTaken = false;
  bool measuresTaken = false;
  HWND mainWindow;

  explicit State(std::vector<std::string>& j) : journal(j) {}
  void Note(std::string line) { journal.push_back(std::move(line)); }

  // The program the first word names: the program folder's own for its
  // name, a bare name of a program beside it, else an absolute path; no
  // search path and no shell, so a tool's text cannot compose commands.
  std::string ProgramOf(const std::string& word) const {
    if (SameAscii(word, kProgramName) || word == "mavo") return ProgramFolder() + "/mavo";
    if (!word.empty() && word[0] == '/') return word;
    if (word.empty() || word == "." || word == ".." || word.find('/') != std::string::npos) return {};
    const std::string beside = ProgramFolder() + "/" + word;
    return ::access(beside.c_str(), X_OK) == 0 ? beside : std::string();
  }

  void Start(const std::string& line) {
    Note("System " + line);
    std::vector<std::string> words = SplitCommandLine(line);
    if (words.empty()) MacroRaise(E_INVALIDARG);
    const std::string program = ProgramOf(words[0]);
    if (program.empty()) {
      Note("System refused " + words[0]);
      MacroRaise(E_INVALIDARG);
    }
    words[0] = program;
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
      Note("System failed " + program);
      MacroRaise(E_FAIL);
    }
    std::string shown = "System.Start " + program;
    for (std::size_t i = 1; i < words.size(); ++i) shown += " [" + words[i] + "]";
    Note(shown);
    started.push_back(pid);
  }

  HWND MainWindow() {
    if (!IsWindow(mainWindow)) {
      RegisterWindowClass(kMainWindowClass, &DefWindowProc);
      CreateWindowParams params;
      params.className = kMainWindowClass;
      params.rect = kMainWindowRect;
      mainWindow = CreateWindow(params);
    }
    return mainWindow;
  }
};

ShellHost::ShellHost(std::vector<std::string>& journal) : state_(std::make_unique<State>(journal)) {}

ShellHost::~ShellHost() { Restore(); }

void ShellHost::AddApplicationMembers(HostObject& application) {
  State& s = *state_;
  // Stored, each put journalled.
  const auto noted = [&s](const char16_t* name, std::shared_ptr<MacroValueRecord> value) {
    const std::string shown = "Application." + Utf16ToUtf8(name);
    return [&s, shown, value](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
      if (!IsPut(flags)) return SetHostCopy(r, *value);
      MacroResetValue(*value);
      MacroCopyValue(*value, HostPutValue(args));
      s.Note(shown + "=" + Shown(*value));
    };
  };
  const std::pair<const char16_t*, std::int32_t> placement[] = {
      {u"WindowState", 1}, {u"Left", 0}, {u"Top", 0}, {u"Width", 1024}, {u"Height", 768}};
  for (const auto& [name, start] : placement) {
    auto value = NewValue();
    SetHostLong(*value, start);
    application.AddProperty(name, noted(name, value));
  }
  application.AddProperty(u"CommandLine", noted(u"CommandLine", NewValue()));
  auto active = NewValue();
  SetHostBool(*active, true);
  application.AddProperty(u"Active", noted(u"Active", active));
  // The main window's handle; a put of 0 leaves the host without one.
  auto noMainWindow = std::make_shared<bool>(false);
  application.AddProperty(u"hWnd", [&s, noMainWindow](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (IsPut(flags)) {
      *noMainWindow = HostLong(HostPutValue(args)) == 0;
      return;
    }
    SetHostLong(r, *noMainWindow ? 0 : static_cast<std::int32_t>(s.MainWindow().id()));
  });
}

std::vector<std::pair<const char16_t*, HostObject*>> ShellHost::Globals() const { return {}; }

MacroGlobalFunction ShellHost::Function(std::u16string_view name) {
  State& s = *state_;
  if (UvraSameName(name, u"System")) {
    return [&s](MacroArgFrame& args, MacroValueRecord& r) {
      s.Start(Shown(HostArg(args, 0)));
      SetHostBool(r, true);
    };
  }
  // SetSystemMeasures(free resources in percent, available memory in bytes).
  if (UvraSameName(name, u"SetSystemMeasures")) {
    return [&s](MacroArgFrame& args, MacroValueRecord&) {
      SystemMeasures m;
      m.freeResourcePercent = static_cast<std::uint32_t>(HostLong(HostArg(args, 0)));
      m.availableMemory = static_cast<std::uint32_t>(HostLong(HostArg(args, 1)));
      SetSystemMeasuresForTests(&m);
      s.measuresTaken = true;
    };
  }
  // UseManualClock(ms) stops the clock there; AdvanceClock(ms) moves it on.
  if (UvraSameName(name, u"UseManualClock")) {
    return [&s](MacroArgFrame& args, MacroValueRecord&) {
      UseManualClockForTests(static_cast<std::uint64_t>(HostLong(HostArg(args, 0))));
      s.clockTaken = true;
    };
  }
  if (UvraSameName(name, u"AdvanceClock")) {
    return [&s](MacroArgFrame& args, MacroValueRecord&) {
      if (!s.clockTaken) MacroRaise(E_UNEXPECTED);
      AdvanceClockForTests(static_cast<std::uint64_t>(HostLong(HostArg(args, 0))));
    };
  }
  // The file dialog answers what the script queued, else it was cancelled.
  if (UvraSameName(name, u"QueueFileDialog")) {
    return [&s](MacroArgFrame& args, MacroValueRecord&) { s.fileDialogAnswers.push_back(HostText(HostArg(args, 0))); };
  }
  if (UvraSameName(name, u"OpenFileDialog")) {
    return [&s](MacroArgFrame& args, MacroValueRecord& r) {
      const MacroValueRecord& request = HostArg(args, 0);
      std::string shown = "OpenFileDialog";
      if (MacroTypeOf(request.tag) == kMacroArray) {
        MacroArrayVisit(request, [&](std::int32_t, std::u16string_view key, const MacroValueRecord& v) {
          shown += " " + Utf16ToUtf8(std::u16string(key)) + "=" + Shown(v);
        });
      }
      s.Note(shown);
      if (s.fileDialogAnswers.empty()) return SetHostLong(r, 0);
      MacroResetValue(r);
      MacroMakeArray(r);
      r.tag = kTagArrayOwned;
      MacroValueRecord path{kTagEmpty, 0, {}};
      SetHostText(path, s.fileDialogAnswers.front());
      s.fileDialogAnswers.pop_front();
      MacroMoveValue(*MacroArraySlotByKey(r, u"FILENAME"), path);
    };
  }
  if (UvraSameName(name, u"Run")) {
    return [&s](MacroArgFrame& args, MacroValueRecord&) { s.Note("Run " + Shown(HostArg(args, 0))); };
  }
  // The macro language's keys of an array (from index 0) and its size.
  if (UvraSameName(name, u"ArrayIndex")) {
    return [](MacroArgFrame& args, MacroValueRecord& r) {
      MacroResetValue(r);
      MacroMakeArray(r);
      r.tag = kTagArrayOwned;
      std::int32_t i = 0;
      const MacroValueRecord& array = HostArg(args, 0);
      if (MacroTypeOf(array.tag) != kMacroArray) return;
      MacroArrayVisit(array, [&](std::int32_t index, std::u16string_view key, const MacroValueRecord&) {
        MacroValueRecord k{kTagEmpty, 0, {}};
        if (key.empty()) {
          SetHostLong(k, index);
        } else {
          SetHostText(k, key);
        }
        MacroMoveValue(*MacroArraySlotByIndex(r, i++), k);
      });
    };
  }
  if (UvraSameName(name, u"Size")) {
    return [](MacroArgFrame& args, MacroValueRecord& r) {
      const MacroValueRecord& array = HostArg(args, 0);
      SetHostLong(r, MacroTypeOf(array.tag) == kMacroArray ? static_cast<std::int32_t>(MacroArrayCount(array)) : 0);
    };
  }
  return {};
}

void ShellHost::Restore() {
  State& s = *state_;
  for (pid_t pid : s.started) {
    int status = 0;
    static_cast<void>(::waitpid(pid, &status, 0));
  }
  s.started.clear();
  if (s.clockTaken) UseSystemClock();
  s.clockTaken = false;
  if (s.measuresTaken) SetSystemMeasuresForTests(nullptr);
  s.measuresTaken = false;
  if (IsWindow(s.mainWindow)) DestroyWindow(s.mainWindow);
}

}  // namespace mavo::host

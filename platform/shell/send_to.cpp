/*
 * Turns the files of the send-to folder into typed entries and starts a program or a print job for
 * a chosen one. ListSendToEntries sorts the folder's items and hands each to ReadEntry, which sets
 * the kind and the fields that kind uses; items it refuses are dropped. StartSendTo later reads
 * those fields and builds an argument vector for the current shell launcher, which also answers
 * the question for the default printer. Nothing is cached, so each listing reads the folder again.
 */
#include "platform/shell/send_to.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "platform/settings/settings_store.h"
#include "platform/shell/shell_execute.h"
#include "platform/shell/shell_link.h"
#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

namespace fs = std::filesystem;

constexpr char kSendToFolderName[] = "SendTo";
constexpr char kDesktopExtension[] = ".desktop";
constexpr char kPrinterExtension[] = ".printer";
constexpr char kLinkExtension[] = ".lnk";
constexpr char kPrintTool[] = "lp";
constexpr char kPrinterQueryTool[] = "lpstat";
constexpr std::string_view kDefaultPrinterHead = "system default destination: ";

bool StartsWithNoCase(std::string_view text, std::string_view head) {
  if (text.size() < head.size()) return false;
  for (std::size_t i = 0; i < head.size(); ++i) {
    // toupper is undefined for negative values, which the bytes of non-ASCII names give where char
    // is signed, hence the casts.
    if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(head[i]))) {
      return false;
    }
  }
  return true;
}

bool EndsWithNoCase(const std::string& text, std::string_view tail) {
  // The size test has to come first: with a text shorter than the tail the subtraction would wrap
  // and substr would throw.
  return text.size() >= tail.size() && StartsWithNoCase(std::string_view(text).substr(text.size() - tail.size()), tail);
}

// Exec= of the file's [Desktop Entry] group; empty without one.
std::string DesktopExec(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  bool inEntry = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.front() == '[') {
      // Each group header sets the flag anew, so an Exec= line in a later group such as "[Desktop
      // Action new]" is passed over. The first match inside the right group wins.
      inEntry = line == "[Desktop Entry]";
      continue;
    }
    if (inEntry && line.rfind("Exec=", 0) == 0) return line.substr(5);
  }
  return {};
}

// A target the entry points at: a folder or a program.
bool TakeTarget(const fs::path& target, SendToEntry& entry) {
  std::error_code ec;
  if (target.empty()) return false;
  if (fs::is_directory(target, ec)) {
    entry.kind = SendToKind::kFolder;
    // canonical gives an absolute path with links resolved. If it fails the entry is refused
    // although its kind is already set, so a caller must discard the entry on false.
    entry.folder = fs::canonical(target, ec).string();
    return !ec;
  }
  if (!fs::is_regular_file(target, ec)) return false;
  entry.kind = SendToKind::kProgram;
  entry.argv = {target.string()};
  return true;
}

bool ReadEntry(const fs::directory_entry& item, const std::string& defaultPrinter, SendToEntry& entry) {
  const fs::path path = item.path();
  const std::string file = path.filename().string();
  entry.path = path.string();
  entry.name = path.stem().string();
  std::error_code ec;
  // Links are handled before the extensions, so a symbolic link named "x.desktop" is judged by its
  // target and not parsed as a desktop entry.
  if (item.is_symlink(ec)) {
    const fs::path target = fs::read_symlink(path, ec);
    // A relative link target counts from the folder holding the link, not from the process's
    // working folder: "../docs" in /s/SendTo becomes /s/SendTo/../docs.
    return !ec && TakeTarget(target.is_absolute() ? target : path.parent_path() / target, entry);
  }
  if (EndsWithNoCase(file, kDesktopExtension)) {
    entry.kind = SendToKind::kProgram;
    entry.argv = SplitDesktopExec(DesktopExec(path));
    // A file without Exec=, or one whose command is nothing but field codes, gives no words and is
    // refused.
    return !entry.argv.empty();
  }
  if (EndsWithNoCase(file, kPrinterExtension)) {
    // Only the default printer's entry is kept, its name compared exactly.
    if (defaultPrinter.empty() || entry.name != defaultPrinter) return false;
    entry.kind = SendToKind::kPrinter;
    entry.printer = defaultPrinter;
    return true;
  }
  if (EndsWithNoCase(file, kLinkExtension)) {
    std::u16string target;
    // S_FALSE, a link holding no path, is refused here too because the comparison is with S_OK.
    if (ReadShellLinkText(Utf8ToUtf16(entry.path), ShellLinkField::kLocalPath, target) != S_OK) return false;
    return TakeTarget(fs::path(Utf16ToUtf8(target)), entry);
  }
  return false;
}

}  // namespace

std::string SendToFolder() {
  const std::string settings = SettingsFolder();
  if (settings.empty()) return {};
  const fs::path folder = fs::path(settings) / kSendToFolderName;
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The outcome of create_directories is not consulted; what counts is whether a folder stands
  // there afterwards.
  return fs::is_directory(folder, ec) ? folder.string() : std::string();
}

std::string DefaultPrinterName() {
  std::string output;
  if (!CurrentShellLauncher().Query({kPrinterQueryTool, "-d"}, output)) return {};
  // The name is what follows this wording up to the line end: "system default destination:
  // office\n" gives "office". Output without the wording counts as no default printer.
  const std::size_t at = output.find(kDefaultPrinterHead);
  if (at == std::string::npos) return {};
  std::string name = output.substr(at + kDefaultPrinterHead.size());
  name = name.substr(0, name.find_first_of("\r\n"));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

std::vector<SendToEntry> ListSendToEntries() {
  std::vector<SendToEntry> entries;
  const std::string folder = SendToFolder();
  if (folder.empty()) return entries;
  std::vector<fs::directory_entry> items;
  std::error_code ec;
  // On an error the iterator equals the end iterator, so an unreadable folder gives an empty list.
  for (const fs::directory_entry& item : fs::directory_iterator(folder, ec)) items.push_back(item);
  std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  std::string printer;
  bool printerAsked = false;
  for (const fs::directory_entry& item : items) {
    // lpstat runs at most once per listing, and only if a ".printer" item turns up. The flag is
    // separate because an empty name is a valid answer that must not cause a second query.
    if (EndsWithNoCase(item.path().filename().string(), kPrinterExtension) && !printerAsked) {
      printer = DefaultPrinterName();
      printerAsked = true;
    }
    SendToEntry entry;
    if (ReadEntry(item, printer, entry)) entries.push_back(std::move(entry));
  }
  return entries;
}

bool IsMailSender(const std::string& program) {
  // Only the part after the last slash is compared, so "/opt/OVSEND/viewer" is no mail sender and
  // a path ending in a slash has no name to match.
  const std::size_t slash = program.find_last_of('/');
  const std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
  return !name.empty() && (StartsWithNoCase(name, "OM_SEND") || StartsWithNoCase(name, "OVSEND"));
}

int StartSendTo(const SendToEntry& entry, const std::string& file) {
  ShellLauncher& launcher = CurrentShellLauncher();
  const std::string folder = fs::path(file).parent_path().string();
  switch (entry.kind) {
    case SendToKind::kPrinter:
      return launcher.Start({kPrintTool, "-d", entry.printer, file}, folder);
    case SendToKind::kProgram: {
      if (entry.argv.empty()) return ENOENT;
      std::vector<std::string> argv = entry.argv;
      // The switch goes behind the entry's fixed arguments and before the file, which stays last.
      // The work is done on a copy, as the entry is const and may be started again.
      if (IsMailSender(argv.front())) argv.push_back(kMailSenderSwitch);
      argv.push_back(file);
      return launcher.Start(argv, folder);
    }
    case SendToKind::kFolder:
      return EINVAL;
  }
  return EINVAL;
}

// Works in two passes: quotes and backslashes are resolved into words first, then field codes are
// removed word by word. Splitting first keeps a dropped code from joining its neighbours.
std::vector<std::string> SplitDesktopExec(const std::string& exec) {
  std::vector<std::string> words;
  std::string word;
  // Kept apart from word being empty, so that a quoted empty string still yields an empty
  // argument.
  bool inWord = false;
  bool quoted = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    // Tested before the quote, so an escaped quote is plain text, inside quotes as well. A lone
    // backslash at the very end falls through and is kept.
    if (c == '\\' && i + 1 < exec.size()) {
      word += exec[++i];
      inWord = true;
    } else if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  // Field codes stand for what the launcher adds; "%%" is a percent sign.
  std::vector<std::string> kept;
  for (std::string& w : words) {
    // A word that is only a field code vanishes whole instead of leaving an empty argument. Inside
    // a longer word just the code goes: "--x%k" becomes "--x" and "100%%" becomes "100%". A single
    // "%" at a word's end stays.
    if (w.size() == 2 && w[0] == '%' && w[1] != '%') continue;
    std::string plain;
    for (std::size_t i = 0; i < w.size(); ++i) {
      if (w[i] == '%' && i + 1 < w.size()) {
        if (w[i + 1] == '%') plain += '%';
        ++i;
        continue;
      }
      plain += w[i];
    }
    kept.push_back(plain);
  }
  return kept;
}

}  // namespace mavo::platform

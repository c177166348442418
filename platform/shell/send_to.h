#pragma once
// The user's send-to folder ("SendTo" in the settings folder) and handing a
// file to one of its entries. An entry is a symbolic link to a folder (the
// file is copied there), a ".desktop" program (started with the file as
// its last argument), a shortcut file whose target is a folder or a
// program, or "NAME.printer" naming the default printer (the file is
// printed with lp). Every program is started through the shell launcher
// with an argument vector, never through a command interpreter.

#include <string>
#include <vector>

namespace mavo::platform {

enum class SendToKind { kFolder, kProgram, kPrinter };

struct SendToEntry {
  std::string name;   // shown: the entry's file name without its extension
  std::string path;   // the entry's own file in the send-to folder
  SendToKind kind = SendToKind::kProgram;
  std::string folder;               // kFolder: the target folder
  std::vector<std::string> argv;    // kProgram: the program and its fixed arguments
  std::string printer;              // kPrinter: the printer's name
};

// The folder's path; empty when the settings folder is unknown. The folder
// is made when it is missing.
[[nodiscard]] std::string SendToFolder();
// The folder's entries it can send to, in name order (others are skipped).
[[nodiscard]] std::vector<SendToEntry> ListSendToEntries();
// The default printer's name as lpstat says it; empty without one.
[[nodiscard]] std::string DefaultPrinterName();

// A program whose file name begins, in any case, with "OM_SEND" or "OVSEND"
// takes the sender's switch first.
[[nodiscard]] bool IsMailSender(const std::string& program);
inline constexpr char kMailSenderSwitch[] = "/AOMSENDE/3";

// Starts the entry's delivery of file (a folder entry's copy is the
// caller's): 0 started, else an errno value.
[[nodiscard]] int StartSendTo(const SendToEntry& entry, const std::string& file);

// Exec= of a desktop entry split into words (double quotes keep blanks, a
// backslash the next character) with its field codes (%f, %U, ...) dropped.
[[nodiscard]] std::vector<std::string> SplitDesktopExec(const std::string& exec);

}  // namespace mavo::platform

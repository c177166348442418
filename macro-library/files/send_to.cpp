/*
 * Saves the active document, or ranges the user designates, into a temporary file and delivers
 * that file to a chosen destination: a folder receives a copy, another kind of entry is started
 * with the file. The module state holds the destination list, the files handed over and the last
 * range unit. The list has to be built before a send, because the item number is a one-based
 * position in it. ExecuteSendTo takes a free name, saves onto it and passes it to SendFileTo. The
 * temporary files remain until ReleaseFileResources removes them and empties the state.
 */
#include "macro-library/files/send_to.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/text_fitting.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/commandui/range_units.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/help_services.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/kept_object.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/document_open_check.h"
#include "macro-library/files/document_values.h"
#include "macro-library/files/file_dialog_state.h"
#include "macro-library/files/file_settings.h"
#include "macro-library/files/file_text.h"
#include "macro-library/files/save_as.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/shell/send_to.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using namespace platform;

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kNoTemporaryName = 0x01030870;
constexpr std::uint32_t kDeliveryFailed = 0x01030947;
constexpr std::uint32_t kConfirmOverwrite = 0x010307E1;
constexpr std::int32_t kMessageButtons = 1;
constexpr std::int32_t kAnswerYes = 5;
constexpr std::int32_t kNumberedNames = 100;
constexpr std::int32_t kSendWholeDocument = 1;
constexpr std::int32_t kSaveWait = 2;
// The key mode of a range send designated from nothing selected, and the
// range unit a first range send starts with.
constexpr std::int32_t kSendRangeKeyMode = 533;
constexpr std::int32_t kFirstSendRangeUnit = 2;
constexpr std::int32_t kRangesDesignated = 1;
constexpr std::int32_t kOverwriteNameWidth = 300;

struct SendToState {
  // Set even when no folder was found, so that a missing folder is not searched for again until a
  // rebuild is asked for.
  bool built = false;
  bool hasList = false;
  std::vector<SendToEntry> entries;
  bool lastIsNew = false;
  // Holds the temporary files, not the copies in the destination folders; ReleaseFileResources
  // deletes what is listed here.
  std::vector<std::u16string> sentFiles;
  // The range unit the last range send ended with; 0 before any.
  std::int32_t rangeUnit = 0;
};
SendToState& State() { return ModuleState<SendToState>(); }

fs::path LocalPath(const std::u16string& path) { return fs::path(Utf16ToUtf8(path)); }

// A rebuild replaces the entries, so item numbers taken from an earlier list may then point at
// other destinations.
void GetSendToHolder(bool rebuild) {
  SendToState& s = State();
  if (s.built && !rebuild) return;
  s.built = true;
  s.hasList = !SendToFolder().empty();
  s.entries = s.hasList ? ListSendToEntries() : std::vector<SendToEntry>{};
  s.lastIsNew = false;
}

// Takes the name only when no file has it, making the file so that nothing
// else takes it meanwhile.
bool TakeFreshName(const std::u16string& path) {
  // O_CREAT with O_EXCL makes the test and the creation one step, which a separate existence check
  // could not do. The empty file, open to its owner alone, stays behind to hold the name. Other
  // failures, such as a folder that cannot be written, give false too.
  const int fd = ::open(Utf16ToUtf8(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Base "report", number 2 and extension "doc" give "report_2.doc"; without an extension the result
// is "report_2".
std::u16string NumberedName(const std::u16string& base, std::int32_t n, const std::u16string& ext) {
  std::u16string name = base + u"_" + Utf8ToUtf16(std::to_string(n));
  if (!ext.empty()) name += u"." + ext;
  return name;
}

// The document's name without its extension; a trailing "." alone goes.
std::u16string BaseName(const std::u16string& name) {
  // The extension comes without its dot, hence the extra 1: "report.doc" has 10 characters, and 10
  // - 3 - 1 leaves the 6 of "report".
  const std::u16string ext = GetFileExtension(name);
  if (ext.empty()) return !name.empty() && name.back() == u'.' ? name.substr(0, name.size() - 1) : name;
  return name.substr(0, name.size() - ext.size() - 1);
}

// True when a file of the name is in the folder and the user keeps it.
bool KeepExistingCopy(const std::string& folder, const std::string& file) {
  const fs::path name = fs::path(file).filename();
  std::error_code ec;
  // An error while looking counts as no such file; the copy that follows then reports the trouble
  // through its own error code.
  if (!fs::exists(fs::path(folder) / name, ec)) return false;
  std::u16string shown;
  FitText(shown, Utf8ToUtf16(name.string()), kFitQuotedPath, kOverwriteNameWidth, false);
  MacroValue inserts;
  MakeInsertArray(inserts, u"File", shown);
  // Answers other than 5 keep the existing file, a closed box included.
  return ShowErrorMessage(kConfirmOverwrite, &inserts, kMessageButtons, false) != kAnswerYes;
}

bool SendItem(const SendToEntry& entry, const std::u16string& path) {
  const std::string file = Utf16ToUtf8(path);
  if (entry.kind != SendToKind::kFolder) return StartSendTo(entry, file) == 0;
  // Keeping the old file is the user's choice and not a failed delivery, so it counts as sent and
  // no failure message follows.
  if (KeepExistingCopy(entry.folder, file)) return true;
  std::error_code ec;
  // Overwriting is allowed because the question above has been settled by now.
  fs::copy_file(file, fs::path(entry.folder) / fs::path(file).filename(), fs::copy_options::overwrite_existing, ec);
  return !ec;
}

void AplibFilIsValidSendTo(MacroArgList&, MacroValue& result) {
  GetSendToHolder(false);
  static_cast<void>(result.SetBool(State().hasList ? 1 : 0));
}

void AplibFilGetSendToList(MacroArgList&, MacroValue& result) {
  // The list is read from the folder at each call, so entries added or removed since then are
  // seen.
  GetSendToHolder(true);
  result.Reset();
  result.MakeArray();
  const std::vector<SendToEntry>& entries = State().entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Rows start at 1, and SendFileTo subtracts that 1 again; the order here must stay that of the
    // entries.
    const std::int32_t row = static_cast<std::int32_t>(i) + 1;
    const std::u16string name = Utf8ToUtf16(entries[i].name);
    SetArrayElement(result, MacroCallArg::Text(name.c_str()), {MacroCallArg::Long(row), MacroCallArg::Long(1)});
    // Entries carry no picture of their own here: the column stays empty.
    SetArrayElement(result, MacroCallArg::Empty(), {MacroCallArg::Long(row), MacroCallArg::Long(2)});
  }
}

// body under the file wait of a save.
template <typename Body>
void WithSaveWait(Body body) {
  MacroObjectRef cursor;
  cursor.Attach(BeginFileWait(kSaveWait), false);
  // Runs once on either way out of the body, so the wait cannot outlast an exception. Without a
  // cursor object there is nothing to end. The value handed over holds its own reference, as
  // cursor still releases the one it has.
  const auto end = [&] {
    if (!cursor.Get()) return;
    MacroValue held;
    held.SetObject(cursor.Get(), automation::kObjectAddRef);
    EndFileWait(held, kSaveWait);
  };
  try {
    body();
  } catch (...) {
    end();
    throw;
  }
  end();
}

void EndRangeDesignation() {
  MacroValue ignored;
  CallLibraryFunction(u"PLURALRANGEEND", ignored, {MacroCallArg::Bool(true)});
}

// The ranges the user designates, written to path: 0 written, -1 when the
// designation was not completed or the save failed. The designation ends
// however it went.
std::int32_t SaveDesignatedRanges(const std::u16string& path, const std::u16string& title,
                                  const std::u16string& keyword, const std::u16string& saveType) {
  SendToState& s = State();
  MacroValue selected;
  CallLibraryFunction(u"ISADVANCEDRANGE", selected);
  // The key mode is changed when no range is selected yet; an existing selection is left as it is.
  if (!selected.ToBool()) static_cast<void>(SetKeyMode(kSendRangeKeyMode));
  // The unit the last range send ended with is offered again, and 2 the first time, when the state
  // still holds 0.
  const std::int32_t unit = s.rangeUnit == 0 ? kFirstSendRangeUnit : s.rangeUnit;
  static_cast<void>(SetRangeUnit(unit));
  // Stands unless the designation is completed and the save answers 0.
  std::int32_t result = -1;
  try {
    // No list of units: every unit may be chosen.
    const std::int32_t answer = CallGlobalLong(u"PluralRange?", {MacroCallArg::Long(unit), MacroCallArg::Empty(),
                                                                 MacroCallArg::Long(0), MacroCallArg::Long(0),
                                                                 MacroCallArg::Long(1)});
    // Kept before the answer is tested, so the unit chosen is remembered even when the designation
    // is given up.
    s.rangeUnit = GetRangeUnit();
    if (answer == kRangesDesignated) {
      MacroObjectRef rangesHolder;
      IUvraObject* ranges = TakeGlobalObject(u"Ranges", rangesHolder);
      MacroValue saved;
      WithSaveWait([&] {
        static_cast<void>(CallMethodByName(
            ranges, u"SaveAs", &saved,
            {MacroCallArg::Text(path.c_str()), MacroCallArg::Text(title.c_str()), MacroCallArg::Text(u""),
             MacroCallArg::Text(keyword.c_str()), MacroCallArg::Text(saveType.c_str()), MacroCallArg::Empty(),
             MacroCallArg::Long(0), MacroCallArg::Long(0), MacroCallArg::Long(0)}));
      });
      // ReportSaveResult has already shown the failure, so its message number is reduced to -1
      // here.
      result = ReportSaveResult(saved) == 0 ? 0 : -1;
    }
  } catch (...) {
    EndRangeDesignation();
    throw;
  }
  EndRangeDesignation();
  return result;
}

// Reads four cells of the dialog's data: the kind of send at row 2, column 2, and in row 3 the
// destination item, the save type and the extension. Returns 0 when delivered and -1 when no name
// was free, the save failed or was given up, or the delivery failed.
std::int32_t ExecuteSendTo(const MacroValueRecord& data) {
  MacroValue kindValue, itemValue, typeValue, extValue;
  static_cast<void>(GetArrayElement(data, kindValue, {MacroCallArg::Long(2), MacroCallArg::Long(2)}));
  static_cast<void>(GetArrayElement(data, itemValue, {MacroCallArg::Long(3), MacroCallArg::Long(1)}));
  static_cast<void>(GetArrayElement(data, typeValue, {MacroCallArg::Long(3), MacroCallArg::Long(2)}));
  static_cast<void>(GetArrayElement(data, extValue, {MacroCallArg::Long(3), MacroCallArg::Long(3)}));
  // The kind is cut to 16 bits before it is compared, so 0x10001 would count as 1, a send of the
  // whole document.
  const std::int16_t kind = static_cast<std::int16_t>(kindValue.ToLong());
  const std::int32_t item = itemValue.ToLong();
  const std::u16string saveType = ValueText(typeValue);
  const std::u16string ext = ValueText(extValue);

  MacroObjectRef documentHolder, windowHolder;
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentHolder);
  IUvraObject* window = TakeGlobalObject(kHostWindow, windowHolder);
  std::u16string name = GetTextProperty(document, u"Name");
  const bool isNew = GetBoolProperty(document, u"xovIsNew");
  std::u16string title, keyword;
  // An embedded document and one with xovKEB set are sent with an empty title and keyword; their
  // Information object is not asked for.
  if (!GetBoolProperty(window, u"RunEmbedded") && !GetBoolProperty(document, u"xovKEB")) {
    MacroObjectRef informationHolder;
    IUvraObject* information = GetObjectProperty(document, u"Information", informationHolder);
    title = GetTextProperty(information, u"Title");
    keyword = GetTextProperty(information, u"Keyword");
  }
  const std::u16string base = BaseName(name);
  // The extension of the chosen save type replaces the document's own; when none is given, the
  // first try uses the document's name unchanged.
  if (!ext.empty()) name = base + u"." + ext;
  std::u16string folder;
  GetCommonWorkDirectory(folder);
  std::u16string temp = JoinFolderAndName(folder, name);
  bool taken = TakeFreshName(temp);
  // With extension "doc", "report.doc" is tried first, then "report_1.doc" up to "report_100.doc":
  // 101 tries before the send is given up with a message.
  for (std::int32_t n = 1; !taken && n <= kNumberedNames; ++n) {
    temp = JoinFolderAndName(folder, NumberedName(base, n, ext));
    taken = TakeFreshName(temp);
  }
  if (!taken) {
    static_cast<void>(ShowErrorMessage(kNoTemporaryName, nullptr, kMessageButtons, false));
    return -1;
  }
  // The file made for the name goes again unless it is sent.
  struct Placeholder {
    std::u16string path;
    // Covers the early returns below and an exception from the save, so a send that was given up
    // leaves no file behind. An empty path turns it off.
    ~Placeholder() {
      std::error_code ec;
      if (!path.empty()) fs::remove(LocalPath(path), ec);
    }
  } placeholder{temp};
  // Set before either kind of save, so a backup choice left on the document by an earlier save
  // does not apply to the temporary file.
  static_cast<void>(PutPropertyByName(document, u"xovMakeBackFile", {MacroCallArg::Bool(false)}));
  if (kind == kSendWholeDocument) {
    MacroValue answer;
    WithSaveWait([&] {
      static_cast<void>(CallMethodByName(document, u"SaveCopyAs", &answer,
                                         {MacroCallArg::Text(temp.c_str()), MacroCallArg::Text(title.c_str()),
                                          MacroCallArg::Text(u""), MacroCallArg::Text(keyword.c_str()),
                                          MacroCallArg::Text(saveType.c_str()), MacroCallArg::Empty(),
                                          MacroCallArg::Long(0), MacroCallArg::Long(0), MacroCallArg::Long(0),
                                          MacroCallArg::Long(0), MacroCallArg::Long(0), MacroCallArg::Long(0)}));
    });
    if (ReportSaveResult(answer) != 0) return -1;
  } else if (SaveDesignatedRanges(temp, title, keyword, saveType) != 0) {
    return -1;
  }
  // From here the file must outlast this function, since the destination may still be reading it.
  // SendFileTo lists it for removal later.
  placeholder.path.clear();
  return SendFileTo(item, temp, isNew);
}

void ExecuteSendToFunction(MacroArgList& args, MacroValue& result) {
  MacroValue data;
  CopyArgumentValue(args, 0, data);
  const std::int32_t answer = ExecuteSendTo(data);
  result.Reset();
  result.SetLong(answer);
}

// Without a folder the failure code is returned and out is left alone.
std::int32_t SendToDirectory(std::u16string& out) {
  const std::string folder = SendToFolder();
  if (folder.empty()) return static_cast<std::int32_t>(E_FAIL);
  out = Utf8ToUtf16(folder);
  return 0;
}

}  // namespace

// Looks for a free name without creating it, unlike TakeFreshName, and sets no limit on the
// number. With "report.doc" and "report_1.doc" present the answer is "report_2.doc". An error from
// the existence check ends the search with the current candidate.
std::u16string UniqueNameInFolder(const std::u16string& folder, const std::u16string& name) {
  std::u16string candidate = JoinFolderAndName(folder, name);
  const std::u16string ext = GetFileExtension(name);
  const std::u16string base = ext.empty() ? name : name.substr(0, name.size() - ext.size() - 1);
  std::error_code ec;
  for (std::int32_t n = 1; fs::exists(LocalPath(candidate), ec); ++n) {
    candidate = JoinFolderAndName(folder, NumberedName(base, n, ext));
  }
  return candidate;
}

// An item outside the list, 0 included, finds no entry; the file is still listed for removal, and
// the user sees the delivery message.
std::int32_t SendFileTo(std::int32_t item, std::u16string path, bool isNew) {
  SendToState& s = State();
  s.lastIsNew = isNew;
  const std::int32_t index = item - 1;
  const SendToEntry* entry =
      index >= 0 && index < static_cast<std::int32_t>(s.entries.size()) ? &s.entries[static_cast<std::size_t>(index)]
                                                                        : nullptr;
  bool sent = false;
  try {
    if (isNew && entry && entry->kind == SendToKind::kFolder) {
      // A new document keeps the folder's files: its copy takes the next free name.
      const fs::path local = LocalPath(path);
      const std::u16string target = UniqueNameInFolder(Utf8ToUtf16(entry->folder), Utf8ToUtf16(local.filename().string()));
      // The copy takes its name from the temporary file, so the free name is given to that file
      // within its own folder, and SendItem then finds no file of that name to ask about.
      const std::u16string moved =
          JoinFolderAndName(Utf8ToUtf16(local.parent_path().string()), Utf8ToUtf16(LocalPath(target).filename().string()));
      // When the names match there is nothing to rename, and going on would be harmful: the
      // removal below would delete the very file to be sent.
      if (!EngineExact(moved, path, 1)) {
        std::error_code ec;
        fs::remove(LocalPath(moved), ec);
        fs::rename(local, LocalPath(moved), ec);
        // The path changes after a successful rename alone; otherwise the file is sent under the
        // name it still has.
        if (!ec) path = moved;
      }
    }
    // Listed after the renaming, so the final name is the one kept, and before the delivery, so
    // the file is removed later even when the delivery fails.
    s.sentFiles.push_back(path);
    sent = entry && SendItem(*entry, path);
  } catch (const MacroRuntimeError&) {
    // A runtime error counts as a failed delivery: it is cleared here and the user gets the one
    // message below in its place.
    MacroClearLastError();
    sent = false;
  }
  if (sent) return 0;
  static_cast<void>(ShowErrorMessage(kDeliveryFailed, nullptr, kMessageButtons, false));
  return -1;
}

void ReleaseFileResources() {
  SendToState& s = State();
  for (const std::u16string& file : s.sentFiles) {
    // The error code is taken and dropped, so one file that cannot be removed does not keep the
    // rest from going.
    std::error_code ec;
    fs::remove(LocalPath(file), ec);
  }
  // Also forgets the list and the range unit: the next question about destinations reads the
  // folder again, and the next range send starts with unit 2.
  s = SendToState{};
}

void BindSendToFunctions() {
  static_cast<void>(BindLibraryFunction(u"APLIB_FILISVALIDSENDTO", &AplibFilIsValidSendTo));
  static_cast<void>(BindLibraryFunction(u"APLIB_FILGETSENDTOLIST", &AplibFilGetSendToList));
  static_cast<void>(BindLibraryFunction(u"EXECUTESENDTO", &ExecuteSendToFunction));
  // Set directly rather than bound by name: the help services reach the folder through this
  // pointer.
  HelpServices().sendToDirectory = &SendToDirectory;
}

}  // namespace mavo::mavolib

#include "macro-library/appshell/backup_restore.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/operation_count.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/appshell/timers.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/kept_object.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "platform/com/result.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kBackupDirectoryProgId[] = u"OV.BackupDirectory.1";
constexpr char16_t kBackupApplication[] = u"OV Mavo";
constexpr std::int32_t kBackupOpenKind = 8;
constexpr std::int32_t kBackupOpenFlags = 0;
constexpr char16_t kDeleteFile[] = u"DeleteFile";
constexpr char16_t kFullName[] = u"FullName";
constexpr char16_t kCaption[] = u"Caption";

constexpr std::int32_t kMessageRestoreQuestion = 0x10307ED;
constexpr std::int32_t kMessageRestoreFailed = 0x1030849;
constexpr std::int32_t kMessagePartlyRestored = 0x103084E;
constexpr std::int32_t kMessageSomeNotRestored = 0x103084B;
constexpr std::int32_t kAnswerRestore = 5;
constexpr std::int32_t kAnswerDelete = 6;
constexpr std::int32_t kWaitDisplayRestoring = 2;

// Restore codes: 0 restored, 1-5 reported failures, 100 stop; a note in bit
// 0x8000 (below 0xFFFF) or in 10-15 comes before the code it carries.
constexpr std::int32_t kRestoreNoteBit = 0x8000;
constexpr std::int32_t kRestoreNoteLimit = 0xFFFF;
constexpr std::int32_t kRestoreNoteLow = 10;
constexpr std::int32_t kRestoreNoteHigh = 15;
constexpr std::int32_t kRestoreReportedHigh = 5;
constexpr std::int32_t kRestoreStop = 100;

// A type of its own: module states are one per type.
struct BackupDirectorySlot final : KeptObject {};
KeptObject& BackupDirectory() { return ModuleState<BackupDirectorySlot>(); }

// The wait display is shown once a run; once ended before a message it stays
// ended for the later items.
struct WaitDisplay {
  bool shown = false;
  bool ended = false;
  void Show() {
    if (shown) return;
    CallShellService(ShellServices().startWaitDisplay, kWaitDisplayRestoring);
    shown = true;
  }
  void End() {
    if (!shown || ended) return;
    CallShellService(ShellServices().endWaitDisplay);
    ended = true;
  }
};

IUvraObject* NextItem(IUvraObject* directory, MacroObjectRef& holder) {
  MacroValue got;
  static_cast<void>(CallMethodByName(directory, u"Get", &got));
  return TakeObject(got, holder);
}

void HandBack(IUvraObject* directory, IUvraObject* item) {
  static_cast<void>(CallMethodByName(directory, u"Release", nullptr, {MacroCallArg::Object(item)}));
}

// This item and every later one: handed back, then its file deleted.
void DeleteAllBackups(IUvraObject* directory, IUvraObject* first) {
  MacroObjectRef holder;
  for (IUvraObject* item = first; item;) {
    const std::u16string name = GetTextProperty(item, kFullName);
    HandBack(directory, item);
    holder.Release();
    CallGlobalFunction(kDeleteFile, nullptr, {MacroCallArg::Text(name.c_str())});
    item = NextItem(directory, holder);
  }
}

void MarkRestoredWindow() {
  MacroObjectRef window;
  IUvraObject* w = TakeGlobalObject(kHostWindow, window);
  const std::u16string caption = GetTextProperty(w, kCaption) + kRestoredCaptionMark;
  static_cast<void>(PutPropertyByName(w, kCaption, {MacroCallArg::Text(caption.c_str())}));
}

// One item's restore code acted on; false when restoring stops here.
bool ActOnRestoreCode(std::int32_t n, WaitDisplay& wait) {
  if ((n & kRestoreNoteBit) != 0 && n < kRestoreNoteLimit) {
    wait.End();
    static_cast<void>(ShowLibraryMessage(kMessagePartlyRestored));
    n &= ~kRestoreNoteBit;
  }
  if (n >= kRestoreNoteLow && n <= kRestoreNoteHigh) {
    wait.End();
    static_cast<void>(ShowLibraryMessage(kMessageSomeNotRestored));
    n -= kRestoreNoteLow;
  }
  if (n == 0) {
    MarkRestoredWindow();
  } else if (n == kRestoreStop) {
    return false;
  } else if (n < 1 || n > kRestoreReportedHigh) {
    wait.End();
    static_cast<void>(ShowLibraryMessage(n));
  }
  return true;
}

std::int32_t RestoreAll(WaitDisplay& wait) {
  IUvraObject* directory = GetBackupDirectoryObject();
  static_cast<void>(CallMethodByName(directory, u"Open", nullptr,
                                     {MacroCallArg::Text(kBackupApplication), MacroCallArg::Long(kBackupOpenKind),
                                      MacroCallArg::Long(kBackupOpenFlags)}));
  std::int32_t count = 0;
  for (bool first = true;; first = false) {
    MacroObjectRef holder;
    IUvraObject* item = NextItem(directory, holder);
    if (!item) break;
    if (first) {
      const std::int32_t answer = ShowLibraryMessage(kMessageRestoreQuestion);
      if (answer == kAnswerDelete) {
        DeleteAllBackups(directory, item);
        break;
      }
      // Only a plain "no" gives the backups up: a cancel or a box that could
      // not be shown keeps every file for the next start.
      if (answer != kAnswerRestore) {
        HandBack(directory, item);
        break;
      }
    }
    ++count;
    wait.Show();
    const std::int32_t n = CallShellService(ShellServices().restoreBackupItem, item, directory);
    if (!ActOnRestoreCode(n, wait)) break;
  }
  static_cast<void>(CallMethodByName(directory, u"Close", nullptr));
  if (count > 0) wait.End();
  return count;
}

bool IsNotDone(const platform::MacroRuntimeError& e) { return e.code() == platform::E_NOTIMPL; }

void AutoLoadBackupFileFunction(MacroArgList&, MacroValue& result) {
  result.Reset();
  result.SetLong(AutoLoadBackupFiles());
}

}  // namespace

std::int32_t AutoLoadBackupFiles() {
  if (EditToolMode() != 0 || StartOptionP() != 0) return 0;
  BeginOperation();
  WaitDisplay wait;
  try {
    const std::int32_t count = RestoreAll(wait);
    EndOperation();
    return count;
  } catch (const platform::MacroRuntimeError& e) {
    // A step whose room is not built tells the caller so; it is no failure
    // of the restore to show the user.
    if (IsNotDone(e)) {
      EndOperation();
      throw;
    }
    platform::MacroClearLastError();
  }
  try {
    static_cast<void>(ShowLibraryMessage(kMessageRestoreFailed));
    CallShellService(ShellServices().clearGuidance);
  } catch (...) {
    EndOperation();
    throw;
  }
  EndOperation();
  return 0;
}

IUvraObject* GetBackupDirectoryObject() { return KeptEngineObject(BackupDirectory(), kBackupDirectoryProgId); }

void ReleaseBackupDirectoryObject() { BackupDirectory().Reset(); }

void BindBackupRestoreFunctions() {
  static_cast<void>(BindLibraryFunction(u"MAVOAUTOLOADBACKUPFILE", &AutoLoadBackupFileFunction));
}

}  // namespace mavo::mavolib

#include "macro-library/appshell/auto_backup.h"

#include <deque>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/operation_count.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/appshell/timers.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using platform::MacroRuntimeError;

namespace {

constexpr char16_t kInterval[] = u"Interval";
constexpr char16_t kEnable[] = u"Enable";
constexpr char16_t kDocument[] = u"Document";
constexpr char16_t kBackuped[] = u"Backuped";
constexpr char16_t kPassedTime[] = u"PassedTime";
constexpr char16_t kSaveBackUp[] = u"SaveBackUp";
constexpr char16_t kWindowState[] = u"WindowState";
constexpr char16_t kGetCapture[] = u"GetCapture";
constexpr char16_t kIsMacroExecute[] = u"MAVO_IsMacroExecute";
constexpr char16_t kFileOptionGetter[] = u"GETREGFILEOPTION";

constexpr std::int32_t kMillisecondsPerMinute = 60000;
constexpr std::int32_t kMillisecondsPerSecond = 1000;
constexpr std::int32_t kShortestInterval = 3000;
constexpr std::int32_t kMinimizedWindowState = 2;
constexpr std::int32_t kAnswerYes = 5;
constexpr std::uint32_t kLargestPlainResult = 0xFFFF;

// The values of the file-option group the backup reads, on every run.
struct BackupSettings {
  std::int32_t on = 0;
  std::int32_t intervalMinutes = 0;
  std::int32_t idleSeconds = 0;
  bool confirm = false;
};

std::int32_t SettingLong(const platform::MacroValueRecord& values, const char16_t* key) {
  const platform::MacroValueRecord* v = FindSettingValue(values, key);
  return v ? static_cast<const MacroValue*>(v)->ToLong() : 0;
}

BackupSettings ReadBackupSettings() {
  MacroValue values;
  ReadLibrarySetting(kFileOptionGetter, nullptr, values);
  BackupSettings s;
  s.intervalMinutes = SettingLong(values, u"AutoBackupInterval");
  s.on = SettingLong(values, u"AutoBackup");
  s.idleSeconds = SettingLong(values, u"AutoBackupIdleTime");
  const platform::MacroValueRecord* confirm = FindSettingValue(values, u"AutoBackupConfirm");
  s.confirm = confirm && static_cast<const MacroValue*>(confirm)->ToBool();
  return s;
}

// Seconds to milliseconds of a setting or document value, held to 32 bits.
std::int32_t Milliseconds(std::int64_t seconds) {
  const std::int64_t ms = seconds * kMillisecondsPerSecond;
  if (ms > INT32_MAX) return INT32_MAX;
  if (ms < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(ms);
}

void PutInterval(IUvraObject* timer, std::int32_t interval) { PutLongMember(timer, kInterval, interval); }

void PutEnable(IUvraObject* timer, bool on) { PutBoolMember(timer, kEnable, on); }

// The documents of Windows in window order whose changes have no backup; a
// window closing meanwhile ends the walk with what was found.
std::vector<IUvraObject*> UnbackedDocuments(std::deque<MacroObjectRef>& keep) {
  std::vector<IUvraObject*> found;
  MacroObjectRef windows;
  ForEachHostItem(TakeGlobalObject(kHostWindows, windows), [&](IUvraObject* window) {
    keep.emplace_back();
    IUvraObject* document = GetObjectProperty(window, kDocument, keep.back());
    if (document && !GetBoolProperty(document, kBackuped)) found.push_back(document);
    return true;
  });
  return found;
}

// The two timers a handler holds to its end.
struct BackupTimers {
  MacroObjectRef intervalHolder, timeoutHolder;
  IUvraObject* interval;
  IUvraObject* timeout;
  BackupTimers() {
    intervalHolder.Attach(GetIntervalTimerObject(), false);
    timeoutHolder.Attach(GetTimeoutTimerObject(), false);
    interval = intervalHolder.Get();
    timeout = timeoutHolder.Get();
  }
};

void FilerInitIntervalTimer(MacroArgList&, MacroValue&) { ArmAutoBackupInterval(nullptr); }

}  // namespace

IUvraObject* GetIntervalTimerObject() { return GetOrCreateTimer(kIntervalTimerName, 0, false); }

void ArmAutoBackupInterval(IUvraObject* given) {
  const BackupSettings s = ReadBackupSettings();
  if (s.on == 0) return;
  MacroObjectRef holder;
  if (!given) holder.Attach(GetIntervalTimerObject(), false);
  IUvraObject* timer = given ? given : holder.Get();
  PutEnable(timer, false);
  std::int32_t interval = kShortestInterval;
  if (s.intervalMinutes > 0) {
    const std::int64_t ms = static_cast<std::int64_t>(s.intervalMinutes) * kMillisecondsPerMinute;
    interval = ms > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(ms);
  }
  const std::int32_t idle = Milliseconds(s.idleSeconds);
  if (idle > interval) interval = idle;
  PutInterval(timer, interval);
  PutEnable(timer, true);
}

bool IsBackupDeferred() {
  if (OperationCount() > 0) return true;
  MacroObjectRef status;
  MacroValue capture;
  if (CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), kGetCapture, &capture) && capture.ToLong() != 0) {
    return true;
  }
  if (ApplicationActive() == 0) return true;
  if (CallGlobalLong(kIsMacroExecute) != 0) return true;
  MacroObjectRef application;
  application.Attach(GetApplicationObject(), false);
  return GetLongProperty(application.Get(), kWindowState) == kMinimizedWindowState;
}

void CheckAutoBackupOnInterval() {
  const BackupTimers timers;
  IUvraObject* interval = timers.interval;
  if (HostWindowCount() < 1) return;
  const BackupSettings s = ReadBackupSettings();
  PutEnable(interval, false);
  if (s.on == 0) return;
  if (IsBackupDeferred()) {
    PutInterval(timers.timeout, Milliseconds(s.idleSeconds));
    PutEnable(timers.timeout, true);
    return;
  }
  std::deque<MacroObjectRef> keep;
  // Each unbacked document sets the wait; the last one in window order wins.
  for (IUvraObject* document : UnbackedDocuments(keep)) {
    const std::int64_t left = static_cast<std::int64_t>(s.idleSeconds) - GetLongProperty(document, kPassedTime);
    PutInterval(timers.timeout, left > 0 ? Milliseconds(left) : kMillisecondsPerSecond);
    PutEnable(timers.timeout, true);
  }
  ArmAutoBackupInterval(interval);
}

void RunAutoBackupOnTimeout() {
  const BackupTimers timers;
  IUvraObject* interval = timers.interval;
  IUvraObject* timeout = timers.timeout;
  if (HostWindowCount() < 1) return;
  const BackupSettings s = ReadBackupSettings();
  PutEnable(timeout, false);
  if (s.on == 0) return;
  if (IsBackupDeferred()) {
    ArmAutoBackupInterval(interval);
    return;
  }
  std::deque<MacroObjectRef> keep;
  const std::vector<IUvraObject*> documents = UnbackedDocuments(keep);
  if (documents.empty()) {
    ArmAutoBackupInterval(interval);
    return;
  }
  const std::int64_t passed = ActiveDocumentPassedTime();
  if (passed + 1 <= s.idleSeconds) {
    const std::int32_t wait = Milliseconds(s.idleSeconds - passed);
    PutInterval(timeout, wait < kMillisecondsPerSecond ? kMillisecondsPerSecond : wait);
    PutEnable(timeout, true);
    return;
  }
  if (s.confirm && ShowErrorMessage(kMessageConfirmAutoBackup, nullptr, kButtonSetOwn, false) != kAnswerYes) {
    ArmAutoBackupInterval(interval);
    return;
  }
  CallShellService(ShellServices().showBusyGuidance, kGuidanceAutoBackup);
  for (IUvraObject* document : documents) {
    MacroValue answer;
    static_cast<void>(CallMethodByName(document, kSaveBackUp, &answer));
    const auto code = static_cast<std::uint32_t>(answer.ToLong());
    if (code > kLargestPlainResult) {
      static_cast<void>(ShowErrorMessage(code, nullptr, kButtonSetOwn, false));
      break;
    }
  }
  CallShellService(ShellServices().showGuidancePanel);
  ArmAutoBackupInterval(interval);
}

void BindAutoBackupFunctions() {
  static_cast<void>(BindLibraryFunction(u"FILERINITINTERVALTIMER", &FilerInitIntervalTimer));
}

}  // namespace mavo::mavolib

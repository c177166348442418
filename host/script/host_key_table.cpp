#include "host/script/host_key_table.h"

#include <cstdio>

#include "platform/com/module_loader.h"
#include "platform/com/result.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

constexpr char kKeyTableProgId[] = "OV.KeyTable.1";

// What the status object answers for each status of the collection's Load
// and Save: the numbers the library's loader branches on. A missing file
// (or its folder) is "the configured file cannot be used", a file that is
// damaged or of another version "the user's file cannot be used"; a failure
// of any other kind is one the loader only reports, so that no file that
// may still be good is written over.
constexpr std::int32_t kStatusDone = 0;
constexpr std::int32_t kStatusNoMemory = 0x103000A;
constexpr std::int32_t kStatusUnreadable = 0x1030037;
constexpr std::int32_t kStatusUnwritable = 0x1030038;
constexpr std::int32_t kStatusConfiguredUnusable = 0x103003A;
constexpr std::int32_t kStatusDamaged = 0x103003B;
constexpr std::int32_t kStatusDiskFull = 0x1030040;

struct StatusAnswer {
  std::int32_t table;  // the collection's status
  std::int32_t load;
  std::int32_t save;
};

constexpr StatusAnswer kStatusAnswers[] = {
    {0, kStatusDone, kStatusDone},
    {1, kStatusConfiguredUnusable, kStatusUnwritable},   // no such file, or no name
    {2, kStatusConfiguredUnusable, kStatusUnwritable},   // no such folder
    {11, kStatusDamaged, kStatusUnwritable},             // not a key-table file
    {12, kStatusDamaged, kStatusUnwritable},             // another version
    {13, kStatusDamaged, kStatusUnwritable},             // ends inside a record
    {21, kStatusNoMemory, kStatusNoMemory},
    {22, kStatusUnreadable, kStatusDiskFull},
};

std::int32_t AnswerOf(std::int32_t tableStatus, bool save) {
  for (const StatusAnswer& a : kStatusAnswers) {
    if (a.table == tableStatus) return save ? a.save : a.load;
  }
  return save ? kStatusUnwritable : kStatusUnreadable;
}

std::string Hex(std::int32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(n));
  return text;
}

}  // namespace

IUvraObject* HostKeyTable::Table() {
  if (table_) return table_;
  IUnknown* made = nullptr;
  const HRESULT hr = CreateObject(kKeyTableProgId, IID_IUnknown, reinterpret_cast<void**>(&made));
  if (Failed(hr) || !made) MacroRaise(Failed(hr) ? hr : E_POINTER);
  table_ = QueryUvraObject(made);
  if (!table_) MacroRaise(E_NOINTERFACE);
  return table_;
}

void HostKeyTable::Release() {
  IUvraObject* table = table_;
  table_ = nullptr;
  if (table) table->Release();
}

std::int32_t HostKeyTable::TableFileCall(const char16_t* member, const std::u16string& path) {
  MacroValueRecord name{kTagEmpty, 0, {}};
  SetHostText(name, path);
  MacroValueRecord answer{kTagEmpty, 0, {}};
  const HRESULT hr = MacroCallByName(*Table(), member, kInvokeMethod, &name, 1, answer);
  MacroResetValue(name);
  const std::int32_t status = HostLong(answer);
  MacroResetValue(answer);
  if (Failed(hr)) MacroRaise(hr);
  return status;
}

std::int32_t HostKeyTable::FileStatus(bool save, const std::u16string& path) {
  std::int32_t answer = 0;
  if (!queued_.empty()) {
    answer = queued_.front();
    queued_.pop_front();
  } else {
    answer = AnswerOf(TableFileCall(save ? u"Save" : u"Load", path), save);
  }
  journal_.push_back(std::string("MavoStatus.") + (save ? "Save" : "Load") + "KeyTableFile(" + Utf16ToUtf8(path) +
                     ")=" + Hex(answer));
  return answer;
}

void HostKeyTable::AddStatusMembers(HostObject& status) {
  status.AddMethod(u"LoadKeyTableFile", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    SetHostLong(r, FileStatus(false, HostText(HostArg(args, 0))));
  });
  status.AddMethod(u"SaveKeyTableFile", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    SetHostLong(r, FileStatus(true, HostText(HostArg(args, 0))));
  });
  status.AddMethod(u"SetKeyAssign", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    journal_.push_back("MavoStatus.SetKeyAssign(" + std::to_string(HostLong(HostArg(args, 0))) + ")");
  });
  status.AddProperty(u"KeyTable", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostObject(r, Table());
  });
  // The test's own: QueueKeyTableAnswer(status): the next load or save
  // answers it without touching a file.
  status.AddMethod(u"QueueKeyTableAnswer", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    queued_.push_back(HostLong(HostArg(args, 0)));
  });
}

void HostKeyTable::AddWindowsMembers(HostObject& windows) {
  windows.AddMethod(u"QuerySelect", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    journal_.push_back("Windows.QuerySelect");
  });
}

}  // namespace mavo::host

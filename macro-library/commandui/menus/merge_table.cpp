/*
 * Reads the merge table that lies beside the program and carries its records into the user's menus
 * or tool bars. LoadMergeTable checks the whole table into one process-wide block,
 * ReadMergeEntries picks a run of records by version or by package, and MergeEntry gives views
 * into that block. The four Apply drivers share one course: select the records, gather the bar
 * names they touch, load those bars, apply the records to the live bars and write the bars back.
 * The clean-up at the end of a driver unloads the table and forgets the names, so no record may be
 * kept beyond it.
 */
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/menus/merge_table.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_event_services.h"
#include "macro-library/appshell/stationary.h"
#include "macro-library/appshell/startup_interface.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/menus/menu_files.h"
#include "macro-library/commandui/menus/menu_merge.h"
#include "macro-library/commandui/menus/menu_startup.h"
#include "macro-library/commandui/menus/project_file_checks.h"
#include "macro-library/commandui/menus/toolbar_merge.h"
#include "macro-library/commandui/toolbox/record_values.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/storage/file_use.h"
#include "platform/storage/storage_result.h"
#include "platform/system/pause.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;
using platform::MacroValueRecord;

namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kIndexSize = 64;
constexpr std::size_t kTablesStart = 2 * kHeaderSize + kIndexSize;
constexpr std::size_t kPoolSizeAt = 26;
constexpr std::int32_t kBusyTries = 4;
constexpr std::uint32_t kBusyPauseMs = 1000;
constexpr std::uint8_t kStamp[4] = {0x19, 0x89, 0x02, 0x22};
constexpr char kTableName[8] = {'M', 'A', 'V', 'O', '_', 'M', 'R', 'G'};
// The fields that hold text, for the check as the table loads.
constexpr std::array<std::size_t, 13> kTextFields = {16, 20, 44, 52, 60, 64, 68, 76, 80, 84, 88, 92, 96};
constexpr char16_t kMenuUpdating[] = u"メニューファイルをアップデートしています";
constexpr char16_t kToolBoxUpdating[] = u"ツールボックスファイルをアップデートしています";

// Both readers put the value together byte by byte, low byte first, so they need no alignment and
// do not depend on the processor's byte order: the bytes 02 01 read as 0x0102.
std::uint16_t ReadWord(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t ReadUnsigned(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

struct LoadedTable {
  std::vector<std::uint8_t> block;  // the four tables, then the pool
  std::array<std::uint16_t, 4> counts{};
  std::size_t poolStart = 0;
  std::size_t poolSize = 0;
  bool loaded = false;
};

// The one table of the process, made on first use. It has no lock, and replacing or unloading it
// leaves earlier MergeRecords pointing at released memory.
LoadedTable& Table() {
  static LoadedTable table;
  return table;
}

struct UpdateState {
  std::vector<std::u16string> names;
  bool menuGuidance = true;
  bool toolBoxGuidance = true;
};
UpdateState& Updates() {
  static UpdateState state;
  return state;
}

// The string at a pool offset: none unless the offset lies inside the pool
// and a zero unit ends the string inside it too.
std::optional<std::u16string> PoolText(const LoadedTable& t, std::uint32_t offset) {
  // Offset 0 stands for no text, so no string can start at the very beginning of the pool.
  if (offset == 0 || offset >= t.poolSize) return std::nullopt;
  std::u16string text;
  // Both bytes of a unit must lie inside the pool. In a pool of 10 bytes, offset 8 reads bytes 8
  // and 9; if they are not zero, the next step fails the test and the text counts as unterminated.
  for (std::size_t at = offset; at + 1 < t.poolSize; at += 2) {
    const char16_t unit = ReadWord(t.block.data() + t.poolStart + at);
    if (unit == 0) return text;
    text.push_back(unit);
  }
  return std::nullopt;
}

// A zero offset passes as an absent text. Running this over the records at load time refuses a bad
// table as a whole, before an update has begun to change bars.
bool RecordTextsResolve(const LoadedTable& t, const std::uint8_t* record) {
  for (std::size_t field : kTextFields) {
    const std::uint32_t offset = ReadUnsigned(record + field);
    if (offset != 0 && !PoolText(t, offset)) return false;
  }
  return true;
}

std::int32_t TotalRecords(const LoadedTable& t) {
  return t.counts[0] + t.counts[1] + t.counts[2] + t.counts[3];
}

// The first record of a table (1 to 4) in the block.
std::int32_t TableStart(const LoadedTable& t, std::int32_t table) {
  // The start is the sum of the counts before the table: with counts 5, 3, 4 and 2, table 3 starts
  // at record 8.
  std::int32_t first = 0;
  for (std::int32_t i = 0; i < table - 1; ++i) first += t.counts[static_cast<std::size_t>(i)];
  return first;
}

// A missing file and a missing folder have different codes, so the folder is looked up when the
// open fails. A file that may not be read shares the write-refused code.
std::int32_t ErrnoCode(int error, const std::string& path) {
  if (error == ENOENT || error == ENOTDIR) {
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return std::filesystem::is_directory(folder, ignored) ? kFileResultNotFound : kFileResultPathNotFound;
  }
  if (error == EACCES || error == EPERM) return kFileResultWriteRefused;
  if (error == ENOMEM) return kFileResultOutOfMemory;
  return kFileResultOther;
}

// A read may deliver fewer bytes than asked or be interrupted by a signal, so it goes on until all
// have come. An end of file before that is a failure; a request for no bytes succeeds at once.
bool ReadExactly(int fd, std::uint8_t* into, std::size_t n) {
  while (n > 0) {
    const ssize_t got = ::read(fd, into, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

std::int32_t ReadTable(int fd, LoadedTable& t) {
  std::uint8_t header[kHeaderSize];
  if (!ReadExactly(fd, header, kHeaderSize)) return kFileResultMergeTableInvalid;
  if (std::memcmp(header, "TBL", 4) != 0 || std::memcmp(header + 8, kTableName, 8) != 0 ||
      header[28] != 0 || header[29] != 0 || header[30] != 0 || std::memcmp(header + 60, kStamp, 4) != 0) {
    return kFileResultMergeTableInvalid;
  }
  if (!ReadExactly(fd, header, kHeaderSize)) return kFileResultMergeTableInvalid;
  if (ReadWord(header) > 1 || ReadWord(header + 2) > 1) return kFileResultMergeTableInvalid;
  std::uint8_t index[kIndexSize];
  if (!ReadExactly(fd, index, kIndexSize)) return kFileResultMergeTableInvalid;
  for (std::size_t i = 0; i < 4; ++i) t.counts[i] = ReadWord(index + 2 * i);
  t.poolSize = ReadUnsigned(index + kPoolSizeAt);
  // Counts of 2, 3, 1 and 0 give 6 records, so the pool starts at byte 768 of the block. With a
  // 100-byte pool the file must hold at least 320 + 768 + 100 = 1188 bytes; more is allowed.
  t.poolStart = static_cast<std::size_t>(TotalRecords(t)) * kMergeRecordSize;
  // Counts whose records (and pool) would run past the file are refused
  // before anything is allocated for them.
  const off_t end = ::lseek(fd, 0, SEEK_END);
  if (end < 0) return kFileResultOther;
  const std::uint64_t wanted = kTablesStart + static_cast<std::uint64_t>(t.poolStart) + t.poolSize;
  if (static_cast<std::uint64_t>(end) < wanted) return kFileResultMergeTableInvalid;
  // The size test left the file position at the end, so it goes back to the first record.
  if (::lseek(fd, static_cast<off_t>(kTablesStart), SEEK_SET) < 0) return kFileResultOther;
  try {
    t.block.assign(t.poolStart + t.poolSize, 0);
  } catch (const std::bad_alloc&) {
    return kFileResultOutOfMemory;
  }
  if (!ReadExactly(fd, t.block.data(), t.block.size())) return kFileResultMergeTableInvalid;
  for (std::int32_t i = 0; i < TotalRecords(t); ++i) {
    if (!RecordTextsResolve(t, t.block.data() + static_cast<std::size_t>(i) * kMergeRecordSize)) {
      return kFileResultMergeTableInvalid;
    }
  }
  return kFileResultOk;
}

std::string TablePath() {
  MacroObjectRef application;
  MacroValue path;
  if (IUvraObject* app = TakeGlobalObject(u"Application", application)) {
    static_cast<void>(GetPropertyByName(app, u"Path", path));
  }
  // The program folder's path ends with its separator: none is added.
  return platform::Utf16ToUtf8(ValueText(path) + kMergeTableFileName);
}

// The message window while a file is brought up to date.
struct UpdateMessage {
  // The names must be gathered before this is made: with none there is nothing to update and no
  // window opens. The destructor closes the window on each way out of the driver, but only if it
  // was opened.
  bool shown = false;
  UpdateMessage(bool guidance, const char16_t* text) {
    if (!guidance || Updates().names.empty()) return;
    ShowSystemWindow(platform::UnicodeToAnsi(text));
    shown = true;
  }
  ~UpdateMessage() {
    if (shown) CloseSystemWindow();
  }
};

// Unloads the table and forgets the names however the driver ends.
struct DriverCleanUp {
  // The drivers declare this before the message, so on leaving, the window closes first and the
  // table goes last.
  ~DriverCleanUp() {
    UnloadMergeTable();
    FreeUpdateNames();
  }
};

IUvraObject* Held(MacroValue& project) { return HeldObject(project); }

// The menu bars the records touch, read afresh from the user's file: a
// live bar of that name (the host's own one before the start-up built the
// user's) would otherwise take the records and be written over the user's.
std::int32_t EnsureUpdateBars(MacroValue& project) {
  // The name lookup below searches the cached table, so that has to be filled from this project
  // first. A name it lacks gives index -13, which EnsureMenuBar hands back as the code, and the
  // driver stops before a record is applied.
  CacheMenuBarTable(Held(project));
  for (const std::u16string& name : Updates().names) {
    MacroObjectRef bar;
    const std::int32_t code = EnsureMenuBar(FindMenuBarTableIndex(name), bar, project, kElementFromProjectFile, true, true);
    if (code != kFileResultOk) return code;
  }
  return kFileResultOk;
}

// A failure stops the loop with the bars before it already written. The caption changes only in
// the caller's value; putting it into the project is left to the caller.
std::int32_t WriteUpdateBars(MacroValue& project, MacroValue& caption) {
  for (const std::u16string& name : Updates().names) {
    const std::int32_t code = WriteMenuBarElement(Held(project), name);
    if (code != kFileResultOk) return code;
  }
  SetKeyText(caption, u"CACHE", u"");
  return kFileResultOk;
}

// The visible bars come first, then the ones the records name. A bar on both lists is read once,
// since ReadToolBarFromProject returns at once for a bar the host already has.
std::int32_t ReadUpdateToolBars(MacroValue& project, MacroValue& caption) {
  if (const std::int32_t code = ReadVisibleToolBars(project, caption)) return code;
  for (const std::u16string& name : Updates().names) {
    MacroObjectRef bar;
    const std::int32_t code = ReadToolBarFromProject(name, bar, project, kElementFromProjectFile, caption);
    if (code != kFileResultOk) return code;
  }
  return kFileResultOk;
}

std::int32_t WriteUpdateToolBars(MacroValue& project, MacroValue& caption) {
  for (const std::u16string& name : Updates().names) {
    const std::int32_t code = WriteToolBarToProject(project, name, caption);
    if (code != kFileResultOk) return code;
  }
  ClearToolBars(caption, 0);
  return kFileResultOk;
}

// One query per entry of the changes array, in the runtime's order, with
// the package's new state.
struct PackageQuery {
  MergeQuery query;
  bool installed = false;
};

std::int32_t PackageQueries(const MacroValueRecord& changes, std::int32_t kind, std::vector<PackageQuery>& out) {
  try {
    out.reserve(static_cast<std::size_t>(platform::MacroArrayCount(ResolvedValue(changes))));
  } catch (const std::bad_alloc&) {
    return kFileResultOutOfMemory;
  }
  platform::MacroArrayVisit(ResolvedValue(changes), [&](std::int32_t index, std::u16string_view key,
                                                       const MacroValueRecord& value) {
    PackageQuery q;
    q.query.kind = kind;
    // The entry's key is the package number: the index itself, or a text key read as a decimal
    // number, so the key "205" selects package 205. Text that does not start with a number gives
    // 0.
    if (key.empty()) {
      q.query.upper = index;
    } else {
      const std::string digits(key.begin(), key.end());
      q.query.upper = static_cast<std::int32_t>(std::strtol(digits.c_str(), nullptr, 10));
    }
    q.installed = static_cast<const MacroValue&>(ResolvedValue(value)).ToBool();
    out.push_back(q);
  });
  return kFileResultOk;
}

std::optional<std::u16string> BarName(const MergeRecord& r, bool menu) {
  return r.Text(menu ? kMergeMenuBar : kMergeToolBar);
}

}  // namespace

std::uint16_t MergeRecord::Word(std::size_t offset) const { return ReadWord(bytes_ + offset); }

std::int32_t MergeRecord::Long(std::size_t offset) const {
  return static_cast<std::int32_t>(ReadUnsigned(bytes_ + offset));
}

// A record that lies outside the table now loaded yields none instead of a read. Word and Long
// have no such test and must not be called after an unload.
std::optional<std::u16string> MergeRecord::Text(std::size_t offset) const {
  const LoadedTable& t = Table();
  if (!t.loaded || bytes_ < t.block.data() || bytes_ + kMergeRecordSize > t.block.data() + t.poolStart) {
    return std::nullopt;
  }
  return PoolText(t, ReadUnsigned(bytes_ + offset));
}

// The old table goes first, so after a failure none is loaded. The new one takes its place only
// when it has been read and checked as a whole.
std::int32_t LoadMergeTable() {
  UnloadMergeTable();
  const std::string path = TablePath();
  for (std::int32_t attempt = 1;; ++attempt) {
    // Another process writing the table holds it: wait for it as for a
    // project file.
    if (platform::CheckNotUsedElsewhere(path, nullptr) == platform::STG_E_SHAREREQUIRED) {
      if (attempt >= kBusyTries) return kFileResultBusy;
      platform::PauseMilliseconds(kBusyPauseMs);
      continue;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ErrnoCode(errno, path);
    LoadedTable fresh;
    std::int32_t code = kFileResultOther;
    // An exception from the reader becomes a code here, so that the descriptor is still closed
    // below.
    try {
      code = ReadTable(fd, fresh);
    } catch (...) {
      code = kFileResultOther;
    }
    ::close(fd);
    if (code != kFileResultOk) return code;
    fresh.loaded = true;
    Table() = std::move(fresh);
    return kFileResultOk;
  }
}

void UnloadMergeTable() {
  LoadedTable& t = Table();
  std::vector<std::uint8_t>().swap(t.block);
  t = LoadedTable{};
}

bool IsMergeTableLoaded() { return Table().loaded; }

// Finds one run of neighbouring records, so it counts on version tables sorted by rising version
// and on package tables that keep a package's records together; matches after a gap are not found.
// Without a loaded table, or for an unknown kind, the query comes back empty.
void ReadMergeEntries(MergeQuery& q) {
  q.first = 0;
  q.count = 0;
  const LoadedTable& t = Table();
  if (!t.loaded) return;
  std::int32_t table = 0;
  // The kinds are not numbered like the tables: kind 3 reads table 1, and kind 1 reads table 3.
  switch (q.kind) {
    case kMergeMenuByVersion: table = 1; break;
    case kMergeMenuByPackage: table = 2; break;
    case kMergeToolBoxByVersion: table = 3; break;
    case kMergeToolBoxByPackage: table = 4; break;
    default: return;
  }
  const std::int32_t start = TableStart(t, table);
  const std::int32_t n = t.counts[static_cast<std::size_t>(table - 1)];
  const auto at = [&](std::int32_t i) { return MergeRecord(t.block.data() + static_cast<std::size_t>(start + i) * kMergeRecordSize); };
  std::int32_t i = 0;
  // The range leaves out the lower version and takes in the upper one. For records of 8.0, 8.1,
  // 8.2 and 8.2, the bounds 0x80001 and 0x80002 skip two records and count two.
  if (q.kind == kMergeMenuByVersion || q.kind == kMergeToolBoxByVersion) {
    while (i < n && at(i).Version() <= q.lower) ++i;
    q.first = start + i;
    while (i < n && at(i).Version() <= q.upper) {
      ++i;
      ++q.count;
    }
    return;
  }
  while (i < n && at(i).Long(kMergePackage) != q.upper) ++i;
  q.first = start + i;
  while (i < n && at(i).Long(kMergePackage) == q.upper) {
    ++i;
    ++q.count;
  }
}

// There is no range check: i must lie between 0 and count - 1, and the table the query was read
// from must still be loaded.
MergeRecord MergeEntry(const MergeQuery& q, std::int32_t i) {
  return MergeRecord(Table().block.data() + static_cast<std::size_t>(q.first + i) * kMergeRecordSize);
}

// A record without a bar name adds nothing and is no error. A name is kept once, so a bar touched
// by many records is loaded and written a single time.
std::int32_t AddUpdateName(const std::optional<std::u16string>& name) {
  if (!name) return kFileResultOk;
  std::vector<std::u16string>& names = Updates().names;
  if (std::find(names.begin(), names.end(), *name) != names.end()) return kFileResultOk;
  try {
    names.push_back(*name);
  } catch (const std::bad_alloc&) {
    return kFileResultOutOfMemory;
  }
  return kFileResultOk;
}

void FreeUpdateNames() { std::vector<std::u16string>().swap(Updates().names); }

const std::vector<std::u16string>& UpdateNames() { return Updates().names; }

void SetMenuUpdateGuidance(bool on) { Updates().menuGuidance = on; }
void SetToolBoxUpdateGuidance(bool on) { Updates().toolBoxGuidance = on; }

// The names are gathered first, because the message, the loading and the writing all go by them.
// When both versions are equal, no record is selected, no window opens and no bar is written.
std::int32_t ApplyMenuMergeByVersion(MacroValue& project, MacroValue& caption, std::int32_t newVersion,
                                     std::int32_t oldVersion) {
  MergeQuery q{kMergeMenuByVersion, newVersion, oldVersion, 0, 0};
  if (const std::int32_t code = LoadMergeTable()) return code;
  DriverCleanUp cleanUp;
  ReadMergeEntries(q);
  for (std::int32_t i = 0; i < q.count; ++i) {
    if (const std::int32_t code = AddUpdateName(BarName(MergeEntry(q, i), true))) return code;
  }
  UpdateMessage message(Updates().menuGuidance, kMenuUpdating);
  if (const std::int32_t code = EnsureUpdateBars(project)) return code;
  for (std::int32_t i = 0; i < q.count; ++i) {
    // The result of an entry is ignored, so one that cannot be applied does not hold up the rest.
    const MergeRecord r = MergeEntry(q, i);
    static_cast<void>(ApplyMenuMergeEntry(r, r.Long(kMergeOperation), nullptr));
  }
  return WriteUpdateBars(project, caption);
}

std::int32_t ApplyMenuMergeByPackage(MacroValue& project, MacroValue& caption, const MacroValueRecord& changes) {
  std::vector<PackageQuery> queries;
  if (const std::int32_t code = PackageQueries(changes, kMergeMenuByPackage, queries)) return code;
  if (const std::int32_t code = LoadMergeTable()) return code;
  DriverCleanUp cleanUp;
  // All packages are gone through before a bar is loaded, so a bar named by two packages is listed
  // once. The queries keep their ranges for the second pass below.
  for (PackageQuery& p : queries) {
    ReadMergeEntries(p.query);
    for (std::int32_t i = 0; i < p.query.count; ++i) {
      if (const std::int32_t code = AddUpdateName(BarName(MergeEntry(p.query, i), true))) return code;
    }
  }
  UpdateMessage message(Updates().menuGuidance, kMenuUpdating);
  if (const std::int32_t code = EnsureUpdateBars(project)) return code;
  for (const PackageQuery& p : queries) {
    for (std::int32_t i = 0; i < p.query.count; ++i) {
      const MergeRecord r = MergeEntry(p.query, i);
      // For a package taken away, operation 0 turns into 1 and every other value into 0.
      const std::int32_t operation = r.Long(kMergeOperation);
      // A package taken away undoes what its records did.
      static_cast<void>(ApplyMenuMergeEntry(r, p.installed ? operation : (operation == 0 ? 1 : 0), nullptr));
    }
  }
  return WriteUpdateBars(project, caption);
}

std::int32_t ApplyToolBoxMergeByVersion(MacroValue& project, MacroValue& caption, std::int32_t newVersion,
                                        std::int32_t oldVersion) {
  // The file's demand status is put on the host's tool bars before any bar is read; a caption
  // without one leaves the host as it is.
  static_cast<void>(SetDemandStatusFromSettings(caption));
  MergeQuery q{kMergeToolBoxByVersion, newVersion, oldVersion, 0, 0};
  if (const std::int32_t code = LoadMergeTable()) return code;
  DriverCleanUp cleanUp;
  ReadMergeEntries(q);
  for (std::int32_t i = 0; i < q.count; ++i) {
    if (const std::int32_t code = AddUpdateName(BarName(MergeEntry(q, i), false))) return code;
  }
  UpdateMessage message(Updates().toolBoxGuidance, kToolBoxUpdating);
  if (const std::int32_t code = ReadUpdateToolBars(project, caption)) return code;
  for (std::int32_t i = 0; i < q.count; ++i) {
    const MergeRecord r = MergeEntry(q, i);
    static_cast<void>(ApplyToolBarMergeEntry(r, r.Long(kMergeOperation)));
  }
  return WriteUpdateToolBars(project, caption);
}

// The course is that of the menu packages, except that a tool bar the host already holds is used
// as it stands instead of being read afresh.
std::int32_t ApplyToolBoxMergeByPackage(MacroValue& project, MacroValue& caption, const MacroValueRecord& changes) {
  static_cast<void>(SetDemandStatusFromSettings(caption));
  std::vector<PackageQuery> queries;
  if (const std::int32_t code = PackageQueries(changes, kMergeToolBoxByPackage, queries)) return code;
  if (const std::int32_t code = LoadMergeTable()) return code;
  DriverCleanUp cleanUp;
  for (PackageQuery& p : queries) {
    ReadMergeEntries(p.query);
    for (std::int32_t i = 0; i < p.query.count; ++i) {
      if (const std::int32_t code = AddUpdateName(BarName(MergeEntry(p.query, i), false))) return code;
    }
  }
  UpdateMessage message(Updates().toolBoxGuidance, kToolBoxUpdating);
  if (const std::int32_t code = ReadUpdateToolBars(project, caption)) return code;
  for (const PackageQuery& p : queries) {
    for (std::int32_t i = 0; i < p.query.count; ++i) {
      const MergeRecord r = MergeEntry(p.query, i);
      const std::int32_t operation = r.Long(kMergeOperation);
      static_cast<void>(ApplyToolBarMergeEntry(r, p.installed ? operation : (operation == 0 ? 1 : 0)));
    }
  }
  return WriteUpdateToolBars(project, caption);
}

void ResetMergeTableForTests() {
  UnloadMergeTable();
  FreeUpdateNames();
  Updates().menuGuidance = true;
  Updates().toolBoxGuidance = true;
}

}  // namespace mavo::mavolib

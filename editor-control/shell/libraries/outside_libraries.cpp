/*
 * Loads external libraries on demand and turns typed C++ calls into calls of their functions by
 * name. Most wrappers pack their arguments into pointer-sized words and go through
 * CallOutsideEntry, which finds the entry's description, loads its library into a shared slot
 * table if needed, and calls the function. What could not be found is noted in a list that
 * TakeMissingOutsideLibraries hands over. An absent function answers 0, so wrappers for which 0
 * would mislead ask OutsideEntryAvailable first. The ellipse calls at the end can instead run on a
 * built-in library image, chosen when a thread handle is created.
 */
#include "editor-control/shell/libraries/outside_libraries.h"

#include "editor-control/common/user_settings_section.h"
#include "platform/com/module_loader.h"
#include "platform/makers/figure_ellipse_library.h"
#include "platform/makers/file_version.h"
#include "platform/makers/maker_library.h"
#include "platform/settings/registry_key.h"

#include <atomic>
#include <algorithm>
#include <cstdlib>

namespace mavo::ovmavo {

// One slot for each library index; 0 means not loaded. CallOutsideEntry and OutsideEntryAvailable
// fill an empty slot on first use, and a filled one is reused until it is freed or cleared.
std::array<OutsideLibraryHandle, kOutsideLibraryCount> OutsideLibraryTable{};

namespace {

std::vector<std::string>& MissingLibraries() {
  static std::vector<std::string> missing;
  return missing;
}

// Keeps each text once, in the order first met, so an entry called in a loop adds a single line
// however often it fails.
void ReportMissing(std::string_view what) {
  auto& missing = MissingLibraries();
  if (std::find(missing.begin(), missing.end(), what) == missing.end()) missing.emplace_back(what);
}

}  // namespace

const OutsideEntry* FindOutsideEntry(std::string_view name) {
  const auto entries = OutsideEntries();
  auto it = std::find_if(entries.begin(), entries.end(), [name](const OutsideEntry& e) { return e.name == name; });
  return it == entries.end() ? nullptr : &*it;
}

// Only forgets the handles. Unlike FreeOutsideLibraries it does not release the libraries behind
// them.
void ClearOutsideLibraries() { OutsideLibraryTable.fill(0); }

// A configured folder counts only if it is an absolute path of 1 to 255 characters; any other
// value, or a missing key, falls back to the program folder. Trailing slashes go, but a lone "/"
// stays: "/opt/lib//" becomes "/opt/lib".
std::string OutsideLibraryFolder() {
  platform::RegistryKey key;
  std::string folder;
  const std::string path = std::string(kMakerUserKey) + "\\" + std::string(kOutsideLibraryFolderKey);
  if (platform::RegistryKey::Open(platform::RegistryRoot::LocalMachine, path, key) == platform::ERROR_SUCCESS &&
      key.GetString(kOutsideLibraryFolderValue, folder) == platform::ERROR_SUCCESS && folder.size() < 256 &&
      !folder.empty() && folder.front() == '/') {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
  }
  return platform::ProgramFolder();
}

// Loads without looking at the slot first, so callers check that it is empty; loading over a
// filled slot would lose the old handle. The two excluded indexes are never loaded from here.
bool LoadOutsideLibrary(std::uint16_t index) {
  if (index >= kOutsideLibraryCount || index == kOutsideLibraryListedOnly || index == kOutsideLibraryVersion) {
    return false;
  }
  std::string path = OutsideLibraryFolder();
  // The folder normally comes without a trailing slash, but the root folder "/" already ends in
  // one and must not get a second.
  if (path.empty() || path.back() != '/') path += '/';
  path += OutsideLibraryNames[index];
  // A failed load stores 0, which leaves the slot empty, so the next call for this library tries
  // again.
  OutsideLibraryTable[index] = platform::LoadMakerLibrary(path);
  return OutsideLibraryTable[index] != 0;
}

void FreeOutsideLibraries() {
  for (OutsideLibraryHandle& slot : OutsideLibraryTable) {
    // teardown: the library is let go whatever it answers
    if (slot) static_cast<void>(platform::FreeMakerLibrary(slot));
    // Emptying the slot prevents a second release and lets a later call load the library afresh.
    slot = 0;
  }
}

// Returns 0 in several cases: unknown name, wrong number of arguments, function not found, an
// entry without a result, or a real answer of 0. Callers that must tell these apart need
// OutsideEntryAvailable beforehand.
std::intptr_t CallOutsideEntry(std::string_view name, std::initializer_list<std::intptr_t> args) {
  const OutsideEntry* entry = FindOutsideEntry(name);
  // These refusals are not put on the missing list. The count must match the entry's description
  // exactly: three words for an entry described with four means the function is not called at all.
  if (!entry || entry->library == kOutsideLibraryVersion || args.size() != entry->argCount) return 0;
  OutsideLibraryHandle& slot = OutsideLibraryTable[entry->library];
  // a library that cannot be loaded leaves its slot empty, checked by every caller
  if (!slot) static_cast<void>(LoadOutsideLibrary(entry->library));
  const platform::MakerFunction fn = slot ? platform::GetMakerFunction(slot, name) : nullptr;
  if (!fn) {
    // The text tells the two failures apart: the library name alone when the library did not load,
    // or "library:function" when it loaded but lacks the function.
    ReportMissing(slot ? std::string(OutsideLibraryNames[entry->library]) + ":" + std::string(name)
                       : std::string(OutsideLibraryNames[entry->library]));
    return 0;
  }
  const std::intptr_t result = fn(args.begin(), args.size());
  // For an entry described as having no result, whatever the function returned is meaningless and
  // is replaced by 0.
  return entry->hasResult ? result : 0;
}

// Has the side effect of loading the library, which then stays in its slot for the call that
// follows. Unlike CallOutsideEntry it records nothing as missing, so a wrapper that stops after
// this check leaves no trace in that list.
bool OutsideEntryAvailable(std::string_view name) {
  const OutsideEntry* entry = FindOutsideEntry(name);
  if (!entry || entry->library == kOutsideLibraryVersion) return false;
  OutsideLibraryHandle& slot = OutsideLibraryTable[entry->library];
  // a library that cannot be loaded leaves its slot empty, checked below
  if (!slot) static_cast<void>(LoadOutsideLibrary(entry->library));
  return slot && platform::GetMakerFunction(slot, name) != nullptr;
}

namespace {
constexpr std::string_view kConvertAddressBook = "QCXCSV_ConvertCSVFile";
constexpr std::string_view kConvertCalcData = "QCXCALC_ConvertCSVFile";
constexpr std::int32_t kNotConverted = -1;
}  // namespace

std::int32_t OutsideMergeConversion::ConvertAddressBook(std::int32_t file, std::int32_t& first,
                                                        std::int32_t& second) {
  // A missing library would answer 0, which reads as success.
  if (!OutsideEntryAvailable(kConvertAddressBook)) return kNotConverted;
  return static_cast<std::int32_t>(CallOutsideEntry(
      kConvertAddressBook, {file, reinterpret_cast<std::intptr_t>(&first), reinterpret_cast<std::intptr_t>(&second)}));
}

std::int32_t OutsideMergeConversion::ConvertCalcData(std::int32_t file, std::int32_t& first, std::int32_t& second,
                                                     const MergeCalcOption& option) {
  if (!OutsideEntryAvailable(kConvertCalcData)) return kNotConverted;
  // Borrows the character data of option's strings, so the range is good only while option is
  // alive and unchanged; here that covers the call.
  const MergeCalcRange range{option.rangeName.c_str(), option.range.c_str()};
  return static_cast<std::int32_t>(CallOutsideEntry(
      kConvertCalcData, {file, reinterpret_cast<std::intptr_t>(&first), reinterpret_cast<std::intptr_t>(&second),
                         reinterpret_cast<std::intptr_t>(&range), option.title}));
}

// Swapping empties the list as it is taken, so something still missing is reported again the next
// time it is called.
std::vector<std::string> TakeMissingOutsideLibraries() {
  std::vector<std::string> out;
  out.swap(MissingLibraries());
  return out;
}

// The handle returned here is the first argument of the other Tovro_ calls. It is 0 when the
// library or function could not be found.
std::intptr_t Tovro_Create() { return CallOutsideEntry("Tovro_Create", {}); }
void Tovro_Destroy(std::intptr_t engine) { CallOutsideEntry("Tovro_Destroy", {engine}); }
std::int32_t Tovro_VersionGet(std::intptr_t engine) {
  return static_cast<std::int32_t>(CallOutsideEntry("Tovro_VersionGet", {engine}));
}
// The rule is filled through its address. If the call cannot be made it keeps its former content,
// and nothing tells the caller.
void Tovro_GetRule(std::intptr_t engine, SearchRuleRecord& rule) {
  CallOutsideEntry("Tovro_GetRule", {engine, reinterpret_cast<std::intptr_t>(&rule)});
}
void Tovro_SetRule(std::intptr_t engine, const SearchRuleRecord& rule) {
  CallOutsideEntry("Tovro_SetRule", {engine, reinterpret_cast<std::intptr_t>(&rule)});
}
std::int32_t OutsideSearchRules::VersionGet(std::intptr_t h) { return Tovro_VersionGet(h); }
void OutsideSearchRules::GetRule(std::intptr_t h, SearchRuleRecord& rule) { Tovro_GetRule(h, rule); }
void OutsideSearchRules::SetRule(std::intptr_t h, const SearchRuleRecord& rule) { Tovro_SetRule(h, rule); }
std::intptr_t OutsideSearchRules::CheckSearchExp(std::intptr_t h, const char16_t* expr, std::uint16_t& position) {
  // Gives the caller a defined position even when the entry is not called or does not write one.
  position = 0;
  return CallOutsideEntry("Tovro_CheckSearchExp", {h, Word(expr), Word(&position)});
}
std::intptr_t OutsideSearchRules::ParserOpen(std::intptr_t h, const char16_t* expr) {
  return CallOutsideEntry("Tovro_ParserOpen", {h, Word(expr)});
}
void OutsideSearchRules::ParserClose(std::intptr_t h, std::intptr_t parser) {
  CallOutsideEntry("Tovro_ParserClose", {h, parser});
}
void OutsideSearchRules::AllClear(std::intptr_t h, std::intptr_t parser) {
  CallOutsideEntry("Tovro_AllClear", {h, parser});
}
SearchTermTable* OutsideSearchRules::TableGet(std::intptr_t h, std::intptr_t parser) {
  return reinterpret_cast<SearchTermTable*>(CallOutsideEntry("Tovro_TableGet", {h, parser}));
}
std::intptr_t OutsideSearchRules::PaternMatching(std::intptr_t h, std::intptr_t parser, SearchTextRecord& record) {
  return CallOutsideEntry("Tovro_PaternMatching", {h, parser, Word(&record)});
}
void OutsideSearchRules::DecisionOFF(std::intptr_t h, std::intptr_t parser, std::intptr_t on) {
  CallOutsideEntry("Tovro_DecisionOFF", {h, parser, on});
}
const char16_t* OutsideSearchRules::TextGet(std::intptr_t h, std::intptr_t parser, std::intptr_t term) {
  return reinterpret_cast<const char16_t*>(CallOutsideEntry("Tovro_TextGet", {h, parser, term}));
}
std::intptr_t OutsideSearchRules::GetWildCardMap(std::intptr_t h, std::intptr_t parser, const char16_t* text,
                                                 std::int32_t* map, std::intptr_t term) {
  return CallOutsideEntry("Tovro_GetWildCardMap", {h, parser, Word(text), Word(map), term});
}
std::uint16_t OutsideSearchRules::GetCodeAttrib(std::intptr_t h, const char16_t* name) {
  // Only the low 16 bits of the answer are kept.
  return static_cast<std::uint16_t>(CallOutsideEntry("Tovro_GetCodeAttrib", {h, Word(name)}));
}
const std::uint16_t* OutsideSearchRules::GetCodeList(std::intptr_t h, std::intptr_t parser, std::uint16_t& count) {
  count = 0;
  const auto* list = reinterpret_cast<const std::uint16_t*>(CallOutsideEntry("Tovro_GetCodeList", {h, parser, Word(&count)}));
  // Keeps the pair consistent: a null list always comes with a count of 0, even if the entry wrote
  // a count before failing, so a loop over count never touches the null pointer.
  if (!list) count = 0;
  return list;
}
std::intptr_t OutsideSearchRules::TenkaiParserOpen(std::intptr_t h, std::intptr_t parser, std::uint16_t code) {
  return CallOutsideEntry("Tovro_TenkaiParserOpen", {h, parser, code, 0});
}
void OutsideSearchRules::IdSet(std::intptr_t h, std::intptr_t parser, std::intptr_t term, std::int32_t index) {
  // The entry takes seven words, of which the caller chooses four. The constants must stay in
  // place, since CallOutsideEntry drops a call whose argument count differs from the description.
  CallOutsideEntry("Tovro_IdSet", {h, parser, term, 0, 1, index, 0});
}
std::intptr_t OutsideSearchRules::NotKakutei(std::intptr_t h, std::intptr_t parser) {
  return CallOutsideEntry("Tovro_NotKakutei", {h, parser});
}
std::intptr_t OutsideSearchRules::RonriHyouka(std::intptr_t h, std::intptr_t parser) {
  return CallOutsideEntry("Tovro_RonriHyouka", {h, parser});
}

std::intptr_t HP_InitializeParser() { return CallOutsideEntry("HP_InitializeParser", {}); }

std::intptr_t OutsideHtmlCalls::Call(std::string_view name, std::initializer_list<std::intptr_t> args) {
  return CallOutsideEntry(name, args);
}

OutsideHtmlCalls& HtmlLibraries() {
  static OutsideHtmlCalls calls;
  return calls;
}

int GetWrapAroundRect(WrapHandleRecord* handle, const std::int32_t in[4], std::int32_t out[4], std::int32_t mode) {
  if (!handle || !in || !out) return 0;
  // The entry receives a plain address and could write through it, so it works on a copy and the
  // caller's rectangle stays as it was.
  std::int32_t copy[4] = {in[0], in[1], in[2], in[3]};
  const std::intptr_t found = CallOutsideEntry(
      "GetOuttoWkzr", {reinterpret_cast<std::intptr_t>(handle), reinterpret_cast<std::intptr_t>(copy), mode});
  // Needs both a nonzero answer and a result pointer; otherwise out is left untouched.
  if (found == 0 || !handle->result) return 0;
  std::copy(handle->result, handle->result + 4, out);
  // The result block passes to this function, which releases it with free, so it must come from
  // the matching malloc family. Copy first, then free, then clear the pointer so the handle does
  // not keep a dangling address.
  std::free(handle->result);
  handle->result = nullptr;
  return 1;
}

namespace {
// Read once a process; kVersionUnread until then.
constexpr std::uint64_t kVersionUnread = ~0ull;
// Wider than the 32-bit version it holds, so the unread mark can equal no real version: even
// 0xFFFFFFFF differs from 64 set bits.
std::atomic<std::uint64_t> gOleAutomationVersion{kVersionUnread};
}  // namespace

std::uint32_t OleAutomationVersionMS() {
  std::uint64_t version = gOleAutomationVersion;
  if (version == kVersionUnread) {
    std::uint32_t ms = 0;
    // A failed read is stored as 0 and so counts as read; the file is not tried again until the
    // value is reset. Two threads arriving together may both read the file, each storing what it
    // found.
    version = platform::GetFileVersionMS("oleaut32.dll", ms) ? ms : 0u;
    gOleAutomationVersion = version;
  }
  return static_cast<std::uint32_t>(version);
}

void ForgetOleAutomationVersionForTests() { gOleAutomationVersion = kVersionUnread; }

// ---- the drawing library -------------------------------------------------------------

namespace {
std::intptr_t Arg(const void* p) { return reinterpret_cast<std::intptr_t>(p); }
}  // namespace

std::intptr_t OutsideDrawingLibrary::CreateThread() {
  // Checking first means an absent library gives 0 without being put on the missing list.
  return OutsideEntryAvailable("FDM_createThread") ? CallOutsideEntry("FDM_createThread", {}) : 0;
}

void OutsideDrawingLibrary::DeleteThread(std::intptr_t thread) {
  static_cast<void>(CallOutsideEntry("FDM_deleteThread", {thread}));  // the entry answers nothing
}

bool OutsideDrawingLibrary::CalcEllipsePoint(std::intptr_t thread, const std::array<std::int32_t, 5>& ellipse,
                                             std::int32_t angle, std::array<std::int32_t, 2>& point) {
  // The entry answers nothing: only a function that is there computes the point.
  if (!OutsideEntryAvailable("FDM_calcEllipPoint")) return false;
  static_cast<void>(CallOutsideEntry("FDM_calcEllipPoint", {thread, Arg(ellipse.data()), angle, Arg(point.data())}));  // the entry answers nothing
  return true;
}

// An answer of 0 can also mean that the entry was not found.
std::int32_t OutsideDrawingLibrary::InitMemory(std::intptr_t thread, DrawingMemory& memory, std::int32_t pages) {
  return static_cast<std::int32_t>(CallOutsideEntry("FDM_initHWMM", {thread, Arg(&memory), pages, 0}));
}

void OutsideDrawingLibrary::EraseMemory(std::intptr_t thread, DrawingMemory& memory) {
  static_cast<void>(CallOutsideEntry("FDM_eraseHWMM", {thread, Arg(&memory)}));  // the entry answers nothing
}

std::int32_t OutsideDrawingLibrary::PageFigureCount(std::intptr_t thread, const DrawingMemory& memory,
                                                    std::int32_t page) {
  return static_cast<std::int32_t>(CallOutsideEntry("FDM_inquirePageNumber", {thread, Arg(&memory), page}));
}

std::int32_t OutsideDrawingLibrary::SaveMemory(platform::Stream& stream, std::intptr_t thread,
                                               const DrawingMemory& memory) {
  // Gives the entry an address to write to; its content is not passed on. The caller sees only the
  // entry's return value.
  std::int32_t result = 0;
  return static_cast<std::int32_t>(
      CallOutsideEntry("DRFL_SaveFDM", {Arg(&stream), thread, Arg(&memory), 1, Arg(&result)}));
}

std::int32_t OutsideDrawingLibrary::LoadMemory(platform::Stream& stream, std::intptr_t thread, DrawingMemory& memory) {
  std::int32_t result = 0;
  return static_cast<std::int32_t>(
      CallOutsideEntry("DRFL_LoadFDM", {Arg(&stream), thread, Arg(&memory), 1, Arg(&result), 0}));
}

std::int32_t OutsideDrawingLibrary::LastError(std::intptr_t thread) {
  return static_cast<std::int32_t>(CallOutsideEntry("FDM_getError", {thread}));
}

namespace {
// The figure calls act on the page set as source and destination.
void SelectPage(std::intptr_t thread, DrawingMemory& memory, std::int32_t page) {
  // The figure calls that follow name a thread and perhaps a position, but no memory or page. They
  // depend on this selection, so each method selects its page immediately before its figure call.
  static_cast<void>(CallOutsideEntry("FDM_setSource", {thread, Arg(&memory), page}));  // the entry answers nothing
  static_cast<void>(CallOutsideEntry("FDM_setDestination", {thread, Arg(&memory), page}));  // the entry answers nothing
}
// The whole figure data, mode 15 of the figure call.
constexpr std::intptr_t kWholeFigure = 15;
// The index record of a figure begins with its region.
constexpr std::size_t kIndexRecordWords = 16;
}  // namespace

bool OutsideDrawingLibrary::FigureRegion(std::intptr_t thread, DrawingMemory& memory, std::int32_t page,
                                         std::int32_t position, std::array<std::int32_t, 4>& region) {
  if (!OutsideEntryAvailable("FDM_inquireIndex")) return false;
  SelectPage(thread, memory, page);
  std::array<std::int32_t, kIndexRecordWords> record{};
  // Zero covers a missing function as well as a refusal, and negative answers fail too. In each
  // case region keeps its old values.
  if (CallOutsideEntry("FDM_inquireIndex", {thread, position, Arg(record.data())}) <= 0) return false;
  std::copy_n(record.begin(), region.size(), region.begin());
  return true;
}

bool OutsideDrawingLibrary::RotateFigure(std::intptr_t thread, DrawingMemory& memory, std::int32_t page,
                                         std::int32_t position, std::int32_t x, std::int32_t y, std::int32_t angle) {
  if (!OutsideEntryAvailable("FDM_rotateFig")) return false;
  SelectPage(thread, memory, page);
  return CallOutsideEntry("FDM_rotateFig", {thread, position, x, y, angle, 1}) > 0;
}

// Sized as the library says the figure is: a figure larger than it said is refused, never cut.
bool OutsideDrawingLibrary::GetFigureData(std::intptr_t thread, DrawingMemory& memory, std::int32_t page,
                                          std::int32_t position, std::vector<std::uint8_t>& data) {
  if (!OutsideEntryAvailable("FDM_inquireDataSize") || !OutsideEntryAvailable("FDM_getFig")) return false;
  std::int32_t type = 0, size = 0;
  // Answers through size.
  static_cast<void>(CallOutsideEntry("FDM_inquireDataSize",
                                     {thread, Arg(&memory), page, position, Arg(&type), Arg(&size)}));
  // Size started at 0, so this also catches an entry that wrote nothing.
  if (size <= 0) return false;
  SelectPage(thread, memory, page);
  data.assign(static_cast<std::size_t>(size), 0);
  const std::intptr_t got = CallOutsideEntry("FDM_getFig", {thread, position, Arg(data.data()), size, kWholeFigure});
  // With a size of 120, an answer of 1 to 120 succeeds, while 0, a negative value or 121 fails.
  // After a failure data may already hold the zeroed buffer, so callers must go by the return
  // value.
  return got > 0 && got <= size;
}

// Changes the copy in data, not the drawing. To move a figure, fetch it with GetFigureData, shift
// it here, then store it with OverwriteFigure.
bool OutsideDrawingLibrary::ShiftFigureData(std::intptr_t thread, std::vector<std::uint8_t>& data, std::int32_t dx,
                                            std::int32_t dy) {
  return !data.empty() && OutsideEntryAvailable("FDM_moveFigPara") &&
         CallOutsideEntry("FDM_moveFigPara", {thread, Arg(data.data()), dx, dy}) > 0;
}

bool OutsideDrawingLibrary::OverwriteFigure(std::intptr_t thread, DrawingMemory& memory, std::int32_t page,
                                            std::int32_t position, const std::vector<std::uint8_t>& data) {
  if (data.empty() || !OutsideEntryAvailable("FDM_overwriteFig")) return false;
  SelectPage(thread, memory, page);
  // The entry is given no length, so data has to be a complete figure, such as GetFigureData
  // delivers.
  return CallOutsideEntry("FDM_overwriteFig", {thread, position, Arg(data.data())}) > 0;
}

std::int32_t OutsideDrawingLibrary::LoadOldDrawing(platform::Stream& stream, std::intptr_t thread,
                                                    DrawingMemory& memory) {
  // Returns -1 so that an absent entry differs from the 0 that CallOutsideEntry would give.
  if (!OutsideEntryAvailable("DRFL_LoadFD3A")) return -1;
  std::int32_t result = 0;
  return static_cast<std::int32_t>(
      CallOutsideEntry("DRFL_LoadFD3A", {Arg(&stream), thread, Arg(&memory), 13, 1, Arg(&result), 1}));
}

std::int32_t OutsideDrawingLibrary::CountFigures(std::intptr_t thread, DrawingMemory& memory, std::int32_t page) {
  return static_cast<std::int32_t>(CallOutsideEntry("FDM_inquirePageNumber", {thread, Arg(&memory), page}));
}

bool OutsideDrawingLibrary::FigureDataSize(std::intptr_t thread, DrawingMemory& memory, std::int32_t page,
                                           std::int32_t position, std::int32_t& type, std::int32_t& size) {
  if (!OutsideEntryAvailable("FDM_inquireDataSize")) return false;
  // Cleared only once the entry is known to exist; if it is absent, both keep the caller's values.
  type = size = 0;
  // Answers through size.
  static_cast<void>(CallOutsideEntry("FDM_inquireDataSize",
                                     {thread, Arg(&memory), page, position, Arg(&type), Arg(&size)}));
  return size > 0;
}

bool OutsideDrawingLibrary::InsertFigure(std::intptr_t thread, DrawingMemory& memory, std::int32_t page,
                                         std::int32_t position, const std::vector<std::uint8_t>& data) {
  if (data.empty() || !OutsideEntryAvailable("FDM_insertFig")) return false;
  SelectPage(thread, memory, page);
  return CallOutsideEntry("FDM_insertFig", {thread, position, Arg(data.data())}) > 0;
}

bool OutsideDrawingLibrary::AppendFigure(std::intptr_t thread, DrawingMemory& memory, std::int32_t page,
                                         const std::vector<std::uint8_t>& data) {
  if (data.empty() || !OutsideEntryAvailable("FDM_putFig")) return false;
  SelectPage(thread, memory, page);
  return CallOutsideEntry("FDM_putFig", {thread, Arg(data.data())}) > 0;
}

bool OutsideDrawingLibrary::CutFigure(std::intptr_t thread, DrawingMemory& memory, std::int32_t page,
                                      std::int32_t position) {
  if (!OutsideEntryAvailable("FDM_cutFig")) return false;
  SelectPage(thread, memory, page);
  return CallOutsideEntry("FDM_cutFig", {thread, position}) > 0;
}

bool OutsideDrawingLibrary::MarkFigures(std::intptr_t thread, DrawingMemory& memory, std::int32_t page,
                                        std::int32_t first, std::int32_t last) {
  if (!OutsideEntryAvailable("FDM_setMarkFigs")) return false;
  SelectPage(thread, memory, page);
  return CallOutsideEntry("FDM_setMarkFigs", {thread, first, last, 1}) > 0;
}

OutsideDrawingLibrary& DrawingLibrary() {
  static OutsideDrawingLibrary library;
  return library;
}

namespace {
constexpr std::string_view kEllipseCalls[] = {"FDM_createThread", "FDM_deleteThread", "FDM_expandFig",
                                              "FDM_calcEllipPoint"};
}  // namespace

// The figure library found beside the program answers when it has every
// ellipse call; otherwise our least form does, with handles of its own.
std::intptr_t OutsideHtmlFigureCalls::CreateThread() {
  // All four calls are required, not just the creating one, because a handle from one library must
  // not reach the other. If only FDM_expandFig were absent, the whole thread would still run on
  // the least form.
  if (std::all_of(std::begin(kEllipseCalls), std::end(kEllipseCalls),
                  [](std::string_view name) { return OutsideEntryAvailable(name); })) {
    return DrawingLibrary().CreateThread();
  }
  const std::intptr_t thread = LeastFormCall("FDM_createThread", {});
  // Membership in this set decides where every later call with the handle goes. A failed creation
  // is not recorded.
  if (thread != 0) leastFormThreads_.insert(thread);
  return thread;
}

void OutsideHtmlFigureCalls::DeleteThread(std::intptr_t thread) {
  // Erasing both tests for membership and removes the handle: 1 means it was a least-form handle,
  // 0 sends it on to the drawing library.
  if (leastFormThreads_.erase(thread) != 0) {
    static_cast<void>(LeastFormCall("FDM_deleteThread", {thread}));  // the call answers nothing
    return;
  }
  DrawingLibrary().DeleteThread(thread);
}

bool OutsideHtmlFigureCalls::ExpandEllipse(std::intptr_t thread, std::array<std::int32_t, 5>& ellipse,
                                           std::int32_t originX, std::int32_t originY, std::int32_t scaleX,
                                           std::int32_t scaleY) {
  if (leastFormThreads_.contains(thread)) {
    return LeastFormCall("FDM_expandFig", {thread, Arg(ellipse.data()), originX, originY, scaleX, scaleY}) != 0;
  }
  return OutsideEntryAvailable("FDM_expandFig") &&
         CallOutsideEntry("FDM_expandFig", {thread, Arg(ellipse.data()), originX, originY, scaleX, scaleY}) != 0;
}

bool OutsideHtmlFigureCalls::EllipsePoint(std::intptr_t thread, const std::array<std::int32_t, 5>& ellipse,
                                          std::int32_t angle, std::array<std::int32_t, 2>& point) {
  if (leastFormThreads_.contains(thread)) {
    static_cast<void>(LeastFormCall("FDM_calcEllipPoint", {thread, Arg(ellipse.data()), angle, Arg(point.data())}));  // answers in point
    // Always true for a least-form handle, since the entry itself gives no answer; the point is in
    // the output array.
    return true;
  }
  return DrawingLibrary().CalcEllipsePoint(thread, ellipse, angle, point);
}

std::intptr_t OutsideHtmlFigureCalls::LeastFormCall(std::string_view name, std::initializer_list<std::intptr_t> args) {
  // Looks in the built-in image, bypassing the slot table: the argument count is not checked and a
  // missing name is not reported, it just gives 0.
  const platform::MakerFunction fn = platform::ImageFunction(platform::FigureEllipseLibraryImage(), name);
  return fn ? fn(args.begin(), args.size()) : 0;
}

OutsideHtmlFigureCalls& HtmlFigureLibrary() {
  // Callers share this one object, so a handle created through it is recognised when it is used or
  // deleted later.
  static OutsideHtmlFigureCalls calls;
  return calls;
}

}  // namespace mavo::ovmavo

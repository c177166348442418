#pragma once
// The maker libraries the editor binds at run time: twelve file names, a
// module-wide table of their handles (0 while not loaded) and the entry
// routines through which every other part of the editor reaches them. Not tied
// to any control; used on the controls' thread only.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/converters/html_image_map.h"
#include "editor-control/converters/html_library_calls.h"
#include "editor-control/docfile/merge_conversion.h"
#include "editor-control/frames/figure_drawing_library.h"
#include "editor-control/language/search/search_rule_calls.h"
#include "platform/makers/search_rule_records.h"

namespace mavo::ovmavo {

inline constexpr int kOutsideLibraryCount = 12;
// No entry routine loads it.
inline constexpr int kOutsideLibraryListedOnly = 5;
inline constexpr int kOutsideLibraryVersion = 6;

inline constexpr std::array<std::string_view, kOutsideLibraryCount> OutsideLibraryNames{
    "ovwkzr32.dll", "ovfdm.dll",  "ovtovro.dll", "ovdrfl.dll",   "qcxcalc.dll",  "qiclpcnv.dll",
    "version.dll",  "ovhp.dll",   "ovhte32.dll", "ovntb32.dll",  "ovtsmry.dll",  "ovgif.dll",
};

// The machine-wide setting naming the libraries' folder, below the maker's key.
inline constexpr std::string_view kOutsideLibraryFolderKey = "Common\\SETUP\\Folder";
inline constexpr std::string_view kOutsideLibraryFolderValue = "Ovlib32";

using OutsideLibraryHandle = std::uint32_t;
extern std::array<OutsideLibraryHandle, kOutsideLibraryCount> OutsideLibraryTable;

// One function of a library as its callers reach it.
struct OutsideEntry {
  std::uint8_t library;
  std::string_view name;
  std::uint8_t argCount;
  bool hasResult;  // false: the caller gets nothing back
};
// Every entry routine, grouped by library (generated data).
std::span<const OutsideEntry> OutsideEntries();
const OutsideEntry* FindOutsideEntry(std::string_view name);

void ClearOutsideLibraries();
// The folder of the "Ovlib32" setting when it names an absolute folder, else
// the program's own folder. Read anew on every call.
std::string OutsideLibraryFolder();
// Loads the library of the index into its slot; false (slot 0) when it cannot.
// Index 5 and the version library are never loaded here.
[[nodiscard]] bool LoadOutsideLibrary(std::uint16_t index);
// Frees every loaded library; the next entry call loads it again.
void FreeOutsideLibraries();

// The entry routine of a function: loads its library when needed and calls
// the function with the arguments. A missing library or function, an unknown
// name or a wrong argument count answers 0 and calls nothing; the library is
// reported missing then.
std::intptr_t CallOutsideEntry(std::string_view name, std::initializer_list<std::intptr_t> args);
// Whether an entry call of the name would reach a function: its library is
// loaded when needed, nothing is called and nothing reported.
[[nodiscard]] bool OutsideEntryAvailable(std::string_view name);
// The libraries an entry call found missing, once each, oldest first.
std::vector<std::string> TakeMissingOutsideLibraries();

// The search-rule engine, as the document object uses it.
using SearchRuleRecord = platform::SearchRuleRecord;
std::intptr_t Tovro_Create();
void Tovro_Destroy(std::intptr_t engine);
[[nodiscard]] std::int32_t Tovro_VersionGet(std::intptr_t engine);
void Tovro_GetRule(std::intptr_t engine, SearchRuleRecord& rule);
void Tovro_SetRule(std::intptr_t engine, const SearchRuleRecord& rule);
// The search engine's calls, each through its entry routine.
class OutsideSearchRules final : public SearchRuleCalls {
 public:
  std::int32_t VersionGet(std::intptr_t h) override;
  void GetRule(std::intptr_t h, SearchRuleRecord& rule) override;
  void SetRule(std::intptr_t h, const SearchRuleRecord& rule) override;
  std::intptr_t CheckSearchExp(std::intptr_t h, const char16_t* expr, std::uint16_t& position) override;
  std::intptr_t ParserOpen(std::intptr_t h, const char16_t* expr) override;
  void ParserClose(std::intptr_t h, std::intptr_t parser) override;
  void AllClear(std::intptr_t h, std::intptr_t parser) override;
  SearchTermTable* TableGet(std::intptr_t h, std::intptr_t parser) override;
  std::intptr_t PaternMatching(std::intptr_t h, std::intptr_t parser, SearchTextRecord& record) override;
  void DecisionOFF(std::intptr_t h, std::intptr_t parser, std::intptr_t on) override;
  const char16_t* TextGet(std::intptr_t h, std::intptr_t parser, std::intptr_t term) override;
  std::intptr_t GetWildCardMap(std::intptr_t h, std::intptr_t parser, const char16_t* text, std::int32_t* map,
                               std::intptr_t term) override;
  std::uint16_t GetCodeAttrib(std::intptr_t h, const char16_t* name) override;
  const std::uint16_t* GetCodeList(std::intptr_t h, std::intptr_t parser, std::uint16_t& count) override;
  std::intptr_t TenkaiParserOpen(std::intptr_t h, std::intptr_t parser, std::uint16_t code) override;
  void IdSet(std::intptr_t h, std::intptr_t parser, std::intptr_t term, std::int32_t index) override;
  std::intptr_t NotKakutei(std::intptr_t h, std::intptr_t parser) override;
  std::intptr_t RonriHyouka(std::intptr_t h, std::intptr_t parser) override;
};

// 0 when there is no parser.
std::intptr_t HP_InitializeParser();

// The HTML parser's and text engine's calls, each through its entry routine.
class OutsideHtmlCalls final : public HtmlLibraryCalls {
 public:
  std::intptr_t Call(std::string_view name, std::initializer_list<std::intptr_t> args) override;
};
OutsideHtmlCalls& HtmlLibraries();

// The drawing library's calls, each through its entry routine; a library that
// cannot be reached answers failure.
class OutsideDrawingLibrary final : public FigureDrawingLibrary {
 public:
  std::intptr_t CreateThread() override;
  void DeleteThread(std::intptr_t thread) override;
  bool CalcEllipsePoint(std::intptr_t thread, const std::array<std::int32_t, 5>& ellipse, std::int32_t angle,
                        std::array<std::int32_t, 2>& point) override;
  std::int32_t InitMemory(std::intptr_t thread, DrawingMemory& memory, std::int32_t pages) override;
  void EraseMemory(std::intptr_t thread, DrawingMemory& memory) override;
  std::int32_t PageFigureCount(std::intptr_t thread, const DrawingMemory& memory, std::int32_t page) override;
  std::int32_t SaveMemory(platform::Stream& stream, std::intptr_t thread, const DrawingMemory& memory) override;
  std::int32_t LoadMemory(platform::Stream& stream, std::intptr_t thread, DrawingMemory& memory) override;
  std::int32_t LastError(std::intptr_t thread) override;
  bool FigureRegion(std::intptr_t thread, DrawingMemory& memory, std::int32_t page, std::int32_t position,
                    std::array<std::int32_t, 4>& region) override;
  bool RotateFigure(std::intptr_t thread, DrawingMemory& memory, std::int32_t page, std::int32_t position,
                    std::int32_t x, std::int32_t y, std::int32_t angle) override;
  bool GetFigureData(std::intptr_t thread, DrawingMemory& memory, std::int32_t page, std::int32_t position,
                     std::vector<std::uint8_t>& data) override;
  bool ShiftFigureData(std::intptr_t thread, std::vector<std::uint8_t>& data, std::int32_t dx,
                       std::int32_t dy) override;
  bool OverwriteFigure(std::intptr_t thread, DrawingMemory& memory, std::int32_t page, std::int32_t position,
                       const std::vector<std::uint8_t>& data) override;
  std::int32_t LoadOldDrawing(platform::Stream& stream, std::intptr_t thread, DrawingMemory& memory) override;
  std::int32_t CountFigures(std::intptr_t thread, DrawingMemory& memory, std::int32_t page) override;
  bool FigureDataSize(std::intptr_t thread, DrawingMemory& memory, std::int32_t page, std::int32_t position,
                      std::int32_t& type, std::int32_t& size) override;
  bool InsertFigure(std::intptr_t thread, DrawingMemory& memory, std::int32_t page, std::int32_t position,
                    const std::vector<std::uint8_t>& data) override;
  bool AppendFigure(std::intptr_t thread, DrawingMemory& memory, std::int32_t page,
                    const std::vector<std::uint8_t>& data) override;
  bool CutFigure(std::intptr_t thread, DrawingMemory& memory, std::int32_t page, std::int32_t position) override;
  bool MarkFigures(std::intptr_t thread, DrawingMemory& memory, std::int32_t page, std::int32_t first,
                   std::int32_t last) override;
};
OutsideDrawingLibrary& DrawingLibrary();

// The drawing library's ellipse calls as the HTML export's image maps take them.
class OutsideHtmlFigureCalls final : public HtmlFigureCalls {
 public:
  std::intptr_t CreateThread() override;
  void DeleteThread(std::intptr_t thread) override;
  bool ExpandEllipse(std::intptr_t thread, std::array<std::int32_t, 5>& ellipse, std::int32_t originX,
                     std::int32_t originY, std::int32_t scaleX, std::int32_t scaleY) override;
  bool EllipsePoint(std::intptr_t thread, const std::array<std::int32_t, 5>& ellipse, std::int32_t angle,
                    std::array<std::int32_t, 2>& point) override;

 private:
  static std::intptr_t LeastFormCall(std::string_view name, std::initializer_list<std::intptr_t> args);
  // The handles our least form gave out, until they are let go.
  std::set<std::intptr_t> leastFormThreads_;
};
OutsideHtmlFigureCalls& HtmlFigureLibrary();

// The range a calculation conversion reads, passed to the library by address
// (its fourth argument; the fifth is the title flag).
struct MergeCalcRange {
  const char16_t* rangeName;
  const char16_t* range;
};
// The calculation library's conversions, each through its entry routine; a
// library that cannot be reached answers -1 and converts nothing.
class OutsideMergeConversion final : public MergeConversionCalls {
 public:
  std::int32_t ConvertAddressBook(std::int32_t file, std::int32_t& first, std::int32_t& second) override;
  std::int32_t ConvertCalcData(std::int32_t file, std::int32_t& first, std::int32_t& second,
                               const MergeCalcOption& option) override;
};

// The text-wrap handle record: the library leaves the rectangle it found in a
// block of four 32-bit values (left, top, right, bottom) allocated with
// std::malloc, which the caller frees.
struct WrapHandleRecord {
  std::intptr_t reserved;
  std::int32_t* result;
};
// 1 with the wrap-around rectangle in out; 0, out unchanged, when the library
// answers 0 or leaves no block.
[[nodiscard]] int GetWrapAroundRect(WrapHandleRecord* handle, const std::int32_t in[4], std::int32_t out[4], std::int32_t mode);

// The most significant file-version word of "oleaut32.dll", read once per
// process through the version library's functions; 0 without version data.
[[nodiscard]] std::uint32_t OleAutomationVersionMS();
// Forgets the version read, so that the next call reads it again.
void ForgetOleAutomationVersionForTests();

}  // namespace mavo::ovmavo

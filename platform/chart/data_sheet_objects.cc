// The data sheet control's book, worksheets and ranges by name. (Named .cc
// so the per-folder source globs leave it to the chart module.)

#include "platform/chart/data_sheet_objects.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/chart/chart_value.h"
#include "platform/chart/data_sheet_clipboard.h"
#include "platform/com/data_transfer.h"
#include "platform/com/dispatch_errors.h"
#include "platform/com/unknown.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/storage/document_utility/module_values.h"
#include "platform/chart/member_set_object.h"
#include "platform/storage/document_utility/named_member_object.h"

namespace mavo::platform::chart {

namespace {

using docutil::AnswerBool;
using docutil::AnswerLong;
using docutil::AnswerText;
using docutil::ArgLong;
using docutil::ArgText;
using docutil::ArgValue;
using docutil::HasArg;
using docutil::MemberName;
using docutil::NamedMemberObject;

// Answers script calls on a data sheet's book, worksheets, ranges and windows, with one object
// class standing for them all. Each object shares the Book and carries a Place, which says what
// kind of thing it stands for, on which sheet, block and view. A call goes through InvokeMember,
// which checks the member against the object's kind and hands it to Get or Put. Get either answers
// a value or makes another object on the same Book from a changed Place. Cell data is stored
// sparsely, so methods that create cells drop the blank ones afterwards. Undo works on copies of
// the whole list of sheets.
constexpr std::int32_t kMostRows = 65536;
constexpr std::int32_t kMostColumns = 256;
constexpr std::size_t kMostSheets = 256;
// Each step is a full copy of the sheets, so this also bounds the memory that undo can take.
constexpr std::size_t kMostUndoSteps = 100;
constexpr std::int32_t kSearchErrorTexts = 4;
constexpr char16_t kErrorTextMark = u'#';
// PasteOptional's kinds: everything, or values only.
constexpr std::int32_t kPasteAll = 1;
// The same two numbers mean different things to Insert and Delete, so a direction can only be read
// together with the operation: 1 is right for Insert but up for Delete.
constexpr std::int32_t kPasteValues = 2;
// Insert moves cells right (1) or down (2); Delete moves them up (1) or left (2).
constexpr std::int32_t kShiftRight = 1;
constexpr std::int32_t kShiftDown = 2;
constexpr std::int32_t kShiftUp = 1;
constexpr std::int32_t kShiftLeft = 2;

// A block of cells; an inverted one holds none.
struct Block {
  // Both corners are 1-based and inclusive, so R2C3:R4C5 has 4 - 2 + 1 = 3 rows. Corners are kept
  // as given and not swapped, which is why users of a block ask Holds before they compute a height
  // or width.
  std::int32_t top = 1, left = 1, bottom = 1, right = 1;
  [[nodiscard]] bool Holds() const { return top <= bottom && left <= right; }
  [[nodiscard]] bool OneCell() const { return top == bottom && left == right; }
  bool operator==(const Block&) const = default;
};

// A default SheetCell means a blank cell: Tidy compares against it to decide what to drop. A new
// field therefore needs a default that means nothing is set, and it must take part in the
// comparison.
struct SheetCell {
  ChartValue value;
  std::int32_t pattern = 0;
  bool operator==(const SheetCell&) const = default;
};

// Undo copies worksheets by value, so whatever is stored here is saved and restored with a step. A
// pointer to shared data would let later edits reach into saved steps.
struct Worksheet {
  std::u16string name;
  bool visible = true;
  std::optional<Block> selection;
  // The key order sorts by row first and then by column, so walking the map visits cells row by
  // row. Search relies on this to find the next match.
  std::map<std::pair<std::int32_t, std::int32_t>, SheetCell> cells;  // by (row, column)
  // Hidden columns and labels are keyed by the 1-based column number and live apart from the
  // cells, so a column can be hidden or labelled without holding any cell.
  std::set<std::int32_t> hiddenColumns;
  std::map<std::int32_t, std::u16string> columnLabels;
};

struct Book {
  std::vector<Worksheet> sheets;
  std::u16string fullName = u"Book1";
  // The oldest step is at the front and the newest at the back. Only the sheets are saved: the
  // full name, the current cell, the help topics and the kept settings stay as they are when a
  // step is undone.
  std::vector<std::vector<Worksheet>> undoSteps;
  std::map<std::int32_t, std::int32_t> helpTopics;  // by area
  // What the control and its window only keep: by the member's name and
  // the view it belongs to (0 for the book and its window).
  std::map<std::pair<std::int32_t, std::u16string>, ChartValue> kept;
  std::int32_t uiMode = 0;
  // The current cell, on the current (first) worksheet.
  std::int32_t currentRow = 1, currentColumn = 1;

  // The name comes from the number of sheets before the new one is added: with two sheets present,
  // the next is "Sheet3". Names already in use are not looked at, so a renamed sheet can share its
  // name with a new one.
  void AddSheet() {
    Worksheet s;
    s.name = u"Sheet" + Utf16Number(static_cast<std::int32_t>(sheets.size() + 1));
    sheets.push_back(std::move(s));
  }
  static std::u16string Utf16Number(std::int32_t n) {
    std::u16string out;
    // Decimal digits and the minus sign are ASCII, so widening each char gives the right UTF-16
    // unit.
    for (const char c : std::to_string(n)) out += static_cast<char16_t>(c);
    return out;
  }
};

enum class Kind { kBook, kSheets, kSheet, kRange, kCellStyle, kEnd, kWindow, kView, kHeadings };

// The ids run on from 1 and do two jobs: id - 1 is the index into kMembers, and the id is the bit
// number in the sets built by Set. The order must match the name table, and ids must stay below 64
// to fit the 64-bit set.
enum Member : std::int32_t {
  kDefault = 0,
  kWorkSheets = 1, kCurrentCell, kCellMoveDirection, kEditDirectlyInCell, kHelpHitTest, kWindow, kCanPaste,
  kIsCvlData, kUndoMode, kUndoStartGlobal, kUndoGlobal, kUndoDisposeGlobal, kFullName, kCount, kItem, kAdd,
  kCurrent, kName, kVisible, kParent, kSelections, kEnd, kRange, kRows, kRowNo, kColumnNo, kValue, kText,
  kEntireRow, kEntireColumn, kColumns, kHidden, kColumnLabel, kCellStyle, kClear, kAddress, kXovValue,
  kSearchType, kNewEnum, kPattern, kSetUIMode, kDisplaySlot, kDisplaySheetTabs, kEnableRowHeightChange,
  kEnableMouseDragAndDrop, kEnableMouseFill, kProhibitEntireSheetSelection, kSheetTabsPosition, kSheetViews,
  kDisplayPageBreaks, kHeadings, kStartRow, kCut, kCopy, kPaste, kPasteOptional, kInsert, kDelete, kSelect,
  kActivate, kLast = kActivate,
};
// The entries stand in the order of the Member ids. Too many entries do not compile, but too few
// do: the rest would be left with empty names. Add a name and its id at the same position.
constexpr std::array<MemberName, kLast> kMembers{{
    {u"WorkSheets", 0}, {u"CurrentCell", 0}, {u"CellMoveDirection", 0}, {u"EditDirectlyInCell", 0},
    {u"xovOnHelpHitTest", 1}, {u"xovWindow", 0}, {u"ClpCanPaste", 0}, {u"ClpIsCvlData", 0},
    {u"xovUndoMode", 0}, {u"xovUndoStartGlobal", 1}, {u"xovUndoGlobal", 1}, {u"xovUndoDisposeGlobal", 1},
    {u"FullName", 0}, {u"Count", 0}, {u"Item", 1}, {u"Add", 1}, {u"Current", 0}, {u"Name", 0}, {u"Visible", 0},
    {u"Parent", 0}, {u"Selections", 0}, {u"End", 0}, {u"Range", 1}, {u"Rows", 0}, {u"RowNo", 0},
    {u"ColumnNo", 0}, {u"Value", 0}, {u"Text", 0}, {u"EntireRow", 0}, {u"EntireColumn", 0}, {u"Columns", 0},
    {u"Hidden", 0}, {u"ColumnLabel", 0}, {u"CellStyle", 0}, {u"Clear", 1}, {u"Address", 1}, {u"xovValue", 0},
    {u"SearchType", 1}, {u"_NewEnum", 0}, {u"PATTERN", 0}, {u"xovSetUIMode", 1}, {u"xovDisplaySlot", 0},
    {u"DisplaySheetTabs", 0}, {u"EnableRowHeightChange", 0}, {u"EnableMouseDragAndDrop", 0},
    {u"EnableMouseFill", 0}, {u"xovProhibitEntireSheetSelection", 0}, {u"SheetTabsPosition", 0},
    {u"SheetViews", 1}, {u"DisplayPageBreaks", 0}, {u"Headings", 1}, {u"StartRow", 0},
    {u"Cut", 1}, {u"Copy", 1}, {u"Paste", 1}, {u"PasteOptional", 1}, {u"Insert", 1}, {u"Delete", 1},
    {u"Select", 1}, {u"Activate", 1},
}};

// Builds a bit set with bit n standing for member id n. The shift starts from a 64-bit one because
// ids above 31 are in use. At least one member must be given, since a fold over | has no value for
// an empty list.
template <typename... M>
constexpr std::uint64_t Set(M... members) {
  return ((std::uint64_t{1} << members) | ...);
}

// Says which members each kind of object offers. SheetObject::Has tests against this before a call
// is carried out, so a new member needs its bit here as well as a case in Get or Put.
std::uint64_t MembersOf(Kind kind) {
  switch (kind) {
    case Kind::kBook:
      return Set(kWorkSheets, kCurrentCell, kCellMoveDirection, kEditDirectlyInCell, kHelpHitTest, kWindow,
                 kCanPaste, kIsCvlData, kUndoMode, kUndoStartGlobal, kUndoGlobal, kUndoDisposeGlobal, kFullName);
    case Kind::kSheets: return Set(kCount, kItem, kAdd, kCurrent, kParent);
    case Kind::kSheet: return Set(kName, kVisible, kParent, kSelections, kEnd, kRange);
    case Kind::kRange:
      return Set(kParent, kValue, kText, kRowNo, kColumnNo, kEntireRow, kEntireColumn, kColumns, kHidden,
                 kColumnLabel, kCellStyle, kClear, kAddress, kXovValue, kSearchType, kNewEnum, kCount) |
             Set(kRows, kCut, kCopy, kPaste, kPasteOptional, kInsert, kDelete, kSelect, kActivate);
    case Kind::kCellStyle: return Set(kPattern);
    // These two ids are shared with ranges, where they give the block's first row and column. Get
    // looks at the kind to tell the two meanings apart.
    case Kind::kEnd: return Set(kRowNo, kColumnNo);
    case Kind::kWindow:
      return Set(kSetUIMode, kDisplaySlot, kDisplaySheetTabs, kEnableRowHeightChange, kEnableMouseDragAndDrop,
                 kEnableMouseFill, kProhibitEntireSheetSelection, kSheetTabsPosition, kSheetViews);
    case Kind::kView: return Set(kDisplayPageBreaks, kHeadings);
    case Kind::kHeadings: return Set(kStartRow);
  }
  return 0;
}

// Both ways of assigning, by value and by reference, count as a put and are handled alike.
bool IsPut(std::uint32_t flags) { return (flags & (kInvokePut | kInvokePutRef)) != 0; }

void AnswerValue(MacroValueRecord& result, const ChartValue& value) {
  MacroResetValue(result);
  RecordOfValue(value, result);
}

// "R"row"C"column; false for any other text or a cell outside the sheet.
bool ParseCell(std::u16string_view text, std::int32_t& row, std::int32_t& column) {
  // Reads at most seven digits, so the number stays below ten million and fits the 32-bit result.
  // An eighth digit stays in the text and makes the next check fail, so "R00000012C1" is refused
  // even though its value would be in range.
  auto number = [&](std::int32_t& out, std::int32_t most) {
    std::int64_t n = 0;
    std::size_t digits = 0;
    while (!text.empty() && text.front() >= u'0' && text.front() <= u'9' && digits < 7) {
      n = n * 10 + (text.front() - u'0');
      text.remove_prefix(1);
      ++digits;
    }
    out = static_cast<std::int32_t>(n);
    return digits > 0 && n >= 1 && n <= most;
  };
  auto letter = [&](char16_t upper) {
    // The capital ASCII letters lie 32 below the small ones, so "r2c3" is read like "R2C3".
    if (text.empty() || (text.front() != upper && text.front() != upper + 32)) return false;
    text.remove_prefix(1);
    return true;
  };
  // The parts are taken off the front of the text in order, and the last test refuses anything
  // left over. "R12C3" gives row 12 and column 3; "R0C1" and "R1C257" fail on the range. The row
  // may already be written when the result is false, so callers must not use the outputs then.
  return letter(u'R') && number(row, kMostRows) && letter(u'C') && number(column, kMostColumns) && text.empty();
}

// A block address, or E_INVALIDARG raised for a text that is none.
Block ParseBlock(std::u16string_view address) {
  Block b;
  const std::size_t colon = address.find(u':');
  // Without a colon, find gives npos and substr takes the whole text, so a single cell takes the
  // same path as the first corner of a block.
  const std::u16string_view first = address.substr(0, colon);
  if (!ParseCell(first, b.top, b.left)) MacroRaise(E_INVALIDARG);
  // A single cell is its own last corner. With a second corner these values are overwritten, and
  // "R4C1:R2C1" stays inverted, giving a block that holds no cell instead of an error.
  b.bottom = b.top;
  b.right = b.left;
  if (colon != std::u16string_view::npos && !ParseCell(address.substr(colon + 1), b.bottom, b.right)) {
    MacroRaise(E_INVALIDARG);
  }
  return b;
}

std::u16string ColumnLetters(std::int32_t column) {
  std::u16string out;
  // Column letters have no zero digit, so 1 is taken off before each remainder and division. For
  // 28: 27 % 26 = 1 gives B, 27 / 26 = 1 goes on and gives A, so the result is "AB". Column 26 is
  // "Z" and column 256 is "IV".
  for (std::int32_t n = column; n > 0; n = (n - 1) / 26) out.insert(out.begin(), static_cast<char16_t>(u'A' + (n - 1) % 26));
  return out;
}

// For row 2 and column 3 with nothing relative, this gives "R2C3", or "$C$2" with letters. The
// letter form puts the column first, and each "$" is left out when its part is relative.
std::u16string CellAddress(std::int32_t row, std::int32_t column, bool rowRelative, bool columnRelative, bool letters) {
  const std::u16string r = Book::Utf16Number(row);
  const std::u16string c = Book::Utf16Number(column);
  if (letters) {
    return (columnRelative ? u"" : u"$") + ColumnLetters(column) + (rowRelative ? u"" : u"$") + r;
  }
  return u"R" + (rowRelative ? u"[" + r + u"]" : r) + u"C" + (columnRelative ? u"[" + c + u"]" : c);
}

// Says what an object stands for, by value. The sheet is a 0-based index and not a pointer,
// because adding sheets can move the vector's contents and undo replaces them. A default Place is
// the book itself.
struct Place {
  Kind kind = Kind::kBook;
  std::size_t sheet = 0;
  Block block;
  std::int32_t view = 0;
};

class SheetObject;

// Walks a block's cells row by row and makes a new range object for each one on request. It shares
// ownership of the book, so the walk can go on after the range it came from is gone.
class CellEnumerator final : public CountedEnumerator {
 public:
  CellEnumerator(std::shared_ptr<Book> book, Place range, ModuleLifetime& module)
      : book_(std::move(book)), range_(range), module_(module) {}

 private:
  std::uint32_t ItemCount() override;
  void GetItem(std::uint32_t i, MacroValueRecord& out) override;
  MacroEnumerator* NewEnumerator() override { return new (std::nothrow) CellEnumerator(book_, range_, module_); }
  std::shared_ptr<Book> book_;
  Place range_;
  // Held by reference, so the module's lifetime object must outlive this enumerator and the
  // objects it makes.
  ModuleLifetime& module_;
};

// One class plays every kind of object, chosen by its Place. Its kind, sheet, block and view are
// set on construction and stay the same; moving to another thing makes a new object. All objects
// made from one another share one Book, so a change through one is seen through the others.
class SheetObject final : public MemberSetObject {
 public:
  SheetObject(std::shared_ptr<Book> book, Place place, ModuleLifetime& module)
      : MemberSetObject(kMembers, module), book_(std::move(book)), place_(place), module_(module) {}

  std::int32_t OffersCollection() override { return place_.kind == Kind::kSheets || place_.kind == Kind::kRange; }

  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t flags, MacroArgFrame& args,
                    MacroValueRecord& result) override {
    // The default member has id 0 and depends on the kind: calling the collection with an index
    // means Item, and using a range as a value means Value. For the other kinds it stays 0 and is
    // refused below.
    if (member == kDefault && place_.kind == Kind::kSheets) member = kItem;
    if (member == kDefault && place_.kind == Kind::kRange) member = kValue;
    // This check keeps members of other kinds out of Get and Put, whose cases assume that the
    // place fits. A name known to the table but not offered by this kind gets the same error as an
    // unknown one.
    if (member <= 0 || !Has(member)) MacroRaise(DISP_E_MEMBERNOTFOUND);
    if (IsPut(flags)) return Put(member, args);
    Get(member, args, result);
  }

 private:
  ~SheetObject() override = default;
  bool Has(std::int32_t member) const override { return (MembersOf(place_.kind) >> member & 1) != 0; }

  void Answer(MacroValueRecord& result, Place place) {
    AnswerObject(result, new (std::nothrow) SheetObject(book_, place, module_));
  }
  // Keeps the sheet, block and view while changing the kind. That is how a range's CellStyle still
  // knows its cells and a view's Headings still knows its view.
  Place At(Kind kind) const {
    Place p = place_;
    p.kind = kind;
    return p;
  }
  Worksheet& Sheet() {
    // An object can outlive its sheet: after undoing back to two sheets, one made for the third
    // holds index 2 and is refused here. If the index still exists, the object goes on with
    // whatever sheet is now at that position.
    if (place_.sheet >= book_->sheets.size()) MacroRaise(E_UNEXPECTED);
    return book_->sheets[place_.sheet];
  }
  const Block& Cells() const { return place_.block; }

  void Get(std::int32_t member, MacroArgFrame& args, MacroValueRecord& result) {
    Book& b = *book_;
    switch (member) {
      case kWorkSheets:
        if (HasArg(args, 0)) return Answer(result, SheetAt(ArgLong(args, 0, 0)));
        return Answer(result, At(Kind::kSheets));
      case kCurrentCell: {
        Place p{Kind::kRange, 0, Block{b.currentRow, b.currentColumn, b.currentRow, b.currentColumn}, 0};
        return Answer(result, p);
      }
      case kHelpHitTest: {
        const std::int32_t area = ArgLong(args, 0, 0);
        // The second argument makes this a store instead of a lookup, and the result is then left
        // alone.
        if (HasArg(args, 1)) {
          b.helpTopics[area] = ArgLong(args, 1, 0);
          return;
        }
        const auto it = b.helpTopics.find(area);
        if (it == b.helpTopics.end()) return MacroResetValue(result);
        return AnswerLong(result, it->second);
      }
      case kWindow: return Answer(result, At(Kind::kWindow));
      case kCanPaste: return AnswerBool(result, ClipboardHoldsPastableCells());
      case kIsCvlData: return AnswerBool(result, ClipboardHoldsOwnCells());
      case kUndoMode: return AnswerLong(result, static_cast<std::int32_t>(b.undoSteps.size()));
      case kUndoStartGlobal:
        // At 100 steps the oldest is dropped to make room, so starting a step never fails for lack
        // of space and xovUndoMode never answers more than 100.
        if (b.undoSteps.size() == kMostUndoSteps) b.undoSteps.erase(b.undoSteps.begin());
        b.undoSteps.push_back(b.sheets);
        return;
      case kUndoGlobal:
        if (b.undoSteps.empty()) return AnswerBool(result, false);
        // The saved sheets are moved out and then the emptied step is removed. The state being
        // replaced is not saved, so a step back cannot be reversed.
        b.sheets = std::move(b.undoSteps.back());
        b.undoSteps.pop_back();
        return AnswerBool(result, true);
      case kUndoDisposeGlobal: b.undoSteps.clear(); return;
      case kFullName: return AnswerText(result, b.fullName);
      case kCount:
        if (place_.kind == Kind::kRange) return AnswerLong(result, static_cast<std::int32_t>(CellCount(Cells())));
        return AnswerLong(result, static_cast<std::int32_t>(b.sheets.size()));
      case kItem: return Answer(result, SheetAt(ArgLong(args, 0, 0)));
      case kAdd: {
        const std::int32_t count = HasArg(args, 2) ? ArgLong(args, 2, 1) : 1;
        // The limit is tested before anything is added, so a refused call leaves the book
        // unchanged. Testing for counts below 1 first also keeps a negative number from being
        // turned into a huge unsigned one.
        if (count < 1 || b.sheets.size() + static_cast<std::size_t>(count) > kMostSheets) MacroRaise(E_INVALIDARG);
        for (std::int32_t i = 0; i < count; ++i) b.AddSheet();
        return Answer(result, SheetAt(static_cast<std::int32_t>(b.sheets.size())));
      }
      case kCurrent: return Answer(result, SheetAt(1));
      case kName: return AnswerText(result, Sheet().name);
      case kVisible: return AnswerBool(result, Sheet().visible);
      case kParent:
        if (place_.kind == Kind::kRange) return Answer(result, At(Kind::kSheet));
        // A worksheet and the collection both answer the book as parent, which is what a default
        // Place stands for.
        return Answer(result, Place{});
      // Nothing while no block is selected.
      case kSelections: {
        if (!Sheet().selection) return MacroResetValue(result);
        Place p = At(Kind::kRange);
        p.block = *Sheet().selection;
        return Answer(result, p);
      }
      case kEnd: return Answer(result, At(Kind::kEnd));
      case kRange: {
        Place p = At(Kind::kRange);
        p.block = ParseBlock(ArgText(args, 0));
        return Answer(result, p);
      }
      case kRows: {
        if (!HasArg(args, 0)) return Answer(result, place_);
        const std::int32_t i = ArgLong(args, 0, 0);
        // The block must hold cells before its height is used. The index is relative to the block:
        // Rows(2) of R3C1:R5C4 is row 3 + 2 - 1 = 4, with columns 1 to 4 kept.
        if (!Cells().Holds() || i < 1 || i > Cells().bottom - Cells().top + 1) MacroRaise(DISP_E_BADINDEX);
        Place p = place_;
        p.block.top = p.block.bottom = Cells().top + i - 1;
        return Answer(result, p);
      }
      case kCut:
      case kCopy: return CopyCells(member == kCut);
      case kPaste: return PasteCells(false, true);
      case kPasteOptional: {
        const std::int32_t what = ArgLong(args, 0, 1);
        if ((what != kPasteAll && what != kPasteValues) || ArgLong(args, 1, 0) != 0) MacroRaise(E_INVALIDARG);
        return PasteCells(true, what == kPasteAll);
      }
      case kInsert:
      case kDelete: return Shift(member == kInsert, ArgLong(args, 0, member == kInsert ? kShiftDown : kShiftUp));
      case kSelect:
        Sheet().selection = Cells();
        return;
      case kActivate:
        // The current cell is the block's first; the selection goes.
        if (place_.sheet != 0 || !Cells().Holds()) MacroRaise(E_INVALIDARG);
        b.currentRow = Cells().top;
        b.currentColumn = Cells().left;
        Sheet().selection.reset();
        return;
      case kRowNo:
        if (place_.kind == Kind::kEnd) return AnswerLong(result, LastUsed(true));
        return AnswerLong(result, Cells().top);
      case kColumnNo:
        if (place_.kind == Kind::kEnd) return AnswerLong(result, LastUsed(false));
        return AnswerLong(result, Cells().left);
      case kValue: return GetValue(result);
      case kText: return AnswerText(result, Cells().Holds() ? Cell(Cells().top, Cells().left).value.Shown() : u"");
      case kEntireRow:
      case kEntireColumn: {
        Place p = place_;
        if (member == kEntireRow) {
          p.block.left = 1;
          p.block.right = kMostColumns;
        } else {
          p.block.top = 1;
          p.block.bottom = kMostRows;
        }
        return Answer(result, p);
      }
      case kColumns: return Answer(result, place_);
      case kHidden: {
        // Starting from Holds makes a block without cells answer false. Starting from true would
        // report it as hidden, because the loop may not run at all.
        bool all = Cells().Holds();
        for (std::int32_t c = Cells().left; c <= Cells().right; ++c) all = all && Sheet().hiddenColumns.count(c) != 0;
        return AnswerBool(result, all);
      }
      case kColumnLabel: {
        const auto it = Sheet().columnLabels.find(Cells().left);
        return AnswerText(result, it == Sheet().columnLabels.end() ? u"" : it->second);
      }
      case kCellStyle: return Answer(result, At(Kind::kCellStyle));
      case kPattern: return AnswerLong(result, Cells().Holds() ? Cell(Cells().top, Cells().left).pattern : 0);
      case kClear: return Clear(args);
      case kAddress: return Address(args, result);
      case kSearchType: return Search(args, result);
      case kNewEnum: {
        auto* e = new (std::nothrow) CellEnumerator(book_, place_, module_);
        if (!e) MacroRaise(E_OUTOFMEMORY);
        MacroResetValue(result);
        MacroSetEnumeratorValue(result, e);
        // Drops the reference held here since creation, once the result has been given the
        // enumerator.
        e->Release();
        return;
      }
      case kSetUIMode: b.uiMode = ArgLong(args, 0, 0); return;
      case kSheetViews: {
        Place p = At(Kind::kView);
        p.view = ArgLong(args, 0, 0);
        // Views are numbered from 1 and limited by the number of sheets. Number 0 is never handed
        // out, since the kept settings use it for the book and its window.
        if (p.view < 1 || static_cast<std::size_t>(p.view) > b.sheets.size()) MacroRaise(DISP_E_BADINDEX);
        return Answer(result, p);
      }
      case kHeadings: {
        if (ArgText(args, 0) != u"Rows") MacroRaise(E_INVALIDARG);
        return Answer(result, At(Kind::kHeadings));
      }
      // The members left over are settings that are only stored. One that was never assigned reads
      // as an empty value.
      default: return AnswerValue(result, Kept(member));
    }
  }

  void Put(std::int32_t member, MacroArgFrame& args) {
    const MacroValueRecord& value = PutValue(args);
    switch (member) {
      // The assigned value is the last argument, after any index arguments, so it is found from
      // the count and not at a fixed position.
      case kFullName: book_->fullName = ArgText(args, args.count - 1u); return;
      case kName: Sheet().name = ArgText(args, args.count - 1u); return;
      case kVisible: Sheet().visible = MacroRoutinesFor(value.tag).toBool(value); return;
      case kValue: return PutValues(value);
      case kHidden: {
        if (!Cells().Holds()) return;
        const bool hidden = MacroRoutinesFor(value.tag).toBool(value);
        for (std::int32_t c = Cells().left; c <= Cells().right; ++c) {
          if (hidden) {
            Sheet().hiddenColumns.insert(c);
          } else {
            Sheet().hiddenColumns.erase(c);
          }
        }
        return;
      }
      case kColumnLabel: {
        if (!Cells().Holds()) return;
        const std::u16string label = ArgText(args, args.count - 1u);
        for (std::int32_t c = Cells().left; c <= Cells().right; ++c) Sheet().columnLabels[c] = label;
        return;
      }
      case kPattern: {
        const std::int32_t pattern = MacroRoutinesFor(value.tag).toLong(value);
        // Reaching each cell creates it, so setting pattern 0 over blank cells would fill the map
        // with blank entries if Tidy did not follow.
        ForEachCell(Cells(), [&](std::int32_t r, std::int32_t c) { Cell(r, c).pattern = pattern; });
        Tidy();
        return;
      }
      case kXovValue: return PutAlong(ArgLong(args, 0, 0), value);
      case kCellMoveDirection:
      case kEditDirectlyInCell:
      case kDisplaySlot:
      case kDisplaySheetTabs:
      case kEnableRowHeightChange:
      case kEnableMouseDragAndDrop:
      case kEnableMouseFill:
      case kProhibitEntireSheetSelection:
      case kSheetTabsPosition:
      case kDisplayPageBreaks:
      case kStartRow: break;
      default: MacroRaise(DISP_E_MEMBERNOTFOUND);
    }
    // Only the settings that break out of the switch get here; the other cases return or raise.
    // The key holds the view as well as the name, so StartRow set for view 1 does not show up in
    // view 2.
    book_->kept[{place_.view, std::u16string(kMembers[static_cast<std::size_t>(member - 1)].name)}] = ValueOfRecord(value);
  }

  ChartValue Kept(std::int32_t member) const {
    const auto it = book_->kept.find({place_.view, std::u16string(kMembers[static_cast<std::size_t>(member - 1)].name)});
    return it == book_->kept.end() ? ChartValue{} : it->second;
  }

  // Turns a script's 1-based index into the 0-based one of a Place. With three sheets, index 3
  // gives position 2, and 0 or 4 raises an error.
  Place SheetAt(std::int32_t index) const {
    if (index < 1 || static_cast<std::size_t>(index) > book_->sheets.size()) MacroRaise(DISP_E_BADINDEX);
    Place p;
    p.kind = Kind::kSheet;
    p.sheet = static_cast<std::size_t>(index - 1);
    return p;
  }

  // Creates the cell when it is not there yet. The methods that write through it over a block
  // finish with Tidy, so that the map keeps only cells with a value or a pattern.
  SheetCell& Cell(std::int32_t row, std::int32_t column) { return Sheet().cells[{row, column}]; }
  // Cells that hold nothing and show no pattern are not kept.
  void Tidy() { std::erase_if(Sheet().cells, [](const auto& e) { return e.second == SheetCell{}; }); }

  template <typename F>
  static void ForEachCell(const Block& b, F f) {
    if (!b.Holds()) return;
    for (std::int32_t r = b.top; r <= b.bottom; ++r) {
      for (std::int32_t c = b.left; c <= b.right; ++c) f(r, c);
    }
  }
  static std::size_t CellCount(const Block& b) {
    if (!b.Holds()) return 0;
    // The largest block, 65536 by 256, has 16,777,216 cells, so the count still fits the 32-bit
    // number it is answered as.
    return static_cast<std::size_t>(b.bottom - b.top + 1) * static_cast<std::size_t>(b.right - b.left + 1);
  }

  // Looks at the whole sheet and not just the object's block. Cells with only a pattern do not
  // count, and a sheet without values gives 0.
  std::int32_t LastUsed(bool row) {
    std::int32_t last = 0;
    for (const auto& [at, cell] : Sheet().cells) {
      if (!cell.value.Empty()) last = std::max(last, row ? at.first : at.second);
    }
    return last;
  }

  // Looks the cell up without creating it, so reading a large block does not fill the sheet with
  // blank entries.
  ChartValue ValueAt(std::int32_t row, std::int32_t column) {
    const auto it = Sheet().cells.find({row, column});
    return it == Sheet().cells.end() ? ChartValue{} : it->second.value;
  }

  // Whole rows and columns are read up to the last cell that holds a value.
  void GetValue(MacroValueRecord& result) {
    const Block& b = Cells();
    if (!b.Holds()) return MacroResetValue(result);
    if (b.OneCell()) return AnswerValue(result, ValueAt(b.top, b.left));
    // A block that reaches the sheet's last row is cut back to the last used one. Taking the
    // larger of that and the block's top leaves at least one row: a block starting at row 20 on a
    // sheet used up to row 12 still reads row 20.
    const std::int32_t bottom = b.bottom == kMostRows ? std::max(b.top, LastUsed(true)) : b.bottom;
    const std::int32_t right = b.right == kMostColumns ? std::max(b.left, LastUsed(false)) : b.right;
    MacroResetValue(result);
    // The shape follows the block as it was asked for, not as it was cut back. Two whole columns
    // on a sheet used only in row 1 still answer an array of rows, with a single row in it, so a
    // script sees the same shape however much data there is.
    if (b.top == b.bottom || b.left == b.right) {
      std::vector<ChartValue> line;
      if (b.top == b.bottom) {
        for (std::int32_t c = b.left; c <= right; ++c) line.push_back(ValueAt(b.top, c));
      } else {
        for (std::int32_t r = b.top; r <= bottom; ++r) line.push_back(ValueAt(r, b.left));
      }
      return ArrayOfValues(line, result);
    }
    docutil::NewArray(result);
    for (std::int32_t r = b.top; r <= bottom; ++r) {
      std::vector<ChartValue> line;
      for (std::int32_t c = b.left; c <= right; ++c) line.push_back(ValueAt(r, c));
      MacroValueRecord row;
      MacroSetEmpty(row);
      ArrayOfValues(line, row);
      // Array indexes start at 1, so the block's top row goes into slot 1 whatever its number on
      // the sheet.
      MacroValueRecord* slot = MacroArraySlotByIndex(result, r - b.top + 1);
      MacroResetValue(*slot);
      MacroMoveValue(*slot, row);
    }
  }

  // One value fills every cell; a list fills the block's one row or column
  // in order; a list of rows fills the block row by row.
  void PutValues(const MacroValueRecord& given) {
    const Block& b = Cells();
    if (!b.Holds()) return;
    const MacroValueRecord* value = &given;
    while (MacroTypeOf(value->tag) == kMacroReference && value->payload.ref.target) value = value->payload.ref.target;
    if (MacroTypeOf(value->tag) != kMacroArray) {
      // The record is converted once and the result is written to each cell, so a large block
      // costs one conversion.
      const ChartValue v = ValueOfRecord(*value);
      ForEachCell(b, [&](std::int32_t r, std::int32_t c) { Cell(r, c).value = v; });
      return Tidy();
    }
    std::vector<const MacroValueRecord*> rows;
    MacroArrayVisit(*value, [&](std::int32_t, std::u16string_view key, const MacroValueRecord& e) {
      // Entries with a text key are not taken as rows. The numeric index is ignored too, so rows
      // are placed in the order they are visited and gaps between indexes close up.
      if (key.empty()) rows.push_back(&e);
    });
    // The first row entry alone decides whether the list is read as rows or as single values.
    const bool nested = !rows.empty() && MacroTypeOf(rows.front()->tag) == kMacroArray;
    if (!nested) {
      const std::vector<ChartValue> line = ValuesOfRecord(*value);
      std::size_t i = 0;
      // A flat list runs across the block row by row: four values in a block of two by two fill
      // the first row, then the second. When the list is shorter, the remaining cells lose their
      // values but keep their patterns; extra values are ignored.
      ForEachCell(b, [&](std::int32_t r, std::int32_t c) { Cell(r, c).value = i < line.size() ? line[i++] : ChartValue{}; });
      return Tidy();
    }
    // Rows and values beyond the block's edges are ignored. Unlike with a flat list, cells that
    // the given rows do not reach keep their old values.
    for (std::size_t i = 0; i < rows.size() && b.top + static_cast<std::int32_t>(i) <= b.bottom; ++i) {
      const std::vector<ChartValue> line = ValuesOfRecord(*rows[i]);
      for (std::size_t j = 0; j < line.size() && b.left + static_cast<std::int32_t>(j) <= b.right; ++j) {
        Cell(b.top + static_cast<std::int32_t>(i), b.left + static_cast<std::int32_t>(j)).value = line[j];
      }
    }
    Tidy();
  }

  void PutAlong(std::int32_t direction, const MacroValueRecord& value) {
    if (direction != 1 && direction != 2) MacroRaise(E_INVALIDARG);
    if (!Cells().Holds()) return;
    const std::vector<ChartValue> line = ValuesOfRecord(value);
    // Only the block's first cell matters as a start; the list may run past the block's edge.
    // Three values in direction 1 from R2C3 go to columns 3, 4 and 5 of row 2, and only the
    // sheet's own limits stop them.
    std::int32_t r = Cells().top, c = Cells().left;
    for (const ChartValue& v : line) {
      if (r > kMostRows || c > kMostColumns) MacroRaise(E_INVALIDARG);
      Cell(r, c).value = v;
      (direction == 1 ? c : r) += 1;
    }
    Tidy();
  }

  void Clear(MacroArgFrame& args) {
    const std::int32_t what = ArgLong(args, 0, 1);
    ForEachCell(Cells(), [&](std::int32_t r, std::int32_t c) {
      SheetCell& cell = Cell(r, c);
      cell.value = ChartValue{};
      // Only 2 keeps the pattern; the cell then stays in the map if its pattern is not 0.
      // Otherwise the cell becomes blank and Tidy removes it.
      if (what != 2) cell.pattern = 0;
    });
    Tidy();
  }

  void Address(MacroArgFrame& args, MacroValueRecord& result) {
    auto flag = [&](std::uint32_t i) {
      if (!HasArg(args, i)) return false;
      const MacroValueRecord& v = ArgValue(args, i);
      return MacroRoutinesFor(v.tag).toBool(v);
    };
    const bool rowRelative = flag(0), columnRelative = flag(1), letters = flag(2);
    const std::int32_t kind = ArgLong(args, 3, 1);
    const Block& b = Cells();
    // The prefixes are added from the inside out. For R2C3 of a new book, kind 1 gives "R2C3",
    // kind 2 "Sheet1!R2C3" and kind 3 "[Book1]Sheet1!R2C3".
    std::u16string text = CellAddress(b.top, b.left, rowRelative, columnRelative, letters);
    if (!b.OneCell()) text += u":" + CellAddress(b.bottom, b.right, rowRelative, columnRelative, letters);
    if (kind >= 2) text = Sheet().name + u"!" + text;
    if (kind >= 3) text = u"[" + book_->fullName + u"]" + text;
    AnswerText(result, text);
  }

  // The previous cell is the range object the last search answered.
  void Search(MacroArgFrame& args, MacroValueRecord& result) {
    if (ArgLong(args, 0, 0) != kSearchErrorTexts) MacroRaise(E_INVALIDARG);
    // Without the fifth argument the search begins at the start, and a previous cell is then not
    // looked at.
    const bool fromStart = !HasArg(args, 4) || MacroRoutinesFor(ArgValue(args, 4).tag).toBool(ArgValue(args, 4));
    std::optional<std::pair<std::int32_t, std::int32_t>> after;
    if (!fromStart && HasArg(args, 3)) {
      const MacroValueRecord& previous = ArgValue(args, 3);
      // The previous cell must be one of this class's own objects, since its place is read
      // directly. Another kind of value or a foreign object is refused as a type mismatch.
      auto* cell = MacroTypeOf(previous.tag) == kMacroObject ? dynamic_cast<SheetObject*>(previous.payload.object) : nullptr;
      if (!cell) MacroRaise(DISP_E_TYPEMISMATCH);
      after = std::pair{cell->place_.block.top, cell->place_.block.left};
    }
    const Block& b = Cells();
    for (const auto& [at, cell] : Sheet().cells) {
      if (!b.Holds() || at.first < b.top || at.first > b.bottom || at.second < b.left || at.second > b.right) continue;
      // The pairs compare by row and then column, in the same order as the map. After a match at
      // (2, 9), the cell (2, 9) and those before it are skipped, while (3, 1) can match, so
      // repeated searches move on and come to an end.
      if (after && at <= *after) continue;
      if (cell.value.kind != ChartValue::Kind::kText || cell.value.text.empty() || cell.value.text.front() != kErrorTextMark) {
        continue;
      }
      Place p = place_;
      p.block = Block{at.first, at.second, at.first, at.second};
      return Answer(result, p);
    }
    MacroResetValue(result);
  }

  // The block's cells onto the clipboard; a cut empties them.
  void CopyCells(bool cut) {
    const Block& b = Cells();
    if (!b.Holds()) return;
    // Cut back as in GetValue, so copying a whole column does not put 65536 cells on the
    // clipboard. With the last value in row 12, a whole column from row 1 becomes 12 rows.
    const std::int32_t bottom = b.bottom == kMostRows ? std::max(b.top, LastUsed(true)) : b.bottom;
    const std::int32_t right = b.right == kMostColumns ? std::max(b.left, LastUsed(false)) : b.right;
    ClipBlock block;
    block.rows = bottom - b.top + 1;
    block.columns = right - b.left + 1;
    for (std::int32_t r = b.top; r <= bottom; ++r) {
      for (std::int32_t c = b.left; c <= right; ++c) {
        const auto it = Sheet().cells.find({r, c});
        // The cells go in row by row with blanks included, so that each one's position can be
        // worked out from the row and column when pasting.
        block.cells.push_back(it == Sheet().cells.end() ? ClipCell{} : ClipCell{it->second.value, it->second.pattern});
      }
    }
    // The clipboard must have taken the cells before a cut erases them; in the other order a
    // failure would lose the data.
    if (const HRESULT hr = PutBlockOnClipboard(block); Failed(hr)) MacroRaise(hr);
    if (!cut) return;
    ForEachCell(Block{b.top, b.left, bottom, right}, [&](std::int32_t r, std::int32_t c) { Sheet().cells.erase({r, c}); });
  }

  // The clipboard's cells from the block's first cell on, as far as the sheet goes.
  void PasteCells(bool ownOnly, bool withPatterns) {
    const std::optional<ClipBlock> block = BlockFromClipboard(ownOnly);
    if (!block) MacroRaise(DV_E_FORMATETC);
    const Block& b = Cells();
    if (!b.Holds()) return;
    // The clipboard's size decides how much is written, not the block's. It must fit as a whole:
    // three rows from row 65535 would end at 65537 and are refused before any cell changes,
    // instead of being cut off.
    if (b.top + block->rows - 1 > kMostRows || b.left + block->columns - 1 > kMostColumns) MacroRaise(E_INVALIDARG);
    for (std::int32_t r = 0; r < block->rows; ++r) {
      for (std::int32_t c = 0; c < block->columns; ++c) {
        // The list is row by row, so with 4 columns the cell at row 1, column 2, counted from 0,
        // is at 1 * 4 + 2 = 6.
        const ClipCell& from = block->cells[static_cast<std::size_t>(r * block->columns + c)];
        SheetCell& to = Cell(b.top + r, b.left + c);
        to.value = from.value;
        // Without patterns, the target cells keep the ones they have.
        if (withPatterns) to.pattern = from.pattern;
      }
    }
    Tidy();
  }

  // Inserting moves the cells at and after the block down (or right) by its
  // height (or width); deleting empties the block and moves those after it
  // up (or left). A move that would push a value off the sheet is refused.
  void Shift(bool insert, std::int32_t direction) {
    const Block& b = Cells();
    if (!b.Holds()) return;
    // True when cells move along the rows axis, whether down for an insert or up for a delete. The
    // comparison has to depend on the operation because the direction numbers overlap.
    const bool down = insert ? direction == kShiftDown : direction == kShiftUp;
    if (insert ? (direction != kShiftDown && direction != kShiftRight) : (direction != kShiftUp && direction != kShiftLeft)) {
      MacroRaise(E_INVALIDARG);
    }
    const std::int32_t by = down ? b.bottom - b.top + 1 : b.right - b.left + 1;
    // The result is built apart from the sheet's cells, so a move refused halfway leaves the sheet
    // unchanged. It also keeps a moved cell from overwriting one that has not been moved yet.
    std::map<std::pair<std::int32_t, std::int32_t>, SheetCell> moved;
    for (const auto& [at, cell] : Sheet().cells) {
      auto [r, c] = at;
      // Only cells in the block's own columns, or rows for a sideways move, take part. The others
      // are copied over at their old place.
      const bool inLane = down ? (c >= b.left && c <= b.right) : (r >= b.top && r <= b.bottom);
      std::int32_t& along = down ? r : c;
      const std::int32_t first = down ? b.top : b.left;
      const std::int32_t last = down ? b.bottom : b.right;
      // Inserting at R3C1:R4C2 downwards moves by 2: the cell (3, 1) goes to (5, 1), while (2, 1)
      // and (3, 3) stay.
      if (inLane && insert && along >= first) {
        along += by;
        if (along > (down ? kMostRows : kMostColumns)) MacroRaise(E_INVALIDARG);
      } else if (inLane && !insert && along >= first) {
        // Cells inside the deleted block are dropped by not copying them. Deleting R3C1:R4C2
        // upwards drops (3, 1) and (4, 1) and moves (6, 1) to (4, 1).
        if (along <= last) continue;
        along -= by;
      }
      moved[{r, c}] = cell;
    }
    // Only the cells are replaced. Hidden columns, column labels and the selection keep their old
    // numbers, also after a sideways move.
    Sheet().cells = std::move(moved);
  }

  friend class CellEnumerator;
  std::shared_ptr<Book> book_;
  Place place_;
  ModuleLifetime& module_;
};

std::uint32_t CellEnumerator::ItemCount() {
  const Block& b = range_.block;
  // An inverted block must give 0 here, since the product of a negative height or width turned
  // unsigned would be a huge count.
  if (!b.Holds()) return 0;
  return static_cast<std::uint32_t>(b.bottom - b.top + 1) * static_cast<std::uint32_t>(b.right - b.left + 1);
}

void CellEnumerator::GetItem(std::uint32_t i, MacroValueRecord& out) {
  const Block& b = range_.block;
  const auto width = static_cast<std::uint32_t>(b.right - b.left + 1);
  Place cell = range_;
  // The index counts from 0, row by row. In R2C3:R4C5 the width is 3, so index 4 gives row 2 + 4 /
  // 3 = 3 and column 3 + 4 % 3 = 4. The count being 0 for a block without cells keeps the width
  // from being 0 for a valid index.
  cell.block.top = cell.block.bottom = b.top + static_cast<std::int32_t>(i / width);
  cell.block.left = cell.block.right = b.left + static_cast<std::int32_t>(i % width);
  auto* object = new (std::nothrow) SheetObject(book_, cell, module_);
  if (!object) MacroRaise(E_OUTOFMEMORY);
  object->ToValue(out);
  // Gives up this function's own reference after the object has been put into the output value.
  object->Release();
}

}  // namespace

IUvraObject* NewDataSheetObject(ModuleLifetime& module) {
  auto book = std::make_shared<Book>();
  // The first sheet is added before any object exists, because the current cell and Current refer
  // to it. No call removes single sheets, and undo steps are copies of a list that had at least
  // one, so it stays present.
  book->AddSheet();
  // Answers null when there is no memory for the object. The book is then freed with the last
  // shared pointer to it.
  return new (std::nothrow) SheetObject(std::move(book), Place{}, module);
}

}  // namespace mavo::platform::chart

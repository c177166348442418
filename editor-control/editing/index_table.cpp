/*
 * Writes an index into the text: one line for each enabled entry that can be read, with a heading
 * in front of the first level 1 entry of a character group. InsertIndexTable drives the work. It
 * reads entries through source_, and InsertHeading classifies the first character and uses its
 * slot in written_ to head a group once. PrepareHeadings has to run before that, since it fills
 * both setup_ and written_. Written lines are collected in lines_ and styled in a second pass, and
 * a failure on the way undoes the insertion.
 */
#include "editor-control/editing/index_table.h"

#include <algorithm>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/editing/column_command.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_guards.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kLineFeed = 10;
// The arrangement in which each plain kana is a group of its own; any other value groups the kana
// by row.
constexpr std::int32_t kEveryKana = 1;
// Slots 0 to 2 hold numerals, symbols and the rest, the 26 letters take 3 to 28, and the kana
// follow from 29.
constexpr std::int32_t kLetterSlots = 3;
constexpr std::int32_t kKanaSlots = 29;

constexpr char16_t kHiraganaFirst = 0x3041;  // ぁ
constexpr char16_t kHiraganaLast = 0x3093;   // ん
constexpr char16_t kKatakanaFirst = 0x30A1;  // ァ
constexpr char16_t kKatakanaLast = 0x30F3;   // ン
constexpr char16_t kHiraganaWo = 0x3092;
constexpr char16_t kKatakanaWo = 0x30F2;
constexpr char16_t kHalfWidthWo = 0xFF66;
constexpr char16_t kHalfWidthFirst = 0xFF71;  // ｱ
constexpr char16_t kHalfWidthLast = 0xFF9D;   // ﾝ
constexpr char16_t kHalfWidthBase = 0xFF70;
// A table index is the plain kana's offset from ぁ: を is 0x3092 - 0x3041 = 81, and わ, which starts
// its row, is 78.
constexpr std::int32_t kWoIndex = 81;
constexpr std::int32_t kWaRow = 78;

// The table index of the kana at each offset from ぁ: small and voiced
// kana fall on their plain kana.
constexpr std::int32_t kKanaIndex[83] = {
    1,  1,  3,  3,  5,  5,  7,  7,  9,  9,                          // ぁ-お
    10, 10, 12, 12, 14, 14, 16, 16, 18, 18,                         // か-ご
    20, 20, 22, 22, 24, 24, 26, 26, 28, 28,                         // さ-ぞ
    30, 30, 32, 32, 35, 35, 35, 37, 37, 39, 39,                     // た-ど
    41, 42, 43, 44, 45,                                             // な-の
    46, 46, 46, 49, 49, 49, 52, 52, 52, 55, 55, 55, 58, 58, 58,     // は-ぽ
    61, 62, 63, 64, 65,                                             // ま-も
    67, 67, 69, 69, 71, 71,                                         // ゃ-よ
    72, 73, 74, 75, 76,                                             // ら-ろ
    78, 78, 79, 80, 81, 82,                                         // ゎ-ん
};

// The plain kana in table order; a kana group's slot is its place here.
constexpr std::int32_t kPlainKana[48] = {1,  3,  5,  7,  9,  10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30,
                                         32, 35, 37, 39, 41, 42, 43, 44, 45, 46, 49, 52, 55, 58, 61, 62,
                                         63, 64, 65, 67, 69, 71, 72, 73, 74, 75, 76, 78, 79, 80, 81, 82};

// The table index of each half-width kana from ｱ to ﾝ.
constexpr std::int32_t kHalfWidthIndex[45] = {1,  3,  5,  7,  9,  10, 12, 14, 16, 18, 20, 22, 24, 26, 28,
                                              30, 32, 35, 37, 39, 41, 42, 43, 44, 45, 46, 49, 52, 55, 58,
                                              61, 62, 63, 64, 65, 67, 69, 71, 72, 73, 74, 75, 76, 78, 82};

// The indexes of あ, か, さ, た, な, は, ま, や, ら and わ. RowOf needs them ascending, and PrepareHeadings
// needs each of them to be in kPlainKana.
constexpr std::int32_t kRowStarts[10] = {1, 10, 20, 30, 41, 46, 61, 67, 72, 78};

constexpr char16_t kFullWidthSymbols[] = u"！”＃＄％＆＇（）＊＋，－．／：；＜＝？＠［￥］￣＿｀｛｜｝’";

// The last start that is not above the index wins: 35 (つ) passes 30 but not 41 and gives 30, the
// row of た.
std::int32_t RowOf(std::int32_t index) {
  std::int32_t row = kRowStarts[0];
  for (const std::int32_t start : kRowStarts) {
    if (index >= start) row = start;
  }
  return row;
}

// Index 1 gives 0 and index 10 gives 5; an index that belongs to a small or voiced kana, such as
// 2, is not in the list and gives -1.
std::int32_t KanaSlotOf(std::int32_t index) {
  const auto* at = std::find(std::begin(kPlainKana), std::end(kPlainKana), index);
  return at == std::end(kPlainKana) ? -1 : static_cast<std::int32_t>(at - std::begin(kPlainKana));
}

// The half-width kana of a table index; the kana without one keep the full-width form.
char16_t HalfWidthOf(std::int32_t index) {
  // Half-width を stands at 0xFF66, ahead of the run from ｱ to ﾝ, so the table does not hold it.
  if (index == kWoIndex) return kHalfWidthWo;
  const auto* at = std::find(std::begin(kHalfWidthIndex), std::end(kHalfWidthIndex), index);
  if (at == std::end(kHalfWidthIndex)) return static_cast<char16_t>(kHiraganaFirst + index);
  return static_cast<char16_t>(kHalfWidthBase + 1 + (at - std::begin(kHalfWidthIndex)));
}

bool IsFullWidthSymbol(char16_t u) {
  // The array ends with the literal's terminating null; the shortened end keeps a null character
  // from passing as a symbol.
  return std::find(std::begin(kFullWidthSymbols), std::end(kFullWidthSymbols) - 1, u) != std::end(kFullWidthSymbols) - 1;
}

// Every "%" with the character after it becomes the group's letter, made
// from the first such character.
std::u16string FillTemplate(const std::u16string& text, const IndexGroup& group) {
  const std::size_t mark = text.find(u'%');
  // A template whose first % is missing or is its last character offers no base to count from and
  // is used as it stands.
  if (mark == std::u16string::npos || mark + 1 >= text.size()) return text;
  const char16_t base = text[mark + 1];
  char16_t letter = 0;
  if (group.kind == IndexGroup::kLetter) {
    // Letter indexes start at 0: base A with index 2 gives C.
    letter = static_cast<char16_t>(base + group.index);
  } else if (base == kHalfWidthFirst) {
    // Half-width kana have no voiced or small forms between the plain ones, so adding the index to
    // the base would miss; the table gives the place instead.
    letter = HalfWidthOf(group.index);
  } else {
    // Kana indexes start at 1, hence the - 1: base あ (0x3042) with index 10 gives 0x304B, か, and
    // base ア gives カ in the same way.
    letter = static_cast<char16_t>(base + group.index - 1);
  }
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'%' && i + 1 < text.size()) {
      out.push_back(letter);
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace

// The group's place in written_. か has index 10, which is place 5 among the plain kana, so its
// slot is 29 + 5 = 34; a kana index outside that list gives -1, and InsertHeading then writes no
// heading.
std::int32_t IndexGroup::Slot() const {
  switch (kind) {
    case kNumeral: return 0;
    case kSymbol: return 1;
    case kOther: return 2;
    case kLetter: return kLetterSlots + index;
    case kKana: {
      const std::int32_t slot = KanaSlotOf(index);
      return slot < 0 ? -1 : kKanaSlots + slot;
    }
  }
  return -1;
}

// Hiragana, katakana and half-width kana of the same sound end in one index, and so in one group.
// A character that no test matches leaves the group as it was constructed.
IndexGroup CIndexTableBuilder::ClassifyReading(char16_t u, std::int32_t arrangement) {
  const bool every = arrangement == kEveryKana;
  IndexGroup g;
  std::int32_t kana = -1;
  if (u == kHiraganaWo || u == kKatakanaWo || u == kHalfWidthWo) {
    kana = kWoIndex;
  } else if (u >= kHiraganaFirst && u <= kHiraganaLast) {
    kana = kKanaIndex[u - kHiraganaFirst];
  } else if (u >= kKatakanaFirst && u <= kKatakanaLast) {
    kana = kKanaIndex[u - kKatakanaFirst];
  } else if (u >= kHalfWidthFirst && u <= kHalfWidthLast) {
    kana = kHalfWidthIndex[u - kHalfWidthFirst];
  }
  if (kana >= 0) {
    g.kind = IndexGroup::kKana;
    // づ lies 36 after ぁ and has index 35; it keeps 35 when every kana is a group and becomes 30
    // when rows are.
    g.index = every ? kana : (kana == kWoIndex ? kWaRow : RowOf(kana));
    return g;
  }
  if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= 0xFF41 && u <= 0xFF5A) ||
      (u >= 0xFF21 && u <= 0xFF3A)) {
    g.kind = IndexGroup::kLetter;
    // Compared from the highest range down, so each alphabet finds its own first letter.
    // Full-width ｃ (0xFF43), c and C all give 2 and share a group.
    const char16_t first = u >= 0xFF41 ? 0xFF41 : u >= 0xFF21 ? 0xFF21 : u >= u'a' ? u'a' : u'A';
    g.index = u - first;
    return g;
  }
  if ((u >= u'0' && u <= u'9') || (u >= 0xFF10 && u <= 0xFF19)) {
    g.kind = IndexGroup::kNumeral;
  } else if ((u >= 33 && u <= 126) || IsFullWidthSymbol(u)) {
    // Letters and digits were taken by the tests above, so the range from 33 to 126 leaves just
    // the ASCII punctuation; a space (32) stays outside it.
    g.kind = IndexGroup::kSymbol;
  }
  return g;
}

std::u16string CIndexTableBuilder::HeadingText(const IndexGroup& group, const IndexHeadingSetup& setup) {
  switch (group.kind) {
    case IndexGroup::kKana: return FillTemplate(setup.kana, group);
    case IndexGroup::kLetter: return FillTemplate(setup.alphabet, group);
    case IndexGroup::kNumeral: return setup.numeral;
    case IndexGroup::kSymbol: return setup.symbol;
    case IndexGroup::kOther: return setup.other;
  }
  return {};
}

// automatic_ comes from the argument and not from source_, so a table built without a source stays
// automatic even when the workers supply one. A source that is passed in is read during the
// insertion and must live that long.
CIndexTableBuilder::CIndexTableBuilder(CEditPublic* engine, const CEditLocation& target, IndexTableSource* source)
    : CGeneratedTable(engine, target), source_(source), automatic_(source == nullptr) {
  if (!source_ && engine) {
    EditCommandWorkers* workers = engine->Host().GetCommandWorkers();
    source_ = workers ? workers->DocumentIndexEntries() : nullptr;
  }
}

std::int32_t CIndexTableBuilder::GetEntryCount() { return source_ ? source_->CountIndexEntries() : 0; }

// The order matters: the word format is looked up by the level that ReadIndexEntry has just put
// into the line. True also means that source_ is set, which GetPageText relies on.
bool CIndexTableBuilder::Read(std::int32_t entry, IndexEntryLine& line, IndexWordFormat& word) {
  return source_ && source_->ReadIndexEntry(entry, line) && source_->ReadIndexWord(line.level, word);
}

bool CIndexTableBuilder::GetEntryText(std::int32_t entry, std::u16string& out) {
  IndexEntryLine line;
  IndexWordFormat word;
  if (!Read(entry, line, word)) return false;
  out = line.text;
  return true;
}

std::int32_t CIndexTableBuilder::GetSpaceWidth(std::int32_t entry) {
  IndexEntryLine line;
  IndexWordFormat word;
  // Multiplied in 64 bits, since the product may not fit 32; a margin of 25 gives 2500.
  return Read(entry, line, word) ? ClampToInt32(static_cast<std::int64_t>(word.leftMargin) * 100) : 0;
}

bool CIndexTableBuilder::GetSpaceRecord(std::int32_t entry, SpacingRecord& out) {
  IndexEntryLine line;
  IndexWordFormat word;
  if (!Read(entry, line, word)) return false;
  out = word.leader;
  return true;
}

std::int32_t CIndexTableBuilder::GetPageNumberKind(std::int32_t entry) {
  IndexEntryLine line;
  IndexWordFormat word;
  return Read(entry, line, word) ? word.pageNumbers : NoPageKind();
}

bool CIndexTableBuilder::GetPageText(std::int32_t entry, std::u16string& out) {
  IndexEntryLine line;
  IndexWordFormat word;
  if (!Read(entry, line, word) || !source_->FormatIndexPages(entry, word.pageNumberSize, out)) return false;
  if (out.size() > kPageTextUnits) out.resize(kPageTextUnits);
  return true;
}

bool CIndexTableBuilder::GetLeaderRecord(std::int32_t, SpacingRecord& out) {
  out = SpacingRecord{0, 2, 0};
  return true;
}

std::u16string CIndexTableBuilder::GetLevelStyleName(std::int32_t entry) {
  IndexEntryLine line;
  IndexWordFormat word;
  return Read(entry, line, word) ? word.styleSheetName : std::u16string();
}

// The area kind is tested first, as it needs no attached text; blank cell and line flag are looked
// up after attaching. A target that cannot be attached gives 0 here, and InsertIndexTable makes
// its own test for that.
std::int32_t CIndexTableBuilder::CheckPlace() {
  if (!engine_) return kFailed;
  const AreaRef area = target_.GetArea(*engine_);
  switch (area.kind) {
    case 3:
    case AreaRef::kExcluded: return kInObject;
    case AreaRef::kFrameText: return kInFrameText;
    case AreaRef::kPageDecoration: return kInDecoration;
    case 12: return kInKind12;
    default: break;
  }
  CEditText text(engine_);
  if (!AttachToTarget(text)) return 0;
  if (text.IsBlankColumn(target_.column)) return kOnBlankCell;
  const CLayoutLine* line = text.Lines().GetLineRecord(target_.line);
  return line && line->Has(CLayoutLine::kBreak13) ? kOnFlaggedLine : 0;
}

void CIndexTableBuilder::PrepareHeadings() {
  // A true slot gets no heading, either because it has been written or because it is closed from
  // the start.
  written_.fill(false);
  if (!source_ || !source_->ReadHeadingSetup(setup_)) setup_.headings = false;
  if (!setup_.headings) return;
  for (std::u16string* text : {&setup_.kana, &setup_.alphabet, &setup_.numeral, &setup_.symbol, &setup_.other}) {
    if (text->size() > kTemplateUnits) text->resize(kTemplateUnits);
  }
  if (setup_.arrangement == kEveryKana) return;
  // Rows: only the row groups are headed.
  for (std::int32_t slot = kKanaSlots; slot < kGroupSlots; ++slot) written_[static_cast<std::size_t>(slot)] = true;
  for (const std::int32_t row : kRowStarts) {
    // Opens the row slots again: index 1 clears slot 29 and index 10 clears slot 34. A row start
    // missing from kPlainKana would give -1 and clear slot 28, the letter Z, instead.
    written_[static_cast<std::size_t>(kKanaSlots + KanaSlotOf(row))] = false;
  }
}

// True means the insertion may go on, also when no heading was due; false is left for a store that
// did not take all units.
bool CIndexTableBuilder::InsertHeading(CEditText& text, const IndexEntryLine& entry, std::int32_t& position) {
  // The reading decides the group when there is one, since the text itself may begin with a
  // character that has no kana group.
  const std::u16string& head = entry.reading.empty() ? entry.text : entry.reading;
  if (head.empty()) return true;
  const IndexGroup group = ClassifyReading(head.front(), setup_.arrangement);
  const std::int32_t slot = group.Slot();
  if (slot < 0 || slot >= kGroupSlots || written_[static_cast<std::size_t>(slot)]) return true;
  // Marked before the text is built, so a group whose heading comes out empty is not tried again.
  written_[static_cast<std::size_t>(slot)] = true;
  std::u16string heading = HeadingText(group, setup_);
  if (heading.empty()) return true;
  heading.push_back(kLineFeed);
  const auto units = static_cast<std::int32_t>(heading.size());
  if (text.InsertStoreUnits(position, units, heading.data(), false) != units) return false;
  // Source 0 marks a heading, which StyleWrittenLines gives the setup's style; entry lines carry
  // their level there.
  lines_.push_back({position, 0});
  // Moves the caller's position past the heading: か and its line feed at 100 are recorded at 100,
  // and the entry goes in at 102.
  position += units;
  return true;
}

// From the last line back, so that a paragraph block put in front of one
// line moves none of the lines still to come.
bool CIndexTableBuilder::StyleWrittenLines(CEditText& text) {
  for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
    std::u16string name = setup_.styleSheetName;
    IndexWordFormat word;
    // An unreadable format gives an empty style name and does not stop the pass.
    if (line->source != 0) name = source_->ReadIndexWord(line->source, word) ? word.styleSheetName : std::u16string();
    std::int32_t delta = 0;
    if (ApplyLineStyle(text, line->position, name, delta) < 0) return false;
    if (delta != 0) static_cast<void>(text.OnTextInserted(line->position, text.GetCurrentLine(), delta));  // ruled pieces follow
  }
  return true;
}

int CIndexTableBuilder::InsertIndexTable() {
  if (!engine_ || !AccessorsAttach()) return 0;
  // The three guards last until the method returns, so they also cover the undo after a failure;
  // they end in reverse order, the caret's last.
  CaretHidden hidden(engine_);
  EditOperation operation(engine_);
  WholeCells whole(engine_);
  if (!IsBodyArea()) return 0;
  CEditText text(engine_);
  const std::int32_t count = GetEntryCount();
  if (!AttachToTarget(text) || count <= 0) return 0;
  // An automatic table is refused when HasTable reports one; a table from a passed source skips
  // this test.
  if (IsAutomatic() && HasTable()) return 0;
  // Closed before the first insertion, so the changes below do not join the step that was open
  // until now.
  if (CUndoManager* log = EngineUndoLog(*engine_)) static_cast<void>(log->EndStep());  // an empty step has nothing to close
  const std::int32_t line = target_.line;
  std::int32_t position = PrepareInsertPosition(text);
  // From here on ok carries the first failure past the remaining steps to the undo below.
  bool ok = position >= 0 && (!IsAutomatic() || InsertMarkers(text, position));
  if (ok) PrepareHeadings();
  for (std::int32_t entry = 0; ok && entry < count; ++entry) {
    IndexEntryLine read;
    IndexWordFormat word;
    // An entry that is disabled or cannot be read is left out, and the table goes on without it.
    if (!Read(entry, read, word) || !read.enabled) continue;
    // Just level 1 looks for a heading; a deeper entry stays under the group before it, whatever
    // its own first character is.
    if (setup_.headings && read.level == 1) ok = InsertHeading(text, read, position);
    std::int32_t units = 0;
    if (ok) ok = InsertEntryLine(text, position, units, entry);
    // An entry that wrote no units has no line to style and leaves the position where it was.
    if (ok && units > 0) {
      lines_.push_back({position, read.level});
      position += units;
    }
  }
  // Styling waits until all lines are in, because it can insert units and would shift the position
  // at which the next entry is written.
  if (ok) ok = StyleWrittenLines(text);
  if (!ok) {
    std::int32_t result = 0;
    UndoInsertion(text, line, result);
    return 0;
  }
  if (text.SetLine(line) >= 0) static_cast<void>(text.RelayoutLineSpan(line, CEditText::kToTextEnd));  // always 1
  if (CEditCaret* caret = engine_->GetCaret()) {
    static_cast<void>(caret->SetLocation(0, line, CEditCaret::kPlaceByMove));  // placed anew below
  }
  static_cast<void>(engine_->RefreshAfterChange(0));  // nothing of the change depends on it
  return 1;
}

}  // namespace mavo::ovmavo

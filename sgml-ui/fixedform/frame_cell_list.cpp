/*
 * Keeps a list box and the vector entries_ in step, so that the line at an index shows the entry
 * at the same index. Both are filled either from a FRAMEINFO text or anew from the form's cells;
 * targets are then set or cleared line by line, and the entries can be written back as text. After
 * a rebuild the live cells come first, with region n on line n - 1, and registrations that lost
 * their cell follow. Regions up to the cell count are therefore turned into lines by subtraction,
 * and higher ones by a search.
 */
#include "sgml-ui/fixedform/frame_cell_list.h"

#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/window_system.h"
#include "sgml-ui/fixedform/fixed_form_text.h"

namespace mavo::sgml {
namespace {

constexpr char16_t kFullWidthColon = u'：';
constexpr std::uint32_t LB_SETTABSTOPS = 0x0192;
// A line has three columns parted by tabs, hence two stops; the count sent with LB_SETTABSTOPS
// must match this array.
constexpr std::int32_t kTabStops[] = {42, 100};

std::u16string Decimal(std::int32_t n) {
  std::u16string out;
  for (char c : std::to_string(n)) out.push_back(static_cast<char16_t>(c));
  return out;
}

// The text of a line up to and including its second tab.
std::u16string UpToSecondTab(const std::u16string& line) {
  // The result is the region and cell text columns with both tabs, so a target can be appended
  // directly. A line with fewer than two tabs comes back whole.
  const std::size_t first = line.find(u'\t');
  const std::size_t second = first == std::u16string::npos ? std::u16string::npos : line.find(u'\t', first + 1);
  return second == std::u16string::npos ? line : line.substr(0, second + 1);
}

}  // namespace

// An entry reads region:cell text:target and ends at a blank, so "  2.:Name:<title " gives region
// "2.", cell text "Name" and target "<title". A tail without both colons is dropped, while the
// entries before it stay.
void ReadFrameInfo(std::u16string_view text, std::vector<FrameInfoEntry>& entries) {
  std::size_t p = 0;
  for (;;) {
    p = SkipBlanks(text, p);
    if (p >= text.size() || text[p] == u'\0') return;
    const std::size_t colon = text.find(u':', p);
    if (colon == std::u16string_view::npos) return;
    FrameInfoEntry e;
    e.region = text.substr(p, colon - p);
    p = SkipBlanks(text, colon + 1);
    const std::size_t cellEnd = text.find(u':', p);
    if (cellEnd == std::u16string_view::npos) return;
    e.cellText = text.substr(p, cellEnd - p);
    p = cellEnd + 1;
    std::size_t end = p;
    while (end < text.size() && text[end] != u' ' && text[end] != u':' && text[end] != u'\0') ++end;
    // Nothing after the second colon leaves the target unset, which means the cell is not bound.
    if (end > p) e.target = std::u16string(text.substr(p, end - p));
    entries.push_back(std::move(e));
    p = end < text.size() ? end + 1 : end;
  }
}

std::u16string WriteFrameInfo(const std::vector<FrameInfoEntry>& entries) {
  std::u16string out;
  for (const FrameInfoEntry& e : entries) {
    if (e.flag != 1) continue;
    std::u16string cell = e.cellText;
    // ReadFrameInfo splits at the plain colon, so one left inside a cell text would shift the
    // fields. The replacement is not turned back on reading.
    for (char16_t& c : cell) {
      if (c == u':') c = kFullWidthColon;
    }
    out += u"  " + e.region + u":" + cell + u":" + e.target.value_or(u"") + u" ";
  }
  return out;
}

// " *12." gives 12. A text without a number gives 0, which is no cell's region because regions
// start at 1.
std::int32_t RegionNumberOf(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'*')) ++i;
  std::int32_t n = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    // Once n has nine digits the rest are ignored, so the result is at most 999999999 and cannot
    // overflow.
    if (n < 100000000) n = n * 10 + (text[i] - u'0');
  }
  return n;
}

void FrameCellList::AddLine(const std::u16string& text) {
  static_cast<void>(platform::SendMessage(list_, platform::LB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(text.c_str())));
}

std::u16string FrameCellList::Line(std::int32_t line) const {
  std::u16string text;
  // The message gets the address of the string object itself here, not a character buffer.
  static_cast<void>(platform::SendMessage(list_, platform::LB_GETTEXT, static_cast<platform::WPARAM>(line),
                                          reinterpret_cast<platform::LPARAM>(&text)));
  return text;
}

void FrameCellList::ReplaceLine(std::int32_t line, const std::u16string& text) {
  // The text is changed by deleting the line and inserting it again at the same index. Deleting
  // the selected line drops the selection, so it is read first and set again at the end. entries_
  // is not touched; that is left to the caller.
  const bool selected = SelectedLine() == line;
  static_cast<void>(platform::SendMessage(list_, platform::LB_DELETESTRING, static_cast<platform::WPARAM>(line), 0));
  static_cast<void>(platform::SendMessage(list_, platform::LB_INSERTSTRING, static_cast<platform::WPARAM>(line),
                                          reinterpret_cast<platform::LPARAM>(text.c_str())));
  if (selected) static_cast<void>(platform::SendMessage(list_, platform::LB_SETCURSEL, static_cast<platform::WPARAM>(line), 0));
}

// The line leaves the box and the vector together, or the later lines would show the wrong
// entries. The index is not checked here, so it must be valid.
void FrameCellList::RemoveLine(std::int32_t line) {
  static_cast<void>(platform::SendMessage(list_, platform::LB_DELETESTRING, static_cast<platform::WPARAM>(line), 0));
  entries_.erase(entries_.begin() + line);
}

void FrameCellList::FillFromFrameInfo(std::u16string_view text) {
  static_cast<void>(platform::SendMessage(list_, LB_SETTABSTOPS, 2, reinterpret_cast<platform::LPARAM>(kTabStops)));
  // ReadFrameInfo appends and the loop below adds a line for the whole vector, so the two match
  // only if both were empty before.
  ReadFrameInfo(text, entries_);
  for (const FrameInfoEntry& e : entries_) AddLine(u"  " + e.region + u"\t" + e.cellText + u"\t" + e.target.value_or(u""));
  cellCount_ = cells_.Count();
}

bool FrameCellList::RebuildFromCells() {
  const std::int32_t count = cells_.Count();
  std::vector<FrameInfoEntry> old = std::move(entries_);
  entries_.clear();
  static_cast<void>(platform::SendMessage(list_, platform::LB_RESETCONTENT, 0, 0));
  for (std::int32_t i = 1; i <= count; ++i) {
    FrameInfoEntry e;
    e.region = Decimal(i) + u".";
    e.cellText = cells_.Text(i);
    AddLine(u"  " + e.region + u"\t" + e.cellText + u"\t");
    entries_.push_back(std::move(e));
  }
  cellCount_ = count;
  bool stale = false;
  for (const FrameInfoEntry& e : old) {
    if (!e.target || e.target->empty()) continue;
    const std::int32_t region = RegionNumberOf(e.region);
    if (region >= 1 && region <= count) {
      // SetTarget puts the marker in front again, so it is taken off here.
      SetTarget(region - 1, std::u16string_view(*e.target).substr(1), (*e.target)[0] == u'>');
      continue;
    }
    AddLine(u" *" + e.region + u"\t\t" + *e.target);
    // Flag 0 keeps the entry out of the written text, but the next rebuild still sees it: region 5
    // regains its target once the form has five cells again.
    entries_.push_back({e.region, u"", e.target, 0});
    stale = true;
  }
  return stale;
}

std::int32_t FrameCellList::CellCount() {
  // -1 means not counted yet. Later the stored number holds until the next fill or rebuild, so a
  // change in the form is not noticed in between.
  if (cellCount_ < 0) cellCount_ = cells_.Count();
  return cellCount_;
}

std::int32_t FrameCellList::LineOfRegion(std::int32_t region) const {
  for (std::int32_t i = static_cast<std::int32_t>(entries_.size()) - 1; i >= 0; --i) {
    if (RegionNumberOf(entries_[static_cast<std::size_t>(i)].region) == region) return i;
  }
  return -1;
}

void FrameCellList::SelectRegionLine(std::int32_t region) {
  // A region that is not found gives line -1, which clears the selection.
  const std::int32_t line = region > CellCount() ? LineOfRegion(region) : region - 1;
  static_cast<void>(platform::SendMessage(list_, platform::LB_SETCURSEL, static_cast<platform::WPARAM>(line), 0));
}

void FrameCellList::SetTarget(std::int32_t line, std::u16string_view name, bool attribute) {
  if (line < 0 || line >= static_cast<std::int32_t>(entries_.size())) return;
  const std::u16string target = (attribute ? u">" : u"<") + std::u16string(name);
  ReplaceLine(line, UpToSecondTab(Line(line)) + target);
  entries_[static_cast<std::size_t>(line)].target = target;
}

// A live cell keeps its line and loses only the target. Past the cell count the line exists just
// for the lost target, so it is removed, and the lines below it move up.
void FrameCellList::ClearRegion(std::int32_t region) {
  if (region > CellCount()) {
    const std::int32_t line = LineOfRegion(region);
    if (line >= 0) RemoveLine(line);
    return;
  }
  const std::int32_t line = region - 1;
  if (line < 0 || line >= static_cast<std::int32_t>(entries_.size())) return;
  ReplaceLine(line, UpToSecondTab(Line(line)));
  entries_[static_cast<std::size_t>(line)].target.reset();
}

std::int32_t FrameCellList::FirstStaleRegion() const {
  for (const FrameInfoEntry& e : entries_) {
    if (e.flag == 0 && e.target) return RegionNumberOf(e.region);
  }
  return -1;
}

bool FrameCellList::HasTarget(std::int32_t line) const {
  return line >= 0 && line < static_cast<std::int32_t>(entries_.size()) && entries_[static_cast<std::size_t>(line)].target &&
         !entries_[static_cast<std::size_t>(line)].target->empty();
}

std::int32_t FrameCellList::RegionOfLine(std::int32_t line) const {
  return line >= 0 && line < static_cast<std::int32_t>(entries_.size()) ? RegionNumberOf(entries_[static_cast<std::size_t>(line)].region)
                                                                         : -1;
}

std::int32_t FrameCellList::SelectedLine() const {
  // Without a selection the answer is -1, which HasTarget and RegionOfLine treat as no line.
  return static_cast<std::int32_t>(platform::SendMessage(list_, platform::LB_GETCURSEL, 0, 0));
}

}  // namespace mavo::sgml

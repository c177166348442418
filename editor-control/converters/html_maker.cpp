/*
 * Takes one text from a source store to HTML markup by way of a work store that may be edited
 * freely. Attach must succeed first: it binds both stores and starts the conversion. Build,
 * MakeSubText, MakeCellHtml and AddRuleSolid each go through Restart, so one maker can serve
 * several runs. Build and MakeSubText share Prepare, which copies the range, inserts placeholders,
 * extracts tables and runs the paragraph pass, while cells and rules fill the engine more
 * directly. The markup is then filtered by RemoveNonCharUnits, the engine's buffer is freed and
 * the result is appended to the caller's output.
 */
#include "editor-control/converters/html_maker.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "editor-control/converters/html_anchor_list.h"
#include "editor-control/converters/html_conversion.h"
#include "editor-control/converters/html_document_host.h"
#include "editor-control/converters/html_export_context.h"
#include "editor-control/converters/html_item_store.h"
#include "editor-control/converters/html_library_calls.h"
#include "editor-control/converters/html_paragraph_pass.h"
#include "editor-control/converters/html_table.h"
#include "editor-control/converters/html_table_walker.h"
#include "editor-control/converters/html_text_buffer.h"
#include "editor-control/converters/text_format_reader.h"
#include "editor-control/converters/text_item_walker.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kCopyWindow = 1024;
constexpr std::int32_t kExpressWithoutWidth = 1;
constexpr std::uint32_t kFootnoteAreaCollected = 4;
// Lies outside the set of IsHtmlBreakUnit, so a break written with it is not taken for the end of
// a paragraph by that test.
constexpr char16_t kLineBreakUnit = 16;
constexpr char16_t kIdeographicSpace = 0x3000;
constexpr std::uint16_t kFootnoteMarkElement = 14;

}  // namespace

bool IsHtmlBreakUnit(char16_t u) { return (u >= 10 && u <= 14) || u == 18; }

// The search moves at to the mark it finds. Only the element's header is stepped over, not its
// content, and at least one unit, so the loop advances even when a header length of 0 comes back.
std::int32_t CountFootnoteMarks(CTextStore& text) {
  const CTextElements elements(&text);
  std::int32_t count = 0;
  for (std::int32_t at = 0; elements.FindElementOfType(at, -1, kFootnoteMarkElement); ++count) {
    at += std::max<std::int32_t>(elements.GetElementHeaderLength(at), 1);
  }
  return count;
}

std::u16string RemoveNonCharUnits(const char16_t* units, std::int32_t count) {
  std::u16string out;
  out.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count;) {
    // An embedded tag is copied whole because its kind, length or data units may have the value 1
    // and must survive. A tag whose length cannot be read, or would run past count, is treated as
    // ordinary units: the opening unit is kept and the scan goes on one unit later.
    if (units[i] == tag::kOpen) {
      int kind = 0;
      std::int32_t length = 0;
      if (GetTagKindAndLength(units + i, static_cast<std::size_t>(count - i), kind, length) && length > 0 &&
          length <= count - i) {
        out.append(units + i, static_cast<std::size_t>(length));
        i += length;
        continue;
      }
    }
    // Outside tags the units 'a', 1, 'b' come out as "ab".
    if (units[i] != 1) out += units[i];
    ++i;
  }
  return out;
}

// Forcing kWithoutWalker when walker is null means that any other mode implies a walker. Prepare
// relies on this when it dereferences walker_ after testing only the mode.
CHtmlMaker::CHtmlMaker(CHtmlExportContext& owner, CHtmlTableWalker* walker, int mode)
    : owner_(owner),
      walker_(walker),
      host_(owner.Host()),
      model_(owner.Host().HtmlModel()),
      mode_(walker ? mode : kWithoutWalker) {}

CHtmlMaker::~CHtmlMaker() { RemoveWork(); }

// This is the conversion's own list and is null until a conversion exists. CollectFile registers
// its files in the export context's list instead.
CHtmlDownloadList* CHtmlMaker::Downloads() const { return conversion_ ? conversion_->Downloads() : nullptr; }

// Only a store made by Attach is removed from the table; an external one is merely forgotten, as
// its owner keeps it. workNumber_ has a meaning only while ownsWork_ is true.
void CHtmlMaker::RemoveWork() {
  CTextStoreTable* stores = model_ ? model_->GetTextStoreTable() : nullptr;
  // a store already gone needs no removing
  if (work_ && ownsWork_ && stores) static_cast<void>(stores->RemoveStore(workNumber_));
  work_ = nullptr;
}

int CHtmlMaker::Attach(CTextStore* source, const std::u16string& name, CTextStore* externalWork) {
  flags_ = 0;
  source_ = source;
  // Has to run before ownsWork_ changes below, since it decides by the old flag and the old number
  // whether the previous store is to be removed.
  RemoveWork();
  CTextStoreTable* stores = model_ ? model_->GetTextStoreTable() : nullptr;
  if (externalWork) {
    work_ = externalWork;
    ownsWork_ = false;
  } else {
    ownsWork_ = true;
    if (!stores || !stores->CreateStore(CTextStoreTable::kSecondaryKind, workNumber_, work_) || !work_) {
      work_ = nullptr;
      return 0;
    }
  }
  try {
    conversion_ = std::make_unique<CHtmlConversion>();
  } catch (const std::bad_alloc&) {
    return 0;
  }
  // A conversion that did not start is dropped at once, so the null checks on conversion_ in the
  // public methods turn later calls into a plain 0.
  if (conversion_->Initialize(host_) != kHtmlStarted) {
    conversion_.reset();
    return 0;
  }
  targetName_ = name;
  return 1;
}

// An external work store is not cleared, because its content is the very text to convert;
// CopySource leaves it alone for the same reason. The flags describe a single run and start again
// from 0.
int CHtmlMaker::Restart(bool withHoldData) {
  if (!conversion_ || conversion_->RestartEngine() != 1) return 0;
  if (withHoldData && conversion_->SetupFromHoldData() != 1) return 0;
  if (ownsWork_ && work_) work_->Clear();
  flags_ = 0;
  return 1;
}

// Both ends are inclusive. A negative last, or a first below -1, selects the whole text; first -1
// with a valid last means from the start, so (-1, 5) copies units 0 to 5. The store's final unit
// is not part of the text: with Count() 10 the whole text is 0 to 8. A text without units gives
// last -1 and succeeds with nothing copied.
int CHtmlMaker::CopySource(std::int32_t first, std::int32_t last) {
  if (!ownsWork_) return 1;
  if (!source_ || !work_) return 0;
  if (first < -1 || last < 0) {
    first = 0;
    last = source_->Count() - 2;
  }
  if (first == -1) first = 0;
  if (last < first) return 1;
  std::vector<char16_t> units(kCopyWindow);
  std::vector<CharAttr> records(kCopyWindow);
  // Copies in windows so that the buffers keep a fixed size: 2500 units go as 1024, 1024 and 452.
  // Each insertion lands just before the work store's final unit, which keeps the windows in
  // order.
  for (std::int32_t at = first; at <= last;) {
    const std::int32_t n = std::min(kCopyWindow, last - at + 1);
    if (source_->ReadUnitsAndCharAttrs(at, n, units.data(), records.data()) != n) return 0;
    if (work_->InsertUnits(work_->Count() - 1, n, units.data(), records.data()) != n) return 0;
    at += n;
  }
  return 1;
}

// All footnotes of the main text go into one area at the end of the text.
int CHtmlMaker::CollectFootnoteArea(CHtmlItemStore& items, CHtmlAnchorList& anchors) {
  // Counts in the work copy, so CopySource must have run. A text without marks gets no area and
  // still succeeds.
  const std::int32_t count = CountFootnoteMarks(*work_);
  if (count == 0) return 1;
  const std::int32_t end = work_->Count() - 1;
  // The area has to begin after a finished paragraph. An empty text yields 0 here, which is no
  // break unit, so it gets a line end too.
  const char16_t last = end > 0 ? work_->GetUnit(end - 1) : 0;
  if (!IsHtmlBreakUnit(last)) {
    constexpr char16_t kLineEnd = 10;
    if (work_->InsertUnitsDefault(end, 1, &kLineEnd) != 1) return 0;
  }
  std::int32_t key = 0;
  // The item holds the first and last footnote index, so three marks give 0 and 2. The anchor
  // below asks for Count() again because the line end may have moved the end of the text.
  if (items.Add(html_item::kFootnoteArea, HtmlItemData({0, count - 1}), key) != 1) return 0;
  if (anchors.Add(html_item::kFootnoteArea, work_->Count() - 1, 0, key) != 1) return 0;
  flags_ |= kFootnoteAreaCollected;
  return 1;
}

// Works in two phases: positions are first collected as anchors, and the placeholders are inserted
// only when all are known. Inserting while collecting would shift the places still to be found.
int CHtmlMaker::CollectPlaceholders() {
  CHtmlItemStore* items = owner_.Items();
  CMarkTagTable* marks = model_ ? model_->GetMarkTags(0) : nullptr;
  if (!items) return 0;
  CHtmlAnchorList anchors;
  if (mode_ == kMainText && CollectFootnoteArea(*items, anchors) != 1) return 0;
  if (CollectObjects(*items, anchors) != 1) return 0;
  const CTextElements elements(work_);
  // Marks of the main text, each at the start of the element that covers it.
  if (marks && mode_ == kMainText) {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(marks->GetCount()); ++i) {
      std::uint16_t key = 0;
      MarkTagEntry entry;
      // Entries of other stores or without a position are skipped and do not fail the export.
      if (!marks->GetEntryAt(i, key, entry) || entry.store != 0 || entry.position < 0) continue;
      std::int32_t position = std::min(entry.position, work_->Count() - 1);
      // A placeholder put inside an element would split it, hence the move to the element's start.
      const std::int32_t enclosing = elements.FindEnclosingElement(position);
      if (enclosing >= 0) position = enclosing;
      std::int32_t itemKey = 0;
      if (items->Add(html_item::kMark, HtmlItemData({key}), itemKey) != 1) return 0;
      if (anchors.Add(html_item::kMark, position, 0, itemKey) != 1) return 0;
    }
  }
  for (const CHtmlAnchorList::Anchor& a : anchors.Entries()) {
    // No offset is added for placeholders already inserted, so the positions must suit the order
    // in which Entries() yields them.
    if (items->InsertElements(a.kind, a.key, *work_, a.position) != kHtmlPlaceholderLength) return 0;
  }
  return 1;
}

// Leaves out the store's final unit. A missing store, an empty text and a short read all give an
// empty string.
std::u16string CHtmlMaker::WorkText() const {
  const std::int32_t n = work_ ? work_->Count() - 1 : 0;
  std::u16string text(static_cast<std::size_t>(std::max(n, 0)), u'\0');
  if (n > 0 && work_->ReadUnits(0, n, text.data()) != n) return {};
  return text;
}

// Build calls this after Prepare, which restarts the engine; fragments do not carry these
// settings. An empty title or empty keywords are not passed on, whereas both colours always are.
int CHtmlMaker::SetDocumentData() {
  HtmlLibraryCalls& calls = conversion_->Calls();
  const std::intptr_t engine = conversion_->Engine();
  const std::u16string title = host_.HtmlDocumentTitle();
  const std::u16string keywords = host_.HtmlDocumentKeywords();
  // The setters answer nothing.
  if (!title.empty()) static_cast<void>(calls.Call("HteSetTitleText", {engine, Word(title.c_str())}));
  if (!keywords.empty()) static_cast<void>(calls.Call("HteSetKeyWords", {engine, Word(keywords.c_str())}));  // the setter answers nothing
  static_cast<void>(calls.Call("HteSetBackColor", {engine, host_.HtmlBackColour()}));  // the setter answers nothing
  static_cast<void>(calls.Call("HteSetTextColor", {engine, host_.HtmlTextColour()}));  // the setter answers nothing
  return SetBackImage();
}

std::int32_t CHtmlMaker::GetTextAreaWidth() const {
  if (!model_ || !model_->GetStyleTable() || !model_->GetFontTable()) return 0;
  CTextFormatReader reader(*model_->GetStyleTable(), *model_->GetFontTable());
  return reader.GetTextWidth();
}

// The order matters: placeholders need the copied text, tables are extracted from the text that
// already holds them, and the paragraph pass comes last, so that no later step here moves the
// positions it worked with.
int CHtmlMaker::Prepare(std::int32_t first, std::int32_t last, bool withHoldData) {
  if (!work_ || Restart(withHoldData) != 1 || CopySource(first, last) != 1) return 0;
  if (CollectPlaceholders() != 1) return 0;
  if (mode_ != kWithoutWalker) {
    walker_->SetSource(work_);
    if (walker_->ExtractTables(0) != 1) return 0;
  }
  CHtmlParagraphPass pass(*this, *conversion_);
  return pass.Run();
}

int CHtmlMaker::MakeFragment(CHtmlTextBuffer& buffer, bool cellText) {
  const std::u16string text = WorkText();
  char16_t* made = nullptr;
  std::int32_t length = 0;
  // The buffer is released with std::free on both paths, and a null pointer is harmless there. The
  // filtered copy must be made before the release.
  if (conversion_->MakePartHtml(text.c_str(), static_cast<std::int32_t>(text.size()), 0, made, length) != 1) {
    std::free(made);
    return 0;
  }
  std::u16string fragment = RemoveNonCharUnits(made, length);
  std::free(made);
  // A cell's text stands between its tags, without the line end of a block.
  while (cellText && !fragment.empty() && fragment.back() == u'\n') fragment.pop_back();
  return buffer.AppendString(fragment) == static_cast<std::int32_t>(fragment.size()) ? 1 : 0;
}

// The cell's paragraphs copied into the work store: in a cell apart by line
// breaks, an empty last one a U+3000; else only those with text, one after
// the other. Break units inside a paragraph become line breaks.
int CHtmlMaker::CopyCellText(const std::vector<CellTextRange>& ranges, bool inCell, std::int32_t& alignment) {
  bool alignmentTaken = false;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    const CellTextRange& r = ranges[i];
    // Trailing break units are trimmed, so the separators below alone decide how paragraphs are
    // joined. A negative textStart marks a paragraph without text and gives n = 0.
    std::int32_t end = r.textEnd;
    while (r.textStart >= 0 && end > r.textStart && IsHtmlBreakUnit(source_->GetUnit(end - 1))) --end;
    const std::int32_t n = r.textStart >= 0 ? end - r.textStart : 0;
    if (!inCell && n <= 0) continue;
    // Outside a cell block the first paragraph with text and a readable format sets the alignment:
    // code 1 is centre, 2 right, others left. Code 255 sets nothing and leaves the choice to the
    // next paragraph.
    if (!inCell && !alignmentTaken && r.markerStart >= 0) {
      CTextFormatReader reader(*model_->GetStyleTable(), *model_->GetFontTable());
      std::uint8_t code = 0, shading = 0;
      std::uint32_t colour = 0;
      if (reader.Attach(source_) == 1 && reader.GetCellFormat(r.markerStart, code, colour, shading) == 1 && code != 255) {
        alignment = code == 1 ? platform::html_para::kCentre : code == 2 ? platform::html_para::kRight
                                                                          : platform::html_para::kLeft;
        alignmentTaken = true;
      }
    }
    // Empty paragraphs get their break as well, so "A", "", "B" becomes A, 16, 16, B and the blank
    // line survives. "A", "" becomes A, 16, U+3000.
    if (inCell && i > 0 && work_->InsertUnitsDefault(work_->Count() - 1, 1, &kLineBreakUnit) != 1) return 0;
    if (n <= 0) {
      if (inCell && i + 1 == ranges.size() && work_->InsertUnitsDefault(work_->Count() - 1, 1, &kIdeographicSpace) != 1) {
        return 0;
      }
      continue;
    }
    const std::int32_t at = work_->Count() - 1;
    std::vector<char16_t> units(static_cast<std::size_t>(n));
    std::vector<CharAttr> records(static_cast<std::size_t>(n));
    if (source_->ReadUnitsAndCharAttrs(r.textStart, n, units.data(), records.data()) != n) return 0;
    if (work_->InsertUnits(at, n, units.data(), records.data()) != n) return 0;
    // Tags are stepped over whole, since their inner units can equal a break value and overwriting
    // one would damage the tag. A break is replaced one for one, so at + n stays the end of the
    // copied part.
    for (std::int32_t p = at; p < at + n;) {
      const char16_t u = work_->GetUnit(p);
      if (u == tag::kPartClose) {
        p += tag::kPartCloseLength;
        continue;
      }
      if (u == tag::kOpen) {
        TagReader tagAt(work_);
        if (!tagAt.Bind(p) || tagAt.Length() <= 0) return 0;
        p += tagAt.Length();
        continue;
      }
      if (IsHtmlBreakUnit(u) && work_->WriteUnits(p, 1, &kLineBreakUnit) != 1) return 0;
      ++p;
    }
  }
  return 1;
}

int CHtmlMaker::MakeCellHtml(const std::vector<CellTextRange>& ranges, CHtmlTextBuffer& buffer, std::int32_t pageStyle,
                             bool inCell) {
  // Does without Prepare: the ranges are copied directly, and neither placeholders nor table
  // extraction take part.
  if (!conversion_ || !work_ || !source_ || !model_ || Restart(false) != 1) return 0;
  std::int32_t alignment = platform::html_para::kLeft;
  if (CopyCellText(ranges, inCell, alignment) != 1) return 0;
  if (work_->Count() - 1 < 1) return 1;  // nothing to make
  // The cell fields describe the single paragraph style for the pass. The flag is cleared before
  // the result is examined, so a failed pass cannot leave a later run in cell mode.
  cell_ = true;
  cellStyle_ = platform::HtmlParaRecord{};
  cellStyle_.kind = inCell ? platform::html_para::kBlockPlaceholder : platform::html_para::kP;
  cellStyle_.alignment = alignment;
  cellPageStyle_ = pageStyle;
  CHtmlParagraphPass pass(*this, *conversion_);
  const int passed = pass.Run();
  cell_ = false;
  return passed == 1 ? MakeFragment(buffer, true) : 0;
}

int CHtmlMaker::AddRuleSolid(std::int32_t alignment, std::int32_t width, std::int32_t size, std::int32_t colour,
                             CHtmlTextBuffer& buffer) {
  if (!conversion_ || !work_ || Restart(false) != 1) return 0;
  platform::HtmlRuleSolid rule;
  rule.alignment = alignment;
  rule.width = width;
  rule.thickness = size;
  const auto bgr = static_cast<std::uint32_t>(colour);
  // Exchanges red and blue: 0x00FF8040 becomes 0x004080FF.
  rule.colour = static_cast<std::int32_t>(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF));
  // The rule stands at position 0; an owned work store was just emptied by Restart, so the
  // fragment then holds nothing else.
  if (conversion_->Calls().Call("HteAddSolid", {conversion_->Engine(), 0, rule.type, Word(&rule)}) == 0) return 0;
  return MakeFragment(buffer, false);
}

int CHtmlMaker::Build(std::int32_t first, std::int32_t last, std::u16string& output) {
  if (!conversion_ || Prepare(first, last, true) != 1 || SetDocumentData() != 1) return 0;
  const std::u16string text = WorkText();
  // A width of 0 is passed for this express kind, the same value GetTextAreaWidth gives when the
  // model or its tables are missing.
  const std::int32_t width = host_.HtmlExpressKind() == kExpressWithoutWidth ? 0 : GetTextAreaWidth();
  char16_t* made = nullptr;
  std::int32_t length = 0;
  if (conversion_->MakeHtml(text.c_str(), static_cast<std::int32_t>(text.size()), width, made, length) != 1) {
    std::free(made);
    return 0;
  }
  // Output is touched only after success, so a failed run leaves the caller's text as it was.
  output += RemoveNonCharUnits(made, length);
  std::free(made);
  return 1;
}

int CHtmlMaker::MakeSubText(std::int32_t first, std::int32_t last, CHtmlTextBuffer& buffer) {
  // Unlike Build, this uses no hold data and sets no document data. Line ends at the end of the
  // fragment are kept.
  if (!conversion_ || Prepare(first, last, false) != 1) return 0;
  return MakeFragment(buffer, false);
}

}  // namespace mavo::ovmavo

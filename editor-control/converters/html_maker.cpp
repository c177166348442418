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

}  // namespace

std::u16string RemoveNonCharUnits(const char16_t* units, std::int32_t count) {
  std::u16string out;
  out.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count;) {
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
    if (units[i] != 1) out += units[i];
    ++i;
  }
  return out;
}

CHtmlMaker::CHtmlMaker(CHtmlExportContext& owner, int mode)
    : owner_(owner), host_(owner.Host()), model_(owner.Host().HtmlModel()), mode_(mode) {}

CHtmlMaker::~CHtmlMaker() { RemoveWork(); }

CHtmlDownloadList* CHtmlMaker::Downloads() const { return conversion_ ? conversion_->Downloads() : nullptr; }

void CHtmlMaker::RemoveWork() {
  CTextStoreTable* stores = model_ ? model_->GetTextStoreTable() : nullptr;
  // a store already gone needs no removing
  if (work_ && ownsWork_ && stores) static_cast<void>(stores->RemoveStore(workNumber_));
  work_ = nullptr;
}

int CHtmlMaker::Attach(CTextStore* source, const std::u16string& name, CTextStore* externalWork) {
  flags_ = 0;
  source_ = source;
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
  if (conversion_->Initialize(host_) != kHtmlStarted) {
    conversion_.reset();
    return 0;
  }
  targetName_ = name;
  return 1;
}

int CHtmlMaker::Restart(bool withHoldData) {
  if (!conversion_ || conversion_->RestartEngine() != 1) return 0;
  if (withHoldData && conversion_->SetupFromHoldData() != 1) return 0;
  if (ownsWork_ && work_) work_->Clear();
  flags_ = 0;
  return 1;
}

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
  for (std::int32_t at = first; at <= last;) {
    const std::int32_t n = std::min(kCopyWindow, last - at + 1);
    if (source_->ReadUnitsAndCharAttrs(at, n, units.data(), records.data()) != n) return 0;
    if (work_->InsertUnits(work_->Count() - 1, n, units.data(), records.data()) != n) return 0;
    at += n;
  }
  return 1;
}

// Embedded objects, footnote areas and tables are made by parts of the
// export not built yet: a text that holds them fails the build rather than
// leaving them out unsaid.
int CHtmlMaker::CheckBuilt() const {
  CTextStoreTable* stores = model_ ? model_->GetTextStoreTable() : nullptr;
  CTextStore* footnotes = nullptr;
  if (mode_ == kMainText && stores && stores->FindStore(CTextStoreTable::kFootnoteText, footnotes) && footnotes &&
      footnotes->Count() > 1) {
    return 0;
  }
  CTextItemWalker walker(*work_, model_);
  if (walker.SetPosition(0) != 1) return 1;
  do {
    if (walker.IsRuledLineTag()) return 0;
    if (walker.IsElementOfType48()) return 0;
  } while (walker.MoveNext() == 1);
  return 1;
}

int CHtmlMaker::CollectPlaceholders() {
  CHtmlItemStore* items = owner_.Items();
  CMarkTagTable* marks = model_ ? model_->GetMarkTags(0) : nullptr;
  if (!items) return 0;
  CHtmlAnchorList anchors;
  const CTextElements elements(work_);
  // Marks of the main text, each at the start of the element that covers it.
  if (marks && mode_ == kMainText) {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(marks->GetCount()); ++i) {
      std::uint16_t key = 0;
      MarkTagEntry entry;
      if (!marks->GetEntryAt(i, key, entry) || entry.store != 0 || entry.position < 0) continue;
      std::int32_t position = std::min(entry.position, work_->Count() - 1);
      const std::int32_t enclosing = elements.FindEnclosingElement(position);
      if (enclosing >= 0) position = enclosing;
      std::int32_t itemKey = 0;
      if (items->Add(html_item::kMark, HtmlItemData({key}), itemKey) != 1) return 0;
      if (anchors.Add(html_item::kMark, position, 0, itemKey) != 1) return 0;
    }
  }
  for (const CHtmlAnchorList::Anchor& a : anchors.Entries()) {
    if (items->InsertElements(a.kind, a.key, *work_, a.position) != kHtmlPlaceholderLength) return 0;
  }
  return 1;
}

std::u16string CHtmlMaker::WorkText() const {
  const std::int32_t n = work_ ? work_->Count() - 1 : 0;
  std::u16string text(static_cast<std::size_t>(std::max(n, 0)), u'\0');
  if (n > 0 && work_->ReadUnits(0, n, text.data()) != n) return {};
  return text;
}

int CHtmlMaker::SetDocumentData() {
  HtmlLibraryCalls& calls = conversion_->Calls();
  const std::intptr_t engine = conversion_->Engine();
  const std::u16string title = host_.HtmlDocumentTitle();
  const std::u16string keywords = host_.HtmlDocumentKeywords();
  // The setters answer nothing.
  if (!title.empty()) static_cast<void>(calls.Call("HteSetTitleText", {engine, Word(title.c_str())}));
  if (!keywords.empty()) static_cast<void>(calls.Call("HteSetKeyWords", {engine, Word(keywords.c_str())}));
  static_cast<void>(calls.Call("HteSetBackColor", {engine, host_.HtmlBackColour()}));
  static_cast<void>(calls.Call("HteSetTextColor", {engine, host_.HtmlTextColour()}));
  return 1;
}

std::int32_t CHtmlMaker::GetTextAreaWidth() const {
  if (!model_ || !model_->GetStyleTable() || !model_->GetFontTable()) return 0;
  CTextFormatReader reader(*model_->GetStyleTable(), *model_->GetFontTable());
  return reader.GetTextWidth();
}

int CHtmlMaker::Prepare(std::int32_t first, std::int32_t last, bool withHoldData) {
  if (!work_ || Restart(withHoldData) != 1 || CopySource(first, last) != 1) return 0;
  if (CheckBuilt() != 1 || CollectPlaceholders() != 1) return 0;
  CHtmlParagraphPass pass(*this, *conversion_);
  return pass.Run();
}

int CHtmlMaker::Build(std::int32_t first, std::int32_t last, std::u16string& output) {
  if (!conversion_ || Prepare(first, last, true) != 1 || SetDocumentData() != 1) return 0;
  const std::u16string text = WorkText();
  const std::int32_t width = host_.HtmlExpressKind() == kExpressWithoutWidth ? 0 : GetTextAreaWidth();
  char16_t* made = nullptr;
  std::int32_t length = 0;
  if (conversion_->MakeHtml(text.c_str(), static_cast<std::int32_t>(text.size()), width, made, length) != 1) {
    std::free(made);
    return 0;
  }
  output += RemoveNonCharUnits(made, length);
  std::free(made);
  return 1;
}

int CHtmlMaker::MakeSubText(std::int32_t first, std::int32_t last, CHtmlTextBuffer& buffer) {
  if (!conversion_ || Prepare(first, last, false) != 1) return 0;
  const std::u16string text = WorkText();
  char16_t* made = nullptr;
  std::int32_t length = 0;
  if (conversion_->MakePartHtml(text.c_str(), static_cast<std::int32_t>(text.size()), 0, made, length) != 1) {
    std::free(made);
    return 0;
  }
  const std::u16string fragment = RemoveNonCharUnits(made, length);
  std::free(made);
  return buffer.AppendString(fragment) == static_cast<std::int32_t>(fragment.size()) ? 1 : 0;
}

}  // namespace mavo::ovmavo

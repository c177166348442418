#include "editor-control/shell/document/elements/content_entries.h"

#include <new>
#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/clipboard/span_copier.h"
#include "editor-control/clipboard/transfer_error.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/line_table.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/model_object.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/common/collection_enumerator.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"
#include "editor-control/shell/document/children/document_children.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"

namespace mavo::ovmavo {

namespace {

constexpr double kHundredths = 0.01;
constexpr double kPerUnit = 100.0;
// The page number behind a leader; the leader of three-dot ellipses.
constexpr std::int32_t kDefaultPagePosition = 2;
constexpr std::int32_t kDefaultLeaderKind = 100;

}  // namespace

void AnswerContentEntries(const CDocumentChild& child, automation::MacroValue& result) {
  CDocumentChild::Context c;
  if (!child.Resolve(c)) return;
  if (auto* entries = c.document->GetChild(static_cast<int>(DocumentChild::kContentEntries), false)) {
    panes::SetObjectResult(result, *entries);
  }
}

// ---- IContentFormat -------------------------------------------------------------------

CContentFormat::CContentFormat(const CVantorControl& control, std::int32_t level)
    : CDocumentChild(&ContentFormatClassInfo(), control), level_(level) {
  // A script that sets nothing still gets its headings with their pages,
  // each number at the line's end behind a dotted leader.
  values_[kDisplayContent] = 1;
  values_[kPageNumberPosition] = kDefaultPagePosition;
  values_[kLeaderKind] = kDefaultLeaderKind;
}

template <int K>
void CContentFormat::MemberGetValue(Args&, Value& result) {
  if (K == kDisplayContent) return void(result.SetBool(values_[K] != 0));
  if (K == kRightSpace) return result.SetDouble(values_[K] * kHundredths);
  result.SetLong(values_[K]);
}

template <int K>
void CContentFormat::MemberPutValue(Args& args, Value&) {
  const automation::MacroValue& v = panes::LastArg(args);
  if (K == kDisplayContent) {
    values_[K] = v.ToBool() ? 1 : 0;
  } else if (K == kRightSpace) {
    // Out-of-range lengths are clamped rather than overflowing the field.
    values_[K] = ClampDoubleToInt32(v.ToDouble() * kPerUnit);
  } else {
    values_[K] = v.ToLong();
  }
}

void CContentFormat::ReadFormat(ContentLevelFormat& out) const {
  out.displayContent = values_[kDisplayContent];
  out.pageNumberPosition = values_[kPageNumberPosition];
  out.pageNumberSize = values_[kPageNumberSize];
  out.rightSpace = values_[kRightSpace];
  out.leaderKind = values_[kLeaderKind];
  out.leaderColor = values_[kLeaderColor];
  out.leaderPosition = values_[kLeaderPosition];
  out.paragraphStyle = paragraphStyle_;
}

void CContentFormat::MemberGetParagraphStyle(Args&, Value& result) { panes::SetText(result, paragraphStyle_); }

void CContentFormat::MemberPutParagraphStyle(Args& args, Value&) {
  paragraphStyle_ = panes::ArgText(panes::LastArg(args));
}

// ---- IContentFormats ------------------------------------------------------------------

CContentFormats::CContentFormats(const CVantorControl& control) : CDocumentChild(&ContentFormatsClassInfo(), control) {
  try {
    for (std::int32_t i = 0; i < kLevels; ++i) formats_[i] = new CContentFormat(control, i + 1);
  } catch (const std::bad_alloc&) {
    for (CContentFormat*& f : formats_) {
      if (f) f->ExternalRelease();
      f = nullptr;
    }
    throw;
  }
}

CContentFormats::~CContentFormats() {
  for (CContentFormat* f : formats_) {
    if (f) f->ExternalRelease();
  }
}

void CContentFormats::MemberGetCount(Args&, Value& result) { result.SetLong(kLevels); }

void CContentFormats::MemberNewEnum(Args&, Value& result) { AnswerCollectionEnum(*this, result); }

void CContentFormats::MemberItem(Args& args, Value& result) {
  const std::int32_t index = panes::IndexArg(panes::LastArg(args));
  if (index < 1 || index > kLevels) return;
  panes::SetObjectResult(result, *formats_[index - 1]);
}

// ---- IContentEntry --------------------------------------------------------------------

CContentEntry::CContentEntry(const CVantorControl& control, ContentEntryLine line)
    : CDocumentChild(&ContentEntryClassInfo(), control), line_(std::move(line)) {}

void CContentEntry::MemberGetString(Args&, Value& result) { panes::SetText(result, line_.text); }
void CContentEntry::MemberGetPageNumber(Args&, Value& result) { result.SetLong(line_.pageNumber); }
void CContentEntry::MemberGetLevel(Args&, Value& result) { result.SetLong(line_.level); }

// ---- IContentEntries ------------------------------------------------------------------

namespace {

constexpr std::int32_t kFirstLevel = 1;
constexpr std::int32_t kLastLevel = 6;
constexpr char16_t kLineFeed = 10;
constexpr char16_t kPageBreak = 12;

// What the pane shows of comment-line headings: a comment line is listed on
// the draft screen showing comment lines and on screens past the page image.
bool CommentLinesListed(const CVantorControl& control) {
  const CTileManager* tiles = control.GetTileManager();
  const ViewSettings* settings = tiles ? tiles->ActivePaneSettings() : nullptr;
  if (tiles && !settings) settings = &tiles->Settings();
  if (!settings) return false;
  const std::int32_t screen = settings->ScreenType();
  if (screen == kScreenDraft) return (settings->Current().flags & kShowCommentLine) != 0;
  return screen != kScreenImage;
}

// The paragraph's plain text without its line ends: the writer's line end
// (CR LF), a page break before it and a page break that ends the text go.
std::u16string HeadingText(CTextStore& store, std::int32_t start, std::int32_t end) {
  std::u16string plain;
  CSpanCopier copier(nullptr, &plain);
  copier.CopySpan(store, start, end);
  std::u16string text;
  text.reserve(plain.size());
  for (const char16_t unit : plain) {
    if (unit != kLineFeed) {
      text.push_back(unit);
    } else if (!text.empty() && text.back() == kPageBreak) {
      text.pop_back();
    }
  }
  // A page break that ends the paragraph is its line end.
  if (!text.empty() && text.back() == kPageBreak) text.pop_back();
  return text;
}

}  // namespace

CContentEntries::CContentEntries(const CVantorControl& control) : CDocumentChild(&ContentEntriesClassInfo(), control) {}

CContentEntries::~CContentEntries() {
  ReleaseEntries();
  if (formats_) formats_->ExternalRelease();
}

void CContentEntries::ReleaseEntries() {
  for (CContentEntry* entry : entries_) entry->ExternalRelease();
  entries_.clear();
}

void CContentEntries::BuildEntries() {
  ReleaseEntries();
  Context c;
  if (!Resolve(c)) return;
  CVantorControl& control = *c.control;
  CEditPublic* engine = control.GetEditPublic();
  CDocumentModel* model = control.GetDocumentModel();
  if (!engine || !model) return;
  CEditText text(engine);
  if (text.SelectPart(0) != 1 || !text.GetAccess() || !text.GetAccess()->GetStore()) return;
  CTextStore& store = *text.GetAccess()->GetStore();
  ModelObjectPtr object;
  const TextId main{};
  if (model->CreateObject(CDocumentModel::kTextPartObject, object, &main) != 1) return;
  auto* part = dynamic_cast<CTextPart*>(object.get());
  if (!part) return;
  const CStyleTable* styles = model->GetStyleTable();
  const std::int32_t startPage = styles ? styles->DocumentPageStyle().StartPageNumber : 1;
  const bool commentsListed = CommentLinesListed(control);
  const CALayoutManager* layout = control.GetLayoutManager();
  CLineTable& lines = text.Lines();
  int isLast = 0;
  for (std::int32_t line = 0; !lines.IsBeyondLastLine(line, isLast);) {
    // The paragraph runs to the line before the next paragraph's first line.
    std::int32_t next = line + 1;
    int nextIsLast = 0;
    while (!lines.IsBeyondLastLine(next, nextIsLast) && text.GetParagraphFirstLine(next) != next) ++next;
    const std::int32_t start = lines.LineStart(line);
    const std::int32_t nextStart = lines.IsBeyondLastLine(next, nextIsLast) ? -1 : lines.LineStart(next);
    const std::int32_t end = nextStart >= 0 ? nextStart : store.Count() - 1;
    if (start < 0) break;
    if (part->SelectParagraph(start) == 1) {
      const std::int32_t level = part->GetParaContentLine();
      const bool comment = part->GetParaCommentLine() == 1;
      const std::int32_t page = text.GetPageOfLine(line);
      if (level >= kFirstLevel && level <= kLastLevel && (!comment || commentsListed) && page >= 0) {
        // Numbered as the pages show it: an overlay's first paper counts no pages.
        const std::int32_t counted = layout ? layout->GetCountedPageIndex(page) : page;
        ContentEntryLine entry{u"", ClampedAdd(startPage, counted), level};
        try {
          entry.text = HeadingText(store, start, end);
        } catch (const CpErrorCode&) {
          break;  // a text the writer cannot read ends the list where it stands
        }
        entries_.push_back(new CContentEntry(control, std::move(entry)));
      }
    }
    line = next;
  }
}

void CContentEntries::MemberGetContentFormats(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  if (!formats_) formats_ = new CContentFormats(*c.control);
  panes::SetObjectResult(result, *formats_);
}

std::int32_t CContentEntries::CountContentEntries() {
  BuildEntries();
  return static_cast<std::int32_t>(entries_.size());
}

void CContentEntries::MemberGetCount(Args&, Value& result) { result.SetLong(CountContentEntries()); }

void CContentEntries::MemberItem(Args& args, Value& result) {
  const std::int32_t index = panes::IndexArg(panes::LastArg(args));
  BuildEntries();
  if (index >= 1 && static_cast<std::size_t>(index) <= entries_.size()) {
    panes::SetObjectResult(result, *entries_[static_cast<std::size_t>(index - 1)]);
  }
}

void CContentEntries::MemberNewEnum(Args&, Value& result) { AnswerCollectionEnum(*this, result); }

CContentFormats* CContentEntries::Formats() {
  Context c;
  if (formats_ || !Resolve(c)) return formats_;
  try {
    formats_ = new CContentFormats(*c.control);
  } catch (const std::bad_alloc&) {
    formats_ = nullptr;
  }
  return formats_;
}

bool CContentEntries::ReadContentEntry(std::int32_t index, ContentEntryLine& out) {
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return false;
  out = entries_[static_cast<std::size_t>(index)]->Line();
  return true;
}

bool CContentEntries::ReadContentFormat(std::int32_t level, ContentLevelFormat& out) {
  CContentFormats* formats = Formats();
  const CContentFormat* format = formats ? formats->GetFormat(level) : nullptr;
  if (!format) return false;
  format->ReadFormat(out);
  return true;
}

namespace {

using namespace platform;
using namespace children;
using CF = CContentFormat;
using CFS = CContentFormats;
using CE = CContentEntries;

void AnswerEntriesOf(void* owner, MacroArgFrame&, MacroValueRecord& result) {
  AnswerContentEntries(*static_cast<CDocumentChild*>(static_cast<automation::CAutomationTarget*>(owner)),
                       static_cast<automation::MacroValue&>(result));
}

constexpr UvraEntry kEntriesParent{&AnswerEntriesOf, &kMin0, &kNoParams, kTypesObject};

#define MAVO_VALUE(k, types, putTypes)                                                        \
  constexpr UvraEntry kGet##k{Fn<CF, &CF::MemberGetValue<CF::k>>, &kMin0, &kNoParams, types}; \
  constexpr UvraEntry kPut##k { Fn<CF, &CF::MemberPutValue<CF::k>>, &kMin0, &kOneValue, putTypes }
MAVO_VALUE(kDisplayContent, kTypesBool, kTypesPutBool);
MAVO_VALUE(kPageNumberPosition, kTypesLong, kTypesPutLong);
MAVO_VALUE(kPageNumberSize, kTypesLong, kTypesPutLong);
MAVO_VALUE(kRightSpace, kTypesDouble, kTypesPutAny);
MAVO_VALUE(kLeaderKind, kTypesLong, kTypesPutLong);
MAVO_VALUE(kLeaderColor, kTypesLong, kTypesPutLong);
MAVO_VALUE(kLeaderPosition, kTypesLong, kTypesPutLong);
#undef MAVO_VALUE
constexpr UvraEntry kGetStyle{Fn<CF, &CF::MemberGetParagraphStyle>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kPutStyle{Fn<CF, &CF::MemberPutParagraphStyle>, &kMin0, &kOneValue, kTypesPutString};
constexpr Row kFormatRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kEntriesParent},
    {u"DisplayContent", &kGetkDisplayContent, &kPutkDisplayContent},
    {u"PageNumberPosition", &kGetkPageNumberPosition, &kPutkPageNumberPosition},
    {u"PageNumberSize", &kGetkPageNumberSize, &kPutkPageNumberSize},
    {u"RightSpace", &kGetkRightSpace, &kPutkRightSpace},
    {u"ParagraphStyle", &kGetStyle, &kPutStyle},
    {u"LeaderKind", &kGetkLeaderKind, &kPutkLeaderKind},
    {u"LeaderColor", &kGetkLeaderColor, &kPutkLeaderColor},
    {u"LeaderPosition", &kGetkLeaderPosition, &kPutkLeaderPosition},
};
constexpr IID kFormatIid{0xC2D85A10, 0x7E3B, 0x4695, {0x8F, 0x24, 0x61, 0xB0, 0x3A, 0xE7, 0x95, 0x1C}};

constexpr std::uint8_t kTypesItem[] = {kUvraTypeObject, kUvraTypeAnyValue};
constexpr UvraEntry kFormatsCount{Fn<CFS, &CFS::MemberGetCount>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kFormatsItem{Fn<CFS, &CFS::MemberItem>, &kMin1, &kOneArg, kTypesItem};
constexpr UvraEntry kFormatsEnum{Fn<CFS, &CFS::MemberNewEnum>, &kMin0, &kNoParams, kTypesAny};
constexpr Row kFormatsRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kEntriesParent},
    {u"Count", &kFormatsCount},
    {u"Item", &kFormatsItem, nullptr, kUvraKindMethod},
    {u"_NewEnum", &kFormatsEnum, nullptr, kUvraKindMethod},
};
constexpr IID kFormatsIid{0x5A9F3C62, 0xB147, 0x4E0D, {0x9B, 0x7E, 0x24, 0xC5, 0x0D, 0x83, 0x6F, 0xA8}};

constexpr UvraEntry kEntriesFormats{Fn<CE, &CE::MemberGetContentFormats>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kEntriesCount{Fn<CE, &CE::MemberGetCount>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kEntriesItem{Fn<CE, &CE::MemberItem>, &kMin1, &kOneArg, kTypesItem};
constexpr UvraEntry kEntriesEnum{Fn<CE, &CE::MemberNewEnum>, &kMin0, &kNoParams, kTypesAny};
constexpr Row kEntriesRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
    {u"ContentFormats", &kEntriesFormats},
    {u"Count", &kEntriesCount},
    {u"Item", &kEntriesItem, nullptr, kUvraKindMethod},
    {u"_NewEnum", &kEntriesEnum, nullptr, kUvraKindMethod},
};

using CEN = CContentEntry;
constexpr UvraEntry kEntryString{Fn<CEN, &CEN::MemberGetString>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kEntryPage{Fn<CEN, &CEN::MemberGetPageNumber>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kEntryLevel{Fn<CEN, &CEN::MemberGetLevel>, &kMin0, &kNoParams, kTypesLong};
constexpr Row kEntryRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
    {u"String", &kEntryString},
    {u"PageNumber", &kEntryPage},
    {u"Level", &kEntryLevel},
};
constexpr IID kEntryIid{0x3F6D0B27, 0xA941, 0x4C58, {0x86, 0x1E, 0x5B, 0xD2, 0x07, 0xC9, 0x34, 0xA1}};
constexpr IID kEntriesIid{0x8E4B1F39, 0x3C05, 0x4A7E, {0xB3, 0x92, 0x5D, 0x17, 0xE8, 0x40, 0xC6, 0x2B}};

}  // namespace

const UvraClassInfo& ContentEntriesClassInfo() { return ClassTable<kEntriesRows, kEntriesIid>::info; }
const UvraClassInfo& ContentEntryClassInfo() { return ClassTable<kEntryRows, kEntryIid>::info; }
const UvraClassInfo& ContentFormatsClassInfo() { return ClassTable<kFormatsRows, kFormatsIid>::info; }
const UvraClassInfo& ContentFormatClassInfo() { return ClassTable<kFormatRows, kFormatIid>::info; }

}  // namespace mavo::ovmavo

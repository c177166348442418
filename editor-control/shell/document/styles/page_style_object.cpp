#include "editor-control/shell/document/styles/page_style_object.h"

#include <new>
#include <span>

#include "editor-control/attributes/page_style_forms.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/document/styles/font_setup.h"
#include "editor-control/shell/document/page_setup/page_decos.h"
#include "editor-control/shell/document/page_setup/page_setup.h"
#include "editor-control/shell/document/styles/style_collections.h"
#include "editor-control/styles/page_style_grid.h"
#include "platform/print/print_manager.h"

namespace mavo::ovmavo {

using R = DocumentPageStyleRecord;

namespace {

constexpr std::int32_t kUnset = 0x7FFFFFFF;
constexpr std::uint8_t kDoubleLeafReadsZero = 3;
constexpr std::int32_t kRelativeTabUnit = 4;
constexpr double kHundredths = 0.01;

enum class Out { kLong, kShort, kBool, kMillimetres, kTabWidth };

struct GetterRow {
  std::int32_t (*get)(const R& r);
  Out out;
};

using page_grid::BlockCount;
using page_grid::BlockPitch;

std::int32_t Byte(std::uint8_t b) { return b; }

// In the order of the member table below.
constexpr GetterRow kGetters[] = {
    {[](const R& r) { return Byte(r.PageByte6) + 1; }, Out::kShort},                           // 0 TextFlow
    {[](const R& r) { return r.LineLengthKind == 1 ? 1 : 0; }, Out::kBool},                     // 1 ColumnType
    {[](const R& r) { return r.PageWidth; }, Out::kMillimetres},                                // 2
    {[](const R& r) { return r.PageHeight; }, Out::kMillimetres},                               // 3
    {[](const R& r) { return page_grid::DeriveGrid(r).charCount; }, Out::kLong},               // 4
    {[](const R& r) { return page_grid::DeriveGrid(r).lineCount; }, Out::kLong},               // 5
    {[](const R& r) { return page_grid::DeriveGrid(r).charPitch; }, Out::kMillimetres},        // 6
    {[](const R& r) { return page_grid::DeriveGrid(r).linePitch; }, Out::kMillimetres},        // 7
    {[](const R& r) { return r.PageMargins[0]; }, Out::kMillimetres},                           // 8 Top
    {[](const R& r) { return r.PageMargins[1]; }, Out::kMillimetres},                           // 9 Bottom
    {[](const R& r) { return r.PageMargins[2]; }, Out::kMillimetres},                           // 10 Left
    {[](const R& r) { return r.PageMargins[3]; }, Out::kMillimetres},                           // 11 Right
    {[](const R& r) { return r.PageMargins[4]; }, Out::kMillimetres},                           // 12 Center
    {[](const R& r) { return r.PageByte3 == kDoubleLeafReadsZero ? 0 : Byte(r.PageByte3); }, Out::kShort},  // 13
    {[](const R& r) { return Byte(r.PageByte5) + 1; }, Out::kShort},                            // 14 StartPage
    {[](const R& r) { return Byte(r.PageSwitch); }, Out::kBool},                                // 15 SpreadPrint
    {[](const R& r) { return Byte(r.Justification); }, Out::kBool},                             // 16
    {[](const R& r) { return Byte(r.Wordwrap); }, Out::kBool},                                  // 17
    {[](const R& r) { return Byte(r.Hyphnation); }, Out::kBool},                                // 18
    {[](const R& r) { return Byte(r.Abhesion); }, Out::kBool},                                  // 19
    {[](const R& r) { return Byte(r.JESpace); }, Out::kBool},                                   // 20
    {[](const R& r) { return Byte(r.ForbiddenMode); }, Out::kBool},                             // 21
    {[](const R& r) { return Byte(r.HangingMode); }, Out::kBool},                               // 22
    {[](const R& r) { return Byte(r.ExtByte4); }, Out::kBool},                                  // 23 ParenOverlap
    {[](const R& r) { return r.HyphnationMargin; }, Out::kMillimetres},                         // 24
    {[](const R& r) { return r.PackingMode != 0 ? 1 : 0; }, Out::kBool},                        // 25
    {[](const R& r) { return Byte(r.BasePosition); }, Out::kShort},                             // 26
    {[](const R& r) { return r.TabPairValue; }, Out::kTabWidth},                                // 27 TabWidth
    {[](const R& r) { return r.TabPairKind != 0 ? 0 : kRelativeTabUnit; }, Out::kShort},       // 28 TabUnit
    {[](const R& r) { return Byte(r.PageByte9); }, Out::kBool},                                 // 29 AutoExpand
    {[](const R& r) { return r.PageSeries[0]; }, Out::kMillimetres},                            // 30
    {[](const R& r) { return Byte(r.PageByte7); }, Out::kShort},                                // 31 BlockColumnLine
    {[](const R& r) { return r.PageValue7; }, Out::kMillimetres},                               // 32 Block2CharGap
    {[](const R& r) { return r.PageValue8; }, Out::kMillimetres},                               // 33 Block3CharGap
    {[](const R& r) { return BlockPitch(r, 2); }, Out::kMillimetres},                           // 34
    {[](const R& r) { return BlockPitch(r, 3); }, Out::kMillimetres},                           // 35
    {[](const R& r) { return BlockCount(r, 2); }, Out::kLong},                                  // 36
    {[](const R& r) { return BlockCount(r, 3); }, Out::kLong},                                  // 37
};

double Millimetres(std::int32_t v) { return (v == kUnset ? 0 : v) * kHundredths; }

}  // namespace

CPageStyle::CPageStyle(const CVantorControl& control)
    : CDocumentChild(&PageStyleClassInfo(), control), record_(std::make_unique<PageStyleRecord>()) {
  try {
    font_ = new CFontSetup(control, this);
    decos_ = new CPageDecos(control, this);
  } catch (const std::bad_alloc&) {
    if (font_) font_->ExternalRelease();
    throw;
  }
}

CPageStyle::~CPageStyle() {
  font_->DetachOwner();
  font_->ExternalRelease();
  decos_->DetachOwner();
  decos_->ExternalRelease();
}

void CPageStyle::Load(const PageStyleRecord& record, std::uint16_t key) {
  *record_ = record;
  key_ = key;
  ReloadChildren();
}

void CPageStyle::LoadRecordOnly(const PageStyleRecord& record) {
  *record_ = record;
  ReloadChildren();
}

PageStyleRecord& CPageStyle::MakeFileRecord() {
  if (!fileRecord_) fileRecord_ = std::make_unique<PageStyleRecord>(*record_);
  return *fileRecord_;
}

bool CPageStyle::Effective(R& out) const {
  const CStyleTable* styles = DocumentStyleTable(*this);
  if (!styles || !styles->GetDocumentPageStyle(out)) return false;
  ApplyPageStyleToDocumentForm(*record_, out);
  return true;
}

void CPageStyle::ReloadChildren() {
  font_->LoadFrom(record_->Attrs);
  decos_->LoadFromRecord(record_->Decorations, record_->PageMargins[0], record_->PageMargins[1],
                         record_->PageMargins[2]);
}

template <int Row>
void CPageStyle::MemberGetRow(Args&, Value& result) {
  auto r = std::make_unique<R>();
  if (!Effective(*r)) return;
  const std::int32_t v = kGetters[Row].get(*r);
  switch (kGetters[Row].out) {
    case Out::kLong:
      return result.SetLong(v);
    case Out::kShort:
      return result.SetShort(static_cast<std::int16_t>(v));
    case Out::kBool:
      result.SetBool(v != 0);
      return;
    case Out::kMillimetres:
      return result.SetDouble(Millimetres(v));
    case Out::kTabWidth:
      return result.SetDouble(r->TabPairKind == 1 ? v * kHundredths : v);
  }
}

void CPageStyle::MemberGetFont(Args&, Value& result) { panes::SetObjectResult(result, *font_); }
void CPageStyle::MemberGetPageDecos(Args&, Value& result) { panes::SetObjectResult(result, *decos_); }
void CPageStyle::MemberGetStyleId(Args&, Value& result) { result.SetShort(static_cast<std::int16_t>(key_)); }
void CPageStyle::MemberGetStyleName(Args&, Value& result) { panes::SetText(result, name_); }

void CPageStyle::MemberGetPaperName(Args&, Value& result) {
  platform::PaperInfo info;
  // an unreadable printer block leaves the paper info at its defaults
  static_cast<void>(platform::GetPaperInfo(
      std::span<const std::uint8_t, platform::kPaperBlockSize>(record_->PrinterBlock), info));
  panes::SetText(result, info.paperName);
}

namespace {

using namespace platform;
using namespace children;
using PS = CPageStyle;

template <int K>
constexpr UvraEntry kGet{Fn<PS, &PS::MemberGetRow<K>>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kFont{Fn<PS, &PS::MemberGetFont>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kDecos{Fn<PS, &PS::MemberGetPageDecos>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kStyleId{Fn<PS, &PS::MemberGetStyleId>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kStyleName{Fn<PS, &PS::MemberGetStyleName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kPaperName{Fn<PS, &PS::MemberGetPaperName>, &kMin0, &kNoParams, kTypesString};

constexpr Row kRows[] = {
    {u"Font", &kFont},
    {u"PageDecos", &kDecos},
    {u"styleID", &kStyleId},
    {u"StyleName", &kStyleName},
    {u"PaperName", &kPaperName},
    {u"TextFlow", &kGet<0>},
    {u"ColumnType", &kGet<1>},
    {u"PaperWidth", &kGet<2>},
    {u"PaperHeight", &kGet<3>},
    {u"CharCount", &kGet<4>},
    {u"LineCount", &kGet<5>},
    {u"CharPitch", &kGet<6>},
    {u"LinePitch", &kGet<7>},
    {u"TopMargin", &kGet<8>},
    {u"BottomMargin", &kGet<9>},
    {u"LeftMargin", &kGet<10>},
    {u"RightMargin", &kGet<11>},
    {u"CenterMargin", &kGet<12>},
    {u"DoublePrint", &kGet<13>},
    {u"StartPage", &kGet<14>},
    {u"SpreadPrint", &kGet<15>},
    {u"Justification", &kGet<16>},
    {u"Wordwrap", &kGet<17>},
    {u"Hyphenation", &kGet<18>},
    {u"Abhesion", &kGet<19>},
    {u"JESpace", &kGet<20>},
    {u"ForbiddenMode", &kGet<21>},
    {u"HangingMode", &kGet<22>},
    {u"ParenOverlap", &kGet<23>},
    {u"HyphenationMargin", &kGet<24>},
    {u"PackingMode", &kGet<25>},
    {u"BasePosition", &kGet<26>},
    {u"TabWidth", &kGet<27>},
    {u"TabUnit", &kGet<28>},
    {u"AutoExpand", &kGet<29>},
    {u"BlockColumnGap", &kGet<30>},
    {u"BlockColumnLine", &kGet<31>},
    {u"Block2CharGap", &kGet<32>},
    {u"Block3CharGap", &kGet<33>},
    {u"Block2CharPitch", &kGet<34>},
    {u"Block3CharPitch", &kGet<35>},
    {u"Block2CharCount", &kGet<36>},
    {u"Block3CharCount", &kGet<37>},
};
constexpr IID kIid{0x4C6E1A93, 0x57D2, 0x4B8F, {0xA1, 0x3C, 0x92, 0x0E, 0x6B, 0xD4, 0x18, 0x75}};

}  // namespace

const UvraClassInfo& PageStyleClassInfo() { return children::ClassTable<kRows, kIid>::info; }

}  // namespace mavo::ovmavo

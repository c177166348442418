// The document's page layout between the held settings records and the
// document page style.

#include <algorithm>
#include <span>
#include <string>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/oldformat/chain_document_settings.h"
#include "editor-control/docfile/oldformat/header_footer_records.h"
#include "editor-control/docfile/oldformat/old_document_side.h"
#include "editor-control/docfile/oldformat/page_style_records.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/model/document_model.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

namespace id {
constexpr std::uint16_t kPaper = 0x3061;
constexpr std::uint16_t kFormat = 0x3062;
constexpr std::uint16_t kDivision = 0x306B;
constexpr std::uint16_t kGutter = 0x306C;
constexpr std::uint16_t kLineBreaks = 0x3081;
constexpr std::uint16_t kSizes = 0x30B9;
constexpr std::uint16_t kTabs = 0x30C1;
constexpr std::uint16_t kSteps = 0x30C2;
constexpr std::uint16_t kOutline = 0x3141;
constexpr std::uint16_t kSwitches = 0x3069;
constexpr std::uint16_t kPageNumberLine = 0x306A;
constexpr std::uint16_t kExtended = 0x3079;
}  // namespace id

constexpr int kLayoutRefused = -12;
constexpr int kGutterMargin = 4;
constexpr int kBottomMargin = 1;
// The division record's second flag byte and its division bits.
constexpr std::size_t kDivisionAt = 8;
constexpr std::uint8_t kNoDivision = 0;
constexpr std::uint8_t kDivisionAcross = 1;
constexpr std::uint8_t kDivisionDown = 2;
constexpr std::int32_t kStoredNone = 2;
// Line-break sets: two halves of 60 bytes and a count.
constexpr std::size_t kHalfSize = 62;
constexpr std::size_t kSetBytes = 60;
// Tabs: 32 positions, their count and the pitch.
constexpr std::size_t kTabCountAt = 32;
constexpr std::size_t kTabPitchAt = 33;
constexpr std::int32_t kTabStops = 32;
constexpr std::int32_t kDefaultTabPitch = 4;
// The last stop, 32 pitches on, must fit its byte.
constexpr std::int32_t kMostTabPitch = 8;
constexpr std::uint8_t kUnsetTabKind = 255;
// Outline: mode, seven rank entries, eight indent bytes (rank r at 8 - r).
constexpr std::size_t kOutlineModeAt = 0;
constexpr std::size_t kOutlineEntriesAt = 2;
constexpr std::size_t kOutlineIndentsAt = 16;
constexpr std::size_t kOutlineLevelAt = 24;
// A level value v shows the ranks up to 8 - v.
constexpr std::int32_t kLevelBase = 8;
constexpr int kRanks = 7;
constexpr std::size_t kStepCountAt = 12;
constexpr std::size_t kSteps = 12;
// The default sizes written: of the size kinds 0, 1, 2.
constexpr std::int32_t kWrittenSizes[] = {135, 102, 169};

std::u16string SetText(std::span<const std::uint8_t> raw) {
  const auto zero = std::find(raw.begin(), raw.end(), std::uint8_t{0});
  return platform::AnsiToUnicode(std::string(raw.begin(), zero));
}

void PutUnits(const std::u16string& text, char16_t (&out)[kLineBreakListUnits]) {
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(kLineBreakListUnits - 1));
  std::copy_n(text.begin(), n, out);
  std::fill(out + n, out + kLineBreakListUnits, u'\0');
}

void PutSet(const char16_t (&units)[kLineBreakListUnits], std::span<std::uint8_t> raw) {
  const std::u16string text(units, std::find(units, units + kLineBreakListUnits, u'\0'));
  const std::string bytes = CutAtWholeCharacter(platform::UnicodeToAnsi(text), kSetBytes - 1);
  std::fill(raw.begin(), raw.end(), std::uint8_t{0});
  std::copy(bytes.begin(), bytes.end(), raw.begin());
}

std::int32_t Clamp8(std::int32_t v) { return std::clamp(v, 0, 255); }

// The records the document carries unread go back as its file had them.
void KeepHeldRecord(const HeldSettings& held, std::uint16_t id, OldDocumentSide& side) {
  const FixedRecord* record = held.Get(id);
  if (!record) {
    side.KeepRecord(id, {});
    return;
  }
  std::vector<std::uint8_t> bytes(GetFixedLayout(record->Id()).size);
  bytes.resize(record->Encode(bytes.data()));
  side.KeepRecord(id, bytes);
}

// The kept record, else the one a document new to the older format has.
FixedRecord KeptOr(OldDocumentSide* side, std::uint16_t id, FixedRecord fallback) {
  std::vector<std::uint8_t> bytes;
  if (!side || !side->GetKeptRecord(id, bytes)) return fallback;
  FixedRecord kept(fallback.Id());
  return kept.Decode(bytes.data(), bytes.size()) != 0 ? kept : fallback;
}

}  // namespace

int CRecordCodec::ApplyDocumentLayout(bool insert) {
  CStyleTable* styles = owner_ ? owner_->GetStyleTable() : nullptr;
  if (!styles) return kCodecUnsupported;
  DocumentPageStyleRecord doc = styles->DocumentPageStyle();
  OldLayoutContext context;
  context.sizes = SizeDefaultsOf(*this);
  context.fonts = &fonts_;
  const FixedRecord* paper = held_.Get(id::kPaper);
  const FixedRecord* format = held_.Get(id::kFormat);
  if (paper && format) {
    if (const int read = ReadOldDocumentLayout(*paper, *format, context, doc); read != 1) return read;
  }
  if (const FixedRecord* gutter = held_.Get(id::kGutter)) {
    doc.PageMargins[kGutterMargin] = ReadRecordLength(gutter->Value(0));
  }
  if (const FixedRecord* division = held_.Get(id::kDivision)) {
    const std::int32_t stored = division->Value(kDivisionAt, 0);
    doc.PageByte3 = stored == 0 ? kDivisionAcross : stored == 1 ? kDivisionDown : kNoDivision;
  }
  const FixedRecord* headerHead = nullptr;
  const FixedRecord* headerTexts = nullptr;
  const FixedRecord* footerHead = nullptr;
  const FixedRecord* footerTexts = nullptr;
  if (held_.GetCharSetGroup(false, headerHead, headerTexts) && held_.GetCharSetGroup(true, footerHead, footerTexts)) {
    if (!styles->TextStores()) return kCodecUnsupported;
    HeaderBlock header;
    HeaderBlock footer;
    ReadHeaderGroup(*headerHead, headerTexts, header);
    ReadHeaderGroup(*footerHead, footerTexts, footer);
    if (const int read = ReadHeaderFooterDecorations(header, footer, doc.PageMargins[kBottomMargin],
                                                     ReadRecordCharSize(context.sizes.other), doc.Decorations,
                                                     *styles->TextStores(), &fonts_);
        read != 1) {
      return read;
    }
    if (const int made = MakeHeaderFooterFields(doc.Decorations, *styles->TextStores(), side_); made != 1) return made;
  }
  if (side_) KeepHeldRecord(held_, id::kSwitches, *side_);
  if (!insert && side_) {
    KeepHeldRecord(held_, id::kPageNumberLine, *side_);
    KeepHeldRecord(held_, id::kExtended, *side_);
  }
  if (!insert) {
    if (const FixedRecord* sets = held_.Get(id::kLineBreaks)) {
      PutUnits(SetText(sets->Raw(0)), doc.LineStartForbidden);
      doc.HeadForbidCharCount = static_cast<std::uint8_t>(Clamp8(sets->Value(kSetBytes)));
      PutUnits(SetText(sets->Raw(kHalfSize)), doc.LineEndForbidden);
      doc.TailForbidCharCount = static_cast<std::uint8_t>(Clamp8(sets->Value(kHalfSize + kSetBytes)));
    }
    if (const FixedRecord* tabs = held_.Get(id::kTabs)) {
      // The stops themselves follow from the pitch.
      doc.TabKinds.fill(kUnsetTabKind);
      doc.TabPositions.fill(kUnsetInt);
      doc.TabPairValue = tabs->Value(kTabPitchAt);
    }
    if (const FixedRecord* outline = held_.Get(id::kOutline)) {
      const std::int32_t level = outline->Value(kOutlineLevelAt);
      if (level != 0 && side_) side_->SetRankDisplayLevel(kLevelBase - level);
      if (outline->Value(kOutlineModeAt) == 0) {
        const std::int32_t indent = outline->Raw(kOutlineIndentsAt)[0];
        doc.IndentKind = 0;
        doc.IndentHead = doc.IndentHeadShiftPos = indent;
        doc.IndentEnd = doc.IndentEndShiftPos = 0;
      }
    }
  }
  return styles->SetDocumentPageStyle(doc, true) == 1 ? kCodecOk : kLayoutRefused;
}

int CRecordCodec::CollectDocumentLayout() {
  CStyleTable* styles = owner_ ? owner_->GetStyleTable() : nullptr;
  if (!styles) return kCodecUnsupported;
  const DocumentPageStyleRecord& doc = styles->DocumentPageStyle();
  OldLayoutContext context;
  context.sizes = SizeDefaultsOf(*this);
  context.fonts = &fonts_;
  FixedRecord paper(FixedLayoutId::kPaper3061);
  FixedRecord format(FixedLayoutId::kPageFormat3062);
  if (const int made = WriteOldDocumentLayout(doc, context, paper, format); made != 1) return made;

  // Every value below is a field of its record's layout.
  FixedRecord gutter(FixedLayoutId::kSettings306C);
  const std::int32_t gutterLength = doc.PageMargins[kGutterMargin] == kUnsetInt ? 0 : doc.PageMargins[kGutterMargin];
  gutter.Put(0, WriteRecordLength(gutterLength));

  FixedRecord division(FixedLayoutId::kSettings306B);
  const bool vertical = doc.PageByte6 == 1;
  std::int32_t stored = kStoredNone;
  if (doc.PageByte3 == kDivisionAcross) stored = vertical ? 1 : 0;
  if (doc.PageByte3 == kDivisionDown) stored = vertical ? 0 : 1;
  division.Put(kDivisionAt, stored, 0);

  FixedRecord sets(FixedLayoutId::kLineBreakSets3081);
  PutSet(doc.LineStartForbidden, sets.Raw(0));
  sets.Put(kSetBytes, doc.HeadForbidCharCount);
  PutSet(doc.LineEndForbidden, sets.Raw(kHalfSize));
  sets.Put(kHalfSize + kSetBytes, doc.TailForbidCharCount);

  FixedRecord sizes(FixedLayoutId::kLinePitches30B9);
  for (std::size_t i = 0; i < std::size(kWrittenSizes); ++i) sizes.Put(2 * i, kWrittenSizes[i]);

  const std::int32_t pitch =
      doc.TabPairValue < 1 || doc.TabPairValue > kMostTabPitch ? kDefaultTabPitch : doc.TabPairValue;
  FixedRecord tabs(FixedLayoutId::kPositions30C1);
  std::uint8_t stops[kTabStops] = {};
  TabStopsOfPitch(static_cast<std::uint8_t>(pitch), stops);
  std::copy(std::begin(stops), std::end(stops), tabs.Raw(0).begin());
  tabs.Put(kTabCountAt, kTabStops);
  tabs.Put(kTabPitchAt, pitch);

  // The rank formats' indents; missing steps go on by the tab pitch.
  FixedRecord outline(FixedLayoutId::kSettings3141);
  FixedRecord steps(FixedLayoutId::kPositions30C2);
  auto indents = outline.Raw(kOutlineIndentsAt);
  indents[0] = static_cast<std::uint8_t>(Clamp8(doc.IndentHead == kUnsetInt ? 0 : doc.IndentHead));
  auto stepBytes = steps.Raw(0);
  std::int32_t last = 0;
  for (std::size_t i = 0; i < kSteps; ++i) {
    std::int32_t step = last + pitch;
    if (i < static_cast<std::size_t>(kRanks)) {
      const int rank = static_cast<int>(i) + 1;
      const StyleFormatRecord* format = styles->GetStyleFormatRecord(CStyleTable::RankFormatKey(rank));
      const bool set = format && format->IndentHead != kUnsetInt;
      if (set) step = std::max(format->IndentHead, last + 1);
      indents[static_cast<std::size_t>(8 - rank)] = static_cast<std::uint8_t>(Clamp8(set ? format->IndentHead : 0));
      outline.Put(kOutlineEntriesAt + 2 * i, set ? 1 : 0);
    }
    stepBytes[i] = static_cast<std::uint8_t>(Clamp8(step - 1));
    last = step;
  }
  steps.Put(kStepCountAt, static_cast<std::int32_t>(kSteps));
  const std::int32_t shown = side_ ? side_->RankDisplayLevel() : -1;
  outline.Put(kOutlineLevelAt, shown >= 0 ? kLevelBase - shown : 0);

  if (!styles->TextStores()) return kCodecUnsupported;
  HeaderBlock header;
  HeaderBlock footer;
  if (const int made = MakeHeaderFooterBlocks(doc.Decorations, *styles->TextStores(), header, footer); made != 1) {
    return made;
  }
  FixedRecord headerHead(FixedLayoutId::kCharSetHead3071);
  FixedRecord headerTexts(FixedLayoutId::kCharSetStrings3072);
  FixedRecord footerHead(FixedLayoutId::kCharSetHead3071);
  FixedRecord footerTexts(FixedLayoutId::kCharSetStrings3072);
  WriteHeaderGroup(header, headerHead, headerTexts);
  WriteHeaderGroup(footer, footerHead, footerTexts);

  const bool held = held_.SetCharSetGroup(false, headerHead, &headerTexts) &&
                    held_.SetCharSetGroup(true, footerHead, &footerTexts) && held_.Set(id::kPaper, paper) && held_.Set(id::kFormat, format) && held_.Set(id::kGutter, gutter) &&
                    held_.Set(id::kDivision, division) && held_.Set(id::kLineBreaks, sets) &&
                    held_.Set(id::kSizes, sizes) && held_.Set(id::kTabs, tabs) && held_.Set(id::kSteps, steps) &&
                    held_.Set(id::kOutline, outline) &&
                    held_.Set(id::kSwitches, KeptOr(side_, id::kSwitches, DefaultSwitchesRecord())) &&
                    held_.Set(id::kPageNumberLine,
                              KeptOr(side_, id::kPageNumberLine, FixedRecord(FixedLayoutId::kSettings306A))) &&
                    (UsesVersion3Layouts() ||
                     held_.Set(id::kExtended, KeptOr(side_, id::kExtended, DefaultExtendedRecord())));
  return held ? kCodecOk : kCodecCannotWrite;
}

}  // namespace mavo::ovmavo::oldformat

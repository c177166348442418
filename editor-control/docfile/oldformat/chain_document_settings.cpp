/*
 * Builds the settings records of a chain document and hands them to a HeldSettings. The paper and
 * page format records are copied out of the head frame's text layout block, the tab record may
 * come from the outer document, and the others hold fixed defaults. FillChainDocumentSettings
 * drives all of this and stores the records one by one, stopping at the first that cannot be held.
 */
#include "editor-control/docfile/oldformat/chain_document_settings.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/held_settings.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::uint16_t kPaper = 0x3061;
constexpr std::uint16_t kFormat = 0x3062;
constexpr std::uint16_t kSettings = 0x3069;
constexpr std::uint16_t kExtended = 0x3079;
constexpr std::uint16_t kLineBreaks = 0x3081;
constexpr std::uint16_t kSizes = 0x30B9;
constexpr std::uint16_t kTabs = 0x30C1;
constexpr std::uint16_t kSteps = 0x30C2;
constexpr std::uint16_t kRanks = 0x3141;

constexpr std::int32_t kSettingsValues[] = {1, 1, 10000, 1};
constexpr std::int32_t kGroupValue = 800;
constexpr std::int32_t kGroupPair[2] = {3, 2};
constexpr std::int32_t kSizePresets[] = {135, 102, 169};
constexpr std::int32_t kExtendedEntry[] = {0, 135, 8, 8, 8, 8, 2, 2, 2, 2, 78, 0};
constexpr std::int32_t kLineBreakLevel = 2;
constexpr std::uint8_t kPitch = 8;
constexpr std::size_t kTabCount = 32;
constexpr std::size_t kStepCount = 12;

// Only these two format codes get the 0x3079 record; for others it is not set at all.
bool ExtendedBlockGoes(int formatCode) { return formatCode == 4 || formatCode == 9; }

// The head frame's block: the paper part as the paper record, the rest as
// the page format record, whose blocks lie 16 bytes earlier up to the
// size block's pair and 12 bytes earlier from the fonts on.
void CopyPageLayout(const FixedRecord& frame, std::size_t at, FixedRecord& paper, FixedRecord& format) {
  // These bits share the word at offset 0, so each is copied by itself and the other bits of that
  // word are left alone.
  for (const std::uint8_t bit : {std::uint8_t{0}, std::uint8_t{4}, std::uint8_t{5}}) {
    paper.Put(0, frame.Value(at, bit), bit);
  }
  for (std::size_t i = 2; i < 14; i += 2) paper.Put(i, frame.Value(at + i));
  for (std::size_t i = 0; i < 16; i += 2) format.Put(i, frame.Value(at + 16 + i));
  format.Put(16, frame.Value(at + 32, 0), 0);
  format.Put(16, frame.Value(at + 32, 1), 1);
  for (std::size_t i = 18; i < 24; i += 2) format.Put(i, frame.Value(at + 16 + i));
  // The shift drops from 16 to 12 here: format offset 22 comes from at + 38, and offset 28 from at
  // + 40. Format bytes 24 to 27 have no source in the frame and keep what the new record holds.
  for (std::size_t i = 28; i < 44; i += 2) format.Put(i, frame.Value(at + 12 + i));
  for (std::uint8_t bit = 0; bit < 4; ++bit) format.Put(44, frame.Value(at + 56, bit), bit);
}

// Clears the whole field first and copies at most size - 1 bytes, so the text ends in a zero even
// when it is cut. The field must have at least one byte.
void PutText(const char16_t* text, std::span<std::uint8_t> raw) {
  const std::string bytes = platform::UnicodeToAnsi(text);
  std::fill(raw.begin(), raw.end(), std::uint8_t{0});
  std::copy_n(bytes.begin(), std::min(bytes.size(), raw.size() - 1), raw.begin());
}

}  // namespace

FixedRecord DefaultSwitchesRecord() {
  FixedRecord settings(FixedLayoutId::kSettings3069);
  // The values go in as 16-bit words at offsets 0, 2, 4 and 6.
  for (std::size_t i = 0; i < std::size(kSettingsValues); ++i) {
    settings.Put(2 * i, kSettingsValues[i]);
  }
  return settings;
}

FixedRecord DefaultExtendedRecord() {
  FixedRecord extended(FixedLayoutId::kSettings3079);
  // Nine identical entries of twelve 16-bit words, 24 bytes apart. The 78 at index 10 of entry 2,
  // for example, lands at 48 + 20 = 68.
  for (std::size_t entry = 0; entry < 9; ++entry) {
    for (std::size_t i = 0; i < std::size(kExtendedEntry); ++i) {
      extended.Put(24 * entry + 2 * i, kExtendedEntry[i]);
    }
  }
  return extended;
}

bool FillChainDocumentSettings(const FixedRecord& headFrame, std::size_t at, int formatCode,
                               const FixedRecord* outerTabs, HeldSettings& held) {
  FixedRecord paper(FixedLayoutId::kPaper3061);
  FixedRecord format(FixedLayoutId::kPageFormat3062);
  CopyPageLayout(headFrame, at, paper, format);

  const FixedRecord settings = DefaultSwitchesRecord();
  FixedRecord group(FixedLayoutId::kCharSetHead3071);
  group.Put(0, kGroupValue);
  // The four words at offsets 2, 4, 6 and 8 each take the pair as two bit fields, starting at bits
  // 0 and 2. The finished record later serves both character set groups.
  for (std::size_t i = 0; i < 4; ++i) {
    group.Put(2 + 2 * i, kGroupPair[0], 0);
    group.Put(2 + 2 * i, kGroupPair[1], 2);
  }
  FixedRecord breaks(FixedLayoutId::kLineBreakSets3081);
  // Each set is a text field followed by its level word: text at 0 with the level at 60, then text
  // at 62 with the level at 122.
  PutText(kChainNoLineStart, breaks.Raw(0));
  breaks.Put(60, kLineBreakLevel);
  PutText(kChainNoLineEnd, breaks.Raw(62));
  breaks.Put(122, kLineBreakLevel);
  FixedRecord sizes(FixedLayoutId::kLinePitches30B9);
  for (std::size_t i = 0; i < std::size(kSizePresets); ++i) sizes.Put(2 * i, kSizePresets[i]);
  FixedRecord tabs(FixedLayoutId::kPositions30C1);
  // The layout is checked before copying, so an outer record of another kind falls back to the
  // defaults instead of being stored under the tab number.
  if (outerTabs && outerTabs->Id() == FixedLayoutId::kPositions30C1) {
    tabs = *outerTabs;
  } else {
    auto raw = tabs.Raw(0);
    // Positions are single bytes, and the last, 31 * 8 = 248, still fits. The count and the pitch
    // follow directly at offsets 32 and 33.
    for (std::size_t i = 0; i < kTabCount; ++i) raw[i] = static_cast<std::uint8_t>(i * kPitch);
    tabs.Put(32, static_cast<std::int32_t>(kTabCount));
    tabs.Put(33, kPitch);
  }
  FixedRecord steps(FixedLayoutId::kPositions30C2);
  auto stepBytes = steps.Raw(0);
  for (std::size_t i = 0; i < kStepCount; ++i) stepBytes[i] = static_cast<std::uint8_t>(i * kPitch);
  steps.Put(12, kPitch);
  const FixedRecord ranks(FixedLayoutId::kSettings3141);

  // The first failure ends the chain, and records set before it stay in held. A caller that gets
  // false therefore has a partly filled set.
  bool ok = held.Set(kPaper, paper) && held.Set(kFormat, format) && held.Set(kSettings, settings) &&
            held.SetCharSetGroup(false, group, nullptr) && held.SetCharSetGroup(true, group, nullptr) &&
            held.Set(kLineBreaks, breaks) && held.Set(kSizes, sizes) && held.Set(kTabs, tabs) &&
            held.Set(kSteps, steps) && held.Set(kRanks, ranks);
  if (ok && ExtendedBlockGoes(formatCode)) {
    ok = held.Set(kExtended, DefaultExtendedRecord());
  }
  return ok;
}

}  // namespace mavo::ovmavo::oldformat

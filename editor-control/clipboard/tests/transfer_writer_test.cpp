#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editor-control/clipboard/transfer_writer.h"

namespace mavo::ovmavo {
namespace {

// One text per part; deletions and blanks change it, fragments are kept.
class TextsAccess final : public TransferTextAccess {
 public:
  bool ReadSpan(const TransferSpan& s, std::u16string& out) override {
    out = texts[s.part].substr(static_cast<std::size_t>(s.start), static_cast<std::size_t>(s.end - s.start));
    return true;
  }
  bool DeleteSpan(const TransferSpan& s) override {
    deletions.push_back(s.start);
    texts[s.part].erase(static_cast<std::size_t>(s.start), static_cast<std::size_t>(s.end - s.start));
    return true;
  }
  bool BlankSpan(const TransferSpan& s) override {
    for (std::int32_t i = s.start; i < s.end; ++i) texts[s.part][static_cast<std::size_t>(i)] = u' ';
    return true;
  }
  void SetFragment(std::u16string text, int unit) override {
    fragment = std::move(text);
    fragmentUnit = unit;
  }
  bool CorrectionMode() override { return correction; }

  std::map<std::uint16_t, std::u16string> texts;
  std::vector<std::int32_t> deletions;
  std::u16string fragment;
  int fragmentUnit = -1;
  bool correction = false;
};

TransferRangeSpans Range(int unit, std::int32_t start, std::int32_t end) { return {unit, {{0, start, end}}}; }

TEST(TransferWriterTest, CopyCutAndClearOfOneRange) {
  TextsAccess access;
  access.texts[0] = u"abcdef";
  CTransferWriter writer(access);
  EXPECT_EQ(writer.TransferRange(Range(0, 1, 3), transfer::kCopy), 1);
  EXPECT_EQ(access.fragment, u"bc");
  EXPECT_EQ(access.texts[0], u"abcdef");
  EXPECT_EQ(writer.TransferRange(Range(0, 1, 3), transfer::kCut), 1);
  EXPECT_EQ(access.texts[0], u"adef");
  access.fragment.clear();
  EXPECT_EQ(writer.TransferRange(Range(0, 0, 1), transfer::kClear), 1);
  EXPECT_EQ(access.texts[0], u"def");
  EXPECT_TRUE(access.fragment.empty()) << "a clear leaves the clipboard alone";
  // Nothing to transfer, and correction mode takes character units only.
  EXPECT_EQ(writer.TransferRange(Range(0, 2, 2), transfer::kCopy), transfer::kNothing);
  EXPECT_EQ(writer.TransferRange(Range(0, -1, 2), transfer::kCut), transfer::kNothing);
  access.correction = true;
  EXPECT_EQ(writer.TransferRange(Range(2, 0, 2), transfer::kCopy), transfer::kCorrectionUnits);
  EXPECT_EQ(writer.TransferRange(Range(1, 0, 2), transfer::kCopy), 1);
}

TEST(TransferWriterTest, SeveralRangesMakeOneFragmentAndGoLastFirst) {
  TextsAccess access;
  access.texts[0] = u"ab\ncd\nef";
  CTransferWriter writer(access);
  const std::vector<TransferRangeSpans> lines = {Range(2, 0, 2), Range(2, 6, 8)};
  EXPECT_EQ(writer.TransferRanges(lines, transfer::kCopy), 1);
  EXPECT_EQ(access.fragment, u"ab\nef\n") << "line ranges keep their lines apart";
  EXPECT_EQ(access.fragmentUnit, transfer::kLineUnit);
  const std::vector<TransferRangeSpans> chars = {Range(0, 0, 1), Range(0, 3, 4)};
  EXPECT_EQ(writer.TransferRanges(chars, transfer::kCut), 1);
  EXPECT_EQ(access.fragment, u"ac");
  EXPECT_EQ(access.deletions, (std::vector<std::int32_t>{3, 0}));
  EXPECT_EQ(access.texts[0], u"b\nd\nef");
}

TEST(TransferWriterTest, BlocksCopyByLinesAndClearWithBlanksByKind) {
  TextsAccess access;
  access.texts[0] = u"abcd\nefgh";
  CTransferWriter writer(access);
  const TransferRangeSpans block{transfer::kBlockUnit, {{0, 1, 3}, {0, 6, 8}}};
  EXPECT_EQ(writer.CheckBlockRange(block), 1);
  EXPECT_EQ(writer.CopyBlock(block), 1);
  EXPECT_EQ(access.fragment, u"bc\nfg\n");
  CTransferText clearer(access);
  EXPECT_EQ(clearer.ClearBlock(Range(0, 0, 2), 3), transfer::kInconsistent) << "only blocks";
  for (int kind : {5, 6}) {
    EXPECT_EQ(clearer.ClearBlock(block, kind), 1);
    EXPECT_EQ(access.texts[0], u"abcd\nefgh") << kind << " keeps the text";
  }
  EXPECT_EQ(clearer.ClearBlock(block, 4), 1);
  EXPECT_EQ(access.texts[0], u"a  d\ne  h");
}

TEST(TransferWriterTest, TransferCodesMapToTheControlsNumbersByKind) {
  const struct {
    std::int32_t code;
    int kind;
    std::int32_t result;
  } cases[] = {
      {1, 1, 0},
      {-98, 2, 0},
      {-7, 3, 0x0101000A},
      {-92, 3, 0},
      {-92, 5, 0},
      {-92, 1, 0x0101015E},
      {-92, 4, 0x0101015E},
      {-90, 1, 0x01010001},
      {-90, 9, 0x01010001},
      {-97, 1, 0x01010130},
      {-97, 2, 0x01010163},
      {-97, 4, 0x01012266},
      {-97, 0, 0x01010001},
      {-121, 3, 0x01010193},
      {-114, 5, 0x0101226C},
      {-99, 1, 0x01010132},
      {-19, 1, 0x01010001},
      {-146, 7, 0x01012726},
  };
  for (const auto& c : cases) EXPECT_EQ(MapTransferError(c.code, c.kind), c.result) << c.code << " " << c.kind;
}

}  // namespace
}  // namespace mavo::ovmavo

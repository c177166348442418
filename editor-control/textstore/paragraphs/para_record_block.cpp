/*
 * Finds, reads and edits a paragraph's record block, where records of code, length and data stand
 * in ascending code order between a head and a trailer that both carry the block's length. Locate
 * or AttachAt checks and binds a block, and the record calls work on that bound position and
 * length. Reads copy the block into a vector and walk it, while writes change the store first and
 * then patch both lengths. Run text is stored as pairs of unit and repeat, which EncodeRuns builds
 * and ReadRecordWithCharAttrs expands.
 */
#include "editor-control/textstore/paragraphs/para_record_block.h"

#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/element_header.h"
#include "editor-control/textstore/paragraphs/para_props.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

#include <algorithm>

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kStandsBeforeBlock = 0x2;  // element flag: it precedes the paragraph's block
constexpr std::int32_t kMaxRunLength = 0x10000;    // a pair's repeat unit holds length - 1

// Joins two units, low one first. A value above 0x7FFFFFFF becomes -1, which the minimum check in
// AttachAt rejects.
std::int32_t Length32(char16_t low, char16_t high) {
  const std::uint32_t v = low | (static_cast<std::uint32_t>(high) << 16);
  return v > 0x7FFFFFFFu ? -1 : static_cast<std::int32_t>(v);
}

std::int32_t Value32LowFirst(const char16_t* u) {
  return static_cast<std::int32_t>(u[0] | (static_cast<std::uint32_t>(u[1]) << 16));
}

// Walks the records of a block read into units. Each step gives the code, its
// data length and the index of its code unit; false on a malformed block.
class RecordWalk {
 public:
  // Holds the vector by reference, so it must outlive the walk unchanged. endAt_ is where the
  // closing record has to start.
  explicit RecordWalk(const std::vector<char16_t>& u) : u_(u), endAt_(static_cast<std::int32_t>(u.size()) - para::kTrailerUnits) {}

  // Reads the record at the current index; false when it does not fit.
  bool Read(std::uint16_t& code, std::int32_t& length) const {
    if (at_ > endAt_) return false;
    code = u_[static_cast<std::size_t>(at_)];
    length = u_[static_cast<std::size_t>(at_) + 1];
    // The end code counts only at the exact closing place and with no data; met earlier, it makes
    // the block malformed.
    if (code == para::kEndCode) return at_ == endAt_ && length == 0;
    return at_ + 2 + length <= endAt_;
  }
  void Next(std::int32_t length) { at_ += 2 + length; }
  std::int32_t At() const { return at_; }
  const char16_t* Data() const { return u_.data() + at_ + 2; }

 private:
  const std::vector<char16_t>& u_;
  std::int32_t endAt_;
  std::int32_t at_ = para::kRecordsStart;
};

// Record 143's pairs after its count unit; the count never exceeds the data.
std::int32_t PairCount(const char16_t* data, std::int32_t length) {
  if (length < 1) return 0;
  // Half of the data after the count unit bounds the pairs: a count of 3 in 5 data units yields 2.
  return std::min<std::int32_t>(data[0], (length - 1) / 2);
}

std::int32_t ExpandedLength(const char16_t* data, std::int32_t length) {
  std::int32_t total = 0;
  const std::int32_t pairs = PairCount(data, length);
  // Each pair adds its repeat unit plus one, so {2, 'a', 2, 'b', 0} gives 3 + 1 = 4. A record's
  // one-unit length allows at most 32767 pairs of 65536 units, 2147418112 in all, which still fits
  // 32 bits.
  for (std::int32_t i = 0; i < pairs; ++i) total += data[2 + 2 * i] + 1;
  return total;
}

// Bits are only added: for kReverseOff, unit 0 sets 0x10 and another value sets 0x20, while
// neither bit set means the record is absent.
void SetTriState(std::uint32_t& mask, std::uint32_t offBit, char16_t unit) { mask |= unit == 0 ? offBit : offBit << 1; }

struct TriStateCode {
  std::uint16_t code;
  bool second;  // presentMask2
  std::uint32_t offBit;
};

// Records whose single data unit is kept solely as a presence bit. StoreRecord searches this table
// before its switch, so a code listed here never reaches a case there.
constexpr TriStateCode kTriStates[] = {
    {12, false, para_mask::kReverseOff},     {44, false, para_mask::kChainedLineOff},
    {45, false, para_mask::kCommentLineOff}, {50, false, para_mask::kAbhesionOff},
    {52, false, para_mask::kHyphenationOff}, {53, false, para_mask::kCode53Off},
    {54, false, para_mask::kCode54Off},      {55, true, para_mask::kCode55Off},
    {56, true, para_mask::kCode56Off},       {57, true, para_mask::kCode57Off},
    {58, true, para_mask::kForbiddenOff},    {59, true, para_mask::kHangingOff},
    {61, true, para_mask::kCode61Off},
};

// Stores one record into p: 1 stored, 0 skipped (unknown code), -1 a known
// code with a wrong length.
int StoreRecord(ParaProps& p, std::uint16_t code, std::int32_t n, const char16_t* d) {
  auto need = [n](std::int32_t expected) { return n == expected; };
  auto low = [d] { return static_cast<std::uint8_t>(d[0] & 0xFF); };
  auto s16 = [d](int i) { return static_cast<std::int16_t>(d[i]); };
  for (const TriStateCode& t : kTriStates) {
    if (t.code != code) continue;
    if (!need(1)) return -1;
    SetTriState(t.second ? p.presentMask2 : p.presentMask, t.offBit, d[0]);
    return 1;
  }
  if (code >= para::kFirstSmallText && code <= para::kLastSmallText) {
    // Only the presence of a small text is noted, bit 0 for the first code; its units are not
    // copied and its length is not checked.
    p.embeddedTextMask |= static_cast<std::uint16_t>(1u << (code - para::kFirstSmallText));
    return 1;
  }
  switch (code) {
    case 0: if (!need(1)) return -1; p.styleKey = d[0]; return 1;
    case 1: if (!need(1)) return -1; p.charSize = d[0]; return 1;
    case 2:
      if (!need(3)) return -1;
      // A leading 0 puts the length in the second unit. Otherwise it is in the third, and the
      // second decides whether the chars bit joins the spacing bit: {1, 0, 5} sets
      // kLineLengthSpacing alone with lineLength 5.
      if (d[0] == 0) {
        p.presentMask |= para_mask::kLineLengthChars;
        p.lineLength = d[1];
      } else {
        p.presentMask |= para_mask::kLineLengthSpacing;
        if (d[1] != 0) p.presentMask |= para_mask::kLineLengthChars;
        p.lineLength = d[2];
      }
      return 1;
    case 3:
      if (!need(5)) return -1;
      for (int i = 0; i < 4; ++i) p.scriptFont[i] = s16(i);
      // Eight two-bit fields, each stored one higher than its value, so 0 decodes to -1, the same
      // as cleared. With 0x0006 the first switch is 1, the second 0 and the rest -1.
      for (int i = 0; i < 8; ++i) p.scriptFontSwitch[i] = static_cast<std::int8_t>(((d[4] >> (2 * i)) & 3) - 1);
      return 1;
    case 4: if (!need(1)) return -1; p.horzRatio = s16(0); return 1;
    case 5: if (!need(1)) return -1; p.vertRatio = s16(0); return 1;
    case 6: if (!need(1)) return -1; p.slantHAngle = s16(0); return 1;
    case 8: if (!need(1)) return -1; p.boldEdge = low(); return 1;
    case 9: if (!need(1)) return -1; p.openFaceEdge = low(); return 1;
    // The field is 16 bits wide, so a stored 0xFF stays distinct from the cleared 0xFFFF.
    case 10: if (!need(1)) return -1; p.openFacePattern = low(); return 1;
    case 11: if (!need(1)) return -1; p.value11 = s16(0); return 1;
    case 13: if (!need(1)) return -1; p.underLine = low(); return 1;
    case 14: if (!need(1)) return -1; p.overLine = low(); return 1;
    case 15: if (!need(1)) return -1; p.strikeThrough = low(); return 1;
    case 16: if (!need(1)) return -1; p.charBorder = low(); return 1;
    case 17: if (!need(1)) return -1; p.pattern = s16(0); return 1;
    case 18: if (!need(1)) return -1; p.shadow = s16(0); return 1;
    case 19: if (!need(1)) return -1; p.value19 = s16(0); return 1;
    case 20: if (!need(2)) return -1; p.charColor = Value32LowFirst(d); return 1;
    case 21: if (!need(2)) return -1; p.decoColor = Value32LowFirst(d); return 1;
    case 22: if (!need(2)) return -1; p.shadowColor = Value32LowFirst(d); return 1;
    case 23: if (!need(1)) return -1; p.basePosition = low(); return 1;
    case 24:
      if (!need(2)) return -1;
      SetTriState(p.presentMask, para_mask::kBaseShiftOff, d[0]);
      p.baseShift = s16(1);
      return 1;
    case 32:
      if (!need(4)) return -1;
      p.lineSpacingType = low();
      p.lineSpacing = s16(1);
      p.lineSpacingType2 = static_cast<std::uint8_t>(d[2] & 0xFF);
      p.lineSpacing2 = s16(3);
      return 1;
    case 33: case 34: case 35: {
      if (!need(2)) return -1;
      bool flag = false;
      std::int32_t value = 0;
      UnpackFlaggedValue(d, flag, value);
      const int i = code - 33;
      // Moves two bits on for each code: 34 gives 0x400 (kTopSpaceOff) and 35 gives 0x1000
      // (kBottomSpaceOff).
      const std::uint32_t offBit = para_mask::kLineSpaceOff << (2 * i);
      p.presentMask |= flag ? offBit << 1 : offBit;
      (i == 0 ? p.lineSpace : i == 1 ? p.paraTopSpace : p.paraBottomSpace) = value;
      return 1;
    }
    case 36: if (!need(1)) return -1; p.alignment = low(); return 1;
    case 37: if (!need(1)) return -1; p.lineEndType = low(); return 1;
    case 38:
      if (!need(5)) return -1;
      SetTriState(p.presentMask, para_mask::kIndentOff, d[0]);
      for (int i = 0; i < 4; ++i) p.indent[i] = s16(i + 1);
      return 1;
    case 42: {
      if (n < 1) return -1;
      if (n == 1) {
        SetTriState(p.presentMask, para_mask::kTabsOff, d[0]);
        return 1;
      }
      const std::int32_t count = s16(1);
      // More stops than ParaProps holds, or than the record carries, is malformed.
      if (count < 0 || count > kParaMaxTabs || n != 2 + 2 * count) return -1;
      // Nothing is stored before the checks have passed, so a malformed record leaves p as it was.
      // Two stops need n = 6.
      SetTriState(p.presentMask, para_mask::kTabsOff, d[0]);
      p.tabCount = static_cast<std::int16_t>(count);
      for (std::int32_t i = 0; i < count; ++i) {
        p.tabKind[i] = static_cast<std::uint8_t>(d[2 + 2 * i] & 0xFF);
        p.tabPosition[i] = s16(3 + 2 * i);
      }
      return 1;
    }
    case 46: if (!need(1)) return -1; p.contentLine = s16(0); return 1;
    case 48: if (!need(1)) return -1; p.value48 = s16(0); return 1;
    case 49: if (!need(1)) return -1; p.value49 = s16(0); return 1;
    case 51: if (!need(1)) return -1; p.value51 = low(); return 1;
    case 60: if (!need(1)) return -1; p.value60 = low(); return 1;
    case 62:
      if (!need(3)) return -1;
      for (int i = 0; i < 3; ++i) p.value62[i] = static_cast<std::uint8_t>(d[i] & 0xFF);
      return 1;
    case 63: if (!need(1)) return -1; p.value63 = low(); return 1;
    case 64: if (!need(1)) return -1; p.value64 = low(); return 1;
    case 80:
      if (!need(2)) return -1;
      p.value80a = s16(0);
      p.value80b = s16(1);
      return 1;
    default:
      // Unknown codes are not errors: Parse steps over them and goes on with the next record.
      return 0;
  }
}

}  // namespace

void CParaRecordBlock::Unbind() {
  pos_ = -1;
  length_ = 0;
}

// Starting from pos, steps over elements flagged to stand before the block until a paragraph block
// is met, then lets AttachAt verify it. Anything else in between ends the search unbound.
int CParaRecordBlock::Locate(std::int32_t pos) {
  Unbind();
  if (!store_ || pos < 0) return 0;
  std::int32_t p = pos;
  while (p < store_->Count() - 1) {
    char16_t head[2];
    if (store_->ReadUnits(p, 2, head) != 2 || head[0] != tag::kOpen) return 0;
    if (head[1] == tag::kParagraphBlockKind) return AttachAt(p);
    if (head[1] != tag::kElementKind) return 0;
    ElementHeader element(store_);
    if (!element.ReadAt(p) || (element.Flags() & kStandsBeforeBlock) == 0) return 0;
    const std::int32_t end = element.GetEnd();
    // An element that does not end beyond its start would keep the loop from ever moving forward.
    if (end <= p) return 0;
    p = end;
  }
  return 0;
}

int CParaRecordBlock::AttachAt(std::int32_t pos) {
  Unbind();
  if (!store_ || pos < 0) return 0;
  char16_t head[4];
  if (store_->ReadUnits(pos, 4, head) != 4 || head[0] != tag::kOpen || head[1] != tag::kParagraphBlockKind) return 0;
  const std::int32_t length = Length32(head[2], head[3]);
  // The minimum length also rules out the -1 of Length32 and keeps the trailer read behind the
  // head. The upper bound leaves at least one unit of text after the block.
  if (length < para::kEmptyBlockLength || length > store_->Count() - 1 - pos) return 0;
  char16_t tail[4];
  // Head and trailer must agree on length and kind, so a block with only one of its lengths
  // patched does not bind.
  if (store_->ReadUnits(pos + length - 4, 4, tail) != 4 || Length32(tail[0], tail[1]) != length ||
      tail[2] != tag::kParagraphBlockKind || tail[3] != tag::kTrailerEnd) {
    return 0;
  }
  pos_ = pos;
  length_ = length;
  return 1;
}

int CParaRecordBlock::GetPosition(std::int32_t& pos, std::int32_t& length) const {
  pos = pos_;
  length = length_;
  return IsBound() ? 1 : 0;
}

bool CParaRecordBlock::ReadBlock(std::vector<char16_t>& units) const {
  if (!IsBound()) return false;
  units.resize(static_cast<std::size_t>(length_));
  return store_->ReadUnits(pos_, length_, units.data()) == length_;
}

// Answers 1 with the record's index, or 0 with at set to where a record of this code belongs; at
// stays -1 when the block is too short or malformed before that place. Write and DeleteRecord
// depend on this difference.
int FindRecordInBlock(const std::vector<char16_t>& block, std::uint16_t code, std::int32_t& at,
                      std::int32_t& length) {
  at = -1;
  length = 0;
  if (static_cast<std::int32_t>(block.size()) < para::kEmptyBlockLength) return 0;
  if (code == para::kRunTextAlias) code = para::kRunText;
  RecordWalk walk(block);
  for (;;) {
    std::uint16_t c = 0;
    std::int32_t n = 0;
    if (!walk.Read(c, n)) return 0;
    // Codes ascend, so the first code not below the one sought settles the search. With records 0,
    // 3 and 36, looking for 20 stops at 36, and inserting there keeps the order.
    if (c >= code) {
      at = walk.At();
      if (c != code && !(code == para::kRunText && c == para::kRunTextAlias)) return 0;
      length = n;
      return 1;
    }
    walk.Next(n);
  }
}

int CParaRecordBlock::FindRecord(std::uint16_t code, std::int32_t& codePos, std::int32_t& length,
                                 char16_t* firstData) {
  codePos = -1;
  length = 0;
  std::vector<char16_t> u;
  if (!ReadBlock(u)) return 0;
  std::int32_t at = -1;
  const int found = FindRecordInBlock(u, code, at, length);
  // Turns the block index into a text position, also for an absent record, where it is the
  // insertion point.
  if (at >= 0) codePos = pos_ + at;
  if (found && firstData && length > 0) *firstData = u[static_cast<std::size_t>(at) + 2];
  return found;
}

int CParaRecordBlock::GetRecordLength(std::uint16_t code, std::int32_t& length) {
  length = 0;
  if (!IsBound()) return 0;
  std::int32_t at = 0;
  static_cast<void>(FindRecord(code, at, length));  // length stays 0 when the record is absent
  return 1;
}

int CParaRecordBlock::GetTextLength(std::int32_t& length) {
  length = 0;
  std::int32_t at = 0, n = 0;
  if (!IsBound()) return 0;
  // No run text, or one without its count unit, is reported as an empty text and not as a failure.
  if (!FindRecord(para::kRunText, at, n) || n < 1) return 1;
  std::vector<char16_t> data(static_cast<std::size_t>(n));
  if (store_->ReadUnits(at + 2, n, data.data()) != n) return 0;
  length = ExpandedLength(data.data(), n);
  return 1;
}

int CParaRecordBlock::ReadRecord(std::uint16_t code, char16_t* dst, std::int32_t max, std::int32_t& count) {
  return ReadRecordWithCharAttrs(code, dst, nullptr, max, count);
}

// A max of 0 or less sets no limit, so dst and attrs must then hold the whole record, for run text
// its expanded length. A positive max cuts the result short and still answers 1.
int CParaRecordBlock::ReadRecordWithCharAttrs(std::uint16_t code, char16_t* dst, CharAttr* attrs, std::int32_t max,
                                              std::int32_t& count) {
  count = 0;
  std::int32_t at = 0, n = 0;
  if (!dst || !FindRecord(code, at, n)) return 0;
  if (code != para::kRunText && code != para::kRunTextAlias) {
    const std::int32_t asked = max > 0 ? std::min(n, max) : n;
    count = store_->ReadUnits(at + 2, asked, dst);
    if (attrs && count > 0 && store_->ReadCharAttrs(at + 2, count, attrs) != count) return 0;
    return count == asked ? 1 : 0;
  }
  std::vector<char16_t> data(static_cast<std::size_t>(n));
  if (n > 0 && store_->ReadUnits(at + 2, n, data.data()) != n) return 0;
  const std::int32_t total = ExpandedLength(data.data(), n);
  const std::int32_t asked = max > 0 ? std::min(total, max) : total;
  const std::int32_t pairs = PairCount(data.data(), n);
  for (std::int32_t i = 0; i < pairs && count < asked; ++i) {
    CharAttr runAttr;
    if (attrs) {
      // Skips the code, length and count units to the character unit of pair i: at + 3 for the
      // first pair, at + 5 for the second. Its attribute stands for the whole run.
      if (!store_->GetCharAttr(at + 3 + 2 * i, runAttr)) return 0;
      NormaliseCharAttrForRun(runAttr, true);
    }
    const std::int32_t run = std::min<std::int32_t>(data[2 + 2 * i] + 1, asked - count);
    std::fill_n(dst + count, run, data[1 + 2 * i]);
    if (attrs) std::fill_n(attrs + count, run, runAttr);
    count += run;
  }
  return count == asked ? 1 : 0;
}

int CParaRecordBlock::SetRecord(std::uint16_t code, const char16_t* data, std::int32_t length, std::int32_t& delta) {
  return Write(code, data, nullptr, length, delta);
}

int CParaRecordBlock::SetRecordWithCharAttrs(std::uint16_t code, const char16_t* data, const CharAttr* attrs,
                                             std::int32_t length, std::int32_t& delta) {
  return Write(code, data, attrs, length, delta);
}

// The trailer is found through the new length, so the records must already have been changed in
// the store. Growing from 10 to 13 units at position 100 writes the length at 102 and at 109.
bool CParaRecordBlock::WriteLength(std::int32_t length) {
  const char16_t l[2] = {static_cast<char16_t>(length & 0xFFFF), static_cast<char16_t>(length >> 16)};
  return store_->WriteUnits(pos_ + 2, 2, l) == 2 && store_->WriteUnits(pos_ + length - 4, 2, l) == 2;
}

// Builds the complete record before touching the store, then replaces the old record or inserts at
// the ordered place and patches the block lengths. A failed length patch triggers an attempt to
// put the old units and attributes back. delta is the change in block length, 0 on failure.
int CParaRecordBlock::Write(std::uint16_t code, const char16_t* data, const CharAttr* attrs, std::int32_t length,
                            std::int32_t& delta) {
  delta = 0;
  if (!IsBound() || code == para::kEndCode || length < 0 || (length > 0 && !data)) return 0;
  if (code == para::kRunTextAlias) code = para::kRunText;
  std::vector<char16_t> units{code, 0};
  // Attributes run parallel to the units, so the code and length units get default ones.
  std::vector<CharAttr> records(2, kDefaultCharAttr);
  if (code == para::kRunText) {
    EncodeRuns(data, attrs, length, units, records);
  } else {
    units.insert(units.end(), data, data + length);
    for (std::int32_t i = 0; i < length; ++i) records.push_back(attrs ? attrs[i] : kDefaultCharAttr);
  }
  const std::int32_t dataLength = static_cast<std::int32_t>(units.size()) - 2;
  if (dataLength > para::kMaxRecordData) return 0;
  units[1] = static_cast<char16_t>(dataLength);

  std::int32_t at = 0, oldLength = 0;
  const bool found = FindRecord(code, at, oldLength) == 1;
  // No position at all means the block could not be read or is malformed; an absent record in a
  // well-formed block has one.
  if (at < 0) return 0;
  std::int32_t oldCount = found ? 2 + oldLength : 0;
  const auto newCount = static_cast<std::int32_t>(units.size());
  if (static_cast<std::int64_t>(length_) + newCount - oldCount > 0x7FFFFFFF) return 0;
  std::vector<char16_t> oldUnits(static_cast<std::size_t>(oldCount));
  std::vector<CharAttr> oldRecords(static_cast<std::size_t>(oldCount));
  if (oldCount > 0 && store_->ReadUnitsAndCharAttrs(at, oldCount, oldUnits.data(), oldRecords.data()) != oldCount) {
    return 0;
  }
  std::int32_t replaced = oldCount;
  const bool written = found ? store_->Replace(at, replaced, newCount, units.data(), records.data())
                             : store_->InsertUnits(at, newCount, units.data(), records.data()) == newCount;
  if (!written) return 0;
  // Adding a record with one data unit to an empty block gives 10 + 3 - 0 = 13, so delta is 3.
  const std::int32_t newLength = length_ + newCount - oldCount;
  if (!WriteLength(newLength)) {
    std::int32_t back = newCount;
    if (found) {
      // best effort: the change is failing already
      static_cast<void>(store_->Replace(at, back, oldCount, oldUnits.data(), oldRecords.data()));
    } else {
      static_cast<void>(store_->DeleteUnits(at, newCount));  // best effort: the change is failing already
    }
    // Comes after the contents are put back, because WriteLength places the trailer's length by
    // the value passed in.
    static_cast<void>(WriteLength(length_));  // best effort: the change is failing already
    return 0;
  }
  delta = newLength - length_;
  length_ = newLength;
  return 1;
}

int CParaRecordBlock::DeleteRecord(std::uint16_t code, std::int32_t& delta) {
  delta = 0;
  if (!IsBound()) return 0;
  std::int32_t at = 0, n = 0;
  // Deleting an absent record succeeds with delta 0; an unreadable or malformed block fails.
  if (!FindRecord(code, at, n)) return at < 0 ? 0 : 1;
  if (store_->DeleteUnits(at, 2 + n) != 2 + n) return 0;
  const std::int32_t newLength = length_ - 2 - n;
  if (!WriteLength(newLength)) return 0;
  delta = newLength - length_;
  length_ = newLength;
  return 1;
}

int CParaRecordBlock::DeleteBlock(std::int32_t& length) {
  length = 0;
  if (!IsBound() || store_->DeleteUnits(pos_, length_) != length_) return 0;
  length = length_;
  Unbind();
  return 1;
}

// Binds to the new block through AttachAt, which needs at least one unit of text after it. An
// earlier binding is dropped first, even when the insertion then fails.
int CParaRecordBlock::InsertEmptyBlock(std::int32_t pos, std::int32_t& length) {
  length = 0;
  Unbind();
  if (!store_) return 0;
  static constexpr char16_t kEmpty[para::kEmptyBlockLength] = {
      tag::kOpen, tag::kParagraphBlockKind, para::kEmptyBlockLength, 0, para::kEndCode, 0,
      para::kEmptyBlockLength, 0, tag::kParagraphBlockKind, tag::kTrailerEnd};
  if (store_->InsertUnitsDefault(pos, para::kEmptyBlockLength, kEmpty) != para::kEmptyBlockLength) return 0;
  if (!AttachAt(pos)) return 0;
  length = para::kEmptyBlockLength;
  return 1;
}

int CParaRecordBlock::Parse(ParaProps& out) {
  out.Clear();
  std::vector<char16_t> u;
  if (!ReadBlock(u)) return 0;
  int result = 0;
  RecordWalk walk(u);
  for (;;) {
    std::uint16_t code = 0;
    std::int32_t n = 0;
    if (!walk.Read(code, n) || code == para::kEndCode) return result;
    const int stored = StoreRecord(out, code, n, walk.Data());
    // A known code with a wrong length ends the parse, but what was stored before it stays in out
    // and still counts for the answer.
    if (stored < 0) return result;
    if (stored > 0) result = 1;
    walk.Next(n);
  }
}

// Appends a count unit and one pair per run to units, with matching attributes in records. For the
// text aab without attrs it appends 2, 'a', 1, 'b', 0; an empty text appends the count 0 alone.
void EncodeRuns(const char16_t* text, const CharAttr* attrs, std::int32_t n, std::vector<char16_t>& units,
                std::vector<CharAttr>& records) {
  const std::size_t countAt = units.size();
  units.push_back(0);
  records.push_back(kDefaultCharAttr);
  std::int32_t pairs = 0;
  for (std::int32_t i = 0; i < n;) {
    const char16_t c = text[i];
    const CharAttr& a = attrs ? attrs[i] : kDefaultCharAttr;
    // Units whose low four bits are zero, such as the space 0x20, are stored with default
    // attributes, so differing attributes do not split their runs.
    const bool attributed = (c & 0xF) != 0;
    std::int32_t j = i + 1;
    while (j < n && j - i < kMaxRunLength && text[j] == c && (!attributed || !attrs || attrs[j] == a)) ++j;
    CharAttr stored = kDefaultCharAttr;
    if (attributed) {
      stored = a;
      NormaliseCharAttrForRun(stored, false);
    }
    units.push_back(c);
    units.push_back(static_cast<char16_t>(j - i - 1));
    // Once for each unit of the pair, keeping records aligned with units.
    records.push_back(stored);
    records.push_back(stored);
    ++pairs;
    i = j;
  }
  units[countAt] = static_cast<char16_t>(pairs);
}

// Translates between plain attribute values and the marker values kept with runs; EncodeRuns uses
// the writing direction and ReadRecordWithCharAttrs the reading one. The two are not exact
// inverses: a fontId of 0 is written as 0xFFFF and read back as 1.
void NormaliseCharAttrForRun(CharAttr& a, bool forReading) {
  std::uint8_t* bytes[] = {&a.boldEdge, &a.openFaceEdge, &a.openFacePattern, &a.pattern};
  std::uint16_t* words[] = {&a.charStyleKey, &a.fontId, &a.rotateAngle};
  std::uint32_t* longs[] = {&a.charColor, &a.decoColor, &a.shadowColor};
  std::int8_t* slants[] = {&a.slantHAngle, &a.slantVAngle};
  if (forReading) {
    for (auto* w : words) if (*w == 0xFFFF) *w = 1;
    if (a.charSize == 0) a.charSize = 1;
    for (auto* s : slants) if (*s == -128) *s = 0;
    for (auto* b : bytes) if (*b == 0xFF) *b = 0;
    if (a.shadow == 0xFFFF) a.shadow = 0;
    for (auto* l : longs) if (*l == 0xFFFFFFFFu) *l = 0;
    return;
  }
  for (auto* w : words) if (*w == 0 || *w == 1) *w = 0xFFFF;
  // The marker for charSize is 0 and stands for 1, so a size of 0 also reads back as 1.
  if (a.charSize == 1) a.charSize = 0;
  for (auto* s : slants) if (*s == 0) *s = -128;
  for (auto* b : bytes) if (*b == 0) *b = 0xFF;
  if (a.shadow == 0) a.shadow = 0xFFFF;
  for (auto* l : longs) if (*l == 0) *l = 0xFFFFFFFFu;
}

}  // namespace mavo::ovmavo

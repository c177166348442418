/*
 * Reads, writes, compares and copies the attribute records kept in a block near a paragraph's
 * start. Calls make a short-lived accessor on the stack and locate the block first, since the
 * other accessor calls work on the block it is bound to; no state survives between calls, so the
 * store alone holds the data. Reading and writing funnel through the variants that carry character
 * attributes. Comparing and copying instead take the block's raw units and attributes from the
 * store, so they see run text in its stored, run-length form.
 */
#include "editor-control/textstore/paragraphs/paragraph_records.h"

#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/text_store.h"

#include <algorithm>
#include <vector>

namespace mavo::ovmavo {
namespace {

// Units compared per round; it also sizes the four stack buffers in SameParagraphRecords.
constexpr std::int32_t kCompareStep = 32;

// The block carries its total length twice, low unit first: in units 2 and 3, and again in the
// trailer. For a block of 10 units, units 2 and 6 become 10, units 3 and 7 become 0. Call it after
// any change of size in memory, or the two copies no longer match the block.
void PutLength(std::vector<char16_t>& block) {
  const auto l = static_cast<std::uint32_t>(block.size());
  const char16_t low = static_cast<char16_t>(l & 0xFFFF), high = static_cast<char16_t>(l >> 16);
  block[2] = block[l - 4] = low;
  block[3] = block[l - 3] = high;
}

}  // namespace

int ReadParagraphRecord(CTextStore& store, std::int32_t pos, std::uint16_t code, char16_t* dst, std::int32_t max,
                        std::int32_t& count) {
  return ReadParagraphRecordWithCharAttrs(store, pos, code, dst, nullptr, max, count);
}

int ReadParagraphRecordWithCharAttrs(CTextStore& store, std::int32_t pos, std::uint16_t code, char16_t* dst,
                                     CharAttr* attrs, std::int32_t max, std::int32_t& count) {
  count = 0;
  CParaRecordBlock block(&store);
  if (!block.Locate(pos)) return 0;
  return block.ReadRecordWithCharAttrs(code, dst, attrs, max, count);
}

int SetParagraphRecord(CTextStore& store, std::int32_t pos, std::uint16_t code, std::int32_t length,
                       const char16_t* data, const CharAttr* attrs, std::int32_t& delta) {
  delta = 0;
  CParaRecordBlock block(&store);
  std::int32_t made = 0;
  // made stays 0 when a block already exists, which is how the failure path below tells a new
  // block from one that must be kept.
  if (!block.Locate(pos) && !block.InsertEmptyBlock(pos, made)) return 0;
  std::int32_t changed = 0;
  if (!block.SetRecordWithCharAttrs(code, data, attrs, length, changed)) {
    std::int32_t gone = 0;
    if (made) static_cast<void>(block.DeleteBlock(gone));  // takes back the block just made
    return 0;
  }
  // Total growth of the store: a new block of 10 units plus a plain record with 3 data units (5
  // with code and length) gives 15.
  delta = made + changed;
  return 1;
}

int DeleteParagraphRecord(CTextStore& store, std::int32_t pos, std::uint16_t code, std::int32_t& delta) {
  delta = 0;
  CParaRecordBlock block(&store);
  if (!block.Locate(pos)) return 1;
  return block.DeleteRecord(code, delta);
}

// Unlike DeleteParagraphRecord, a paragraph without a block gives 0 here.
int DeleteParagraphBlock(CTextStore& store, std::int32_t pos, std::int32_t& length) {
  length = 0;
  CParaRecordBlock block(&store);
  return block.Locate(pos) ? block.DeleteBlock(length) : 0;
}

int SameParagraphRecords(CTextStore& store, std::int32_t pos1, std::int32_t pos2) {
  CParaRecordBlock a(&store), b(&store);
  const int hasA = a.Locate(pos1), hasB = b.Locate(pos2);
  if (!hasA && !hasB) return 1;
  if (!hasA || !hasB) return 0;
  std::int32_t atA = 0, lengthA = 0, atB = 0, lengthB = 0;
  static_cast<void>(a.GetPosition(atA, lengthA));  // located just above
  static_cast<void>(b.GetPosition(atB, lengthB));  // located just above
  // Equal lengths let one loop bound serve both blocks.
  if (lengthA != lengthB) return 0;
  char16_t ua[kCompareStep], ub[kCompareStep];
  CharAttr ra[kCompareStep], rb[kCompareStep];
  // A block of 70 units is compared in rounds of 32, 32 and 6. A short read counts as a
  // difference.
  for (std::int32_t done = 0; done < lengthA; done += kCompareStep) {
    const std::int32_t n = std::min(kCompareStep, lengthA - done);
    if (store.ReadUnitsAndCharAttrs(atA + done, n, ua, ra) != n ||
        store.ReadUnitsAndCharAttrs(atB + done, n, ub, rb) != n) {
      return 0;
    }
    for (std::int32_t i = 0; i < n; ++i) {
      if (ua[i] != ub[i] || !(ra[i] == rb[i])) return 0;
    }
  }
  return 1;
}

std::int32_t GetParagraphText(CTextStore& store, std::int32_t pos, char16_t* text, CharAttr* attrs,
                              std::int32_t max) {
  CParaRecordBlock block(&store);
  if (!block.Locate(pos)) return 0;
  // A null text asks for the length only; attrs and max are then ignored.
  if (!text) {
    std::int32_t length = 0;
    static_cast<void>(block.GetTextLength(length));  // length stays 0 when the block has no text
    return length;
  }
  std::int32_t count = 0;
  // count stays 0 when the block has no text
  static_cast<void>(block.ReadRecordWithCharAttrs(para::kRunTextAlias, text, attrs, max, count));
  return count;
}

int SetParagraphText(CTextStore& store, std::int32_t pos, const char16_t* text, const CharAttr* attrs,
                     std::int32_t length) {
  std::int32_t delta = 0;
  // The change in store length is dropped here; a caller that tracks positions gets it from
  // SetParagraphRecord.
  return SetParagraphRecord(store, pos, para::kRunTextAlias, length, text, attrs, delta);
}

std::uint16_t GetParagraphStyleKey(CTextStore& store, std::int32_t pos) {
  CParaRecordBlock block(&store);
  if (!block.Locate(pos)) return 0xFFFF;
  char16_t data[2];
  std::int32_t count = 0;
  // A read succeeds only when all requested units arrive, so an empty record 0 falls through to
  // record 80, and a record 80 with a single unit ends in 0xFFFF.
  if (block.ReadRecord(para::kStyleKey, data, 1, count)) return data[0];
  if (block.ReadRecord(para::kStyleLink, data, 2, count)) return data[1];
  return 0xFFFF;
}

int IsParagraphKindZero(CTextStore& store, std::int32_t pos) {
  CParaRecordBlock block(&store);
  std::int32_t at = 0, length = 0;
  // Starts nonzero so that only a unit really read from the record can pass the test for zero.
  char16_t first = 1;
  if (!block.Locate(pos) || !block.FindRecord(para::kLineLength, at, length, &first)) return 0;
  return length > 0 && first == 0 ? 1 : 0;
}

int CopyParagraphBlock(CTextStore& store, std::int32_t pos, std::int32_t at, std::int32_t& length, bool withoutText,
                       bool fixRecord32) {
  length = 0;
  CParaRecordBlock block(&store);
  if (!block.Locate(pos)) return 1;
  std::int32_t from = 0, n = 0;
  static_cast<void>(block.GetPosition(from, n));  // located just above
  // The whole block is held in memory before anything is inserted, so the insertion cannot disturb
  // the source while it is read.
  std::vector<char16_t> units(static_cast<std::size_t>(n));
  std::vector<CharAttr> records(static_cast<std::size_t>(n));
  if (store.ReadUnitsAndCharAttrs(from, n, units.data(), records.data()) != n) return 0;
  std::int32_t rec = 0, recLength = 0;
  if (withoutText && FindRecordInBlock(units, para::kRunText, rec, recLength)) {
    // Two extra units cover the record's code and length: with rec 4 and recLength 6, units 4 to
    // 11 go. Both vectors must lose the same range, as they are parallel.
    units.erase(units.begin() + rec, units.begin() + rec + 2 + recLength);
    records.erase(records.begin() + rec, records.begin() + rec + 2 + recLength);
    PutLength(units);
  }
  // Data begins at rec + 2, so the first two data units overwrite the next two; fewer than four
  // would reach past the record.
  if (fixRecord32 && FindRecordInBlock(units, para::kLineSpacing, rec, recLength) && recLength >= 4) {
    units[static_cast<std::size_t>(rec) + 4] = units[static_cast<std::size_t>(rec) + 2];
    units[static_cast<std::size_t>(rec) + 5] = units[static_cast<std::size_t>(rec) + 3];
  }
  const auto copyLength = static_cast<std::int32_t>(units.size());
  if (store.InsertUnits(at, copyLength, units.data(), records.data()) != copyLength) return 0;
  length = copyLength;
  return 1;
}

}  // namespace mavo::ovmavo

/*
 * Turns a sequence of attribute records into deltas and run counts, and back. Writer and reader
 * both start from the default record and share one field table, so a tag leads both to the same
 * bytes. Add holds repeats back as a pending count, and Finish must follow the last Add or
 * trailing repeats are lost. A delta stands for one unit itself; a count after it covers further
 * ones.
 */
#include "editor-control/textstore/streams/record_runs.h"

#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"

namespace mavo::ovmavo {
namespace {

struct DeltaField {
  std::uint8_t offset;
  std::uint8_t width;
};

// Tag k + 1 is entry k: where the field lies in the 40-byte record.
constexpr DeltaField kFields[] = {{0, 2},  {2, 2},  {4, 2},  {8, 1},  {9, 1},  {10, 1}, {11, 1},
                                  {6, 2},  {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 2}, {18, 2},
                                  {24, 4}, {28, 4}, {32, 4}, {20, 2}, {22, 2}, {36, 4}};
constexpr int kFieldCount = sizeof kFields / sizeof kFields[0];
constexpr int kLastField = kFieldCount - 1;
constexpr std::uint32_t kLastFieldMarker = 0x80000000u;

std::uint32_t FieldValue(const std::uint8_t* bytes, const DeltaField& f) {
  switch (f.width) {
    case 1: return bytes[f.offset];
    case 2: return GetLE16(bytes + f.offset);
    default: return GetLE32(bytes + f.offset);
  }
}

void SetFieldValue(std::uint8_t* bytes, const DeltaField& f, std::uint32_t v) {
  switch (f.width) {
    case 1: bytes[f.offset] = static_cast<std::uint8_t>(v); break;
    case 2: PutLE16(bytes + f.offset, static_cast<std::uint16_t>(v)); break;
    default: PutLE32(bytes + f.offset, v); break;
  }
}

// The last field, at offset 36, is left out, so records that differ in it alone count as equal
// here.
bool OthersDiffer(const std::uint8_t* a, const std::uint8_t* b) {
  for (int k = 0; k < kLastField; ++k) {
    if (FieldValue(a, kFields[k]) != FieldValue(b, kFields[k])) return true;
  }
  return false;
}

}  // namespace

void RecordRunWriter::Add(const CharAttr& record) {
  std::uint8_t r[kCharAttrSize];
  std::uint8_t prev[kCharAttrSize];
  EncodeCharAttr(record, r);
  EncodeCharAttr(previous_, prev);
  if (record.flags == kLastFieldMarker) {
    // A record marked only as possibly differing counts as the default one
    // where nothing else sets it apart.
    const bool others = OthersDiffer(r, prev);
    if (previousIsDefault_ && !others) {
      PutLE32(r + 36, 0);
    } else if (!previousIsDefault_ && others) {
      // After a non-default record, a trial copy without the marker tells whether the default
      // record has returned; only then is the marker cleared.
      std::uint8_t plain[kCharAttrSize];
      std::copy(r, r + kCharAttrSize, plain);
      PutLE32(plain + 36, 0);
      if (DecodeCharAttr(plain) == kDefaultCharAttr) PutLE32(r + 36, 0);
    }
  }
  std::uint32_t changed = 0;
  for (int k = 0; k < kFieldCount; ++k) {
    const std::uint32_t v = FieldValue(r, kFields[k]);
    if (v != FieldValue(prev, kFields[k])) {
      // This turns prev step by step into the new record, which the loop below writes from and the
      // next Add compares with.
      SetFieldValue(prev, kFields[k], v);
      changed |= 1u << k;
    }
  }
  if (changed == 0) {
    ++pending_;
    return;
  }
  // Pending units repeat the old record, so their count goes out before the delta replaces it.
  // Units A A A B, with A not the default, give delta A, same 2, delta B.
  if (pending_ > 0) {
    out_.WriteByte(kRecordRunSame);
    out_.WriteInt32(pending_);
    pending_ = 0;
  }
  out_.WriteByte(kRecordRunDelta);
  for (int k = 0; k < kFieldCount; ++k) {
    if ((changed & (1u << k)) == 0) continue;
    // Tags are one-based: a change in just the byte at offset 8 (k = 3) writes tag 4, width 1 and
    // the value.
    out_.WriteByte(static_cast<std::uint8_t>(k + 1));
    out_.WriteByte(kFields[k].width);
    const std::uint32_t v = FieldValue(prev, kFields[k]);
    if (kFields[k].width == 1) out_.WriteByte(static_cast<std::uint8_t>(v));
    if (kFields[k].width == 2) out_.WriteUInt16(static_cast<std::uint16_t>(v));
    if (kFields[k].width == 4) out_.WriteUInt32(v);
  }
  out_.WriteByte(kRecordRunEnd);
  // The reader takes tag and length as a pair before testing the tag, so the end needs a second
  // byte too.
  out_.WriteByte(0);
  previous_ = DecodeCharAttr(prev);
  previousIsDefault_ = previousIsDefault_ ? false : previous_ == kDefaultCharAttr;
}

void RecordRunWriter::Finish() {
  if (pending_ == 0) return;
  out_.WriteByte(kRecordRunSame);
  out_.WriteInt32(pending_);
  pending_ = 0;
}

void ReadRecordRuns(CStreamReaderBase& in, std::int32_t n,
                    const std::function<void(const CharAttr&, std::int32_t)>& append) {
  std::uint8_t current[kCharAttrSize];
  EncodeCharAttr(kDefaultCharAttr, current);
  bool waiting = false;
  while (n > 0) {
    const std::uint8_t item = in.ReadByte();
    if (item != kRecordRunSame) {
      // A delta straight after another means the earlier record had a single unit; it is handed
      // over before its bytes change.
      if (waiting) append(DecodeCharAttr(current), 1);
      for (;;) {
        const std::uint8_t tag = in.ReadByte();
        const std::uint8_t length = in.ReadByte();
        if (tag == kRecordRunEnd) break;
        if (tag == 0 || tag > kFieldCount) {
          in.Require(length);
          for (std::uint8_t i = 0; i < length; ++i) in.ReadByte();
          continue;
        }
        const DeltaField& f = kFields[tag - 1];
        const std::uint32_t v = f.width == 1   ? in.ReadByte()
                                : f.width == 2 ? in.ReadUInt16()
                                               : static_cast<std::uint32_t>(in.ReadInt32());
        SetFieldValue(current, f, v);
      }
      waiting = true;
      --n;
      continue;
    }
    const std::int32_t c = in.ReadInt32();
    // The delta's own unit has already left n. With n = 4, delta A leaves 3, then a count of 2
    // appends A three times and leaves 1.
    if (c < 0 || c > n) throw StreamFileError();
    const std::int32_t copies = c + (waiting ? 1 : 0);
    waiting = false;
    if (copies > 0) append(DecodeCharAttr(current), copies);
    n -= c;
  }
  if (waiting) append(DecodeCharAttr(current), 1);
}

}  // namespace mavo::ovmavo

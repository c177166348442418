// The merge-source reader's block readers: the source fed in 512-byte pieces
// through the kind's decoder, its units split into one segment per record.

#include <limits>
#include <new>

#include "editor-control/docfile/merge_record_source.h"
#include "editor-control/docfile/merge_source_reader.h"
#include "editor-control/docfile/segment_list.h"

namespace mavo::ovmavo {

// Resets the state that StoreInSegments carries from one piece to the next; without it a second
// read would go on numbering and counting from the first.
void CMergeSourceReader::BeginSegments(CSegmentList& segments) {
  segments.Clear();
  nextSegment_ = 0;
  segmentOpen_ = false;
  storedUnits_ = 0;
}

// Splits one decoded piece at its record ends. A record may span pieces, so its segment stays open
// between calls. For the units A, B, record end, C, the first segment gets A, B and a field end, C
// opens the second, and storedUnits_ grows by 5.
int CMergeSourceReader::StoreInSegments(const char16_t* units, std::size_t n, CSegmentList& segments) {
  std::size_t start = 0;
  // The extra step at i == n stores the run left after the last record end.
  for (std::size_t i = 0; i <= n; ++i) {
    const bool ends = i < n && units[i] == kMergeRecordEnd;
    if (!ends && i < n) continue;
    const std::size_t run = i - start;
    // A record end with no units before it still opens a segment, so an empty record keeps its
    // place as a lone field end.
    if ((run > 0 || ends) && !segmentOpen_) {
      if (nextSegment_ == CSegmentList::kMostSegments || !segments.OpenSegment(nextSegment_)) {
        return kMergeStoreFailed;
      }
      ++nextSegment_;
      segmentOpen_ = true;
    }
    if (run > 0 && segments.Append(run, units + start) != run) {
      segments.Deselect();
      return kMergeStoreFailed;
    }
    if (ends && segments.Append(1, &kMergeFieldEnd) != 1) {
      segments.Deselect();
      return kMergeStoreFailed;
    }
    // Comparing with the room left keeps the 32-bit count from overflowing in the addition below.
    if (run + (ends ? 1 : 0) > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - storedUnits_)) {
      return kMergeStoreFailed;
    }
    storedUnits_ += static_cast<std::int32_t>(run + (ends ? 1 : 0));
    if (ends) {
      segments.Deselect();
      segmentOpen_ = false;
    }
    start = i + 1;
  }
  return kMergeDecodeOk;
}

// Shared by both readers, which differ only in their decoder. On failure count stays 0, though
// segments may already hold part of the text.
template <class Decode>
int CMergeSourceReader::ReadIntoSegments(const MergeByteText& text, Decode decode, std::int32_t& count,
                                         CSegmentList& segments) {
  count = 0;
  BeginSegments(segments);
  int status = kMergeDecodeDamaged;
  try {
    status = DecodeMergeText<char16_t>(text, decode, [&](const char16_t* units, std::size_t n) {
      return StoreInSegments(units, n, segments);
    });
  } catch (const std::bad_alloc&) {
    status = kMergeStoreFailed;
  }
  // The last record may lack a record end, so its segment can still be selected here.
  segments.Deselect();
  if (status == kMergeDecodeOk) count = storedUnits_;
  return status;
}

int CMergeSourceReader::ReadOldDocumentText(const MergeByteText& text, std::int32_t& count, CSegmentList& segments) {
  return ReadIntoSegments(
      text, [&](std::span<const std::uint8_t> in, std::span<char16_t> out) { return DecodeRecordText(in, out); },
      count, segments);
}

int CMergeSourceReader::ReadTextFileIntoSegments(const MergeByteText& text, std::int32_t& count,
                                                 CSegmentList& segments) {
  return ReadIntoSegments(
      text, [&](std::span<const std::uint8_t> in, std::span<char16_t> out) { return DecodeDelimitedText(in, out); },
      count, segments);
}

}  // namespace mavo::ovmavo

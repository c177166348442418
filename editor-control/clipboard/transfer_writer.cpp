#include "editor-control/clipboard/transfer_writer.h"

#include <algorithm>
#include <array>
#include <new>

namespace mavo::ovmavo {
namespace {

using namespace transfer;

constexpr std::int32_t kResultFamily = 0x01010000;
constexpr std::uint16_t kOtherCode = 0x0001;

// Low words by kind 1-5 and for any other kind.
struct MapRow {
  std::int32_t code;
  std::array<std::uint16_t, 6> low;
};

constexpr MapRow kMap[] = {
    {1, {0, 0, 0, 0, 0, 0}},
    {-98, {0, 0, 0, 0, 0, 0}},
    {-7, {0x000A, 0x000A, 0x000A, 0x000A, 0x000A, 0x000A}},
    {-27, {0x01A6, 0x01A6, 0x01A6, 0x01A6, 0x01A6, 0x01A6}},
    {-28, {0x0959, 0x0959, 0x0959, 0x0959, 0x0959, 0x0959}},
    {-130, {0x1464, 0x1464, 0x1464, 0x1464, 0x1464, 0x1464}},
    {-146, {0x2726, 0x2726, 0x2726, 0x2726, 0x2726, 0x2726}},
    {-147, {0x01A5, 0x01A5, 0x01A5, 0x01A5, 0x01A5, 0x01A5}},
    {-148, {0x1451, 0x1451, 0x1451, 0x1451, 0x1451, 0x1451}},
    {-91, {0x012C, 0x015F, 0, 0x2262, 0, 0x0001}},
    {-92, {0x015E, 0x015E, 0, 0x015E, 0, 0x0001}},
    {-93, {0x0131, 0x0131, 0, 0, 0, 0x0001}},
    {-94, {0x012D, 0x0160, 0, 0x2263, 0, 0x0001}},
    {-95, {0x012E, 0x0161, 0, 0x2264, 0, 0x0001}},
    {-96, {0x012F, 0x0162, 0, 0x2265, 0, 0x0001}},
    {-97, {0x0130, 0x0163, 0, 0x2266, 0, 0x0001}},
    {-99, {0x0132, 0x0132, 0, 0, 0, 0x0001}},
    {-109, {0, 0, 0x01A3, 0, 0x01A3, 0x0001}},
    {-110, {0, 0, 0x01A2, 0, 0, 0x0001}},
    {-111, {0, 0, 0, 0, 0x2274, 0x0001}},
    {-112, {0, 0, 0x0191, 0, 0x226A, 0x0001}},
    {-113, {0, 0, 0x0192, 0, 0x226B, 0x0001}},
    {-114, {0, 0, 0x0193, 0, 0x226C, 0x0001}},
    {-115, {0, 0, 0x0194, 0, 0x226D, 0x0001}},
    {-116, {0, 0, 0x0195, 0, 0x226E, 0x0001}},
    {-117, {0, 0, 0x0196, 0, 0x226F, 0x0001}},
    {-118, {0, 0, 0x0197, 0, 0x2270, 0x0001}},
    {-120, {0, 0, 0x0199, 0, 0x0199, 0x0001}},
    {-121, {0, 0, 0x0193, 0, 0x226C, 0x0001}},
    {-122, {0, 0, 0x019C, 0, 0, 0x0001}},
    {-123, {0, 0, 0x019A, 0, 0x2271, 0x0001}},
    {-124, {0, 0, 0x019B, 0, 0, 0x0001}},
    {-125, {0, 0, 0x019D, 0, 0x0927, 0x0001}},
    {-126, {0, 0, 0x019E, 0, 0, 0x0001}},
    {-127, {0, 0, 0x019F, 0, 0, 0x0001}},
    {-128, {0, 0, 0x01A0, 0, 0, 0x0001}},
    {-129, {0, 0, 0x01A1, 0, 0x01A1, 0x0001}},
};

bool AnySpan(const std::vector<TransferRangeSpans>& ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [](const TransferRangeSpans& r) {
    return std::any_of(r.spans.begin(), r.spans.end(), [](const TransferSpan& s) { return !s.IsEmpty(); });
  });
}

}  // namespace

std::int32_t MapTransferError(std::int32_t code, int kind) {
  const std::size_t column = kind >= 1 && kind <= 5 ? static_cast<std::size_t>(kind - 1) : 5;
  for (const MapRow& row : kMap) {
    if (row.code != code) continue;
    return row.low[column] == 0 ? 0 : kResultFamily | row.low[column];
  }
  return kResultFamily | kOtherCode;
}

std::int32_t CTransferWriter::TransferRange(const TransferRangeSpans& range, int type) {
  return TransferRanges({range}, type);
}

std::int32_t CTransferWriter::TransferRanges(const std::vector<TransferRangeSpans>& ranges, int type) {
  if (type < kCopy || type > kClear) return kInconsistent;
  if (access_.CorrectionMode()) {
    for (const TransferRangeSpans& r : ranges) {
      if (r.unit != 0 && r.unit != 1) return kCorrectionUnits;
    }
  }
  if (!AnySpan(ranges)) return kNothing;
  if (type != kClear) {
    const std::int32_t copied = Copy(ranges);
    if (copied != kDone || type == kCopy) return copied;
  }
  return Remove(ranges);
}

std::int32_t CTransferWriter::Copy(const std::vector<TransferRangeSpans>& ranges) {
  std::u16string fragment;
  bool anyLines = false;
  try {
    for (const TransferRangeSpans& r : ranges) {
      anyLines = anyLines || r.unit == kLineUnit;
      for (const TransferSpan& span : r.spans) {
        std::u16string text;
        if (!span.IsEmpty() && !access_.ReadSpan(span, text)) return kInconsistent;
        fragment += text;
        // Line ranges of a joined fragment keep their lines apart.
        if (ranges.size() > 1 && r.unit == kLineUnit && (fragment.empty() || fragment.back() != u'\n')) {
          fragment.push_back(u'\n');
        }
      }
    }
    access_.SetFragment(std::move(fragment), anyLines ? kLineUnit : 0);
  } catch (const std::bad_alloc&) {
    return kMemory;
  }
  return kDone;
}

// Later spans go first so that the positions of earlier ones still hold.
std::int32_t CTransferWriter::Remove(const std::vector<TransferRangeSpans>& ranges) {
  std::vector<TransferSpan> spans;
  try {
    for (const TransferRangeSpans& r : ranges) {
      for (const TransferSpan& s : r.spans) {
        if (!s.IsEmpty()) spans.push_back(s);
      }
    }
  } catch (const std::bad_alloc&) {
    return kMemory;
  }
  std::sort(spans.begin(), spans.end(), [](const TransferSpan& a, const TransferSpan& b) {
    return a.part != b.part ? a.part < b.part : a.start > b.start;
  });
  for (const TransferSpan& s : spans) {
    if (!access_.DeleteSpan(s)) return kInconsistent;
  }
  return kDone;
}

std::int32_t CTransferWriter::CheckBlockRange(const TransferRangeSpans& block) {
  return block.unit == kBlockUnit ? kDone : kInconsistent;
}

std::int32_t CTransferWriter::CopyBlock(const TransferRangeSpans& block) {
  if (block.unit != kBlockUnit) return kInconsistent;
  std::u16string fragment;
  try {
    for (const TransferSpan& span : block.spans) {
      std::u16string text;
      if (!span.IsEmpty() && !access_.ReadSpan(span, text)) return kInconsistent;
      fragment += text;
      fragment.push_back(u'\n');
    }
    access_.SetFragment(std::move(fragment), kBlockUnit);
  } catch (const std::bad_alloc&) {
    return kMemory;
  }
  return kDone;
}

std::int32_t CTransferText::ClearBlock(const TransferRangeSpans& range, int kind) {
  if (range.unit != kBlockUnit) return kInconsistent;
  const bool clearsText = kind == 3 || kind == 4 || kind == 7;
  if (!clearsText) return kDone;
  // Last line first, as the clearer walks; a line that cannot be cleared stops it.
  for (auto it = range.spans.rbegin(); it != range.spans.rend(); ++it) {
    if (!it->IsEmpty() && !access_.BlankSpan(*it)) break;
  }
  return kDone;
}

}  // namespace mavo::ovmavo

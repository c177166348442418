/*
 * Keeps what the document needs for its rank display: a paragraph filter bound to the model, a
 * select list made on first request, and the values of up to nine levels. The select list works
 * through the filter held here, so the filter has to outlive it. Undo records go to the select
 * list while there is one; otherwise they are taken off the log and merely checked.
 */
#include "editor-control/model/rank_display_state.h"

#include <new>

#include "editor-control/model/select_list.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/paragraph_filter.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

CRankDisplayState::CRankDisplayState(CDocumentModel* model) {
  filter_ = std::make_unique<CParagraphFilter>();
  // The filter asks the model for its active view whenever it needs one.
  if (!filter_->Init(model)) filter_.reset();
}

CRankDisplayState::~CRankDisplayState() = default;

CSelectList* CRankDisplayState::GetSelectList() {
  // The list gets a bare pointer to the filter, which is null when the state was made without a
  // model.
  if (!selectList_) selectList_.reset(new (std::nothrow) CSelectList(filter_.get()));
  return selectList_.get();
}

bool CRankDisplayState::SetEntry(std::size_t level, std::vector<std::uint16_t> values) {
  if (level >= kMaxEntries) return false;
  try {
    entries_[level] = std::make_unique<std::vector<std::uint16_t>>(std::move(values));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Bit n stands for level n, so level 3 sets 8. When memory runs out, the mask and the earlier
  // entry stay as they were.
  levelMask_ |= 1u << level;
  return true;
}

const std::vector<std::uint16_t>* CRankDisplayState::Entry(std::size_t level) const {
  return level < kMaxEntries ? entries_[level].get() : nullptr;
}

int CRankDisplayState::Reset() {
  for (auto& entry : entries_) entry.reset();
  selectList_.reset();
  state_ = 0;
  entryCount_ = 0;
  secondSetting_ = 0;
  value1_ = 0;
  value2_ = 0;
  levelMask_ = 0;
  buffer_.clear();
  return 1;
}

void CRankDisplayState::Clear() {
  // Reset drops the select list first, because that list points at the filter freed next.
  static_cast<void>(Reset());  // always 1
  filter_.reset();
  buffer_ = {};
}

bool CRankDisplayState::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  if (type < undo::kRankFirst || type > undo::kRankLast) return false;
  if (selectList_) return selectList_->ReplayUndo(log, type);
  // The signed comparison also turns away a negative length before it becomes a size.
  const std::int32_t n = log.PeekDataLength();
  if (n < static_cast<std::int32_t>(kRecordHeaderSize)) return false;
  std::vector<std::uint8_t> data(static_cast<std::size_t>(n));
  if (log.PopRecordData(data.data(), data.size()) != data.size()) return false;
  const std::uint32_t valueCount = GetLE32(data.data() + 4);
  // Dividing the data size, not doubling the count, keeps a huge count from overflowing: 12 bytes
  // leave room for (12 - 8) / 2 = 2 values. The record is off the log even when the answer is
  // false.
  return valueCount <= (data.size() - kRecordHeaderSize) / 2;
}

}  // namespace mavo::ovmavo

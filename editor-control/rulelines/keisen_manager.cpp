/*
 * Keeps the ruled-line pieces of a document's text stores lined up with the text as it changes,
 * and passes pieces on for saving, loading, undo and copying. Pieces live in one indexed piece
 * store that is made when the first piece is added or undo is replayed; the position table handles
 * table streams and pieces in transfer. The moving methods share one pattern: open a batch, find
 * the store's first piece, walk upwards until another store's piece appears, write back what
 * changed, close the batch. That walk depends on the pieces of a store lying together. Most
 * failures leave a code in the shared error field and show as 0 or false in the result.
 */
#include "editor-control/rulelines/keisen_manager.h"

#include <new>
#include <utility>

#include "editor-control/common/checked_math.h"
#include "editor-control/rulelines/keisen_piece_store.h"
#include "editor-control/rulelines/keisen_position_table.h"

namespace mavo::ovmavo {
namespace {

// The store number is left out of the values, so PieceOfValues has to be given one; that lets the
// same values be put into a different store.
KeisenPieceValues ValuesOfPiece(const CKeisenPiece& piece) {
  KeisenPieceValues v;
  v.type = piece.type;
  v.startPosition = piece.start.position;
  v.startEdge = piece.start.edge;
  v.startX = piece.start.x;
  v.endPosition = piece.end.position;
  v.endEdge = piece.end.edge;
  v.endX = piece.end.x;
  v.direction = piece.direction;
  v.startMark = piece.startMark;
  v.endMark = piece.endMark;
  v.tipOffset = piece.tipOffset;
  v.lineKind = piece.lineKind;
  v.colour = piece.colour;
  // Only the low eight bits survive: 1 stays 1, but 256 would come back as 0.
  v.backColour = static_cast<std::uint8_t>(piece.backColour);
  return v;
}

CKeisenPiece PieceOfValues(std::uint16_t store, const KeisenPieceValues& values) {
  CKeisenPiece piece;
  piece.store = store;
  piece.SetType(values.type);
  piece.start = {values.startPosition, values.startEdge, values.startX};
  piece.end = {values.endPosition, values.endEdge, values.endX};
  piece.direction = values.direction;
  piece.startMark = values.startMark;
  piece.endMark = values.endMark;
  piece.tipOffset = values.tipOffset;
  piece.lineKind = values.lineKind;
  piece.colour = values.colour;
  piece.backColour = values.backColour;
  return piece;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the piece
// store and position table, and unique_ptr needs the complete types to destroy them.
CKeisenManager::CKeisenManager() = default;
CKeisenManager::~CKeisenManager() = default;

// Rebinding drops all pieces held so far. The table is made at once, while the piece store stays
// null until EnsureStore is called, so a document without ruled lines never creates one.
void CKeisenManager::Init(TextStoreOwner* control) {
  store_.reset();
  table_.reset();
  control_ = control;
  error_ = kErrorNone;
  batchDepth_ = 0;
  table_ = std::make_unique<CKeisenPositionTable>();
  table_->Bind(control, this);
}

// A null result leaves the error field untouched, so callers have to test the pointer itself.
CKeisenPositionTable* CKeisenManager::GetPositionTable() {
  if (table_) return table_.get();
  try {
    table_ = std::make_unique<CKeisenPositionTable>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  table_->Bind(control_, this);
  return table_.get();
}

// The new store stays in a local pointer until Create succeeds. A failed attempt therefore leaves
// store_ null, and the next call tries again from the start.
CKeisenPieceStore* CKeisenManager::EnsureStore() {
  if (store_) return store_.get();
  std::unique_ptr<CKeisenPieceStore> store;
  try {
    store = std::make_unique<CKeisenPieceStore>();
  } catch (const std::bad_alloc&) {
    error_ = kErrorMemory;
    return nullptr;
  }
  if (!store->Create(control_)) {
    error_ = store->ErrorCode();
    return nullptr;
  }
  store_ = std::move(store);
  return store_.get();
}

// Falls back to kErrorStore when there is no store or the store reports 0, so a failed operation
// never leaves kErrorNone behind.
void CKeisenManager::CopyStoreError() {
  error_ = store_ && store_->ErrorCode() != 0 ? store_->ErrorCode() : kErrorStore;
}

// A missing store counts as empty, which lets the moving methods return early without testing the
// pointer.
std::int32_t CKeisenManager::GetPieceCount() const { return store_ ? store_->RecordCount() : 0; }

// Success does not clear an earlier error, so the error field means something only after a 0
// result.
int CKeisenManager::GetPiece(std::int32_t index, CKeisenPiece& out) {
  if (!store_) {
    error_ = kErrorStore;
    return 0;
  }
  if (store_->ReadPiece(index, out)) return 1;
  CopyStoreError();
  return 0;
}

// The piece is taken by value: its ends are put in order in the copy that gets stored, and the
// caller's piece keeps its own order.
int CKeisenManager::SetPiece(std::int32_t index, CKeisenPiece piece) {
  if (!store_) {
    error_ = kErrorStore;
    return 0;
  }
  piece.OrderPositions();
  if (store_->WritePiece(index, piece)) return 1;
  CopyStoreError();
  return 0;
}

int CKeisenManager::InsertPiece(std::int32_t index, CKeisenPiece piece) {
  if (!store_) {
    error_ = kErrorStore;
    return 0;
  }
  piece.OrderPositions();
  if (store_->InsertPiece(index, piece)) return 1;
  CopyStoreError();
  return 0;
}

// Later pieces move down by one index, so a loop that deletes must look at the same index again
// instead of advancing.
int CKeisenManager::DeletePiece(std::int32_t index) {
  if (!store_) {
    error_ = kErrorStore;
    return 0;
  }
  if (store_->DeletePieces(index, 1)) return 1;
  CopyStoreError();
  return 0;
}

// Below 0 is a read failure, with the error copied; 0 means the store has no pieces; 1 means index
// is at its first piece. Without a piece store the index is set to 0.
int CKeisenManager::FindStoreStart(std::uint32_t store, std::int32_t& index) {
  if (!store_) {
    index = 0;
    return 0;
  }
  const int found = store_->FindStoreStart(store, index);
  if (found < 0) CopyStoreError();
  return found;
}

// The index must already lie in the store's run, for instance from FindStoreStart, because a piece
// of another store ends the search. On 1 it stays on the piece found, so the caller advances it
// before searching again.
int CKeisenManager::FindPieceInRange(std::uint32_t store, std::int32_t from, std::int32_t to, std::int32_t& index,
                                     std::int32_t typeMask, CKeisenPiece* out) {
  for (; index < GetPieceCount(); ++index) {
    CKeisenPiece piece;
    if (!GetPiece(index, piece)) return -1;
    // Pieces are sorted by start position, so the first one starting after the range ends the
    // search. The end positions are not sorted, so a piece ending before the range is only
    // skipped.
    if (piece.store != store || piece.start.position > to) return 0;
    if ((piece.type & typeMask) == 0 || piece.end.position < from) continue;
    if (out) *out = piece;
    return 1;
  }
  return 0;
}

// Batches nest: only the outermost call opens the store's window. Without a store the depth is not
// counted, and EndBatch skips its count on the same condition.
void CKeisenManager::BeginBatch() {
  if (!store_ || batchDepth_++ > 0) return;
  static_cast<void>(store_->EnableWindow());  // without its window the store reads directly
}

// Only the call that brings the depth back to 0 closes the window. A surplus call at depth 0 does
// nothing. A failure to close shows only in the error field, as nothing is returned.
void CKeisenManager::EndBatch() {
  if (!store_ || batchDepth_ == 0 || --batchDepth_ > 0) return;
  if (!store_->DisableWindow()) CopyStoreError();
}

void CKeisenManager::GetPiecePoints(const CKeisenPiece& piece, KeisenPoint& start, KeisenPoint& end) {
  start = piece.start;
  end = piece.end;
  // A free line is stored with its smaller x at the start, and directions 1 and 3 mean that the
  // upper end is really the right one. Stored x values 4 and 9 with direction 1 thus come back as
  // 9 for the start and 4 for the end.
  if (piece.type == CKeisenPiece::kFreeLine && (piece.direction == 1 || piece.direction == 3)) {
    std::swap(start.x, end.x);
  }
}

// Only the net difference moves pieces: replacing 3 units by 5 counts as an insertion of 2 at the
// position, and a replacement of equal length moves nothing.
void CKeisenManager::OnTextChanged(std::uint16_t store, std::int32_t position, std::int32_t removed,
                                   std::int32_t inserted, std::int32_t length) {
  // A failed move leaves the pieces where the store last had them; the text change stands.
  if (inserted > removed) static_cast<void>(ShiftForInsert(store, position, inserted - removed));
  if (removed > inserted) static_cast<void>(ShiftForDelete(store, position, removed - inserted, length));  // the text change stands
}

int CKeisenManager::ShiftForInsert(std::uint32_t store, std::int32_t p, std::int32_t count) {
  if (GetPieceCount() == 0) return 1;
  // An end exactly at p stays unless the boundary flag is set. With the flag off, a piece from 10
  // to 14 grows to 10 to 17 when 3 units go in at 10.
  const auto moves = [&](std::int32_t q) { return p < q || (boundary_ && q == p); };
  BeginBatch();
  std::int32_t i = 0;
  int result = FindStoreStart(store, i) == 1 ? 1 : 0;
  for (; result && i < GetPieceCount(); ++i) {
    CKeisenPiece piece;
    if (!GetPiece(i, piece)) {
      result = 0;
      break;
    }
    if (piece.store != store) break;
    // The walk cannot stop here, since a later piece may still reach past p.
    if (piece.end.position < p) continue;
    const CKeisenPiece before = piece;
    if (moves(piece.end.position)) piece.end.position = ClampedAdd(piece.end.position, count);
    if (moves(piece.start.position)) {
      piece.start.position = ClampedAdd(piece.start.position, count);
    } else if (before.HasPlacedTip() && before.start.position != before.end.position) {
      // The tip is stored relative to the start, so it needs work only when the start stays put.
      // With start 10, offset 4 and 3 units inserted at 12, the tip goes from 14 to 17 and the
      // offset becomes 7. Pieces with both ends at one position are left out, as the offset of a
      // brace lying along a row is an x distance.
      const std::int32_t t = ClampedAdd(before.start.position, before.tipOffset);
      if (moves(t)) piece.tipOffset = ClampedSub(ClampedAdd(t, count), before.start.position);
    }
    // Only changed pieces are written, which spares the store needless writes.
    if (!(piece == before) && !SetPiece(i, piece)) result = 0;
  }
  EndBatch();
  MoveTrackedOnInsert(store, p, count);
  return result;
}

// Moves one position for a deletion of count units at p and tells whether it changed. With p 10
// and count 5, position 12 falls to 10 and 17 becomes 12. With the boundary flag set, position 10
// counts as deleted too, and both 10 and 12 go to 9, the unit before the gap.
bool CKeisenManager::ClampAfterDelete(std::int32_t& q, std::int32_t p, std::int32_t count,
                                      std::int32_t length) const {
  bool changed = false;
  if (p < q || (boundary_ && q == p)) {
    if (q < ClampedAdd(p, count)) {
      q = boundary_ && p > 0 ? p - 1 : p;
    } else {
      q -= count;
    }
    changed = true;
  }
  // Keeps the position on the remaining text. An empty text gives -1, which is why ShiftForDelete
  // removes the pieces it reaches when length is 0.
  if (q >= length) {
    q = length - 1;
    changed = true;
  }
  return changed;
}

int CKeisenManager::ShiftForDelete(std::uint32_t store, std::int32_t p, std::int32_t count, std::int32_t length) {
  if (GetPieceCount() == 0) return 1;
  BeginBatch();
  std::int32_t i = 0;
  int result = FindStoreStart(store, i) == 1 ? 1 : 0;
  while (result && i < GetPieceCount()) {
    CKeisenPiece piece;
    if (!GetPiece(i, piece)) {
      result = 0;
      break;
    }
    if (piece.store != store) break;
    if (piece.end.position < p) {
      ++i;
      continue;
    }
    const CKeisenPiece before = piece;
    const bool startMoved = ClampAfterDelete(piece.start.position, p, count, length);
    // This has to run before the end is clamped: the comparison of start and end must see the old
    // end to tell a tip measured in text positions from one measured in x.
    if (!startMoved && piece.HasPlacedTip() && piece.start.position != piece.end.position) {
      std::int32_t t = ClampedAdd(piece.start.position, piece.tipOffset);
      if (ClampAfterDelete(t, p, count, length)) {
        // A tip that has fallen onto the start leaves no distance to store, so the brace becomes a
        // plain bow.
        if (t == piece.start.position) {
          piece.startMark = CKeisenPiece::kBow;
        } else {
          piece.tipOffset = t - piece.start.position;
        }
      }
    }
    static_cast<void>(ClampAfterDelete(piece.end.position, p, count, length));  // a change shows in the comparison below
    // Pieces shrunk to a point go. The index stays, because the next piece has moved into this
    // place.
    if (length == 0 || piece.IsPointPiece()) {
      if (!DeletePiece(i)) result = 0;
      continue;
    }
    if (!(piece == before) && !SetPiece(i, piece)) result = 0;
    ++i;
  }
  EndBatch();
  MoveTrackedOnDelete(store, p, count, length);
  return result;
}

void CKeisenManager::RemoveStorePieces(std::uint16_t store) {
  if (!store_ || GetPieceCount() == 0) return;
  if (!store_->RemoveStorePieces(store)) CopyStoreError();
}

// Without hard, ends on a lower edge stay where they are. The upper limit is exclusive: with from
// 20 and to 30, an end at 29 moves and one at 30 does not.
int CKeisenManager::CollapseRange(const KeisenCollapse& r) {
  if (GetPieceCount() == 0) return 1;
  BeginBatch();
  std::int32_t i = 0;
  int result = FindStoreStart(r.store, i) == 1 ? 1 : 0;
  const auto inRange = [&](std::int32_t q) { return q >= r.from && q < r.to; };
  while (result && i < GetPieceCount()) {
    CKeisenPiece piece;
    if (!(result = GetPiece(i, piece))) break;
    if (piece.store != r.store || piece.start.position > r.to) break;
    if (piece.end.position < r.from) {
      ++i;
      continue;
    }
    const CKeisenPiece before = piece;
    if (inRange(piece.start.position) && (r.hard || piece.start.edge != KeisenPoint::kLower)) {
      piece.start.position = r.newPosition;
    }
    if (inRange(piece.end.position) && (r.hard || piece.end.edge != KeisenPoint::kLower)) {
      piece.end.position = r.newPosition;
    }
    if (before.HasPlacedTip() && inRange(ClampedAdd(before.start.position, before.tipOffset))) {
      if (piece.start.position == r.newPosition) {
        piece.startMark = CKeisenPiece::kBow;
      } else {
        piece.tipOffset = ClampedSub(r.newPosition, piece.start.position);
      }
    }
    if (piece.IsPointPiece()) {
      result = DeletePiece(i);
      continue;
    }
    if (!(piece == before)) result = SetPiece(i, piece);
    ++i;
  }
  EndBatch();
  return result;
}

// Makes the store if need be, since undo may have to bring back pieces when none exist.
int CKeisenManager::ReplayUndo(CUndoManager& log) {
  CKeisenPieceStore* store = EnsureStore();
  if (!store) return 0;
  if (store->ReplayPieceUndo(log)) return 1;
  CopyStoreError();
  return 0;
}

bool CKeisenManager::SaveTable(CStreamBuffer& out, std::uint16_t store) {
  CKeisenPositionTable* table = GetPositionTable();
  return table && table->SaveTable(out, store);
}

bool CKeisenManager::LoadTable(CStreamReaderBase& in, std::uint16_t store, std::int32_t length) {
  CKeisenPositionTable* table = GetPositionTable();
  return table && table->LoadTable(in, store, length);
}

// A store without pieces is a success with an empty list. After a read failure the list may hold
// the pieces read so far.
bool CKeisenManager::GetStorePieces(std::uint16_t store, std::vector<KeisenPieceValues>& out) {
  out.clear();
  std::int32_t index = 0;
  const int found = FindStoreStart(store, index);
  if (found < 0) return false;
  if (found == 0) return true;
  for (; index < GetPieceCount(); ++index) {
    CKeisenPiece piece;
    if (!GetPiece(index, piece)) return false;
    if (piece.store != store) break;
    out.push_back(ValuesOfPiece(piece));
  }
  return true;
}

// The ends are put in order before the index is looked up, so the place found fits the form in
// which InsertPiece stores the piece.
bool CKeisenManager::AddLoadedPiece(std::uint16_t store, const KeisenPieceValues& values) {
  if (!EnsureStore()) return false;
  CKeisenPiece piece = PieceOfValues(store, values);
  piece.OrderPositions();
  std::int32_t index = 0;
  if (!store_->FindInsertIndex(index, piece)) {
    CopyStoreError();
    return false;
  }
  return InsertPiece(index, piece) == 1;
}

// ---- pieces travelling with copied and pasted text --------------------------------------

void CKeisenManager::SetTransferMode(std::uint8_t mode) {
  if (CKeisenPositionTable* table = GetPositionTable()) table->SetTransferMode(mode);
}

void CKeisenManager::RegisterSpan(std::uint16_t store, std::int32_t first, std::int32_t last) {
  CKeisenPositionTable* table = GetPositionTable();
  // Without a table the copy goes without its pieces.
  if (table) static_cast<void>(table->TransferRange(store, nullptr, first, last, 0, 0, {}));  // always 1
}

// Refused while the transfer mode is 0, so SetTransferMode has to come first.
bool CKeisenManager::AddPendingPiece(std::uint16_t store, const KeisenPieceValues& values) {
  CKeisenPositionTable* table = GetPositionTable();
  if (!table || table->TransferMode() == 0) return false;
  return table->AddEntry(CKeisenPositionTable::PieceToEntry(PieceOfValues(store, values))) == 1;
}

// Being const, this does not make a table; no table means nothing is pending.
std::int32_t CKeisenManager::CountPending(std::uint16_t store) const { return table_ ? table_->CountPending(store) : 0; }

std::int32_t CKeisenManager::RenumberPieces(std::uint16_t from, std::uint16_t to) {
  CKeisenPositionTable* table = GetPositionTable();
  return table ? table->RenumberPending(from, to) : 0;
}

void CKeisenManager::ShiftPieces(std::uint16_t store, std::int32_t position) {
  CKeisenPositionTable* table = GetPositionTable();
  if (table) static_cast<void>(table->TransferRange(store, nullptr, position, 0, 0, 0, {}));  // always 1
}

// The x limits go where RegisterSpan passes its text positions, and the line numbers follow them;
// the order differs from this method's own parameters.
void CKeisenManager::RegisterRectangle(std::uint16_t store, const KeisenLineIndex& lines, std::int32_t first,
                                       std::int32_t last, std::int32_t x0, std::int32_t x1) {
  CKeisenPositionTable* table = GetPositionTable();
  if (table) static_cast<void>(table->TransferRange(store, &lines, x0, x1, first, last, {}));  // always 1
}

void CKeisenManager::ShiftRectangle(std::uint16_t store, std::int32_t x, std::span<const KeisenPastedLine> lines) {
  CKeisenPositionTable* table = GetPositionTable();
  if (table) static_cast<void>(table->TransferRange(store, nullptr, x, 0, 0, 0, lines));  // always 1
}

void CKeisenManager::NotifyUnitsChanged(std::uint16_t store, bool deletion, std::int32_t position,
                                        std::int32_t count) {
  CKeisenPositionTable* table = GetPositionTable();
  if (table) static_cast<void>(table->ShiftPending(store, deletion ? 1 : 0, position, count));  // always 1
}

}  // namespace mavo::ovmavo

/*
 * Converts ruled-line pieces between the store's form, a flat entry and the byte table saved for a
 * text store, and carries them through copy and paste. While a transfer mode is set, entries
 * gather in the pending list: copying fills it with positions relative to the copied span, edits
 * shift it, and pasting turns the relative values back into document positions. Ending a paste
 * inserts the list into the piece store; ending another phase discards it. With no mode set,
 * AddEntry goes straight to the store and SaveTable reads from it.
 */
#include "editor-control/rulelines/keisen_position_table.h"

#include <algorithm>
#include <new>

#include "editor-control/common/checked_math.h"
#include "editor-control/rulelines/keisen_manager.h"
#include "editor-control/rulelines/keisen_piece.h"
#include "editor-control/rulelines/keisen_piece_store.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {
namespace {

// Pasted into the footnote text, a piece must end within it.
constexpr std::uint16_t kFootnoteStore = CTextStoreTable::kFootnoteText;

// For such a brace tipOffset is a distance in text from the start position, so edits between start
// and tip must change it.
bool IsTippedBraceFacingRows(const KeisenPieceEntry& e) {
  return e.type == CKeisenPiece::kBrace && e.startMark == CKeisenPiece::kTipPlaced &&
         (e.direction == 0 || e.direction == 2);
}

// Taken with the span: a bow or a brace whose tip stands on a row of its own.
bool TipTravelsAsLine(const KeisenPieceEntry& e) {
  return e.type == CKeisenPiece::kBrace && (e.startMark == CKeisenPiece::kBow || e.startMark == CKeisenPiece::kTipPlaced);
}

// Fields go out in the order ReadEntry takes them in, so both must change together. The store
// number is left out; the reader gets it from its caller.
void WriteEntry(CStreamBuffer& out, const KeisenPieceEntry& e) {
  out.WriteInt32(e.start);
  out.WriteInt32(e.end);
  out.WriteByte(e.startEdge);
  out.WriteByte(e.endEdge);
  out.WriteUInt16(e.startX);
  out.WriteUInt16(e.endX);
  out.WriteByte(e.type);
  out.WriteByte(e.direction);
  out.WriteByte(e.startMark);
  // A free line's end mark takes one byte, that of other types two. The type is written earlier so
  // that the reader knows the width before it gets here.
  if (e.type == CKeisenPiece::kFreeLine) {
    out.WriteByte(static_cast<std::uint8_t>(e.endMark));
  } else {
    out.WriteUInt16(e.endMark);
  }
  out.WriteInt32(e.tipOffset);
  out.WriteUInt16(e.lineKind);
  out.WriteUInt32(e.colour);
  out.WriteByte(e.backColour);
}

KeisenPieceEntry ReadEntry(CStreamReaderBase& in, std::uint32_t store) {
  KeisenPieceEntry e;
  e.store = store;
  e.start = in.ReadInt32();
  e.end = in.ReadInt32();
  e.startEdge = in.ReadByte();
  e.endEdge = in.ReadByte();
  e.startX = in.ReadUInt16();
  e.endX = in.ReadUInt16();
  e.type = in.ReadByte();
  e.direction = in.ReadByte();
  e.startMark = in.ReadByte();
  e.endMark = e.type == CKeisenPiece::kFreeLine ? in.ReadByte() : in.ReadUInt16();
  e.tipOffset = in.ReadInt32();
  e.lineKind = in.ReadUInt16();
  e.colour = static_cast<std::uint32_t>(in.ReadInt32());
  e.backColour = in.ReadByte();
  return e;
}

// A saved position beyond the text it was saved with: held at the store's ends, as a deletion holds it.
std::int32_t ClampToStore(std::int32_t q, std::int32_t length) {
  // With length 10, position 15 becomes 9 and -3 becomes 0; an empty store gives 0.
  return std::clamp(q, 0, std::max(0, length - 1));
}

void ShiftEntryForInsert(KeisenPieceEntry& e, std::int32_t p, std::int32_t count) {
  const std::int32_t start = e.start;
  if (e.start >= p) e.start = ClampedAdd(e.start, count);
  if (e.end >= p) e.end = ClampedAdd(e.end, count);
  // The start stays but the tip moves. Start 10 with offset 5 puts the tip at 15; inserting 3 at
  // 12 makes the offset 8. When the start moves as well, the unchanged offset carries the tip
  // along.
  if (IsTippedBraceFacingRows(e) && start < p && p <= ClampedAdd(start, e.tipOffset)) {
    e.tipOffset = ClampedAdd(e.tipOffset, count);
  }
}

// False when the entry is to be dropped.
bool ShiftEntryForDelete(KeisenPieceEntry& e, std::int32_t p, std::int32_t count) {
  const std::int32_t spanEnd = ClampedAdd(p, count);
  // The whole piece lies in the deleted text, so it shrinks to the position before it: deleting 4
  // at 10 puts a piece from 11 to 13 at 9.
  if (p <= e.start && e.end < spanEnd) {
    e.start = e.end = std::max(0, p - 1);
    if (IsTippedBraceFacingRows(e)) e.tipOffset = 0;
    return true;
  }
  const std::int32_t start = e.start;
  for (std::int32_t* q : {&e.start, &e.end}) {
    // Deleting 4 at 10 moves 12 and 14 to 10, and 20 to 16.
    if (*q >= p) *q = *q <= spanEnd ? p : *q - count;
  }
  if (IsTippedBraceFacingRows(e)) {
    std::int32_t t = ClampedAdd(start, e.tipOffset);
    // A deletion at the start itself reaches the tip too: that is how a tip falls onto its start.
    if (start <= p && p <= t) {
      // The start is at or before the deletion and has not moved, so the new offset is measured
      // from the old start: start 8 and tip 18 with 4 deleted at 10 give tip 14 and offset 6.
      t = t <= spanEnd ? p : t - count;
      if (t == start) return false;
      e.tipOffset = t - start;
    }
  }
  return true;
}

}  // namespace

void CKeisenPositionTable::Bind(TextStoreOwner* control, CKeisenManager* manager) {
  control_ = control;
  manager_ = manager;
}

CKeisenPieceStore* CKeisenPositionTable::GetStore() { return manager_ ? manager_->EnsureStore() : nullptr; }

KeisenPieceEntry CKeisenPositionTable::PieceToEntry(const CKeisenPiece& piece) {
  KeisenPieceEntry e;
  e.store = piece.store;
  e.start = piece.start.position;
  e.end = piece.end.position;
  e.startEdge = static_cast<std::uint8_t>(piece.start.edge);
  e.endEdge = static_cast<std::uint8_t>(piece.end.edge);
  e.startX = static_cast<std::uint16_t>(piece.start.x);
  e.endX = static_cast<std::uint16_t>(piece.end.x);
  e.type = static_cast<std::uint8_t>(piece.type);
  e.tipOffset = piece.tipOffset;
  e.direction = piece.direction;
  e.startMark = piece.startMark;
  e.endMark = piece.endMark;
  e.lineKind = piece.lineKind;
  e.colour = piece.colour;
  e.backColour = static_cast<std::uint8_t>(piece.backColour);
  return e;
}

CKeisenPiece CKeisenPositionTable::EntryToPiece(const KeisenPieceEntry& e) {
  CKeisenPiece piece;
  piece.store = e.store;
  piece.start = {e.start, e.startEdge, e.startX};
  piece.end = {e.end, e.endEdge, e.endX};
  piece.lineKind = e.lineKind;
  piece.colour = e.colour;
  piece.backColour = e.backColour;
  // The type goes in first, so that a refused one can return before the entry's tip, direction and
  // marks are copied.
  piece.SetType(e.type);
  // A type this table does not know keeps only its line.
  if (piece.type != e.type) return piece;
  piece.tipOffset = e.tipOffset;
  piece.direction = e.direction;
  piece.startMark = e.startMark;
  piece.endMark = e.endMark;
  return piece;
}

int CKeisenPositionTable::AddEntry(const KeisenPieceEntry& entry) {
  if (mode_ != 0) {
    try {
      pending_.push_back(entry);
    } catch (const std::bad_alloc&) {
      return 0;
    }
    return 1;
  }
  if (!manager_ || !GetStore()) return 0;
  CKeisenPiece piece = EntryToPiece(entry);
  // Ordered before the search, because FindInsertIndex goes by the start position, which ordering
  // may change.
  piece.OrderPositions();
  std::int32_t index = 0;
  if (!manager_->Store()->FindInsertIndex(index, piece)) return 0;
  return manager_->InsertPiece(index, piece);
}

bool CKeisenPositionTable::SaveTable(CStreamBuffer& out, std::uint16_t store) {
  currentStore_ = store;
  if (!manager_ || (mode_ == 0 && manager_->GetPieceCount() == 0)) return false;
  std::vector<KeisenPieceEntry> save;
  if (mode_ != 0) {
    // Entries of this store leave the pending list as they are gathered, so a second call in the
    // same transfer finds none of them.
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->store != store) {
        ++it;
        continue;
      }
      save.push_back(*it);
      it = pending_.erase(it);
    }
  } else {
    const std::int32_t n = manager_->GetPieceCount();
    for (std::int32_t i = 0; i < n; ++i) {
      CKeisenPiece piece;
      if (!manager_->GetPiece(i, piece)) return false;
      if (piece.store == store) save.push_back(PieceToEntry(piece));
    }
  }
  if (save.empty()) return false;
  out.WriteUInt16(kTableKind);
  out.WriteInt32(static_cast<std::int32_t>(save.size()));
  out.WriteUInt16(kHeaderValue);
  for (const KeisenPieceEntry& e : save) WriteEntry(out, e);
  return true;
}

// The stream must stand just past the table kind, which SaveTable writes first and this does not
// read. Entries added before a failure stay.
bool CKeisenPositionTable::LoadTable(CStreamReaderBase& in, std::uint16_t store, std::int32_t length) {
  currentStore_ = store;
  if (!GetStore()) return false;
  try {
    const std::int32_t count = in.ReadInt32();
    static_cast<void>(in.ReadUInt16());  // the header's constant is not checked
    if (count < 0) return false;
    for (std::int32_t i = 0; i < count; ++i) {
      KeisenPieceEntry e = ReadEntry(in, store);
      e.start = ClampToStore(e.start, length);
      e.end = ClampToStore(e.end, length);
      if (!AddEntry(e)) return false;
    }
  } catch (const StreamFileError&) {
    return false;
  }
  return true;
}

void CKeisenPositionTable::SetTransferMode(std::uint8_t mode) {
  if (mode == kEndTransfer) {
    const std::uint8_t ending = mode_;
    // Cleared before the commit: with a mode still set, AddEntry would append to the pending list
    // that CommitPending is walking.
    mode_ = 0;
    if ((ending & kPhaseMask) == kPaste) CommitPending();
  } else {
    mode_ = mode;
  }
  // A new mode also starts with an empty list, so a paste mode has to be set before LoadTable
  // fills it.
  FreePending();
}

void CKeisenPositionTable::CommitPending() {
  std::int32_t footnoteLast = -1;
  CTextStoreTable* stores = control_ ? control_->GetTextStoreTable() : nullptr;
  CTextStore* footnote = nullptr;
  // A footnote text of 12 units allows positions up to 10. Without that store the limit stays -1,
  // and an entry at 0 or beyond is left out.
  if (stores && stores->FindStore(kFootnoteStore, footnote)) footnoteLast = std::max(0, footnote->Count() - 2);
  for (const KeisenPieceEntry& e : pending_) {
    if (e.store == kFootnoteStore && (e.start > footnoteLast || e.end > footnoteLast)) continue;
    // a piece the store refuses stays out; the rest of the paste goes on
    static_cast<void>(AddEntry(e));
  }
}

int CKeisenPositionTable::ShiftPending(std::uint32_t store, int kind, std::int32_t position, std::int32_t count) {
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->store != store) {
      ++it;
      continue;
    }
    if (kind == 0) {
      ShiftEntryForInsert(*it, position, count);
    } else if (!ShiftEntryForDelete(*it, position, count)) {
      it = pending_.erase(it);
      continue;
    }
    ++it;
  }
  return 1;
}

std::int32_t CKeisenPositionTable::CountPending(std::uint32_t store) const {
  return static_cast<std::int32_t>(std::count_if(pending_.begin(), pending_.end(), [store](const auto& e) { return e.store == store; }));
}

// The pending list is not kept in order, so the number can change in place; AddEntry finds the
// right place at the commit.
std::int32_t CKeisenPositionTable::RenumberPending(std::uint32_t from, std::uint32_t to) {
  std::int32_t n = 0;
  for (KeisenPieceEntry& e : pending_) {
    if (e.store != from) continue;
    e.store = to;
    ++n;
  }
  return n;
}

bool CKeisenPositionTable::InRange(const CKeisenPiece& piece, std::int32_t p0, std::int32_t p1, std::int32_t l0,
                                   std::int32_t l1, std::int32_t x0, std::int32_t x1,
                                   const KeisenLineIndex* flow) const {
  // Outside rectangles both limits are inclusive, and a p1 of -1 means no upper limit.
  if ((mode_ & kUnitMask) != kRectangle) {
    return piece.start.position >= p0 && (p1 == -1 || piece.end.position <= p1);
  }
  // In a rectangle both ends must fall within the columns and lines. A missing flow matches
  // nothing, which lets CollectPieces use flow unchecked for a piece that passed.
  if (!flow || piece.start.x < x0 || piece.end.x > x1) return false;
  const std::int32_t first = flow->LineOfPosition(piece.start.position);
  const std::int32_t last = flow->LineOfPosition(piece.end.position);
  return first >= l0 && first <= l1 && last >= l0 && last <= l1;
}

std::int32_t CKeisenPositionTable::CollectPieces(std::int32_t p0, std::int32_t p1, std::int32_t l0, std::int32_t l1,
                                                 std::int32_t x0, std::int32_t x1, const KeisenLineIndex* flow) {
  if (!manager_) return 0;
  const bool rectangle = (mode_ & kUnitMask) == kRectangle;
  std::int32_t added = 0;
  const std::int32_t n = manager_->GetPieceCount();
  for (std::int32_t i = 0; i < n; ++i) {
    CKeisenPiece piece;
    if (!manager_->GetPiece(i, piece)) break;
    if (piece.store != currentStore_ || !InRange(piece, p0, p1, l0, l1, x0, x1, flow)) continue;
    KeisenPieceEntry e = PieceToEntry(piece);
    if (rectangle) {
      e.startX = static_cast<std::uint16_t>(piece.start.x - x0);
      e.endX = static_cast<std::uint16_t>(piece.end.x - x0);
      e.start = flow->LineOfPosition(piece.start.position) - l0;
      e.end = flow->LineOfPosition(piece.end.position) - l0;
      if (TipTravelsAsLine(e)) e.tipOffset = flow->LineOfPosition(ClampedAdd(piece.start.position, piece.tipOffset)) - l0;
    } else {
      e.start = ClampedSub(e.start, p0);
      e.end = ClampedSub(e.end, p0);
    }
    try {
      pending_.push_back(e);
    } catch (const std::bad_alloc&) {
      break;
    }
    ++added;
  }
  return added;
}

// Reverses the rectangle form of CollectPieces: line numbers become positions through the table of
// pasted lines, and columns move by a. The lines are looked up before the entry changes, so a
// false return leaves it as it was.
bool CKeisenPositionTable::RepositionPasted(KeisenPieceEntry& e, std::int32_t a,
                                            std::span<const KeisenPastedLine> lines) const {
  const auto lineAt = [&](std::int32_t relative, bool allowAlternative, std::int32_t& out) {
    if (relative < 0 || static_cast<std::size_t>(relative) >= lines.size()) return false;
    const KeisenPastedLine& line = lines[static_cast<std::size_t>(relative)];
    out = allowAlternative && line.useAlternative ? line.alternative : line.position;
    return true;
  };
  std::int32_t start = 0, end = 0, tip = 0;
  if (!lineAt(e.start, true, start) || !lineAt(e.end, true, end)) return false;
  if (TipTravelsAsLine(e)) {
    if (!lineAt(e.tipOffset, false, tip)) return false;
    e.tipOffset = ClampedSub(tip, start);
  }
  e.start = start;
  e.end = end;
  e.startX = static_cast<std::uint16_t>(e.startX + a);
  e.endX = static_cast<std::uint16_t>(e.endX + a);
  return true;
}

// What a and b hold depends on the phase and unit. Collecting takes them as the first and last
// position of a line span or the column limits of a rectangle; pasting adds a to positions or to
// columns and leaves b unused.
int CKeisenPositionTable::TransferRange(std::uint32_t store, const KeisenLineIndex* flow, std::int32_t a,
                                        std::int32_t b, std::int32_t firstLine, std::int32_t lastLine,
                                        std::span<const KeisenPastedLine> lines) {
  const std::uint8_t unit = mode_ & kUnitMask;
  if (unit == kCharacterSpan) return 1;
  currentStore_ = store;
  const std::uint8_t phase = mode_ & kPhaseMask;
  if (phase == kCollect || phase == kCollectToo) {
    if (unit == kLineSpan) static_cast<void>(CollectPieces(a, b, 0, 0, 0, 0, flow));  // a short list is what memory allowed
    if (unit == kRectangle) static_cast<void>(CollectPieces(0, 0, firstLine, lastLine, a, b, flow));  // likewise
    return 1;
  }
  if (phase != kPaste) return 1;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->store != store) {
      ++it;
      continue;
    }
    if (unit == kLineSpan) {
      it->start = ClampedAdd(it->start, a);
      it->end = ClampedAdd(it->end, a);
    } else if (unit == kRectangle && !RepositionPasted(*it, a, lines)) {
      // A line the paste did not make has no place for the piece.
      it = pending_.erase(it);
      continue;
    }
    ++it;
  }
  return 1;
}

}  // namespace mavo::ovmavo

// Free lines and braces from the make engine: the ends checked and located
// on their lines, the piece written, its lines laid out and shown again.

#include "editor-control/rulelines/keisen_piece_op.h"

#include <algorithm>
#include <vector>

#include "editor-control/common/checked_math.h"
#include "editor-control/rulelines/keisen_engine.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"

namespace mavo::ovmavo {

struct CKeisenPieceOp::EngineEnds {
  KeisenLocation start;
  KeisenLocation end;
  bool brace = false;
  bool drawing = false;
  bool replacing = false;
  // The main text grows to the lower line before a drawing.
  bool growing = false;
};

std::int32_t CKeisenPieceOp::CheckLocations(const EngineEnds& ends, bool growing) {
  const KeisenLocation& start = ends.start;
  const KeisenLocation& end = ends.end;
  // Frame texts and page decorations are not extended: both lines must be there.
  const std::int32_t kind = source_->AreaOf(start.part, start.line).kind;
  if ((kind == KeisenAreaFacts::kFrameText || kind == KeisenAreaFacts::kPageDecoration) &&
      (LineMissing(start.line) || LineMissing(end.line))) {
    return kOutsideText;
  }
  if (start.line < 0 || end.line < 0) return kOutsideText;
  KeisenLineSpot spot;
  const bool located = text_->LocateColumn(start.line, start.column, spot);
  if (!located && !(growing && LineMissing(start.line))) return kOutsideText;
  for (const KeisenLocation* at : {&start, &end}) {
    if (at->column < 0 || (located && at->column > spot.lastColumn)) return kOutsideText;
  }
  for (const KeisenLocation* at : {&start, &end}) {
    if (!LineMissing(at->line) && !text_->MayCarryRuledLines(at->line)) return kLineMayNotCarry;
  }
  // A brace needs some length: not within one line when it stands, nor within one column when it lies.
  if (ends.brace && ends.drawing) {
    const bool standing = start.IsSameColumn(end);
    if (standing ? start.line == end.line : start.column == end.column) return kBraceOnOneRow;
  }
  return 0;
}

int CKeisenPieceOp::ReadEngine(KeisenOperationTextSource* source, CKeisenEngine* engine, EngineEnds& out) {
  if (!Attach(source, engine) || !makeEngine_ || !source) return Fail(kGeneralFailure);
  out.brace = engine->GetOperation() == CKeisenEngine::kBrace;
  const int mode = engine->EffectiveExecMode();
  // Line-end mode 4 redraws the piece picked up by its end; 5 draws a new one from there.
  out.replacing = mode == CKeisenEngine::kModeLineEnd;
  out.drawing = mode == CKeisenEngine::kModeDraw || mode == CKeisenEngine::kModeLineEndArrow || out.replacing;
  if (!out.drawing && mode != CKeisenEngine::kModeErase) return Fail(kGeneralFailure);
  if (!BindToEngineStart()) return 0;
  if (!makeEngine_->BuildWorkList()) return Fail(kNoMemory);
  const std::vector<KeisenStyledPoint>& list = makeEngine_->WorkList();
  if (list.size() < 2) return Fail(kGeneralFailure);
  out.start = list[0].at;
  // A brace takes the end as it was given: it chooses itself whether it
  // stands or lies, unless it was picked up by its end.
  out.end = out.brace && !engine->LineEndMode() ? engine->GetCurrent() : list[1].at;
  if (out.start.IsSame(out.end)) return Fail(0);
  // Frame texts and page decorations are checked as they stand; the main text grows to the lower line first.
  const std::int32_t area = source_->AreaOf(out.start.part, out.start.line).kind;
  out.growing = out.drawing && area != KeisenAreaFacts::kFrameText && area != KeisenAreaFacts::kPageDecoration;
  return 1;
}

int CKeisenPieceOp::CheckEngineLocations(KeisenOperationTextSource* source, CKeisenEngine* engine) {
  EngineEnds ends;
  if (!ReadEngine(source, engine, ends)) return 0;
  if (const std::int32_t error = CheckLocations(ends, ends.growing)) return Fail(error);
  return 1;
}

bool CKeisenPieceOp::Locate(const KeisenLocation& at, KeisenRowPoint& out) {
  KeisenLineSpot spot;
  if (!text_->LocateColumn(at.line, at.column, spot)) return false;
  out.line = at.line;
  out.first = spot.first;
  out.last = spot.last;
  out.position = spot.position;
  out.x = 2 * at.column + at.columnHalf + 1;
  out.edge = at.lineHalf == 1 ? KeisenPoint::kLower : KeisenPoint::kCentre;
  return true;
}

int CKeisenPieceOp::Execute(KeisenOperationTextSource* source, CKeisenEngine* engine) {
  EngineEnds ends;
  if (!ReadEngine(source, engine, ends)) return 0;
  const KeisenLocation& start = ends.start;
  const KeisenLocation& end = ends.end;
  const bool brace = ends.brace;
  const bool drawing = ends.drawing;
  const bool replacing = ends.replacing;
  // Checked before the text grows, so that a refused piece leaves it as it
  // was; the start's columns once more when its line had to be made.
  if (const std::int32_t error = CheckLocations(ends, ends.growing)) return Fail(error);
  std::int32_t lower = std::max(start.line, end.line);
  if (ends.growing && lower >= 0) {
    const bool startMade = LineMissing(start.line);
    if (!text_->MakeLinesExist(lower)) return Fail(kGeneralFailure);
    if (startMade) {
      if (const std::int32_t error = CheckLocations(ends, false)) return Fail(error);
    }
  }
  if (!drawing && LineMissing(lower)) return Fail(0);
  const std::vector<KeisenStyledPoint>& list = makeEngine_->WorkList();

  CKeisenManager* pieces = text_->Pieces();
  const CTextStore* store = text_->Cells().Store();
  if (!pieces || !store) return Fail(kGeneralFailure);
  KeisenRowPoint a, b, tip;
  if (!Locate(start, a) || !Locate(end, b)) return Fail(kOutsideText);
  const KeisenStyledPoint& look = list[1];
  const KeisenPieceLook style{look.style, look.colour, static_cast<std::uint32_t>(look.back)};
  const std::int32_t kind = makeEngine_->EffectiveBraceType();
  const KeisenFoundPiece& found = makeEngine_->FoundPiece();
  std::uint8_t startArrow = static_cast<std::uint8_t>(makeEngine_->EffectiveStartArrow() != 0);
  std::uint8_t endArrow = static_cast<std::uint8_t>(makeEngine_->EffectiveEndArrow() != 0);
  if (replacing) {
    if (!DeletePicked(*pieces, brace ? CKeisenPiece::kBrace : CKeisenPiece::kFreeLine)) return 0;
    // The redrawn line keeps its arrows: the far one at its start, the moved end's at its end.
    startArrow = static_cast<std::uint8_t>(found.farMark);
    endArrow = found.nearMark;
  }
  int done = 0;
  if (!drawing) {
    done = pieces->ErasePieces(store->Number(), a, b, brace ? kKeisenBraces : kKeisenFreeLines);
  } else if (brace) {
    if (kind == CKeisenPiece::kTipPlaced && (list.size() < 3 || !Locate(list[2].at, tip))) {
      return Fail(kOutsideText);
    }
    done = pieces->DrawBrace(store->Number(), a, b, tip, style, static_cast<std::uint8_t>(std::clamp(kind, 0, 2)));
  } else {
    done = pieces->DrawFreeLine(store->Number(), a, b, style, startArrow, endArrow);
  }
  if (!done) return Fail(pieces->GetError() == CKeisenManager::kErrorMemory ? kNoMemory : kGeneralFailure);
  std::int32_t upper = std::min(start.line, end.line);
  // The lines the old piece ran over are shown again too.
  if (replacing && makeEngine_->FoundFirstLine() >= 0) {
    upper = std::min(upper, makeEngine_->FoundFirstLine());
    lower = std::min(std::max(lower, makeEngine_->FoundLastLine()), std::max(lower, text_->LastTextLine()));
  }
  if (!Reformat(upper, lower)) return 0;
  text_->RelayoutPieces(upper);
  static_cast<void>(Redraw(upper, lower));  // always 1 for lines that exist
  if (TextStoreOwner* control = pieces->Control()) control->MarkDocumentModified();
  return 1;
}

int CKeisenPieceOp::DeletePicked(CKeisenManager& pieces, std::uint16_t type) {
  const std::int32_t index = makeEngine_->FoundPiece().index;
  CKeisenPiece piece;
  // The piece must still be the one picked up: a piece of its type.
  if (index < 0 || index >= pieces.GetPieceCount() || !pieces.GetPiece(index, piece) || piece.type != type) {
    return Fail(kGeneralFailure);
  }
  if (!pieces.DeletePiece(index)) {
    return Fail(pieces.GetError() == CKeisenManager::kErrorMemory ? kNoMemory : kGeneralFailure);
  }
  return 1;
}

int CKeisenPieceOp::ChangeInRegion(KeisenOperationTextSource* source, CKeisenEngine* engine) {
  if (!Attach(source, engine) || !makeEngine_ || !source) return Fail(kGeneralFailure);
  const int mode = engine->EffectiveExecMode();
  if (mode != CKeisenEngine::kModeDraw && mode != CKeisenEngine::kModeErase) return 1;
  if (!BindToEngineStart()) return 0;
  CKeisenManager* pieces = text_->Pieces();
  const CTextStore* store = text_->Cells().Store();
  if (!pieces || !store || pieces->GetPieceCount() == 0) return 1;
  KeisenLocation start = engine->GetStart();
  KeisenLocation end = engine->GetCurrent();
  // A region reaching past the text ends on the lower edge of its last line.
  const std::int32_t lastLine = text_->LastTextLine();
  for (KeisenLocation* at : {&start, &end}) {
    if (at->line > lastLine) {
      at->line = lastLine;
      at->lineHalf = 1;
    }
  }
  KeisenRowPoint a, b;
  if (lastLine < 0 || !Locate(start, a) || !Locate(end, b)) return 1;
  const KeisenPieceLook look{static_cast<std::uint16_t>(makeEngine_->LineStyle()),
                             static_cast<std::uint32_t>(makeEngine_->LineColour()),
                             static_cast<std::uint32_t>(makeEngine_->BackColour())};
  const int done = mode == CKeisenEngine::kModeErase
                       ? pieces->DeletePiecesInRegion(store->Number(), a, b)
                       : pieces->RestylePieces(store->Number(), a, b, makeEngine_->ChangeStyle() != 0,
                                               makeEngine_->ChangeColour() != 0, look);
  if (!done) return Fail(pieces->GetError() == CKeisenManager::kErrorMemory ? kNoMemory : kGeneralFailure);
  text_->RelayoutPieces(std::min(a.line, b.line));
  return 1;
}

// ---- pieces found by an end ---------------------------------------------------------------

KeisenLocation CKeisenPieceOp::ToLocation(const KeisenPoint& end, const KeisenLocation& near) {
  KeisenLocation out = near;
  const std::int32_t line = text_->LineOfPosition(end.position);
  out.line = line < 0 ? near.line : line;
  out.lineHalf = end.edge == KeisenPoint::kLower ? 1 : 0;
  const std::int32_t h = end.x > 0 ? end.x - 1 : 0;
  out.column = h / 2;
  out.columnHalf = h % 2;
  return out;
}

int CKeisenPieceOp::FindEnd(KeisenOperationTextSource* source, const KeisenLocation& at, std::int32_t typeMask,
                            std::int32_t from, KeisenFoundPiece& out) {
  if (!Attach(source, nullptr) || !BindToArea(at.part, at.page)) return -1;
  CKeisenManager* pieces = text_->Pieces();
  const CTextStore* store = text_->Cells().Store();
  if (!pieces || !store || pieces->GetPieceCount() == 0) return 0;
  KeisenRowPoint point;
  if (at.line < 0 || LineMissing(at.line) || !Locate(at, point)) return -1;
  KeisenEndMatch match;
  match.index = from;
  pieces->BeginBatch();
  const int found = pieces->FindPieceAtEnd(store->Number(), point, typeMask, match);
  pieces->EndBatch();
  if (found < 0) {
    out.error = pieces->GetError() == CKeisenManager::kErrorMemory ? kNoMemory : kGeneralFailure;
    error_ = out.error;
    return -1;
  }
  if (found == 0) return 0;
  const CKeisenPiece& piece = match.piece;
  out.index = match.index;
  out.type = piece.type;
  out.direction = piece.direction;
  out.braceKind = piece.type == CKeisenPiece::kBrace ? piece.startMark : 0;
  out.nearMark = match.nearMark;
  out.farMark = match.farMark;
  out.lineKind = piece.lineKind;
  out.colour = piece.colour;
  out.back = piece.backColour;
  out.other = ToLocation(match.other, at);
  out.tip = out.other;
  if (piece.HasPlacedTip()) {
    // A standing brace keeps its tip on a row between its ends, a lying one on a column.
    KeisenPoint tip = piece.start;
    if (piece.direction == 0 || piece.direction == 2) {
      tip.position = ClampedAdd(piece.start.position, piece.tipOffset);
      tip.edge = piece.endMark == KeisenPoint::kLower ? KeisenPoint::kLower : KeisenPoint::kCentre;
    } else {
      tip.x = ClampedAdd(piece.start.x, piece.tipOffset);
    }
    out.tip = ToLocation(tip, at);
  }
  return 1;
}

int CKeisenPieceOp::HasEndAt(KeisenOperationTextSource* source, const KeisenLocation& at) {
  if (!Attach(source, nullptr) || !BindToArea(at.part, at.page)) return 0;
  CKeisenManager* pieces = text_->Pieces();
  const CTextStore* store = text_->Cells().Store();
  if (!pieces || !store || pieces->GetPieceCount() == 0) return 0;
  KeisenRowPoint point;
  if (at.line < 0 || LineMissing(at.line) || !Locate(at, point)) return 0;
  return pieces->HasPieceEndAt(store->Number(), point);
}

int CKeisenPieceOp::DeleteAt(KeisenOperationTextSource* source, const KeisenLocation& at, std::int32_t typeMask) {
  if (!Attach(source, nullptr) || !BindToArea(at.part, at.page)) return 0;
  CKeisenManager* pieces = text_->Pieces();
  const CTextStore* store = text_->Cells().Store();
  if (!pieces || !store) return Fail(kGeneralFailure);
  KeisenRowPoint point;
  if (at.line < 0 || LineMissing(at.line) || !Locate(at, point)) return Fail(kOutsideText);
  // The lines the deleted pieces ran over are shown again.
  std::int32_t first = at.line, last = at.line;
  std::int32_t count = 0;
  KeisenEndMatch match;
  pieces->BeginBatch();
  while (pieces->FindPieceAtEnd(store->Number(), point, typeMask, match) == 1) {
    ++count;
    const std::int32_t line = text_->LineOfPosition(match.other.position);
    if (line >= 0) {
      first = std::min(first, line);
      last = std::max(last, line);
    }
    ++match.index;
  }
  pieces->EndBatch();
  if (count == 0) return 1;
  if (!pieces->DeletePiecesAt(store->Number(), point, typeMask)) {
    return Fail(pieces->GetError() == CKeisenManager::kErrorMemory ? kNoMemory : kGeneralFailure);
  }
  text_->RelayoutPieces(first);
  static_cast<void>(Redraw(first, last));  // always 1 for lines that exist
  if (TextStoreOwner* control = pieces->Control()) control->MarkDocumentModified();
  return 1;
}

}  // namespace mavo::ovmavo

#pragma once
// Engine operations 3 and 4: a brace or a free line drawn between the
// engine's start and end, or the one with exactly these ends erased; and
// the pieces of a line change's region restyled or erased with its lines.

#include <cstdint>

#include "editor-control/rulelines/keisen_manager.h"
#include "editor-control/rulelines/keisen_operation.h"

namespace mavo::ovmavo {

struct KeisenFoundPiece;

class CKeisenPieceOp : public CKeisenOperation {
 public:
  static constexpr std::int32_t kOutsideText = 10;
  static constexpr std::int32_t kBraceOnOneRow = 14;

  int Execute(KeisenOperationTextSource* source, CKeisenEngine* engine) override;
  // Whether the engine's two ends may take its brace or free line, before
  // anything is drawn or the text grows: 1 when they may, else 0 with the
  // error set (0 for two equal ends). A start below the main text's end is
  // bounded by its line's columns only once the drawing made that line.
  [[nodiscard]] int CheckEngineLocations(KeisenOperationTextSource* source, CKeisenEngine* engine);
  // Operation 5: drawing restyles the pieces touching the region (the
  // engine's style and colour switches), erasing deletes them.
  int ChangeInRegion(KeisenOperationTextSource* source, CKeisenEngine* engine);
  // The first piece of the type mask from index from on with an end exactly
  // at the location: 1 found, 0 none, -1 when a piece cannot be read (the
  // error set) or the location lies on no line.
  [[nodiscard]] int FindEnd(KeisenOperationTextSource* source, const KeisenLocation& at, std::int32_t typeMask,
                            std::int32_t from, KeisenFoundPiece& out);
  // Every piece of the type mask with an end at the location goes and its
  // lines are shown again; 0 with the error set.
  [[nodiscard]] int DeleteAt(KeisenOperationTextSource* source, const KeisenLocation& at, std::int32_t typeMask);
  // 1 when a piece of either type ends exactly at the location; 0 when none
  // does, the document has no pieces or the location makes no point.
  [[nodiscard]] int HasEndAt(KeisenOperationTextSource* source, const KeisenLocation& at);

 private:
  // The piece the engine picked up by its end goes before it is drawn anew.
  [[nodiscard]] int DeletePicked(CKeisenManager& pieces, std::uint16_t type);
  // A piece's end as a location of the bound text.
  [[nodiscard]] KeisenLocation ToLocation(const KeisenPoint& end, const KeisenLocation& near);
  // The engine's operation read: its ends, whether it draws a brace, draws
  // at all or redraws a piece taken up by its end. 0 with the error set.
  struct EngineEnds;
  [[nodiscard]] int ReadEngine(KeisenOperationTextSource* source, CKeisenEngine* engine, EngineEnds& out);
  // 0 where both ends may take a piece, else the error. With growing a start
  // on a line still to be made has no columns to be bounded by yet.
  [[nodiscard]] std::int32_t CheckLocations(const EngineEnds& ends, bool growing);
  [[nodiscard]] bool Locate(const KeisenLocation& at, KeisenRowPoint& out);
};

}  // namespace mavo::ovmavo

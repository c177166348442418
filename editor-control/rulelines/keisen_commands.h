#pragma once
// The ruled-line command part of a document: the entry through which views,
// the caret and the make engine run ruled-line operations. Made by the
// document model's factory with the control; its maker lets go of it
// through Destroy.

#include <cstdint>

#include "editor-control/model/model_object.h"
#include "editor-control/rulelines/keisen_engine.h"

namespace mavo::ovmavo {

class TextStoreOwner;
class KeisenOperationTextSource;

class CKeisenCommands : public CModelObject {
 public:
  explicit CKeisenCommands(TextStoreOwner* control) : control_(control) {}

  TextStoreOwner* Control() const { return control_; }
  // The error code of the last operation that failed; 0 before any.
  [[nodiscard]] std::int32_t LastError() const { return lastError_; }
  // Where the operations find the text of a part (not owned); without one
  // they cannot run.
  void SetTextSource(KeisenOperationTextSource* source) { source_ = source; }
  // Writes an engine's finished operation into the document; 0 with the
  // engine's error code set when it cannot.
  [[nodiscard]] virtual int RunEngineOperation(CKeisenEngine& engine);
  // Whether the ends of an engine's brace or free line may take it, before
  // it is drawn (a repeat asks first); 1 when they may, 0 with the engine's
  // error code set. Other operations are not checked here: 0, error 1.
  [[nodiscard]] int CheckEngineLocations(CKeisenEngine& engine);

  // The grid rows of the top and bottom of the rows a drag at the location
  // moves (bottom 0x7FFFFFFF: to the text's end); 0 with error 5 off a ruled line.
  [[nodiscard]] int QueryDragExtent(const KeisenLocation& at, std::int32_t& top, std::int32_t& bottom);
  // The ruled line at from dragged to to: rows taller going down, shorter going up.
  [[nodiscard]] int DragRows(const KeisenLocation& from, const KeisenLocation& to);
  // Where a drag of a vertical line at the location may go, and which rows
  // it moves (segment: only the line between the horizontals that bound it);
  // 0 with error 8 off a ruled line.
  [[nodiscard]] int QueryColumnExtent(const KeisenLocation& at, KeisenLocation& topLeft, KeisenLocation& bottomRight,
                                      bool segment);
  // The vertical line at from dragged sideways to to (option: a copy of it
  // goes there); one undo step of its own.
  [[nodiscard]] int DragColumn(const KeisenLocation& from, const KeisenLocation& to, bool option, bool segment);
  // Lines inserted into or deleted from a table by ordinary editing, the ruled lines following.
  [[nodiscard]] int InsertRows(std::uint32_t part, std::int32_t page, std::int32_t line, bool onBoundary,
                               std::int32_t count);
  [[nodiscard]] int DeleteRows(std::uint32_t part, std::int32_t page, std::int32_t line, bool onBoundary,
                               std::int32_t count);
  // Every piece of the type mask (1 free lines, 2 braces) with an end at the
  // location goes; 0 with the error kept.
  [[nodiscard]] int DeletePiecesAt(const KeisenLocation& at, std::int32_t typeMask);
  // 1 when a free line or brace ends exactly at the location, else 0.
  [[nodiscard]] int HasPieceEndAt(const KeisenLocation& at);
  // A ready-made table of form 1..8 below the location's line; 1 when drawn.
  [[nodiscard]] int DrawRegularForm(std::int32_t form, std::int32_t lineCount, std::int32_t columnCount,
                                    std::int32_t colour, const KeisenLocation& at);

 private:
  int Kept(int done, std::int32_t error);

  TextStoreOwner* control_ = nullptr;
  KeisenOperationTextSource* source_ = nullptr;
  std::int32_t lastError_ = 0;
};

}  // namespace mavo::ovmavo

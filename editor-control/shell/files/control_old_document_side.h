/*
 * Presents a CVantorControl to the older-format codec through the OldDocumentSide interface, so
 * that the codec needs no knowledge of the control. The object is mostly a set of pass-through
 * calls and keeps little of its own: the frame adapter, made when first asked for, and the figure
 * numbering table, which lives from BeginFigureNumbering to EndFigureNumbering.
 */
#pragma once
// The control around the document as the older-format codec asks it: the
// caret, the panes' view records, the data blocks, the index-entry source,
// the figure layer, the user-defined character fonts and the outline level.

#include <memory>

#include "editor-control/docfile/oldformat/old_document_side.h"

namespace mavo::ovmavo {

// Declarations are enough for references and unique_ptr members, as long as the constructor and
// destructor are defined where the owned types are complete.
class CFigureRenumberTable;
class CVantorControl;
class CControlOldFrames;
class CTextFlow;

class CControlOldDocumentSide final : public oldformat::OldDocumentSide {
 public:
  explicit CControlOldDocumentSide(CVantorControl& control);
  ~CControlOldDocumentSide() override;

  // The measuring calls work on the main text only and may lay out lines to answer, so they are
  // not const.
  std::int32_t LaidOutHalfCells(std::uint16_t store, std::int32_t position) override;
  std::int32_t HalfCellsOfLength(std::uint16_t store, std::int32_t position, std::int32_t length) override;
  bool LaidOutCellSize(std::uint16_t store, std::int32_t position, std::int32_t& cell, std::int32_t& height) override;
  std::int32_t LaidOutPitch(std::uint16_t store, std::int32_t position, std::int32_t& gap) override;
  int ChainTextFits(std::int32_t head) override;
  bool LaidOutLineAt(std::uint16_t store, std::int32_t position, oldformat::OldLaidOutLine& out) override;
  bool FrameRectAt(std::int32_t frame, std::uint16_t store, std::int32_t position,
                   oldformat::OldFrameRect& out) override;
  bool MarkSaveFailure(std::int32_t position) override;
  bool GetCaretPosition(std::int32_t& column, std::int32_t& line) override;
  bool SetPendingCaret(std::int32_t line, std::int32_t column) override;
  bool MakeViewRecord(std::uint16_t id, bool version4, std::vector<std::uint8_t>& payload) override;
  void TakeViewRecord(std::uint16_t id, bool version4, std::span<const std::uint8_t> payload) override;
  bool GetDataBlock(std::uint32_t key, std::vector<std::uint8_t>& bytes) override;
  bool SetDataBlock(std::uint32_t key, std::span<const std::uint8_t> bytes) override;
  std::u16string IndexSourceFileName() override;
  bool SetIndexSourceFileName(const std::u16string& name) override;
  std::u16string DocumentPath() override;
  bool LoadFigureLayer(platform::Storage& storage) override;
  bool SaveFigureLayer(platform::Storage& storage) override;
  bool BeginFigureNumbering() override;
  void EndFigureNumbering() override;
  bool SetUserFontName(int which, const std::u16string& name) override;
  bool GetKeptRecord(std::uint16_t id, std::vector<std::uint8_t>& bytes) override;
  void KeepRecord(std::uint16_t id, std::span<const std::uint8_t> bytes) override;
  std::int32_t RankDisplayLevel() override;
  void SetRankDisplayLevel(std::int32_t level) override;
  void ApplyAutoLayoutStatus(std::int32_t status) override;
  std::int32_t MakeDecorationFields(CTextStore& decoration) override;
  oldformat::OldFrameTarget* Frames() override;

 private:
  // The main text's line at the position, laid out; -1 where there is none.
  std::int32_t LaidOutLineOf(std::uint16_t store, std::int32_t position, CTextFlow*& flow);

  // Not owned: the control has to outlive this object.
  CVantorControl& control_;
  // Null until Frames finds a frame table; callers get a plain pointer that is valid only as long
  // as this object.
  std::unique_ptr<CControlOldFrames> frames_;
  // Null outside a numbering run.
  std::unique_ptr<CFigureRenumberTable> figureNumbers_;
};

}  // namespace mavo::ovmavo

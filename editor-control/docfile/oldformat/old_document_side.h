#pragma once
// What the older-format codec asks of the control around the document: the
// caret, the panes' view records, the figure layer, the opaque
// data blocks and the index-entry source file. The control answers it; the
// codec owns the questions. Without one, the records that need it fail.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mavo::platform {
class Storage;
}
namespace mavo::ovmavo {
class CTextStore;
}

namespace mavo::ovmavo::oldformat {

class OldFrameTarget;

// A laid-out line as an older save places frames by it: lengths in the
// document's units, tops in the coordinates of the text area it stands in.
struct OldLaidOutLine {
  std::int32_t top = 0;
  // The next line's top.
  std::int32_t lineFeed = 0;
  std::int32_t pitch = 0;
  // The spacing that parts the line before from this one (0 for the first).
  std::int32_t spacingBefore = 0;
  // The row's width in cells of the line's grid.
  std::int32_t rowCells = 0;
};

// A frame's rectangle in the coordinates of the text area a line stands in,
// its left and right edges in cells of that line's grid, and the side of the
// lines it keeps to.
struct OldFrameRect {
  enum Side : int { kFirstSide = 0, kSecondSide = 1, kFullWidth = 2, kNoSide = 3 };
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  std::int32_t leftCells = 0;
  std::int32_t rightCells = 0;
  int side = kNoSide;
};

class OldDocumentSide {
 public:
  // Keys of the opaque data blocks the document keeps.
  static constexpr std::uint32_t kSidenoteBlock = 1;
  static constexpr std::uint32_t kCellBlock = 2;

  virtual ~OldDocumentSide() = default;

  // The width in half-width cells of the laid-out cell that holds the unit
  // at position of the text store (1 where the line gives it no cell of its
  // own); -1 when the text has no layout to measure it in.
  [[nodiscard]] virtual std::int32_t LaidOutHalfCells(std::uint16_t /*store*/, std::int32_t /*position*/) { return -1; }
  // The half-width cells a length (the document's units) spans on the grid
  // of the laid-out line that holds position; -1 without a layout.
  [[nodiscard]] virtual std::int32_t HalfCellsOfLength(std::uint16_t /*store*/, std::int32_t /*position*/,
                                                       std::int32_t /*length*/) {
    return -1;
  }

  // Whether the text of the box chain that box head starts ends within the
  // chain's last box as laid out: 1 it does, 0 text is left after its last
  // line, -1 when the chain has no layout to tell.
  [[nodiscard]] virtual int ChainTextFits(std::int32_t /*head*/) { return -1; }
  // The laid-out line of the text that holds position; false without a layout.
  [[nodiscard]] virtual bool LaidOutLineAt(std::uint16_t /*store*/, std::int32_t /*position*/,
                                           OldLaidOutLine& /*out*/) {
    return false;
  }
  // The rectangle of frame on the grid of the laid-out line that holds
  // position; false when the frame has none (no layout object) there.
  [[nodiscard]] virtual bool FrameRectAt(std::int32_t /*frame*/, std::uint16_t /*store*/, std::int32_t /*position*/,
                                         OldFrameRect& /*out*/) {
    return false;
  }

  // The line of the main text holding position stopped an older save: the
  // caret goes to its start and the pane shows its page and its line on
  // that page. False without a layout or caret.
  [[nodiscard]] virtual bool MarkSaveFailure(std::int32_t /*position*/) { return false; }

  // The half-width cell and the character height (the document's units) of
  // the laid-out line that holds position; false without a layout.
  [[nodiscard]] virtual bool LaidOutCellSize(std::uint16_t /*store*/, std::int32_t /*position*/,
                                             std::int32_t& /*cell*/, std::int32_t& /*height*/) {
    return false;
  }

  // The character pitch (the document's units) of the laid-out line that
  // holds position, and in gap how far the cell there stands short of the
  // line's next character column (0 on a column); -1 without a layout.
  [[nodiscard]] virtual std::int32_t LaidOutPitch(std::uint16_t /*store*/, std::int32_t /*position*/,
                                                  std::int32_t& gap) {
    gap = 0;
    return -1;
  }

  // False when the document's editing view has no caret.
  [[nodiscard]] virtual bool GetCaretPosition(std::int32_t& column, std::int32_t& line) = 0;
  // Replaces any pending caret position; false without a caret.
  [[nodiscard]] virtual bool SetPendingCaret(std::int32_t line, std::int32_t column) = 0;

  // The payload of an old view record (0x3051 common, 0x3056 second, 0x305D
  // third) from the panes' view settings; false when it cannot be made.
  [[nodiscard]] virtual bool MakeViewRecord(std::uint16_t id, bool version4, std::vector<std::uint8_t>& payload) = 0;
  // Hands a view record read from a file to the view settings.
  virtual void TakeViewRecord(std::uint16_t id, bool version4, std::span<const std::uint8_t> payload) = 0;

  // False when the block is absent.
  [[nodiscard]] virtual bool GetDataBlock(std::uint32_t key, std::vector<std::uint8_t>& bytes) = 0;
  // Makes or replaces the block; false when memory runs out.
  [[nodiscard]] virtual bool SetDataBlock(std::uint32_t key, std::span<const std::uint8_t> bytes) = 0;

  [[nodiscard]] virtual std::u16string IndexSourceFileName() = 0;
  [[nodiscard]] virtual bool SetIndexSourceFileName(const std::u16string& name) = 0;

  // The full path of the document being read or written; empty when it has none.
  [[nodiscard]] virtual std::u16string DocumentPath() = 0;

  // The figure layer of the frames in the storage: false when the document
  // has no frame table or the layer cannot be read (written).
  [[nodiscard]] virtual bool LoadFigureLayer(platform::Storage& storage) = 0;
  [[nodiscard]] virtual bool SaveFigureLayer(platform::Storage& storage) = 0;
  // The figures of the texts read or written from now on are numbered in a
  // table of their own on the figure manager, in place of the one before,
  // until EndFigureNumbering or the side's end; false when no table can be
  // had.
  [[nodiscard]] virtual bool BeginFigureNumbering() = 0;
  virtual void EndFigureNumbering() = 0;
  // The name of the document's first (0) or second (1) user-defined
  // character font; false without the document's settings object.
  [[nodiscard]] virtual bool SetUserFontName(int which, const std::u16string& name) = 0;
  // Settings records the document carries without reading them, as the
  // older file it came from had them (the file's bytes of the record's
  // payload); false when the document has none of the id. Empty bytes
  // forget the record.
  [[nodiscard]] virtual bool GetKeptRecord(std::uint16_t id, std::vector<std::uint8_t>& bytes) = 0;
  virtual void KeepRecord(std::uint16_t id, std::span<const std::uint8_t> bytes) = 0;
  // The outline ranks the view shows (-1 all of them).
  [[nodiscard]] virtual std::int32_t RankDisplayLevel() = 0;
  virtual void SetRankDisplayLevel(std::int32_t level) = 0;
  // The postcard auto-layout Status the file carries (0 when it has none).
  virtual void ApplyAutoLayoutStatus(std::int32_t status) = 0;
  // The field codes of a header or footer text read from a file made into
  // their fields; the fields made, -1 when one could not go in. Without the
  // control only page numbers can be made.
  [[nodiscard]] virtual std::int32_t MakeDecorationFields(CTextStore& decoration);
  // The document's frames as a load makes them; null without a frame table.
  [[nodiscard]] virtual OldFrameTarget* Frames() { return nullptr; }
};

}  // namespace mavo::ovmavo::oldformat

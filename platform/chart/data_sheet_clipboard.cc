// The data sheet's cells on the clipboard. (Named .cc so the per-folder
// source globs leave it to the chart module.)

#include "platform/chart/data_sheet_clipboard.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/chart/chart_module_lifetime.h"
#include "platform/chart/model_bytes.h"
#include "platform/com/clipboard.h"
#include "platform/com/com_ptr.h"
#include "platform/com/data_source.h"
#include "platform/text/codepage.h"

namespace mavo::platform::chart {

namespace {

// Carries a block of cells to and from the clipboard in two forms offered by one data object:
// tagged bytes of its own, which keep kinds and patterns, and UTF-16 text, which keeps what the
// cells show. Reading prefers the own form and turns to text only when that form is absent, so own
// bytes that fail to parse give nothing rather than the text. Both readers refuse blocks above
// kMostCells.
constexpr char16_t kOwnFormatName[] = u"Mavo Data Sheet Cells";
constexpr std::uint32_t kCellsTag = 0x4344564F;  // "OVDC"
// Larger blocks than a sheet holds are no block of ours.
constexpr std::int64_t kMostCells = 65536LL * 256;
// A cell takes at least its kind, number, text count and pattern.
constexpr std::size_t kLeastCellBytes = 4 + 8 + 4 + 4;

class CellsData final : public DataSource {
 public:
  CellsData() = default;

 private:
  // The clipboard keeps the cells past the sheet: the module stays loaded with them.
  ModuleObjectToken token_{ChartModuleLifetime()};
};

std::uint16_t OwnFormat() { return RegisterClipboardFormat(kOwnFormatName); }

// The order of writes is the format: tag, rows, columns, then kind, number, text and pattern for
// each cell. BlockOfOwnBytes reads in the same order, so the two must change together. Empty cells
// write all four fields as well, which kLeastCellBytes relies on.
std::vector<std::uint8_t> OwnBytes(const ClipBlock& block) {
  std::vector<std::uint8_t> out;
  ModelBytesWriter w(out);
  w.Long(static_cast<std::int32_t>(kCellsTag));
  w.Long(block.rows);
  w.Long(block.columns);
  for (const ClipCell& c : block.cells) {
    w.Long(static_cast<std::int32_t>(c.value.kind));
    w.Number(c.value.number);
    w.Text(c.value.text);
    w.Long(c.pattern);
  }
  return out;
}

std::optional<ClipBlock> BlockOfOwnBytes(const std::vector<std::uint8_t>& bytes) {
  ModelBytesReader r(bytes);
  ClipBlock block;
  if (static_cast<std::uint32_t>(r.Long()) != kCellsTag) return std::nullopt;
  block.rows = r.Long();
  block.columns = r.Long();
  // Multiplied in 64 bits, since 65536 rows by 65536 columns would already overflow 32.
  const std::int64_t count = static_cast<std::int64_t>(block.rows) * block.columns;
  if (!r.ok || block.rows < 1 || block.columns < 1 || count > kMostCells) return std::nullopt;
  // Ties the claimed size to the bytes present before the loop starts: 1000 by 1000 cells need at
  // least 20,000,000 bytes, so a short buffer claiming them is refused at once.
  if (static_cast<std::uint64_t>(count) * kLeastCellBytes > bytes.size()) return std::nullopt;
  for (std::int64_t i = 0; i < count && r.ok; ++i) {
    ClipCell c;
    const std::int32_t kind = r.Long();
    // Checked before the cast, so that a cell's kind is one of the four declared.
    if (kind < 0 || kind > static_cast<std::int32_t>(ChartValue::Kind::kBool)) return std::nullopt;
    c.value.kind = static_cast<ChartValue::Kind>(kind);
    c.value.number = r.Number();
    c.value.text = r.Text();
    c.pattern = r.Long();
    block.cells.push_back(std::move(c));
  }
  // Bytes left over refuse the block just as missing ones do; a block that passes holds exactly
  // rows * columns cells.
  if (!r.ok || !r.AtEnd()) return std::nullopt;
  return block;
}

std::vector<std::uint8_t> TextBytes(const ClipBlock& block) {
  std::u16string text;
  for (std::int32_t r = 0; r < block.rows; ++r) {
    for (std::int32_t c = 0; c < block.columns; ++c) {
      if (c > 0) text += u'\t';
      // Cells lie row by row: with 3 columns, row 2 and column 1, both from 0, is index 7.
      text += block.cells[static_cast<std::size_t>(r * block.columns + c)].value.Shown();
    }
    text += u"\r\n";
  }
  std::vector<std::uint8_t> out;
  for (const char16_t u : text) {
    // Low byte first, as BlockOfText reads it back: "A" becomes 41 00. The two zero bytes after
    // the loop end the text.
    out.push_back(static_cast<std::uint8_t>(u & 0xFF));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  out.insert(out.end(), {0, 0});
  return out;
}

ClipCell CellOfText(const std::u16string& text) {
  ClipCell c;
  if (text.empty()) return c;
  const std::string narrow = Utf16ToUtf8(text);
  char* end = nullptr;
  const double x = std::strtod(narrow.c_str(), &end);
  // The number must take up the whole cell: "1e3" becomes 1000, while "12 kg" stays text. When
  // nothing parses, strtod leaves end at the start, which the first test catches.
  if (end != narrow.c_str() && *end == '\0') {
    c.value = ChartValue::Number(x);
  } else {
    c.value = ChartValue::Text(text);
  }
  return c;
}

// Rows at line ends (CR LF, LF or CR), cells at tabs; a last empty line ends the text.
std::optional<ClipBlock> BlockOfText(const std::vector<std::uint8_t>& bytes) {
  std::u16string text;
  // Takes whole pairs of bytes, so an odd last byte is ignored.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto u = static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
    if (u == 0) break;
    text += u;
  }
  // One row is open from the start, so rows.back() is valid throughout the loop.
  std::vector<std::vector<std::u16string>> rows(1);
  std::u16string cell;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u == u'\t') {
      rows.back().push_back(std::move(cell));
      cell.clear();
    } else if (u == u'\r' || u == u'\n') {
      // CR LF counts as one line end; without the skip, every such line would be followed by an
      // extra row.
      if (u == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      rows.back().push_back(std::move(cell));
      cell.clear();
      rows.emplace_back();
    } else {
      cell += u;
    }
  }
  // Closes a last line that has no line end. After a tab the row already has cells, so "a" and a
  // tab give two cells, the second empty. After a line end both tests fail, and the row just
  // opened stays empty for the next line to drop.
  if (!cell.empty() || !rows.back().empty()) rows.back().push_back(std::move(cell));
  if (rows.back().empty()) rows.pop_back();
  if (rows.empty()) return std::nullopt;
  ClipBlock block;
  block.rows = static_cast<std::int32_t>(rows.size());
  // The widest row sets the width and shorter ones are filled with empty cells: a line of two
  // cells followed by a line of one gives a 2 by 2 block.
  for (const auto& row : rows) block.columns = std::max(block.columns, static_cast<std::int32_t>(row.size()));
  // Tested before filling, because one wide row among many short ones can multiply the number of
  // cells.
  if (static_cast<std::int64_t>(block.rows) * block.columns > kMostCells) return std::nullopt;
  for (const auto& row : rows) {
    for (std::int32_t c = 0; c < block.columns; ++c) {
      block.cells.push_back(c < static_cast<std::int32_t>(row.size()) ? CellOfText(row[static_cast<std::size_t>(c)])
                                                                       : ClipCell{});
    }
  }
  return block;
}

std::optional<std::vector<std::uint8_t>> ClipboardBytes(std::uint16_t format) {
  IDataObject* data = nullptr;
  if (OleGetClipboard(&data) != S_OK || !data) return std::nullopt;
  FormatEtc asked;
  asked.format = format;
  asked.tymed = TYMED_HGLOBAL;
  StgMedium medium;
  const HRESULT got = data->GetData(asked, &medium);
  // Released before the result is looked at, so a failed GetData lets go of the object too.
  data->Release();
  if (Failed(got)) return std::nullopt;
  return std::move(medium.global);
}

}  // namespace

HRESULT PutBlockOnClipboard(const ClipBlock& block) {
  ComPtr<CellsData> data;
  data.Attach(new (std::nothrow) CellsData);
  if (!data) return E_OUTOFMEMORY;
  StgMedium own;
  own.tymed = TYMED_HGLOBAL;
  own.global = OwnBytes(block);
  data->CacheData(OwnFormat(), std::move(own));
  StgMedium text;
  text.tymed = TYMED_HGLOBAL;
  text.global = TextBytes(block);
  data->CacheData(CF_UNICODETEXT, std::move(text));
  return OleSetClipboard(data.Get());
}

bool ClipboardHoldsOwnCells() { return IsClipboardFormatAvailable(OwnFormat(), TYMED_HGLOBAL); }

bool ClipboardHoldsPastableCells() {
  return ClipboardHoldsOwnCells() || IsClipboardFormatAvailable(CF_UNICODETEXT, TYMED_HGLOBAL);
}

std::optional<ClipBlock> BlockFromClipboard(bool ownOnly) {
  if (ClipboardHoldsOwnCells()) {
    // If the clipboard changes after the check above, the fetch can fail, and the answer is
    // nullopt.
    const std::optional<std::vector<std::uint8_t>> bytes = ClipboardBytes(OwnFormat());
    return bytes ? BlockOfOwnBytes(*bytes) : std::nullopt;
  }
  if (ownOnly) return std::nullopt;
  const std::optional<std::vector<std::uint8_t>> bytes = ClipboardBytes(CF_UNICODETEXT);
  return bytes ? BlockOfText(*bytes) : std::nullopt;
}

}  // namespace mavo::platform::chart

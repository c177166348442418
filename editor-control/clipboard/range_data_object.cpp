// The leaf content of a range: the range's fragment, without plain text, with
// a snapshot picture of itself, in a data source that leaves the editor.

#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "editor-control/clipboard/copy_line_text.h"
#include "editor-control/clipboard/edit_data_source.h"
#include "editor-control/clipboard/fragment_host.h"
#include "editor-control/clipboard/fragment_storage.h"
#include "editor-control/clipboard/keisen_transfer_pass.h"
#include "editor-control/clipboard/transfer_writer.h"
#include "editor-control/model/document_model.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/rulelines/keisen_transfer_data.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/com/com_ptr.h"
#include "platform/storage/storage.h"

namespace mavo::ovmavo {

namespace {

using namespace transfer;

// A block's cell tags count their half columns from the block's first one,
// so that a paste can lay them at its own column.
void RebaseCellTags(CTextStore& store, std::int32_t from, std::int32_t to, std::int32_t first) {
  CKeisenTags tags(&store);
  const auto rebased = [first](std::uint16_t v) { return static_cast<std::uint16_t>(std::max<std::int32_t>(v - first, 0)); };
  for (std::int32_t p = from; p < to; ++p) {
    if (!tags.IsTagAt(p)) continue;
    // a tag that cannot be rewritten keeps the source's columns
    static_cast<void>(tags.SetValue1(p, rebased(tags.GetValue1(p))));
    static_cast<void>(tags.SetValue2(p, rebased(tags.GetValue2(p))));  // an unwritten tag keeps its columns
    p += std::max(tags.GetTagLength(p), 1) - 1;
  }
}

// A block line over ruled cells heads its part with the source line's row
// cut down to the block's half columns, so that a paste can lay the lines
// of the cells it takes where it puts them. 1, or -7.
int WriteBlockRow(CTextStore& source, std::int32_t lineStart, CTextStore& fragment, std::int32_t at,
                  std::int32_t first, std::int32_t width) {
  CKeisenTransferData row;
  if (width <= 0 || row.Load(source, lineStart) != 1) return transfer::kMemory;
  if (row.Count() == 0) return 1;
  const auto n = static_cast<std::size_t>(width);
  std::vector<char16_t> flags(n, 0);
  std::vector<std::uint8_t> bytes(n * CKeisenTransferData::kRecordSize, 0);
  for (std::int32_t i = 0; i < width; ++i) {
    const std::int32_t x = first + i;
    if (x < 0 || x >= row.Count()) continue;
    flags[static_cast<std::size_t>(i)] = row.Flags()[x];
    std::copy_n(row.Records() + static_cast<std::size_t>(x) * CKeisenTransferData::kRecordSize,
                CKeisenTransferData::kRecordSize, bytes.begin() + static_cast<std::ptrdiff_t>(i) *
                                                                   static_cast<std::ptrdiff_t>(CKeisenTransferData::kRecordSize));
  }
  std::vector<CharAttr> attrs(n);
  DecodeCharAttrs(bytes.data(), n, attrs.data());
  std::int32_t delta = 0;
  return SetParagraphRecord(fragment, at, CKeisenGrid::kRowRecord, width, flags.data(), attrs.data(), delta) != 0
             ? 1
             : transfer::kMemory;
}

// The snapshot of a leaf is drawn with the view option of mode 1.
constexpr int kLeafPictureMode = 1;

bool EndsWithBreak(int unit) { return unit == 3 || unit == 6 || unit == 7; }

// The lines of the walker's part, as a rectangle's pieces are counted.
class WalkerLines final : public KeisenLineIndex {
 public:
  explicit WalkerLines(CEditText& text) : text_(&text) {}
  [[nodiscard]] std::int32_t LineOfPosition(std::int32_t position) const override {
    return text_->SetLineOfPosition(position);
  }

 private:
  CEditText* text_;
};

}  // namespace

std::int32_t CTransferWriter::WriteAlbumLeaf(const std::vector<std::int32_t>& frames, platform::IUnknown** out) {
  if (!out) return kInconsistent;
  *out = nullptr;
  try {
    return Run(kOperationRender, [&]() -> std::int32_t {
      if (frames.empty()) throw CpErrorCode(kNothing);
      CopyFrames(frames);
      return OfferLeaf(storage_, out);
    });
  } catch (const std::bad_alloc&) {
    return kMemory;
  }
}

std::int32_t CTransferWriter::CreateRangeDataObject(const TransferRangeSpans& range, platform::IUnknown** out) {
  if (!out) return kInconsistent;
  *out = nullptr;
  try {
    return Run(kOperationRender, [&] { return BuildLeafContent(range, out); });
  } catch (const std::bad_alloc&) {
    return kMemory;
  }
}

// The range's fragment: its text (for a block one part per line, filled
// out with blanks to the block's width), footnotes and paste properties.
std::int32_t CTransferWriter::BuildFragment(const TransferRangeSpans& range, std::shared_ptr<platform::Storage>& root,
                                           std::u16string* plain, platform::Storage* saved, int version) {
  CDocumentModel* model = fragments_.FragmentModel();
  CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
  if (!stores) return kMemory;
  const bool block = range.unit == kBlockUnit;
  // A range in pieces goes as several line ranges; a character range cannot.
  const bool pieces = !block && range.spans.size() > 1;
  if (pieces && (range.unit == 0 || range.unit == 1)) return kNotTransferable;
  const bool any = std::any_of(range.spans.begin(), range.spans.end(), [block](const TransferSpan& s) {
    return !s.IsEmpty() || (block && s.leadBlanks + s.trailBlanks > 0);
  });
  if (!any) return kNothing;

  KeisenTransferPass keisen(model->GetKeisenStore(), pieces ? kLineUnit : range.unit, false);
  CFragmentText text(*stores, plain);
  text.SetModel(model);
  text.SetPlainRuledLines(pieces ? kLineUnit : range.unit, false);
  if (!pieces && IsLineUnit(range.unit)) text.TakePieces(keisen.Pieces());
  if (!pieces) text.TakeNotePieces(keisen.Pieces());
  std::vector<BlockFragmentLine> lines;
  std::vector<std::size_t> lineFootnotes;
  const auto blanks = [&text](std::int32_t n) {
    return n > 0 ? text.Append(std::u16string(static_cast<std::size_t>(n), u' ')) : 1;
  };
  for (const TransferSpan& span : range.spans) {
    const std::int32_t before = text.Count();
    const std::size_t footnotesBefore = text.Footnotes().size();
    if (block && span.start < 0) {
      // A line beyond the text: a blank part; half the block's columns when nothing was measured.
      const std::int32_t measured = span.leadBlanks + span.trailBlanks;
      if (const int code = blanks(measured > 0 ? measured : (span.lastColumn - span.firstColumn + 1) / 2); code != 1) {
        return code;
      }
    } else if (!span.IsEmpty()) {
      CTextStore* source = nullptr;
      if (!stores->FindStore(span.part, source) || !source) return kInconsistent;
      // The end mark of the text is no part of any range's content.
      const std::int32_t end = std::min(span.end, source->Count() - 1);
      if (const int code = blanks(span.leadBlanks); code != 1) return code;
      if (end > span.start) {
        if (const int code = text.Copy(*source, span.start, end, pieces || EndsWithBreak(range.unit)); code != 1) {
          return code;
        }
      }
      if (const int code = blanks(span.trailBlanks); code != 1) return code;
      if (block && span.ruledChars && text.Store()) {
        RebaseCellTags(*text.Store(), before, text.Count(), span.firstColumn);
      }
      if (block && span.ruledChars && text.Store() && edit_) {
        CCopyLineText& walker = LineText();
        if (walker.SelectPart(span.part) != 1 || walker.SetLineOfPosition(span.start) < 0) return kInconsistent;
        if (const int code = WriteBlockRow(*source, walker.GetLineStart(), *text.Store(), before, span.firstColumn,
                                           span.lastColumn - span.firstColumn + 1);
            code != 1) {
          return code;
        }
      }
    }
    if (block) {
      lines.push_back({span.lastColumn - span.firstColumn + 1, text.Count() - before, 0, span.ruledChars,
                       span.leftInCell, span.rightInCell});
      lineFootnotes.push_back(text.Footnotes().size() - footnotesBefore);
      if (plain) plain->push_back(u'\n');
    }
  }
  if (!text.Store()) return kNothing;
  if (block && edit_ && range.firstLine >= 0 && !range.spans.empty()) {
    CCopyLineText& walker = LineText();
    if (walker.SelectPart(range.spans.front().part) == 1) {
      const WalkerLines lineIndex(walker);
      text.TakePieces(keisen.Pieces());
      text.TakeRectanglePieces(range.spans.front().part, lineIndex, range.firstLine, range.lastLine,
                               range.spans.front().firstColumn, range.spans.front().lastColumn + 1);
    }
  }

  if (!saved && CreateFragmentStorage(root) != 1) return kMemory;
  platform::Storage& out = saved ? *saved : *root;
  CTextStore* footnotes = nullptr;
  std::vector<std::int32_t> footnoteUnits;
  if (!text.Footnotes().empty() && stores->FindStore(CTextStoreTable::kFootnoteText, footnotes) && footnotes) {
    if (const int code = text.CopyFootnotes(*footnotes, &footnoteUnits); code < 0) return code;
  }
  // Each block line records the units its footnotes' texts added.
  for (std::size_t i = 0, next = 0; i < lines.size(); ++i) {
    for (std::size_t k = 0; k < lineFootnotes[i] && next < footnoteUnits.size(); ++k, ++next) {
      lines[i].footnoteUnits += footnoteUnits[next];
    }
  }
  const std::int32_t written =
      saved ? fragments_.WriteSavedRangeStreams(*text.Store(), text.FootnoteStore(), out, version)
            : fragments_.WriteFragmentStreams(*text.Store(), text.FootnoteStore(), out);
  if (written != 1) return kWriteFailure;
  // The frames whose anchors the copied text holds go along, a block's too.
  std::uint32_t frameModes = 0;
  if (const std::int32_t code = WriteCopiedFrames(text, out, frameModes, saved ? version : kNewestVersion);
      code != kDone) {
    return code;
  }
  const SourceStamp stamp = fragments_.GetSourceStamp();
  std::vector<std::uint16_t> words;
  if (block) {
    words = MakeBlockPasteProperty(stamp.instance, stamp.process, range.spans.front().firstColumn, lines,
                                   text.HoldsPieces());
  } else {
    RangePasteProperty property = MakeRangePasteProperty(pieces ? kLineUnit : range.unit, stamp.instance,
                                                         stamp.process, text, MeasureRuledLines(range));
    MarkFrameModes(property, frameModes);
    words.assign(property.begin(), property.end());
  }
  constexpr std::size_t kCompletenessWord = 5;
  if (!saved) words[kCompletenessWord] = static_cast<std::uint16_t>(completeness_);
  if (const int code = WritePasteProperty(*model, out, words); code != 1) return code;
  if (!saved && CommitFragmentStorage(*root) != 1) return kWriteFailure;
  return kDone;
}

std::int32_t CTransferWriter::BuildLeafContent(const TransferRangeSpans& range, platform::IUnknown** out) {
  std::shared_ptr<platform::Storage> root;
  if (const std::int32_t code = BuildFragment(range, root, nullptr); code != kDone) return code;
  return OfferLeaf(std::move(root), out);
}

std::int32_t CTransferWriter::OfferLeaf(std::shared_ptr<platform::Storage> root, platform::IUnknown** out) {
  if (!root) return kMemory;
  platform::ComPtr<CEditDataSource> source;
  source.Attach(CEditDataSource::Create(nullptr));
  if (!source) return kMemory;
  std::vector<std::uint8_t> picture;
  if (!fragments_.RenderFragmentPicture(*root, picture, kLeafPictureMode)) return kMemory;
  source->KeepPicture(std::move(picture));
  platform::StgMedium medium;
  medium.tymed = platform::TYMED_ISTORAGE;
  medium.storage = std::move(root);
  // Whatever the unit, the leaf is offered as a document object.
  source->CacheData(source->DocumentFormat(), std::move(medium));
  *out = static_cast<platform::IDataObject*>(source.Detach());
  return kDone;
}

}  // namespace mavo::ovmavo

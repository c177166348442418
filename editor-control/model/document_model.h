#pragma once
// The root of one document's data: the text stores, the font and style
// tables, the frame list, the ruled-line store and the side tables, most of
// them made on first request; also the factory of the document's text parts.
// Created and owned by the control, which it reaches through TextStoreOwner.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "editor-control/model/model_object.h"
#include "editor-control/model/model_parts.h"
#include "editor-control/textstore/streams/storage_calls.h"

namespace mavo::ovmavo {

class ActiveViewState;

class CFontTable;
class CGroupingFileNameTable;
class CMarkTagTable;
class CMergeDataTable;
class CNamedRangeTable;
class CNoteTable;
class CPageIndexLinkTable;
class CPageRefLinkTable;
class CRankDisplayState;
class CStringLinkTable;
class CStyleTable;
class CSummaryRangeTable;
class CTextStore;
class CTextStoreTable;
class CTrackedRangeTable;
class CUndoManager;
class KeisenStore;
struct FrameTextLayout;
class TextStoreOwner;
struct TextId;

class CDocumentModel {
 public:
  // Kinds of CreateObject.
  static constexpr int kTextPartObject = 0;
  static constexpr int kTextAccessObject = 1;
  static constexpr int kTagCursorObject = 2;
  static constexpr int kFrameListObject = 3;  // the model's own list, not a new object
  static constexpr int kKeisenCommandsObject = 4;
  static constexpr int kKeisenPieceListObject = 5;
  static constexpr std::uint16_t kNoStore = 0xFFFF;
  static constexpr int kFontReadFailed = -32;

  CDocumentModel();
  ~CDocumentModel();
  CDocumentModel(const CDocumentModel&) = delete;
  CDocumentModel& operator=(const CDocumentModel&) = delete;

  // Makes the fixed tables and the main and footnote stores, and keeps parts
  // (not owned) to make the frame list and the link tables with; raises
  // std::bad_alloc when the two stores cannot be registered. 0 without parts:
  // a model cannot stand without its frame list.
  [[nodiscard]] int Init(TextStoreOwner* control, const ModelParts* parts);
  // Empties the model for a new document; 0 when the stores cannot be reset.
  [[nodiscard]] int Clear();
  // Empties the document but keeps most tables.
  [[nodiscard]] int ClearDocument();
  void RemovePendingStores();
  std::vector<std::uint16_t>& PendingStoreRemovals() { return pendingRemovals_; }
  void DeleteSummaryRanges();
  [[nodiscard]] int LoadFontsAndStyles(platform::Storage& storage);
  // Marks the fonts the styles, the frames' text layouts and every text use
  // and drops the fonts nothing uses; keeps every font when the walk fails.
  void CheckFontReferences();
  // The marking alone, for a save: the fonts the styles, the frames' text
  // layouts and the texts use end up marked, the table keeps every font.
  // Every font is marked when the walk cannot be made.
  void MarkUsedFonts();
  // Marks only what a fragment of the document names: the styles' fonts and
  // those of the fragment's own texts (footnotes may be null).
  void MarkFragmentFonts(CTextStore& text, CTextStore* footnotes);

  TextStoreOwner* GetControl() const { return control_; }
  // How fields format their values; null when the parts make none.
  ModelFieldFormatting* GetFieldFormatting() const { return fieldFormatting_.get(); }
  CTextStoreTable* GetTextStoreTable() const { return stores_.get(); }
  CFontTable* GetFontTable() const { return fonts_.get(); }
  CStyleTable* GetStyleTable() const { return styles_.get(); }
  ModelFrameList* GetFrameList() const { return frames_.get(); }
  // The text layout settings and the size of frame id; null without such a frame.
  const FrameTextLayout* GetFrameTextSettings(std::int32_t id, std::int32_t& width, std::int32_t& height) const;
  KeisenStore* GetKeisenStore() const { return keisen_.get(); }
  CTextStore* GetTextStore(const TextId& id) const;

  // Made on first use when flag is nonzero.
  CMarkTagTable* GetMarkTags(int flag);
  CTrackedRangeTable* GetTrackedRanges(int flag);
  CGroupingFileNameTable* GetGroupingFileNames(int flag);
  CNoteTable* GetNotes(int flag);
  CNamedRangeTable* GetNamedRanges(int flag);
  CMergeDataTable* GetMergeData(int flag);
  // Made on first use when the low 16 bits of a are 1 (the rank state: a is 1).
  CSummaryRangeTable* GetSummaryRanges(std::int32_t a);
  CRankDisplayState* GetRankDisplayState(std::int32_t a);
  // The view whose outline level the rank state's filter follows; not owned.
  void SetActiveView(ActiveViewState* view) { activeView_ = view; }
  ActiveViewState* ActiveView() const { return activeView_; }
  // Made on first use when the low 16 bits of a are 0.
  ModelNumberingLinks* NumberingLinks(std::int32_t a);
  CPageRefLinkTable* GetPageRefLinks(std::int32_t a);
  ModelFootnoteLinks* FootnoteLinks(std::int32_t a);
  CPageIndexLinkTable* GetPageIndexLinks(std::int32_t a);
  CStringLinkTable* GetStringLinks(std::int32_t a);

  // 1 with the object in out, else 0 with out empty. Text parts and text
  // accesses take a TextId. The caller lets go of the object through out
  // (CModelObject::Destroy), which leaves the frame list with the model.
  [[nodiscard]] int CreateObject(int kind, ModelObjectPtr& out, const TextId* id = nullptr);

  // Undo records of the side tables the model holds (mark tags 24-27,
  // grouping file names 28-29, named ranges 89-90, summary ranges 102); false
  // when no table took the record.
  [[nodiscard]] bool ReplayTableUndo(CUndoManager& log, std::uint32_t type);

  // Text changes, passed on by the control from the text stores to the
  // position tables that exist: the MarkTag table, the tracked ranges, the
  // ruled-line store and, for store 0, the summary ranges.
  void OnTextInserted(std::uint16_t store, std::int32_t pos, std::int32_t count);
  void OnTextDeleted(std::uint16_t store, std::int32_t pos, std::int32_t count, std::int32_t storeCount);
  void OnTextReplaced(std::uint16_t store, std::int32_t pos, std::int32_t oldCount, std::int32_t newCount,
                      std::int32_t storeCount);
  void OnMainTextDeleting(std::int32_t pos, std::int32_t count);
  // Replays reach only the tracked ranges and the summary ranges: the other
  // tables replay their own records.
  void OnInsertReplayed(std::uint16_t store, std::int32_t pos, std::int32_t count);
  void OnDeleteReplayed(std::uint16_t store, std::int32_t pos, std::int32_t count);
  void OnStoreAppended(std::uint16_t target, std::uint16_t source, std::int32_t pos);
  void OnStoreDropped(std::uint16_t store);

  // Through the control when there is one, else straight into the storage.
  [[nodiscard]] HRESULT CreateDocumentStream(platform::Storage& storage, std::string_view name, std::uint32_t mode, int option,
                               StreamPtr* out) const;

 private:
  [[nodiscard]] int ResetFrameList();
  [[nodiscard]] bool MarkTextAndStyleFonts();
  void ReportOutOfMemory() const;
  [[nodiscard]] bool ResetStyleTable();
  template <typename T, typename Make>
  T* OnFirstUse(std::unique_ptr<T>& slot, bool create, Make make);

  TextStoreOwner* control_ = nullptr;
  const ModelParts* parts_ = nullptr;
  std::unique_ptr<CTextStoreTable> stores_;
  std::unique_ptr<CFontTable> fonts_;
  std::unique_ptr<CStyleTable> styles_;
  std::unique_ptr<CMarkTagTable> markTags_;
  std::unique_ptr<CTrackedRangeTable> trackedRanges_;
  std::unique_ptr<CGroupingFileNameTable> groupingFileNames_;
  std::unique_ptr<ModelFrameList> frames_;
  std::unique_ptr<ModelFieldFormatting> fieldFormatting_;
  std::unique_ptr<KeisenStore> keisen_;
  std::unique_ptr<CMergeDataTable> mergeData_;
  std::unique_ptr<CNoteTable> notes_;
  std::unique_ptr<CNamedRangeTable> namedRanges_;
  std::unique_ptr<ModelNumberingLinks> numberingLinks_;
  std::unique_ptr<CPageRefLinkTable> pageRefLinks_;
  std::unique_ptr<ModelFootnoteLinks> footnoteLinks_;
  std::unique_ptr<CPageIndexLinkTable> pageIndexLinks_;
  std::unique_ptr<CStringLinkTable> stringLinks_;
  std::unique_ptr<CSummaryRangeTable> summaryRanges_;
  std::unique_ptr<CRankDisplayState> rankState_;
  ActiveViewState* activeView_ = nullptr;
  std::vector<std::uint16_t> pendingRemovals_;
};

}  // namespace mavo::ovmavo

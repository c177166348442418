#pragma once
// The document's style table: the document page style, the named page
// styles and the named style formats, which text and elements refer to by
// 16-bit key, and the text stores of their page decorations. Owned by the
// document model; bound to the control, its undo log, store table and fonts.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_format_record.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CFontTable;
class CFrameTable;
class CKeptGroupList;
class CStreamBuffer;
class CStreamReaderBase;
class CKeyedBlobList;
class CTextStoreTable;
class CUndoManager;
class TextStoreOwner;
struct TextId;

// A named page style: its record in list form and the groups kept for writing back.
class CPageStyleBuffer {
 public:
  CPageStyleBuffer();
  virtual ~CPageStyleBuffer();

  bool used = false;
  std::u16string name;
  PageStyleRecord record{};
  std::uint16_t key = 0xFFFF;
  std::unique_ptr<CKeptGroupList> wholeGroups;
  std::unique_ptr<CKeyedBlobList> groupTails;
};

// A named style format.
class CStyleEntry {
 public:
  CStyleEntry();
  virtual ~CStyleEntry();

  bool used = false;
  std::u16string name;
  StyleFormatRecord record{};
  std::uint16_t key = 0xFFFF;
  std::unique_ptr<CKeptGroupList> wholeGroups;
  std::unique_ptr<CKeyedBlobList> groupTails;
};

class CStyleTable {
 public:
  static constexpr std::uint32_t kChanged = 0x1;
  static constexpr std::uint32_t kDecorationFieldsPending = 0x4;
  static constexpr std::uint32_t kDefaultDecorationTextPending = 0x8;
  static constexpr std::int32_t kInitialRankCount = 7;
  static constexpr std::uint16_t kNoKey = 0xFFFF;
  static constexpr int kPageNumberEntry = 0;

  CStyleTable();
  virtual ~CStyleTable();
  CStyleTable(const CStyleTable&) = delete;
  CStyleTable& operator=(const CStyleTable&) = delete;

  // Frees both lists with their entries and the kept groups.
  void DestroyContents();

  // First initialisation for a new document: binds the control's undo log
  // and store table and the font table, reads the settings defaults and
  // makes the ten decoration stores. Raises std::bad_alloc when a store
  // cannot be made.
  bool LoadDefaults(TextStoreOwner* control, CFontTable* fonts);
  // The same with the store table given, for an owner that cannot hand it
  // out yet (the document model while it is being initialised).
  bool LoadDefaults(TextStoreOwner* control, CFontTable* fonts, CTextStoreTable* stores);

  int GetDocumentPageStyle(DocumentPageStyleRecord& out) const;
  const DocumentPageStyleRecord& DocumentPageStyle() const { return document_; }
  // For the settings the layout derives and keeps in the record.
  DocumentPageStyleRecord& DocumentPageStyle() { return document_; }

  // The store of decoration entry `index` (1-8) of the page style `key`
  // (0 or 0xFFFF: the document page style); index 0 the document's default
  // decoration text, which gets its settings text on the first request.
  std::uint16_t GetPageDecoStore(std::uint16_t key, int index);
  // One new page-decoration store per entry; -1 in an entry whose store
  // cannot be made, and false then.
  static bool CreatePageDecoStores(PageDecorationEntry* entries, CTextStoreTable* stores, int n);
  // Mode 0: the decorations of the document page style from the settings.
  int LoadDecoDefaults(int mode);

  CPageStyleBuffer* FindPageStyleByKey(std::uint16_t key, int* index = nullptr) const;
  CStyleEntry* FindStyleFormatByKey(std::uint16_t key, int* index = nullptr) const;
  // The style format named exactly name; null when none is.
  const CStyleEntry* GetStyleFormatByName(const std::u16string& name) const;
  // The style-stream loader's append: no undo, the key as stored.
  void AppendLoadedPageStyle(std::unique_ptr<CPageStyleBuffer> entry);
  void AppendLoadedStyleFormat(std::unique_ptr<CStyleEntry> entry);
  std::size_t PageStyleCount() const { return pageStyles_.size(); }
  std::size_t StyleFormatCount() const { return styleFormats_.size(); }
  // The entries in table order; null past the end.
  const CPageStyleBuffer* PageStyleAt(std::size_t i) const {
    return i < pageStyles_.size() ? pageStyles_[i].get() : nullptr;
  }
  const CStyleEntry* StyleFormatAt(std::size_t i) const {
    return i < styleFormats_.size() ? styleFormats_[i].get() : nullptr;
  }

  // The two standard footnote style formats, made or changed to the given
  // character scale and baseline shift (the area style without its sizes
  // when noSizes); writes no undo. True when both exist afterwards.
  bool EnsureFootnoteStyles(std::uint16_t ratioH, std::uint16_t ratioV, std::int16_t shift, bool noSizes);
  CStyleEntry* FindStyleFormatByName(std::u16string_view name, int* index = nullptr) const;

  std::uint32_t StateFlags() const { return stateFlags_; }
  std::int32_t RankCount() const { return rankCount_; }

  // Replays undo records 40-42.
  int ReplayUndo(std::uint32_t type);

  // Block 0x1001 of the view styles: the document page style's format part.
  // Changed when it differs from the built-in values; the block is written
  // only then. Save answers 1 or -3, load 1 or -2 (length: the block body).
  bool IsViewFormatChanged() const;
  int SaveViewFormatBlock(CStreamBuffer& out, std::size_t& length, int version);
  int LoadViewFormatBlock(CStreamReaderBase& in, std::size_t length, std::size_t& consumed);
  // The reader sets the part unset before it reads the block.
  void ResetViewFormat();

  // Renews the document-information fields of one decoration text (its store
  // and entry number); false stops the renewal. Set by the control.
  using DecorationFieldRenewer = std::function<bool(std::uint16_t store, int entry)>;
  void SetDecorationFieldRenewer(DecorationFieldRenewer renewer) { renewer_ = std::move(renewer); }
  // A loaded document renews its decoration fields on the next store request.
  void MarkDecorationFieldsPending() { stateFlags_ |= kDecorationFieldsPending; }
  // Entry queries of a decoration text part; index -1 is the part's own
  // entry (1 for a part of another kind). 0 for an index past the entries.
  std::int32_t GetDecoMode(const TextId& text, const PageStyleRecord* own, int index) const;
  std::int32_t GetDecoPlacement(const TextId& text, const PageStyleRecord* own, int index) const;
  std::int32_t GetDecoCommonFlag(const TextId& text, const PageStyleRecord* own, int index) const;

  // The styles of a copied fragment into its storage: the style formats
  // ("TextLayoutStyle"; kind 5 names rank formats by their display names),
  // the page styles with their decoration texts ("PageLayoutStyle",
  // "PageLayoutStyleHeader"), the document page style among them under a
  // new "ﾍﾟｰｼﾞｽﾀｲﾙn" when an id other than 0xFFFF is given, and in mode 3 the
  // document page style's decoration texts ("Header"). A stream left without
  // records is removed. 1, -1 when a stream cannot be made, -3 when writing fails.
  static constexpr int kFragmentWithHeader = 3;
  int WriteFragmentStyles(platform::Storage& storage, int kind, int mode, std::uint16_t pageStyleId);

  // Marks as used in the font table every font that the document page
  // style, the page styles, the style formats and the text layouts of the
  // frames name; true as soon as every font of the table is used.
  bool MarkUsedFonts(const CFrameTable* frames) const;

 private:
  // Runs f with the undo log locked and the document's modified bits kept.
  template <typename F>
  void Quietly(F f);
  // Replaces a store's text unless it already is exactly that text.
  bool SetStoreText(std::uint16_t store, const std::u16string& text);
  void PrepareDefaultDecorationText();

  DocumentPageStyleRecord document_{};
  std::vector<std::unique_ptr<CPageStyleBuffer>> pageStyles_;
  std::vector<std::unique_ptr<CStyleEntry>> styleFormats_;
  std::int32_t ordinaryType2Count_ = 0;
  std::int32_t rankType2Count_ = 0;
  CUndoManager* undo_ = nullptr;
  CFontTable* fonts_ = nullptr;
  CTextStoreTable* stores_ = nullptr;
  std::int32_t rankCount_ = 0;
  TextStoreOwner* control_ = nullptr;
  std::unique_ptr<CKeptGroupList> documentWholeGroups_;
  std::unique_ptr<CKeyedBlobList> documentGroupTails_;
  std::uint32_t stateFlags_ = 0;

  // The entry a decoration query reads; null for an index past the entries.
  const PageDecorationEntry* DecoEntryOf(const TextId& text, const PageStyleRecord* own, int& index) const;
  // Renews entries 1, 2, 5 and 6 in that order; false at the first failure.
  bool RenewDecorationFields(const PageDecorationEntry* entries);
  DecorationFieldRenewer renewer_;
};

}  // namespace mavo::ovmavo

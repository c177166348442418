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
#include <utility>
#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_file_object.h"
#include "editor-control/attributes/style_format_record.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CFontTable;
struct FrameTextLayout;
class CKeptGroupList;
class CStreamBuffer;
class CStreamReaderBase;
class CKeyedBlobList;
class CKeyAllocator;
class CKeyPairList;
class CTextStoreTable;
class CTransferFontMap;
class StyleNameDirectory;
class CUndoManager;
class TextStoreOwner;
struct TextId;

// The print manager's paper number of a printer block plus 10, or 0 when it
// names none: the paper code the records keep.
[[nodiscard]] std::uint16_t PaperCodeOf(const std::uint8_t (&block)[kPrinterBlockSize]);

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

  // The model marks the table it keeps for the document; side tables (a style
  // file, a format being imported) stay unmarked.
  void MarkAsDocumentTable() { documentTable_ = true; }

  // Frees both lists with their entries and the kept groups.
  void DestroyContents();

  // First initialisation for a new document: binds the control's undo log
  // and store table and the font table, reads the settings defaults and
  // makes the ten decoration stores. Raises std::bad_alloc when a store
  // cannot be made.
  [[nodiscard]] bool ReadStyleDefaults(TextStoreOwner* control, CFontTable* fonts);
  // The same with the store table given, for an owner that cannot hand it
  // out yet (the document model while it is being initialised).
  [[nodiscard]] bool ReadStyleDefaults(TextStoreOwner* control, CFontTable* fonts, CTextStoreTable* stores);
  // A new document in a model that stays: every decoration store of the old
  // one is deleted, both lists are emptied and the settings read again. 1, or
  // 0 when a store cannot be deleted or made.
  [[nodiscard]] int ResetStyleTable(TextStoreOwner* control, CFontTable* fonts, CTextStoreTable* stores);

  // The nine decoration stores of the document page style, then its tenth.
  static constexpr int kDocumentStoreCount = kDecorationCount + 1;
  void GetDecorationStores(std::uint16_t (&out)[kDocumentStoreCount]) const;
  void PutDecorationStores(const std::uint16_t (&in)[kDocumentStoreCount]);
  // The built-in page part, unset decoration formats and format part, the
  // default printer; the record's ten store numbers stay.
  static void ResetDocumentPageStyle(DocumentPageStyleRecord& record);
  // Deletes the stores of n entries and sets their numbers to 0xFFFF; an
  // entry already without one has nothing to delete. True when every
  // deletion succeeded.
  [[nodiscard]] static bool DeleteDecorationStores(PageDecorationEntry* entries, CTextStoreTable* stores, int n);
  // The document page style's ten stores and the nine of every page style.
  [[nodiscard]] bool DeleteAllDecorationStores();
  // Mode 0: the stores of the decoration texts of the document page style and
  // of every page style appended to out; how many were appended.
  std::int32_t CollectPageDecoStores(std::vector<std::uint16_t>& out, int mode) const;
  // The same entries emptied after their stores went with the whole table.
  void ForgetDecorationStores();

  int GetDocumentPageStyle(DocumentPageStyleRecord& out) const;
  // The document page style in list form; with texts its nine decoration
  // entries get stores of their own holding copies of the document's texts.
  // 1, or 0 when a store cannot be made or read.
  [[nodiscard]] int GetDocumentPageStyleListForm(PageStyleRecord& out, bool withTexts) const;
  const DocumentPageStyleRecord& DocumentPageStyle() const { return document_; }
  // For the settings the layout derives and keeps in the record.
  DocumentPageStyleRecord& DocumentPageStyle() { return document_; }

  // The store of decoration entry `index` (1-8) of the page style `key`
  // (0 or 0xFFFF: the document page style); index 0 the document's default
  // decoration text, which gets its settings text on the first request.
  [[nodiscard]] std::uint16_t GetPageDecoStore(std::uint16_t key, int index);
  // One new page-decoration store per entry; -1 in an entry whose store
  // cannot be made, and false then.
  [[nodiscard]] static bool CreatePageDecoStores(PageDecorationEntry* entries, CTextStoreTable* stores, int n);
  // Mode 0: the decorations of the document page style from the settings.
  [[nodiscard]] int LoadDecoDefaults(int mode);

  // A style's name holds at most this many units: the streams' readers take
  // it into a name buffer of that size with its terminator.
  static constexpr std::size_t kMaxNameLength = 32;
  [[nodiscard]] static bool IsNameTooLong(std::u16string_view name) { return name.size() > kMaxNameLength; }

  // Results of the adds.
  static constexpr int kAdded = 0;
  static constexpr int kNameExists = -1;
  static constexpr int kNoMemory = -2;
  // Keys from here to kLastRankKey belong to the outline-rank formats.
  static constexpr std::uint16_t kFirstRankKey = 65503;
  static constexpr std::uint16_t kLastRankKey = 65533;

  // Adds a named page style under the wanted key when it is free, else the
  // lowest free key; writes its undo record and marks the document modified.
  // A name that exists or is too long gives kNameExists. The record's
  // decoration stores come with it: on failure (kNameExists, kNoMemory) they
  // are deleted and their numbers set to 0xFFFF.
  [[nodiscard]] virtual int AddPageStyle(PageStyleRecord& record, std::u16string_view name, std::uint16_t* key,
                           std::uint16_t wanted = kNoKey);
  // Copies out what the entry holds; 0 for a null entry, else 1.
  [[nodiscard]] virtual int GetPageStyleInfo(const CPageStyleBuffer* entry, std::uint16_t* key, PageStyleRecord* record,
                               std::u16string* name) const;
  // As above; rank formats answer their display name.
  [[nodiscard]] virtual int GetStyleFormatInfo(const CStyleEntry* entry, std::uint16_t* key, StyleFormatRecord* record,
                                 std::u16string* name) const;
  [[nodiscard]] virtual int AddStyleFormat(const StyleFormatRecord& record, std::u16string_view name, std::uint16_t* key,
                             std::uint16_t wanted = kNoKey);

  // Changes record and/or name (null: keep) with an undo record; 0 when the
  // key is absent or the new name belongs to another style, else 1. A new
  // name that is too long gives 0 before anything is changed or recorded.
  [[nodiscard]] int ChangePageStyle(std::uint16_t key, const PageStyleRecord* record, const std::u16string* name,
                      bool noStepEnd = false);
  [[nodiscard]] int ChangeStyleFormat(CStyleEntry* entry, const StyleFormatRecord* record, const std::u16string* name,
                        bool noStepEnd = false);
  [[nodiscard]] int ChangeStyleFormatByKey(std::uint16_t key, const StyleFormatRecord* record, const std::u16string* name,
                             bool noStepEnd = false);
  // 1 removed, 0 absent.
  [[nodiscard]] int RemovePageStyleByKey(std::uint16_t key);
  [[nodiscard]] int RemovePageStyleByName(std::u16string_view name);
  [[nodiscard]] int RemoveStyleFormatByKey(std::uint16_t key);
  [[nodiscard]] int RemoveStyleFormatByName(std::u16string_view name);
  // The key the next page style would get; false when none is left.
  [[nodiscard]] bool PeekNextPageStyleKey(std::uint16_t& key) const;
  void MarkPageStyleUsed(std::uint16_t key);
  void MarkStyleFormatUsed(std::uint16_t key);
  // The entry's own record (not a copy), or null.
  PageStyleRecord* GetPageStyleRecord(std::uint16_t key) const;
  StyleFormatRecord* GetStyleFormatRecord(std::uint16_t key) const;

  // Replaces the document page style, keeping the table's ten decoration
  // stores (the given record's entry-0 text is copied into the table's own).
  // 0 when the layout refuses the page setup, else 1.
  [[nodiscard]] int SetDocumentPageStyle(const DocumentPageStyleRecord& record, bool noStepEnd = false);
  // The layout's acceptance of a new page setup; without one every setup is taken.
  using PageSetupApplier = std::function<bool(const DocumentPageStyleRecord&)>;
  void SetPageSetupApplier(PageSetupApplier applier) { pageSetupApplier_ = std::move(applier); }

  CUndoManager* UndoLog() const { return undo_; }
  CTextStoreTable* TextStores() const { return stores_; }
  CFontTable* Fonts() const { return fonts_; }
  TextStoreOwner* Control() const { return control_; }
  // Nonzero while the table replays one of its own undo records.
  [[nodiscard]] bool IsReplaying() const { return replaying_; }
  void SetReplaying(bool on) { replaying_ = on; }

  CPageStyleBuffer* FindPageStyleByKey(std::uint16_t key, int* index = nullptr) const;
  CPageStyleBuffer* FindPageStyleByName(std::u16string_view name, int* index = nullptr) const;
  CStyleEntry* FindStyleFormatByKey(std::uint16_t key, int* index = nullptr) const;
  // The style format named exactly name; null when none is.
  const CStyleEntry* GetStyleFormatByName(const std::u16string& name) const;
  // Appends an entry as it is (no undo, the key as stored); for fragments
  // and tests that build a table by hand.
  void AppendLoadedPageStyle(std::unique_ptr<CPageStyleBuffer> entry);
  void AppendLoadedStyleFormat(std::unique_ptr<CStyleEntry> entry);
  // Empty the lists (with their allocators); page styles take their
  // decoration stores with them.
  void DestroyPageStyles();
  void DestroyStyleFormats();
  [[nodiscard]] std::size_t PageStyleCount() const { return pageStyles_.size(); }
  [[nodiscard]] std::size_t StyleFormatCount() const { return styleFormats_.size(); }
  // The entries in table order; null past the end.
  const CPageStyleBuffer* PageStyleAt(std::size_t i) const {
    return i < pageStyles_.size() ? pageStyles_[i].get() : nullptr;
  }
  CPageStyleBuffer* PageStyleAt(std::size_t i) { return i < pageStyles_.size() ? pageStyles_[i].get() : nullptr; }
  const CStyleEntry* StyleFormatAt(std::size_t i) const {
    return i < styleFormats_.size() ? styleFormats_[i].get() : nullptr;
  }

  // The format of outline rank `rank` (1-31): key 65534 - rank, stored under
  // (0xFFFF, rank) and shown under its built-in display name. Made from its
  // default record when the table lacks it, writing no undo and leaving the
  // document's modified state as it was. 1, or 0 when it cannot be made.
  [[nodiscard]] int EnsureRankFormat(int rank, StyleFormatRecord* record, std::uint16_t* key,
                                     std::u16string* displayName);
  // The default record of a key: unset, and for a rank key the rank's format
  // of the user's paragraph style file, else unset with zero relative indents.
  void GetDefaultStyleFormat(std::uint16_t key, StyleFormatRecord& out);
  // How the paragraph style file is opened; without it ranks start unset.
  void SetStyleFileFactory(StyleFileFactory factory) { styleFiles_ = std::move(factory); }
  [[nodiscard]] static std::uint16_t RankFormatKey(int rank);
  // (0xFFFF, rank): the name a rank format is stored under.
  [[nodiscard]] static std::u16string RankFormatName(int rank);
  // "<ランク１>" to "<ランク３２>".
  [[nodiscard]] static std::u16string RankDisplayName(int rank);

  // The two standard footnote style formats, made or changed to the given
  // character scale and baseline shift (the area style without its sizes
  // when noSizes); writes no undo. True when both exist afterwards.
  [[nodiscard]] bool EnsureFootnoteStyles(std::uint16_t ratioH, std::uint16_t ratioV, std::int16_t shift, bool noSizes);
  CStyleEntry* FindStyleFormatByName(std::u16string_view name, int* index = nullptr) const;

  [[nodiscard]] std::uint32_t StateFlags() const { return stateFlags_; }
  [[nodiscard]] std::int32_t RankCount() const { return rankCount_; }

  // Replays undo records 40-42 whose type the log has popped; 1, or 0 when
  // the record is damaged or the change fails.
  [[nodiscard]] int ReplayUndo(CUndoManager& log, std::uint32_t type);

  // Block 0x1001 of the view styles: the document page style's format part.
  // Changed when it differs from the built-in values; the block is written
  // only then. Save answers 1 or -3, load 1 or -2 (length: the block body).
  [[nodiscard]] bool IsViewFormatChanged() const;
  [[nodiscard]] int SaveViewFormatBlock(CStreamBuffer& out, std::size_t& length, int version);
  [[nodiscard]] int LoadViewFormatBlock(CStreamReaderBase& in, std::size_t length, std::size_t& consumed);
  // The reader sets the part unset before it reads the block.
  void ResetViewFormat();

  // Block 0x1000 of the view styles: [id][32-bit length][groups], the
  // document page style with its decorations and kept groups. Save answers 1
  // (length: the whole block) or -3; load 1 or -2 (a body past 4,096 bytes, short, damaged or not
  // consumed exactly), the decoration stores staying the table's own.
  [[nodiscard]] int SaveViewStyleBlock(CStreamBuffer& out, std::size_t& length, int version);
  // A partial save writes the settings that hold where its text lies (derived
  // from the document page style) in place of the document page style,
  // without the kept groups.
  [[nodiscard]] int SaveViewStyleBlock(CStreamBuffer& out, std::size_t& length, int version,
                                       const DocumentPageStyleRecord& derived);
  [[nodiscard]] int LoadViewStyleBlock(CStreamReaderBase& in, std::size_t length, std::size_t& consumed, int version);
  // The reader restores the document page style's defaults before the block,
  // keeping its decoration stores.
  void ResetViewStyle();

  // Renews the document-information fields of one decoration text (its store
  // and entry number); false stops the renewal. Set by the control.
  using DecorationFieldRenewer = std::function<bool(std::uint16_t store, int entry)>;
  void SetDecorationFieldRenewer(DecorationFieldRenewer renewer) { renewer_ = std::move(renewer); }
  // A loaded document renews its decoration fields on the next store request.
  void MarkDecorationFieldsPending() { stateFlags_ |= kDecorationFieldsPending; }
  // Entry queries of a decoration text part; index -1 is the part's own
  // entry (1 for a part of another kind). 0 for an index past the entries.
  [[nodiscard]] std::int32_t GetDecoMode(const TextId& text, const PageStyleRecord* own, int index) const;
  [[nodiscard]] std::int32_t GetDecoPlacement(const TextId& text, const PageStyleRecord* own, int index) const;
  [[nodiscard]] std::int32_t GetDecoCommonFlag(const TextId& text, const PageStyleRecord* own, int index) const;

  // The styles of a copied fragment into its storage: the style formats
  // ("TextLayoutStyle"; kind 5 names rank formats by their display names),
  // the page styles with their decoration texts ("PageLayoutStyle",
  // "PageLayoutStyleHeader"), the document page style among them under a
  // new "ﾍﾟｰｼﾞｽﾀｲﾙn" when an id other than 0xFFFF is given, and in mode 3 the
  // document page style's decoration texts ("Header"). A stream left without
  // records is removed. 1, -1 when a stream cannot be made, -3 when writing fails.
  static constexpr int kFragmentWithHeader = 3;

  // The document's style streams (see style_streams.h for the selections):
  // true when every selected part read or wrote with result 1. The version
  // (5 or 6) goes to the record codecs; version 5 names rank formats by
  // "ランク" and the rank.
  [[nodiscard]] bool ReadStyleStreams(platform::Storage& storage, int version, int options, int selection);
  [[nodiscard]] bool WriteStyleStreams(platform::Storage& storage, int version, int options, int selection);
  // The parts: 1, or -1 (cannot create), -2 (damaged or unsupported
  // version), -3 (write failed), -7 (out of memory).
  [[nodiscard]] int ReadTextLayoutStyle(platform::Storage& storage, int version);
  [[nodiscard]] int ReadPageLayoutStyle(platform::Storage& storage, int version, bool withTexts);
  [[nodiscard]] int ReadHeaderTexts(platform::Storage& storage, int version);
  [[nodiscard]] int WriteTextLayoutStyle(platform::Storage& storage, int version);
  [[nodiscard]] int WritePageLayoutStyle(platform::Storage& storage, int version);
  [[nodiscard]] int WriteHeaderTexts(platform::Storage& storage, int version);
  [[nodiscard]] int WriteFragmentStyles(platform::Storage& storage, int kind, int mode, std::uint16_t pageStyleId);

  // A pasted fragment's styles taken into this table. Each of the
  // fragment's style formats ("TextLayoutStyle") or page styles
  // ("PageLayoutStyle" with "PageLayoutStyleHeader") gets its fonts through
  // fonts, then the document's own of the same name when equal, a rank
  // format of its rank, or a new entry under any free key; keys receives
  // (fragment key, document key) sorted by the fragment's, 0xFFFF where
  // nothing could be found or made. lookupOnly only looks names up.
  // 1 (an empty map without the stream), -7 out of memory, -21 a version of
  // 2 or more, -32 unreadable, -129 a style of the same name that differs;
  // after a failure keys is empty.
  static constexpr int kMergeTooNew = -21;
  static constexpr int kMergeUnreadable = -32;
  static constexpr int kMergeDiffers = -129;
  [[nodiscard]] int MergeStyleFormats(platform::Storage& fragment, CKeyPairList& keys, const CTransferFontMap& fonts,
                                      int version, bool lookupOnly);
  [[nodiscard]] int MergePageStyles(platform::Storage& fragment, CKeyPairList& keys, const CTransferFontMap& fonts);
  // The directory of a storage's "TextLayoutStyle" kept for name lookups:
  // 1 (also without the stream), -2 unreadable, -7 out of memory.
  [[nodiscard]] int OpenStyleReader(platform::Storage& storage);
  void CloseStyleReader();
  // A fragment's style-format key whose name there is a rank name: the
  // document's format of that rank, made when missing; 1 with (rank, key),
  // else 0. The reader is closed again whatever the outcome.
  [[nodiscard]] int RankFormatFromStorage(platform::Storage& fragment, std::uint16_t key,
                                          std::pair<int, std::uint16_t>& out);
  // After a document was read into this one in mode 2: the document page
  // style's fonts (its format, its nine decorations and its format part)
  // through fonts, then each decoration store handed to remapTexts (the
  // fragment reader's scan of the texts against the storage; false fails).
  // Other modes translate nothing and give 0. In every mode the control's
  // default font follows the document page style. 1, or 0.
  using DecorationTextRemapper = std::function<bool(std::uint16_t store)>;
  static constexpr int kInsertedDocumentMode = 2;
  [[nodiscard]] int FixUpInsertedDocumentStyle(platform::Storage& storage, const CTransferFontMap& fonts, int mode,
                                               const DecorationTextRemapper& remapTexts);

  // Marks as used in the font table every font that the document page
  // style, the page styles and the style formats name; true as soon as
  // every font of the table is used.
  [[nodiscard]] bool MarkUsedFonts() const;
  // The same for the text layout of a frame.
  [[nodiscard]] bool MarkUsedFonts(const FrameTextLayout& frameLayout) const;
  // True when a style format names a font of the table that the text library
  // does not offer.
  [[nodiscard]] bool HasUnavailableStyleFormatFont() const;

 protected:
  // A style file's table keeps its records with the ids of its own font table.
  void UseFontTable(CFontTable* fonts) { fonts_ = fonts; }
  // A table that is not the document's writes no undo into the document's log.
  void DetachUndoLog() { undo_ = nullptr; }

 private:
  [[nodiscard]] int WriteViewStyleBlock(CStreamBuffer& out, std::size_t& length, int version,
                                        const DocumentPageStyleRecord& record, const CKeptGroupList* whole,
                                        const CKeyedBlobList* tails);
  // Whether footnotes numbered under a, numbered under b, would number anew.
  [[nodiscard]] static bool FootnoteSettingsDiffer(const DocumentPageStyleRecord& a, const DocumentPageStyleRecord& b);
  // The control's own table, not a style file's.
  [[nodiscard]] bool IsDocumentTable() const;
  // Runs f with the undo log locked and the document's modified bits kept.
  void Quietly(const std::function<void()>& f);
  // Replaces a store's text unless it already is exactly that text.
  [[nodiscard]] bool SetStoreText(std::uint16_t store, const std::u16string& text);
  // The store's text becomes one page-number field showing the format.
  [[nodiscard]] bool SetPageNumberField(std::uint16_t store, const std::u16string& format);
  void PrepareDefaultDecorationText();

  // The writers the document's and a fragment's style streams share: the
  // style formats under the names nameOf gives (false skips a format), the
  // given page styles with their texts, the document page style's texts. A
  // stream left without records is removed. A fragment writes plain storage
  // streams and marks no fonts.
  using StyleNamer = std::function<bool(const CStyleEntry&, std::u16string&)>;
  [[nodiscard]] int WriteStyleFormatStream(platform::Storage& storage, int version, bool fragment, const StyleNamer& nameOf);
  [[nodiscard]] int WritePageStyleStreams(platform::Storage& storage, int version, bool fragment,
                            const std::vector<const CPageStyleBuffer*>& pages);
  [[nodiscard]] int WriteHeaderStream(platform::Storage& storage, bool fragment);

  // Closes the step (unless replaying or told not to) and runs the writer;
  // nothing while undo storage is off.
  template <typename W>
  void RecordUndo(bool closeStep, W write);
  void MarkModified();
  void DeleteDecorationStores(PageDecorationEntry* entries, int first, int last);
  void BindControl(TextStoreOwner* control, CFontTable* fonts, CTextStoreTable* stores);
  void ReadFontSets();
  // Hands the document's default font (the Roman one, or the Japanese one
  // when the Roman one is unset) to the control, which measures its widths.
  void ApplyDocumentDefaultFont();
  void CountType2(const CStyleEntry& entry, int delta);
  [[nodiscard]] int ModifyPageStyle(CPageStyleBuffer& entry, const PageStyleRecord* record, const std::u16string* name,
                      bool noStepEnd);
  std::unique_ptr<CPageStyleBuffer> UnlinkPageStyle(std::size_t index);

  DocumentPageStyleRecord document_{};
  std::vector<std::unique_ptr<CPageStyleBuffer>> pageStyles_;
  std::unique_ptr<CKeyAllocator> pageStyleKeys_;
  std::vector<std::unique_ptr<CStyleEntry>> styleFormats_;
  std::unique_ptr<CKeyAllocator> styleFormatKeys_;
  PageSetupApplier pageSetupApplier_;
  StyleFileFactory styleFiles_;
  bool replaying_ = false;
  std::int32_t ordinaryType2Count_ = 0;
  std::int32_t rankType2Count_ = 0;
  CUndoManager* undo_ = nullptr;
  CFontTable* fonts_ = nullptr;
  CTextStoreTable* stores_ = nullptr;
  std::int32_t rankCount_ = 0;
  TextStoreOwner* control_ = nullptr;
  bool documentTable_ = false;
  std::unique_ptr<CKeptGroupList> documentWholeGroups_;
  std::unique_ptr<CKeyedBlobList> documentGroupTails_;
  std::uint32_t stateFlags_ = 0;
  std::unique_ptr<StyleNameDirectory> styleReader_;

  // The entry a decoration query reads; null for an index past the entries.
  const PageDecorationEntry* DecoEntryOf(const TextId& text, const PageStyleRecord* own, int& index) const;
  // Renews entries 1, 2, 5 and 6 in that order; false at the first failure.
  [[nodiscard]] bool RenewDecorationFields(const PageDecorationEntry* entries);
  DecorationFieldRenewer renewer_;
};

}  // namespace mavo::ovmavo

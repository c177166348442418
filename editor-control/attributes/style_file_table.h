#pragma once
// A style file in memory: a style table of its own (page styles and style
// formats) with its own font table, plus named document styles, read from and
// written to a compound file through the document file storage. Records cross
// between the document and the file with their font ids translated between
// the two font tables.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_file_object.h"
#include "editor-control/attributes/style_table.h"

namespace mavo::ovmavo {

// A named document style: a whole document page style with its texts.
class CDocumentStyleEntry {
 public:
  static constexpr std::size_t kNameUnits = 33;  // with the terminating zero

  CDocumentStyleEntry();
  virtual ~CDocumentStyleEntry();

  char16_t name[kNameUnits] = {};
  DocumentPageStyleRecord record{};
  GroupListSlots lists;

  std::u16string_view Name() const;
};

class CStyleFileTable : public CStyleTable, private StyleFileStreams {
 public:
  // Results beyond the adds' (0, -1, -2).
  static constexpr int kNoPath = -32;
  static constexpr int kNoFileObject = 0;
  static constexpr int kDuplicateOrDamaged = -2;
  static constexpr int kUnsupportedVersion = -21;
  static constexpr int kNoMemoryResult = -7;
  static constexpr int kFontStreamFailed = -32;
  static constexpr int kMissingStream = -20;
  static constexpr std::int32_t kNoSelection = -1;

  explicit CStyleFileTable(StyleFileFactory factory);
  ~CStyleFileTable() override;

  // The document's style-table initialisation for this table, then an empty
  // font table of the file's own; the document's is remembered. 0 when
  // either fails, else 1.
  [[nodiscard]] int Attach(TextStoreOwner* control, CFontTable* documentFonts, CTextStoreTable* stores);

  // Translate the fonts of the record: the document's (and the file's) own
  // first, then the format part's and the nine decorations'. Ids with bit 15
  // set are not fonts and stay. False when an id could not be translated.
  [[nodiscard]] bool MapFontsToFile(DocumentPageStyleRecord& record) const;
  [[nodiscard]] bool MapFontsToFile(PageStyleRecord& record) const;
  [[nodiscard]] bool MapFontsToFile(StyleFormatRecord& record) const;
  [[nodiscard]] bool MapFontsToDocument(DocumentPageStyleRecord& record) const;
  [[nodiscard]] bool MapFontsToDocument(PageStyleRecord& record) const;
  [[nodiscard]] bool MapFontsToDocument(StyleFormatRecord& record) const;

  // The record comes in with the document's font ids and is kept with the
  // file's; the caller's record gets its own four fonts back (its format
  // part and decorations keep the file's ids). While the file is read the
  // ids already are the file's.
  [[nodiscard]] int AddPageStyle(PageStyleRecord& record, std::u16string_view name, std::uint16_t* key,
                   std::uint16_t wanted = kNoKey) override;
  [[nodiscard]] int AddStyleFormat(const StyleFormatRecord& record, std::u16string_view name, std::uint16_t* key,
                     std::uint16_t wanted = kNoKey) override;

  // Document styles. Adds: 0, -1 the name exists, -2 out of memory; the
  // entry owns the record's ten stores from then on.
  [[nodiscard]] int AddDocumentStyle(const DocumentPageStyleRecord& record, std::u16string_view name);
  [[nodiscard]] int AddDocumentStyleMapped(DocumentPageStyleRecord& record, std::u16string_view name);
  [[nodiscard]] bool FindDocumentStyleByName(std::u16string_view name, std::size_t& index) const;
  [[nodiscard]] int GetDocumentStyle(std::u16string_view name, DocumentPageStyleRecord& out) const;
  [[nodiscard]] int GetDocumentStyleAt(std::size_t index, DocumentPageStyleRecord& out, std::u16string& name) const;
  // 0 changed (or nothing to change), -1 the new name exists or the style is absent.
  [[nodiscard]] int ChangeDocumentStyle(std::u16string_view name, const DocumentPageStyleRecord* record,
                          const std::u16string* newName);
  // 1 removed with its ten stores, 0 absent.
  [[nodiscard]] int RemoveDocumentStyle(std::u16string_view name);
  [[nodiscard]] std::size_t DocumentStyleCount() const { return documentStyles_ ? documentStyles_->size() : 0; }
  [[nodiscard]] bool HasDocumentStyleList() const { return documentStyles_ != nullptr; }
  // Drops every document style with its stores, and the list.
  void DestroyDocumentStyles();

  // Loads: 1, or the mapped result of the file object (0 nothing, -7, -11,
  // -25, -43, -1), -32 without a path.
  [[nodiscard]] int LoadViewStyles(const std::u16string* path, const std::u16string* second);
  [[nodiscard]] int LoadPageStyles(const std::u16string* path, const std::u16string* second);
  [[nodiscard]] int LoadStyleFormats(const std::u16string* path, const std::u16string* second);
  // Kind 4, then the file's document page style in list form for the caller,
  // with the document's four fonts.
  [[nodiscard]] int LoadDocumentStyle(const std::u16string* path, const std::u16string* second, PageStyleRecord& out);
  [[nodiscard]] int SaveViewStyles(const std::u16string* path, const std::u16string* second);
  [[nodiscard]] int SavePageStyles(const std::u16string* path, const std::u16string* second);
  [[nodiscard]] int SaveStyleFormats(const std::u16string* path, const std::u16string* second);
  // The document's rank formats into the file (the user's paragraph style
  // file) under (0xFFFF, rank, 0) and key 65534 - rank.
  // The rank formats of the document's style table into the paragraph style file.
  [[nodiscard]] int SaveRankFormats(const CStyleTable& document, const std::u16string* path, const std::u16string* second);
  // The rank format of the paragraph style file, translated into the
  // document's fonts; false when the file or the format is not there.
  [[nodiscard]] bool ReadRankFormat(const std::u16string* path, const std::u16string* second, int rank, StyleFormatRecord& out);
  void Close();

  // Importing the styles of another document (its page layout): the
  // document's storage read into this table, its fonts into the table's own.
  // 1, or -2 when the fonts or a style stream cannot be read.
  [[nodiscard]] int ReadDocumentStyles(platform::Storage& storage, int version);
  // This table's page styles and style formats into the document's table, in
  // the document's fonts (fonts it lacks are added): a name the document
  // lacks is added, one it has takes the imported record (a page style keeps
  // its own decoration stores and takes the imported texts). 1, or 0 when a
  // style cannot be added or changed.
  [[nodiscard]] int MergeInto(CStyleTable& document);

  // Marks in the file's font table the fonts of the document styles.
  [[nodiscard]] bool MarkUsedFontsOfFile() const;

  CFontTable* FileFonts() const { return ownFonts_.get(); }
  CFontTable* DocumentFonts() const { return documentFonts_; }
  const std::optional<std::u16string>& Path() const { return path_; }
  const std::optional<std::u16string>& SecondPath() const { return second_; }
  [[nodiscard]] std::int32_t Selection() const { return selection_; }

  // "DocumentViewStyles" of a style file with "Header": 1, -2 damaged or a
  // duplicate name, -21 a version this reader does not know, -3 write failed.
  [[nodiscard]] int ReadDocumentStyleStream(platform::Storage& storage);
  [[nodiscard]] int WriteDocumentStyleStream(platform::Storage& storage);

 private:
  [[nodiscard]] int Open(const std::u16string* path, const std::u16string* second, int kind, bool write);
  [[nodiscard]] int ReadStreams(platform::Storage& storage, int kind) override;
  [[nodiscard]] int WriteStreams(platform::Storage& storage, int kind) override;
  [[nodiscard]] bool DeleteEntryStores(CDocumentStyleEntry& entry);

  StyleFileFactory factory_;
  std::unique_ptr<std::vector<std::unique_ptr<CDocumentStyleEntry>>> documentStyles_;
  std::unique_ptr<StyleFileObject> file_;
  std::optional<std::u16string> path_;
  std::optional<std::u16string> second_;
  std::int32_t selection_ = kNoSelection;
  CFontTable* documentFonts_ = nullptr;
  std::unique_ptr<CFontTable> ownFonts_;
  bool reading_ = false;
};

}  // namespace mavo::ovmavo

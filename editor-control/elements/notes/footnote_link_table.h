#pragma once
// The document's footnote table: one link per footnote id (the mark, type
// 14, in the body and the footnote text, headed by type 15, in the footnote
// store) with the number its mark shows, and the footnote settings (the mark
// formats and the two character styles of the generated marks). It is kept
// in the stream "FootnoteLink" and block 0x2002 of the edit styles.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "editor-control/elements/notes/footnote_settings.h"
#include "editor-control/model/model_parts.h"

namespace mavo::ovmavo {

class CDocumentModel;
class CStyleTable;
class CTextStore;
class CUndoManager;

class CFootnoteLinkTable : public ModelFootnoteLinks {
 public:
  static constexpr std::uint32_t kCounterRecordSize = 8;    // type 66
  static constexpr std::uint32_t kSettingsSize = 200;       // type 95
  static constexpr std::uint32_t kRecordNumberSize = 2;     // types 126, 127
  static constexpr std::uint16_t kSettingsBlockId = 0x2002;
  // The highest id a link may have.
  static constexpr std::int32_t kLastLinkId = 0x7FFF;
  static constexpr int kModeResourcesOnly = 3;
  // Stream results besides 1.
  static constexpr int kStreamNotMade = -1;
  static constexpr int kStreamDamaged = -2;
  static constexpr int kStreamWriteFailed = -3;
  static constexpr int kStreamOtherVersion = -21;

  // The settings start as the defaults say (LoadDefaultSettings (0)).
  CFootnoteLinkTable();
  // The document whose style table names the styles and whose main text
  // part says whether numbers run on through the document.
  void BindModel(CDocumentModel* model) override;

  // Writes a record of the present count and of the link (for the step
  // back), then puts back the link as the replayed record holds it: gone
  // when it was made in the step undone, there again when it was removed.
  [[nodiscard]] int ReplayCounterUndo(const std::uint8_t* record, CUndoManager& log);
  // The new footnote's neighbours, for the layout's footnote areas (type 69).
  void RecordLayoutUndo(std::uint16_t id);
  // Writes a record of the present settings (for the step back), then
  // restores those of the type 95 record being replayed.
  [[nodiscard]] bool ReplaySettingsUndo(CUndoManager& log);
  // Pops the old first (126) or last (127) record number.
  [[nodiscard]] bool ReplayRecordNumberUndo(std::uint32_t type, CUndoManager& log);

  struct Link {
    std::int32_t markPosition = -1;
    std::int16_t number = 1;
    bool chained = true;
    bool stale = true;  // the mark's text is to be made again
    bool textStale = true;  // the number heading the footnote text
    bool numbered = true;  // made while the format had a number item
    bool fixed = false;
    bool numberValid = true;
    std::uint16_t fixedValue = 0;
    std::uint16_t groupKey = 0;  // the mark's page: numbers restart where it changes
    std::int32_t textPosition = -1;
    // An unnumbered link's mark as the format spelled it when the link was made.
    std::u16string madeText;
  };
  void SetLink(std::uint16_t id, const Link& link);
  const Link* FindLink(std::uint16_t id) const;

  // A free link id; -1 when none is left.
  [[nodiscard]] std::int32_t NewLinkId() const override;
  // A new link: numbered when the next footnote's format holds a number item.
  [[nodiscard]] bool AddLink(std::uint16_t id, bool fixed, std::uint16_t fixedValue, std::uint16_t groupKey) override;
  // Every numbered link whose mark lies at or after position is numbered anew.
  void MarkForRenumber(std::int32_t position);
  // The number of a link after numbering every stale link; -1 for no link.
  [[nodiscard]] std::int32_t ComputeNumber(std::uint16_t id);
  // True while a mark or a note's number is to be made again.
  [[nodiscard]] bool HasStaleTexts() const;
  // The mark's characters for a link: the numbered format for a numbered
  // link, else the next footnote's format; "" for a negative number.
  std::u16string BuildMarkText(std::uint16_t id) const;

  // The notes in the order of their marks in the text.
  [[nodiscard]] std::int32_t NoteCount() const { return static_cast<std::int32_t>(links_.size()); }
  // -1 without notes.
  [[nodiscard]] std::int32_t FirstNoteId() const;
  [[nodiscard]] std::int32_t LastNoteId() const;
  // The ids of the notes after and before it; -1 at the ends or for no such note.
  void ReadLink(std::uint16_t id, std::int32_t& next, std::int32_t& prev) const;

  // Deletes the footnote's record; false when there is none.
  [[nodiscard]] bool RemoveFootnote(std::uint16_t id) override;
  [[nodiscard]] bool HoldsLink(std::uint16_t id) const override { return FindLink(id) != nullptr; }
  [[nodiscard]] bool DeleteNoteText(CTextStore& footnotes, std::uint16_t id) override;
  [[nodiscard]] std::int32_t FormatFootnoteMark(std::uint16_t id, std::int32_t elementPos, std::uint16_t kind,
                                                std::int32_t page, std::u16string& text) override;
  // True when the link exists; it is then out of its chain until registered again.
  [[nodiscard]] bool HasFootnote(std::uint16_t id) override;
  [[nodiscard]] bool RegisterFootnote(std::uint16_t id, std::int32_t markPosition) override;
  // Marks for refresh every link whose mark lies at or after position.
  void MarkLinksFrom(std::int32_t position) override;
  // Every link dropped; the settings stay.
  void Reset() override {
    links_.clear();
    ForgetOrder();
  }

  [[nodiscard]] int WriteLinkStream(platform::Storage& storage, TextStoreOwner* control) override;
  [[nodiscard]] int ReadLinkStream(platform::Storage& storage) override;
  [[nodiscard]] int WriteSettingsBlock(std::vector<std::uint8_t>& block) override;
  [[nodiscard]] int ReadSettingsBlock(std::span<const std::uint8_t> content, int mode) override;
  // The links of a stream image (the bytes after the 8-byte header).
  [[nodiscard]] int ReadLinkStreamBody(std::span<const std::uint8_t> body);

  // ---- Settings ----
  // From the user settings "System\Document\Footnote" or (mode 3, or
  // without them) the program's own defaults; 0 when neither can be read.
  int LoadDefaultSettings(int mode);
  std::u16string GetFormat() const { return BuildFormatString(numberedFormat_); }
  // A format without a number item changes only the next footnote's mark.
  void SetFormat(std::u16string_view text);
  // The reference style (area false) or the area style's name.
  const std::u16string& GetStyleName(bool area) const { return area ? areaStyleName_ : referenceStyleName_; }
  void SetStyleName(std::u16string_view name, bool area = false);
  // Both names equal to the old name take the new one; true when one did.
  bool RenameStyle(std::u16string_view oldName, std::u16string_view newName);
  // True when a footnote exists or the settings differ from the program's own.
  // checkStyle: a standard reference style whose sizes lie in 1-67 differs too.
  [[nodiscard]] bool SettingsDiffer(bool checkStyle = false) const;
  [[nodiscard]] bool GetOldFormat(OldNumberingLevel& out) const override;
  [[nodiscard]] bool SetOldFormat(const OldNumberingLevel& format, std::uint16_t markSizeCode) override;
  // The older format's code of the mark's size as a load read it (0xFFFF: none).
  [[nodiscard]] std::uint16_t MarkSizeCode() const { return markSizeCode_; }
  void ResetNextFormat();
  const FootnoteFormat& NumberedFormat() const { return numberedFormat_; }
  const FootnoteFormat& NextFormat() const { return nextFormat_; }

  [[nodiscard]] std::vector<OldLink> OldLinksInOrder() override;
  [[nodiscard]] bool PutOldLink(const OldLink& link) override;

  // The character style of footnote marks (empty: none).
  const std::u16string& StyleName() const override { return referenceStyleName_; }

 private:
  // The links in the order of their marks, and where each stands in it.
  struct Order {
    bool known = false;
    std::vector<std::uint16_t> ids;
    std::map<std::uint16_t, std::size_t> places;
  };
  std::vector<std::uint16_t> InTextOrder() const;
  const Order& KnownOrder() const;
  // After a link came, went or its mark moved.
  void ForgetOrder();
  void ReadMarkPositions();
  // Numbers every link again in text order when one is stale.
  void Renumber();
  [[nodiscard]] bool Continuous() const;
  std::vector<std::uint8_t> SettingsRecord() const;
  void RestoreSettings(std::span<const std::uint8_t> record);
  void RecordSettingsUndo();
  // Type 66 with the link's own fields before it, as they stand.
  void RecordCounterUndo(std::uint16_t id);
  [[nodiscard]] std::vector<std::uint8_t> LinkImage(std::uint16_t id) const;
  void RestoreLinkImage(std::uint16_t id, std::span<const std::uint8_t> image);
  [[nodiscard]] CUndoManager* UndoLog() const;
  void MarkModified();

  std::map<std::uint16_t, Link> links_;
  FootnoteFormat numberedFormat_;
  FootnoteFormat nextFormat_;
  std::u16string referenceStyleName_;
  std::u16string areaStyleName_;
  std::uint16_t markSizeCode_ = 0xFFFF;
  CDocumentModel* model_ = nullptr;
  bool loadedFromStream_ = false;
  mutable Order order_;
};

// Deletes the text of footnote id from the footnote store: its paragraph,
// from after the line end before its type 15 element through the line end
// after it. False when the store holds no text for the id.
[[nodiscard]] bool DeleteFootnoteText(CTextStore& footnotes, std::uint16_t id);

// The key of the character style a footnote's head carries (the area
// style the settings name) in styles; 0xFFFF without one.
[[nodiscard]] std::uint16_t FootnoteAreaStyleKey(const CStyleTable* styles, const CFootnoteLinkTable& links);

// The model's footnote link table as this room knows it, made on first use
// when the low 16 bits of a are 0; null when there is none.
CFootnoteLinkTable* FootnoteLinksOf(CDocumentModel& model, std::int32_t a);

}  // namespace mavo::ovmavo

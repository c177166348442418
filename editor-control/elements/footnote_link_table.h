#pragma once
// The footnote-link table, as far as the undo log and the element editing
// need it so far: one link per footnote id (the mark, type 14, in the body
// and the footnote text, headed by type 15, in the footnote store) with the
// number its mark shows.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "editor-control/model/model_parts.h"

namespace mavo::ovmavo {

class CDocumentModel;

class CTextStore;
class CUndoManager;

class CFootnoteLinkTable : public ModelFootnoteLinks {
 public:
  static constexpr std::uint32_t kCounterRecordSize = 8;    // type 66
  static constexpr std::uint32_t kSettingsSize = 200;       // type 95
  static constexpr std::uint32_t kRecordNumberSize = 2;     // types 126, 127

  [[nodiscard]] int ReplayCounterUndo(const std::uint8_t* record, int mode);
  // Pops the 200-byte settings of a type 95 record.
  [[nodiscard]] bool ReplaySettingsUndo(CUndoManager& log);
  // Pops the old first (126) or last (127) record number.
  [[nodiscard]] bool ReplayRecordNumberUndo(std::uint32_t type, CUndoManager& log);

  struct Link {
    std::int32_t markPosition = -1;
    std::int16_t number = 1;
    bool chained = true;
    bool stale = true;
  };
  void SetLink(std::uint16_t id, const Link& link) { links_[id] = link; }
  const Link* FindLink(std::uint16_t id) const;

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
  // The mark text of a type 14 or 15 element: its length, 0 for none.
  [[nodiscard]] std::int32_t FormatFootnoteMark(std::uint16_t id, std::int32_t elementPos, std::u16string& text) override;
  // True when the link exists; it is then out of its chain until registered again.
  [[nodiscard]] bool HasFootnote(std::uint16_t id) override;
  [[nodiscard]] bool RegisterFootnote(std::uint16_t id, std::int32_t markPosition) override;
  // Marks for refresh every link whose mark lies at or after position.
  void MarkLinksFrom(std::int32_t position) override;
  // Every link dropped; the table and its style stay.
  void Reset() override { links_.clear(); }
  // The character style of footnote marks and numbers (empty: none).
  const std::u16string& StyleName() const override { return styleName_; }
  void SetStyleName(const std::u16string& name) { styleName_ = name; }

 private:
  std::vector<std::uint16_t> InTextOrder() const;

  std::map<std::uint16_t, Link> links_;
  std::u16string styleName_;
};

// Deletes the text of footnote id from the footnote store: its paragraph,
// from after the line end before its type 15 element through the line end
// after it. False when the store holds no text for the id.
[[nodiscard]] bool DeleteFootnoteText(CTextStore& footnotes, std::uint16_t id);

// The model's footnote link table as this room knows it, made on first use
// when the low 16 bits of a are 0; null when there is none.
CFootnoteLinkTable* FootnoteLinksOf(CDocumentModel& model, std::int32_t a);

}  // namespace mavo::ovmavo

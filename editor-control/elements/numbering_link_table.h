#pragma once
// The numbering-link table, as far as the undo log and the element editing
// need it so far: the links of numbering elements (type 10) and numbering
// references (type 11) by id, with the number each shows.

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "editor-control/attributes/link_target.h"
#include "editor-control/model/model_parts.h"

namespace mavo::ovmavo {

class CDocumentModel;

class CUndoManager;

class CNumberingLinkTable : public ModelNumberingLinks {
 public:
  static constexpr std::uint32_t kCounterRecordSize = 6;    // type 39: first, last, count of the links
  static constexpr std::uint32_t kCounter2RecordSize = 6;   // type 65: the same of the references
  static constexpr std::uint32_t kFormatRecordSize = 396;   // type 94
  static constexpr std::uint32_t kBlockRecordSize = 64;     // type 98
  static constexpr std::uint16_t kForeignId = 0x8000;       // ids of copied fragments, not this document's

  // Records 39 and 65 carry, in the block before them, the link or the
  // reference as it stood (or that there was none): the replay puts it back
  // and records the present one for the way back.
  [[nodiscard]] int ReplayCounterUndo(const std::uint8_t* record, CUndoManager& log);
  [[nodiscard]] int ReplayCounter2Undo(const std::uint8_t* record, CUndoManager& log);
  // A table without formats has no level to restore.
  [[nodiscard]] virtual int ReplayFormatUndo(const std::uint8_t* record);
  // Pops the 64 bytes of a type 98 record.
  [[nodiscard]] virtual bool ReplayBlockUndo(CUndoManager& log);

  struct Link {
    std::int32_t position = -1;  // last known position of the element
    std::int16_t number = 1;
    LinkTarget text;             // the text holding the element
    bool chained = true;
    bool stale = true;
    std::u16string charStyleName;   // of the link's format level
    std::u16string referStyleName;  // the references to it are shown in
    std::int16_t level = 0;         // level index 0-13 of its format set
    bool hasInitial = false;        // the number is fixed to initial
    std::uint16_t initial = 0;
    bool referenced = false;        // a reference points at it
    std::int16_t firstReference = -1;
  };
  struct Reference {
    std::int16_t target = -1;  // link id
    std::int32_t position = -1;
    LinkTarget text;
    bool stale = true;
    bool orphaned = false;           // its target was not met in the text after loading
    std::uint16_t lastTextBytes = 0;  // shown as that many "=" once its target is gone
    std::u16string lastText;         // the text it showed last
  };
  void SetLink(std::uint16_t id, const Link& link) {
    links_[id] = link;
    OnLinksChanged();
  }
  void SetReference(std::uint16_t id, const Reference& ref) { refs_[id] = ref; }
  const Link* FindLink(std::uint16_t id) const;
  // The lowest id no link (or reference) has and no element in the texts
  // carries; -1 when every one is taken.
  [[nodiscard]] std::int32_t NewLinkId() const;
  [[nodiscard]] std::int32_t NewReferenceId() const;
  [[nodiscard]] bool HasReferences() const { return !refs_.empty(); }
  const Reference* FindReference(std::uint16_t id) const;

  // A copied fragment's id is held here too: only the table may answer for it.
  [[nodiscard]] bool HoldsNumbering(std::uint16_t id) const override {
    return (id & kForeignId) != 0 || FindLink(id) != nullptr;
  }
  [[nodiscard]] bool HoldsReference(std::uint16_t id) const override {
    return (id & kForeignId) != 0 || FindReference(id) != nullptr;
  }
  // Unlink and delete the record; false for a foreign id or no record.
  [[nodiscard]] bool RemoveNumbering(std::uint16_t id) override;
  [[nodiscard]] bool RemoveNumberingRef(std::uint16_t id) override;
  // The result text of a type 10 or type 11 element: its length, 0 for none.
  [[nodiscard]] std::int32_t FormatNumbering(std::uint16_t id, std::int32_t elementPos, std::u16string& text) override;
  [[nodiscard]] std::int32_t FormatNumberingRef(std::uint16_t id, std::int32_t elementPos, std::u16string& text) override;
  // True when the link exists; it is then out of its chain until registered again.
  [[nodiscard]] bool HasNumbering(std::uint16_t id) override;
  [[nodiscard]] bool RegisterNumbering(std::uint16_t id, std::int32_t position) override;
  // The character-style names of a link's format and of the references to a
  // link (through the reference's target); false without the record.
  [[nodiscard]] bool GetNumberingStyleName(std::uint16_t id, std::u16string& out) const override;
  [[nodiscard]] bool GetNumberingRefStyleName(std::uint16_t refId, std::u16string& out) const override;
  // Marks for refresh every link and reference at or after position in that text.
  void MarkLinksFrom(std::int32_t position, const LinkTarget& text) override;
  // Every link and reference dropped; the table stays.
  void Reset() override {
    links_.clear();
    refs_.clear();
    OnLinksChanged();
  }

  [[nodiscard]] int WriteLinkStreams(platform::Storage& storage, TextStoreOwner* control, int type) override;
  [[nodiscard]] int ReadLinkStreams(platform::Storage& storage) override;
  // The records of the two stream images (the bytes after the 8-byte header).
  [[nodiscard]] int ReadLinkStreamBody(std::span<const std::uint8_t> body, int version);
  [[nodiscard]] int ReadReferenceStreamBody(std::span<const std::uint8_t> body);

 protected:
  // Told whenever a link comes, goes or moves: numbers may change.
  virtual void OnLinksChanged() {}
  // The log the link records go to; none while it is off.
  [[nodiscard]] virtual CUndoManager* UndoLog() const { return nullptr; }
  // Records 39 and 65 of a link or reference about to change.
  void RecordLinkUndo(std::uint16_t id);
  void RecordReferenceUndo(std::uint16_t id);
  // The ids elements of the kind carry in the document's texts, linked or
  // not: a table without a document knows of none.
  [[nodiscard]] virtual std::set<std::uint16_t> IdsInTexts(std::uint16_t kind) const {
    static_cast<void>(kind);  // no texts to look in
    return {};
  }
  // Ids in text order: by text, then position.
  std::vector<std::uint16_t> LinksInOrder() const;

  std::map<std::uint16_t, Link> links_;
  std::map<std::uint16_t, Reference> refs_;

 private:
  [[nodiscard]] std::vector<std::uint8_t> LinkImage(std::uint16_t id) const;
  [[nodiscard]] std::vector<std::uint8_t> ReferenceImage(std::uint16_t id) const;
  void RestoreLinkImage(std::span<const std::uint8_t> image);
  void RestoreReferenceImage(std::span<const std::uint8_t> image);
};

// The model's numbering link table as this room knows it, made on first use
// when the low 16 bits of a are 0; null when there is none.
CNumberingLinkTable* NumberingLinksOf(CDocumentModel& model, std::int32_t a);

}  // namespace mavo::ovmavo

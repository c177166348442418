#pragma once
// The page-reference link table, as far as the undo log and the element
// editing need it so far.

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "editor-control/attributes/link_target.h"

namespace mavo::ovmavo {

class CUndoManager;

class CPageRefLinkTable {
 public:
  static constexpr std::uint32_t kCounterRecordSize = 6;   // type 67
  static constexpr std::uint32_t kSettingsSize = 368;      // type 96
  static constexpr std::size_t kLinkRecordSize = 28;
  static constexpr std::size_t kKeptFlagByte = 13;         // set: the record outlives its elements

  [[nodiscard]] int ReplayCounterUndo(const std::uint8_t* record);
  // Pops the 368-byte settings of a type 96 record.
  [[nodiscard]] bool ReplaySettingsUndo(CUndoManager& log);

  // One link: the target (type 12) and the references (type 13) that show
  // its page share the id.
  struct Link {
    std::array<std::uint8_t, kLinkRecordSize> record{};
    std::int32_t position = -1;  // of the target element
    LinkTarget text;             // the text holding the target
    std::u16string shown;        // what a reference shows now
    bool stale = true;
  };
  // Stores (or replaces) a link under id.
  void SetLink(std::uint16_t id, const Link& link) { links_[id] = link; }
  const Link* FindLink(std::uint16_t id) const;
  // False when no record has that id.
  [[nodiscard]] bool ReadLink(std::uint16_t id, std::array<std::uint8_t, kLinkRecordSize>& out) const;
  // Drop the record, or only clear its kept flag while that is set; true on
  // success, and from RemoveTargetLink also when no record has the id.
  [[nodiscard]] bool RemoveTargetLink(std::uint16_t id);
  [[nodiscard]] bool RemoveReferenceLink(std::uint16_t id);
  // The text a type 12 or 13 element shows: its length, 0 for nothing.
  [[nodiscard]] std::int32_t FormatReference(std::uint16_t id, std::int32_t elementPos, std::u16string& text);
  // The character style the references are shown in (empty: none).
  const std::u16string& FormatStyleName() const { return styleName_; }
  void SetFormatStyleName(const std::u16string& name) { styleName_ = name; }
  // Marks for refresh every link at or after position in that text.
  void MarkLinksFrom(std::int32_t position, const LinkTarget& text);
  // Every link dropped; the table and its format stay.
  void Reset() { links_.clear(); }

 private:
  [[nodiscard]] bool RemoveLink(std::uint16_t id, bool missingIsFine);

  std::map<std::uint16_t, Link> links_;
  std::u16string styleName_;
};

}  // namespace mavo::ovmavo

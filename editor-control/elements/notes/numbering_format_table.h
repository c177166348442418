#pragma once
// The document's numbering table: the numbering links and references of the
// link table below it, and the format sets of numbering elements (14 levels
// per text flow, each a format of literals, number items and references to
// other levels, a parent level and a character style) with the character
// style of references. Made on first use by the document model; kept in block
// 0x2001 of the edit styles and the two link streams.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/elements/numbering_link_table.h"

namespace mavo::ovmavo {

class CDocumentModel;
class CUndoManager;

// One level: at most 51 items; a 0 unit ends them.
struct NumberingLevel {
  static constexpr std::size_t kSlots = 52;
  static constexpr std::size_t kItems = 51;
  static constexpr std::size_t kNameUnits = 32;
  static constexpr std::uint16_t kNumberItem = 16;
  static constexpr std::uint16_t kNoFont = 0xFFFF;

  std::array<std::uint16_t, kSlots> units{};  // literal, number style, or a reference's "{", digits, "}"
  std::array<std::uint16_t, kSlots> kinds{};  // kNumberItem for numbers and references, else 0
  std::uint16_t fontFlag = 0;
  std::array<std::uint16_t, kItems> fonts = NoFonts();
  std::int16_t parent = -1;  // 0-13, -1 none
  std::u16string styleName;  // at most kNameUnits

  static constexpr std::array<std::uint16_t, kItems> NoFonts() {
    std::array<std::uint16_t, kItems> f{};
    f.fill(kNoFont);
    return f;
  }
  [[nodiscard]] std::size_t ItemCount() const;
  bool operator==(const NumberingLevel&) const = default;
};

struct NumberingFormatSet {
  static constexpr std::size_t kLevels = 14;
  std::int32_t key1 = 0;  // 0 main text, 3 a frame's text, 1 the footnote text
  std::int32_t key2 = 0;  // the text part of the flow
  std::uint16_t levelCount = kLevels;
  std::int32_t transferMark = 0;
  std::array<NumberingLevel, kLevels> levels{};
};

// Parses a level format ("%" and a sample for a number, "%{n}" a reference to
// level n, "\" before a literal "%" or "\") into the level's units and kinds;
// fonts and the rest untouched. 1, or 0 at the first error with the items
// read so far kept and terminated.
[[nodiscard]] int ParseLevelFormat(std::u16string_view text, int levelCount, NumberingLevel& level);
// The level's format text; 0 when a reference has no closing "}" or names a
// level outside 1 to levelCount (the text then ends there).
[[nodiscard]] int BuildLevelFormat(const NumberingLevel& level, int levelCount, std::u16string& out);
// The program's own 14 levels and the default character style; false when
// the module data cannot be read.
[[nodiscard]] bool ReadNumberingResources(std::array<NumberingLevel, NumberingFormatSet::kLevels>& levels);
[[nodiscard]] bool ReadDefaultCharStyleName(std::u16string& name);

class CNumberingFormatTable : public CNumberingLinkTable {
 public:
  static constexpr std::uint16_t kFormatsBlockId = 0x2001;
  static constexpr int kModeInsert = 3;
  static constexpr int kFragmentSave = 8;
  static constexpr int kFrameIndexKeys = 6;
  static constexpr int kBlockDamaged = -2;
  static constexpr int kBlockWriteFailed = -3;

  CNumberingFormatTable();
  ~CNumberingFormatTable() override;
  // The document whose style table the style names are checked against and
  // whose control keeps the undo log.
  void BindModel(CDocumentModel* model) override;

  // ---- Sets ----
  // Makes the set current, creating it with the default levels; 0 on a
  // memory failure.
  [[nodiscard]] int Select(std::int32_t key1, std::int32_t key2);
  const NumberingFormatSet* FindSet(std::int32_t key1, std::int32_t key2) const;
  [[nodiscard]] bool HasSet(std::int32_t key1, std::int32_t key2) const { return FindSet(key1, key2) != nullptr; }
  const NumberingFormatSet& Current() const { return *sets_[current_]; }
  [[nodiscard]] int GetLevelCount() const { return Current().levelCount; }
  // The level of the current set; null for an index outside the set.
  const NumberingLevel* GetLevel(int index) const;

  // ---- Levels of the current set: 1, or 0 for an index outside it ----
  [[nodiscard]] int GetLevelFormat(int index, std::u16string& out) const;
  // Parses into a copy that keeps the parent and style; the fonts go. The
  // parse's own result (0 after a format error, whose items up to it stay).
  [[nodiscard]] int SetLevelFormat(int index, std::u16string_view text);
  // -1 for no parent or an index outside the set.
  [[nodiscard]] int GetParent(int index) const;
  [[nodiscard]] int SetParent(int index, int value);
  [[nodiscard]] int GetStyleName(int index, std::u16string& out) const;
  [[nodiscard]] int SetStyleName(int index, std::u16string_view name);
  const std::u16string& GetReferStyleName() const { return referStyleName_; }
  void SetReferStyleName(std::u16string_view name);
  // The level a link uses, with its number items as their sample characters
  // (a style outside 1-12 a space); 0 without the link or for a level outside 0-13.
  [[nodiscard]] int GetDisplayLevel(std::uint16_t linkId, NumberingLevel& out) const;

  // ---- Defaults ----
  // From the user settings, else (any value missing) the program's own; 0
  // when neither can be had.
  [[nodiscard]] int LoadLevelDefaults(NumberingFormatSet& set) const;
  // The references' style, then the current set's levels.
  [[nodiscard]] int LoadReferDefaults();
  [[nodiscard]] bool SetIsChanged(const NumberingFormatSet& set) const;
  [[nodiscard]] bool ReferStyleDiffers() const;
  [[nodiscard]] bool HasChangedSets() const;

  // ---- Block 0x2001 ----
  // Header included; nothing when no set differs from the defaults.
  [[nodiscard]] int WriteFormatsBlock(std::vector<std::uint8_t>& block, int saveKind, int keyKind) override;
  // The content after the header. A damaged block ends the reading with the
  // defaults: 1, or -2 when even they cannot be had.
  [[nodiscard]] int ReadFormatsBlock(std::span<const std::uint8_t> content, int mode) override;

  // ---- The older format's levels ----
  [[nodiscard]] bool GetOldFormatLevels(std::int32_t key1, std::int32_t key2,
                                        OldNumberingLevel (&out)[kOldLevels]) const override;
  [[nodiscard]] bool SelectOldFormatSet(std::int32_t key1, std::int32_t key2) override;
  void SetOldFormatParent(int index, std::int16_t parent) override;
  [[nodiscard]] bool SetOldFormatLevel(int index, const OldNumberingLevel& level) override;
  [[nodiscard]] std::vector<OldLink> OldLinksInOrder() override;
  [[nodiscard]] std::vector<OldReference> OldReferences() const override;
  [[nodiscard]] std::int32_t FreeLinkId() const override { return NewLinkId(); }
  [[nodiscard]] bool PutOldLink(const OldLink& link) override;
  [[nodiscard]] bool PutOldReference(const OldReference& reference) override;

  // ---- Undo (94 a level, 98 the references' style) ----
  [[nodiscard]] int ReplayFormatUndo(const std::uint8_t* record) override;
  [[nodiscard]] bool ReplayBlockUndo(CUndoManager& log) override;

  // ---- Links ----
  // A link of a level; an initial value 0-999 fixes its number, any other
  // leaves it counted. False for a negative level or a memory failure.
  [[nodiscard]] bool AddLink(int level, int initial, std::uint16_t id);
  // A reference to a link, which learns that it is referred to.
  [[nodiscard]] bool AddReference(std::uint16_t id, std::uint16_t target);

  // ---- Texts of numbering elements and references ----
  [[nodiscard]] std::int32_t FormatNumbering(std::uint16_t id, std::int32_t elementPos, std::u16string& text) override;
  [[nodiscard]] std::int32_t FormatNumberingRef(std::uint16_t id, std::int32_t elementPos,
                                                std::u16string& text) override;
  // Its references keep the width of their last text, shown in "=".
  [[nodiscard]] bool RemoveNumbering(std::uint16_t id) override;
  [[nodiscard]] bool GetNumberingStyleName(std::uint16_t id, std::u16string& out) const override;
  [[nodiscard]] bool GetNumberingRefStyleName(std::uint16_t refId, std::u16string& out) const override;
  // The number a link shows after every link was numbered; -1 without the link.
  [[nodiscard]] std::int32_t ComputeNumber(std::uint16_t id);
  // True while a numbering or a reference is to show another text.
  [[nodiscard]] bool HasStaleTexts() const;
  // The text parts of boxes whose numberings are to show another number
  // (every link numbered first).
  [[nodiscard]] std::vector<std::uint16_t> StaleBoxParts();
  // The text a link's level gives it; empty for a level outside the set.
  std::u16string RenderLevel(std::uint16_t id);

 protected:
  void OnLinksChanged() override { numbersValid_ = false; }
  [[nodiscard]] std::set<std::uint16_t> IdsInTexts(std::uint16_t kind) const override;
  [[nodiscard]] CUndoManager* UndoLog() const override;

 private:
  NumberingFormatSet* FindSetMutable(std::int32_t key1, std::int32_t key2);
  NumberingLevel* MutableLevel(int index);
  // Numbers every link in text order, flow by flow.
  void Renumber();
  // Positions of the main text's numbering elements, read from the text.
  void ReadMainTextPositions();
  // Whether level a is an ancestor of level b in the set (a bounded walk).
  [[nodiscard]] static bool IsAncestor(const NumberingFormatSet& set, int a, int b);
  const NumberingFormatSet& SetOf(const Link& link) const;
  std::u16string CheckedStyleName(std::u16string_view name) const;
  void RecordLevelUndo(int index);
  void RecordReferStyleUndo();
  void MarkModified();
  [[nodiscard]] bool ReadFormatsBlockBody(std::span<const std::uint8_t> content, int mode);

  std::vector<std::unique_ptr<NumberingFormatSet>> sets_;
  std::size_t current_ = 0;
  std::u16string referStyleName_;
  CDocumentModel* model_ = nullptr;
  bool numbersValid_ = false;
  // The links in text order as the last numbering found them.
  std::vector<std::uint16_t> order_;
  std::map<std::uint16_t, std::size_t> orderIndex_;
};

// Makes the texts of the numbering elements and references of the main and
// footnote texts anew (after their formats changed), as edits of the step in
// progress; answers how many changed.
std::int32_t RefreshNumberingTexts(CDocumentModel& model);

// The model's numbering table as this room knows it, made on first use when
// the low 16 bits of a are 0; null when there is none.
CNumberingFormatTable* NumberingFormatsOf(CDocumentModel& model, std::int32_t a);

}  // namespace mavo::ovmavo

#pragma once
// The page-reference link table: one record per link id (a target element
// and the references that show its page share the id), the format in which
// references show the page, with the character style they are shown in, and
// the stream "PageReferenceLink". Owned by the document model.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/attributes/link_target.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CStyleTable;
class CUndoManager;
class TextStoreOwner;

inline constexpr char kPageReferenceLinkStream[] = "PageReferenceLink";

// The laid-out lines of the main text as the search for a link's target
// reads them; the layout gives it.
class PageRefTargetLines {
 public:
  virtual ~PageRefTargetLines() = default;
  // The last laid-out line; -1 when none is.
  [[nodiscard]] virtual std::int32_t LastLaidOutLine() = 0;
  // Lays the text out through that line as far as it goes; false when no
  // line was added.
  [[nodiscard]] virtual bool LayOutThrough(std::int32_t line) = 0;
  // The laid-out line holding the position; -1 when none does.
  [[nodiscard]] virtual std::int32_t LineOfPosition(std::int32_t position) = 0;
  // True when the line is flagged as holding computed-result elements.
  [[nodiscard]] virtual bool HoldsLinkElements(std::int32_t line) = 0;
  // The position of the target element (kind 12) of link id on the line; -1 when none.
  [[nodiscard]] virtual std::int32_t FindTargetOnLine(std::int32_t line, std::uint16_t id) = 0;
};


class CPageRefLinkTable {
 public:
  static constexpr std::uint32_t kCounterRecordSize = 6;   // type 67
  static constexpr std::uint32_t kSettingsSize = 368;      // type 96
  static constexpr std::size_t kLinkRecordSize = 28;
  static constexpr std::size_t kKeptFlagByte = 13;         // set: the record outlives its elements

  static constexpr std::size_t kFormatUnits = 50;
  static constexpr std::size_t kStyleNameUnits = 32;  // without the terminating zero
  // Unit kinds: a placeholder for the page number, or a literal.
  static constexpr std::uint16_t kPlaceholderUnit = 16;
  static constexpr std::uint16_t kLiteralUnit = 0;
  static constexpr std::uint16_t kNoAttribute = 0xFFFF;

  // The page number in a number style (1 arabic, 2 full-width, 3 kanji ...)
  // into out (room for `maximum` units); answers the units written.
  using NumberFormatter = std::function<int(std::int16_t number, int style, char16_t* out, int maximum)>;

  // Binds the undo log, the control and the document's style table (not
  // owned; null: none) and reads the format from the settings. 1, or 0
  // without a control.
  [[nodiscard]] int Init(TextStoreOwner* control, const CStyleTable* styles, NumberFormatter formatter = {});

  // The format: units, their kinds (the number style of a placeholder in
  // kinds 1-10, else kLiteralUnit), per-unit attributes and the style name.
  struct FormatState {
    std::array<char16_t, kFormatUnits> units{};
    std::array<std::uint16_t, kFormatUnits> kinds{};
    std::array<std::uint16_t, kFormatUnits> attrs{};
    std::uint16_t attrFlag = 0;
    std::u16string styleName;
    std::uint16_t last = 0;
    [[nodiscard]] std::size_t Length() const;
  };
  const FormatState& Format() const { return format_; }

  // "%" and any unit make a placeholder (kind 3 for "一", 2 for "１", else
  // 1); a backslash before "%" or before a backslash gives that unit; any
  // other escape ends the parse with false, keeping the units before it. At
  // most 49 units; the 50th stays the terminator.
  [[nodiscard]] static bool ParseFormatString(std::u16string_view text, FormatState& out);
  static std::u16string BuildFormatString(const FormatState& format);
  // The placeholder kind of a sample character.
  [[nodiscard]] static std::uint16_t KindOfSample(char16_t sample);
  // The settings' "Format" and "StyleSheetName" of "System\\Document\\PageRefer",
  // else the built-in format "P.1参照" in "標準"; a style that the document has
  // no style format of becomes "標準". 1.
  [[nodiscard]] int ReadFormatSettings();
  std::u16string GetFormat() const { return BuildFormatString(format_); }
  // Parses and takes the format (undo record 96 first); false when the
  // string has an invalid escape, the format then being what was parsed.
  [[nodiscard]] bool SetFormat(std::u16string_view text);
  const std::u16string& GetStyleSheetName() const { return format_.styleName; }
  void SetStyleSheetName(std::u16string_view name);
  // The text a reference to `page` shows; a pair that is no longer complete
  // shows one "=" per byte of the format in the Japanese code page.
  std::u16string RenderReference(std::int16_t page, bool complete) const;

  // Link records (28 bytes each).
  static constexpr std::size_t kRefPosAt = 0;
  static constexpr std::size_t kTargetPosAt = 4;
  static constexpr std::size_t kPageAt = 8;
  static constexpr std::size_t kIdAt = 10;
  static constexpr std::size_t kRenderByte = 12;
  static constexpr std::size_t kCopyMarkByte = 14;
  static constexpr std::size_t kLoadedByte = 15;
  static constexpr std::size_t kValueAt = 16;
  static constexpr std::size_t kValueFlagAt = 20;
  static constexpr std::size_t kNewLinkAt = 24;
  // A new link for id showing pageOffset plus the document's start page;
  // writes undo record 67 first. 0 without a control.
  [[nodiscard]] int AddLink(std::uint16_t id, std::int32_t pageOffset);
  // The lowest id no link has; -1 when none is left.
  [[nodiscard]] std::int32_t NewLinkId() const;
  // Writes record 67; the first removal of a complete pair only marks it
  // incomplete, the next deletes it. False when no record has the id.
  [[nodiscard]] bool RemoveLink(std::uint16_t id);
  [[nodiscard]] std::int16_t LinkCount() const { return count_; }

  // "PageReferenceLink": 1 written (or removed without links), -1 the stream
  // cannot be made, -3 a write failed.
  [[nodiscard]] int SaveLinks(platform::Storage& storage);
  // 1 read (or absent), -21 a version other than (1, 1), -2 damaged.
  [[nodiscard]] int LoadLinks(platform::Storage& storage);

  // True when links exist or the format differs from the built-in one.
  [[nodiscard]] bool IsNonDefault() const;
  // Block 0x2003 of the edit settings: [0x2003][32-bit length][parts], the
  // parts tagged 0 units, 1 kinds, 3 attributes (only with the flag), 2 the
  // style name, then the end tag. Nothing is written and 1 answered while
  // the format is the default; length is the block's size. -3 on failure.
  static constexpr std::uint16_t kFormatBlockId = 0x2003;
  [[nodiscard]] int SaveFormat(std::vector<std::uint8_t>& out, std::size_t& length) const;
  // The parts after the block's 6-byte header, in any order. A part that
  // does not fit its field brings the defaults back (1). In mode 3 a style
  // the document has no format of becomes "標準" and links whose two values
  // are 0 are marked for rendering.
  [[nodiscard]] int LoadFormat(std::span<const std::uint8_t> body, int mode);

  // The older record format's exchange of the format: units, kinds and
  // attributes (50 each); the attribute flag follows the attributes.
  void CopyFormatIn(const std::array<char16_t, kFormatUnits>& units, const std::array<std::uint16_t, kFormatUnits>& kinds,
                    const std::array<std::uint16_t, kFormatUnits>& attrs);
  void CopyFormatOut(std::array<char16_t, kFormatUnits>& units, std::array<std::uint16_t, kFormatUnits>& kinds,
                     std::array<std::uint16_t, kFormatUnits>& attrs, std::uint16_t& attrFlag) const;
  // The older record format's positions of link id: ids with bit 15 set and
  // calls without a position change nothing; a position other than -1 is
  // stored (the record made when missing), a value other than -1 at 16 with
  // its truth at 20.
  void SetLinkPositions(std::uint16_t id, std::int32_t refPos, std::int32_t targetPos, std::int32_t value);
  // The target of link id was met in the text after a load.
  void ClearLoadedFlag(std::uint16_t id);
  // Where the target of link id stands: searched from the line of its
  // recorded position forward to the last laid-out line, then back to the
  // first, then through lines laid out 100 at a time; only lines flagged as
  // holding such elements are read. -1 when not found.
  static constexpr std::int32_t kLinesPerLayoutStep = 100;
  [[nodiscard]] std::int32_t FindTargetPosition(std::uint16_t id, PageRefTargetLines& lines) const;

  // Copying. Kinds: the target (12) or the reference (13) lies in the range.
  static constexpr std::uint16_t kTargetKind = 12;
  static constexpr std::uint16_t kReferenceKind = 13;
  [[nodiscard]] bool MarkForCopy(std::uint16_t id, std::uint16_t kind);
  // "PageReferenceLink" of a fragment: the marked links, a side that was not
  // marked written as -1; the marks go. Codes of SaveLinks.
  [[nodiscard]] int SaveMarkedLinks(platform::Storage& storage);
  // A fragment's links replace the fragment list. Codes of LoadLinks, -7 out of memory.
  [[nodiscard]] int LoadFragmentLinks(platform::Storage& storage);
  // The link of this document that the fragment's link oldId becomes: made
  // on the first call (its value at 16 from flags 0x20 0, 0x40 3, 0x80 1,
  // else -1), the same on the next. kNoLink when the fragment has no such link.
  static constexpr std::uint16_t kNoLink = 0xFFFF;
  [[nodiscard]] std::uint16_t PasteLink(std::uint16_t oldId, std::uint16_t kind, std::uint32_t flags);
  void FreeFragmentLinks() { fragment_.clear(); }

  // Record 67: the count as it is now, then the count from the record.
  [[nodiscard]] int ReplayCountRecord(const std::uint8_t* record);
  // Record 96: the format as it is now, then the one popped (368 bytes).
  [[nodiscard]] bool ReplayFormatRecord(CUndoManager& log);

  // One link: the target (type 12) and the references (type 13) that show
  // its page share the id.
  struct Link {
    std::array<std::uint8_t, kLinkRecordSize> record{};
    std::int32_t position = -1;  // of the reference element as last rendered
    LinkTarget text;             // the text holding the target
    bool stale = true;
  };
  // Stores (or replaces) a link under id.
  void SetLink(std::uint16_t id, const Link& link) {
    if (!links_.contains(id)) ++count_;
    links_[id] = link;
  }
  const Link* FindLink(std::uint16_t id) const;
  // Every link's id, ascending.
  [[nodiscard]] std::vector<std::uint16_t> LinkIds() const;
  // False when no record has that id.
  [[nodiscard]] bool ReadLink(std::uint16_t id, std::array<std::uint8_t, kLinkRecordSize>& out) const;
  // Drop the record, or only clear its kept flag while that is set; true on
  // success, and from RemoveTargetLink also when no record has the id.
  [[nodiscard]] bool RemoveTargetLink(std::uint16_t id);
  [[nodiscard]] bool RemoveReferenceLink(std::uint16_t id);
  // The text a type 12 or 13 element shows: its length, 0 for nothing.
  // An element of link id met at pos. A target (kind 12) laid out on
  // pageOffset (-1: not known) records its page and, when that changed on a
  // complete pair, marks the reference for rendering: 0. A reference (kind
  // 13) due for rendering takes pos and its text: the text's length, 0 when
  // nothing is due or there is no link, kReferenceUnmet for a loaded link
  // whose target never turned up (the element is to go with its link).
  static constexpr std::int32_t kReferenceUnmet = -1;
  // The document state bit a target on a new page sets, as field refreshes do.
  static constexpr std::uint32_t kViewsRefreshState = 0x400;
  [[nodiscard]] std::int32_t UpdateLinkText(std::uint16_t id, std::int32_t pos, std::uint16_t kind, std::int32_t pageOffset,
                              std::u16string& text);
  // The character style the references are shown in (empty: none).
  const std::u16string& FormatStyleName() const { return format_.styleName; }
  void SetFormatStyleName(const std::u16string& name) { format_.styleName = name; }
  // Marks every reference for showing its page again (after a format change).
  void MarkAllLinks();
  // Marks for refresh every link at or after position in that text.
  void MarkLinksFrom(std::int32_t position, const LinkTarget& text);
  // Every link dropped; the table and its format stay.
  void Reset() { links_.clear(); }

 private:
  struct FragmentLink {
    std::int32_t refPos = -1;
    std::int32_t targetPos = -1;
    std::uint16_t page = 0;
    std::uint16_t oldId = 0;
    std::int16_t value = -1;
    std::int16_t valueFlag = -1;
    bool complete = false;
    std::uint16_t newId = kNoLink;
  };
  [[nodiscard]] bool RemoveLink(std::uint16_t id, bool missingIsFine);
  // The links in id order as the stream holds them; a side not marked is -1 when only marked ones are asked.
  [[nodiscard]] int SaveLinkStream(platform::Storage& storage, bool markedOnly);
  [[nodiscard]] int ReadLinkRecords(platform::Storage& storage, std::vector<FragmentLink>& out) const;
  [[nodiscard]] std::uint16_t FreeId() const;
  void RecordCount();
  void RecordFormat();
  static void ResetAttributes(FormatState& format);
  void BuiltInFormat();

  std::map<std::uint16_t, Link> links_;
  FormatState format_;
  std::int16_t count_ = 0;
  std::vector<FragmentLink> fragment_;
  std::int32_t firstMarked_ = -1;
  CUndoManager* log_ = nullptr;
  TextStoreOwner* control_ = nullptr;
  const CStyleTable* styles_ = nullptr;
  NumberFormatter formatter_;
};

}  // namespace mavo::ovmavo

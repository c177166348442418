#pragma once
// The document's side of proofreading: the texts to check, walked paragraph
// by paragraph in document order; each paragraph becomes the string an
// outside checker reads, with a map from every character back to its text
// position; the paragraphs handed out are kept as a history.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/textstore/tables/tracked_range_table.h"

namespace mavo::ovmavo {

class CEditPublic;
class CFontTable;
class CKelmoHighlighter;
class CEditRange;
class CRangeUnit;
class CTextStore;
class CUndoManager;
class TextStoreOwner;
struct ReverseRecord;

// A place in the document: text kind (0 main text, 1 footnote text, 2 page
// decoration, 3 frame text), part number, start and end position.
struct KelmoLocation {
  std::intptr_t textKind = 0;
  std::uint16_t part = 0;
  std::int32_t start = -1;
  std::int32_t end = -1;
  bool valid = false;
};

// One character of a paragraph string.
struct KelmoUnitEntry {
  std::int32_t position = -1;
  std::int32_t end = -1;          // position + 1; -1 for a substitute character
  std::int32_t hyphenation = -1;  // the hyphenation point that follows it
  std::uint32_t flags = 0;        // bit 0: part of a ruby base
};

class CKelmoParagraph {
 public:
  static constexpr std::uint16_t kStartsRun = 1;
  static constexpr std::uint16_t kEndsRun = 2;
  static constexpr std::uint32_t kRubyBase = 1;

  [[nodiscard]] const std::u16string& Strings() const { return text_; }
  [[nodiscard]] std::int32_t Length() const { return static_cast<std::int32_t>(text_.size()); }
  [[nodiscard]] std::uint16_t Connection() const { return connection_; }
  [[nodiscard]] const KelmoLocation& Location() const { return location_; }
  [[nodiscard]] const std::vector<KelmoUnitEntry>& Map() const { return map_; }
  // The focus string: a stretch of the string the checker points at.
  [[nodiscard]] std::int32_t FocusOffset() const { return focusOffset_; }
  [[nodiscard]] std::int32_t FocusLength() const { return focusLength_; }
  // False, and nothing changes, when the focus would leave the string.
  [[nodiscard]] bool SetFocusOffset(std::int32_t offset);
  [[nodiscard]] bool SetFocusLength(std::int32_t length);
  [[nodiscard]] bool FocusHighlighted() const { return focusHighlighted_; }
  // Where the highlight's flag lives: a fill takes the highlight off.
  bool& FocusHighlightFlag() { return focusHighlighted_; }

 private:
  friend class CIKelmoIf;
  void Clear();
  void Append(char16_t c, std::int32_t position, bool taken, std::uint32_t flags);

  std::u16string text_;
  std::vector<KelmoUnitEntry> map_;
  std::uint16_t connection_ = 0;
  KelmoLocation location_;
  std::int32_t allowance_ = 0;
  std::int32_t focusOffset_ = 0;
  std::int32_t focusLength_ = 0;
  bool focusHighlighted_ = false;
};

// A finding the checker keeps: its place and some text on either side.
struct CKelmoCheckedStringItem {
  KelmoLocation location;  // end: one past the last unit, -1 unknown
  std::u16string preceding;
  std::u16string following;
  bool highlighted = false;
};

// The checker's findings by handle; slots may stay empty.
class CKelmoCheckedStrings {
 public:
  static constexpr std::int32_t kMostContext = 129;  // bytes of context on either side
  // The array's size: one past the highest handle in use.
  [[nodiscard]] std::int32_t Count() const {
    const std::int64_t n = items_.empty() ? 0 : std::int64_t{items_.rbegin()->first} + 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(n, INT32_MAX));
  }
  // Records the paragraph's focus string at handle; false for a negative
  // handle or a context length outside 0-129.
  [[nodiscard]] bool Add(std::int32_t handle, const CKelmoParagraph& paragraph, std::int32_t preceding,
                         std::int32_t following);
  // Null for an empty slot or a handle out of range.
  [[nodiscard]] const CKelmoCheckedStringItem* Item(std::int32_t handle) const;
  [[nodiscard]] CKelmoCheckedStringItem* MutableItem(std::int32_t handle) {
    const auto found = items_.find(handle);
    return found == items_.end() ? nullptr : &found->second;
  }
  void RemoveAll() { items_.clear(); }
  template <class F>
  void ForEachLocation(F f) {
    for (auto& entry : items_) f(entry.second.location);
  }

 private:
  // by handle: a handle far out leaves its empty slots unallocated
  std::map<std::int32_t, CKelmoCheckedStringItem> items_;
};

// One stretch of text to check, walked from its start to its end.
struct CKelmoScope {
  // An element or a part of one the walk has entered: its text is read in a
  // mode of its own until it closes.
  struct Nesting {
    bool part = false;
    std::int32_t end = 0;  // elements: the position after them
    int mode = 0;          // 0 taken as it is, 1 replaced by U+3000, 2 left out
    bool rubyBase = false;
  };
  std::intptr_t textKind = 0;
  std::uint16_t part = 0;
  std::int32_t start = 0;
  std::int32_t end = 0;
  std::int32_t current = 0;
  std::int32_t allowance = 0;  // closing tags it may still pass
  bool finished = false;
  int mode = 0;
  std::vector<Nesting> nesting;
};

// A paragraph handed out, as the history keeps it.
struct KelmoVisit {
  std::uint16_t connection = 0;
  KelmoLocation location;
  std::int32_t allowance = 0;
  bool hyphenationChanged = false;
  std::uint32_t flags = 0;
  bool logicalStart = false;
};

class CIKelmoIf final : public TrackedRangeObserver {
 public:
  static constexpr std::uint32_t kItemRecordSize = 52;   // type 77, popped here
  static constexpr std::uint32_t kStateRecordSize = 12;  // types 79, 80

  enum ItemMode { kModeUnknown = 0, kModeStart, kModeNext, kModeCurrent, kModeCursor, kModeUndo, kModeLogicalStart };
  [[nodiscard]] static int ModeOf(std::u16string_view name);

  CIKelmoIf();
  explicit CIKelmoIf(TextStoreOwner* control);
  ~CIKelmoIf() override;
  CIKelmoIf(const CIKelmoIf&) = delete;
  CIKelmoIf& operator=(const CIKelmoIf&) = delete;
  // The control whose document is walked and its editing object; the caller binds them before each call.
  void Bind(TextStoreOwner* control, CEditPublic* edit) {
    control_ = control;
    edit_ = edit;
  }
  // The 0-based page that shows the position and its 0-based line: counted
  // from the page's first line in the main text, from the text's first line
  // elsewhere. False when the position is on no line.
  [[nodiscard]] bool PageAndLine(const KelmoLocation& at, std::int32_t& page, std::int32_t& line);
  // Replaces the focus string's text (with one following space when asked)
  // and reads the paragraph again; false with nothing changed when the
  // replacement step refuses the stretch.
  [[nodiscard]] bool ReplaceFocus(const std::u16string& text, bool followingSpace);
  // Where the focus string lies; its end is unknown (-1) when its last
  // character is a substitute. False when there is no paragraph.
  [[nodiscard]] bool FocusLocation(KelmoLocation& out) const;
  // Both ends on text lines and the replacement step accepts the stretch;
  // for the focus, no character of a ruby base either.
  // While correction mode is on, a location on a ruled-line line is not replaceable.
  [[nodiscard]] bool IsReplaceable(const KelmoLocation& at);
  [[nodiscard]] bool IsFocusReplaceable();
  // The item's text replaced; its location follows the edit. False with
  // nothing changed when it cannot be replaced.
  [[nodiscard]] bool ReplaceItem(std::int32_t handle, const std::u16string& text);
  // After the focus's text changed otherwise (a ruby put over it): the
  // paragraph read again from its start, the walk after it moved by change.
  void FocusChanged(std::int32_t change);
  // The text changes that the session follows: the findings' places, and the
  // visit history while the scopes came from selection ranges.
  void Follow();
  void OnUnitsInserted(std::int32_t store, std::int32_t pos, std::int32_t n) override;
  void OnUnitsDeleted(std::int32_t store, std::int32_t pos, std::int32_t n) override;
  void OnUnitsReplaced(std::int32_t store, std::int32_t pos, std::int32_t oldN, std::int32_t newN) override;
  void OnStoreDropped(std::int32_t store) override;
  // Hyphenation points of the focus string. index and the answers are 1-based within the focus.
  [[nodiscard]] std::int32_t HyphenationCount() const;
  // 0 when there is no index-th point.
  [[nodiscard]] std::int32_t HyphenationAt(std::int32_t index) const;
  enum class HyphenationAnswer { kDone, kOutOfRange };
  // Adds a point after the offset-th character; nothing changes where none may stand.
  [[nodiscard]] HyphenationAnswer AddHyphenation(std::int32_t offset);
  void RemoveHyphenations();
  [[nodiscard]] CKelmoParagraph& Paragraph() { return paragraph_; }
  // The highlight of the focus (key -1) or of a finding (its handle), with
  // the box when given; false, nothing shown for the key, when the location
  // cannot be shown.
  [[nodiscard]] bool ShowHighlight(std::int32_t key, const KelmoLocation& at, const ReverseRecord* box);
  void RemoveHighlight(std::int32_t key);
  void RemoveFindingHighlights();
  // Every highlight off, while the editing object that shows them is whole.
  void DropHighlights();
  [[nodiscard]] const CKelmoHighlighter* Highlighter() const { return highlighter_.get(); }
  [[nodiscard]] CKelmoCheckedStrings& CheckedStrings() { return checked_; }

  // The paragraph the mode selects; null when there is none. The caret's
  // place for mode 4: position -1 when it stands in no text.
  struct KelmoCaret {
    std::uint16_t part = 0;
    std::int32_t position = -1;
  };
  [[nodiscard]] const CKelmoParagraph* Item(int mode, std::int32_t offset, const KelmoCaret* caret = nullptr);
  [[nodiscard]] bool IsEndOfRange() const;
  [[nodiscard]] std::int16_t Progress() const;
  // 0 or 1; any other stored value reads, and is reset to, 0.
  [[nodiscard]] std::int16_t ExtendedMode();
  void SetExtendedMode(std::int32_t value);
  // False when offset lies beyond the history; negative offsets count as 0.
  [[nodiscard]] bool SetLogicalStartPosition(std::int32_t offset);
  // Ends the session: paragraph, history and scopes go; with reverse the
  // selection ranges it walked go too.
  void Delete(bool reverse = true);
  // Forgets the tracked-range table before it goes.
  void Unfollow();
  [[nodiscard]] std::size_t HistorySize() const { return history_.size(); }

  [[nodiscard]] bool ReplayProofreadItemUndo(CUndoManager& log);
  // Type 78: the history goes back to where a jump to the logical start left it.
  [[nodiscard]] bool ReplayHistoryPosition(const std::uint8_t* record);
  // Types 79 and 80: the place of the paragraph the undo went back to.
  [[nodiscard]] bool ReplayProofreadStateUndo(std::uint32_t type, const std::uint8_t* record);
  // Where Item("Undo") reads; invalid until an undo reached a record of the session.
  [[nodiscard]] const KelmoLocation& UndoLocation() const { return undoLocation_; }
  // The paragraph's place is written for undo (after the checker read the string).
  void NoteUndoLocation() { RecordUndoLocation(); }

 private:
  enum class Ended { kParagraph, kRun, kText, kFailed };
  void BuildScopes();
  [[nodiscard]] bool ScopesFromRanges(CEditRange& ranges);
  // The stretch a range covers: a rectangle's from its pieces, any other's its tracked one.
  [[nodiscard]] static bool RangeBounds(CRangeUnit& range, std::int32_t& store, std::int32_t& start, std::int32_t& end);
  // A scope over the whole text of the part, when it is there.
  void AddWholeScope(std::intptr_t kind, std::uint16_t part);
  // Replaces [start, end) of the part by text, with the tracked ranges'
  // edges moving with it; the length change, or false with nothing changed.
  [[nodiscard]] bool ReplaceStretch(std::uint16_t part, std::int32_t start, std::int32_t end, const std::u16string& text,
                                    std::int32_t& change);
  [[nodiscard]] CTrackedRangeTable* Tracked(bool make) const;
  // Reads the paragraph again from its start and puts the focus back.
  void ReadFocusAgain(std::int32_t offset, std::int32_t length);
  template <class F>
  void ForEachFollowed(std::int32_t store, F f);
  [[nodiscard]] CTextStore* StoreOf(std::uint16_t part) const;
  // Reads the next paragraph of the scope into paragraph_; false when it cannot be read.
  [[nodiscard]] bool ReadParagraph(CKelmoScope& scope);
  [[nodiscard]] Ended ReadUnits(CKelmoScope& scope, CTextStore& store, std::int32_t& p);
  // The numbering element at p given its number anew and its lines laid out;
  // what follows it in the walk moves with it. False when nothing changed.
  [[nodiscard]] bool RefreshNumbering(CKelmoScope& scope, CTextStore& store, std::int32_t p);
  [[nodiscard]] static bool InSymbolFont(const CFontTable* fonts, CTextStore& store, std::int32_t p);
  [[nodiscard]] bool IsCheckable(CTextStore& store, std::int32_t position) const;
  // The next checkable paragraph of the unfinished scopes; false when none is left.
  [[nodiscard]] bool Walk();
  // A spare visit is reused when there is one, without an undo record.
  void AppendVisit();
  // The visit at index goes, written for undo.
  void RemoveVisit(std::size_t index);
  // History entries from index on become spare visits, the newest put there first.
  void SpareFrom(std::size_t index);
  // Spare visits go back to the history's end until it holds size entries.
  void UnspareUpTo(std::size_t size);
  // The newest visit follows the paragraph when it is the one handed out last.
  void UpdateNewestVisit();
  [[nodiscard]] CKelmoScope* ScopeOf(const KelmoLocation& at);
  // The visit's paragraph read again in the scope, which then stands after it.
  [[nodiscard]] bool ReadVisit(CKelmoScope& scope, const KelmoVisit& visit);
  // The paragraph that holds the caret, the focus at the caret; else the
  // next scope's first (false: none, the paragraph emptied).
  [[nodiscard]] bool ReadAtCaret(const KelmoCaret& caret);
  [[nodiscard]] bool ReadUpTo(const KelmoLocation& at);
  // Undo records: the paragraph's place (type 79) and the history position (type 78).
  void RecordUndoLocation();
  void RecordHistoryPosition(std::int32_t index);
  // Type 77: what happened to history entry index (a copy of the visit, or none).
  void RecordVisitUndo(std::int32_t index, std::uint32_t operation, const KelmoVisit* visit);
  // Whether the focus string may be changed: every character from the text, none of a ruby base.
  [[nodiscard]] bool FocusChangeable() const;
  // After units were inserted (count > 0) or deleted at position: the map and the walk follow.
  void ShiftAfter(std::int32_t position, std::int32_t count);
  // A fill of the paragraph takes the focus's highlight off.
  void ClearParagraph();

  TextStoreOwner* control_ = nullptr;
  CEditPublic* edit_ = nullptr;
  std::int16_t extendedMode_ = 0;
  CKelmoParagraph paragraph_;
  CKelmoCheckedStrings checked_;
  std::vector<CKelmoScope> scopes_;
  std::vector<KelmoVisit> history_;
  bool continuation_ = false;
  CTrackedRangeTable* followed_ = nullptr;  // not owned; set while registered
  bool fromRanges_ = false;
  std::vector<KelmoVisit> spare_;  // visits taken off the history; the last put there is reused first
  bool positionRestored_ = false;  // an undo set the history position
  int screen_ = 0;  // the first pane's screen type when the scopes were built
  KelmoLocation undoLocation_;  // set when an undo takes the session back
  std::unique_ptr<CKelmoHighlighter> highlighter_;  // made on first use, on edit_
};

}  // namespace mavo::ovmavo

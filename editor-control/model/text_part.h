#pragma once
// A text in its layout context: the text's store with the style and font
// tables, the page style in force, the current position and paragraph. It
// answers the effective attributes of the current character and paragraph
// and the geometry of the text's lines. One class per kind of text; the
// document model's factory makes them by TextId and binds them with Attach.
// Whoever asked the factory owns the part.

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "editor-control/attributes/format_attrs.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/model/char_format.h"
#include "editor-control/model/model_object.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/model/text_part_formats.h"
#include "editor-control/model/typesetting_settings.h"

namespace mavo::ovmavo {

class CDocumentModel;
class CFontTable;
struct FrameTextLayout;
class CKeisenTags;
class CParaRecordBlock;
class CStyleTable;
class CTextElements;
class CTextStore;
struct DocumentPageStyleRecord;
struct PageStyleRecord;
struct ParaProps;
struct StyleFormatRecord;

class CTextPart : public CModelObject {
 public:
  static constexpr std::uint8_t kUnsetByte = 0xFF;
  static constexpr std::int32_t kUnsetInt = 0x7FFFFFFF;
  static constexpr int kLayoutBlockCount = 10;
  // Layout state bits.
  static constexpr std::uint32_t kLayoutBlockSelected = 0x1;
  static constexpr std::uint32_t kColumnLengthCached = 0x2;
  static constexpr std::uint32_t kSpacingCached = 0x4;
  static constexpr std::uint32_t kCharsPerLineCached = 0x8;
  static constexpr std::uint32_t kLineLengthCached = 0x10;
  static constexpr std::uint32_t kSpacedLayout = 0x20;
  static constexpr std::uint32_t kIrregularChar = 0x40;
  static constexpr std::uint32_t kCharPitchCached = 0x80;
  static constexpr std::uint32_t kBlockMetricsCached = 0x100;
  static constexpr std::uint32_t kLineFeed2Cached = 0x200;

  ~CTextPart() override;

  // False when the store, the style table or the font table is missing.
  [[nodiscard]] virtual bool Attach();
  // Back to the state right after Attach, keeping the binding.
  virtual void ResetState();
  // Switches the page style in force (0: the document page style); 1 when
  // the key named no page style change was needed or it was made.
  [[nodiscard]] virtual int UsePageStyle(std::int32_t key);
  virtual void InvalidateLayout();

  const TextId& GetTextId() const { return id_; }
  CTextStore* GetStore() const { return store_; }
  CStyleTable* GetStyleTable() const { return styles_; }
  CFontTable* GetFontTable() const { return fonts_; }
  [[nodiscard]] std::int32_t GetPosition() const { return pos_; }
  [[nodiscard]] std::int32_t GetParagraph() const { return paraPos_; }
  [[nodiscard]] std::int32_t GetPageStyleKey() const { return pageStyleKey_; }
  // The record of the page style in force; null: the document page style's.
  const PageStyleRecord* GetPageStyleRecord() const { return pageStyle_; }
  [[nodiscard]] std::uint32_t GetLayoutState() const { return layoutState_; }

  // --- position and paragraph ------------------------------------------------
  // A negative position, or the current one, changes nothing.
  void SetPosition(std::int32_t pos) {
    if (pos == pos_ + 1 && StepToNextAlike(pos)) return;
    MovePosition(pos);
  }
  // -1 forgets the paragraph; otherwise its record block and style are bound.
  void LoadParagraph(std::int32_t pos);
  // The same for a block the caller has bound; the paragraph position becomes
  // none. False when the block gives no record and no record override is set.
  [[nodiscard]] bool LoadParagraphFromBlock(CParaRecordBlock& block);
  // Every paragraph from now on takes this style and ignores the records and
  // styles in the text; null goes back to the text's own. The caller keeps
  // the record alive while it is set.
  void SetParaStyleOverride(const StyleFormatRecord* style);
  // Every paragraph from now on gets the groups of props that mask selects
  // over its own record (ApplyParaPropsMask); null props or mask 0 removes the
  // override. False, nothing changed, for a mask the groups cannot take.
  [[nodiscard]] bool SetParaPropsOverride(const ParaProps* props, std::uint32_t mask);
  char16_t GetCurrentUnit() const { return unit_; }
  [[nodiscard]] bool HasDirectAttributes() const { return hasDirect_; }
  // The source recorded for a resolved paragraph attribute (para_source).
  enum class ParaAttr : int {
    kLineKind,
    kIndent,
    kAlignment,
    kLineEndType,
    kTopSpace,
    kBottomSpace,
    kAbhesion,
    kHyphenation,
    kWordwrap,
    kForbiddenMode,
    kHangingMode,
    kPackingMode,
    kLineSpace,
    kTabStops,
    kChainedLine,
    kCommentLine,
    kContentLine,
    kSwitch53,
    kValue48,
    kValue49,
    kValue62First,
    kValue62Second,
    kValue62Third,
    kValue63,
    kValue64,
    kHyphenationMargin,
    kCount
  };
  std::uint8_t GetParaAttrSource(ParaAttr attr) const { return sources_[static_cast<int>(attr)]; }

  // --- merged character formats, document level up ----------------------------
  const CharFormat& GetDocCharFormat();
  const CharFormat& GetPageCharFormat();
  // Area parts put their area's format between the page and the style.
  const CharFormat& GetStyleCharFormat();
  // The page level with the area's size, ratios, fonts and base position
  // (the page level itself for a part without an area).
  CharFormat GetAreaCharFormat();
  const CharFormat& GetParaCharFormat();
  const CharFormat& GetCharFormat();

  // --- the current character ------------------------------------------------------
  [[nodiscard]] std::int32_t GetCharCellWidth();
  [[nodiscard]] std::int32_t GetCharHorzRatio();
  [[nodiscard]] std::int32_t GetCharVertRatio();
  [[nodiscard]] std::int32_t GetRotateAngle();
  // Kind of the decoration (0 underline, 1 over-line, 2 strike-through, 3 border).
  [[nodiscard]] std::int32_t GetCharDecoration(int which);
  [[nodiscard]] std::uint32_t GetCharLongAttr();

  // --- paragraph attributes --------------------------------------------------------
  [[nodiscard]] std::int32_t GetParaLineKind();
  // Form and indents 0-3 (head, end, head plus head shift, end minus end shift).
  [[nodiscard]] std::int32_t GetParaIndents(std::int32_t (&indents)[4]);
  FormValue GetParaIndent(int i);
  [[nodiscard]] std::int32_t GetParaAlignment();
  [[nodiscard]] std::int32_t GetParaLineEndType();
  FormValue GetParaTopSpace();
  FormValue GetParaBottomSpace();
  [[nodiscard]] std::int32_t GetParaAbhesion();
  [[nodiscard]] std::int32_t GetParaHyphenation();
  [[nodiscard]] std::int32_t GetParaWordwrap();
  [[nodiscard]] std::int32_t GetParaForbiddenMode();
  [[nodiscard]] std::int32_t GetParaHangingMode();
  [[nodiscard]] std::int32_t GetParaPackingMode();
  FormValue GetParaLineSpace();
  [[nodiscard]] std::int32_t GetParaDecoration(int which);

  // --- page geometry -------------------------------------------------------------------
  [[nodiscard]] virtual std::int32_t GetTopMargin();
  [[nodiscard]] virtual std::int32_t GetBottomMargin();
  [[nodiscard]] virtual std::int32_t GetLeftMargin();
  [[nodiscard]] virtual std::int32_t GetRightMargin();
  [[nodiscard]] virtual std::int32_t GetColumnGap();
  // All five, each through its own query so that every kind answers its own.
  struct Margins {
    std::int32_t top = 0, bottom = 0, left = 0, right = 0, gap = 0;
  };
  Margins GetMargins();
  [[nodiscard]] virtual bool IsVertical();
  void GetPageSize(std::int32_t& width, std::int32_t& height);
  [[nodiscard]] std::int32_t GetColumnType();
  virtual void GetTextAreaSize(std::int32_t& width, std::int32_t& height);
  [[nodiscard]] std::int32_t GetColumnLength();
  // A line-length base the layout measured from an area replaces the column
  // length the settings give; 0 or less goes back to them.
  void SetLineLengthBase(std::int32_t base);
  // Blocks above 9 are refused (0); the current block keeps the caches.
  [[nodiscard]] int SetLayoutBlock(int block);
  [[nodiscard]] int GetLayoutBlock() const { return layoutBlock_; }
  // The column gap of the current layout block (block n lays a line out in
  // n + 1 columns): blocks 1 and 2 have their own, every block the default.
  [[nodiscard]] std::int32_t GetBlockLength();
  // The page style the layout gives the page (0: none); 1 when it was
  // already in force, 0 when the part switched (or the style is missing).
  int UsePageStyleOfPage(std::int32_t page);
  // The layout tells the part which side of a spread it lays out (1 after Attach).
  void SetPageSide(int side) {
    if (side != pageSide_) NoteCharStateChange();
    pageSide_ = side;
  }
  [[nodiscard]] int GetPageSide() const { return pageSide_; }
  // The page style's start-page setting: 0 or 1, or 255 when not given.
  [[nodiscard]] std::int32_t GetStartPage();
  [[nodiscard]] virtual std::int32_t GetPageAutoExpand();
  // Size and column type of the page style with that key (0: the document's);
  // false when the key names no page style.
  [[nodiscard]] bool GetPageStyleSize(std::int32_t key, std::int32_t& width, std::int32_t& height, std::int32_t& columnType);
  // Binds a record the caller keeps alive in place of the style table's (the
  // layout tries settings before they are stored); null goes back to it.
  virtual void SetPageStyleRecord(PageStyleRecord* record);
  virtual void SetDocPageStyleRecord(DocumentPageStyleRecord* record);
  [[nodiscard]] virtual bool IsSpecialDocumentMode();
  // Layout state bits 5 and 6.
  [[nodiscard]] virtual std::int32_t GetLayoutModeBits() {
    return static_cast<std::int32_t>(layoutState_ & (kSpacedLayout | kIrregularChar));
  }

  // --- page-level metrics (area parts ask their area first) ------------------------
  [[nodiscard]] std::int32_t GetPageCharSize();
  [[nodiscard]] std::int32_t GetPageHorzRatio();
  [[nodiscard]] std::int32_t GetPageVertRatio();
  // The layout mode: 0 character grid, 1 no grid.
  [[nodiscard]] std::int32_t GetLineModeKind();
  [[nodiscard]] std::int32_t GetPageCharsPerLine();
  [[nodiscard]] std::int32_t GetPageLinesPerPage();
  FormValue GetGridPitchSpec();
  FormValue GetLinePitchSpec();
  [[nodiscard]] std::int32_t GetPageAlignment();

  // --- line metrics --------------------------------------------------------------------------
  [[nodiscard]] std::int32_t GetHorzScaledCharSize();
  [[nodiscard]] std::int32_t GetVertScaledCharSize();
  [[nodiscard]] std::int32_t GetCharsPerLine();
  FormValue GetCharSpacing();
  [[nodiscard]] std::int32_t GetCharPitch();
  [[nodiscard]] std::int32_t GetLineLength();
  void GetLineExtent(std::int32_t& used, std::int32_t& rest);
  FormValue ComputeLineFeed();
  // The line feed of the paragraph's second spacing pair (its last line).
  FormValue ComputeLineFeed2();
  [[nodiscard]] std::int32_t GetLineGap();
  // The paragraph's line spacing in thousandths of its line feed (a per
  // mille spacing as it is stored); 1000 when the paragraph leaves it unset.
  [[nodiscard]] std::int32_t LineSpacingPerMille();
  // The paragraph's line-spacing rule (mode 1-9 and its value), or that of
  // its last line; mode 0 when the paragraph and its style leave it unset.
  void GetLineSpacingRule(bool lastLine, std::int32_t& mode, std::int32_t& value);
  [[nodiscard]] std::int32_t GetNextTabStop(std::int32_t x);
  FormValue GetDefaultTabInterval();
  // Page character size scaled by the page vertical ratio.
  [[nodiscard]] std::int32_t ScaleExtent();

  // --- lengths in page units (values counted in characters turned into lengths) ---
  [[nodiscard]] std::int32_t GetScaledParaTopSpace();
  [[nodiscard]] std::int32_t GetScaledParaBottomSpace();
  // Indents 2 and 3; 0 for any other.
  [[nodiscard]] std::int32_t GetIndentLength(int i);
  [[nodiscard]] std::int32_t GetParaLineSpaceLength();
  // Switches to the page style of the page first.
  [[nodiscard]] std::int32_t GetPageTabIntervalLength(std::int32_t page);

  // --- the document page style's own values (a frame gives its own) ---------------
  [[nodiscard]] virtual std::int32_t GetDocCharSize();
  [[nodiscard]] virtual std::int32_t GetDocHorzRatio();
  [[nodiscard]] virtual std::int32_t GetDocVertRatio();
  [[nodiscard]] virtual std::int32_t GetDocLayoutMode();
  [[nodiscard]] virtual std::int32_t GetDocCharsPerLine();
  [[nodiscard]] std::int32_t GetDocLinesPerPage();
  // The document's default tab interval (form 0: in characters).
  FormValue GetDocTabInterval();
  // The line pitch as a length: absolute as it is, relative per mille of the size.
  [[nodiscard]] virtual std::int32_t GetDocLinePitch();

  // --- units ------------------------------------------------------------------------------
  // 2 tab, 3 break units, 4 the end unit, 1 other controls, 0 a character.
  [[nodiscard]] static int ClassifyTextUnit(char16_t unit);
  // The unit at pos, through the units read ahead; 0 past the text.
  char16_t GetUnitCached(std::int32_t pos) {
    if (const ReadRun* run = FindReadRun(pos)) return run->units[pos - run->pos];
    return GetUnitUncached(pos);
  }

  // --- tags, read through an 8-unit window --------------------------------------------
  // 28 at pos: the tag's 32-bit length; else 1. unit 0 reads the store.
  [[nodiscard]] std::int32_t TagLengthAt(std::int32_t pos, char16_t unit = 0);
  // 31 at pos: the length stored before it; 29: 7; else 1.
  [[nodiscard]] std::int32_t TagLengthBefore(std::int32_t pos, char16_t unit = 0);
  // The unit after a 28 or before a 31 at pos; -1 for any other unit.
  [[nodiscard]] std::int32_t TagKindNear(std::int32_t pos);
  CTextElements* GetElements();
  // The document the text belongs to; null for a part made without one.
  CDocumentModel* GetDocumentModel() const { return model_; }

  // --- the state word: which records take part in the current answers -----------------
  static constexpr std::uint16_t kStatePageStyle = 0x1;
  static constexpr std::uint16_t kStateArea = 0x2;
  static constexpr std::uint16_t kStateParaStyle = 0x4;
  static constexpr std::uint16_t kStateParaRecord = 0x8;
  static constexpr std::uint16_t kStateCharStyle = 0x10;
  static constexpr std::uint16_t kStateDirect = 0x20;
  static constexpr std::uint16_t kStateCallerOverride = 0x40;
  static constexpr std::uint16_t kStateElementOverrides = 0x80;
  [[nodiscard]] std::uint16_t GetStateBits();

  // --- merged colour formats, document level up ----------------------------------------
  const CharColorFormat& GetDocColorFormat();
  const CharColorFormat& GetPageColorFormat();
  const CharColorFormat& GetStyleColorFormat();
  const CharColorFormat& GetParaColorFormat();
  const CharColorFormat& GetCharColorFormat();

  // --- more of the current character (0 at the break units) ---------------------------
  [[nodiscard]] std::int32_t GetCharAdjustment();
  [[nodiscard]] std::int32_t GetProhibitDivide();
  [[nodiscard]] std::int32_t GetBasePosition();
  [[nodiscard]] std::int32_t GetCharSwitch18();
  FormValue GetBaseShift();
  FormValue GetCharSpace();
  [[nodiscard]] std::int32_t GetOpenFaceEdge();
  [[nodiscard]] std::int32_t GetOpenFacePattern();
  [[nodiscard]] std::int32_t GetCharShortAttr();
  [[nodiscard]] std::uint32_t GetShadowColor();
  [[nodiscard]] std::uint32_t GetDecoColor();
  [[nodiscard]] std::int32_t GetReverse();
  [[nodiscard]] std::int32_t GetCloseness();
  [[nodiscard]] std::int32_t GetAsideDot();
  // The position switch of the unit at pos (0 without direct attributes).
  [[nodiscard]] std::int32_t GetPositionSwitch16(std::int32_t pos);
  // True when only the formats speak: no direct attributes, no overrides.
  [[nodiscard]] bool GetFontDescriptor(FontDescriptor& out);
  // The decorations with every level applied, and from the paragraph alone.
  void GetEffectiveCharDecoration(CharDecorationSummary& out);
  void GetCharDecoration(CharDecorationSummary& out);
  // Mode -1: the character format's font; otherwise the page fonts with the
  // paragraph's, the character's and its style's put over them.
  [[nodiscard]] std::uint16_t GetCurrentFont(int mode, char16_t& unit);
  // Moves on whenever the current character's format, font or spacing may
  // answer otherwise for another reason than its unit: what a caller keeps
  // against it holds while it stays. Unique across parts.
  [[nodiscard]] std::uint64_t GetCharStateGeneration() {
    SyncCharacter();
    return charGeneration_;
  }
  void GetScriptFonts(FontDescriptor& descriptor, std::uint16_t (&fonts)[4]);
  [[nodiscard]] std::int32_t GetEffectiveCharSize(bool half);

  // --- elements the current position lies in --------------------------------------------
  // Enters up to depth enclosing elements of pos, outermost first; below 1 leaves all.
  void EnterNestedElements(std::int32_t pos, int depth);
  // The layout attributes of the element at pos (0x2 distribute, 0x4 drop
  // spacing, 0x8 centre, 0x10 end), carried by its first part's flags; 0
  // without a part.
  [[nodiscard]] std::uint16_t GetElementAttributes(std::int32_t pos);
  // The width the element at pos declares: a 32-bit value after its link
  // units (a variable space) or after its id; false when it has none.
  [[nodiscard]] bool GetElementWidth(std::int32_t pos, std::int32_t& width);
  // Brings the next computed result between from and to up to date (first:
  // the walk starts at from); pageOffset is the page (from 0) the range is
  // laid out on, -1 unknown. 1 with the changed element's position and its
  // change in length; 0 when no result in the range changed.
  [[nodiscard]] int RefreshAutoFields(std::int32_t from, std::int32_t to, std::int32_t pageOffset, bool first,
                                      std::int32_t& position, std::int32_t& delta);
  void EnterElement(std::int32_t elementPos);
  [[nodiscard]] int GetElementDepth();
  // The innermost entered element; -1 when none.
  [[nodiscard]] std::int32_t GetElementType();
  [[nodiscard]] std::int32_t GetElementPos();
  // Attributes a caller puts over the paragraph's; null removes them.
  void SetCallerOverride(const CharAttr* attr);

  // --- more paragraph attributes -----------------------------------------------------------
  // 0 for a negative position; the current paragraph is not loaded again.
  [[nodiscard]] int SelectParagraph(std::int32_t pos);
  // The key of the current paragraph's style; 0xFFFF without one.
  [[nodiscard]] std::uint16_t GetParaStyleKey() const { return paraStyleKey_; }
  [[nodiscard]] std::int32_t GetParaTabCount();
  // The form; count, kinds and positions of at most 32 stops.
  [[nodiscard]] std::int32_t GetParaTabStops(std::int32_t& count, std::uint8_t* kinds, std::int32_t* positions);
  [[nodiscard]] std::int32_t GetParaChainedLine();
  [[nodiscard]] std::int32_t GetParaCommentLine();
  [[nodiscard]] std::int32_t GetParaContentLine();
  [[nodiscard]] std::int32_t GetParaSwitch53();
  [[nodiscard]] std::int32_t GetParaValue48();
  [[nodiscard]] std::int32_t GetParaValue49();
  [[nodiscard]] std::int32_t GetParaValue62(int i);
  [[nodiscard]] std::int32_t GetParaValue63();
  [[nodiscard]] std::int32_t GetParaValue64();
  [[nodiscard]] std::int32_t GetParaHyphenationMargin();
  [[nodiscard]] std::int32_t GetParaPatternKind();
  [[nodiscard]] std::int32_t GetParaPatternValue();
  [[nodiscard]] std::int32_t GetParaReverse();
  [[nodiscard]] std::int32_t GetParaAsideDot();
  [[nodiscard]] std::uint32_t GetParaDecoColor();
  [[nodiscard]] std::uint32_t GetParaCharColor() { return GetParaColorFormat().charColor; }
  [[nodiscard]] std::int32_t GetParaShadow() { return GetParaColorFormat().shadow; }
  [[nodiscard]] std::uint32_t GetParaShadowColor() { return GetParaColorFormat().shadowColor; }
  [[nodiscard]] std::int32_t GetParaOpenFaceEdge() { return GetParaColorFormat().openFaceEdge; }
  [[nodiscard]] std::int32_t GetParaOpenFacePattern() { return GetParaColorFormat().openFacePattern; }
  // The shading value as the paragraph record or the format chain gives it,
  // before it is split into kind and value; -1 when no level gives one.
  [[nodiscard]] std::int32_t GetParaPatternRaw();
  // The paragraph record or the paragraph style gives a shading.
  [[nodiscard]] bool HasPattern();
  // The page level of the colour format.
  [[nodiscard]] std::uint32_t GetPageCharColor() { return GetPageColorFormat().charColor; }
  [[nodiscard]] std::int32_t GetPageShadow() { return GetPageColorFormat().shadow; }
  [[nodiscard]] std::uint32_t GetPageShadowColor() { return GetPageColorFormat().shadowColor; }
  [[nodiscard]] std::int32_t GetPageOpenFaceEdge() { return GetPageColorFormat().openFaceEdge; }
  [[nodiscard]] std::int32_t GetPageOpenFacePattern() { return GetPageColorFormat().openFacePattern; }

  // --- lookups -------------------------------------------------------------------------------
  // Searches the document's line-head (line-end) forbidden list, at most
  // 129 entries; index is where the search stopped.
  [[nodiscard]] bool FindLineHeadForbidden(char16_t unit, int& index) const;
  [[nodiscard]] bool FindLineEndForbidden(char16_t unit, int& index) const;
  // The page style's typesetting values (the page style in force, else the
  // document's) over the defaults of the values no page style stores; all
  // of them as given once a caller gave its own.
  [[nodiscard]] TypesettingSettings GetTypesetting() const;
  void SetTypesetting(const TypesettingSettings& settings) {
    typesetting_ = settings;
    typesettingGiven_ = true;
  }
  // A character drawn in a proportional face; the part remembers that it
  // met one.
  [[nodiscard]] bool IsProportional(char16_t code, std::int16_t font);
  [[nodiscard]] bool MetProportional() const { return metProportional_; }
  // The shading before entry index of a layout area's ruled-line tags; 0 without
  // such an entry, else 1 (shading left as it is when the cell has none).
  [[nodiscard]] int GetRuledLineShading(const std::vector<std::int32_t>* ruledLineTags, int index, bool& differs,
                          RuledLineShading& shading);
  // The kind a unit 28 opens or a unit 31 closes; -1 otherwise. unit 0 reads the store.
  [[nodiscard]] std::int32_t GetTagKindAt(std::int32_t pos, char16_t unit = 0);
  // At most count - 1 units of a merge field's text from offset on, ended
  // with 0; the length.
  [[nodiscard]] std::int32_t GetMergeFieldText(std::int32_t field, char16_t* buffer, std::int32_t count) {
    return GetMergeFieldText(field, 0, buffer, count);
  }
  [[nodiscard]] std::int32_t GetMergeFieldText(std::int32_t field, std::int32_t offset, char16_t* buffer,
                                               std::int32_t count);
  // The document's current mail-merge record; -1 when it keeps no merge data.
  [[nodiscard]] std::int32_t GetCurrentMergeRecord() const;

 protected:
  CTextPart(CDocumentModel* model, const TextId& id);

  // Area parts answer from their area record; -1 / 255 / unset not given.
  [[nodiscard]] virtual bool IsAreaPart() const { return false; }
  [[nodiscard]] virtual std::int32_t GetAreaLineKind() { return kUnsetByte; }
  [[nodiscard]] virtual bool GetAreaLinePitchSpec(FormValue&) { return false; }
  [[nodiscard]] virtual std::int32_t GetAreaCharsPerLine() { return -1; }
  [[nodiscard]] virtual bool GetAreaCharSpacing(FormValue&) { return false; }
  // The area's format: fields left unset pass the question on.
  virtual const PageFormatRecord* GetAreaFormat() const { return nullptr; }
  // A frame's text takes no decoration from the page styles.
  [[nodiscard]] virtual bool DecorationsEndAtArea() const { return false; }

  // The page styles' own values, without the area.
  [[nodiscard]] std::int32_t PageStyleCharSize() const;
  [[nodiscard]] std::int32_t PageStyleHorzRatio() const;
  [[nodiscard]] std::int32_t PageStyleCharsPerLine() const;
  [[nodiscard]] std::int32_t PageStyleLayoutMode() const;
  FormValue PageStyleGridPitchSpec();
  // Form 1 and H / n - e; n 0 is replaced by defaultLines, or computed and
  // kept in the record when defaultLines is 0.
  FormValue GridLinePitch(std::int32_t defaultLines);

  // Reads a page field: the page style in force when it gives it (source 8),
  // else the document page style (16).
  template <class Get, class IsSet>
  auto PageField(Get get, IsSet isSet, std::uint8_t* source = nullptr) const;
  // The same for a field of the page style's own format.
  template <class Get, class IsSet>
  auto PageFormatField(Get get, IsSet isSet, std::uint8_t* source = nullptr) const;
  // Base of the geometry: the page height/width lines stack across, halved
  // for the column type that stacks in that direction.
  [[nodiscard]] std::int32_t LineStackExtent();
  // The characters per line the spacing gives (at least 1).
  [[nodiscard]] std::int32_t CharsFromSpacing(const FormValue& spacing, std::int32_t columnLength);
  FormValue SpacingFromChars(std::int32_t chars, std::int32_t columnLength, std::int32_t size) const;
  void ClearGeometry();
  void ClearParagraphSources();
  // After new page or area settings: geometry, paragraph values and formats.
  void DropSettingsCaches();
  // The grid settings come from the page style in force when it sets its own
  // layout mode, else from the document page style.
  [[nodiscard]] bool GridFromPageStyle() const;
  template <class Get, class IsSet>
  auto GridField(Get get, IsSet isSet) const;
  // Pitch and characters of the current layout block (block 0: none).
  void ComputeBlockMetrics();
  [[nodiscard]] std::int32_t BlockColumnLength();
  FormValue LineFeedFrom(std::int32_t kind, std::int32_t value);
  // The gap a spacing rule of that kind and value leaves over a line space p.
  [[nodiscard]] static std::int32_t LineGapOf(std::int32_t kind, std::int32_t value, std::int32_t p);
  // Makes the window hold units pos .. pos + n - 1; false past the text.
  [[nodiscard]] bool CoverWindow(std::int32_t pos, std::int32_t n);
  char16_t WindowUnit(std::int32_t pos) const;

  CDocumentModel* model_;
  TextId id_;
  CTextStore* store_ = nullptr;
  CStyleTable* styles_ = nullptr;
  CFontTable* fonts_ = nullptr;

  // Page style state.
  std::int32_t pageStyleKey_ = -1;
  PageStyleRecord* pageStyle_ = nullptr;  // null: the document page style
  DocumentPageStyleRecord* docPageStyle_ = nullptr;
  bool keepPageStyle_ = false;

  TypesettingSettings typesetting_;
  bool typesettingGiven_ = false;
  bool metProportional_ = false;

  // Character state.
  std::int32_t pos_ = -1;
  char16_t unit_ = 0;
  CharAttr charAttr_{};
  bool hasDirect_ = false;
  std::uint16_t charStyleKey_ = 0xFFFF;
  const StyleFormatRecord* charStyle_ = nullptr;

  // Paragraph state.
  std::int32_t paraPos_ = -1;
  std::unique_ptr<ParaProps> paraProps_;
  bool hasParaRecord_ = false;
  std::uint16_t paraStyleKey_ = 0xFFFF;
  const StyleFormatRecord* paraStyle_ = nullptr;
  std::uint8_t sources_[static_cast<int>(ParaAttr::kCount)] = {};
  std::int32_t paraValues_[static_cast<int>(ParaAttr::kCount)] = {};
  FormValue paraForms_[static_cast<int>(ParaAttr::kCount)] = {};
  std::int32_t indents_[4] = {};
  // Set by the callers that lay out a paragraph that is not in the text.
  const StyleFormatRecord* styleOverride_ = nullptr;
  std::unique_ptr<ParaProps> propsOverride_;
  std::uint32_t propsOverrideMask_ = 0;

  // Merged formats by level: 0 document, 1 page, 2 style or area, 3 paragraph, 4 character.
  static constexpr int kFormatLevels = 5;
  CharFormat formats_[kFormatLevels];
  std::uint32_t formatValid_ = 0;

  // Geometry state.
  int layoutBlock_ = 0;
  std::uint32_t layoutState_ = 0;
  std::int32_t columnLength_ = 0;
  std::int32_t lengthBase_ = 0;
  std::int32_t charsPerLine_ = 0;
  std::int32_t lineLength_ = 0;
  std::int32_t charPitch_ = 0;
  FormValue spacing_;
  std::int32_t blockLength_ = 0;
  std::int32_t blockPitch_ = 0;
  std::int32_t blockChars_ = 0;
  FormValue lineFeed2_;
  int pageSide_ = 1;
  std::int32_t unitCachePos_ = -1;
  char16_t unitCache_ = 0;
  std::uint64_t unitCacheStamp_ = 0;

  // Units and records read ahead from the store in one piece, so that
  // stepping through the text does not go to the store per character; good
  // while the store keeps the stamp they were read at. Two, since the
  // composer reads ahead and comes back.
  static constexpr std::int32_t kRunUnits = 64;
  struct ReadRun {
    std::int32_t pos = -1;
    std::int32_t count = 0;
    std::uint64_t stamp = 0;
    char16_t units[kRunUnits] = {};
    CharAttr records[kRunUnits];
  };
  ReadRun runs_[2];
  int olderRun_ = 0;
  // The bound store's change stamp; runs are read only with a store bound.
  const std::uint64_t* storeStamp_ = nullptr;
  // The run holding pos, or null.
  [[nodiscard]] const ReadRun* FindReadRun(std::int32_t pos) {
    // The run read from last is asked first; a position before a run wraps
    // past its count.
    const std::uint64_t stamp = *storeStamp_;
    const auto holds = [&](const ReadRun& run) {
      return static_cast<std::uint32_t>(pos) - static_cast<std::uint32_t>(run.pos) <
                 static_cast<std::uint32_t>(run.count) &&
             run.stamp == stamp;
    };
    if (holds(runs_[1 - olderRun_])) return &runs_[1 - olderRun_];
    if (!holds(runs_[olderRun_])) return nullptr;
    olderRun_ = 1 - olderRun_;
    return &runs_[1 - olderRun_];
  }
  // One step on, to a unit whose record is the one before's, in the run
  // read from last, from a bound unit that opens and closes nothing outside
  // every element: nothing but the unit changes. False when it is not such a step.
  bool StepToNextAlike(std::int32_t pos) {
    const ReadRun& run = runs_[1 - olderRun_];
    const std::uint32_t i = static_cast<std::uint32_t>(pos) - static_cast<std::uint32_t>(run.pos);
    // The current record was read from the text as the run holds it.
    if (i - 1 >= static_cast<std::uint32_t>(run.count) - 1 || run.count <= 1 || run.stamp != *storeStamp_ ||
        run.stamp != posStamp_) {
      return false;
    }
    if (pos_ != syncedPos_ || scanPos_ != pos_ || !entered_.empty() || charStyleKey_ != syncedStyleKey_) return false;
    const char16_t before = run.units[i - 1];
    if (before == tag::kOpen || before == tag::kPartClose) return false;
    if (std::memcmp(&run.records[i], &run.records[i - 1], sizeof(CharAttr)) != 0) return false;
    pos_ = pos;
    unit_ = run.units[i];
    syncedPos_ = scanPos_ = pos;
    return true;
  }
  void MovePosition(std::int32_t pos);
  std::uint64_t posStamp_ = 0;  // the store's stamp when the current record was read
  // The one-entry cache behind the runs.
  char16_t GetUnitUncached(std::int32_t pos);
  // The same, read from the store when no run holds it; null when the store
  // cannot give it.
  [[nodiscard]] const ReadRun* ReadRunAt(std::int32_t pos);

  // The read-ahead window of the tag helpers.
  static constexpr std::int32_t kWindowUnits = 8;
  std::int32_t windowPos_ = -1;
  std::int32_t windowCount_ = 0;
  char16_t window_[kWindowUnits] = {};

  std::unique_ptr<CTextElements> elements_;

  // Element overrides, outermost first; the innermost is the last.
  struct EnteredElement {
    std::int32_t pos = -1;
    std::int32_t partPos = -1;  // open tag of the part being read
    std::int32_t type = -1;
    bool hasOverride = false;
    CharAttr override{};
  };
  std::vector<EnteredElement> entered_;
  bool hasCallerOverride_ = false;
  CharAttr callerOverride_{};
  // The position the element state and character style were brought to.
  std::int32_t syncedPos_ = -1;
  std::int32_t scanPos_ = 0;  // where the element walk stopped
  std::uint16_t syncedStyleKey_ = 0xFFFF;
  const StyleFormatRecord* styleLevelFor_ = nullptr;
  CharColorFormat colorFormats_[kFormatLevels];
  struct KeisenTagsDeleter {
    void operator()(CKeisenTags* tags) const;
  };
  std::unique_ptr<CKeisenTags, KeisenTagsDeleter> keisenTags_;
  // Asked for every character laid out; runs of characters alike answer
  // from what the last one read, while the generation holds.
  std::uint64_t charGeneration_ = 0;
  void NoteCharStateChange();
  [[nodiscard]] std::uint16_t FindCurrentFont(int mode, int scriptClass);
  [[nodiscard]] FormValue FindCharSpace();
  // One a script class: runs of Japanese and Latin text take turns.
  struct FontAnswer {
    std::uint64_t generation = ~std::uint64_t{0};
    int mode = 0;
    std::uint16_t font = 0;
  } lastFonts_[4];
  struct SpaceAnswer {
    std::uint64_t generation = ~std::uint64_t{0};
    FormValue space;
  } lastSpace_;
  std::int32_t autoFieldNext_ = 0;  // where the walk of RefreshAutoFields goes on

 private:
  // Brings the element state and the character style to the current position.
  // Asked several times for every character: one already bound returns at once.
  void SyncCharacter() {
    if (pos_ >= 0 && store_ && pos_ == syncedPos_ && charStyleKey_ == syncedStyleKey_) return;
    SyncCharacterWalk();
  }
  void SyncCharacterWalk();
  void WalkElementBoundaries(std::int32_t from, std::int32_t to);
  void BindCharacterStyle();
  void ClearElementState();
  EnteredElement MakeEnteredElement(std::int32_t elementPos) const;
  // The caller's and the elements' records over the paragraph level, in order.
  void ApplyCharOverrides(CharFormat& f) const;
  void BuildColorLevel(int level);
  void GetParaPattern(std::int32_t& kind, std::int32_t& value);
  // The record's byte when given, else the chain of one format field.
  template <class Field>
  [[nodiscard]] std::int32_t ByteRecordOrChain(std::uint8_t record, Field field, std::uint8_t& source) const;
  [[nodiscard]] std::uint16_t StyledFont(std::uint16_t font, std::uint8_t bold, std::uint8_t italic) const;

  // The paragraph state before a load: no record, the override style or none.
  void ForgetParagraph();
  [[nodiscard]] bool EnsureParaProps();
  // After the record is read: the override, the style and the layout bit.
  void FinishParagraph();

  friend class CAreaTextPart;
  void BuildDocFormat(CharFormat& f) const;
  void ApplyPageStyle(CharFormat& f) const;
  void ApplyParaProps(CharFormat& f) const;
  void ApplyCharStyle(CharFormat& f) const;
  // The paragraph style, the area and the page styles in turn; styleField
  // reads the style and area records, pageField the page styles.
  template <class StyleGet, class PageGet, class IsSet>
  auto FormatChain(StyleGet styleField, PageGet pageField, IsSet isSet, std::uint8_t& source) const;
  // The paragraph style, then the area; false when neither gives the field.
  template <class StyleGet, class IsSet, class Value>
  bool StyleOrAreaField(StyleGet styleField, IsSet isSet, std::uint8_t& source, Value& out) const;
  // The line decorations, reverse, shading and decoration colour: as
  // FormatChain, except that a part whose area closes them answers unset
  // when neither the style nor the area gives one.
  template <class Get, class IsSet, class Value>
  auto DecorationChain(Get field, IsSet isSet, Value unset, std::uint8_t& source) const;
  // Resolves once per paragraph and keeps value and source.
  template <class Resolve>
  [[nodiscard]] std::int32_t ResolveOnce(ParaAttr attr, Resolve resolve);
  template <class Resolve>
  FormValue ResolveFormOnce(ParaAttr attr, Resolve resolve);
};

class CMainTextPart : public CTextPart {
 public:
  CMainTextPart(CDocumentModel* model, const TextId& id) : CTextPart(model, id) {}
  [[nodiscard]] bool Attach() override;
  // The page style key word 2 fixes for this part; 0 when none.
  [[nodiscard]] std::int32_t GetFixedPageStyle() const { return fixedPageStyle_; }

 private:
  std::int32_t fixedPageStyle_ = 0;
};

// A small text kept as the data of record 127 + b of a paragraph's block.
class CSubTextPart : public CMainTextPart {
 public:
  CSubTextPart(CDocumentModel* model, const TextId& id) : CMainTextPart(model, id) {}
  [[nodiscard]] bool Attach() override;
  // The text's first unit in the main text and its length.
  void GetSubTextRange(std::int32_t& start, std::int32_t& length) const {
    start = start_;
    length = length_;
  }
  [[nodiscard]] std::int32_t GetRecordNumber() const { return record_; }

 private:
  std::int32_t record_ = 0;
  std::int32_t start_ = -1;
  std::int32_t length_ = 0;
};

// A text laid out in an area of its own, with the area's format between the
// paragraph style and the page style.
class CAreaTextPart : public CTextPart {
 public:
  [[nodiscard]] bool Attach() override;
  [[nodiscard]] bool IsBoundToArea() const { return boundToArea_; }

 protected:
  using CTextPart::CTextPart;
  [[nodiscard]] bool IsAreaPart() const override { return true; }
  const PageFormatRecord* GetAreaFormat() const override { return hasArea_ ? &area_ : nullptr; }

  PageFormatRecord area_{};
  bool hasArea_ = false;

 private:
  bool boundToArea_ = false;
};

class CFootnoteTextPart : public CAreaTextPart {
 public:
  CFootnoteTextPart(CDocumentModel* model, const TextId& id) : CAreaTextPart(model, id) {}
  [[nodiscard]] bool Attach() override;
  void SetPageStyleRecord(PageStyleRecord* record) override;
  void SetDocPageStyleRecord(DocumentPageStyleRecord* record) override;
  [[nodiscard]] std::int32_t GetTopMargin() override;
  [[nodiscard]] std::int32_t GetBottomMargin() override { return 0; }
  [[nodiscard]] std::int32_t GetLeftMargin() override { return 0; }
  [[nodiscard]] std::int32_t GetRightMargin() override { return 0; }
  [[nodiscard]] std::int32_t GetColumnGap() override { return 0; }

 protected:
  [[nodiscard]] std::int32_t GetAreaLineKind() override { return 1; }
  [[nodiscard]] bool GetAreaLinePitchSpec(FormValue& out) override;
  [[nodiscard]] std::int32_t GetAreaCharsPerLine() override;
  [[nodiscard]] bool GetAreaCharSpacing(FormValue& out) override;
};

// A header, footer or side text of a page style.
class CPageDecoTextPart : public CAreaTextPart {
 public:
  static constexpr std::int32_t kFixedLineSpace = 200;
  static constexpr std::int32_t kFixedCharSpacing = 102;

  CPageDecoTextPart(CDocumentModel* model, const TextId& id) : CAreaTextPart(model, id) {}
  [[nodiscard]] bool Attach() override;
  [[nodiscard]] int UsePageStyle(std::int32_t key) override;
  void SetPageStyleRecord(PageStyleRecord* record) override;
  void SetDocPageStyleRecord(DocumentPageStyleRecord* record) override;
  [[nodiscard]] std::int32_t GetTopMargin() override;
  [[nodiscard]] std::int32_t GetBottomMargin() override;
  [[nodiscard]] std::int32_t GetLeftMargin() override;
  [[nodiscard]] std::int32_t GetRightMargin() override;
  [[nodiscard]] std::int32_t GetColumnGap() override { return 0; }
  [[nodiscard]] bool IsVertical() override;
  [[nodiscard]] std::int32_t GetEntryMode() const { return mode_; }
  // The placement byte, top and bottom or left and right exchanged on the
  // side of a spread the entry mirrors to.
  [[nodiscard]] std::int32_t GetEntryPlacement();

 protected:
  [[nodiscard]] std::int32_t GetAreaLineKind() override { return 1; }
  [[nodiscard]] bool GetAreaLinePitchSpec(FormValue& out) override;
  [[nodiscard]] std::int32_t GetAreaCharsPerLine() override;
  [[nodiscard]] bool GetAreaCharSpacing(FormValue& out) override;

 private:
  void TakeEntry(const struct PageDecorationEntry& entry);
  // Takes the entry again from the record now bound.
  void RetakeEntry();
  // Margin of a side by the entry's placement: distance A, B or none.
  [[nodiscard]] std::int32_t MarginFor(int placementA, int placementB) const;

  std::int32_t mode_ = 0;
  std::int32_t placement_ = 0;
  std::int32_t distanceA_ = 0;
  std::int32_t distanceB_ = 0;
  std::int32_t mirror_ = 0;
};

// The text of a frame; margins and size come from the frame list.
class CFrameTextPart : public CAreaTextPart {
 public:
  CFrameTextPart(CDocumentModel* model, const TextId& id) : CAreaTextPart(model, id) {}
  [[nodiscard]] bool Attach() override;
  [[nodiscard]] int UsePageStyle(std::int32_t) override { return 1; }
  [[nodiscard]] std::int32_t GetTopMargin() override { return top_; }
  [[nodiscard]] std::int32_t GetBottomMargin() override { return bottom_; }
  [[nodiscard]] std::int32_t GetLeftMargin() override { return left_; }
  [[nodiscard]] std::int32_t GetRightMargin() override { return right_; }
  [[nodiscard]] std::int32_t GetColumnGap() override { return 0; }
  [[nodiscard]] bool IsVertical() override { return vertical_; }
  [[nodiscard]] bool DecorationsEndAtArea() const override { return true; }
  void GetTextAreaSize(std::int32_t& width, std::int32_t& height) override;
  void GetAreaBoxSize(std::int32_t& width, std::int32_t& height) const;
  // The frame's size as the frame list has it now; out unchanged when the
  // part's frame is gone.
  void GetAreaSize(std::int32_t& width, std::int32_t& height) const;
  // The box less the margins, swapped for a vertical frame; answers the flag.
  [[nodiscard]] bool GetFrameTextAreaSize(std::int32_t& width, std::int32_t& height) const;
  // Binds new text settings (margins, flow, format); the format caches go.
  void SetFrameSettings(const FrameTextLayout& settings);
  // A new box size tried before the frame takes it; the caches go.
  void SetBoxSize(std::int32_t width, std::int32_t height);
  [[nodiscard]] std::int32_t GetPageAutoExpand() override;
  [[nodiscard]] std::int32_t GetLayoutModeBits() override { return 1; }
  [[nodiscard]] std::int32_t GetDocCharSize() override;
  [[nodiscard]] std::int32_t GetDocHorzRatio() override;
  [[nodiscard]] std::int32_t GetDocVertRatio() override;
  [[nodiscard]] std::int32_t GetDocLayoutMode() override;
  [[nodiscard]] std::int32_t GetDocCharsPerLine() override;
  [[nodiscard]] std::int32_t GetDocLinePitch() override;

 protected:
  [[nodiscard]] std::int32_t GetAreaLineKind() override;
  [[nodiscard]] std::int32_t GetAreaCharsPerLine() override;
  [[nodiscard]] bool GetAreaCharSpacing(FormValue& out) override;
  [[nodiscard]] bool GetAreaLinePitchSpec(FormValue& out) override;

 private:
  std::int32_t top_ = 0, bottom_ = 0, left_ = 0, right_ = 0;
  std::int32_t width_ = 0, height_ = 0;
  bool vertical_ = false;
  std::uint8_t autoExpand_ = 0xFF;
  std::int32_t lineCount_ = 0;  // the frame layout's own count of lines; 0: none
};

}  // namespace mavo::ovmavo

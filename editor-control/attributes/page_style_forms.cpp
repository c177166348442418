/*
 * Moves settings between the document page style and the records that can override it. In the
 * overriding direction a source is compared field by field with a reference record in its unset
 * state, and only fields that differ reach the document form; three shared templates do this for
 * paragraph, character and line-break fields, with flags for where page styles and frames differ.
 * In the other direction the document form is copied into a fresh list form, optionally with new
 * text stores for its decorations. The reference records are built once, on first use, and only
 * read afterwards.
 */
#include "editor-control/attributes/page_style_forms.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "editor-control/attributes/frame_text_layout_codec.h"
#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {
namespace {

constexpr int kPageDecorationStoreKind = 2;
// The two bits of the document state flags that MakeListFormPageStyle puts back after copying.
constexpr std::uint32_t kTopStatusBits = 0xC0000000u;
// Both the largest number of units moved at a time and the size of the buffers in
// CopyDecorationText, so the two cannot drift apart.
constexpr std::int32_t kTextRun = 256;

// One source field onto the target's, unless the source holds its unset value.
template <class T, class U>
void Take(T& target, const U& source, const U& unset) {
  if (source != unset) target = static_cast<T>(source);
}

// The unset list-form format, the reference for page styles and format parts.
const PageFormatRecord& UnsetFormat() {
  // Built on the first call and shared by later ones; callers hold a reference to it, so it must
  // stay unchanged.
  static const PageFormatRecord unset = [] {
    PageFormatRecord r{};
    InitPageFormatUnset(r);
    return r;
  }();
  return unset;
}

// The paragraph fields. A frame takes its tab pair only with its tab stops.
template <class S>
void ApplyParagraph(const S& s, const S& u, DocumentPageStyleRecord& d, bool tabPairWithTabs) {
  if (s.ParaPairKind != u.ParaPairKind) {
    d.ParaPairKind = s.ParaPairKind;
    d.ParaPairValue = s.ParaPairValue;
  }
  if (s.ParaTopSpaceKind != u.ParaTopSpaceKind) {
    d.ParaTopSpaceKind = s.ParaTopSpaceKind;
    d.ParaTopSpace = s.ParaTopSpace;
  }
  if (s.ParaBottomSpaceKind != u.ParaBottomSpaceKind) {
    d.ParaBottomSpaceKind = s.ParaBottomSpaceKind;
    d.ParaBottomSpace = s.ParaBottomSpace;
  }
  Take(d.LineLengthKind, s.LineLengthKind, u.LineLengthKind);
  // A line length counts only where the source's own kind says it holds one.
  if (s.LineLength != u.LineLength && s.LineLengthKind == 0) d.LineLength = s.LineLength;
  // One kind governs the whole indent: head, end and both shift positions are replaced together,
  // even those the source leaves unset.
  if (s.IndentKind != u.IndentKind) {
    d.IndentKind = s.IndentKind;
    d.IndentHead = s.IndentHead;
    d.IndentEnd = s.IndentEnd;
    d.IndentHeadShiftPos = s.IndentHeadShiftPos;
    d.IndentEndShiftPos = s.IndentEndShiftPos;
  }
  Take(d.Alignment, s.Alignment, u.Alignment);
  Take(d.LineEndType, s.LineEndType, u.LineEndType);
  // Count, positions and kinds describe the same tab stops, so they are replaced as one set and
  // not merged with the target's.
  if (s.TabPositionKind != u.TabPositionKind) {
    d.TabCount = s.TabCount;
    d.TabPositionKind = s.TabPositionKind;
    d.TabPositions = s.TabPositions;
    d.TabKinds = s.TabKinds;
    // For a frame the pair comes along with the stops without a test of its own kind; a frame
    // without tab stops leaves the target's pair alone even if its own is set.
    if (tabPairWithTabs) {
      d.TabPairKind = s.TabPairKind;
      d.TabPairValue = s.TabPairValue;
    }
  }
  // For a page style the pair is independent of the stops and is decided by its own kind.
  if (!tabPairWithTabs && s.TabPairKind != u.TabPairKind) {
    d.TabPairKind = s.TabPairKind;
    d.TabPairValue = s.TabPairValue;
  }
}

// The character fields; a frame also sets its edges.
template <class S>
void ApplyCharacter(const S& s, const S& u, DocumentPageStyleRecord& d, bool withEdges) {
  Take(d.CharSize, s.CharSize, u.CharSize);
  Take(d.JapaneseFont, s.JapaneseFont, u.JapaneseFont);
  Take(d.KanaFont, s.KanaFont, u.KanaFont);
  Take(d.RomanFont, s.RomanFont, u.RomanFont);
  Take(d.NumericFont, s.NumericFont, u.NumericFont);
  Take(d.BasePosition, s.BasePosition, u.BasePosition);
  if (s.BaseShiftKind != u.BaseShiftKind) {
    d.BaseShiftKind = s.BaseShiftKind;
    d.BaseShift = s.BaseShift;
  }
  if (s.CharSpaceKind != u.CharSpaceKind) {
    d.CharSpaceKind = s.CharSpaceKind;
    d.CharSpace = s.CharSpace;
  }
  Take(d.CharSwitchA, s.CharSwitchA, u.CharSwitchA);
  Take(d.CharHRatio, s.CharHRatio, u.CharHRatio);
  Take(d.CharVRatio, s.CharVRatio, u.CharVRatio);
  Take(d.SlantHAngle, s.SlantHAngle, u.SlantHAngle);
  Take(d.SlantVAngle, s.SlantVAngle, u.SlantVAngle);
  Take(d.RotateAngle, s.RotateAngle, u.RotateAngle);
  // The colour needs two conditions: the shadow must be set, and the colour itself must be set
  // too. A shadow without a colour keeps the target's colour, and a colour without a shadow is
  // ignored.
  if (s.Shadow != u.Shadow) {
    d.Shadow = s.Shadow;
    Take(d.ShadowColor, s.ShadowColor, u.ShadowColor);
  }
  Take(d.Reverse, s.Reverse, u.Reverse);
  if (s.UpperLine != u.UpperLine) {
    d.UpperLine = s.UpperLine;
    d.UpperLineValue = s.UpperLineValue;
  }
  if (s.UnderLine != u.UnderLine) {
    d.UnderLine = s.UnderLine;
    d.UnderLineValue = s.UnderLineValue;
  }
  if (s.StrikeThrough != u.StrikeThrough) {
    d.StrikeThrough = s.StrikeThrough;
    d.StrikeThroughValue = s.StrikeThroughValue;
  }
  if (s.CharBorder != u.CharBorder) {
    d.CharBorder = s.CharBorder;
    d.CharBorderValue = s.CharBorderValue;
  }
  Take(d.Pattern, s.Pattern, u.Pattern);
  Take(d.PatternValue, s.PatternValue, u.PatternValue);
  Take(d.CharColor, s.CharColor, u.CharColor);
  Take(d.DecoColor, s.DecoColor, u.DecoColor);
  Take(d.ExtInt1, s.ExtInt1, u.ExtInt1);
  Take(d.ExtInt2, s.ExtInt2, u.ExtInt2);
  // Without this flag the document's own edge settings remain, which is the case for page styles.
  if (withEdges) {
    Take(d.BoldEdge, s.BoldEdge, u.BoldEdge);
    Take(d.OpenFaceEdge, s.OpenFaceEdge, u.OpenFaceEdge);
    Take(d.OpenFacePattern, s.OpenFacePattern, u.OpenFacePattern);
  }
}

// The line-break settings. The document form has no place for ExtByte2,
// ExtByte3, ExtByte7 and ExtByte8.
template <class S>
void ApplyLineBreak(const S& s, const S& u, DocumentPageStyleRecord& d, bool withExtByte4) {
  Take(d.Abhesion, s.Abhesion, u.Abhesion);
  Take(d.ExtByte1, s.ExtByte1, u.ExtByte1);
  Take(d.Hyphnation, s.Hyphnation, u.Hyphnation);
  Take(d.Justification, s.Justification, u.Justification);
  Take(d.Wordwrap, s.Wordwrap, u.Wordwrap);
  Take(d.HyphnationMargin, s.HyphnationMargin, u.HyphnationMargin);
  Take(d.JESpace, s.JESpace, u.JESpace);
  Take(d.ForbiddenMode, s.ForbiddenMode, u.ForbiddenMode);
  Take(d.HangingMode, s.HangingMode, u.HangingMode);
  Take(d.PackingMode, s.PackingMode, u.PackingMode);
  if (withExtByte4) Take(d.ExtByte4, s.ExtByte4, u.ExtByte4);
  // ExtByte5 and ExtByte6 depend on ParenOverlap: they are copied with it and ignored when it is
  // unset.
  if (s.ParenOverlap != u.ParenOverlap) {
    d.ParenOverlap = s.ParenOverlap;
    d.ExtByte5 = s.ExtByte5;
    d.ExtByte6 = s.ExtByte6;
  }
}

// The text of one decoration store into a new store, in runs of units with
// their character records.
bool CopyDecorationText(CTextStoreTable& stores, std::uint16_t from, std::uint16_t& to) {
  CTextStore* source = nullptr;
  if (from == kNoTextStore || !stores.GetStore(from, source) || !source) return false;
  CTextStore* target = nullptr;
  std::uint16_t number = kNoTextStore;
  if (!stores.CreateStore(kPageDecorationStoreKind, number, target) || !target) return false;
  // Handed out before any text is copied, so that the caller knows the store, and can delete it,
  // even when the copying fails.
  to = number;
  // The last unit of the source is left out of the copy. A source with a count of 1 has nothing to
  // copy and succeeds with the new store as it was created.
  const std::int32_t length = source->Count() - 1;
  std::array<char16_t, kTextRun> units{};
  std::array<CharAttr, kTextRun> records{};
  for (std::int32_t pos = 0; pos < length;) {
    // With 600 units to copy the runs are 256, 256 and 88.
    const std::int32_t n = std::min(kTextRun, length - pos);
    if (source->ReadUnitsAndCharAttrs(pos, n, units.data(), records.data()) != n) return false;
    if (target->InsertUnits(pos, n, units.data(), records.data()) != n) return false;
    pos += n;
  }
  return true;
}

}  // namespace

void CopyDocumentFormToListForm(const DocumentPageStyleRecord& doc, PageStyleRecord& out, bool withDecorations) {
  // Sets every field to a known state first, because not all are copied below. PageByte4,
  // PageByte8 and PageValue3 to PageValue6, for example, keep the initial values, which
  // ApplyPageStyleToDocumentForm regards as unset, so applying the new style leaves the target's
  // values there.
  InitListPageStyleRecord(out, false, false, false);
  std::copy(std::begin(doc.PageUnits), std::end(doc.PageUnits), std::begin(out.PageUnits));
  out.PageCode = doc.PageCode;
  out.PageWidth = doc.PageWidth;
  out.PageHeight = doc.PageHeight;
  out.PageByte1 = doc.PageByte1;
  out.PageByte2 = doc.PageByte2;
  out.PageSwitch = doc.PageSwitch;
  out.PageByte3 = doc.PageByte3;
  out.PageByte5 = doc.PageByte5;
  out.PageByte6 = doc.PageByte6;
  out.PageByte7 = doc.PageByte7;
  out.PageByte9 = doc.PageByte9;
  out.PageValue11 = doc.PageValue11;
  std::copy(std::begin(doc.PageMargins), std::end(doc.PageMargins), std::begin(out.PageMargins));
  std::copy(std::begin(doc.PageSeries), std::end(doc.PageSeries), std::begin(out.PageSeries));
  out.PageValue7 = doc.PageValue7;
  out.PageValue8 = doc.PageValue8;
  out.PageValue9 = doc.PageValue9;
  out.PageValue10 = doc.PageValue10;

  // The document form holds these fields directly, the list form inside Attrs. Fonts, indents, tab
  // stops and paragraph spaces are among those not carried over.
  PageFormatRecord& a = out.Attrs;
  a.ParaPairKind = doc.ParaPairKind;
  a.ParaPairValue = doc.ParaPairValue;
  a.LineLengthKind = doc.LineLengthKind;
  a.LineLength = doc.LineLength;
  a.LineEndType = doc.LineEndType;
  a.CharSize = doc.CharSize;
  a.BasePosition = doc.BasePosition;
  a.CharSpaceKind = doc.CharSpaceKind;
  a.CharSpace = doc.CharSpace;
  a.CharHRatio = doc.CharHRatio;
  a.CharVRatio = doc.CharVRatio;
  a.Abhesion = doc.Abhesion;
  a.ExtByte1 = doc.ExtByte1;
  a.Hyphnation = doc.Hyphnation;
  a.Justification = doc.Justification;
  a.Wordwrap = doc.Wordwrap;
  a.HyphnationMargin = doc.HyphnationMargin;
  a.JESpace = doc.JESpace;
  a.ForbiddenMode = doc.ForbiddenMode;
  a.HangingMode = doc.HangingMode;
  a.PackingMode = doc.PackingMode;
  a.ExtByte4 = doc.ExtByte4;
  a.ParenOverlap = doc.ParenOverlap;
  a.ExtByte5 = doc.ExtByte5;
  a.ExtByte6 = doc.ExtByte6;

  // Replaced as a whole, unset fields included, as is the printer block below.
  out.FormatPart = doc.FormatPart;
  std::copy(std::begin(doc.PrinterBlock), std::end(doc.PrinterBlock), std::begin(out.PrinterBlock));
  if (withDecorations) std::copy(std::begin(doc.Decorations), std::end(doc.Decorations), std::begin(out.Decorations));
}

int MakeListFormPageStyle(const DocumentPageStyleRecord& doc, PageStyleRecord& out, TextStoreOwner* control,
                          bool withTexts) {
  // Read before any store is created, so that changes to the top bits made during the copying can
  // be undone at the end.
  const std::uint32_t before = control ? control->GetDocumentStateFlags() : 0;
  CopyDocumentFormToListForm(doc, out, true);
  int result = 1;
  // Without texts the entries keep the store numbers copied from the document, so those stores are
  // shared and must not be deleted through the new record. This path also works without a control.
  if (withTexts) {
    CTextStoreTable* stores = control ? control->GetTextStoreTable() : nullptr;
    // No entry may keep the document's own store: a caller deletes the copies
    // of a failed form, entries past the failure included.
    for (auto& entry : out.Decorations) entry.StoreNumber = kNoTextStore;
    // Stops at the first failure; later entries then still hold kNoTextStore. A document entry
    // that has no store counts as a failure as well.
    for (int i = 0; i < kDecorationCount && result == 1; ++i) {
      if (!stores || !CopyDecorationText(*stores, doc.Decorations[i].StoreNumber, out.Decorations[i].StoreNumber)) {
        result = 0;
      }
    }
  }
  if (control) {
    const std::uint32_t after = control->GetDocumentStateFlags();
    // Only the top two bits go back; other changes stay. With 0x40000001 before and 0xC0000003
    // after, the result is 0x40000003. This runs after a failed copy too.
    control->SetDocumentStateFlags((after & ~kTopStatusBits) | (before & kTopStatusBits));
  }
  return result;
}

void ApplyPageStyleToDocumentForm(const PageStyleRecord& s, DocumentPageStyleRecord& d) {
  // The reference for the page fields. The format fields in Attrs are compared with UnsetFormat
  // instead.
  static const PageStyleRecord u = [] {
    PageStyleRecord r{};
    InitListPageStyleRecord(r, false, false, false);
    return r;
  }();
  std::copy(std::begin(s.PrinterBlock), std::end(s.PrinterBlock), std::begin(d.PrinterBlock));
  Take(d.PageCode, s.PageCode, u.PageCode);
  // The width decides for both dimensions, so the height always belongs to the same paper; a
  // height set without a width is ignored.
  if (s.PageWidth != u.PageWidth) {
    d.PageWidth = s.PageWidth;
    d.PageHeight = s.PageHeight;
  }
  Take(d.PageByte1, s.PageByte1, u.PageByte1);
  Take(d.PageByte2, s.PageByte2, u.PageByte2);
  Take(d.PageByte3, s.PageByte3, u.PageByte3);
  Take(d.PageByte4, s.PageByte4, u.PageByte4);
  Take(d.PageByte5, s.PageByte5, u.PageByte5);
  Take(d.PageByte6, s.PageByte6, u.PageByte6);
  Take(d.PageByte7, s.PageByte7, u.PageByte7);
  Take(d.PageByte8, s.PageByte8, u.PageByte8);
  // The first margin stands for the whole set: if it is unset, the others are not looked at.
  if (s.PageMargins[0] != u.PageMargins[0]) {
    std::copy(std::begin(s.PageMargins), std::end(s.PageMargins), std::begin(d.PageMargins));
  }
  // Starts at 1, so entry 0 remains the document's. The copied entries bring the style's store
  // numbers, not copies of the texts.
  std::copy(std::begin(s.Decorations) + 1, std::end(s.Decorations), std::begin(d.Decorations) + 1);
  d.FormatPart = s.FormatPart;
  d.PageValue11 = s.PageValue11;
  // PageValue7 decides for PageValue8, and PageValue9 below for PageValue10; the second of each
  // pair is not tested.
  if (s.PageValue7 != u.PageValue7) {
    d.PageValue7 = s.PageValue7;
    d.PageValue8 = s.PageValue8;
  }
  if (s.PageValue9 != u.PageValue9) {
    d.PageValue9 = s.PageValue9;
    d.PageValue10 = s.PageValue10;
  }
  // Only the first element of the series is taken; the rest remain the document's.
  Take(d.PageSeries[0], s.PageSeries[0], u.PageSeries[0]);
  Take(d.PageValue3, s.PageValue3, u.PageValue3);
  Take(d.PageValue4, s.PageValue4, u.PageValue4);
  Take(d.PageValue5, s.PageValue5, u.PageValue5);
  Take(d.PageValue6, s.PageValue6, u.PageValue6);

  // The flags choose the page-style rules: a tab pair independent of the tab stops, no edges, and
  // ExtByte4 included.
  ApplyParagraph(s.Attrs, UnsetFormat(), d, false);
  ApplyCharacter(s.Attrs, UnsetFormat(), d, false);
  ApplyLineBreak(s.Attrs, UnsetFormat(), d, true);
}

void ApplyFrameTextLayout(const FrameTextLayout& s, DocumentPageStyleRecord& d) {
  static const FrameTextLayout u = [] {
    FrameTextLayout r{};
    InitFrameTextLayoutUnset(r);
    return r;
  }();
  // Assigned without a test, so the frame's value replaces the document's even when it equals the
  // unset one.
  d.PageByte6 = s.TextFlow;
  // The flags are the reverse of those for a page style: the tab pair follows the tab stops, edges
  // are taken and ExtByte4 is not.
  ApplyParagraph(s, u, d, true);
  ApplyCharacter(s, u, d, true);
  ApplyLineBreak(s, u, d, false);
}

// The part may lie inside the target record itself, as it does in ApplyPageSettingsForContext.
// That works because only fields outside d.FormatPart are written; a write into the part would
// change the source during the run.
void ApplyFormatPartCharacter(const PageFormatRecord& s, DocumentPageStyleRecord& d) {
  const PageFormatRecord& u = UnsetFormat();
  Take(d.CharSize, s.CharSize, u.CharSize);
  Take(d.JapaneseFont, s.JapaneseFont, u.JapaneseFont);
  Take(d.KanaFont, s.KanaFont, u.KanaFont);
  Take(d.RomanFont, s.RomanFont, u.RomanFont);
  Take(d.NumericFont, s.NumericFont, u.NumericFont);
  Take(d.CharHRatio, s.CharHRatio, u.CharHRatio);
  Take(d.CharVRatio, s.CharVRatio, u.CharVRatio);
}

}  // namespace mavo::ovmavo

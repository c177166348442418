#pragma once
// IStyleFormat: one named style format as a macro sees it. It answers from a
// copy of the format's entry, which only its collection brings up to date,
// and writes every change back through the style table (with undo), laying
// the main text out again when the format is in use. Made and held by a
// CStyleFormats; macros may hold it longer.

#include <cstdint>
#include <string>

#include "editor-control/attributes/style_format_record.h"
#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CStyleEntry;
class CStyleFormats;
class CStyleFileTable;
class CStyleTable;

class CStyleFormat final : public CDocumentChild {
 public:
  // Result codes.
  static constexpr std::int32_t kNotTaken = 0x0101000A;
  static constexpr std::int32_t kInUse = 0x0101128E;
  static constexpr std::int32_t kLayoutRefused = 0x0101129B;
  static constexpr std::int32_t kCannotRename = 0x0101129C;

  // The readable fields, one getter each.
  enum Field : int {
    kType, kCharSize, kCharAdjustment, kProhibitDivide, kReverse, kChainedLine, kCommentLine, kAsideDot,
    kUnderLine, kUpperLine, kStrikeThrough, kCharBorder, kBasePosition, kContentLine, kAlignment, kLineEndType,
    kRankLevel, kCharVRatio, kCharHRatio, kPattern, kShadow, kSlantVAngle, kSlantHAngle, kRotateAngle,
    kOpenFaceEdge, kBoldEdge, kOpenFacePattern, kCharColor, kDecoColor, kShadowColor, kAbsCharSpace,
    kRelCharSpace, kAbsBaseShift, kRelBaseShift, kLineLength, kLineSpacingType, kAbsLineSpacing, kRelLineSpacing,
    kAbsParaTopSpace, kAbsParaBottomSpace, kRelParaTopSpace, kRelParaBottomSpace, kAbsIndentHead, kAbsIndentEnd,
    kAbsIndentHeadShift, kAbsIndentEndShift, kRelIndentHead, kRelIndentEnd, kRelIndentHeadShift,
    kRelIndentEndShift, kAbsFreeTab, kRelFreeTab, kJapaneseFontName, kKanaFontName, kRomanFontName,
    kNumericFontName, kNoValue
  };

  // kind: the collection's (CStyleFormats::Kind). The system-file kind
  // reaches its style file's table through the collection only.
  CStyleFormat(const CVantorControl& control, CStyleFormats* parent, int kind, const CStyleEntry& entry);

  // The copy takes the entry's name (a rank's display name), record and key.
  void Refresh(const CStyleEntry& entry);
  [[nodiscard]] std::uint16_t Key() const { return key_; }
  // Set by IStyleFormats.Add: the first record written needs no layout check.
  void MarkNewlyAdded() { newlyAdded_ = true; }
  // The collection no longer holds this object.
  void DetachParent() { parent_ = nullptr; }

  template <int F>
  void MemberGet(Args&, Value& result) {
    Read(F, result);
  }
  void MemberGetParent(Args& args, Value& result);
  void MemberGetName(Args& args, Value& result);
  void MemberPutName(Args& args, Value& result);
  void MemberSetStyleItem(Args& args, Value& result);
  void MemberDelete(Args& args, Value& result);
  void MemberGetUnit(Args& args, Value& result);
  void MemberPutUnit(Args& args, Value& result);
  void MemberGetDeletable(Args& args, Value& result);
  void MemberSetIndent(Args& args, Value& result);
  void MemberGetDefaultValue(Args& args, Value& result);

 private:
  void Read(int field, Value& result);
  void ReadFont(int field, Value& result);
  // The table the copy belongs to; null when it is gone.
  CStyleTable* Table() const;
  // The style file's table (system-file kind, while the collection holds this object).
  CStyleFileTable* FileTable() const;
  // The copy's fonts in the document's font table (system-file kind).
  void ConvertFontsToDocument();
  // Stores the record: without the layout check when newly added, else
  // offered to the layout first and the text laid out again. 0 or a code.
  [[nodiscard]] std::int32_t WriteBack(const StyleFormatRecord& record);
  // Whether a text part of the document uses the key.
  [[nodiscard]] bool IsInUse(Context& c) const;

  CStyleFormats* parent_;
  int kind_;
  std::u16string name_;
  StyleFormatRecord record_{};
  std::uint16_t key_ = 0xFFFF;
  bool newlyAdded_ = false;
  bool deletable_ = false;
  bool fontsConverted_ = false;
};

const platform::UvraClassInfo& StyleFormatClassInfo();

}  // namespace mavo::ovmavo

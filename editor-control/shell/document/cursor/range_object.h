#pragma once
// The automation faces of the engine's ranges: IRange for one range (found
// afresh by its serial at every call, so a range gone from the engine
// answers Empty), IRanges for the range list, its enumerator, and the refer
// point's page.

#include <cstdint>

#include "editor-control/shell/document/children/document_child.h"
#include "editor-control/shell/document/styles/style_objects.h"
#include "platform/macro/macro_enumerator.h"

namespace mavo::ovmavo {

class CEditPublic;
class CRangeUnit;
namespace cell_objects {
class CKeisenCell;
}
struct CEditLocation;

class CRangeObject final : public CDocumentChild {
 public:
  CRangeObject(const CVantorControl& control, std::uint32_t serial);
  ~CRangeObject() override;
  // A new face of a range with one reference as a member's result.
  static void Answer(Value& result, const CVantorControl& control, const CRangeUnit* range);

  void MemberGetStartPage(Args& args, Value& result);
  void MemberGetStartRow(Args& args, Value& result);
  void MemberGetStartColumn(Args& args, Value& result);
  void MemberGetEndPage(Args& args, Value& result);
  void MemberGetEndRow(Args& args, Value& result);
  void MemberGetEndColumn(Args& args, Value& result);
  void MemberGetUnit(Args& args, Value& result);
  void MemberRelease(Args& args, Value& result);
  void MemberCopy(Args& args, Value& result);
  void MemberCut(Args& args, Value& result);
  void MemberClear(Args& args, Value& result);
  void MemberGetLeafContent(Args& args, Value& result);
  void MemberGetString(Args& args, Value& result);
  void MemberSetRuby(Args& args, Value& result);
  template <std::int32_t Op>
  void MemberRunBool(Args& args, Value& result);
  template <std::int32_t Op>
  void MemberRunBoolClosingStep(Args& args, Value& result);
  template <std::int32_t Op>
  void MemberRunClosingStep(Args& args, Value& result);
  void MemberSetCharacterField(Args& args, Value& result);
  template <std::int32_t Op, std::uint32_t Count, std::uint32_t Choices>
  void MemberNumberField(Args& args, Value& result);
  template <std::int32_t Op>
  void MemberNamedField(Args& args, Value& result);
  void MemberChangeCharacterField(Args& args, Value& result);
  void MemberSetIndexEntry(Args& args, Value& result);
  void MemberConvertCode(Args& args, Value& result);
  void MemberWholeLineSpacing(Args& args, Value& result);
  void MemberChangePageStyle(Args& args, Value& result);
  void MemberGetFirstField(Args& args, Value& result);
  void MemberPrintOut(Args& args, Value& result);
  void MemberIsExecutable(Args& args, Value& result);
  void MemberCreateEvenlySpacingManager(Args& args, Value& result);
  void MemberStartOfRange(Args& args, Value& result);
  void MemberEndOfRange(Args& args, Value& result);
  void MemberXovEndOfRange(Args& args, Value& result);
  void MemberGetXovStartColumn(Args& args, Value& result);
  void MemberGetXovEndColumn(Args& args, Value& result);
  template <bool Shift>
  void MemberRank(Args& args, Value& result);
  void MemberOverlaySet(Args& args, Value& result);
  void MemberSetCross(Args& args, Value& result);
  void MemberCancelCorrection(Args& args, Value& result);
  void MemberCorrectionDelete(Args& args, Value& result);
  void MemberSetHyperlink(Args& args, Value& result);
  void MemberGetHyperlink(Args& args, Value& result);
  void MemberChangeHyperlink(Args& args, Value& result);
  void MemberSortLine(Args& args, Value& result);
  void MemberSaveAs(Args& args, Value& result);
  // The document's search drivers kept to the range.
  template <auto Driver>
  void MemberSearch(Args& args, Value& result);
  // The range's character and paragraph styles, kept and read afresh each time.
  void MemberGetCharStyle(Args& args, Value& result);
  void MemberGetParagraph(Args& args, Value& result);
  // The one cell attributes object over the range's cells, made on the first request.
  void MemberGetKeisenCell(Args& args, Value& result);
  void MemberNoEffect(Args& args, Value& result);

  // The parent number SetIndexEntry passes for a ParentName: the digits
  // after "IndexEntry", wrapping in 32 bits; 0 for any other name. Names
  // longer than 255 units are cut there.
  [[nodiscard]] static std::uint32_t IndexEntryParent(std::u16string_view name);

 private:
  // The range and its engine; false when either is gone.
  [[nodiscard]] bool Reach(CEditPublic*& engine, CRangeUnit*& range) const;
  // Runs an operation with revalidation; false when the range is gone.
  [[nodiscard]] bool Run(std::int32_t op, void* arg, std::int32_t& out) const;
  void CloseUndoStep() const;
  void RunAnswering(std::int32_t op, void* arg, Value& result) const;
  void Ends(bool end, int what, Value& result) const;
  // The caret goes to the range's start or end.
  // older: the end as the older macros read it.
  void MoveCaretTo(bool end, bool older) const;
  // The start or end of the range, a block's on its own first or last line;
  // older: a character or word range ends on its last column. False when there is none.
  [[nodiscard]] bool EndOf(CEditPublic& engine, CRangeUnit& range, bool end, bool older, CEditLocation& out) const;
  void StandardColumnOfEnd(bool end, Value& result) const;
  // A style object over the range, made once and kept in held.
  template <class StyleObject>
  void AnswerStyle(HeldObject& held, int kind, Value& result);

  std::uint32_t serial_;
  HeldObject charStyle_;
  HeldObject paragraph_;
  cell_objects::CKeisenCell* keisenCell_ = nullptr;
};

class CRangesObject final : public CDocumentChild {
 public:
  explicit CRangesObject(const CVantorControl& control);

  void MemberNewEnum(Args& args, Value& result);
  void MemberGetCount(Args& args, Value& result);
  void MemberItem(Args& args, Value& result);
  void MemberAdd(Args& args, Value& result);
  void MemberRelease(Args& args, Value& result);
  void MemberRevive(Args& args, Value& result);
  void MemberRestoreSelectRange(Args& args, Value& result);
  void MemberCopy(Args& args, Value& result);
  void MemberCut(Args& args, Value& result);
  void MemberClear(Args& args, Value& result);
  void MemberIsExecutable(Args& args, Value& result);
  void MemberGetLump(Args& args, Value& result);
  void MemberPutLump(Args& args, Value& result);
  void MemberDelete(Args& args, Value& result);
  void MemberXovModifyRange(Args& args, Value& result);
  void MemberXovHideReverseRange(Args& args, Value& result);
  void MemberSaveAs(Args& args, Value& result);

 private:
  CEditPublic* Engine() const;
};

// IRanges._NewEnum: walks the listed ranges, stepping back when ranges
// before its place went since the last fetch.
class CEnumEditRange final : public platform::IMacroEnum {
 public:
  // With one reference; null when out of memory.
  static CEnumEditRange* Create(const CVantorControl& control, std::int32_t index);

  [[nodiscard]] platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override;
  [[nodiscard]] platform::HRESULT Next(std::uint32_t count, platform::MacroValueRecord* values,
                                       std::uint32_t* fetched) override;
  [[nodiscard]] platform::HRESULT Skip(std::uint32_t count) override;
  [[nodiscard]] platform::HRESULT Reset() override;
  [[nodiscard]] platform::HRESULT Clone(platform::IMacroEnum** out) override;
  [[nodiscard]] platform::HRESULT Count(std::uint32_t* out) override;
  [[nodiscard]] std::int32_t Index() const { return index_; }

 private:
  CEnumEditRange(const CVantorControl& control, std::int32_t index);
  ~CEnumEditRange() = default;
  CEditPublic* Engine() const;

  std::uint32_t controlNumber_;
  std::int32_t index_;
  std::int32_t seen_ = 0;
  std::uint32_t refs_ = 1;
};

const platform::UvraClassInfo& RangeClassInfo();
const platform::UvraClassInfo& RangesClassInfo();

}  // namespace mavo::ovmavo

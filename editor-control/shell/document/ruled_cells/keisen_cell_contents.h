#pragma once
// The ruled cells of the main text as a list (IKeisenCellContents, one
// IKeisenCellContent per cell), made once by the document and rebuilt
// lazily after a text change; the SGML library reaches the same list
// through its cell access interface.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/converters/sgml_interfaces.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CEditText;
class CKeisenCellContents;
class CReverseRegion;
class CEditPublic;
struct CharAttr;

class CKeisenCellContent final : public CDocumentChild {
 public:
  CKeisenCellContent(const CVantorControl& control, CKeisenCellContents* collection, std::int32_t line,
                     std::int32_t index);
  ~CKeisenCellContent() override;
  // A rebuild gives the item up: it then answers as an empty cell.
  void Detach();
  // The reversal goes while the engine that shows it is whole.
  void DropHighlight();
  [[nodiscard]] std::int32_t Line() const { return line_; }
  [[nodiscard]] std::int32_t Index() const { return index_; }
  // The first text position; -1 for an item given up.
  [[nodiscard]] std::int32_t Tdp();
  void MoveTdp(std::int32_t delta) { tdp_ += delta; }
  [[nodiscard]] bool Computed() const { return computed_; }
  // Non-zero shows the cell reversed; 0 takes the reversal away only after a 1.
  void SetSelect(std::int32_t value);
  [[nodiscard]] bool Highlighted() const { return highlight_ != nullptr; }
  // The cell's text on each line it covers.
  struct Extent {
    std::int32_t line;
    std::int32_t start;
    std::int32_t end;
  };
  [[nodiscard]] const std::vector<Extent>& Extents() const { return extents_; }

  void MemberGetParent(Args& args, Value& result);
  void MemberGetLdp(Args& args, Value& result);
  void MemberGetTdp(Args& args, Value& result);
  void MemberGetIndex(Args& args, Value& result);
  void MemberGetColumn(Args& args, Value& result);
  void MemberGetText(Args& args, Value& result);
  void MemberGetSelect(Args& args, Value& result);
  void MemberPutSelect(Args& args, Value& result);

 private:
  // Column, first text position and text, read once from the layout.
  bool Compute();

  CKeisenCellContents* collection_;
  std::int32_t line_;
  std::int32_t index_;
  std::int32_t tdp_ = 0;
  std::int32_t column_ = 0;
  std::u16string text_;
  std::int32_t selected_ = 0;
  bool computed_ = false;
  std::vector<Extent> extents_;
  std::unique_ptr<CReverseRegion> highlight_;
  CEditLocation location_{};
};

class CKeisenCellContents final : public CDocumentChild {
 public:
  explicit CKeisenCellContents(const CVantorControl& control);
  ~CKeisenCellContents() override;

  // Every change of the text: the list is rebuilt on the next request.
  void MarkChanged();
  // Before the editing engine goes: every item's reversal and the line walker go with it.
  void ReleaseEngineObjects();
  // 0, 4 when memory ran out, 1 for any other failure (the list then holds what was made).
  [[nodiscard]] int RebuildIfNeeded(bool onlyWhenChanged = false);
  [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  // 0-based; null past the list.
  CKeisenCellContent* At(std::int32_t i) const;
  CEditText* Text() const { return text_.get(); }
  // The control's caret place, where an item's highlight is anchored.
  [[nodiscard]] CEditLocation CaretLocation() const;
  [[nodiscard]] CEditPublic* Engine() const;

  [[nodiscard]] platform::HRESULT ExternalQueryInterface(const platform::IID& iid, void** out) override;

  void MemberGetCount(Args& args, Value& result);
  void MemberItem(Args& args, Value& result);
  void MemberNewEnum(Args& args, Value& result);
  [[nodiscard]] std::uint32_t EnumCount() const { return static_cast<std::uint32_t>(items_.size()); }
  CKeisenCellContent* EnumItem(std::uint32_t i) const { return At(static_cast<std::int32_t>(i)); }

 private:
  class Access final : public CKeisenCellAccess {
   public:
    explicit Access(CKeisenCellContents& owner) : owner_(owner) {}
    [[nodiscard]] platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
    std::uint32_t AddRef() override { return owner_.ExternalAddRef(); }
    std::uint32_t Release() override { return owner_.ExternalRelease(); }
    platform::HRESULT Refresh(std::int32_t markChanged) override;
    std::int32_t GetCount() override;
    std::int32_t GetCellPosition(std::int32_t index) override;
    platform::HRESULT SetSelect(std::int32_t index, std::int32_t select) override;
    platform::HRESULT ClearCells(const std::int32_t* indices, std::int16_t count) override;
    platform::HRESULT GetCellContents(std::int32_t index, char16_t** units, std::int32_t* count,
                                      SGMLCharAttributes** attributes) override;
    platform::HRESULT InsertCellText(std::int32_t index, const char16_t* units, std::int32_t* count,
                                     const SGMLCharAttributes* attributes) override;
    std::uint16_t GetCellTagSpan(std::int32_t index) override;

   private:
    CKeisenCellContents& owner_;
  };

  void GiveUpItems();
  // The item after a rebuild when needed; null when none or the rebuild failed.
  CKeisenCellContent* Item(std::int32_t i, bool onlyWhenChanged);
  [[nodiscard]] platform::HRESULT Clear(const std::vector<std::int32_t>& indices);
  [[nodiscard]] platform::HRESULT Insert(std::int32_t index, const char16_t* units, std::int32_t n,
                                         const SGMLCharAttributes* attributes);
  // The cell's units line by line, each line's record block and tag before its text and a 14 after it.
  [[nodiscard]] platform::HRESULT Contents(std::int32_t index, std::vector<char16_t>& units,
                                           std::vector<CharAttr>& records);
  // Items read their places before an edit moves the text under the layout.
  void ComputeAll();
  // Moves every item whose first position is at or after (after, when strictly) position.
  void MoveItemsFrom(std::int32_t position, std::int32_t delta, bool strictly);

  std::vector<CKeisenCellContent*> items_;
  std::unique_ptr<CEditText> text_;
  bool changed_ = true;
  bool positionsMoved_ = true;
  // The list's own edits move its items itself and do not mark it changed.
  bool editing_ = false;
  Access access_{*this};
};

}  // namespace mavo::ovmavo

/*
 * Joins two directions in one class: calls from the SGML side arrive through SGMLControlLink and
 * go to the control, and mode changes arrive through ISGMLModeListener and go to the object. The
 * control is bound at construction, while the object is attached later with SetObject. Failure is
 * reported through return values, most of them marked nodiscard.
 */
#pragma once
// The control's side of the SGML bridge: what the SGML object and its host
// reach of the control, and the document's SGML mode changes passed on to
// the object. Owned by the SGML object; the control outlives it.

#include <cstdint>

#include "editor-control/converters/sgml_control_link.h"
#include "editor-control/shell/interfaces/control_document.h"

namespace mavo::ovmavo {

class CSGMLControl;
class CVantorControl;

class CControlSGMLLink final : public SGMLControlLink, public ISGMLModeListener {
 public:
  explicit CControlSGMLLink(CVantorControl& control) : control_(control) {}
  // Stores the pointer without taking ownership. Passing null detaches the object, and later mode
  // changes are then dropped.
  void SetObject(CSGMLControl* object) { object_ = object; }

  void OnSGMLModeChanged(std::uint16_t mode) override;

  platform::HWND Window() override;
  CDocumentModel* Model() override;
  CEditPublic* Engine() override;
  CUndoManager* UndoLog() override;
  void SetStatusFlag(std::uint32_t n) override;
  void ClearStatusFlag(std::uint32_t n) override;
  [[nodiscard]] platform::HRESULT QueryDocument(const platform::IID& iid, void** out) override;
  [[nodiscard]] platform::HRESULT QueryKeisenCellAccess(const platform::IID& iid, void** out) override;
  [[nodiscard]] std::uint16_t SGMLModeWord() override;
  void SetSGMLModeWord(std::uint16_t mode) override;
  [[nodiscard]] std::uint32_t StateFlags() override;
  void SetStateFlags(std::uint32_t flags) override;
  [[nodiscard]] std::int32_t LoadResult(std::int32_t status) override;
  [[nodiscard]] std::int32_t SaveResult(std::int32_t status) override;
  void SetFileFormat(std::int32_t code) override;
  // On refusal the stream is null, whatever it held before the call.
  [[nodiscard]] std::int16_t OpenDocumentStream(const char16_t* path, platform::Stream*& stream,
                                                std::int32_t mode) override;
  [[nodiscard]] std::int16_t CommitDocumentStream() override;
  [[nodiscard]] std::int16_t CloseDocumentFile() override;
  [[nodiscard]] std::int32_t LoadDocumentStorage(platform::Storage& storage) override;
  void RefreshViews() override;
  void CancelRanges() override;
  [[nodiscard]] bool PrepareSelection() override;
  [[nodiscard]] std::int32_t SelectionCount() override;
  [[nodiscard]] std::int32_t SelectionUnit(std::int32_t index) override;
  // The two positions are written only when the answer is true.
  [[nodiscard]] bool SelectionRange(std::int32_t index, std::int32_t& start, std::int32_t& end) override;
  [[nodiscard]] bool EndRangeEdit() override;
  [[nodiscard]] std::int32_t SelectRange(std::int32_t start, std::int32_t end, std::int32_t unit) override;
  [[nodiscard]] std::uint32_t JumpToMark(std::int32_t index) override;
  // Check for a result above 0 before using position; otherwise it keeps the caller's value.
  [[nodiscard]] std::int32_t InsertAtCaret(const char16_t* units, std::int32_t count, bool relayout,
                                           std::int32_t& position) override;
  [[nodiscard]] std::int32_t CaretPosition() override;
  void JumpCaret(std::int32_t position) override;
  void UpdateDisplay(bool refresh) override;

 private:
  // A reference, used without a test, so the control must be alive during every call that reaches
  // it.
  CVantorControl& control_;
  // Read only by OnSGMLModeChanged, which tests it for null.
  CSGMLControl* object_ = nullptr;
};

}  // namespace mavo::ovmavo

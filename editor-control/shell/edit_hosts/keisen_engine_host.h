/*
 * Declares the adapter between the ruled-line edit engines and one control. It overrides the
 * engines' host interface and has no state but a reference to the control, so any number of
 * adapters over one control behave alike.
 */
#pragma once
// What the ruled-line edit engines tell the control (status flags, events,
// the document's operation level) and ask of it (where ruled lines may go).

#include "editor-control/rulelines/keisen_engine.h"

namespace mavo::ovmavo {

// A forward declaration is enough, since only a reference is kept here; it spares users of this
// header the control's own header.
class CVantorControl;

class CControlKeisenEngineHost final : public KeisenEngineHost {
 public:
  explicit CControlKeisenEngineHost(CVantorControl& control) : control_(control) {}

  void SetStatusFlag(std::uint32_t n) override;
  void ClearStatusFlag(std::uint32_t n) override;
  void FireKeisenStatusChanged(std::int32_t status, std::int32_t operation) override;
  void FireGuidance(std::int32_t message) override;
  void FireLock(bool focus, bool menu) override;
  void FireWaitGuidance(std::int32_t flag) override;
  std::int32_t InputSubMode() override;
  bool HasEditCaret() override;
  void BeginDocumentOperation() override;
  void EndDocumentOperation() override;
  void UpdateMousePointer() override;
  void Beep() override;
  void TellSheetsKeisenEditing(bool begins) override;
  std::int32_t CheckLocation(const KeisenLocation& at) override;
  void FireModifyGuidance(std::int32_t direction, std::int32_t size) override;
  bool HostAnswersQuery14() override;
  bool ComputeColumnRange(CKeisenModifyEngine& engine, const KeisenLocation& start, KeisenLocation& first,
                          KeisenLocation& second, std::int32_t& error) override;
  // Gives -1 when the line cannot be placed on a page.
  std::int32_t PageOfLine(std::uint32_t part, std::int32_t line) override;
  int FindPieceEnd(const KeisenLocation& at, std::int32_t typeMask, std::int32_t from,
                   KeisenFoundPiece& out) override;

 private:
  // Not owned: the control must outlive this host.
  CVantorControl& control_;
};

}  // namespace mavo::ovmavo

#pragma once
// What the control and the hosts beside it ask of the control's Document
// object besides its automation face and the control's reference: its state
// word, the bracket of one document operation, its document file, its SGML
// mode and the child objects it hands out by kind, with what the hosts do to
// some of them. The Document object implements it; its folder makes it among
// the control's parts.

#include <cstdint>

#include "editor-control/shell/interfaces/control_objects.h"
#include "editor-control/shell/interfaces/document_child_kinds.h"
#include "platform/com/guid.h"
#include "platform/com/result.h"

namespace mavo::automation {
class CAutomationTarget;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::ovmavo {

class CDocFile;
class CFrameController;
class CSGMLControl;
class ContentTableSource;
class IndexTableSource;
class MacroSiteAccess;
struct CEditLocation;
struct HtmlSettings;

// The SGML object's side of the document's SGML mode; attached while the
// object lives.
class ISGMLModeListener {
 public:
  virtual void OnSGMLModeChanged(std::uint16_t mode) = 0;

 protected:
  ~ISGMLModeListener() = default;
};

class ControlDocument : public ControlObject {
 public:
  // Bits of the state word.
  static constexpr std::uint32_t kStateFieldMode = 1u << 0;
  static constexpr std::uint32_t kStateCorrectionMode = 1u << 1;
  static constexpr std::uint32_t kStateBit9 = 1u << 9;
  static constexpr std::uint32_t kStateRenewInformation = 1u << 10;
  static constexpr std::uint32_t kStateEditedAfterSearch = 1u << 27;
  static constexpr std::uint32_t kStateEditingDisapproved = 1u << 29;
  static constexpr std::uint32_t kStateChangedSinceBackup = 1u << 30;
  static constexpr std::uint32_t kStateModified = 1u << 31;
  static constexpr std::uint32_t kStateModifiedBits = 0xC8000000;

  // Makes the document file; false when it cannot.
  [[nodiscard]] virtual bool Initialize() = 0;
  // Back to an empty document; keep leaves the document file as it is.
  virtual void Reset(bool keep) = 0;

  [[nodiscard]] virtual std::uint32_t GetStateFlags() const = 0;
  // Stores the word; bits 0, 1, 9 and 29 are mirrored into the control's status flags.
  virtual std::uint32_t SetStateFlags(std::uint32_t flags) = 0;

  // Brackets of one document operation; the operation clock restarts at the end.
  virtual void BeginOperation() = 0;
  virtual void EndOperation() = 0;
  [[nodiscard]] virtual int OperationDepth() const = 0;

  [[nodiscard]] virtual CDocFile* GetDocFile() const = 0;
  // The HTML settings the document file carries.
  virtual HtmlSettings& Html() = 0;
  // The document's macros, made on first need (null only when asked not to
  // make them); a document opened in its place brings its own.
  [[nodiscard]] virtual MacroSiteAccess* DocumentMacroSite(bool create) = 0;
  virtual void DropMacrosSite() = 0;
  virtual void SetReferenceFilesUnreadable() = 0;
  // A print of the document began now: its next save keeps the time.
  virtual void NotePrinted() = 0;
  // Detaches the SGML object while the control is still there; the mode word goes to 0.
  virtual void ReleaseSGMLObject() = 0;

  // The document's own interfaces besides its automation face (the report).
  [[nodiscard]] virtual platform::HRESULT ExternalQueryInterface(const platform::IID& iid, void** out) = 0;

  // The SGML mode word; a change tells the SGML object its low 4 bits.
  [[nodiscard]] virtual std::uint16_t SGMLModeWord() const = 0;
  virtual void SetSGMLMode(std::uint16_t mode) = 0;
  // The SGML object, null before the first read of the SGML property.
  [[nodiscard]] virtual CSGMLControl* GetSGMLControl() const = 0;

  // The child of a kind (DocumentChild), made on first request and kept with
  // one reference; null when it cannot be made.
  virtual automation::CAutomationTarget* GetChild(int kind, bool create) = 0;
  // The index entries and the table-of-contents entries as the tables read
  // them, made on first request; null when they cannot be made.
  virtual IndexTableSource* IndexEntriesTable() = 0;
  virtual ContentTableSource* ContentEntriesTable() = 0;
  // The place of the refer point when one is set for a variable space.
  [[nodiscard]] virtual bool VariableSpaceReferPoint(CEditLocation& out) = 0;
  // The auto-layout areas take the Status a stored file gives (made for any
  // but 0).
  virtual void ApplyAutoLayoutStatus(std::int32_t status) = 0;
  // The ruled-cell list, when it was made, follows a change of the text, and
  // lets go of what the editing engine holds before the engine goes.
  virtual void MarkKeisenCellsChanged() = 0;
  virtual void ReleaseKeisenCellEngineObjects() = 0;
  // An undone addition of style format key: its object, when made, goes.
  virtual void OnStyleFormatAddUndone(std::uint16_t key) = 0;
  // A new automation object over frame index (layout box, merge field or
  // embedded object) into result; nothing for other kinds.
  virtual void AnswerFrameObject(CFrameController& frames, std::int32_t index, automation::MacroValue& result) = 0;
  // The engine reset lets these children go; true when there was one.
  [[nodiscard]] virtual bool ReleaseSearchResultObject() = 0;
  [[nodiscard]] virtual bool ReleaseSummarizer() = 0;

 protected:
  ~ControlDocument() = default;
};

}  // namespace mavo::ovmavo

#pragma once
// The control's SystemFile automation object, made on first use with the
// control as parent; the control holds one reference. It keeps the album
// file name; the shared files it offers come with their features.

#include <cstdint>
#include <memory>
#include <string>

#include "editor-control/automation/automation_target.h"
#include "editor-control/shell/interfaces/control_objects.h"

namespace mavo::ovmavo {

class CPageStyles;
class CPhraseFile;
class CStyleFileTable;
class CStyleFormats;
class CSysPageSetups;
class CVantorControl;

class CSystemFile : public automation::CAutomationTarget, public ControlSystemFile {
 public:
  explicit CSystemFile(CVantorControl& parent);
  ~CSystemFile() override;
  // ControlObject: the automation face, as the automation target keeps it.
  [[nodiscard]] automation::CUvraDispatch* GetDispatch() override { return CAutomationTarget::GetDispatch(); }
  std::uint32_t ExternalRelease() override { return CAutomationTarget::ExternalRelease(); }

  const std::u16string& AlbumFileName() const { return albumFileName_; }
  void MemberGetAlbumFileName(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutAlbumFileName(automation::MacroArgList& args, automation::MacroValue& result);
  // The phrase file converter, made on first request and kept.
  void MemberGetPhraseFile(automation::MacroArgList& args, automation::MacroValue& result);
  // FileName, PassWord: what the file is as a mail-merge data source.
  void MemberCheckPrintMergeFile(automation::MacroArgList& args, automation::MacroValue& result);
  // The system page styles and the page setups of a page-setup file, both
  // over one store of the object's, made on first request and kept.
  void MemberGetPageStyles(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetPageSetups(automation::MacroArgList& args, automation::MacroValue& result);
  // The control is going: the collections let go of the store, and the
  // store of its texts, while the document's text stores still exist.
  void CloseStores() override;
  // The style formats of a style file over the same store.
  void MemberGetStyleFormats(automation::MacroArgList& args, automation::MacroValue& result);
  // The store of the system page styles, page setups and style formats,
  // attached to the control's tables on first use; null when it cannot be made.
  CStyleFileTable* Store();

 private:
  std::uint32_t controlNumber_;
  std::unique_ptr<CStyleFileTable> store_;
  CPageStyles* pageStyles_ = nullptr;     // one automation reference
  CSysPageSetups* pageSetups_ = nullptr;  // one automation reference
  std::u16string albumFileName_;
  CPhraseFile* phraseFile_ = nullptr;  // one automation reference
  CStyleFormats* styleFormats_ = nullptr;  // one automation reference
};

// The control's SystemFile object, made on first use; null when it cannot be.
[[nodiscard]] CSystemFile* SystemFileOf(CVantorControl& control);
// A SystemFile object for the control, with the one reference the control
// holds; null when memory fails.
[[nodiscard]] ControlSystemFile* MakeControlSystemFile(CVantorControl& control);

}  // namespace mavo::ovmavo

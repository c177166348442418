#pragma once
// The control's SystemFile automation object, made on first use with the
// control as parent; the control holds one reference. It keeps the album
// file name; the shared files it offers come with their features.

#include <cstdint>
#include <memory>
#include <string>

#include "editor-control/automation/automation_target.h"

namespace mavo::ovmavo {

class CPhraseFile;
class CStyleFileTable;
class CStyleFormats;
class CVantorControl;

class CSystemFile : public automation::CAutomationTarget {
 public:
  explicit CSystemFile(CVantorControl& parent);
  ~CSystemFile() override;

  const std::u16string& AlbumFileName() const { return albumFileName_; }
  void MemberGetAlbumFileName(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutAlbumFileName(automation::MacroArgList& args, automation::MacroValue& result);
  // The phrase file converter, made on first request and kept.
  void MemberGetPhraseFile(automation::MacroArgList& args, automation::MacroValue& result);
  // FileName, PassWord: what the file is as a mail-merge data source.
  void MemberCheckPrintMergeFile(automation::MacroArgList& args, automation::MacroValue& result);
  // The style formats of a style file, over a style table of the object's
  // own, both made on first request and kept.
  void MemberGetStyleFormats(automation::MacroArgList& args, automation::MacroValue& result);
  // The style file's table lives in the control's stores: it goes before the
  // control does, even while a macro still holds this object.
  void ReleaseStyleFormats();

 private:
  std::u16string albumFileName_;
  CPhraseFile* phraseFile_ = nullptr;  // one automation reference
  CVantorControl& control_;
  std::uint32_t controlNumber_;
  std::unique_ptr<CStyleFileTable> styleTable_;
  CStyleFormats* styleFormats_ = nullptr;  // one automation reference
};

}  // namespace mavo::ovmavo

#pragma once
// The control's SystemFile automation object, made on first use with the
// control as parent; the control holds one reference. It keeps the album
// file name; the shared files it offers come with their features.

#include <string>

#include "editor-control/automation/automation_target.h"

namespace mavo::ovmavo {

class CPhraseFile;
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

 private:
  std::u16string albumFileName_;
  CPhraseFile* phraseFile_ = nullptr;  // one automation reference
};

}  // namespace mavo::ovmavo

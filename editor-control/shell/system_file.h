#pragma once
// The control's SystemFile automation object, made on first use with the
// control as parent; the control holds one reference. It keeps the album
// file name; the shared files it offers come with their features.

#include <string>

#include "editor-control/shell/automation/automation_target.h"

namespace mavo::ovmavo {

class CVantorControl;

class CSystemFile : public automation::CAutomationTarget {
 public:
  explicit CSystemFile(CVantorControl& parent);

  const std::u16string& AlbumFileName() const { return albumFileName_; }
  void MemberGetAlbumFileName(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutAlbumFileName(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  std::u16string albumFileName_;
};

}  // namespace mavo::ovmavo

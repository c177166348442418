#pragma once
// The PhraseFile automation object of the SystemFile object: converts an
// older phrase file into a new album file. Made on first request and kept by
// its SystemFile object.

#include "editor-control/automation/automation_target.h"

namespace mavo::ovmavo {

class CPhraseFile : public automation::CAutomationTarget {
 public:
  CPhraseFile();

  // (PhraseFileName, AlbumFileName): 0, or the code of what failed.
  void MemberConvertToAlbumFile(automation::MacroArgList& args, automation::MacroValue& result);
};

}  // namespace mavo::ovmavo

#pragma once
// The tool-box file opened by name for the tool-box macros, and the tool
// boxes not read at start-up read in from it all at once.

namespace mavo::mavolib {

void ReadRemainingToolBoxes();
// TBX_CHKREADFROM: true once every tool box is read in; readNow false only
// asks.
[[nodiscard]] bool CheckToolBoxReadIn(bool readNow);

void BindToolBoxFileFunctions();

}  // namespace mavo::mavolib

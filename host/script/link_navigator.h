#pragma once
// The host's side of a hyperlink that leaves the document: the hyperlink
// library hands the host the link's parameter, and the host gives it to the
// library of macro functions as the command line's "HLINK" option, as a
// second start of the program hands its command line to the first.

namespace mavo::host {

void InstallLinkNavigator();
void UninstallLinkNavigator();

}  // namespace mavo::host

#pragma once
// A worksheet of the data sheet switched between what its cells show and,
// in every cell with the link mark, the source its link comes from; what was
// shown is kept and put back.

namespace mavo::mavolib {

// GPH_DISPLAYASSOURCENAME, GPH_DISPLAYASCHARACTER
void BindLinkSourceFunctions();

}  // namespace mavo::mavolib

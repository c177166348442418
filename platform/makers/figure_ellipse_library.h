#pragma once
// Our figure library in its least form: only the ellipse calls the HTML
// export's image maps make (a figure handle, an ellipse scaled about an
// origin, its points by angle). Kept apart from the maker-library table: a
// figure library found there is the whole drawing library, which this is not.

#include "platform/makers/maker_library.h"

namespace mavo::platform {

const MakerLibraryImage& FigureEllipseLibraryImage();

}  // namespace mavo::platform

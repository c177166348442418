#include "editor-control/textstore/tables/keisen_store.h"

#include "editor-control/textstore/streams/stream_error.h"

namespace mavo::ovmavo {

bool KeisenStore::WritePositionSection(CStreamBuffer&, std::uint16_t) { return false; }

// The section's layout belongs to the ruled-line tables; until they exist a
// file that carries one cannot be read faithfully.
void KeisenStore::ReadPositionSection(CStreamReaderBase&, std::uint16_t) { throw StreamFileError(); }

}  // namespace mavo::ovmavo

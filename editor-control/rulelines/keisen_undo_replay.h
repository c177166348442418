#pragma once
// The ruled lines' part of the undo replay: records of type 60 go to a
// piece list the document model makes for the replay.

#include <functional>

namespace mavo::ovmavo {

class CDocumentModel;
class CUndoManager;

// model: the document whose pieces the records change; null leaves them to the log.
void RegisterKeisenReplay(CUndoManager& log, std::function<CDocumentModel*()> model);

}  // namespace mavo::ovmavo

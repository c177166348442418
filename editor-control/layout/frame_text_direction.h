#pragma once
// The direction a frame's text area writes in: the frame's text layout
// says it, whatever the text that holds the frame does.

namespace mavo::ovmavo {

class CDocumentModel;
class CLayoutArea;

// Areas that show no frame's text are left as they are.
void TakeFrameTextDirection(const CDocumentModel* model, CLayoutArea& area);

}  // namespace mavo::ovmavo

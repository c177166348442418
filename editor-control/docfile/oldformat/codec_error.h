#pragma once
// The one failure the older-format cursors and record readers raise: it
// carries no cause, the record codec's frame around a conversion catches it
// and reports the conversion as failed (with the pending result when a
// reader stored one first).

namespace mavo::ovmavo::oldformat {

struct CodecError {};

[[noreturn]] inline void RaiseCodecError() { throw CodecError{}; }

}  // namespace mavo::ovmavo::oldformat

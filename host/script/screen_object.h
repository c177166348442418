#pragma once
// The global Screen of the headless host: what the user would see and
// answer. Answer(n) queues the answer to the next message box; Boxes() gives
// the boxes shown since the last call, each with its text, caption and type.

namespace mavo::host {

class HostObject;

// A new Screen with its one reference.
[[nodiscard]] HostObject* MakeScreenObject();

}  // namespace mavo::host

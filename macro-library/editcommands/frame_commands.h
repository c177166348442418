#pragma once
// Every frame command of the host through one function: the current frame
// selection checked against the command, frames designated by the user in
// the editor's frame-select mode when it does not fit, and the command run
// on the selected frames (links, order, cut, copy, delete, the change
// dialogs, move, duplicate, resize and zoom placed by the user, album
// registration, the embedded controls' changes). Beside it the copy
// settings and the switches of the frame-select mode for window activation.

#include <cstdint>

#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

// The document's frame-select mode on and off (the window's activation
// restores and suspends a frame designation with them).
void EnterFrameSelectMode();
void LeaveFrameSelectMode();

// The picture change of the file commands, given by the module; without it
// the picture command is not done.
using PictureChanger = std::int32_t (*)(const platform::MacroValueRecord& data);
void SetPictureChanger(PictureChanger changer);

void ResetFrameCommandsForTests();
void BindFrameCommandFunctions();

}  // namespace mavo::mavolib

#pragma once
// Files dropped on a window: the drop record that WM_DROPFILES carries in
// wParam, made by the drag source and finished by the window that takes it.

#include "platform/window/window_types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mavo::platform {

struct DropTag;
using HDROP = CheckedHandle<DropTag>;

// Asks for the count instead of a file.
constexpr std::uint32_t kDropFileCount = 0xFFFFFFFF;

// File names are ANSI; the point is in the client coordinates of the window
// dropped on.
HDROP CreateDrop(std::vector<std::string> files, WindowPoint point);
// With kDropFileCount the number of files. Otherwise copies the name (cut to
// size - 1 bytes, NUL-terminated) and answers the bytes copied; with a null
// buffer the name's length. 0 for a record that is gone or an index past the end.
[[nodiscard]] std::uint32_t DragQueryFile(HDROP drop, std::uint32_t index, char* buffer, std::uint32_t size);
bool DragQueryPoint(HDROP drop, WindowPoint& out);
// Frees the record.
void DragFinish(HDROP drop);
[[nodiscard]] std::size_t LiveDropCount();

// Whether files the shell drops reach the window.
void DragAcceptFiles(HWND window, bool accept);
[[nodiscard]] bool AcceptsDroppedFiles(HWND window);
// The shell drops files at a screen point: the window there, or its nearest
// ancestor that accepts files, is sent WM_DROPFILES with a record holding
// its own client point (the window finishes it). False, with no record made,
// when no window there accepts files.
[[nodiscard]] bool DropFilesAt(WindowPoint screen, std::vector<std::string> files);

}  // namespace mavo::platform

#pragma once
// The icon table every button draws from, kept by the library from its first
// use, the user's icons opened from the tool-box file once, and the read-in
// of a tool bar's picture layout from the tool-box file.

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// Borrowed; the first call makes it ("OV.IconTable.1", the static icons of
// "Mavo_qic.TBL" in the application's folder, colour 16, size 24). Null
// when the host has no such class.
[[nodiscard]] platform::IUvraObject* GetIconTableObject();
void OpenUserIcon();
// The user icons written back when modified, then closed.
void SaveUserIconsIfModified(bool modified);
void ReadStandardToolBox();
// Whether image tool bars are left to read after this step.
[[nodiscard]] bool ReadNextImageToolBox();
// The library lets go of its icon table as it unloads.
void ReleaseIconTableObject();

}  // namespace mavo::mavolib

#pragma once
// The font history that the font-name box offers first, saved when the
// application ends so that it outlives the run, and the tool box's font
// boxes and hyperlink buttons put back to their look without a document.
// The history object is the host's, made once and kept until the unload.

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

inline constexpr char16_t kFontHistoryKey[] = u"\\MAVO\\8.0\\USER\\System\\Font\\History";

// The history object ("OV.FontCareer"), made once through the macro engine;
// borrowed. Raises "not available" when the host cannot make it.
[[nodiscard]] platform::IUvraObject* GetFontCareerObject();
// Writes the history's faces at 1..n, replacing what an earlier save left;
// nothing before the history object was made.
void SaveFontCareer();
// The font name, style, size and text boxes and the two hyperlink buttons
// as they are without a document.
void ResetToolboxFontBoxes();
// Lets the history object go (the unload release).
void ReleaseFontCareerObject();

// Binds SAVEFONTCAREER and GETFONTCAREEROBJ.
void BindFontCareerFunctions();

}  // namespace mavo::mavolib

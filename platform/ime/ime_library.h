#pragma once
// The input-method library: input contexts, their association with windows,
// open status and modes, the composition record, finishing a composition,
// mouse events on it and the candidate window. On a headless system the
// library is scripted: the host or a test composes text into a window's
// context, answers the calls and reads back what the control asked of it.
// Every call that reads or writes a mode answers -1 on failure.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::platform {

// An input context; 0 is none. Contexts are never reused in a process.
using HIMC = std::uint32_t;

// The library's operations by ordinal, as the call log names them.
namespace ime_ordinal {
inline constexpr int kBind = 2;
inline constexpr int kUnbind = 3;
inline constexpr int kSetInputModeA = 12;
inline constexpr int kGetInputModeA = 13;
inline constexpr int kSetInputModeB = 14;
inline constexpr int kGetInputModeB = 15;
inline constexpr int kNotifyFinished = 127;
inline constexpr int kMouseEvent = 128;
inline constexpr int kNotify = 209;
inline constexpr int kGetComposition = 302;
inline constexpr int kGetOpenStatus = 310;
inline constexpr int kOpen = 311;
inline constexpr int kClose = 312;
inline constexpr int kSetConversionMode = 317;
inline constexpr int kGetConversionMode = 318;
inline constexpr int kFinishComposition = 327;
inline constexpr int kCreateContext = 350;
inline constexpr int kDestroyContext = 351;
inline constexpr int kAssociate = 352;
inline constexpr int kGetContext = 353;
inline constexpr int kReleaseContext = 354;
inline constexpr int kSetCandidateWindow = 362;
inline constexpr int kGetCompositionFont = 363;
inline constexpr int kSetCompositionFonts = 364;
inline constexpr int kGetCompositionMetrics = 365;
inline constexpr int kGetDisplayAttributes = 366;
}  // namespace ime_ordinal

// Change flags of a composition message.
inline constexpr std::uint32_t GCS_COMPSTR = 0x8;
inline constexpr std::uint32_t GCS_COMPATTR = 0x10;
inline constexpr std::uint32_t GCS_CURSORPOS = 0x80;
inline constexpr std::uint32_t GCS_RESULTSTR = 0x800;
// The candidate form style that keeps the candidates off a rectangle.
inline constexpr std::uint32_t CFS_EXCLUDE = 0x80;
// Special code of a composition record that asks the host for an album entry.
inline constexpr std::int32_t kImeAlbumRequest = 0x8100;

struct ImeCompositionRecord {
  std::u16string composition;
  std::vector<std::uint8_t> attributes;  // one a character; 1 marks the target clause
  std::int32_t deltaStart = 0;           // the first character that changed
  std::int32_t cursor = 0;               // the cursor, in characters
  std::u16string result;
  bool hasReading = false;
  std::u16string reading;
  std::int32_t specialCode = 0;
  std::u16string entryName;  // of an album request
};

struct ImeCandidateForm {
  std::uint32_t index = 0;
  std::uint32_t style = 0;
  WindowPoint current;
  WindowRect area;
};

// A composition font as the input method describes it (wide-character faces).
struct ImeCompositionFont {
  std::u16string face;
  std::int32_t height = 0;
  std::uint8_t charSet = 0;
  std::int32_t escapement = 0;  // tenths of a degree
  friend bool operator==(const ImeCompositionFont&, const ImeCompositionFont&) = default;
};
// The size the input method draws its composition in (logical units, 0 when
// it has none of its own) and its height and width ratios in percent (0 none).
struct ImeCompositionMetrics {
  std::int32_t size = 0;
  std::int32_t heightPercent = 0;
  std::int32_t widthPercent = 0;
};
// How the composition shows a character of one attribute (0 input, 1 target
// clause, 2 converted, 3 target not converted): 0x00BBGGRR colours and a
// style (1 underlined).
struct ImeAttributeDisplay {
  std::uint32_t background = 0;
  std::uint32_t text = 0;
  std::uint32_t style = 0;
};
inline constexpr std::size_t kImeAttributeKinds = 4;
inline constexpr std::uint32_t kImeUnderlined = 1;

HIMC ImeCreateContext();
[[nodiscard]] bool ImeDestroyContext(HIMC context);
// Answers the context the window had; 0 disassociates.
HIMC ImeAssociateContext(HWND window, HIMC context);
// The window system's own step when it makes a window that takes typed text
// (an edit, a combo box): the window gets the default context all such
// windows share, made on first use. Not a call of the program's, so not
// logged.
void ImeGiveDefaultContext(HWND window);
// Each get is followed by a release.
[[nodiscard]] HIMC ImeGetContext(HWND window);
void ImeReleaseContext(HWND window, HIMC context);
[[nodiscard]] std::int32_t ImeBindContext(HIMC context, HWND window, std::uint32_t reserved, std::uint32_t options);
[[nodiscard]] std::int32_t ImeUnbindContext(HIMC context, HWND window, std::uint32_t reserved);
[[nodiscard]] std::int32_t ImeGetOpenStatus(HIMC context);
[[nodiscard]] std::int32_t ImeOpen(HIMC context);
[[nodiscard]] std::int32_t ImeClose(HIMC context);
[[nodiscard]] std::int32_t ImeGetConversionMode(HIMC context);
[[nodiscard]] std::int32_t ImeSetConversionMode(HIMC context, std::int32_t mode);
[[nodiscard]] std::int32_t ImeGetInputModeA(HIMC context);
[[nodiscard]] std::int32_t ImeSetInputModeA(HIMC context, std::int32_t mode);
[[nodiscard]] std::int32_t ImeGetInputModeB(HIMC context);
[[nodiscard]] std::int32_t ImeSetInputModeB(HIMC context, std::int32_t mode);
[[nodiscard]] std::int32_t ImeNotify(HIMC context, std::uint32_t action, std::uint32_t value);
// Fills the record for a message's change flags; -1 for a context that is gone.
[[nodiscard]] std::int32_t ImeGetComposition(HIMC context, std::uint32_t changeFlags, ImeCompositionRecord& out);
// Finishing turns the composition into a result: the window the context is
// associated with receives it and the end of the composition.
[[nodiscard]] std::int32_t ImeFinishComposition(HIMC context);
[[nodiscard]] std::int32_t ImeNotifyFinished(HIMC context);
// The composition is dropped without a result (a notice, 209, with these
// values); the window receives the end of the composition.
inline constexpr std::uint32_t kImeNoticeComposition = 0x15;
inline constexpr std::uint32_t kImeCancelValue = 4;
[[nodiscard]] std::int32_t ImeCancelComposition(HIMC context);
// 0 when the input method took the event.
[[nodiscard]] std::int32_t ImeMouseEvent(HIMC context, std::uint32_t code, std::int32_t character, std::int32_t trailing);
[[nodiscard]] std::int32_t ImeSetCandidateWindow(HIMC context, const ImeCandidateForm& form);
// Each 0 on success, -1 for a context that is gone.
[[nodiscard]] std::int32_t ImeGetCompositionFont(HIMC context, ImeCompositionFont& out);
// The fonts the application wants the composition in, half-width first.
[[nodiscard]] std::int32_t ImeSetCompositionFonts(HIMC context, const ImeCompositionFont& half,
                                                  const ImeCompositionFont& full);
[[nodiscard]] std::int32_t ImeGetCompositionMetrics(HIMC context, ImeCompositionMetrics& out);
[[nodiscard]] std::int32_t ImeGetDisplayAttributes(HIMC context, std::vector<ImeAttributeDisplay>& out);

// ---- The script --------------------------------------------------------------
struct ImeCall {
  int ordinal = 0;
  HIMC context = 0;
  std::vector<std::int64_t> args;
};
// Every call since the last reset, in order.
const std::vector<ImeCall>& ImeCallLog();
void ImeClearCallLog();
// The ordinal answers -1 (and changes nothing) until reset.
void ImeFailOrdinalForTests(int ordinal);
// The answer of mouse events (0: taken).
void ImeSetMouseAnswerForTests(std::int32_t answer);
// The state of a context as the library keeps it.
struct ImeContextState {
  bool exists = false;
  std::int32_t open = 0;
  std::int32_t conversion = 0;
  std::int32_t modeA = 0;
  std::int32_t modeB = 0;
  bool composing = false;
  std::u16string composition;
  ImeCandidateForm candidate;
  bool candidatePlaced = false;
  // The fonts the application set last (empty faces until it does).
  ImeCompositionFont halfFont;
  ImeCompositionFont fullFont;
};
ImeContextState ImeGetContextState(HIMC context);
// The user's input-method settings for a context.
void ImeSetCompositionFontForTests(HIMC context, const ImeCompositionFont& font);
void ImeSetCompositionMetricsForTests(HIMC context, const ImeCompositionMetrics& metrics);
void ImeSetContextStateForTests(HIMC context, std::int32_t open, std::int32_t conversion, std::int32_t modeA,
                                std::int32_t modeB);

// The user types: the window's context holds the composition and the window
// receives WM_IME_STARTCOMPOSITION (for a new one) and WM_IME_COMPOSITION.
// False when the window has no context.
[[nodiscard]] bool ImeCompose(HWND window, const std::u16string& text, const std::vector<std::uint8_t>& attributes,
                              std::int32_t cursor);
// The user converts: the window receives the result, then (with no text left)
// the end of the composition; with text left it stays open with it.
[[nodiscard]] bool ImeCommit(HWND window, const std::u16string& result, const std::u16string& left = {});
// The input method asks the window for an album entry by name.
[[nodiscard]] bool ImeRequestAlbum(HWND window, const std::u16string& name);

// Forgets every context, association, failure and the log.
void ImeResetForTests();

}  // namespace mavo::platform

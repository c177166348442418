/*
 * Keeps an input method in memory: contexts by handle, the windows they are associated with, and a
 * log of calls. The program's calls are logged first, then refused when their ordinal is set to
 * fail or the context doesn't exist. ImeCompose, ImeCommit and ImeRequestAlbum play the user's
 * part: they fill the context's record, then send the window messages whose handlers read it back
 * through ImeGetComposition. A handler may destroy the context while a message is being sent, so
 * code that needs the context afterwards looks it up again by handle.
 */
#include "platform/ime/ime_library.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/ime/ime_composition_window.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::platform {
namespace {

struct Context {
  std::int32_t open = 0;
  std::int32_t conversion = 0;
  std::int32_t modeA = 0;
  std::int32_t modeB = 0;
  // Set by ImeCompose, and cleared by a close, finish, cancel or a commit that leaves nothing. It
  // decides whether a start message is due and whether there is anything to finish or cancel.
  bool composing = false;
  ImeCompositionRecord record;
  ImeCandidateForm candidate;
  bool candidatePlaced = false;
  ImeCompositionForm compositionWindow;
  bool compositionWindowPlaced = false;
  // What ImeGetCompositionFont answers. ImeSetCompositionFonts doesn't change it; that call fills
  // halfFont and fullFont below.
  ImeCompositionFont font{u"ＭＳ 明朝", 0, 128, 0};
  ImeCompositionMetrics metrics;
  ImeCompositionFont halfFont;
  ImeCompositionFont fullFont;
};

// The library's own colours: input and converted text underlined on white,
// the target clause white on navy, a target not yet converted white on grey.
constexpr ImeAttributeDisplay kDisplay[kImeAttributeKinds] = {
    {0x00FFFFFF, 0x00000000, kImeUnderlined},
    {0x00800000, 0x00FFFFFF, 0},
    {0x00FFFFFF, 0x00000000, kImeUnderlined},
    {0x00808080, 0x00FFFFFF, 0},
};

// The library lives on the user-interface thread, as its callers do.
struct Library {
  // The last handle given out. Handles start at 1, so 0 can mean no context.
  HIMC next = 0;
  std::map<HIMC, Context> contexts;
  // Several windows may hold the same context, as those given the default one do.
  std::map<std::uint32_t, HIMC> associations;  // by window id
  HIMC defaultContext = 0;  // the one the window system gives to windows that take typing
  // Ordinals made to fail. They stay so until ImeResetForTests.
  std::set<int> failing;
  std::int32_t mouseAnswer = 0;
  std::vector<ImeCall> log;
};

Library& Lib() {
  static Library library;
  return library;
}

void Log(int ordinal, HIMC context, std::vector<std::int64_t> args = {}) {
  Lib().log.push_back({ordinal, context, std::move(args)});
}

bool Fails(int ordinal) { return Lib().failing.contains(ordinal); }

// The pointer stays good while other contexts are added, since map entries don't move, but not
// once this context is erased or the library is reset.
Context* Find(HIMC context) {
  auto it = Lib().contexts.find(context);
  return it == Lib().contexts.end() ? nullptr : &it->second;
}

// Gives the live window with the lowest id when several hold the context, and an empty handle when
// none does.
HWND WindowOf(HIMC context) {
  for (const auto& [window, held] : Lib().associations) {
    if (held == context && IsWindow(HWND(window))) return HWND(window);
  }
  return HWND();
}

// Logs the call and answers -1 when it fails or the context is gone.
Context* Enter(int ordinal, HIMC context, std::vector<std::int64_t> args = {}) {
  // Logged before the failure check, so refused calls appear in the log too.
  Log(ordinal, context, std::move(args));
  return Fails(ordinal) ? nullptr : Find(context);
}

// The field is passed as a pointer to member, so the getters share one path for logging and
// failing.
std::int32_t Read(int ordinal, HIMC context, std::int32_t Context::*field) {
  Context* c = Enter(ordinal, context);
  return c ? c->*field : -1;
}

std::int32_t Write(int ordinal, HIMC context, std::int32_t Context::*field, std::int32_t value) {
  Context* c = Enter(ordinal, context, {value});
  if (!c) return -1;
  c->*field = value;
  return 0;
}

}  // namespace

// Logged with context 0, as there is no handle yet. Handles only count up, so a destroyed
// context's handle isn't given to a later one before a reset.
HIMC ImeCreateContext() {
  Log(ime_ordinal::kCreateContext, 0);
  if (Fails(ime_ordinal::kCreateContext)) return 0;
  const HIMC context = ++Lib().next;
  Lib().contexts[context] = Context{};
  return context;
}

bool ImeDestroyContext(HIMC context) {
  Log(ime_ordinal::kDestroyContext, context);
  if (Fails(ime_ordinal::kDestroyContext) || !Find(context)) return false;
  Lib().contexts.erase(context);
  // Windows that held the context are left with none, so no association points at a dead handle.
  std::erase_if(Lib().associations, [context](const auto& entry) { return entry.second == context; });
  return true;
}

HIMC ImeAssociateContext(HWND window, HIMC context) {
  Log(ime_ordinal::kAssociate, context, {window.id()});
  auto& associations = Lib().associations;
  const auto it = associations.find(window.id());
  const HIMC previous = it == associations.end() ? 0 : it->second;
  // A refused call still answers with the current context and changes nothing.
  if (Fails(ime_ordinal::kAssociate) || !IsWindow(window)) return previous;
  // Context 0 takes the window's context away, and so does a handle that isn't known.
  if (context == 0 || !Find(context)) {
    associations.erase(window.id());
  } else {
    associations[window.id()] = context;
  }
  return previous;
}

// The default context is made on first need, and made anew under a fresh handle if it has been
// destroyed. The call isn't logged.
void ImeGiveDefaultContext(HWND window) {
  auto& l = Lib();
  if (!Find(l.defaultContext)) {
    l.defaultContext = ++l.next;
    l.contexts[l.defaultContext] = Context{};
  }
  l.associations[window.id()] = l.defaultContext;
}

HIMC ImeGetContext(HWND window) {
  Log(ime_ordinal::kGetContext, 0, {window.id()});
  if (Fails(ime_ordinal::kGetContext) || !IsWindow(window)) return 0;
  const auto it = Lib().associations.find(window.id());
  return it == Lib().associations.end() || !Find(it->second) ? 0 : it->second;
}

// Only logged: contexts aren't counted per window, so there is nothing to give back.
void ImeReleaseContext(HWND window, HIMC context) { Log(ime_ordinal::kReleaseContext, context, {window.id()}); }

// Checks and logs only. The window's association is left to ImeAssociateContext.
std::int32_t ImeBindContext(HIMC context, HWND window, std::uint32_t reserved, std::uint32_t options) {
  return Enter(ime_ordinal::kBind, context, {window.id(), reserved, options}) ? 0 : -1;
}

std::int32_t ImeUnbindContext(HIMC context, HWND window, std::uint32_t reserved) {
  return Enter(ime_ordinal::kUnbind, context, {window.id(), reserved}) ? 0 : -1;
}

std::int32_t ImeGetOpenStatus(HIMC context) { return Read(ime_ordinal::kGetOpenStatus, context, &Context::open); }
std::int32_t ImeOpen(HIMC context) { return Write(ime_ordinal::kOpen, context, &Context::open, 1); }
// Drops a running composition without sending the window a message, unlike ImeCancelComposition.
std::int32_t ImeClose(HIMC context) {
  Context* c = Enter(ime_ordinal::kClose, context);
  if (!c) return -1;
  c->open = 0;
  c->composing = false;
  c->record = {};
  return 0;
}
std::int32_t ImeGetConversionMode(HIMC context) {
  return Read(ime_ordinal::kGetConversionMode, context, &Context::conversion);
}
std::int32_t ImeSetConversionMode(HIMC context, std::int32_t mode) {
  return Write(ime_ordinal::kSetConversionMode, context, &Context::conversion, mode);
}
std::int32_t ImeGetInputModeA(HIMC context) { return Read(ime_ordinal::kGetInputModeA, context, &Context::modeA); }
std::int32_t ImeSetInputModeA(HIMC context, std::int32_t mode) {
  return Write(ime_ordinal::kSetInputModeA, context, &Context::modeA, mode);
}
std::int32_t ImeGetInputModeB(HIMC context) { return Read(ime_ordinal::kGetInputModeB, context, &Context::modeB); }
std::int32_t ImeSetInputModeB(HIMC context, std::int32_t mode) {
  return Write(ime_ordinal::kSetInputModeB, context, &Context::modeB, mode);
}

std::int32_t ImeNotify(HIMC context, std::uint32_t action, std::uint32_t value) {
  return Enter(ime_ordinal::kNotify, context, {action, value}) ? 0 : -1;
}

std::int32_t ImeGetComposition(HIMC context, std::uint32_t changeFlags, ImeCompositionRecord& out) {
  Context* c = Enter(ime_ordinal::kGetComposition, context, {changeFlags});
  if (!c) return -1;
  out = c->record;
  // Only the caller's copy loses the result; the record keeps it. The other fields are handed over
  // whatever the flags.
  if (!(changeFlags & GCS_RESULTSTR)) out.result.clear();
  return 0;
}

std::int32_t ImeFinishComposition(HIMC context) {
  Context* c = Enter(ime_ordinal::kFinishComposition, context);
  if (!c) return -1;
  if (!c->composing) return 0;
  // Copied out before the record is cleared, because the composition becomes the result. The
  // handler of the message below then finds the text as result and an empty composition.
  const std::u16string text = c->record.composition;
  c->composing = false;
  c->record = {};
  c->record.result = text;
  const HWND window = WindowOf(context);
  if (!window) return 0;
  if (!text.empty()) SendMessage(window, WM_IME_COMPOSITION, 0, static_cast<LPARAM>(GCS_RESULTSTR));
  // The handler may have destroyed the context, so c can't be used here. Clearing comes before the
  // end message, whose handler then finds no result left over.
  if (Context* still = Find(context)) still->record = {};
  SendMessage(window, WM_IME_ENDCOMPOSITION, 0, 0);
  return 0;
}

std::int32_t ImeNotifyFinished(HIMC context) {
  return Enter(ime_ordinal::kNotifyFinished, context) ? 0 : -1;
}

std::int32_t ImeCancelComposition(HIMC context) {
  // Logged as a notify call, so making kNotify fail refuses this along with ImeNotify.
  Context* c = Enter(ime_ordinal::kNotify, context, {kImeNoticeComposition, kImeCancelValue});
  if (!c) return -1;
  if (!c->composing) return 0;
  c->composing = false;
  c->record = {};
  if (const HWND window = WindowOf(context)) SendMessage(window, WM_IME_ENDCOMPOSITION, 0, 0);
  return 0;
}

std::int32_t ImeMouseEvent(HIMC context, std::uint32_t code, std::int32_t character, std::int32_t trailing) {
  return Enter(ime_ordinal::kMouseEvent, context, {code, character, trailing}) ? Lib().mouseAnswer : -1;
}

// The whole form is both logged and stored: a test can check the order of calls from the log and
// the last placement from ImeGetContextState.
std::int32_t ImeSetCandidateWindow(HIMC context, const ImeCandidateForm& form) {
  Context* c = Enter(ime_ordinal::kSetCandidateWindow, context,
                     {form.index, form.style, form.current.x, form.current.y, form.area.left, form.area.top,
                      form.area.right, form.area.bottom});
  if (!c) return -1;
  c->candidate = form;
  c->candidatePlaced = true;
  return 0;
}

std::int32_t ImeSetCompositionWindow(HIMC context, const ImeCompositionForm& form) {
  Context* c = Enter(ime_ordinal::kSetCompositionWindow, context,
                     {form.current.x, form.current.y, form.area.left, form.area.top, form.area.right, form.area.bottom});
  if (!c) return -1;
  c->compositionWindow = form;
  c->compositionWindowPlaced = true;
  return 0;
}

// Not logged, so looking at the state from a test doesn't disturb the call log.
bool ImeGetCompositionWindowForTests(HIMC context, ImeCompositionForm& out) {
  const Context* c = Find(context);
  if (!c || !c->compositionWindowPlaced) return false;
  out = c->compositionWindow;
  return true;
}

// A reference to the live log: it grows with later calls and is emptied by ImeClearCallLog.
const std::vector<ImeCall>& ImeCallLog() { return Lib().log; }
void ImeClearCallLog() { Lib().log.clear(); }
void ImeFailOrdinalForTests(int ordinal) { Lib().failing.insert(ordinal); }
void ImeSetMouseAnswerForTests(std::int32_t answer) { Lib().mouseAnswer = answer; }

ImeContextState ImeGetContextState(HIMC context) {
  const Context* c = Find(context);
  if (!c) return {};
  // Filled by position, so the order must follow the fields of ImeContextState. The leading true
  // marks a context that exists; an unknown one gets the default state.
  return {true,         c->open,           c->conversion, c->modeA,   c->modeB,   c->composing, c->record.composition,
          c->candidate, c->candidatePlaced, c->halfFont,   c->fullFont};
}

// Leaves a running composition as it is, even when open is 0.
void ImeSetContextStateForTests(HIMC context, std::int32_t open, std::int32_t conversion, std::int32_t modeA,
                                std::int32_t modeB) {
  Context* c = Find(context);
  if (!c) return;
  c->open = open;
  c->conversion = conversion;
  c->modeA = modeA;
  c->modeB = modeB;
}

bool ImeCompose(HWND window, const std::u16string& text, const std::vector<std::uint8_t>& attributes,
                std::int32_t cursor) {
  const auto it = Lib().associations.find(window.id());
  Context* c = it == Lib().associations.end() ? nullptr : Find(it->second);
  if (!c || !IsWindow(window)) return false;
  // Taken before composing is set, so the start message goes out once per composition and later
  // calls send only the change.
  const bool starting = !c->composing;
  c->composing = true;
  c->record = {};
  c->record.composition = text;
  c->record.attributes = attributes;
  // One attribute per unit of text: for three units, {1} becomes {1, 0, 0} and longer lists are
  // cut. A cursor of 5 is brought back to 3.
  c->record.attributes.resize(text.size(), 0);
  c->record.cursor = std::clamp<std::int32_t>(cursor, 0, static_cast<std::int32_t>(text.size()));
  // The record is complete before the first message, as a handler may read it at once. Nothing
  // touches c after this point.
  if (starting) SendMessage(window, WM_IME_STARTCOMPOSITION, 0, 0);
  SendMessage(window, WM_IME_COMPOSITION, 0, static_cast<LPARAM>(GCS_COMPSTR | GCS_COMPATTR | GCS_CURSORPOS));
  return true;
}

// Hands over finished text while the rest may go on being composed. With left empty the
// composition ends; otherwise the record stays for further reads and no end message is sent.
bool ImeCommit(HWND window, const std::u16string& result, const std::u16string& left) {
  const auto it = Lib().associations.find(window.id());
  Context* c = it == Lib().associations.end() ? nullptr : Find(it->second);
  if (!c || !IsWindow(window)) return false;
  // Kept by value, since a handler may change the associations and leave the iterator dangling.
  const HIMC context = it->second;
  c->record = {};
  c->record.result = result;
  c->record.composition = left;
  c->record.attributes.assign(left.size(), 0);
  c->record.cursor = static_cast<std::int32_t>(left.size());
  c->composing = !left.empty();
  // The flags name what changed: the result alone, or the result with the new composition, its
  // attributes and cursor.
  std::uint32_t flags = GCS_RESULTSTR;
  if (!left.empty()) flags |= GCS_COMPSTR | GCS_COMPATTR | GCS_CURSORPOS;
  SendMessage(window, WM_IME_COMPOSITION, 0, static_cast<LPARAM>(flags));
  if (!left.empty()) return true;
  if (Context* still = Find(context)) still->record = {};
  SendMessage(window, WM_IME_ENDCOMPOSITION, 0, 0);
  return true;
}

// The message carries no flags. The handler learns of the request from specialCode and entryName
// in the record, which is cleared once the message returns.
bool ImeRequestAlbum(HWND window, const std::u16string& name) {
  const auto it = Lib().associations.find(window.id());
  Context* c = it == Lib().associations.end() ? nullptr : Find(it->second);
  if (!c || !IsWindow(window)) return false;
  const HIMC context = it->second;
  c->record = {};
  c->record.specialCode = kImeAlbumRequest;
  c->record.entryName = name;
  SendMessage(window, WM_IME_COMPOSITION, 0, 0);
  if (Context* still = Find(context)) still->record = {};
  return true;
}

// Drops contexts, associations, failures and log together. Handles start from 1 again, so ones
// kept from before must not be used.
void ImeResetForTests() { Lib() = Library{}; }

}  // namespace mavo::platform

namespace mavo::platform {

std::int32_t ImeGetCompositionFont(HIMC context, ImeCompositionFont& out) {
  Context* c = Enter(ime_ordinal::kGetCompositionFont, context);
  if (!c) return -1;
  out = c->font;
  return 0;
}

std::int32_t ImeSetCompositionFonts(HIMC context, const ImeCompositionFont& half, const ImeCompositionFont& full) {
  // Both fonts are stored whole, but only their escapements reach the log.
  Context* c = Enter(ime_ordinal::kSetCompositionFonts, context, {half.escapement, full.escapement});
  if (!c) return -1;
  c->halfFont = half;
  c->fullFont = full;
  return 0;
}

std::int32_t ImeGetCompositionMetrics(HIMC context, ImeCompositionMetrics& out) {
  Context* c = Enter(ime_ordinal::kGetCompositionMetrics, context);
  if (!c) return -1;
  out = c->metrics;
  return 0;
}

// The context only has to exist: the table is the same for all of them. Whatever out held is
// replaced.
std::int32_t ImeGetDisplayAttributes(HIMC context, std::vector<ImeAttributeDisplay>& out) {
  if (!Enter(ime_ordinal::kGetDisplayAttributes, context)) return -1;
  out.assign(std::begin(kDisplay), std::end(kDisplay));
  return 0;
}

// An unknown context is ignored, and the call isn't logged.
void ImeSetCompositionFontForTests(HIMC context, const ImeCompositionFont& font) {
  if (Context* c = Find(context)) c->font = font;
}

void ImeSetCompositionMetricsForTests(HIMC context, const ImeCompositionMetrics& metrics) {
  if (Context* c = Find(context)) c->metrics = metrics;
}

}  // namespace mavo::platform

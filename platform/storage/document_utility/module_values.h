#pragma once
// What both classes of the document-utility module read from their
// arguments and write into their answers (internal to the module).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::platform::docutil {

inline bool HasArg(const MacroArgFrame& args, std::uint32_t i) {
  if (i >= args.count) return false;
  const MacroValueRecord& value = *MacroStackSlot(MacroStack(), args.base + i);
  return MacroTypeOf(value.tag) != kMacroEmpty;
}

inline const MacroValueRecord& ArgValue(const MacroArgFrame& args, std::uint32_t i) {
  if (i >= args.count) MacroRaise(DISP_E_BADPARAMCOUNT);
  return *MacroStackSlot(MacroStack(), args.base + i);
}

inline std::u16string ArgText(const MacroArgFrame& args, std::uint32_t i) {
  const MacroValueRecord& value = ArgValue(args, i);
  MacroStringHandle h{kStringShared, nullptr};
  MacroRoutinesFor(value.tag).toString(value, h);
  std::u16string text = h.string ? std::u16string(h.string->Chars(), h.string->Length()) : std::u16string();
  if (h.state == kStringOwned) MacroFreeString(h.string);
  return text;
}

// A missing argument reads as fallback.
inline std::int32_t ArgLong(const MacroArgFrame& args, std::uint32_t i, std::int32_t fallback) {
  if (!HasArg(args, i)) return fallback;
  return MacroRoutinesFor(ArgValue(args, i).tag).toLong(ArgValue(args, i));
}

inline void SetText(MacroValueRecord& v, std::u16string_view text) {
  MacroString* s = MacroAllocString(static_cast<std::uint32_t>(text.size() + 1));
  for (std::size_t i = 0; i < text.size(); ++i) s->Chars()[i] = text[i];
  v.tag = kTagStringOwned;
  v.payload.words[1] = 0;
  v.payload.string = s;
}

inline void SetLong(MacroValueRecord& v, std::int32_t n) {
  v.tag = kTagLong;
  v.payload.words[1] = 0;
  v.payload.i32 = n;
}

inline void SetBool(MacroValueRecord& v, bool b) {
  v.tag = kTagBool;
  v.payload.words[1] = 0;
  v.payload.byte = b ? 1 : 0;
}

inline void NewArray(MacroValueRecord& v) {
  MacroSetEmpty(v);
  MacroMakeArray(v);
  v.tag = kTagArrayOwned;
}

inline void PutText(MacroValueRecord* slot, std::u16string_view text) {
  MacroValueRecord t;
  MacroSetEmpty(t);
  SetText(t, text);
  MacroResetValue(*slot);
  MacroMoveValue(*slot, t);
}

inline void PutLong(MacroValueRecord* slot, std::int32_t n) {
  MacroResetValue(*slot);
  SetLong(*slot, n);
}

inline void Answer(MacroValueRecord& result, MacroValueRecord& made) {
  MacroResetValue(result);
  MacroMoveValue(result, made);
}

inline void AnswerText(MacroValueRecord& result, std::u16string_view text) {
  MacroResetValue(result);
  SetText(result, text);
}

inline void AnswerLong(MacroValueRecord& result, std::int32_t n) {
  MacroResetValue(result);
  SetLong(result, n);
}

inline void AnswerBool(MacroValueRecord& result, bool b) {
  MacroResetValue(result);
  SetBool(result, b);
}

}  // namespace mavo::platform::docutil

#pragma once
// The program's handle on a runtime string: shared (state 1, never freed) or
// owned (state 2, freed through the runtime). A handle always has a string;
// the empty handle shares this module's static empty string.

#include <cstdint>
#include <string_view>

#include "platform/macro/macro_records.h"

namespace mavo::automation {

using platform::MacroString;

// This module's shared empty string: count 1, a NUL.
MacroString* SharedEmptyMacroString();
// CompareText over two views: below 0, 0 or above 0, in the same modes.
[[nodiscard]] int CompareTextViews(std::u16string_view a, std::u16string_view b, int mode);
// An owned copy of a NUL-terminated text with its terminator.
MacroString* NewMacroString(const char16_t* text);
// An owned string of the same count holding the same characters.
MacroString* CloneMacroString(const MacroString* source);

class MacroStringRef : public platform::MacroStringHandle {
 public:
  MacroStringRef() { InitEmpty(); }
  explicit MacroStringRef(const char16_t* text) { InitFromText(text); }
  MacroStringRef(const MacroStringRef& other) { InitFromString(other); }
  MacroStringRef& operator=(const MacroStringRef& other) { return AssignString(other); }
  ~MacroStringRef() { Release(); }

  void InitEmpty();
  void SetFromText(const char16_t* text);
  void InitFromText(const char16_t* text) { SetFromText(text); }
  void SetFromString(const MacroStringRef& other);
  void InitFromString(const MacroStringRef& other) { SetFromString(other); }
  void SetFromMacroString(const MacroString* source);
  void InitFromMacroString(const MacroString* source) { SetFromMacroString(source); }
  void ReplaceFromMacroString(const MacroString* source);
  // Frees an owned string; the handle falls back to shared.
  void Release();

  MacroStringRef& AssignText(const char16_t* text);
  void ReplaceText(const char16_t* text) { AssignText(text); }
  MacroStringRef& AssignString(const MacroStringRef& other);
  void ReplaceString(const MacroStringRef& other) { AssignString(other); }
  void AssignChar(char16_t c);
  // An owned string of count - 1 NUL characters (count from 1).
  void Allocate(std::uint32_t count);
  void FillRepeat(char16_t c, std::uint32_t n);
  void InitRepeat(char16_t c, std::uint32_t n) { FillRepeat(c, n); }

  const MacroString* GetString() const { return string; }
  const char16_t* GetText() const { return string->Chars(); }
  [[nodiscard]] std::uint32_t GetLength() const { return string->Length(); }
  char16_t GetAt(std::uint32_t i) const { return string->Chars()[i]; }

  void Mid(MacroStringRef& out, std::int32_t start, std::int32_t count) const;
  void Left(MacroStringRef& out, std::int32_t n) const;
  void Right(MacroStringRef& out, std::int32_t n) const;
  // Position at or after start, -1 when absent.
  [[nodiscard]] std::int32_t Find(const char16_t* text, std::int32_t start) const;
  [[nodiscard]] std::int32_t FindChar(char16_t c, std::int32_t start) const;
  // The character at index replaced, in a text of the handle's own (a shared
  // one is copied first); an index outside the text writes nothing (false).
  bool SetCharAt(std::int32_t index, char16_t c);

  // 0 when equal. Mode 0 compares exactly; mode 1 ignores the case of Latin
  // letters; mode 2 (names) also that of full-width Latin letters.
  [[nodiscard]] int CompareText(const char16_t* text, int mode) const;
  // 1 when equal (mode 0).
  [[nodiscard]] int EqualsText(const char16_t* text) const { return CompareText(text, 0) == 0 ? 1 : 0; }
  [[nodiscard]] int EqualsString(const MacroStringRef& other) const { return EqualsText(other.GetText()); }

  void CatText(const char16_t* text);
  MacroStringRef& AppendText(const char16_t* text);
  void CatString(const MacroStringRef& other);
  MacroStringRef& AppendString(const MacroStringRef& other);
  void AppendChars(const char16_t* chars, std::uint32_t n);
  void AppendChar(char16_t c);

 private:
  void SetOwnedChars(const char16_t* chars, std::uint32_t n);
};
static_assert(sizeof(MacroStringRef) == sizeof(platform::MacroStringHandle));

[[nodiscard]] int TextEqualsMacroStringRef(const char16_t* text, const MacroStringRef& s);

}  // namespace mavo::automation

#include "editor-control/automation/macro_string_ref.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/macro/macro_runtime.h"

namespace mavo::automation {

using namespace platform;

namespace {
StaticMacroString<0> g_sharedEmpty{{1}, {0}};

std::uint32_t TextLength(const char16_t* text) {
  return text ? std::uint32_t(std::u16string_view(text).size()) : 0;
}

char16_t FoldLatin(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 0x20) : c; }
// Names typed on a Japanese keyboard come in either width.
char16_t FoldLatinAnyWidth(char16_t c) {
  return (c >= u'\uFF41' && c <= u'\uFF5A') ? char16_t(c - 0x20) : FoldLatin(c);
}
char16_t FoldForMode(char16_t c, int mode) {
  if (mode == 1) return FoldLatin(c);
  if (mode == 2) return FoldLatinAnyWidth(c);
  return c;
}
}  // namespace

int CompareTextViews(std::u16string_view a, std::u16string_view b, int mode) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t x = FoldForMode(a[i], mode);
    const char16_t y = FoldForMode(b[i], mode);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

MacroString* SharedEmptyMacroString() { return &g_sharedEmpty.head; }

MacroString* NewMacroString(const char16_t* text) {
  const std::uint32_t n = TextLength(text);
  MacroString* s = MacroAllocString(n + 1);
  if (n) std::memcpy(s->Chars(), text, std::size_t(n) * 2);
  return s;
}

MacroString* CloneMacroString(const MacroString* source) {
  MacroString* s = MacroAllocString(source->count);
  std::memcpy(s->Chars(), source->Chars(), std::size_t(source->count) * 2);
  return s;
}

void MacroStringRef::InitEmpty() {
  state = kStringShared;
  string = SharedEmptyMacroString();
}

void MacroStringRef::SetFromText(const char16_t* text) {
  if (!text || !*text) {
    InitEmpty();
    return;
  }
  string = NewMacroString(text);
  state = kStringOwned;
}

void MacroStringRef::SetFromString(const MacroStringRef& other) {
  if (other.state != kStringOwned) {
    state = kStringShared;
    string = other.string;
    return;
  }
  string = CloneMacroString(other.string);
  state = kStringOwned;
}

void MacroStringRef::SetFromMacroString(const MacroString* source) {
  if (!source || source->count <= 1) {
    InitEmpty();
    return;
  }
  string = CloneMacroString(source);
  state = kStringOwned;
}

void MacroStringRef::ReplaceFromMacroString(const MacroString* source) {
  Release();
  SetFromMacroString(source);
}

void MacroStringRef::Release() {
  if (state != kStringOwned) return;
  MacroFreeString(string);
  // The pointer is left for the next setter; it must not be read meanwhile.
  state = kStringShared;
  string = SharedEmptyMacroString();
}

MacroStringRef& MacroStringRef::AssignText(const char16_t* text) {
  if (state == kStringOwned && text && text >= string->Chars() && text < string->Chars() + string->count) {
    MacroStringRef copy(text);  // text lies inside our own string
    return AssignString(copy);
  }
  Release();
  SetFromText(text);
  return *this;
}

MacroStringRef& MacroStringRef::AssignString(const MacroStringRef& other) {
  if (&other == this) return *this;
  Release();
  SetFromString(other);
  return *this;
}

void MacroStringRef::SetOwnedChars(const char16_t* chars, std::uint32_t n) {
  MacroString* s = MacroAllocString(n + 1);
  if (n) std::memcpy(s->Chars(), chars, std::size_t(n) * 2);
  Release();
  string = s;
  state = kStringOwned;
}

void MacroStringRef::AssignChar(char16_t c) { SetOwnedChars(&c, 1); }

void MacroStringRef::Allocate(std::uint32_t count) {
  MacroString* s = MacroAllocString(count);
  Release();
  string = s;
  state = kStringOwned;
}

void MacroStringRef::FillRepeat(char16_t c, std::uint32_t n) {
  MacroString* s = MacroAllocString(n + 1);
  std::fill_n(s->Chars(), n, c);
  Release();
  string = s;
  state = kStringOwned;
}

void MacroStringRef::Mid(MacroStringRef& out, std::int32_t start, std::int32_t count) const {
  const std::int64_t len = GetLength();
  if (start < 0) start = 0;
  if (start >= len || count <= 0) {
    out.Release();
    out.InitEmpty();
    return;
  }
  const std::int64_t n = std::min<std::int64_t>(count, len - start);
  out.SetOwnedChars(GetText() + start, std::uint32_t(n));
}

void MacroStringRef::Left(MacroStringRef& out, std::int32_t n) const { Mid(out, 0, n); }

void MacroStringRef::Right(MacroStringRef& out, std::int32_t n) const {
  const std::int32_t len = std::int32_t(GetLength());
  n = std::clamp(n, 0, len);
  Mid(out, len - n, n);
}

std::int32_t MacroStringRef::Find(const char16_t* text, std::int32_t start) const {
  if (start < 0) start = 0;
  if (std::uint32_t(start) > GetLength()) return -1;
  std::u16string_view hay(GetText(), GetLength());
  auto pos = hay.find(std::u16string_view(text ? text : u""), std::size_t(start));
  return pos == std::u16string_view::npos ? -1 : std::int32_t(pos);
}

bool MacroStringRef::SetCharAt(std::int32_t index, char16_t c) {
  if (index < 0 || std::uint32_t(index) >= GetLength()) return false;
  if (state != platform::kStringOwned) SetOwnedChars(GetText(), GetLength());
  string->Chars()[index] = c;
  return true;
}

std::int32_t MacroStringRef::FindChar(char16_t c, std::int32_t start) const {
  if (start < 0) start = 0;
  std::u16string_view hay(GetText(), GetLength());
  auto pos = hay.find(c, std::size_t(start));
  return pos == std::u16string_view::npos ? -1 : std::int32_t(pos);
}

int MacroStringRef::CompareText(const char16_t* text, int mode) const {
  return CompareTextViews(std::u16string_view(GetText(), GetLength()), std::u16string_view(text ? text : u""), mode);
}

void MacroStringRef::CatText(const char16_t* text) { MacroAppendText(*this, text); }

MacroStringRef& MacroStringRef::AppendText(const char16_t* text) {
  CatText(text);
  return *this;
}

void MacroStringRef::CatString(const MacroStringRef& other) { MacroAppendString(*this, other); }

MacroStringRef& MacroStringRef::AppendString(const MacroStringRef& other) {
  CatString(other);
  return *this;
}

void MacroStringRef::AppendChars(const char16_t* chars, std::uint32_t n) { MacroAppendChars(*this, chars, n); }

void MacroStringRef::AppendChar(char16_t c) {
  if (state != kStringOwned) {
    MacroString* copy = CloneMacroString(string);
    state = kStringOwned;
    string = copy;
  }
  const std::uint32_t len = GetLength();
  string = MacroReallocString(string, len + 2);
  string->Chars()[len] = c;
}

int TextEqualsMacroStringRef(const char16_t* text, const MacroStringRef& s) { return s.EqualsText(text); }

}  // namespace mavo::automation

#include "platform/macro/macro_value_form.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/macro/macro_runtime.h"

namespace mavo::platform {
namespace {

constexpr std::uint8_t kMagic[4] = {'M', 'V', 'A', 'L'};
constexpr std::uint16_t kFormVersion = 1;
// A chain of references longer than this is no value a document can keep.
constexpr int kMostReferenceSteps = 16;

void PutU16(std::uint8_t* at, std::uint16_t v) {
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}
void PutU32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint16_t U16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }
std::uint32_t U32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
         (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

const MacroValueRecord* Target(const MacroValueRecord& value) {
  const MacroValueRecord* v = &value;
  for (int i = 0; v && MacroTypeOf(v->tag) == kMacroReference; ++i) {
    if (i == kMostReferenceSteps) return nullptr;
    v = v->payload.ref.target;
  }
  return v;
}

// The body of a value of the type; false for types without a form.
bool Body(const MacroValueRecord& v, std::vector<std::uint8_t>& body) {
  switch (MacroTypeOf(v.tag)) {
    case kMacroBool:
    case kMacroShort: body.resize(2), PutU16(body.data(), static_cast<std::uint16_t>(v.payload.i16)); return true;
    case kMacroByte: body.assign(1, v.payload.byte); return true;
    case kMacroLong:
    case kMacroDate:
    case kMacroTime: body.resize(4), PutU32(body.data(), static_cast<std::uint32_t>(v.payload.i32)); return true;
    case kMacroDouble: {
      std::uint64_t bits = 0;
      std::memcpy(&bits, &v.payload.f64, sizeof bits);
      body.resize(8);
      PutU32(body.data(), static_cast<std::uint32_t>(bits));
      PutU32(body.data() + 4, static_cast<std::uint32_t>(bits >> 32));
      return true;
    }
    case kMacroString: {
      const MacroString* s = v.payload.string;
      const std::uint32_t n = s ? s->Length() : 0;
      body.resize(std::size_t(n) * 2);
      for (std::uint32_t i = 0; i < n; ++i) PutU16(body.data() + 2 * i, s->Chars()[i]);
      return true;
    }
    default: return false;
  }
}

}  // namespace

std::int64_t SerialiseValue(std::uint8_t* buffer, const MacroValueRecord& value, std::size_t size) {
  const MacroValueRecord* v = Target(value);
  if (!v) return -1;
  if (MacroTypeOf(v->tag) == kMacroEmpty) return 0;
  std::vector<std::uint8_t> body;
  try {
    if (!Body(*v, body)) return -1;
  } catch (const std::bad_alloc&) {
    return -1;
  }
  const std::size_t length = kMacroValueFormHead + body.size();
  if (!buffer) return static_cast<std::int64_t>(length);
  if (size < length) return -1;
  std::memcpy(buffer, kMagic, sizeof kMagic);
  PutU16(buffer + 4, kFormVersion);
  PutU16(buffer + 6, static_cast<std::uint16_t>(MacroTypeOf(v->tag)));
  PutU32(buffer + 8, static_cast<std::uint32_t>(body.size()));
  PutU32(buffer + 12, 0);
  if (!body.empty()) std::memcpy(buffer + kMacroValueFormHead, body.data(), body.size());
  return static_cast<std::int64_t>(length);
}

bool DeserialiseValue(MacroValueRecord& out, std::span<const std::uint8_t> bytes) {
  out = MacroValueRecord{kTagEmpty, 0, {}};
  if (bytes.empty()) return true;
  if (bytes.size() < kMacroValueFormHead || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 ||
      U16(bytes.data() + 4) != kFormVersion) {
    return false;
  }
  const std::uint16_t type = U16(bytes.data() + 6);
  const std::uint32_t n = U32(bytes.data() + 8);
  // Bytes past the body are a document's spare payload; a body past the end is damage.
  if (n > bytes.size() - kMacroValueFormHead) return false;
  const std::uint8_t* body = bytes.data() + kMacroValueFormHead;
  auto fixed = [&](std::uint32_t want) { return n == want; };
  switch (type) {
    case kMacroBool:
    case kMacroShort:
      if (!fixed(2)) return false;
      out.tag = type == kMacroBool ? kTagBool : kTagShort;
      out.payload.i16 = static_cast<std::int16_t>(U16(body));
      return true;
    case kMacroByte:
      if (!fixed(1)) return false;
      out.tag = kTagByte;
      out.payload.byte = body[0];
      return true;
    case kMacroLong:
    case kMacroDate:
    case kMacroTime:
      if (!fixed(4)) return false;
      out.tag = type == kMacroLong ? kTagLong : type == kMacroDate ? kTagDate : kTagTime;
      out.payload.i32 = static_cast<std::int32_t>(U32(body));
      return true;
    case kMacroDouble: {
      if (!fixed(8)) return false;
      const std::uint64_t bits = U32(body) | (static_cast<std::uint64_t>(U32(body + 4)) << 32);
      out.tag = kTagDouble;
      std::memcpy(&out.payload.f64, &bits, sizeof bits);
      return true;
    }
    case kMacroString: {
      if (n % 2 != 0) return false;
      const std::uint32_t count = n / 2 + 1;
      MacroString* s = nullptr;
      try {
        s = MacroAllocString(count);
      } catch (const MacroRuntimeError&) {
        return false;
      } catch (const std::bad_alloc&) {
        return false;
      }
      for (std::uint32_t i = 0; i + 1 < count; ++i) s->Chars()[i] = U16(body + 2 * i);
      out.tag = kTagStringOwned;
      out.payload.string = s;
      return true;
    }
    default: return false;
  }
}

}  // namespace mavo::platform

#pragma once
// The records that cross between the macro runtime and the code it calls: the
// tagged value, the counted string, the string and data-block handles, the
// argument frame and the error context. Field order and values are fixed; where
// a record holds a pointer it holds a native one.

#include <cstdint>

namespace mavo::platform {

class IUvraObject;
class IUnknown;
class MacroArrayBlock;
class MacroDataBlock;

// Type codes, the low five bits of a tag.
enum MacroType : std::uint32_t {
  kMacroEmpty = 1,
  kMacroBool = 2,
  kMacroByte = 3,
  kMacroShort = 4,
  kMacroLong = 5,
  kMacroDouble = 7,
  // Day, month and a 16-bit year from the low byte up.
  kMacroDate = 10,
  // Hundredths, then second, minute and hour, each plus 1, from the low byte up.
  kMacroTime = 11,
  kMacroString = 14,
  kMacroDataBlock = 15,
  kMacroObject = 16,
  kMacroArray = 19,
  kMacroReference = 22,
  kMacroEnumerator = 23,
};

// Tag bits.
constexpr std::uint32_t kTagTypeMask = 0x1F;
constexpr std::uint32_t kTagEnumeratorInterface = 0x20000;
constexpr std::uint32_t kTagFurtherInterface = 0x40000;
constexpr std::uint32_t kTagObjectInterface = 0x80000;
constexpr std::uint32_t kTagRefersToValue = 0x200000;
constexpr std::uint32_t kTagCheckMask = 0x3C0000;
constexpr std::uint32_t kTagCheckObjectsMask = 0x300000;
constexpr std::uint32_t kTagInline = 0x400000;
constexpr std::uint32_t kTagBlock = 0x800000;
constexpr std::uint32_t kTagBorrowed = 0x40000000;
constexpr std::uint32_t kTagOwned = 0x80000000;
// A view keeps the tag without the owned bit.
constexpr std::uint32_t kTagViewMask = 0x70FFFFFF;
// tag & kTagIndirectMask == kTagBlock: an indirect view, resolved before use.
constexpr std::uint32_t kTagIndirectMask = 0xC0800000;

// Complete tags.
constexpr std::uint32_t kTagEmpty = 0x400001;
constexpr std::uint32_t kTagBool = 0x400002;
constexpr std::uint32_t kTagByte = 0x400003;
constexpr std::uint32_t kTagShort = 0x400004;
constexpr std::uint32_t kTagLong = 0x400005;
constexpr std::uint32_t kTagDouble = 0x400007;
constexpr std::uint32_t kTagDate = 0x40000A;
constexpr std::uint32_t kTagTime = 0x40000B;
constexpr std::uint32_t kTagStringShared = 0x4080000E;
constexpr std::uint32_t kTagStringOwned = 0x8080000E;
constexpr std::uint32_t kTagDataBlockShared = 0x4080000F;
constexpr std::uint32_t kTagDataBlockOwned = 0x8080000F;
constexpr std::uint32_t kTagObjectKind = 0x880010;
constexpr std::uint32_t kTagObjectOwned = 0x80880010;
constexpr std::uint32_t kTagArrayOwned = 0x80800013;
constexpr std::uint32_t kTagReference = 0x40A00016;
constexpr std::uint32_t kTagEnumeratorOwned = 0x80820017;

[[nodiscard]] constexpr std::uint32_t MacroTypeOf(std::uint32_t tag) { return tag & kTagTypeMask; }

// Counted UTF-16 string, one allocation: count = characters + 1, then the
// characters, then a NUL.
struct MacroString {
  std::uint32_t count;

  char16_t* Chars() { return reinterpret_cast<char16_t*>(this + 1); }
  const char16_t* Chars() const { return reinterpret_cast<const char16_t*>(this + 1); }
  [[nodiscard]] std::uint32_t Length() const { return count - 1; }

  // 0 when equal to the NUL-terminated text, terminators included.
  [[nodiscard]] int CompareWithText(const char16_t* text) const;
  // 0 when the first Length() characters of this and of other are equal.
  [[nodiscard]] int CompareCounted(const MacroString& other) const;
};
static_assert(sizeof(MacroString) == 4);

// A static MacroString with room for its characters and the NUL.
template <unsigned N>
struct StaticMacroString {
  MacroString head;
  char16_t chars[N + 1];
};

// The tagged value. 24 bytes: tag, a word the program does not use, payload.
struct MacroValueRecord {
  struct DataBlockPayload {
    std::uint32_t word;
    MacroDataBlock* block;  // at offset 8 of the payload on 64-bit (4 on 32-bit)
  };
  struct ReferencePayload {
    MacroValueRecord* target;  // words 0-1 of the payload on 64-bit
    std::uint32_t flags;       // bit 0 cleared when set
    std::uint32_t unused;
  };
  union Payload {
    std::uint8_t byte;
    std::int16_t i16;
    std::int32_t i32;
    double f64;
    MacroString* string;
    DataBlockPayload data;
    IUvraObject* object;
    IUnknown* unknown;
    MacroArrayBlock* array;
    ReferencePayload ref;
    std::uint64_t words[2];
  };

  std::uint32_t tag;
  std::uint32_t reserved;
  Payload payload;
};
static_assert(sizeof(MacroValueRecord) == 24);

// String handle: state 1 shared (never freed), 2 owned.
constexpr std::uint32_t kStringShared = 1;
constexpr std::uint32_t kStringOwned = 2;
struct MacroStringHandle {
  std::uint32_t state;
  MacroString* string;
};

// Data-block handle: state 1 shared, 2 owned; the word kept with the block.
struct MacroDataBlockHandle {
  std::uint32_t state;
  std::uint32_t word;
  MacroDataBlock* block;
};

// Argument frame on the value stack: slots base .. base + count - 1.
struct MacroArgFrame {
  std::uint32_t base;
  std::uint16_t count;
  std::uint16_t secondCount;
  std::uint32_t reserved;
};
static_assert(sizeof(MacroArgFrame) == 12);

// What an error raised now refers to: argument numbers count from 1, 0 none.
struct MacroErrorContext {
  std::uint32_t object;
  std::uint32_t argument;
};

}  // namespace mavo::platform

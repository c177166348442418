#pragma once
// The screen-settings commands' tables: the zoom codes the dialogs' choices
// stand for, in the setup objects and in the recorded statements, the
// magnification codes a zoom command records, and which dialog value each
// element of the screen-detail statement takes. Data only; the counts are
// checked by the tests.

#include <array>
#include <cstdint>

namespace mavo::mavolib::screen_tables {

// The recorded zoom code of a dialog's choice 1 .. n; a choice outside the
// table records nothing.
inline constexpr std::array<std::int32_t, 9> kDraftRecordedZoom{100, 7, 3, 2, 4, 1, 5, 6, 8};
inline constexpr std::array<std::int32_t, 18> kImageRecordedZoom{100, 17, 6, 5, 4, 3, 2, 1, 13,
                                                                 14,  15, 7, 8, 9, 10, 11, 12, 16};

// A "ZoomSpecial" code the magnification command writes, and the code and
// percentage its statement records (a percentage of 0 is the setup's zoom);
// a code of no row records kOtherCode with the setup's zoom.
struct MagnificationRow {
  std::int32_t code;
  std::int32_t recorded;
  std::int32_t percent;
};
inline constexpr std::int32_t kZoomOfSetup = 0;
inline constexpr std::int32_t kOtherCode = 100;

// The draft screen.
inline constexpr std::array<MagnificationRow, 8> kDraftMagnification{{
    {1, 8, 100},
    {3, 7, kZoomOfSetup},
    {101, 3, 100},
    {102, 2, 100},
    {103, 4, 100},
    {104, 1, 100},
    {105, 5, 100},
    {106, 6, 100},
}};
// The page-image and print-image screens.
inline constexpr std::array<MagnificationRow, 17> kImageMagnification{{
    {1, 7, 100},     {2, 8, 100},     {3, 9, 100},     {4, 10, 100},   {5, 11, 100},
    {6, 12, 100},    {7, 16, 100},    {9, 17, kZoomOfSetup},           {100, 6, 100},
    {101, 5, 100},   {102, 4, 100},   {103, 3, 100},   {104, 2, 100},  {105, 1, 100},
    {106, 13, 100},  {107, 14, 100},  {108, 15, 100},
}};

// The screen-detail statement (command 253): element, the block that must
// have been applied, what it takes of which dialog value, and when.
enum class Block : std::uint8_t { kAny, kDraft, kImage, kPrint };
enum class Source : std::uint8_t {
  kValue,         // v[n]
  kColourText,    // v[n] written as "R..G..B.."
  kScreenType,    // v[n] with 1 and 2 swapped
  kDraftZoom,     // v[n] by the draft zoom table
  kImageZoom,     // v[n] by the image and print zoom table
  kZero,          // 0
};
enum class When : std::uint8_t {
  kAlways,
  kValueIsOne,       // v[a] is 1
  kValueIsZero,      // v[a] is 0
  kElementIs100,     // element a was set to 100
  kEitherNonZero,    // v[a] or v[b] is not 0
};
struct RecordedElement {
  std::int32_t element;
  Block block;
  Source source;
  std::int32_t value;
  When when;
  std::int32_t a;
  std::int32_t b;
};

inline constexpr std::int32_t kScreenDetailElements = 54;

inline constexpr std::array<RecordedElement, kScreenDetailElements> kScreenDetailRecording{{
    {1, Block::kAny, Source::kScreenType, 1, When::kAlways, 0, 0},
    {2, Block::kAny, Source::kValue, 2, When::kAlways, 0, 0},
    {3, Block::kAny, Source::kValue, 3, When::kAlways, 0, 0},
    {4, Block::kAny, Source::kValue, 10, When::kAlways, 0, 0},
    {5, Block::kAny, Source::kValue, 11, When::kAlways, 0, 0},
    {6, Block::kAny, Source::kValue, 7, When::kAlways, 0, 0},
    {7, Block::kAny, Source::kValue, 4, When::kAlways, 0, 0},
    {8, Block::kAny, Source::kValue, 5, When::kAlways, 0, 0},
    {9, Block::kAny, Source::kValue, 6, When::kAlways, 0, 0},
    {10, Block::kAny, Source::kValue, 8, When::kAlways, 0, 0},
    {11, Block::kAny, Source::kValue, 9, When::kAlways, 0, 0},
    {12, Block::kDraft, Source::kDraftZoom, 13, When::kAlways, 0, 0},
    {13, Block::kDraft, Source::kValue, 45, When::kElementIs100, 12, 0},
    {14, Block::kDraft, Source::kValue, 21, When::kAlways, 0, 0},
    {15, Block::kDraft, Source::kValue, 23, When::kAlways, 0, 0},
    {16, Block::kDraft, Source::kValue, 26, When::kAlways, 0, 0},
    {17, Block::kDraft, Source::kValue, 27, When::kValueIsOne, 26, 0},
    {18, Block::kDraft, Source::kValue, 24, When::kAlways, 0, 0},
    {19, Block::kDraft, Source::kColourText, 25, When::kValueIsOne, 24, 0},
    {20, Block::kDraft, Source::kValue, 18, When::kAlways, 0, 0},
    {21, Block::kDraft, Source::kValue, 19, When::kValueIsOne, 18, 0},
    {22, Block::kDraft, Source::kValue, 22, When::kAlways, 0, 0},
    {23, Block::kDraft, Source::kValue, 44, When::kAlways, 0, 0},
    {24, Block::kDraft, Source::kValue, 20, When::kAlways, 0, 0},
    {25, Block::kDraft, Source::kValue, 46, When::kAlways, 0, 0},
    {26, Block::kDraft, Source::kValue, 14, When::kAlways, 0, 0},
    {27, Block::kDraft, Source::kColourText, 15, When::kValueIsZero, 14, 0},
    {28, Block::kDraft, Source::kValue, 16, When::kAlways, 0, 0},
    {29, Block::kDraft, Source::kColourText, 17, When::kValueIsZero, 16, 0},
    {30, Block::kImage, Source::kImageZoom, 29, When::kAlways, 0, 0},
    {31, Block::kImage, Source::kValue, 30, When::kElementIs100, 30, 0},
    {32, Block::kImage, Source::kValue, 43, When::kAlways, 0, 0},
    {33, Block::kImage, Source::kValue, 47, When::kValueIsOne, 43, 0},
    {34, Block::kImage, Source::kValue, 40, When::kAlways, 0, 0},
    {35, Block::kImage, Source::kValue, 41, When::kValueIsOne, 40, 0},
    {36, Block::kImage, Source::kColourText, 42, When::kValueIsOne, 40, 0},
    {37, Block::kImage, Source::kValue, 48, When::kAlways, 0, 0},
    {38, Block::kImage, Source::kColourText, 49, When::kValueIsOne, 48, 0},
    {39, Block::kImage, Source::kValue, 37, When::kAlways, 0, 0},
    {40, Block::kImage, Source::kValue, 38, When::kAlways, 0, 0},
    {41, Block::kImage, Source::kValue, 39, When::kEitherNonZero, 37, 38},
    {42, Block::kImage, Source::kValue, 35, When::kAlways, 0, 0},
    {43, Block::kImage, Source::kValue, 36, When::kAlways, 0, 0},
    {44, Block::kImage, Source::kValue, 31, When::kAlways, 0, 0},
    {45, Block::kImage, Source::kColourText, 32, When::kValueIsZero, 31, 0},
    {46, Block::kImage, Source::kValue, 33, When::kAlways, 0, 0},
    {47, Block::kImage, Source::kColourText, 34, When::kValueIsZero, 33, 0},
    {48, Block::kPrint, Source::kImageZoom, 55, When::kAlways, 0, 0},
    {49, Block::kPrint, Source::kValue, 56, When::kElementIs100, 48, 0},
    {50, Block::kPrint, Source::kValue, 59, When::kAlways, 0, 0},
    {51, Block::kPrint, Source::kValue, 58, When::kAlways, 0, 0},
    {52, Block::kPrint, Source::kValue, 57, When::kAlways, 0, 0},
    {53, Block::kPrint, Source::kValue, 60, When::kEitherNonZero, 58, 57},
    {54, Block::kAny, Source::kZero, 0, When::kAlways, 0, 0},
}};

}  // namespace mavo::mavolib::screen_tables

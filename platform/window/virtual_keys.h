/*
 * Defines the key codes as 16-bit compile-time constants inside mavo::platform, with the values
 * Windows uses. The constants have internal linkage, so several sources can include them without
 * clashing at link time. Windows SDK headers define many of the same names as macros, which would
 * replace them here and break these declarations if included first.
 */
#pragma once
// Virtual-key codes: the values key messages, key states and accelerator
// tables carry. Letters and digits are their upper-case character codes.

#include <cstdint>

namespace mavo::platform {

// Mouse buttons share the number range with the keys.
constexpr std::uint16_t VK_LBUTTON = 0x01;
constexpr std::uint16_t VK_RBUTTON = 0x02;
constexpr std::uint16_t VK_CANCEL = 0x03;  // Ctrl+Break
constexpr std::uint16_t VK_MBUTTON = 0x04;
constexpr std::uint16_t VK_BACK = 0x08;
constexpr std::uint16_t VK_TAB = 0x09;
constexpr std::uint16_t VK_RETURN = 0x0D;
// Shift, Ctrl and Alt have one code each here, whichever side of the keyboard is pressed.
constexpr std::uint16_t VK_SHIFT = 0x10;
constexpr std::uint16_t VK_CONTROL = 0x11;
constexpr std::uint16_t VK_MENU = 0x12;  // Alt
constexpr std::uint16_t VK_PAUSE = 0x13;
constexpr std::uint16_t VK_CAPITAL = 0x14;
constexpr std::uint16_t VK_KANA = 0x15;
constexpr std::uint16_t VK_KANJI = 0x19;
constexpr std::uint16_t VK_ESCAPE = 0x1B;
constexpr std::uint16_t VK_CONVERT = 0x1C;
constexpr std::uint16_t VK_NONCONVERT = 0x1D;
constexpr std::uint16_t VK_SPACE = 0x20;
constexpr std::uint16_t VK_PRIOR = 0x21;  // Page Up
constexpr std::uint16_t VK_NEXT = 0x22;   // Page Down
constexpr std::uint16_t VK_END = 0x23;
constexpr std::uint16_t VK_HOME = 0x24;
constexpr std::uint16_t VK_LEFT = 0x25;
constexpr std::uint16_t VK_UP = 0x26;
constexpr std::uint16_t VK_RIGHT = 0x27;
constexpr std::uint16_t VK_DOWN = 0x28;
constexpr std::uint16_t VK_INSERT = 0x2D;
constexpr std::uint16_t VK_DELETE = 0x2E;
constexpr std::uint16_t VK_HELP = 0x2F;

// The digits are contiguous, so digit n is VK_0 + n: 7 gives 0x37, the character '7'.
constexpr std::uint16_t VK_0 = 0x30;
constexpr std::uint16_t VK_1 = 0x31;
constexpr std::uint16_t VK_2 = 0x32;
constexpr std::uint16_t VK_3 = 0x33;
constexpr std::uint16_t VK_4 = 0x34;
constexpr std::uint16_t VK_5 = 0x35;
constexpr std::uint16_t VK_6 = 0x36;
constexpr std::uint16_t VK_7 = 0x37;
constexpr std::uint16_t VK_8 = 0x38;
constexpr std::uint16_t VK_9 = 0x39;
// Only upper-case characters work as codes: 'a' is 0x61, which falls in the numeric keypad range,
// and 'p' is 0x70, the same as VK_F1.
constexpr std::uint16_t VK_A = 0x41;
constexpr std::uint16_t VK_B = 0x42;
constexpr std::uint16_t VK_C = 0x43;
constexpr std::uint16_t VK_D = 0x44;
constexpr std::uint16_t VK_E = 0x45;
constexpr std::uint16_t VK_F = 0x46;
constexpr std::uint16_t VK_G = 0x47;
constexpr std::uint16_t VK_H = 0x48;
constexpr std::uint16_t VK_I = 0x49;
constexpr std::uint16_t VK_J = 0x4A;
constexpr std::uint16_t VK_K = 0x4B;
constexpr std::uint16_t VK_L = 0x4C;
constexpr std::uint16_t VK_M = 0x4D;
constexpr std::uint16_t VK_N = 0x4E;
constexpr std::uint16_t VK_O = 0x4F;
constexpr std::uint16_t VK_P = 0x50;
constexpr std::uint16_t VK_Q = 0x51;
constexpr std::uint16_t VK_R = 0x52;
constexpr std::uint16_t VK_S = 0x53;
constexpr std::uint16_t VK_T = 0x54;
constexpr std::uint16_t VK_U = 0x55;
constexpr std::uint16_t VK_V = 0x56;
constexpr std::uint16_t VK_W = 0x57;
constexpr std::uint16_t VK_X = 0x58;
constexpr std::uint16_t VK_Y = 0x59;
constexpr std::uint16_t VK_Z = 0x5A;

constexpr std::uint16_t VK_APPS = 0x5D;
// Just the two ends are named; keypad digit n is VK_NUMPAD0 + n, so 5 is 0x65.
constexpr std::uint16_t VK_NUMPAD0 = 0x60;
constexpr std::uint16_t VK_NUMPAD9 = 0x69;
// Function key n is VK_F1 + n - 1, so F5 is 0x74.
constexpr std::uint16_t VK_F1 = 0x70;
constexpr std::uint16_t VK_F2 = 0x71;
constexpr std::uint16_t VK_F3 = 0x72;
constexpr std::uint16_t VK_F4 = 0x73;
constexpr std::uint16_t VK_F5 = 0x74;
constexpr std::uint16_t VK_F6 = 0x75;
constexpr std::uint16_t VK_F7 = 0x76;
constexpr std::uint16_t VK_F8 = 0x77;
constexpr std::uint16_t VK_F9 = 0x78;
constexpr std::uint16_t VK_F10 = 0x79;
constexpr std::uint16_t VK_F11 = 0x7A;
constexpr std::uint16_t VK_F12 = 0x7B;

// Punctuation keys, named by position; on the Japanese layout OEM_1 is ':'
// and OEM_PLUS ';', OEM_4 '[' and OEM_6 ']'.
constexpr std::uint16_t VK_OEM_1 = 0xBA;
constexpr std::uint16_t VK_OEM_PLUS = 0xBB;
// Comma, minus and period keep their meaning across keyboard layouts, unlike the numbered OEM
// keys, whose character depends on the layout.
constexpr std::uint16_t VK_OEM_COMMA = 0xBC;
constexpr std::uint16_t VK_OEM_MINUS = 0xBD;
constexpr std::uint16_t VK_OEM_PERIOD = 0xBE;
constexpr std::uint16_t VK_OEM_2 = 0xBF;
constexpr std::uint16_t VK_OEM_3 = 0xC0;
constexpr std::uint16_t VK_OEM_4 = 0xDB;
constexpr std::uint16_t VK_OEM_5 = 0xDC;
constexpr std::uint16_t VK_OEM_6 = 0xDD;
constexpr std::uint16_t VK_OEM_7 = 0xDE;
constexpr std::uint16_t VK_OEM_8 = 0xDF;
constexpr std::uint16_t VK_OEM_102 = 0xE2;
// Stands in for the real key in a key message that the input method editor has taken, so it must
// not be treated as a typed key.
constexpr std::uint16_t VK_PROCESSKEY = 0xE5;
// The Japanese half-width and full-width keys.
constexpr std::uint16_t VK_OEM_AUTO = 0xF3;
constexpr std::uint16_t VK_OEM_ENLW = 0xF4;

}  // namespace mavo::platform

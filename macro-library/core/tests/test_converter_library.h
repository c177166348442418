#pragma once
// The plain test converter the external-converter tests load from the program
// folder (libmavotestconverter.so; libmavotestconverter0.so is the same file
// without its conversion entry). Its entry (export 10) answers by the source
// name's last extension: ".fail" then four hex digits answers that code and
// writes nothing; ".full" fills the whole output buffer without an end byte;
// any other name answers 0 and writes "<name>.omd <owner window>".

namespace mavo::mavolib::testconverter {

inline constexpr char kFileName[] = "libmavotestconverter.so";
inline constexpr char kWithoutEntryFileName[] = "libmavotestconverter0.so";
inline constexpr char kFailSuffix[] = ".fail";
inline constexpr char kFullSuffix[] = ".full";
inline constexpr int kOutputBuffer = 256;

}  // namespace mavo::mavolib::testconverter

#pragma once
// The names of the document's style streams: the style formats, the named
// page styles with their decoration texts, and the document page style's
// decoration texts. Written and read by the style table.

namespace mavo::ovmavo {

inline constexpr char kTextLayoutStyleStream[] = "TextLayoutStyle";
inline constexpr char kPageLayoutStyleStream[] = "PageLayoutStyle";
inline constexpr char kPageLayoutStyleHeaderStream[] = "PageLayoutStyleHeader";
inline constexpr char kHeaderStream[] = "Header";

// Which streams ReadStyleStreams and WriteStyleStreams take.
namespace style_streams {
inline constexpr int kAll = 0;
inline constexpr int kHeaderOnly = 1;
inline constexpr int kNone = 2;
inline constexpr int kPageStyles = 3;
inline constexpr int kStyleFormats = 4;
inline constexpr int kHeaderAndPageStyles = 5;

// Results of the part readers and writers.
inline constexpr int kOk = 1;
inline constexpr int kCannotCreate = -1;
inline constexpr int kDamaged = -2;
inline constexpr int kWriteFailed = -3;
inline constexpr int kNoMemory = -7;
}  // namespace style_streams

}  // namespace mavo::ovmavo

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

// For a document made from a file that keeps no page-number format (RTF): a
// "Header" holding only the format a new document takes from the settings,
// so that its pages are numbered as a new document's are. Nothing is written
// when that format is empty. kOk, or the code of the failed step.
[[nodiscard]] int WriteNewDocumentHeader(platform::Storage& storage);

}  // namespace mavo::ovmavo

#pragma once
// The DSF editor's part of the user interface's string table: the
// formatting functions a DSF may assign (ids 200 on), the default entity
// characters (300 on) and the editor's messages (8011-8019), written from
// tools/data/dsf_editor_strings.tsv.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mavo::sgml {

inline constexpr std::int32_t kCatalogueFirstId = 200;
inline constexpr std::int32_t kEntityDefaultsFirstId = 300;

// The editor's messages.
inline constexpr std::int32_t kMsgDtdErrorStop = 8011;
inline constexpr std::int32_t kMsgDtdErrorGoOn = 8012;
inline constexpr std::int32_t kMsgBadDoctype = 8013;
inline constexpr std::int32_t kMsgBadFileName = 8014;
inline constexpr std::int32_t kMsgFileNameTooLong = 8015;
inline constexpr std::int32_t kMsgOverwrite = 8016;
inline constexpr std::int32_t kMsgHeadingTaken = 8017;
inline constexpr std::int32_t kMsgFileNameRefused = 8018;
inline constexpr std::int32_t kMsgCannotWrite = 8019;

// The text of id; empty for an id the table lacks.
[[nodiscard]] std::u16string_view DsfEditorString(std::int32_t id);
[[nodiscard]] std::size_t DsfEditorStringCount();

}  // namespace mavo::sgml

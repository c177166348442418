#pragma once
// Checks and conversion of the merge files of the older versions: the work of
// the document members xovCheckV6MergeFilePassword, xovCheckV6MergeFile and
// xovConvertV6MergeFileToCSV. Each reads its arguments (missing ones count as
// empty) and writes its 32-bit result: 0 success, or a negative code.

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::ovmavo {

// Results.
inline constexpr int kV6MergeOk = 0;
inline constexpr int kV6MergeBadPath = -1;
inline constexpr int kV6MergePasswordRefused = -2;
inline constexpr int kV6MergeNotMergeFile = -4;
inline constexpr int kV6MergeTargetRefused = -5;
inline constexpr int kV6MergeMissing = -6;
inline constexpr int kV6MergeTargetFailed = -7;
inline constexpr int kV6MergeOtherFailure = -10;

// FullName: 1 protected by a password, 0 not (also when it cannot be opened).
void CheckV6MergeFilePassword(const automation::MacroArgList& args, automation::MacroValue& result);
// FullName, PassWord.
void CheckV6MergeFile(const automation::MacroArgList& args, automation::MacroValue& result);
// FullName, PassWord, TemporaryFullName.
void ConvertV6MergeFileToCSV(const automation::MacroArgList& args, automation::MacroValue& result);

}  // namespace mavo::ovmavo

#pragma once
// The dialogs that name a file used inside the document: the print merge's
// data file, a picture embedded through the picture control, and the
// selected picture's update. Each records itself while the recorder runs.

#include <cstdint>
#include <string>

#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

// Sets (or, with an empty name, clears) the merge data file: 0.
std::int32_t SetPrintMergeFile(const std::u16string& fileName, const std::u16string& password, std::int32_t format,
                               std::int32_t kind, std::int32_t count);
std::int32_t PrintMergeFromDialogData(const platform::MacroValueRecord& data);

struct PictureRequest {
  std::u16string picture;
  std::u16string clipFile;
  bool mstretch = false;
  bool transparent = false;
  std::int32_t type = 0;
  bool typeFlag = false;
  std::int32_t unit = 0;
  double size = 0;
  std::int32_t style = 0;
};
std::int32_t InsertPictureObject(const PictureRequest& request);
std::int32_t MakePictureFromDialogData(const platform::MacroValueRecord& data);
std::int32_t UpdatePictureObject(const PictureRequest& request);
std::int32_t UpdatePictureFromDialogData(const platform::MacroValueRecord& data);

// Binds EXECUTEDOCUMENTPRINTMERGE and EXECUTEPICTUREMAKE.
void BindMergePictureFunctions();

}  // namespace mavo::mavolib

/*
 * Gathers the editing commands' rooms behind three calls: one binds their macro functions, one
 * puts their state back for tests, and one lets go of the objects they hold. Each call only passes
 * on to the rooms, which keep their own state. A new room has to be entered in the first list, and
 * in the other two if it keeps state or holds objects.
 */
#include "macro-library/editcommands/edit_command_rooms.h"

#include "macro-library/editcommands/album_commands.h"
#include "macro-library/editcommands/clear_commands.h"
#include "macro-library/commandui/album_objects.h"
#include "macro-library/editcommands/contents_commands.h"
#include "macro-library/editcommands/designation_queries.h"
#include "macro-library/editcommands/designation_state.h"
#include "macro-library/editcommands/marked_text.h"
#include "macro-library/editcommands/partial_save_commands.h"
#include "macro-library/editcommands/paste_commands.h"
#include "macro-library/editcommands/point_designation.h"
#include "macro-library/editcommands/print_commands.h"
#include "macro-library/editcommands/range_designation.h"
#include "macro-library/editcommands/search_commands.h"
#include "macro-library/editcommands/search_history.h"
#include "macro-library/editcommands/search_marks.h"
#include "macro-library/editcommands/selection_restore.h"
#include "macro-library/editcommands/element_formats.h"
#include "macro-library/editcommands/footnote_commands.h"
#include "macro-library/editcommands/frame_commands.h"
#include "macro-library/editcommands/frame_setup_commands.h"
#include "macro-library/editcommands/object_commands.h"
#include "macro-library/editcommands/leader_commands.h"
#include "macro-library/editcommands/numbering_commands.h"
#include "macro-library/editcommands/variable_space_commands.h"
#include "macro-library/editcommands/width_designation.h"
#include "macro-library/editcommands/character_style_list.h"
#include "macro-library/editcommands/field_commands.h"
#include "macro-library/editcommands/field_dialog_chain.h"
#include "macro-library/editcommands/field_dialog_lists.h"
#include "macro-library/editcommands/keisen/keisen_access.h"
#include "macro-library/editcommands/keisen/keisen_commands.h"
#include "macro-library/editcommands/proofreading/proofreading_rooms.h"
#include "macro-library/editcommands/complete_startup.h"

namespace mavo::mavolib {

// A room left out here does not get its functions bound by this call, even though its code is
// linked in.
void BindEditCommandFunctions() {
  BindRangeDesignationFunctions();
  BindPointDesignationFunctions();
  BindDesignationQueryFunctions();
  BindMarkedTextFunctions();
  BindSelectionRestoreFunctions();
  BindClearCommandFunctions();
  BindPasteCommandFunctions();
  BindWidthDesignationFunctions();
  BindElementFormatFunctions();
  BindNumberingCommandFunctions();
  BindFootnoteCommandFunctions();
  BindLeaderCommandFunctions();
  BindVariableSpaceCommandFunctions();
  BindSearchMarkFunctions();
  BindSearchHistoryFunctions();
  BindSearchCommandFunctions();
  BindPrintCommandFunctions();
  BindPartialSaveCommandFunctions();
  BindContentsCommandFunctions();
  BindFrameSetupCommandFunctions();
  BindObjectCommandFunctions();
  BindAlbumCommandFunctions();
  BindFieldDialogChainFunctions();
  BindFieldCommandFunctions();
  BindFieldDialogListFunctions();
  BindCharacterStyleListFunctions();
  BindKeisenCommandFunctions();
  BindFrameCommandFunctions();
  BindProofreadingFunctions();
  BindCompleteStartup();
}

// Covers plain values as well as held objects, so that one test's designation, such as a leftover
// rangeCount, does not reach the next. Where a room is emptied by its Release function, the same
// function serves here and, for selected content, print arguments, album content and the document
// information list, at release too.
void ResetEditCommandsForTests() {
  ResetDesignationForTests();
  ResetPasteCommandsForTests();
  ReleaseSelectedContent();
  ResetWidthDesignationForTests();
  ResetElementFormatsForTests();
  ResetFootnoteCommandsForTests();
  ReleasePrintArguments();
  ResetPartialSaveForTests();
  ReleaseAlbumContent();
  ReleaseAlbumObject();
  ResetFieldChainForTests();
  ReleaseDocumentInfoList();
  ResetKeisenCommandsForTests();
  ResetFrameCommandsForTests();
  ResetProofreadingForTests();
}

// Lets go of held objects without putting the designation back to its start values. Width
// designation, partial save and proofreading have a narrower function here than the one used for
// tests. The designation's command type is not in this list; ReleaseDesignationValues empties it
// separately.
void ReleaseEditCommandObjects() {
  ReleaseSelectedContent();
  ReleaseWidthDesignationObjects();
  ReleasePrintArguments();
  ReleasePartialSaveObjects();
  ReleaseAlbumContent();
  ReleaseDocumentInfoList();
  ReleaseProofreadingRoomObjects();
}

}  // namespace mavo::mavolib

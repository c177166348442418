/*
 * Gathers the binding of the formatting commands into one call, so that the module needs to know a
 * single function instead of each room. It keeps no state and only passes control to the rooms,
 * one after another.
 */
#include "macro-library/formatcommands/format_command_rooms.h"

#include "macro-library/formatcommands/attribute_copy_commands.h"
#include "macro-library/formatcommands/attribute_dialog_commands.h"
#include "macro-library/formatcommands/cancel_commands.h"
#include "macro-library/formatcommands/char_attribute_conversion.h"
#include "macro-library/formatcommands/decoration_commands.h"
#include "macro-library/formatcommands/dialog_value_arrays.h"
#include "macro-library/formatcommands/evenly_spacing_commands.h"
#include "macro-library/formatcommands/attribute_icons.h"
#include "macro-library/formatcommands/bold_italic.h"
#include "macro-library/formatcommands/char_size_kinds.h"
#include "macro-library/formatcommands/font_boxes.h"
#include "macro-library/formatcommands/font_commands.h"
#include "macro-library/formatcommands/font_information.h"
#include "macro-library/formatcommands/input_attribute.h"
#include "macro-library/formatcommands/para_attribute_conversion.h"
#include "macro-library/formatcommands/value_dialog_commands.h"
#include "macro-library/formatcommands/column_commands.h"
#include "macro-library/formatcommands/style_format_commands.h"
#include "macro-library/formatcommands/whole_alignment.h"
#include "macro-library/formatcommands/other_style_settings.h"
#include "macro-library/formatcommands/style_cancel_commands.h"
#include "macro-library/formatcommands/ruby_commands.h"
#include "macro-library/formatcommands/string_conversion.h"
#include "macro-library/formatcommands/style_commands.h"
#include "macro-library/formatcommands/toolbox_style.h"
#include "macro-library/formatcommands/width_conversion.h"

namespace mavo::mavolib {

// A new room has to be added here as well as to the includes; until its binding function is
// called, its names are not bound through this path.
void BindFormatCommandFunctions() {
  BindDialogValueArrayFunctions();
  BindDecorationCommandFunctions();
  BindCancelCommandFunctions();
  // Binds the general FONTSIZE, which takes its kind from the script, and five names with a fixed
  // kind.
  BindFontCommandFunctions();
  BindWidthConversionFunctions();
  BindCharSizeKindFunctions();
  // Only names are bound here; the factory and the lists are not created until something asks for
  // a list.
  BindFontInformationFunctions();
  // Concerns the tool box's combos, which are handed their commit functions.
  BindFontBoxFunctions();
  BindBoldItalicFunctions();
  BindInputAttributeFunctions();
  BindAttributeIconFunctions();
  BindCharAttributeConversionFunctions();
  BindAttributeDialogCommandFunctions();
  BindParaAttributeConversionFunctions();
  BindValueDialogCommandFunctions();
  BindAttributeCopyFunctions();
  BindStyleFormatCommandFunctions();
  BindColumnCommandFunctions();
  BindWholeAlignmentFunctions();
  BindOtherStyleSettingsFunctions();
  BindStyleCancelFunctions();
  BindStringConversionFunctions();
  BindEvenlySpacingCommandFunctions();
  BindRubyCommandFunctions();
  BindStyleCommandFunctions();
  BindToolboxStyleFunctions();
}

}  // namespace mavo::mavolib

-- The main job's automation part: the editor control reached by name through
-- the macro runtime, as a host or a macro would.
print("key assignment", Control.KeyAssign)
Control.KeyAssign = 2
print("key assignment now", Control.KeyAssign)
print("function mode", Control.FunctionMode)
Control.NeutralMode = 1
print("neutral mode", Control.NeutralMode, "function mode", Control.FunctionMode)
Control.NeutralMode = 0
print("back to function mode", Control.FunctionMode)

-- On purpose: a name the control does not have is refused with an error that
-- names the member, which is what a macro sees.
local ok, err = pcall(function() return Control.NoSuchMember end)
print("a member the control lacks is refused, as meant:", not ok and "yes" or "no")
print("  the error a macro gets:", tostring(err))

-- The document and some of its child objects.
local doc = Control.Document
print("pane count", Control.Panes.Count, "first pane", Control.Panes:Item(1).Name)
local setup = doc.PageSetup
print("page setup", "characters per line", setup.__CharCount, "lines per page", setup.__LineCount)
print("style formats", doc.StyleFormats.Count, "undo count", doc.UndoCount)
print("editing disapproved", doc.DisapproveEditing)

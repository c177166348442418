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

local ok, err = pcall(function() return Control.NoSuchMember end)
print("unknown member refused:", not ok, tostring(err))

print("assign", Control.KeyAssign)
Control.KeyAssign = 2
print("assign", Control.KeyAssign)
print("mode", Control.FunctionMode)
Control.NeutralMode = 1
print("neutral", Control.NeutralMode, Control.FunctionMode)
Control.NeutralMode = 0
print("back", Control.FunctionMode)
Control.QuitType = 5
print("quit", Control.QuitType)
print("rured", Control.RuredMode, Control.xovRuredKeisenDrawing)
Control:Redraw()
Control:DisposeKeyEvent()

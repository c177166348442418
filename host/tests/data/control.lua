print(pcall(function() return Control.Visible end))
print(pcall(function() Control.Visible = true end))
print("last error", Control.LastError)
Control.MacroRecording = true
print("recording", Control.MacroRecording)
print("session", Control:EstablishSession(1))

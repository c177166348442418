print(pcall(function() return Control.Visible end))
print(pcall(function() Control.Visible = true end))

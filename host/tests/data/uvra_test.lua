local o = CreateObject("Mavo.UvraTest.1")
print(o.Name, o.Scale)
o.Name = "héllo"
print(o.Name)
local out = ByRef()
print(o:Add(2), o:Add(2, 3), o:Add(2, nil, out), out.Value)
print(o.Child.Value)
o.Child.Value = 42
print(o.Child.Value, o.Child == o.Child)
for v in o._NewEnum do print(v) end
local t = o.Items
print(t[1], t[2], t.three)
print(o:Echo({1, 2, x = {3}})[3], o:TypeOf(2^40), o:TypeOf(out))
print(pcall(function() return o.Nope end))
print(pcall(function() o.Scale = 40000 end))
print(pcall(function() return o:Add() end))
print(pcall(function() return o:Add("x") end))
print(o.LiveObjects)
print(pcall(function() return Control.Visible end))

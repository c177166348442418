-- Drives Mavo.UvraTest.1 by member name only and prints what comes back.

local function try(what, f)
  local ok, err = pcall(f)
  if ok then
    print(what, "no error")
  else
    print(what, string.format("0x%08X", err.code), err.member, err.argument)
  end
end

local t = CreateObject("Mavo.UvraTest.1")

-- Properties: get and put, with the runtime's conversions.
print("name", t.Name, "scale", t.Scale)
t.Name = "日本語 text"
print("name", t.Name, #t.Name)
t.Scale = "42"
print("scale", t.Scale, math.type(t.Scale))
t.Name = 7.5
print("name", t.Name)

-- A method with an optional argument and one by reference.
local out = ByRef(-1)
print("add", t:Add(2), t:Add(2, 3), t.Add(4, 5))
print("add", t:Add(2, nil, out), out.Value)
out.Value = "kept"
print("add", t:Add("3", 4), out.Value)

-- The kept child and fresh children.
local c = t.Child
c.Value = 31
print("child", t.Child.Value, t.Child == c, t:MakeChild() == c)
collectgarbage()  -- the made child had no holder left
print("live", t.LiveObjects)

-- Values both ways.
print("types", t:TypeOf(nil), t:TypeOf(true), t:TypeOf(5), t:TypeOf(2147483648), t:TypeOf(0.5), t:TypeOf("s"),
  t:TypeOf(c), t:TypeOf({}), t:TypeOf(out))
local e = t:Echo({ "a", { 1, 2 }, key = false })
print("echo", e[1], e[2][2], e.key, #e)
print("echo", t:Echo(nil), t:Echo(-2147483648), t:Echo(""), t:Echo(c) == c)
local items = t.Items
print("items", items[1], items[2], items.three, #items)
local walked = {}
for v in t._NewEnum do walked[#walked + 1] = tostring(v) end
print("enum", table.concat(walked, " "))

-- Errors carry the code, the member and the argument.
try("unknown", function() return t.Nope end)
try("unknown put", function() t.Nope = 1 end)
try("missing", function() return t:Add() end)
try("wrong type", function() return t:Add(1, "x") end)
try("overflow", function() t.Scale = 40000 end)
try("range", function() t.Scale = 0 end)
try("too big", function() return t:Add(2^40) end)
try("read-only", function() t.Items = 1 end)
try("no value", function() return t:Echo(print) end)
try("no form", function() return t:Echo({ [1.5] = 1 }) end)
try("not created", function() return CreateObject("Mavo.Nothing.1") end)
try("control", function() return Control.Visible end)
print("scale", t.Scale)

-- A closed object refuses every access.
do
  local closed <close> = t:MakeChild()
  closed.Value = 1
end
local kept
do
  local d <close> = t:MakeChild()
  kept = d
end
try("closed", function() return kept.Value end)
print("message", select(2, pcall(function() return t.Nope end)))

-- An error nobody catches ends the script.
t:Add(1, "y")
print("not reached")

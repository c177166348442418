-- Arguments a script can give that name nothing: an array whose only key is
-- negative or a name, and an empty file name.
local edit = Control.Document.Edit
for _, call in ipairs({
  {"IsExecutable", function(a) return edit:IsExecutable(a) end},
  {"WriteCalculateExpression", function(a) return edit:WriteCalculateExpression(a) end},
}) do
  for _, arg in ipairs({{[-5] = 1}, {name = 1}}) do
    local ok, message = pcall(call[2], arg)
    print(call[1], ok, (tostring(message):gsub("^.-: ", "")))
  end
end
print("IsExecutable", edit:IsExecutable({400}))

local doc = Control.Document
local path = os.tmpname()
os.remove(path)
path = path .. ".omd"
print("saveas", doc:SaveAs(path))
local file = io.open(path, "rb")
local before = file:read("a")
file:close()
doc.Edit:Insert("text that must not reach the file")
print("saveas empty", string.format("0x%08X 0x%08X", doc:SaveAs(""), doc:SaveCopyAs("")), doc.FullName == path)
file = io.open(path, "rb")
print("file kept", file:read("a") == before)
file:close()
os.remove(path)

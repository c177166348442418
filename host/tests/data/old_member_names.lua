-- Recorded edits of an older program called the typing members with a "Get"
-- before their names; the edit object offers no such member. The first call is
-- caught and shown, the second ends the script with its error.
doc = Control.Document
local e = doc.Edit
e:Insert("ab")
print(pcall(function() e:GetBackSpace(1) end))
e:BackSpace(1)
print("after", doc.UndoCount > 0)
e:GetBackSpace(1)
print("not reached")

-- FILE=in.omd OUT=out.omd mavo script load_and_save.lua: loads FILE as a user
-- opens it and, when the load took it, saves it to OUT as it stands.
local doc = Control.Document
local loaded = doc:Load(os.getenv("FILE"))
print(string.format("load 0x%08X", loaded))
if loaded < 0x01000000 then print("save", doc:SaveAs(os.getenv("OUT"))) end

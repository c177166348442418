-- The reference system project's repair of the dialogs' settings: a dialog
-- key that cannot be read starts again empty, the dialog's own values taking
-- their place at its next close.
local note = ...

local function repair(key)
  local ok = pcall(function() return Registry:OVRegGetAArrayBin(key) end)
  if not ok then Registry:OVRegSetAArrayBin(key, {[key] = {}}) end
end

function RepairRegDataD(key)
  note('RepairRegDataD ' .. key)
  repair(key)
end

function RepairRegDataD_COM(key)
  note('RepairRegDataD_COM ' .. key)
  repair(key)
end

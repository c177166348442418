-- The reference system project's defaults of the per-user system settings
-- and the printer paper list. A group that cannot be read is written anew
-- with its defaults where its values cannot be read; a readable group only
-- gets the defaults it lacks. A key this library has no defaults for is left
-- as it is.
local note = ...

local SYSTEM = '\\MAVO\\8.0\\USER\\System'
local PAPER = '\\COMMON\\Printer\\Paper'

local defaults, paper

local function history()
  local t = {Count = 4}
  for i = 1, 9 do t['Path' .. i] = '' end
  return t
end

local function image()
  return {MultiPageNumber = 1, HRuler = 1, VRuler = 1, BackColorType = 1, CharColorType = 1,
          OLEFrame = 1, AtlasFrame = 1, MarginArea = 0, MarginLine = 0, BetweenLine = 1}
end

function InitRegistryDefaultData()
  note('InitRegistryDefaultData')
  local groups = {
    ['\\General\\Operation'] = {KeyAssignment = 1, DisplayFunctionKey = 1, DisplayCharInformation = 1,
                                StopLineEdge = 0, FreeCursor = 0, RuredState = 0, RangeStartType = 0,
                                ExecutePointType = 0, DisplayESCMenu = 1},
    ['\\General\\File'] = {Key = '', MACRO = '', Menu = '', ToolBox = '', PageStyle = '', ParagraphStyle = '',
                           Album = '', Calculation = '', PrintStyle = '', TableStyle = ''},
    ['\\File\\Option'] = {AutoBackup = 0, AutoBackupInterval = 10, AutoBackupIdleTime = 3, AutoBackupConfirm = 1,
                          Backup = 1, FixedFolder = 0, FixedFolderName = ''},
    ['\\File\\History'] = history(),
    ['\\State'] = {WindowState = 0, Left = 0, Top = 0, Height = 480, Width = 640},
    ['\\Pane\\Common'] = {FullScreen = 0, VScrollBar = 1, HScrollBar = 1, ReturnMark = 1, EditMark = 1,
                          DisplayCharInfomation = 1},
    ['\\Pane\\Draft'] = {HRuler = 1, CommentLine = 1, PageDivide = 0, LineAttribute = 1, LineNumber = 0,
                         BetweenLine = 1, LinePitch = 0, FigureMark = 1},
    ['\\Pane\\Image'] = image(),
    ['\\Pane\\Print'] = image(),
    ['\\Pane\\Grid'] = {LCHInterval = 2, LCVInterval = 1, HSnapDivide = 4, VSnapDivide = 4, LCHSnapDivide = 1,
                        LCVSnapDivide = 1, SnapMode = 0, IsAdjustMargin = 1, Display = 0},
    ['\\Document\\EditSetup'] = {ReplaceSelected = 1, InputReference = 0},
    ['\\Document\\Undo'] = {Count = 100},
    ['\\Document\\Numbering'] = {},
    ['\\Document\\NumberingRefer'] = {},
    ['\\Document\\PageRefer'] = {},
    ['\\Document\\Footnote'] = {},
  }
  defaults = {}
  for suffix, values in pairs(groups) do defaults[(SYSTEM .. suffix):upper()] = values end
  paper = {[PAPER:upper()] = {A3 = '2970,4200', A4 = '2100,2970', A5 = '1480,2100',
                                            B4 = '2570,3640', B5 = '1820,2570', ['はがき'] = '1000,1480'}}
end

local function has(values, name)
  local wanted = name:upper()
  for k in pairs(values) do
    if type(k) == 'string' and k:upper() == wanted then return true end
  end
  return false
end

local function repair(key, tables)
  if not tables then error('InitRegistryDefaultData has not run') end
  local wanted = tables[key:upper()]
  if not wanted then return end
  local ok, answer = pcall(function() return Registry:OVRegGetAArrayBin(key) end)
  if not ok then
    -- The group is written anew: a value of ours that still reads keeps the
    -- user's setting, the rest take their defaults and the damage goes.
    local kept = {}
    for name, value in pairs(wanted) do
      local read, text = pcall(function() return Registry:OVRegGetString(key, name) end)
      if read and math.type(value) == 'integer' then
        kept[name] = math.tointeger(tonumber(text)) or value
      elseif read then
        kept[name] = text
      else
        kept[name] = value
      end
    end
    Registry:OVRegSetAArrayBin(key, {[key] = kept})
    return
  end
  local values = answer[key] or {}
  local missing, any = {}, false
  for name, value in pairs(wanted) do
    if not has(values, name) then
      missing[name] = value
      any = true
    end
  end
  if any then Registry:OVRegSetAArray(key, {[key] = missing}) end
end

function RepairRegDataS(key)
  note('RepairRegDataS ' .. key)
  repair(key, defaults)
end

function RepairRegDataSPaper(key)
  note('RepairRegDataSPaper ' .. key)
  repair(key, paper)
end

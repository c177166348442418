-- The reference system project's defaults of the chart settings: a chart
-- record that was never stored is stored with its defaults. A key this
-- library has no defaults for is left as it is.
local note = ...

local defaults = {
  ['\\Common\\Chart\\Attribute'] = function()
    return {DisplayBlanksAs = 1, DefaultColor = 1, FontReference = 0,
            KanjiFont = 'ＭＳ 明朝', AlphabetFont = 'Century'}
  end,
  ['\\Common\\Chart\\DefaultGallery'] = function()
    return {ChartFormat = '', Gallery = 1, Format = 1, FullPath = ''}
  end,
}

function CVL_QuerySystemRegData(key)
  note('CVL_QuerySystemRegData ' .. key)
  local make = defaults[key]
  if make then Registry:OVRegSetAArrayBin(key, {[key] = make()}) end
end

#!/usr/bin/env bash
# By hand, not in CI: loads a built Quenvara.vst3, or the VST2 Quenvara.so, into Ardour 7 (apt-get
# install ardour), headless. Scans it with Ardour's scanner for its format, then in one session on
# the dummy backend (a sine on the inputs) puts it on a stereo track, checks parameters, presets,
# processing, the crossover push and a preset recall reaching Ardour, and saves; a second Ardour
# process (a reload within the same one crashes Ardour 7.3 itself) reloads the session and checks
# the values.
#   tools/check-in-ardour.sh [plug-in]           default: build/Quenvara.vst3; or build/vst2/Quenvara.so
#   WRAP="valgrind -q --error-exitcode=9" SETTLE=5 tools/check-in-ardour.sh    Ardour under valgrind
set -euo pipefail
plugin=$(realpath "${1:-$(dirname "$0")/../build/Quenvara.vst3}")
ardour=/usr/lib/ardour7
[ -x "$ardour/ardour-vst3-scanner" ] || { echo "needs Ardour 7: apt-get install ardour" >&2; exit 2; }

# What differs by format: the scanner, the search path, and the parameters Ardour shows. VST3 gives
# Ardour the 22 automatable parameters in their own units plus the host bypass; VST2 all 24,
# normalised.
case "$plugin" in
  *.vst3) scanner=ardour-vst3-scanner path_var=VST3_PATH
          export PLUGIN_TYPE=VST3 PARAMETERS=23 NORMALISED= ;;
  *.so)   scanner=ardour-vst-scanner path_var=LXVST_PATH
          export PLUGIN_TYPE=LXVST PARAMETERS=24 NORMALISED=1 ;;
  *)      echo "$plugin: neither a .vst3 bundle nor a VST2 .so" >&2; exit 2 ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/plugins"
installed=$work/plugins/$(basename "$plugin")
cp -r "$plugin" "$installed"
# Ardour takes a scan as current only if its cache is newer than the module, to the second.
find "$work/plugins" -exec touch -d "1 minute ago" {} +
export HOME=$work/home "$path_var=$work/plugins" LD_LIBRARY_PATH=$ardour
export ARDOUR_DATA_PATH=/usr/share/ardour7 ARDOUR_CONFIG_PATH=/etc/ardour7 ARDOUR_DLL_PATH=$ardour
host() { ${WRAP:-} "$@"; }

echo "=== scan"
host "$ardour/$scanner" -v -f "$installed" 2>&1 | tee "$work/scan.log"
grep -q "Found Plugin: .*Quenvara" "$work/scan.log"
if grep -qi "error" "$work/scan.log"; then exit 1; fi

cat >"$work/common.lua" <<'EOF'
session_dir, session_name = os.getenv("SESSION_DIR"), "check"
AudioEngine:set_backend("None (Dummy)", "", ""):set_device_name("Sine Wave")
-- Lets blocks run and the plug-in's UI timer tick; SETTLE seconds, longer under a slow WRAP.
function settle() ARDOUR.LuaAPI.usleep(math.floor((tonumber(os.getenv("SETTLE")) or 0.5) * 1e6)) end
function index_of(plug, label)
  for j = 0, plug:parameter_count() - 1 do if plug:parameter_label(j) == label then return j end end
  error("no parameter " .. label)
end
-- A VST2 host moves normalised values: the checks' values in display units are mapped as the
-- plug-in maps them.
ranges = {["LMXovr"] = {80, 4000, true}, ["MHXovr"] = {160, 8000, true}, ["B-Mono"] = {20, 325, true},
          ["L-Width"] = {0, 200}, ["M-Width"] = {0, 200}, ["H-Width"] = {0, 200}, ["IO Trim"] = {-5, 5}, ["Output"] = {0, 1}}
function to_host(label, v)
  if os.getenv("NORMALISED") == "" then return v end
  local lo, hi, exp = table.unpack(ranges[label])
  if exp then return math.log(v / lo) / math.log(hi / lo) end
  return (v - lo) / (hi - lo)
end
function from_host(label, v)
  if os.getenv("NORMALISED") == "" then return v end
  local lo, hi, exp = table.unpack(ranges[label])
  if exp then return lo * (hi / lo) ^ v end
  return lo + v * (hi - lo)
end
function value(proc, label) return from_host(label, (ARDOUR.LuaAPI.get_plugin_insert_param(proc:to_insert(), index_of(proc:to_insert():plugin(0), label), true))) end
function set(proc, label, v) assert(ARDOUR.LuaAPI.set_processor_param(proc, index_of(proc:to_insert():plugin(0), label), to_host(label, v))) end
function near(a, b) return math.abs(a - b) <= 1e-3 * math.max(1, math.abs(b)) end
function peaks(track)
  settle()
  local m = track:peak_meter()
  return m:meter_level(0, ARDOUR.MeterType.MeterPeak), m:meter_level(1, ARDOUR.MeterType.MeterPeak)
end
EOF

# Each step's objects are collected before its session closes: Ardour frees what they point to.
cat >"$work/create.lua" <<'EOF'
dofile(os.getenv("COMMON"))
assert(create_session(session_dir, session_name, 48000))
local function create()
  local track = Session:new_audio_track(2, 2, nil, 1, "Q", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front()
  track:monitoring_control():set_value(ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
  local proc = ARDOUR.LuaAPI.new_plugin(Session, "Quenvara", ARDOUR.PluginType[os.getenv("PLUGIN_TYPE")], "")
  assert(not proc:isnil(), "Ardour does not know the plug-in")
  assert(track:add_processor_by_index(proc, 0, nil, true) == 0)
  local plug = proc:to_insert():plugin(0)
  print("parameters", plug:parameter_count())
  assert(plug:parameter_count() == tonumber(os.getenv("PARAMETERS")))
  for _, name in ipairs({"Default", "Safe Track", "2-Band Safe", "3-Band Safe", "Vinyl Prep", "WideNSolid", "Max Wide"}) do
    assert(plug:preset_by_label(name), "no preset " .. name)
end
local l, r = peaks(track)
print("default peaks", l, r)
assert(l > -40 and r > -40)
set(proc, "Output", 1)
l, r = peaks(track)
print("mono out peaks", l, r)
assert(l > -40 and math.abs(l - r) < 0.01)
set(proc, "Output", 0)
set(proc, "MHXovr", 1000)
set(proc, "LMXovr", 2000)
settle()
print("LMXovr 2000 pushes MHXovr to", value(proc, "MHXovr"))
assert(near(value(proc, "MHXovr"), 4000))
assert(plug:load_preset(plug:preset_by_label("Max Wide")))
settle()
print("Max Wide: H-Width", value(proc, "H-Width"), "B-Mono", value(proc, "B-Mono"))
assert(near(value(proc, "H-Width"), 200) and near(value(proc, "B-Mono"), 20))
set(proc, "L-Width", 150)
set(proc, "IO Trim", 2.5)
proc:deactivate()
l, r = peaks(track)
print("deactivated (host bypass) peaks", l, r)
proc:activate()
settle()
Session:save_state("", false, false, false)
end
create()
collectgarbage()
close_session()
print("created and saved")
EOF

cat >"$work/reload.lua" <<'EOF'
dofile(os.getenv("COMMON"))
assert(load_session(session_dir, session_name))
local function reload()
  local track = Session:route_by_name("Q"):to_track()
  local proc = track:nth_plugin(0)
  assert(not proc:isnil())
  for label, expected in pairs({["L-Width"] = 150, ["M-Width"] = 200, ["IO Trim"] = 2.5, ["B-Mono"] = 20}) do
    print("reloaded", label, value(proc, label))
    assert(near(value(proc, label), expected))
end
local l, r = peaks(track)
print("reloaded peaks", l, r)
assert(l > -40 and r > -40)
end
reload()
collectgarbage()
close_session()
print("reloaded")
EOF

export SESSION_DIR=$work/session COMMON=$work/common.lua
for step in create reload; do
  echo "=== $step"
  (cd "$work" && host "$ardour/luasession" "$work/$step.lua")
done
echo "Ardour check passed"

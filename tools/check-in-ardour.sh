#!/usr/bin/env bash
# By hand, not in CI: loads a built Quenvara.vst3 into Ardour 7 (apt-get install ardour), headless.
# Scans it with Ardour's VST3 scanner, then in one session on the dummy backend (a sine on the inputs)
# puts it on a stereo track, checks parameters, presets, processing, the crossover push and a preset
# recall reaching Ardour, and saves; a second Ardour process (a reload within the same one crashes
# Ardour 7.3 itself) reloads the session and checks the values.
#   tools/check-in-ardour.sh [bundle]            default: build/Quenvara.vst3
#   WRAP="valgrind -q --error-exitcode=9" SETTLE=5 tools/check-in-ardour.sh    Ardour under valgrind
set -euo pipefail
bundle=$(realpath "${1:-$(dirname "$0")/../build/Quenvara.vst3}")
ardour=/usr/lib/ardour7
[ -x "$ardour/ardour-vst3-scanner" ] || { echo "needs Ardour 7: apt-get install ardour" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/vst3"
cp -r "$bundle" "$work/vst3/Quenvara.vst3"
# Ardour takes a scan as current only if its cache is newer than the module, to the second.
find "$work/vst3" -exec touch -d "1 minute ago" {} +
export HOME=$work/home VST3_PATH=$work/vst3 LD_LIBRARY_PATH=$ardour
export ARDOUR_DATA_PATH=/usr/share/ardour7 ARDOUR_CONFIG_PATH=/etc/ardour7 ARDOUR_DLL_PATH=$ardour
host() { ${WRAP:-} "$@"; }

echo "=== scan"
host "$ardour/ardour-vst3-scanner" -v -f "$work/vst3/Quenvara.vst3" 2>&1 | tee "$work/scan.log"
grep -q "Found Plugin: Quenvara" "$work/scan.log"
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
function value(proc, label) return (ARDOUR.LuaAPI.get_plugin_insert_param(proc:to_insert(), index_of(proc:to_insert():plugin(0), label), true)) end
function set(proc, label, v) assert(ARDOUR.LuaAPI.set_processor_param(proc, index_of(proc:to_insert():plugin(0), label), v)) end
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
  local proc = ARDOUR.LuaAPI.new_plugin(Session, "Quenvara", ARDOUR.PluginType.VST3, "")
  assert(not proc:isnil(), "Ardour does not know the plug-in")
  assert(track:add_processor_by_index(proc, 0, nil, true) == 0)
  local plug = proc:to_insert():plugin(0)
  print("parameters", plug:parameter_count())
  assert(plug:parameter_count() == 23, "24 plug-in parameters less #Bands and BandLink, plus the host bypass")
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

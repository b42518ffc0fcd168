#!/usr/bin/env bash
# The demo: installs what is missing, builds everything, installs Quenvara.vst3 into ~/.vst3 and plays
# the embedded test signal through the installed bundle as a Linux host does, writing
# build/quenvara-demo.wav, then draws the editor, in the state the audio was rendered with and after a
# second of that signal, into build/quenvara-editor.png. Extra arguments go to the render host (see
# build/hosts/quenvara-render --help).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cmake --install build --component vst3 >/dev/null
echo "installed: $HOME/.vst3/Quenvara.vst3"

build/hosts/quenvara-render --bundle "$HOME/.vst3/Quenvara.vst3" --preset "WideNSolid" \
  --output build/quenvara-demo.wav --state-out build/quenvara-demo.state "$@"
build/hosts/quenvara-editor-snapshot "$HOME/.vst3/Quenvara.vst3" build/quenvara-editor.png build/quenvara-demo.state

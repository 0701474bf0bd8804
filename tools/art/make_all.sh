#!/usr/bin/env bash
# Regenerates every model and the tool pictures rendered from them: each set-piece script
# under tools/art/<chapter>/ runs in its own headless Blender (several at a time), then
# tool_pictures.py renders each chapter's item-bar pictures (tools/art/<chapter>/
# tool_pictures.json) from the models just made, then check_models.py checks them all and
# rewrites assets/models/manifest.json. Logs, previews and renders go to build/art/.
#   tools/art/make_all.sh [JOBS] [script.py | tool_pictures.json ...]
# Named scripts: those models, then the pictures of the lists that show them; a named list:
# its pictures.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${1:-4}
shift || true
scripts=()
lists=()
for a in "$@"; do
  case "$a" in
    *.json) lists+=("$a") ;;
    *) scripts+=("$a") ;;
  esac
done
if [[ $# -eq 0 ]]; then
  mapfile -t scripts < <(ls tools/art/*/*.py | grep -v '/vellart/' | sort)
  mapfile -t lists < <(ls tools/art/*/tool_pictures.json 2>/dev/null | sort)
else
  # The lists that show a model of a named script (tools/art/ch14/tools.py: models/ch14/tools.glb).
  for l in tools/art/*/tool_pictures.json; do
    [[ -e "$l" ]] || continue
    model=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["model"])' "$l")
    for s in "${scripts[@]}"; do
      [[ "models/$(basename "$(dirname "$s")")/$(basename "$s" .py).glb" == "$model" ]] && lists+=("$l")
    done
  done
fi
mkdir -p build/art/logs
run() {  # run LOG SCRIPT [ARGS...]: one headless Blender, its "vellart: " lines, or its log's end
  local log=$1
  shift
  if ! blender -b --factory-startup --python "$@" >"$log" 2>&1 || ! grep -q "^vellart: " "$log"; then
    echo "art: $1 failed; the end of $log:" >&2
    tail -n 25 "$log" >&2
    return 1
  fi
  grep "^vellart: " "$log"
}
export -f run
if [[ ${#scripts[@]} -gt 0 ]]; then
  printf '%s\n' "${scripts[@]}" | xargs -P "$jobs" -I{} bash -c '
    s={}; run "build/art/logs/$(basename "$(dirname "$s")")_$(basename "$s" .py).log" "$s" || exit 255'
fi
if [[ ${#lists[@]} -gt 0 ]]; then
  # One list at a time: each render already uses every core.
  for l in $(printf '%s\n' "${lists[@]}" | sort -u); do
    run "build/art/logs/$(basename "$(dirname "$l")")_tool_pictures.log" tools/art/tool_pictures.py -- "$l"
  done
fi
python3 tools/art/check_models.py --write
echo "art: previews in build/art/previews/, tool picture renders in build/art/tool_pictures/"

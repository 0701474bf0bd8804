#!/usr/bin/env bash
# Regenerates every model: each set-piece script under tools/art/<chapter>/ runs in its own
# headless Blender (several at a time), then check_models.py checks them all and rewrites
# assets/models/manifest.json. Logs and previews go to build/art/.
#   tools/art/make_all.sh [JOBS] [script ...]
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${1:-4}
shift || true
scripts=("$@")
if [[ ${#scripts[@]} -eq 0 ]]; then
  mapfile -t scripts < <(ls tools/art/*/*.py | grep -v '/vellart/' | sort)
fi
mkdir -p build/art/logs
printf '%s\n' "${scripts[@]}" | xargs -P "$jobs" -I{} bash -c '
  s={}; log=build/art/logs/$(basename "$(dirname "$s")")_$(basename "$s" .py).log
  if ! blender -b --factory-startup --python "$s" >"$log" 2>&1 || ! grep -q "^vellart: " "$log"; then
    echo "art: $s failed; the end of $log:" >&2; tail -n 25 "$log" >&2; exit 255
  fi
  grep "^vellart: " "$log"'
python3 tools/art/check_models.py --write
echo "art: previews in build/art/previews/"

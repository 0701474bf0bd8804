#!/usr/bin/env bash
# The layers of the tree, checked on every include (part of `make test`):
#   - engine/ includes nothing of the game, the tools or the app;
#   - the game's base (game/ outside game/chapters/ and game/test_rooms/, and but for the list
#     of chapters, game/register_game.cpp) includes no chapter;
#   - a chapter (game/chapters/chNN/, or the test rooms) includes no other chapter;
#   - only the machine's own folders include the machine's libraries: SDL and OpenGL in
#     engine/platform/sdl/ and engine/render/gl/, SQLite in engine/store/, curl in
#     engine/net/ and engine/packs/, libzip in engine/packs/ (and the tools that build packs),
#     tinygltf and stb in the model loader (engine/render/model_*).
# Prints each include that crosses a line, with its file and line, and exits 1 if any does.
#   scripts/check-layers.sh [TREE]   (default: the tree this script is in)
set -uo pipefail
cd "${1:-$(dirname "$0")/..}" || exit 2

status=0
report() {
  echo "layers: $1: $2"
  status=1
}
# "line 12: #include ..." of a "file:12:#include ..." hit.
where() {
  local rest=${1#*:}
  echo "line ${rest%%:*}: ${rest#*:}"
}

# file:line:text of every #include in the given folders.
includes() { grep -rnE '^[[:space:]]*#[[:space:]]*include' --include='*.h' --include='*.cpp' "$@" 2>/dev/null; }

while IFS= read -r hit; do
  report "${hit%%:*}" "the engine includes the game, a tool or the app ($(where "$hit"))"
done < <(includes engine | grep -E '#[[:space:]]*include[[:space:]]*"(game|tools|app)/')

# The chapter an include names ("ch14", "test_rooms"), or nothing.
chapter_of() { sed -nE 's|.*"game/(chapters/([^/]+)\|(test_rooms))/.*|\2\3|p' <<<"$1"; }

while IFS= read -r hit; do
  file=${hit%%:*}
  case "$file" in game/chapters/* | game/test_rooms/* | game/register_game.cpp) continue ;; esac
  report "$file" "the game's base includes a chapter ($(where "$hit"))"
done < <(includes game | grep -E '#[[:space:]]*include[[:space:]]*"game/(chapters|test_rooms)/')

for dir in game/chapters/*/ game/test_rooms/; do
  [ -d "$dir" ] || continue
  own=$(basename "$dir")
  while IFS= read -r hit; do
    other=$(chapter_of "${hit#*:}")
    [ -n "$other" ] && [ "$other" != "$own" ] && report "${hit%%:*}" "chapter $own includes chapter $other ($(where "$hit"))"
  done < <(includes "$dir" | grep -E '#[[:space:]]*include[[:space:]]*"game/(chapters|test_rooms)/')
done

# Libraries of the machine, and the folders that may include each.
check_lib() {
  local pattern=$1 allowed=$2 what=$3
  while IFS= read -r hit; do
    file=${hit%%:*}
    [[ "$file" =~ $allowed ]] && continue
    report "$file" "$what is included outside its folders ($(where "$hit"))"
  done < <(includes engine game app tools | grep -E "#[[:space:]]*include[[:space:]]*<($pattern)")
}
check_lib 'SDL2?/|SDL\.h|epoxy/|GL/' '^(engine/platform/sdl|engine/render/gl)/' "SDL or OpenGL"
check_lib 'sqlite3\.h' '^engine/store/' "SQLite"
check_lib 'curl/' '^engine/(net|packs)/' "curl"
check_lib 'zip\.h' '^(engine/packs|tools/packtool)/' "libzip"
check_lib 'tiny_gltf\.h|stb_|stb/' '^engine/render/model_' "tinygltf or stb"

[ $status -eq 0 ] && echo "layers: every include keeps to its layer"
exit $status

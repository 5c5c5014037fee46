# Level names for the render benchmarks, sourced by bench/render-frames and
# bench/render-instructions. A name is ENV:IDX as --level takes it ("harbor:5"); a plain number
# means a city level, as older calls wrote them ("6" is city:6).

# render_level_name NAME: NAME as --level takes it.
render_level_name() {
  case "$1" in
    *:*) echo "$1" ;;
    *) echo "city:$1" ;;
  esac
}

# render_levels_all: every level of every environment GameSettings.json lists, in its order
# (an environment's levels are the files of its levels folder, as the game counts them).
render_levels_all() {
  local settings=assets/data/GameSettings.json group folder n i
  paste -d' ' <(sed -n 's/.*"groupName": *"\([^"]*\)".*/\1/p' "$settings") \
    <(sed -n 's/.*"levelsFolder": *"\([^"]*\)".*/\1/p' "$settings") |
    while read -r group folder; do
      n=$(find "assets/levels/$folder" -maxdepth 1 -name '*.json' | wc -l)
      for ((i = 0; i < n; i++)); do printf '%s:%d ' "$group" "$i"; done
    done
}

# The lines of docs/pictures.txt, one call of the function named by $1 for
# each: FUNCTION FILE KIND ARGUMENT... (the arguments unquoted as a shell
# would). Sourced by scripts/pictures and tests/pictures_current.sh.
pictures_each() {
  local fn=$1 table=$2 line
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in '' | '#'*) continue ;; esac
    eval "set -- $line"
    "$fn" "$@" </dev/null
  done <"$table"
}

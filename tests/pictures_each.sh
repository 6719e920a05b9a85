# The lines of docs/pictures.txt, one call of the function named by $1 for
# each: FUNCTION FILE KIND ARGUMENT... (the arguments unquoted as a shell
# would). While it runs, picture_about holds the comment just above the
# line, joined into one (what the picture shows). Sourced by
# scripts/pictures and tests/pictures_current.sh.
pictures_each() {
  local fn=$1 table=$2 line
  picture_about=""
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
      '') picture_about="" ;;
      '#'*)
        line=${line#\#}
        picture_about="${picture_about:+$picture_about }${line# }"
        ;;
      *)
        eval "set -- $line"
        "$fn" "$@" </dev/null
        picture_about=""
        ;;
    esac
  done <"$table"
}

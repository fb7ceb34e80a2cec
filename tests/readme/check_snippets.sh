#!/usr/bin/env bash
# Checks that the README's code cannot drift from what CI compiles: every ```cpp and ```cmake block
# of README.md follows a line "<!-- snippet: FILE REGION -->" and holds exactly the lines of FILE
# between its "snippet-begin REGION" and "snippet-end REGION" lines, or a line
# "<!-- snippet: FILE -->" and holds the whole file but for the comment lines it opens with.
#   check_snippets.sh SOURCE_DIR
set -euo pipefail
root=$1
readme=$root/README.md
status=0
checked=0

# region FILE REGION: the lines between the region's markers, which must both be there, less the
# indentation that they all share.
region() {
  awk -v name="$2" '
    $0 ~ "snippet-end " name "$" { inside = 0; closed = 1 }
    inside { lines[++n] = $0 }
    $0 ~ "snippet-begin " name "$" { inside = 1; opened = 1 }
    END {
      if (!opened || !closed) exit 1
      indent = -1
      for (i = 1; i <= n; ++i) {
        if (lines[i] !~ /[^ ]/) continue
        match(lines[i], /^ */)
        if (indent < 0 || RLENGTH < indent) indent = RLENGTH
      }
      for (i = 1; i <= n; ++i) print substr(lines[i], indent + 1)
    }' "$1"
}

# block LINE: the lines of the code block whose opening fence is on LINE of the README.
block() {
  awk -v fence="$1" 'NR > fence && /^```/ { exit } NR > fence { print }' "$readme"
}

while IFS=: read -r number fence; do
  marker=$(sed -n "$((number - 1))p" "$readme")
  if [[ $marker =~ ^\<!--\ snippet:\ ([^ ]+)\ --\>$ ]]; then
    # A whole file, less the comment lines it opens with.
    file=${BASH_REMATCH[1]}
    if ! diff <(awk 'body || !/^(\/\/|# |#$)/ { body = 1; print }' "$root/$file") <(block "$number") >/dev/null; then
      echo "README.md:$number: differs from $file"
      status=1
    fi
    checked=$((checked + 1))
    continue
  fi
  if [[ ! $marker =~ ^\<!--\ snippet:\ ([^ ]+)\ ([^ ]+)\ --\>$ ]]; then
    echo "README.md:$number: a $fence block without a snippet line before it"
    status=1
    continue
  fi
  file=${BASH_REMATCH[1]}
  name=${BASH_REMATCH[2]}
  if ! expected=$(region "$root/$file" "$name"); then
    echo "README.md:$number: no region '$name' in $file"
    status=1
  elif ! diff <(printf '%s\n' "$expected") <(block "$number") >/dev/null; then
    echo "README.md:$number: differs from region '$name' of $file:"
    diff <(printf '%s\n' "$expected") <(block "$number") || true
    status=1
  fi
  checked=$((checked + 1))
done < <(grep -n -E '^```(cpp|cmake)$' "$readme")

echo "$checked snippets checked"
[ "$checked" -gt 0 ] || status=1
exit $status

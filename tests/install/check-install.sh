#!/usr/bin/env bash
# Checks an installed Korvelin:  check-install.sh PART PREFIX VERSION GUI RELEASE_DATE
#   files           every file in its place (the window program and the picture codec in the
#                   private folder lib/korvelin/), the program's version, the manual's and the
#                   changelog's version and date, both compressed as Debian wants them
#   desktop-entry   the desktop entry passes desktop-file-validate and names an installed icon
#   manual-renders  groff renders the manual page without a warning
#   manual-options  the manual lists exactly the options of `korvelin subtract --help`
# Exits 0 when the part holds, 1 with the reasons when not, 77 when a tool it needs is missing.
set -uo pipefail

part="$1" prefix="$2" version="$3" gui="$4" release_date="$5"
program="$prefix/bin/korvelin"
private="$prefix/lib/korvelin"
codec="$private/plugins/picture-codec.so"
window="$private/korvelin-window"
manual="$prefix/share/man/man1/korvelin.1.gz"
changelog="$prefix/share/doc/korvelin/changelog.gz"
desktop="$prefix/share/applications/korvelin.desktop"
icons="$prefix/share/icons/hicolor"
icon_sizes=(16 22 24 32 48 64 128 256)
manual_source="data/korvelin.1.in"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

need() {
  if ! command -v "$1" >/dev/null; then
    echo "SKIP: $1 is not installed (Debian package $2); scripts/install-deps.sh installs it"
    exit 77
  fi
}

# A gzip file that unpacks whole and carries no time stamp (bytes 4 to 7 of its header), so that
# two builds of one version give the same package.
check_compressed() {
  gzip -t "$1" 2>/dev/null || { fail "$1 is no intact gzip file"; return; }
  [[ "$(od -An -tu1 -j4 -N4 "$1" | tr -s ' ')" == " 0 0 0 0" ]] ||
    fail "$1 carries a time stamp; compress it with gzip -n"
}

# The changelog's first entry: "korvelin (VERSION) ..." and its trailer dated the release day.
check_changelog() {
  check_compressed "$changelog"
  local first trailer day
  first="$(gzip -dc "$changelog" 2>/dev/null | head -n 1)"
  [[ "$first" == "korvelin ($version) unstable; urgency=medium" ]] ||
    fail "the changelog's first line is '$first', not the entry of version $version"
  trailer="$(gzip -dc "$changelog" 2>/dev/null | grep -m 1 '^ -- ')"
  day="$(LC_ALL=C date -u -d "$release_date" '+%a, %d %b %Y 00:00:00 +0000')"
  [[ "$trailer" =~ ^\ --\ .+\ \<.+@.+\>\ \ "$day"$ ]] ||
    fail "the changelog's trailer '$trailer' does not sign with an address on the release day '$day'"
}

# Width and height of a PNG, from its IHDR chunk.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'
}

check_files() {
  local expected=(
    "$program"
    "$codec"
    "$manual"
    "$prefix/share/doc/korvelin/LICENSE"
    "$prefix/share/doc/korvelin/copyright"
    "$changelog"
    "$prefix/share/doc/korvelin/examples/demo.plt"
    "$prefix/share/doc/korvelin/examples/demo.drl"
  )
  if [[ "$gui" == 1 ]]; then
    expected+=("$window" "$desktop" "$icons/scalable/apps/korvelin.svg")
    for size in "${icon_sizes[@]}"; do
      expected+=("$icons/${size}x${size}/apps/korvelin.png")
    done
  fi
  for file in "${expected[@]}"; do
    [[ -s "$file" ]] || fail "missing or empty: $file"
  done
  [[ -x "$program" ]] || fail "not executable: $program"
  [[ "$gui" == 1 && ! -x "$window" ]] && fail "not executable: $window"
  # A module the program loads, not a program: Debian wants it without the executable bits.
  [[ -e "$codec" && "$(stat -c %a "$codec")" != 644 ]] && fail "$codec has mode $(stat -c %a "$codec"), not 644"

  if [[ "$gui" == 1 ]]; then
    for size in "${icon_sizes[@]}"; do
      local png="$icons/${size}x${size}/apps/korvelin.png"
      [[ -s "$png" ]] || continue
      [[ "$(png_size "$png")" == "${size}x${size}" ]] ||
        fail "$png is $(png_size "$png") pixels, not ${size}x${size}"
    done
  fi

  local printed
  printed="$("$program" subtract --version)"
  [[ "$printed" == "korvelin $version" ]] || fail "'korvelin subtract --version' prints '$printed', not 'korvelin $version'"
  printed="$("$program" --version)"
  [[ "$printed" == "korvelin $version" ]] || fail "'korvelin --version' prints '$printed', not 'korvelin $version'"
  [[ -s "$manual" ]] && check_compressed "$manual"
  gzip -dc "$manual" 2>/dev/null | grep -q "^\.TH KORVELIN 1 \"$release_date\" \"korvelin $version\"" ||
    fail "the manual's .TH line does not carry release $version of $release_date: $(gzip -dc "$manual" 2>/dev/null | grep '^\.TH')"
  [[ -s "$changelog" ]] && check_changelog
  grep -q "GPL-3.0-or-later" "$prefix/share/doc/korvelin/copyright" ||
    fail "the copyright file does not name GPL-3.0-or-later"
}

check_desktop_entry() {
  [[ "$gui" == 1 ]] || { echo "SKIP: built without the window, so no desktop entry"; exit 77; }
  need desktop-file-validate desktop-file-utils
  local report
  report="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop-file-validate rejects $desktop"
  [[ -z "$report" ]] || fail "desktop-file-validate on $desktop says: $report"
  grep -qx "Exec=korvelin %f" "$desktop" || fail "$desktop does not start 'korvelin %f'"
  local icon
  icon="$(sed -n 's/^Icon=//p' "$desktop")"
  [[ -s "$icons/scalable/apps/$icon.svg" ]] || fail "$desktop names icon '$icon', which is not installed"
}

check_manual_renders() {
  need groff groff-base
  # As man does on a UTF-8 terminal: preconv (-k) for the Czech captions, the utf8 device.
  local warnings
  warnings="$(gzip -dc "$manual" | groff -man -ww -z -k -Tutf8 2>&1)" || fail "groff fails on $manual"
  [[ -z "$warnings" ]] || fail "groff warns on $manual:"$'\n'"$warnings"
}

# Option names, one a line, sorted: from the help's option lines ("  -o,--output TEXT  ...").
help_options() {
  "$program" subtract --help |
    awk '/^ +-/ { n = split($1, names, ","); for (i = 1; i <= n; i++) print names[i] }' | sort -u
}

# ... and from the tag lines of the manual's "OPTIONS OF SUBTRACT" section (the line after .TP).
manual_options() {
  awk '/^\.SH / { inside = ($0 ~ /^\.SH OPTIONS OF SUBTRACT/) }
       inside && tag { gsub(/\\-/, "-"); gsub(/\\f[BIRP]/, "");
                       n = split($0, words, /[ ,]+/)
                       for (i = 1; i <= n; i++) if (words[i] ~ /^-/) print words[i] }
       { tag = inside && ($0 == ".TP") }' <(gzip -dc "$manual") | sort -u
}

check_manual_options() {
  local in_help in_manual
  in_help="$(help_options)"
  in_manual="$(manual_options)"
  [[ -n "$in_help" ]] || fail "found no options in 'korvelin subtract --help'"
  while read -r option; do
    [[ -z "$option" ]] && continue
    fail "option $option is in 'korvelin subtract --help' but not in the manual page: add a .TP entry for it under \".SH OPTIONS OF SUBTRACT\" in $manual_source"
  done < <(comm -23 <(echo "$in_help") <(echo "$in_manual"))
  while read -r option; do
    [[ -z "$option" ]] && continue
    fail "option $option is in the manual page ($manual_source, \".SH OPTIONS OF SUBTRACT\") but 'korvelin subtract --help' does not know it"
  done < <(comm -13 <(echo "$in_help") <(echo "$in_manual"))
}

case "$part" in
  files) check_files ;;
  desktop-entry) check_desktop_entry ;;
  manual-renders) check_manual_renders ;;
  manual-options) check_manual_options ;;
  *) echo "check-install.sh: unknown part '$part'" >&2; exit 2 ;;
esac
((failures == 0)) || exit 1
echo "ok: $part"

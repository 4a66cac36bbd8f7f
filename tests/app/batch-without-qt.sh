#!/usr/bin/env bash
# The batch command loads no Qt library unless its job has a picture:  batch-without-qt.sh KORVELIN DEMO_DIR GUI
# The dynamic loader's own report (LD_DEBUG=files) names every library a run loads, so a Qt
# library linked into `korvelin` again, or loaded by a job without a picture, shows up. Also:
# a job with a picture loads the picture codec module and writes its output; without the module,
# or without the window program, `korvelin` names the missing file and says to reinstall; and
# `korvelin` starts the window program in its place with the same arguments.
set -uo pipefail

program="$1" demo="$2" gui="$3"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# A 4 x 4 picture at 24 bits a pixel, every pixel black: it masks wherever it lies.
le32() { printf "\\$(printf %03o $(($1 & 255)))\\$(printf %03o $(($1 >> 8 & 255)))\\$(printf %03o $(($1 >> 16 & 255)))\\$(printf %03o $(($1 >> 24 & 255)))"; }
{
  printf 'BM'; le32 102; le32 0; le32 54
  le32 40; le32 4; le32 4; printf '\001\000\030\000'; le32 0; le32 48; le32 2835; le32 2835; le32 0; le32 0
  head -c 48 /dev/zero
} >picture.bmp

# The libraries a run of the program loads, one file name a line, from the loader's report.
loaded_by() {
  LD_DEBUG=files "$@" 2>&1 >/dev/null | sed -n 's/^ *[0-9]*:[[:space:]]*file=\([^ ]*\) .*/\1/p' | sort -u

}
qt_of() { grep -E '(^|/)libQt6' <<<"$1"; }

for run in "subtract $demo/demo.plt --drill $demo/demo.drl -o out.plt" "subtract --help" "subtract --version" "--version"; do
  libraries="$(loaded_by "$program" $run)"
  [[ -n "$libraries" ]] || fail "'korvelin $run': the loader reported no libraries at all (LD_DEBUG=files)"
  qt="$(qt_of "$libraries")"
  [[ -z "$qt" ]] || fail "'korvelin $run' loads Qt libraries: $(echo $qt)"
done
[[ -s out.plt ]] || fail "the job without a picture wrote no output"

# With a picture the codec module and Qt Gui are loaded, and the job is done.
libraries="$(loaded_by "$program" subtract "$demo/demo.plt" --bitmap-mask picture.bmp -o picture.plt)"
grep -q '/picture-codec\.so$' <<<"$libraries" || fail "a job with a picture did not load the picture codec: $(echo $libraries)"
grep -q 'libQt6Gui' <<<"$libraries" || fail "a job with a picture did not load Qt Gui: $(echo $libraries)"
[[ -s picture.plt ]] || fail "the job with a picture wrote no output"

# The program alone, without its private folder.
mkdir -p alone/bin
cp "$program" alone/bin/korvelin
missing="$work/alone/lib/korvelin"
err="$(alone/bin/korvelin subtract "$demo/demo.plt" --bitmap-mask picture.bmp -o alone.plt 2>&1 >/dev/null)"
code=$?
[[ $code == 1 ]] || fail "a picture job without the codec module exits with $code, not 1"
[[ "$err" == "korvelin: $work/picture.bmp: The picture decoder $missing/plugins/picture-codec.so cannot be loaded ("*"): reinstall korvelin" ]] ||
  fail "a picture job without the codec module says: '$err'"
[[ ! -e alone.plt ]] || fail "a picture job without the codec module wrote alone.plt"
alone/bin/korvelin subtract "$demo/demo.plt" -o alone.plt >/dev/null 2>&1 || fail "a job without a picture needs the private folder"

if [[ "$gui" == 1 ]]; then
  # (A program that opened a window instead is stopped after a minute.)
  err="$(QT_QPA_PLATFORM=offscreen timeout 60 alone/bin/korvelin 2>&1 >/dev/null)"
  code=$?
  [[ $code == 1 && "$err" == "korvelin: the window program $missing/korvelin-window cannot be started (No such file or directory): reinstall korvelin" ]] ||
    fail "without the window program: exit $code, '$err'"

  # The window program gets the arguments as given, and its exit code is the program's.
  mkdir -p alone/lib/korvelin
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/arguments"\nexit 7\n' "$work" >alone/lib/korvelin/korvelin-window
  chmod +x alone/lib/korvelin/korvelin-window
  QT_QPA_PLATFORM=offscreen timeout 60 alone/bin/korvelin "a plot.plt" -style fusion >/dev/null 2>&1
  code=$?
  [[ $code == 7 ]] || fail "the window program's exit code 7 came back as $code"
  [[ "$(cat arguments 2>/dev/null)" == $'a plot.plt\n-style\nfusion' ]] ||
    fail "the window program got the arguments '$(cat arguments 2>/dev/null)'"

  # The real window program starts, with Qt: a platform that does not exist stops it in Qt.
  err="$(QT_QPA_PLATFORM=korvelin-no-such-platform timeout 60 "$program" 2>&1 >/dev/null)"
  [[ "$err" == *'"korvelin-no-such-platform"'* ]] || fail "the window program did not start Qt: '$err'"
fi

((failures == 0)) || exit 1
echo "ok: the batch command loads Qt only for a picture"

#!/usr/bin/env bash
# The program's options as a user tries them: --help prints the options and exits 0 without
# starting the window layer or writing a settings folder; an unknown option is refused with the
# same text and exit 2, also without writing anything.
# options.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/out err=$work/err
HOME=$work/home XDG_CONFIG_HOME=$work/xdg "$program" --help --config "$work/config" >"$out" 2>"$err" || {
  echo "--help ended with $?"; cat "$err"; exit 1; }
grep -q '^usage: ferrox' "$out" || { echo "--help printed no usage:"; cat "$out"; exit 1; }
for option in --config --data-dir --fullscreen --connect --screenshot --help; do
  grep -q -- "$option" "$out" || { echo "--help does not name $option"; exit 1; }
done
code=0
HOME=$work/home XDG_CONFIG_HOME=$work/xdg "$program" --config "$work/config" --no-such-option >"$out" 2>"$err" || code=$?
[ "$code" = 2 ] || { echo "an unknown option ended with $code"; exit 1; }
grep -q 'unknown option --no-such-option' "$err" || { echo "no refusal text:"; cat "$err"; exit 1; }
grep -q '^usage: ferrox' "$err" || { echo "the refusal shows no usage"; exit 1; }
[ ! -e "$work/config" ] && [ ! -e "$work/home" ] && [ ! -e "$work/xdg" ] || {
  echo "something was written:"; find "$work" -mindepth 1; exit 1; }
echo "options ok"

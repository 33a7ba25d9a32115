#!/usr/bin/env bash
# Runs a program in a tmux pane the way a user would from an interactive
# shell, and leaves in a state directory what the end-to-end tests look at:
#   pid           the program's process id, once it runs
#   stty.before   the terminal settings before the program
#   stty.stopped  the settings while the program is stopped (Ctrl-Z), and
#   stopped       appears then; a line typed in the pane resumes it (fg)
#   stty.after    the settings after the program
#   status        its exit status, last of all
#   stderr        what it wrote on standard error
# Optional files the test puts there first:
#   screen.txt    shown before the program starts (a screen full of text)
#   input         the path the program reads its keys from instead of the pane
# After the program, the pane echoes one typed line, so a test can see that
# echo and the default attributes are back.
#
# usage: pane_program.sh STATE_DIR PROGRAM [ARGUMENT...]
set -u
set -m # job control, as in an interactive shell: Ctrl-Z stops only the program
# A program ended by Ctrl-C must not end this script too (as bash does when a
# job it waits for dies of SIGINT); a trap, unlike an ignored signal, is not
# passed on to the program.
trap : INT
state=$1
shift

stty -g >"$state/stty.before"
[ -f "$state/screen.txt" ] && cat "$state/screen.txt"
input=/dev/stdin
[ -f "$state/input" ] && input=$(cat "$state/input")

bash -c 'echo $$ >"$0/pid"; exec "$@"' "$state" "$@" <"$input" 2>"$state/stderr"
status=$?
while [ "$status" -eq 148 ]; do # 128 + SIGTSTP: stopped
    stty -g >"$state/stty.stopped"
    : >"$state/stopped"
    read -r _
    rm -f "$state/stopped"
    printf '\033[H\033[2J' # whatever the program shows after fg, it drew again
    fg >/dev/null
    status=$?
done
stty -g >"$state/stty.after"
echo "$status" >"$state/status"
read -r _
exec sleep 600

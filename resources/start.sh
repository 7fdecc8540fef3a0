#!/usr/bin/env bash
# Starts the monitor. An update or a factory reset that the monitor has staged is applied first.
#
# An archive holds files as they are to lie in the program folder. It is unpacked beside them and checked before any
# is replaced, so one that is damaged or reaches outside the folder changes nothing. It then goes in whole or not at
# all: each file or folder that it replaces is kept aside until all of it is in place, and a failure on the way, or a
# power cut, puts every one back.

cd "$(dirname "$(readlink -f "$0")")" || exit
unpacked=.update
replaced=.update-old
journal=.update-journal # Each entry before it is swapped: "new", or "old" when it replaces one, and its path.

# unpack ARCHIVE TOOL: nothing that leads outside the folder, or that would take the place of this script's own work.
unpack() {
    local entries
    entries=$("$2" -tPf "$1") && ! grep -qE '^/|(^|/)\.\.(/|$)|^(\./)?\.update(-old|-journal)?(/|$)' <<<"$entries" &&
        mkdir "$unpacked" && "$2" -xf "$1" -C "$unpacked" --no-same-owner
}

# Only files, folders and links that lead downwards.
is_harmless() {
    [ -z "$(find "$unpacked" ! -type f ! -type d \( ! -type l -o -lname '/*' -o -lname '*..*' \))" ]
}

# An archive that was packed on another system may carry no permissions.
mark_programs() {
    local name
    for name in mould-monitor start.sh update.sh tsc; do
        [ ! -f "$unpacked/$name" ] || chmod +x "$unpacked/$name" || return
    done
}

is_there() {
    [ -e "$1" ] || [ -L "$1" ]
}

is_folder() {
    [ -d "$1" ] && [ ! -L "$1" ]
}

# swap_in PATH: renaming needs no room on the disk, and leaves no file half written. Folders on both sides are merged.
swap_in() {
    if is_folder "$unpacked/$1" && is_folder "./$1"; then
        swap_folder "$1/"
    elif is_there "./$1"; then
        printf 'old\0%s\0' "$1" >>"$journal" && mkdir -p "$(dirname "$replaced/$1")" &&
            mv -T "./$1" "$replaced/$1" && mv -T "$unpacked/$1" "./$1"
    else
        printf 'new\0%s\0' "$1" >>"$journal" && mv -T "$unpacked/$1" "./$1"
    fi
}

# swap_folder PATH: the entries of an unpacked folder, "" being the top.
swap_folder() {
    local names name
    mapfile -d '' names < <(find "$unpacked/$1" -mindepth 1 -maxdepth 1 -printf '%f\0')
    for name in "${names[@]}"; do
        swap_in "$1$name" || return
    done
}

# Undoes the swaps of the journal, the last first. One that was noted but not yet made finds its entry as it was.
# False if some could not be undone: the journal and what it replaced are then kept for the next start.
roll_back() {
    local records kind path i undone=true
    [ -f "$journal" ] || return 0
    mapfile -d '' records <"$journal"
    for ((i = ${#records[@]} - 2; i >= 0; i -= 2)); do
        kind=${records[i]} path=${records[i + 1]}
        if [ "$kind" = new ]; then
            rm -rf "./$path" || undone=false
        elif is_there "$replaced/$path"; then
            { rm -rf "./$path" && mv -T "$replaced/$path" "./$path"; } || undone=false
        fi
    done
    sync -f .
    $undone && rm -f "$journal"
}

# The archive goes last, so that a power cut on the way only has it applied again.
apply() {
    [ -f "$1" ] || return 0
    rm -rf "$unpacked"
    if unpack "$@" && is_harmless && mark_programs && sync -f . && swap_folder "" && sync -f .; then
        rm -f "$journal"
    else
        echo "$1 was not applied" >&2
        roll_back || return
    fi
    sync -f .
    rm -rf "$unpacked" "$replaced" "$1"
}

# An update that was cut off is undone whole first, and then applied again.
if roll_back; then
    rm -rf "$unpacked" "$replaced"
    apply newupdate.tar.gz tar
    apply newupdate.tar.xz tar
    apply newupdate.rar bsdtar
fi
exec ./mould-monitor "$@"

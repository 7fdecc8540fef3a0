#!/usr/bin/env bash
# Starts the monitor. An update or a factory reset that the monitor has staged is applied first.
#
# An archive holds files as they are to lie in the program folder. It is unpacked beside them and checked before any
# is replaced, so one that is damaged or reaches outside the folder changes nothing.

cd "$(dirname "$(readlink -f "$0")")" || exit
unpacked=.update

# unpack ARCHIVE TOOL
unpack() {
    local entries
    entries=$("$2" -tPf "$1") && ! grep -qE '^/|(^|/)\.\.(/|$)' <<<"$entries" &&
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

# Renaming needs no room on the disk, and leaves no file half written.
move_into_place() {
    local entry
    while IFS= read -r -d '' entry; do
        if [ -d "$unpacked/$entry" ] && [ ! -L "$unpacked/$entry" ]; then
            mkdir -p "./$entry" || return
        else
            mv -fT "$unpacked/$entry" "./$entry" || return
        fi
    done < <(find "$unpacked" -mindepth 1 -printf '%P\0')
}

# The archive goes last, so that a power cut on the way only has it applied again.
apply() {
    [ -f "$1" ] || return 0
    rm -rf "$unpacked"
    unpack "$@" && is_harmless && mark_programs && sync -f . && move_into_place || echo "$1 was not applied" >&2
    sync -f .
    rm -rf "$unpacked" "$1"
}

apply newupdate.tar.gz tar
apply newupdate.tar.xz tar
apply newupdate.rar bsdtar
exec ./mould-monitor "$@"

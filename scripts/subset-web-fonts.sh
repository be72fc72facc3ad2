#!/bin/sh
# Makes the site's fonts: the faces the game's layouts name (through the same
# aliases as the desktop builds: Liberation Sans for MS Sans Serif and Arial,
# Liberation Serif for Times New Roman, Comic Neue for Comic Sans MS), cut
# down to the characters the game shows (Latin, Cyrillic, punctuation) as
# WOFF. Needs fonttools (Debian: fonttools); without it the whole fonts are
# copied.
# Usage: scripts/subset-web-fonts.sh <output folder>
set -eu
out=${1:?usage: $0 <output folder>}
mkdir -p "$out"
liberation=/usr/share/fonts/truetype/liberation2
comic=/usr/share/fonts/opentype/comic-neue
# name of the site's file | source
faces="LiberationSans-Regular|$liberation/LiberationSans-Regular.ttf
LiberationSans-Bold|$liberation/LiberationSans-Bold.ttf
LiberationSerif-Regular|$liberation/LiberationSerif-Regular.ttf
ComicNeue-Bold|$comic/ComicNeue-Bold.otf"
# Basic Latin, Latin-1, Cyrillic, general punctuation, the numero sign, and
# the marks of the menus (check, bullet, pointer).
unicodes="U+0020-007E,U+00A0-00FF,U+0400-045F,U+2010-2027,U+2030-203A,U+2116,U+2122,U+2713,U+25B8,U+25CF"

echo "$faces" | while IFS='|' read -r name source; do
    [ -f "$source" ] || { echo "missing font $source (Debian: fonts-liberation2, fonts-comic-neue)" >&2; exit 1; }
    if command -v pyftsubset >/dev/null 2>&1; then
        pyftsubset "$source" --unicodes="$unicodes" --layout-features='*' --flavor=woff \
            --output-file="$out/$name.woff"
    else
        echo "pyftsubset or brotli missing: $name is shipped whole" >&2
        cp "$source" "$out/$name.woff"
    fi
done

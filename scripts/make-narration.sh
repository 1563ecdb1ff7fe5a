#!/bin/sh
# Makes the cutscene narration clips under content/audio/ with espeak-ng and sox (both installed
# by scripts/install-deps.sh): one short spoken line a clip, mono Ogg Vorbis at 22 050 Hz. The
# clips are committed; run this again after changing a line.
set -eu
out="$(cd "$(dirname "$0")/.." && pwd)/content/audio"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# clip <bundle folder> <clip name> <espeak voice> <text>
clip() {
    mkdir -p "$out/$1"
    espeak-ng -v "$3" -s 150 -w "$tmp/line.wav" "$4"
    sox "$tmp/line.wav" -r 22050 -c 1 -C 0 "$out/$1/$2.ogg" fade 0.02 -0 0.2 pad 0.1 0.3
}

clip gho/en GHO_Prologue_EN en "Autumn has come late to Greyhallow Orchard."
clip gho/en GHO_GoodEnding_EN en "The press falls silent at last."
clip gho/en GHO_BadEnding_EN en "The trees close in behind you."
clip gho/fr GHO_Prologue_FR fr "L'automne est arrivé tard au verger de Greyhallow."
clip gho/fr GHO_GoodEnding_FR fr "Le pressoir se tait enfin."
clip gho/fr GHO_BadEnding_FR fr "Les arbres se referment derrière vous."
clip general/en All_InvestigatorDeath_EN en "The last lantern goes out."

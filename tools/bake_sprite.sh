#!/bin/sh
# Renders a sprite's SVG strip to one PNG a frame, or one to each band of a frame. The build runs this.
#   bake_sprite.sh STRIP.svg OUT_FOLDER FRAME_WIDTH FRAME_HEIGHT FRAMES ZOOM BANDS
set -eu
source=$1 out=$2 width=$(($3 * $6)) height=$(($4 * $6)) frames=$5 zoom=$6 bands=$7
name=$(basename "$source" .svg)

# The work is done beside the baked pictures, so that a tip slide can use them.
svg=$out/$name.svg
strip=$name.png
trap 'rm -f "$svg" "$out/$strip"' EXIT

cp "$source" "$svg"
rsvg-convert --zoom "$zoom" --output "$out/$strip" "$svg"

# A PNG's size stands at byte 16, as two big-endian words.
size=$(od -An -j16 -N8 -tu4 --endian=big "$out/$strip" | xargs)
if [ "$size" != "$((width * frames)) $height" ]; then
    echo "$source: should be $(($3 * frames)) by $4, to hold $frames frames" >&2
    exit 1
fi

if [ "$((frames * bands))" -eq 1 ]; then
    mv "$out/$strip" "$out/${name}_0.png"
    exit
fi
for frame in $(seq 0 $((frames - 1))); do
    for band in $(seq 0 $((bands - 1))); do
        cat >"$svg" <<CROP
<svg xmlns="http://www.w3.org/2000/svg" width="$width" height="$((height / bands))">
  <image href="$strip" x="$((-frame * width))" y="$((-band * height / bands))"
         width="$((width * frames))" height="$height"/>
</svg>
CROP
        part=_$band
        [ "$band" -gt 0 ] || part=
        rsvg-convert --output "$out/${name}_$frame$part.png" "$svg"
    done
done

#!/bin/sh
# Lists every include that runs up the layers (a lower layer naming a higher one's header) and
# fails when there is one. Layers, bottom up: engine, platform, foundation, backend, online,
# match, minigames, menus, app.
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2
order="engine platform foundation backend online match minigames menus app"
rank() {
    i=0
    for l in $order; do
        [ "$l" = "$1" ] && { echo $i; return; }
        i=$((i + 1))
    done
    echo -1
}
found=0
for layer in $order; do
    [ -d "$layer" ] || continue
    mine=$(rank "$layer")
    for f in $(find "$layer" -name '*.h' -o -name '*.cpp'); do
        for inc in $(sed -n 's|^[[:space:]]*#include "\([a-z_]*\)/.*"|\1|p' "$f"); do
            theirs=$(rank "$inc")
            if [ "$theirs" -gt "$mine" ]; then
                echo "wrong-way include: $f -> $(grep -m1 "#include \"$inc/" "$f" | sed 's/#include //')"
                found=1
            fi
        done
    done
done
[ $found -eq 0 ] && echo "no wrong-way includes"
exit $found

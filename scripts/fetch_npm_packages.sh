#!/usr/bin/env bash
# Fetches the npm packages pinned in third_party/npm-packages.txt with
# `npm pack`, checks each tarball against its pinned sha512 integrity and
# unpacks it into third_party/npm/NAME-VERSION. A package already unpacked
# is left alone; each one unpacked now is named on standard output.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
list=$root/third_party/npm-packages.txt
dest=$root/third_party/npm

work=
trap '[[ -z $work ]] || rm -rf "$work"' EXIT

while read -r name version integrity _; do
    [[ -z $name || $name == \#* ]] && continue
    target=$dest/$name-$version
    [[ -d $target ]] && continue

    mkdir -p "$dest"
    work=$(mktemp -d "$dest/.fetch-XXXXXX")
    tarball=$(cd "$work" && npm pack --silent "$name@$version" | tail -n 1)
    actual=$(node -e '
        const data = require("fs").readFileSync(process.argv[1]);
        console.log("sha512-" + require("crypto").createHash("sha512").update(data).digest("base64"));
    ' "$work/$tarball")
    if [[ $actual != "$integrity" ]]; then
        echo "error: $name@$version has the integrity $actual, not the pinned $integrity" >&2
        exit 1
    fi
    mkdir "$work/unpacked"
    # Fresh times, so that the build sees new inputs after a version change.
    tar -xzf "$work/$tarball" -C "$work/unpacked" --no-same-owner --touch
    mv "$work/unpacked/package" "$target"
    rm -rf "$work"
    work=
    echo "$name-$version"
done <"$list"

#!/usr/bin/env bash
# Makes the release key pair and signs a release for the version checker.
#
#   sign_release.sh new-key DIR
#       writes DIR/release_key.private.pem (keep it secret, never commit it)
#       and DIR/release_key.pem, the public key that a build takes with
#       -DVELKORIA_RELEASE_KEY=DIR/release_key.pem
#   sign_release.sh sign PRIVATE_KEY ARCHIVE EDITION
#       writes manifest.txt (the edition, the archive's name and its SHA-256)
#       and manifest.sig (the Ed25519 signature of manifest.txt's bytes, in
#       base64) beside ARCHIVE, the update source's folder
set -euo pipefail

usage() {
    echo "usage: $0 new-key DIR | sign PRIVATE_KEY ARCHIVE EDITION" >&2
    exit 2
}

case ${1:-} in
new-key)
    (($# == 2)) || usage
    mkdir -p "$2"
    private=$2/release_key.private.pem
    [[ ! -e $private ]] || { echo "error: $private exists already" >&2; exit 1; }
    (umask 077 && openssl genpkey -algorithm ed25519 -out "$private")
    openssl pkey -in "$private" -pubout -out "$2/release_key.pem"
    echo "$private (secret) and $2/release_key.pem (public)"
    ;;
sign)
    (($# == 4)) || usage
    private=$2 archive=$3 edition=$4
    [[ $edition =~ ^[0-9]{1,9}(\.[0-9]{1,9}){0,7}$ ]] ||
        { echo "error: the edition is numbers and dots, as 1.0.1" >&2; exit 2; }
    folder=$(dirname "$archive")
    name=$(basename "$archive")
    sum=$(sha256sum "$archive" | cut -d ' ' -f 1)
    printf 'edition=%s\narchive=%s\nsha256=%s\n' "$edition" "$name" "$sum" >"$folder/manifest.txt"
    openssl pkeyutl -sign -inkey "$private" -rawin -in "$folder/manifest.txt" |
        base64 -w 0 >"$folder/manifest.sig"
    echo >>"$folder/manifest.sig"
    echo "$folder/manifest.txt and $folder/manifest.sig"
    ;;
*)
    usage
    ;;
esac

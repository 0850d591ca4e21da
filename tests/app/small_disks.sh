#!/bin/sh
# Runs a command with two small file systems of its own: VUMO_SMALL_DISK names a 16-KiB
# tmpfs that no picture of the window fits, VUMO_READ_ONLY_DISK one mounted read-only,
# VUMO_TIGHT_DISK a 1-MiB one for a test to fill to the room it wants.
# They are mounted in a mount namespace of the command's own (through a user namespace
# where it is not run as root), so nothing outside sees them. Where neither namespace can
# be made, the command runs without them and says so.
#   small_disks.sh COMMAND [ARGUMENTS...]
set -u
disks=$(mktemp -d)
trap 'rm -rf "$disks"' EXIT
mkdir "$disks/small" "$disks/read-only" "$disks/tight"
inside='
if mount -t tmpfs -o size=16k vumo-small "$0/small" &&
   mount -t tmpfs -o ro,size=16k vumo-read-only "$0/read-only" &&
   mount -t tmpfs -o size=1m vumo-tight "$0/tight"; then
  export VUMO_SMALL_DISK="$0/small" VUMO_READ_ONLY_DISK="$0/read-only" VUMO_TIGHT_DISK="$0/tight"
else
  echo "small_disks.sh: no tmpfs could be mounted; pictures go onto a vanished folder only" >&2
fi
exec "$@"'
if unshare --mount --propagation private true 2>/dev/null; then
  unshare --mount --propagation private sh -c "$inside" "$disks" "$@"
elif unshare --user --map-root-user --mount true 2>/dev/null; then
  unshare --user --map-root-user --mount sh -c "$inside" "$disks" "$@"
else
  echo "small_disks.sh: no mount namespace; pictures go onto a vanished folder only" >&2
  "$@"
fi

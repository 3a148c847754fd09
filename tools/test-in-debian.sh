#!/usr/bin/env bash
# Runs the README's test command (./tools/test.sh), as written, in a Debian root of the given
# release, on a fresh clone of the commit checked out here:
#   test-in-debian.sh [--allow-expired-release] [--cpus N] [--new-root] bookworm|trixie|sid
# The root is made once with debootstrap, from the mirror this machine's apt uses, and kept for
# the next run (with the packages the test command installed in it) in
# ${QUINDREL_DEBIAN_ROOTS:-~/.cache/quindrel/debian-roots}/SUITE; QUINDREL_DEBIAN_ROOT=DIR uses
# the root in DIR instead (made there when DIR is empty or absent), QUINDREL_DEBIAN_MIRROR=URL
# another mirror. Needs root (debootstrap, mount, chroot).
#   --allow-expired-release  lets apt in the root accept a Release file past its Valid-Until
#                            date (Acquire::Check-Valid-Until=false), as unstable's on a
#                            snapshot mirror soon is; also QUINDREL_ALLOW_EXPIRED_RELEASE=1
#   --cpus N                 runs the test command as on a machine of N cores (its nproc)
#   --new-root               makes the root again from nothing
# Mounts /proc, /sys, /dev, /dev/pts and /dev/shm in the root for the run and unmounts them
# afterwards, also when the run fails or is interrupted. The root has no systemd: the tests
# start their own X servers and buses. Ends with the test command's status; 1 when the root
# cannot be made or prepared, 2 on a wrong command line.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
me=test-in-debian.sh

usage() {
    echo "usage: $me [--allow-expired-release] [--cpus N] [--new-root] bookworm|trixie|sid" >&2
    exit 2
}
fail() {
    echo "$me: $*" >&2
    exit 1
}

allow_expired=${QUINDREL_ALLOW_EXPIRED_RELEASE:-0}
cpus=
new_root=0
suite=
while (($#)); do
    case $1 in
    --allow-expired-release) allow_expired=1 ;;
    --cpus)
        [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || usage
        cpus=$2
        shift
        ;;
    --new-root) new_root=1 ;;
    -*) usage ;;
    *)
        [[ -z $suite ]] || usage
        suite=$1
        ;;
    esac
    shift
done
case $suite in
bookworm | trixie | sid) ;;
*) usage ;;
esac
[[ $(id -u) -eq 0 ]] || fail "needs root (debootstrap, mount and chroot): run it with sudo"
for tool in debootstrap chroot git mountpoint; do
    command -v "$tool" >/dev/null || fail "needs $tool (Debian package: ${tool/mountpoint/util-linux})"
done

# The mirror: the first one of this machine's apt sources that is not the security archive.
mirror_of_this_machine() {
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f $file ]] || continue
        awk 'tolower($1) == "uris:" { for (i = 2; i <= NF; i++) print $i }' "$file"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $file ]] || continue
        # deb [options] URI suite components
        sed -nE 's/^\s*deb\s+(\[[^]]*\]\s+)?(\S+).*/\2/p' "$file"
    done
}
mirror=${QUINDREL_DEBIAN_MIRROR:-$(mirror_of_this_machine | grep -v -- '-security' | head -n 1 || true)}
[[ -n $mirror ]] || fail "no Debian mirror found in /etc/apt/sources.list*: name one in QUINDREL_DEBIAN_MIRROR"

root_dir=${QUINDREL_DEBIAN_ROOT:-${QUINDREL_DEBIAN_ROOTS:-$HOME/.cache/quindrel/debian-roots}/$suite}
made_marker=$root_dir/var/lib/quindrel-debian-root

if ((new_root)) && [[ -e $root_dir ]]; then
    if [[ -n ${QUINDREL_DEBIAN_ROOT:-} ]]; then
        fail "--new-root does not remove a root named by QUINDREL_DEBIAN_ROOT ($root_dir)"
    fi
    for m in dev/shm dev/pts dev sys proc; do
        ! mountpoint -q "$root_dir/$m" || fail "$root_dir/$m is mounted (another run?): not removing the root"
    done
    rm -rf --one-file-system "$root_dir"
fi

if [[ ! -e $made_marker && ! -x $root_dir/usr/bin/apt-get ]]; then
    if [[ -e $root_dir ]] && [[ -n $(ls -A "$root_dir") ]]; then
        fail "$root_dir is neither empty nor a Debian root: remove it or name another"
    fi
    echo "$me: making a Debian $suite root in $root_dir from $mirror (once; takes minutes)"
    making_started=$SECONDS
    partial=$root_dir.partial
    rm -rf --one-file-system "$partial"
    mkdir -p "$partial"
    # git clones the commit inside; everything else comes from the test command's own install step.
    if ! debootstrap --variant=minbase --include=git,ca-certificates "$suite" "$partial" "$mirror" \
        >"$partial.log" 2>&1; then
        tail -n 5 "$partial.log" >&2
        fail "debootstrap of $suite from $mirror failed (whole log: $partial.log)"
    fi
    rm -f "$partial.log"
    rmdir "$root_dir" 2>/dev/null || true
    mv "$partial" "$root_dir"
    echo "$suite from $mirror" >"$root_dir/var/lib/quindrel-debian-root"
    took=$((SECONDS - making_started))
    printf '%s: made the root in %d:%02d\n' "$me" $((took / 60)) $((took % 60))
fi

# Mounts what the tests need; unmounts, in reverse order, what this run mounted.
mounted=()
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" || umount -l "${mounted[i]}" || echo "$me: could not unmount ${mounted[i]}" >&2
    done
    mounted=()
}
trap unmount_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
mount_in_root() { # what(proc|sys|a host directory) where-in-root
    local target=$root_dir/$2
    mkdir -p "$target"
    if mountpoint -q "$target"; then
        return # mounted already, by whoever shares this root: theirs to unmount
    fi
    case $1 in
    proc) mount -t proc proc "$target" ;;
    sys) mount -t sysfs sysfs "$target" ;;
    *)
        mount --bind "$1" "$target"
        # Mounts made under the bound one stay in the root.
        mount --make-rslave "$target"
        ;;
    esac
    mounted+=("$target")
}
mount_in_root proc proc
mount_in_root sys sys
mount_in_root /dev dev
mount_in_root /dev/pts dev/pts
mount_in_root /dev/shm dev/shm
cp -L /etc/resolv.conf "$root_dir/etc/resolv.conf" 2>/dev/null || true

expired_conf=$root_dir/etc/apt/apt.conf.d/99quindrel-allow-expired-release
if ((allow_expired)); then
    echo 'Acquire::Check-Valid-Until "false";' >"$expired_conf"
else
    rm -f "$expired_conf"
fi

in_root() {
    local run=(chroot "$root_dir" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash
        TERM="${TERM:-dumb}" PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@")
    if [[ -n $cpus ]]; then
        local allowed
        allowed=$(taskset -pc $$ | sed 's/.*: //')
        # The first N of the cores this process may use.
        local part first last cores=()
        for part in ${allowed//,/ }; do
            first=${part%-*} last=${part#*-}
            for ((; first <= last; first++)); do cores+=("$first"); done
        done
        allowed=$(IFS=,; echo "${cores[*]:0:cpus}")
        run=(taskset -c "$allowed" "${run[@]}")
    fi
    "${run[@]}"
}

# apt's index first, to tell an expired Release file apart from the tests' own failures.
if ! update_log=$(in_root apt-get update 2>&1); then
    echo "$update_log" | tail -n 5 >&2
    if grep -qE 'is expired|is no longer valid' <<<"$update_log"; then
        fail "the $suite Release file of $mirror is past its Valid-Until date: run again with --allow-expired-release to accept it"
    fi
    fail "apt-get update in the $suite root failed"
fi

commit=$(git -C "$repo" rev-parse HEAD)
if [[ -n $(git -C "$repo" status --porcelain --untracked-files=no) ]]; then
    echo "$me: testing commit ${commit:0:12}; changes not committed are not in it"
fi
clone=root/test-in-debian/quindrel
rm -rf --one-file-system "${root_dir:?}/$clone"
mkdir -p "$root_dir/$clone"
git -C "$root_dir/$clone" init -q
git -C "$root_dir/$clone" fetch -q "$repo" "$commit" 2>/dev/null || git -C "$root_dir/$clone" fetch -q "$repo" HEAD
git -C "$root_dir/$clone" -c advice.detachedHead=false checkout -q FETCH_HEAD

echo "$me: Debian $suite ($(cat "$root_dir/etc/debian_version")), commit ${commit:0:12}: ./tools/test.sh"
started=$SECONDS
status=0
in_root bash -lc "cd /$clone && ./tools/test.sh" || status=$?
took=$((SECONDS - started))
printf '%s: Debian %s: ./tools/test.sh %s (status %d) in %d:%02d\n' "$me" "$suite" \
    "$( ((status == 0)) && echo passed || echo failed)" "$status" $((took / 60)) $((took % 60))
exit "$status"

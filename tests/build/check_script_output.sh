#!/bin/sh
# The scripts whose stdout is their result (scripts/package's and
# scripts/windows' path) write nothing else there, even when a package is
# missing: apt's lines, waiting for its lock included, and the build's go to
# stderr. A copy of the scripts runs with tools on PATH that say a package is
# missing (dpkg-query), install it by printing what apt prints (apt-get,
# sudo) and stop the build (cmake): nothing is installed or built.
# Usage: check_script_output.sh SOURCE_DIR
set -eu
source_dir=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The package every script here needs that the tools report missing.
missing=cmake

mkdir -p "$work/bin" "$work/tree/scripts"
cp "$source_dir/scripts/common.sh" "$source_dir/scripts/package" "$source_dir/scripts/windows" "$work/tree/scripts/"

cat >"$work/bin/dpkg-query" <<EOF
#!/bin/sh
for last; do :; done
if [ "\$last" = "$missing" ]; then
    echo "dpkg-query: no packages found matching \$last" >&2
    exit 1
fi
printf 'install ok installed'
EOF
# As apt writes them to stdout.
cat >"$work/bin/apt-get" <<'EOF'
#!/bin/sh
echo "Waiting for cache lock: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 1 (apt-get)"
echo "Reading package lists..."
echo "Setting up the package ..."
EOF
cat >"$work/bin/apt-cache" <<'EOF'
#!/bin/sh
echo "freeglut3-dev | 3.4.0-1 | http://deb.debian.org/debian bookworm/main amd64 Packages"
EOF
cat >"$work/bin/sudo" <<'EOF'
#!/bin/sh
exec "$@"
EOF
cat >"$work/bin/cmake" <<'EOF'
#!/bin/sh
echo "cmake: stopped by the test"
exit 1
EOF
chmod +x "$work/bin/"*

# run NAME SCRIPT [ENV...]: the script under the tools, its stdout and
# stderr apart; it must fail (the build is stopped) and print nothing on
# stdout.
run() {
    name=$1 script=$2
    shift 2
    status=0
    env PATH="$work/bin:$PATH" SOURCE_DATE_EPOCH=0 "$@" "$work/tree/scripts/$script" \
        >"$work/$name.out" 2>"$work/$name.err" </dev/null || status=$?
    if [ "$status" -eq 0 ]; then
        fail "$name: $script succeeded with its build stopped"
    fi
    if [ -s "$work/$name.out" ]; then
        fail "$name: $script wrote to stdout what is not its result:$(printf '\n'; sed 's/^/  | /' "$work/$name.out")"
    fi
}

# expect NAME TEXT: the script's stderr has TEXT.
expect() {
    if ! grep -qF -- "$2" "$work/$1.err"; then
        fail "$1: expected \"$2\" on stderr; it has:$(printf '\n'; sed 's/^/  | /' "$work/$1.err")"
    fi
}

for script in package windows; do
    run "$script-installs" "$script"
    expect "$script-installs" "installing: $missing"
    expect "$script-installs" "Reading package lists..."

    run "$script-told" "$script" TINTPAIR_NO_INSTALL=1
    expect "$script-told" "install them with: "
    expect "$script-told" "apt-get install -y --no-install-recommends $missing"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "scripts/package and scripts/windows: only their result on stdout, with a package missing"

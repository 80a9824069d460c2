#!/usr/bin/env bash
# Builds the workspace and runs its tests with the oldest Rust the crates claim
# (`rust-version` in Cargo.toml), using Debian's packaged toolchain of that version:
# rustc-web, cargo-web and the standard library they need (libstd-rust-web-dev,
# libstd-rust-web-X.Y), every package pinned to the same version, since apt would
# otherwise pick a newer library that the older compiler cannot take. Installs them
# when missing; if they cannot be installed on a machine that can install, this step
# fails. Only a machine without root or apt-get skips it, saying so (see packages.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/packages.sh

want=$(sed -n 's/^rust-version = "\(.*\)"$/\1/p' Cargo.toml)
cargo_bin=/usr/bin/cargo rustc_bin=/usr/bin/rustc

has_wanted() {
    "$cargo_bin" --version 2>/dev/null | grep -q "^cargo $want\." &&
        "$rustc_bin" --version 2>/dev/null | grep -q "^rustc $want\."
}

# The newest Debian version of rustc-web that is Rust $want (e.g. 1.85.0+dfsg3-1~deb12u3).
packaged_version() {
    apt-cache madison rustc-web 2>/dev/null | awk -v w="$want." 'index($3, w) == 1 { print $3; exit }'
}

if ! has_wanted; then
    if ! can_install; then
        note_skipped "the tests with Rust $want (tests/oldest-rust.sh): no Rust $want at $cargo_bin, and this machine cannot install Debian's rustc-web (root and apt-get)"
        exit 0
    fi
    version=$(packaged_version)
    if [[ -z $version ]]; then
        apt-get update -qq >/dev/null 2>&1 || true
        version=$(packaged_version)
    fi
    if [[ -z $version ]]; then
        echo "oldest-rust: Debian's archive has no rustc-web of Rust $want" >&2
        exit 1
    fi
    echo "oldest-rust: installing Rust $version" >&2
    if ! apt_install "rustc-web=$version" "cargo-web=$version" \
        "libstd-rust-web-dev=$version" "libstd-rust-web-$want=$version"; then
        echo "oldest-rust: apt-get could not install Rust $version" >&2
        exit 1
    fi
    if ! has_wanted; then
        echo "oldest-rust: Rust $version was installed, but $cargo_bin and $rustc_bin are not Rust $want" >&2
        exit 1
    fi
fi

# The compile-fail fixtures pin the current compiler's messages, so they are left out.
# The target directory is the caller's (CARGO_TARGET_DIR) or target/, with a
# directory of its own for this toolchain.
target_dir="${CARGO_TARGET_DIR:-target}/oldest-rust"
export RUSTC=$rustc_bin RUSTDOC=/usr/bin/rustdoc
"$cargo_bin" test --workspace --offline --target-dir "$target_dir" -- --skip every_fixture_fails_with_its_expected_error

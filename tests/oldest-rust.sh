#!/usr/bin/env bash
# Builds the workspace and runs its tests with the oldest Rust the crates claim
# (`rust-version` in Cargo.toml), using Debian's packaged toolchain of that version
# (rustc-web/cargo-web). Installs it when missing and apt-get can; otherwise says so
# and skips, since no other source of old toolchains is reachable offline.
set -euo pipefail
cd "$(dirname "$0")/.."

want=$(sed -n 's/^rust-version = "\(.*\)"$/\1/p' Cargo.toml)
cargo_bin=/usr/bin/cargo

has_wanted() { "$cargo_bin" --version 2>/dev/null | grep -q "^cargo $want\."; }

if ! has_wanted && [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    version=$(apt-cache madison rustc-web 2>/dev/null | awk -v w="$want." 'index($3, w) == 1 { print $3; exit }')
    if [ -n "$version" ]; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --allow-downgrades \
            "rustc-web=$version" "cargo-web=$version" >/dev/null || true
    fi
fi
if ! has_wanted; then
    echo "oldest-rust: no Rust $want toolchain at $cargo_bin and none installable; skipped" >&2
    exit 0
fi

# The compile-fail fixtures pin the current compiler's messages, so they are left out.
export RUSTC=/usr/bin/rustc RUSTDOC=/usr/bin/rustdoc
"$cargo_bin" test --workspace --offline --target-dir target/oldest-rust -- --skip every_fixture_fails_with_its_expected_error

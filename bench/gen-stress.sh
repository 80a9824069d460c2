#!/usr/bin/env bash
# Writes the stress crates of the check rows into DIR: for each library a crate of
# 50 command structs of 20 fields each (flags, options with defaults, optional and
# repeated options, each with a doc comment), and an empty twin crate that run.sh
# fills with the first crate's expansion.
#   gen-stress.sh DIR VEXA_DIR
set -euo pipefail
dir="$1"
vexa_dir="$2"
structs=50
fields=20

mkdir -p "$dir"
cat >"$dir/Cargo.toml" <<TOML
[workspace]
members = ["stress-vexa", "stress-argh", "stress-gumdrop", "twin-vexa", "twin-argh", "twin-gumdrop"]
resolver = "2"
TOML

dep_line() {
    case "$1" in
        vexa) echo "vexa = { path = \"$vexa_dir\", features = [\"derive\"] }" ;;
        argh) echo 'argh = "0.1"' ;;
        gumdrop) echo 'gumdrop = "0.8"' ;;
    esac
}

# One field of kind $2 (0 to 4) named $1, in library $3's attribute syntax.
field() {
    local name="$1" kind="$2" lib="$3"
    local -a doc=("switch $name" "text $name" "number $name" "optional $name" "repeated $name")
    local -a ty=("bool" "String" "u32" "Option<String>" "Vec<String>")
    local attr
    case "$lib/$kind" in
        vexa/0 | vexa/3 | vexa/4) attr='#[arg(long)]' ;;
        vexa/1) attr='#[arg(long, default_value = "x")]' ;;
        vexa/2) attr='#[arg(long, default_value_t = 1)]' ;;
        argh/0) attr='#[argh(switch)]' ;;
        argh/1) attr='#[argh(option, default = "String::from(\"x\")")]' ;;
        argh/2) attr='#[argh(option, default = "1")]' ;;
        argh/3 | argh/4) attr='#[argh(option)]' ;;
        gumdrop/0 | gumdrop/3 | gumdrop/4) attr='#[options(no_short)]' ;;
        gumdrop/1) attr='#[options(no_short, default = "x")]' ;;
        gumdrop/2) attr='#[options(no_short, default = "1")]' ;;
    esac
    printf '    /// the %s\n    %s\n    pub %s: %s,\n' "${doc[$kind]}" "$attr" "$name" "${ty[$kind]}"
}

for lib in vexa argh gumdrop; do
    case "$lib" in
        vexa) derive='vexa::Parser' ;;
        argh) derive='argh::FromArgs' ;;
        gumdrop) derive='gumdrop::Options' ;;
    esac
    for crate in stress twin; do
        mkdir -p "$dir/$crate-$lib/src"
        printf '[package]\nname = "%s-%s"\nversion = "0.0.0"\nedition = "2021"\npublish = false\n\n[dependencies]\n%s\n' \
            "$crate" "$lib" "$(dep_line "$lib")" >"$dir/$crate-$lib/Cargo.toml"
    done
    # The expansion names the crates its macros come from (`vexa_core` for `vexa::value_parser!`).
    if [ "$lib" = vexa ] && [ -d "$vexa_dir/../vexa_core" ]; then
        echo "vexa_core = { path = \"$vexa_dir/../vexa_core\" }" >>"$dir/twin-$lib/Cargo.toml"
    fi
    : >"$dir/twin-$lib/src/lib.rs"
    {
        echo "//! $structs commands of $fields fields, derived with $lib."
        for ((s = 0; s < structs; s++)); do
            echo
            echo "/// stress command $s"
            echo "#[derive($derive)]"
            echo "pub struct Command$s {"
            for ((f = 0; f < fields; f++)); do
                field "field_$f" $((f % 5)) "$lib"
            done
            echo "}"
        done
    } >"$dir/stress-$lib/src/lib.rs"
done

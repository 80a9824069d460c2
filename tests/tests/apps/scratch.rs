use crate::support::*;
#[test]
fn scratch() {
    for line in ["-Ssu x", "-S -s -u x", "-S -su x", "--sync -su x", "-S -u -s x"] {
        println!("{line}: {}", error_head(&parse::<crate::packages::Pkg>("pkg", line).unwrap_err()));
    }
}

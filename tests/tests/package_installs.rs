//! How the test scripts get what they need (tests/packages.sh), and
//! tests/oldest-rust.sh when the oldest Rust is not installed: a missing package is
//! installed (the oldest Rust's every package pinned), a step fails when an install
//! was possible and did not help, and only where nothing can be installed is it
//! skipped, saying so for run-tests' last line. The scripts run on copies of
//! themselves (beside a manifest claiming a Rust that is not installed), with `id`,
//! `apt-get` and `apt-cache` replaced by stand-ins that record what they were asked;
//! the stand-in apt-get creates the file `installed` when it succeeds.

use std::fs;
use std::os::unix::fs::PermissionsExt;
use std::path::{Path, PathBuf};
use std::process::Command;

const STAND_INS: [(&str, &str); 3] = [
    ("id", "#!/bin/sh\n[ \"$1\" = -u ] && echo \"$FAKE_UID\"\n"),
    ("apt-cache", "#!/bin/sh\necho \"apt-cache $*\" >>\"$FAKE_LOG\"\nprintf '%b' \"$FAKE_MADISON\"\n"),
    ("apt-get", "#!/bin/sh\necho \"apt-get $*\" >>\"$FAKE_LOG\"\n[ \"$FAKE_APT_STATUS\" = 0 ] && touch \"$FAKE_ROOT/installed\"\nexit \"$FAKE_APT_STATUS\"\n"),
];

/// A copy of the scripts, beside a manifest claiming Rust 1.2, and a directory of
/// stand-ins.
fn sandbox(name: &str) -> PathBuf {
    let root = Path::new(env!("CARGO_TARGET_TMPDIR")).join(format!("package-installs-{name}"));
    let _ = fs::remove_dir_all(&root);
    fs::create_dir_all(root.join("tests")).unwrap();
    fs::create_dir_all(root.join("bin")).unwrap();
    let repo = Path::new(env!("CARGO_MANIFEST_DIR")).join("..");
    for script in ["oldest-rust.sh", "packages.sh"] {
        fs::copy(repo.join("tests").join(script), root.join("tests").join(script)).unwrap();
    }
    fs::write(root.join("Cargo.toml"), "[workspace]\nrust-version = \"1.2\"\n").unwrap();
    for (tool, text) in STAND_INS {
        let path = root.join("bin").join(tool);
        fs::write(&path, text).unwrap();
        fs::set_permissions(&path, fs::Permissions::from_mode(0o755)).unwrap();
    }
    root
}

/// `command` with the stand-ins first on `PATH`, as user `uid`, apt-get ending with
/// `apt_status`, the record and the list of skipped steps in `root`.
fn stand_ins<'a>(command: &'a mut Command, root: &Path, uid: &str, apt_status: i32) -> &'a mut Command {
    let path = format!("{}:{}", root.join("bin").display(), std::env::var("PATH").unwrap());
    command
        .env("PATH", path)
        .env("FAKE_UID", uid)
        .env("FAKE_MADISON", "")
        .env("FAKE_APT_STATUS", apt_status.to_string())
        .env("FAKE_LOG", root.join("log"))
        .env("FAKE_ROOT", root)
        .env("VEXA_SKIPPED", root.join("skipped"))
}

#[test]
fn a_missing_package_is_installed_or_the_step_fails_or_is_skipped_saying_so() {
    // (case, uid, apt-get's status, the check, `provide`'s exit status, apt-get asked, skipped)
    let cases = [
        ("present", "0", 0, "true", 0, false, false),
        ("installed", "0", 0, "test -e installed", 0, true, false),
        ("install-fails", "0", 100, "test -e installed", 1, true, false),
        ("installed-in-vain", "0", 0, "false", 1, true, false),
        ("no-root", "1000", 0, "test -e installed", 3, false, true),
        ("no-root-present", "1000", 0, "true", 0, false, false),
    ];
    for (case, uid, apt_status, check, status, asked, skipped) in cases {
        let root = sandbox(&format!("provide-{case}"));
        let script = format!("cd {root:?} && source tests/packages.sh && provide 'the widget checks' {check:?} widget; s=$?; [ $s = 0 ] && exit 0; exit 3");
        let output = stand_ins(Command::new("bash").args(["-c", &script]), &root, uid, apt_status).output().unwrap();
        let stderr = String::from_utf8_lossy(&output.stderr);
        assert_eq!(output.status.code(), Some(status), "{case}: {stderr}");
        let log = fs::read_to_string(root.join("log")).unwrap_or_default();
        assert_eq!(log.contains("apt-get install -y -q --no-install-recommends --allow-downgrades widget"), asked, "{case}: {log}");
        let noted = fs::read_to_string(root.join("skipped")).unwrap_or_default();
        assert_eq!(noted, if skipped { "the widget checks: needs the Debian packages widget, and this machine cannot install them (root and apt-get)\n" } else { "" }, "{case}");
        if status == 1 {
            assert!(stderr.contains("error: the widget checks needs the Debian packages widget, and installing them failed"), "{case}: {stderr}");
        }
        let _ = fs::remove_dir_all(&root);
    }
}

#[test]
fn a_missing_oldest_rust_is_installed_pinned_or_the_step_fails() {
    // (case, uid, what apt-cache madison lists, apt-get's status, exit status, stderr shows, skipped)
    let madison = r"   rustc-web | 1.2.0+dfsg-1 | http://deb.example/debian bookworm/main amd64 Packages\n";
    let cases = [
        ("no-root", "1000", madison, 0, 0, "SKIPPED: the tests with Rust 1.2", true),
        ("held-broken", "0", madison, 100, 1, "apt-get could not install Rust 1.2.0+dfsg-1", false),
        ("not-packaged", "0", "", 0, 1, "Debian's archive has no rustc-web of Rust 1.2", false),
        ("installed-in-vain", "0", madison, 0, 1, "Rust 1.2.0+dfsg-1 was installed, but /usr/bin/cargo", false),
    ];
    for (case, uid, listed, apt_status, status, shown, skipped) in cases {
        let root = sandbox(case);
        let (log, skipped_file) = (root.join("log"), root.join("skipped"));
        let output = stand_ins(Command::new("bash").arg(root.join("tests/oldest-rust.sh")), &root, uid, apt_status)
            .env("FAKE_MADISON", listed)
            .output()
            .unwrap();
        let stderr = String::from_utf8_lossy(&output.stderr);
        assert_eq!(output.status.code(), Some(status), "{case}: {stderr}");
        assert!(stderr.contains(shown), "{case}: {stderr}");
        let noted = fs::read_to_string(&skipped_file).unwrap_or_default();
        assert_eq!(noted.contains("Rust 1.2"), skipped, "{case}: skipped {noted:?}");

        let asked = fs::read_to_string(&log).unwrap_or_default();
        let installs: Vec<&str> = asked.lines().filter(|l| l.starts_with("apt-get install")).collect();
        if uid == "0" && !listed.is_empty() {
            let pinned = "rustc-web=1.2.0+dfsg-1 cargo-web=1.2.0+dfsg-1 libstd-rust-web-dev=1.2.0+dfsg-1 libstd-rust-web-1.2=1.2.0+dfsg-1";
            assert!(!installs.is_empty() && installs.iter().all(|l| l.ends_with(pinned)), "{case}: {asked}");
        } else {
            assert!(installs.is_empty(), "{case}: nothing is installed: {asked}");
        }
        let _ = fs::remove_dir_all(&root);
    }
}

//! The build script's decisions about the engine: the grouping of the sources into
//! unity units, and the jobserver client that decides how many compilers run at once
//! (its toolchains and dependency files: engine_toolchains.rs).

// The unit size the build script uses is a tuning choice, not tested here.
#[allow(dead_code)]
#[path = "../../vexa_derive/build/unity.rs"]
mod unity;

// Reading the environment is the build script's part, not tested here.
#[allow(dead_code)]
#[path = "../../vexa_derive/build/jobserver.rs"]
mod jobserver;

use jobserver::{open, parse_auth, Auth, Jobs};
use unity::{
    by_opt_level, group_sources, plan_units, unit_count, unit_text, COLD_LEVEL, HOT_LEVEL, MIN_UNIT_WEIGHT,
};

fn sources(sizes: &[u64]) -> Vec<(String, u64)> {
    sizes.iter().enumerate().map(|(i, &len)| (format!("dir/file_{i:02}.cpp"), len)).collect()
}

fn unit_sizes(groups: &[Vec<String>], sources: &[(String, u64)]) -> Vec<u64> {
    let size = |path: &String| sources.iter().find(|(p, _)| p == path).map(|(_, len)| *len).unwrap();
    groups.iter().map(|g| g.iter().map(size).sum()).collect()
}

#[test]
fn sources_are_split_into_balanced_units_in_order() {
    // (file sizes, units asked for, expected number of units)
    let cases: &[(&[u64], usize, usize)] = &[
        (&[10, 20, 30], 1, 1),
        (&[50; 8], 4, 4),
        (&[5000, 3000, 8000, 4000, 2000, 6000, 1000, 7000, 4000, 3000, 43000, 2000], 3, 3),
        (&[90, 10, 10, 10], 2, 2),
        (&[1], 1, 1),
        (&[1, 1], 5, 2),
    ];
    for &(sizes, units, expected_units) in cases {
        let sources = sources(sizes);
        let groups = group_sources(&sources, units);
        assert_eq!(groups.len(), expected_units, "units for {sizes:?} asked {units}");
        let flattened: Vec<&String> = groups.iter().flatten().collect();
        let paths: Vec<&String> = sources.iter().map(|(p, _)| p).collect();
        assert_eq!(flattened, paths, "every source once, in order, for {sizes:?}");
        assert!(groups.iter().all(|g| !g.is_empty()), "no empty unit for {sizes:?}");
        // No unit exceeds its share of the total by more than its last file.
        let share = sizes.iter().sum::<u64>().div_ceil(expected_units as u64);
        let largest = *sizes.iter().max().unwrap();
        for size in unit_sizes(&groups, &sources) {
            assert!(size <= share + largest, "unit of {size} bytes for a share of {share} in {sizes:?}");
        }
    }
}

#[test]
fn the_units_follow_the_jobs_and_share_them_by_weight() {
    // (weight, jobs, units): one more than the jobs, none below the least weight.
    let w = MIN_UNIT_WEIGHT;
    for (weight, jobs, units) in [(7 * w, 1, 2), (7 * w, 2, 3), (7 * w, 4, 5), (7 * w, 15, 7), (w / 2, 15, 1), (0, 0, 1)] {
        assert_eq!(unit_count(weight, jobs), units, "{weight} at -j {jobs}");
    }

    // The two levels share the units by weight; the data table weighs an eighth.
    let sources: Vec<(String, u64)> = [
        ("attr.cpp", 30_000),
        ("derives/args.cpp", 30_000),
        ("item/item.cpp", 30_000),
        ("syntax/parse_type.cpp", 30_000),
        ("syntax/quote.cpp", 40_000),
        ("syntax/tokens.cpp", 40_000),
        ("syntax/wire.cpp", 40_000),
        ("unicode/tables.cpp", 80_000),
    ]
    .iter()
    .map(|(p, len)| (p.to_string(), *len))
    .collect();
    let counts = |jobs| plan_units(&sources, jobs).iter().map(|(level, units)| (*level, units.len())).collect::<Vec<_>>();
    assert_eq!(counts(1), [(HOT_LEVEL, 1), (COLD_LEVEL, 1)]);
    assert_eq!(counts(2), [(HOT_LEVEL, 2), (COLD_LEVEL, 1)]);
    assert_eq!(counts(15), [(HOT_LEVEL, 4), (COLD_LEVEL, 3)]);
    let hot = &plan_units(&sources, 15)[0].1;
    assert_eq!(hot.iter().flatten().count(), 4, "every source once");
}

#[test]
fn a_unit_names_its_compiler_and_includes_its_sources() {
    let text = unit_text("g++ -std=c++20 -O1", &["a.cpp".to_string(), "syntax/b.cpp".to_string()]);
    assert!(text.lines().any(|l| l == "// g++ -std=c++20 -O1"), "{text}");
    assert!(text.ends_with("#include \"a.cpp\"\n#include \"syntax/b.cpp\"\n"), "{text}");
    assert_ne!(text, unit_text("clang++ -std=c++20 -O1", &["a.cpp".to_string(), "syntax/b.cpp".to_string()]));
}

#[test]
fn jobserver_flags_name_a_pipe_or_a_fifo() {
    let fds = |read, write| Some(Auth::Fds { read, write });
    let cases: &[(&str, Option<Auth>)] = &[
        ("-j --jobserver-fds=6,7 --jobserver-auth=6,7", fds(6, 7)),
        (" -j4 --jobserver-auth=3,4", fds(3, 4)),
        ("--jobserver-fds=8,9", fds(8, 9)),
        ("-j --jobserver-auth=fifo:/tmp/GMfifo123", Some(Auth::Fifo("/tmp/GMfifo123".to_string()))),
        // The last one counts, whichever spelling it has.
        ("--jobserver-auth=3,4 --jobserver-auth=fifo:/tmp/f", Some(Auth::Fifo("/tmp/f".to_string()))),
        ("--jobserver-auth=fifo:/tmp/f --jobserver-fds=5,6", fds(5, 6)),
        ("", None),
        ("-j4", None),
        ("-j --jobserver-auth=-2,-2", None),
        ("--jobserver-auth=3", None),
        ("--jobserver-auth=3,x", None),
        ("--jobserver-auth=fifo:", None),
        ("--jobserver-auth=gmake_semaphore_1234", None),
        ("--jobserver-auth", None),
    ];
    for (flags, expected) in cases {
        assert_eq!(&parse_auth(flags), expected, "{flags:?}");
    }
}

#[test]
fn without_a_jobserver_num_jobs_compilers_run() {
    let jobs = Jobs::Count(2);
    let first = jobs.try_slot(0, true);
    let second = jobs.try_slot(1, false);
    assert!(first.is_some() && second.is_some());
    assert!(jobs.try_slot(2, false).is_none());
    assert!(Jobs::Count(1).try_slot(1, false).is_none());
}

/// A jobserver holding `tokens`: a fifo in a fresh directory, and a handle on it that
/// reads and writes without blocking (the test's side of the pipe).
#[cfg(target_os = "linux")]
fn fifo_jobserver(name: &str, tokens: &[u8]) -> (std::path::PathBuf, std::fs::File) {
    use std::io::Write;
    use std::os::unix::fs::OpenOptionsExt;
    let dir = std::env::temp_dir().join(format!("vexa-jobserver-{}-{name}", std::process::id()));
    let _ = std::fs::remove_dir_all(&dir);
    std::fs::create_dir_all(&dir).unwrap();
    let path = dir.join("fifo");
    assert!(std::process::Command::new("mkfifo").arg(&path).status().unwrap().success());
    let mut pipe = std::fs::OpenOptions::new().read(true).write(true).custom_flags(0o4000).open(&path).unwrap();
    pipe.write_all(tokens).unwrap();
    (path, pipe)
}

#[cfg(target_os = "linux")]
fn left_in(mut pipe: &std::fs::File) -> Vec<u8> {
    use std::io::Read;
    let mut bytes = Vec::new();
    let mut byte = [0u8];
    while let Ok(1) = pipe.read(&mut byte) {
        bytes.push(byte[0]);
    }
    bytes
}

#[cfg(target_os = "linux")]
#[test]
fn compilers_beyond_the_first_take_a_token_each_and_give_it_back() {
    use std::io::Write;
    let (path, mut pipe) = fifo_jobserver("tokens", b"ab");
    let jobs = Jobs::Server(open(&Auth::Fifo(path.to_string_lossy().into_owned())).expect("the fifo opens"));
    let own = jobs.try_slot(0, true).expect("the first compiler runs on the script's own token");
    assert!(!own.holds_token());
    let mut taken: Vec<_> = (1..=2).map(|running| jobs.try_slot(running, false).expect("a token")).collect();
    assert!(taken.iter().all(|slot| slot.holds_token()));
    assert!(jobs.try_slot(3, false).is_none(), "no token left: no slot, and no waiting for one");
    drop(own);
    assert_eq!(left_in(&pipe), b"", "the script's own token is not the jobserver's");
    // The first compiler has ended and the others still run: the script's own token is free.
    let own_again = jobs.try_slot(2, true).expect("the script's own token again");
    assert!(!own_again.holds_token());
    assert_eq!(left_in(&pipe), b"");
    taken.push(own_again);
    drop(taken);
    let mut back = left_in(&pipe);
    back.sort();
    assert_eq!(back, b"ab", "every token goes back as it was read");

    // A panic while compilers run gives their tokens back as well.
    pipe.write_all(b"c").unwrap();
    let result = std::thread::scope(|s| {
        s.spawn(|| {
            let _slot = jobs.try_slot(1, false).expect("a token");
            panic!("a compiler could not be started");
        })
        .join()
    });
    assert!(result.is_err());
    assert_eq!(left_in(&pipe), b"c");
    let _ = std::fs::remove_dir_all(path.parent().unwrap());
}

#[cfg(target_os = "linux")]
#[test]
fn inherited_descriptors_are_used_only_when_both_are_ends_of_one_pipe() {
    use std::os::fd::AsRawFd;
    let (path, pipe) = fifo_jobserver("fds", b"x");
    let (other_path, other) = fifo_jobserver("other", b"");
    let fd = |file: &std::fs::File| file.as_raw_fd() as u32;
    let reader = std::fs::File::open("/proc/self/fd/".to_string() + &fd(&pipe).to_string()).unwrap();
    let plain = std::fs::File::open(concat!(env!("CARGO_MANIFEST_DIR"), "/Cargo.toml")).unwrap();

    let server = open(&Auth::Fds { read: fd(&reader), write: fd(&pipe) }).expect("two ends of the jobserver's pipe");
    let jobs = Jobs::Server(server);
    let slot = jobs.try_slot(1, false).expect("the token in the pipe");
    drop(slot);
    assert_eq!(left_in(&pipe), b"x");

    let refused = [
        Auth::Fds { read: fd(&pipe), write: fd(&other) },
        Auth::Fds { read: fd(&plain), write: fd(&plain) },
        Auth::Fds { read: 100_000, write: 100_001 },
        Auth::Fifo(path.parent().unwrap().join("missing").to_string_lossy().into_owned()),
        Auth::Fifo(concat!(env!("CARGO_MANIFEST_DIR"), "/Cargo.toml").to_string()),
    ];
    for auth in refused {
        assert!(open(&auth).is_none(), "{auth:?}");
    }
    for p in [path, other_path] {
        let _ = std::fs::remove_dir_all(p.parent().unwrap());
    }
}

#[test]
fn the_token_core_is_optimised_more_than_the_rest() {
    let cases = [
        ("abi.cpp", HOT_LEVEL),
        ("syntax/quote.cpp", HOT_LEVEL),
        ("syntax/tokens.cpp", HOT_LEVEL),
        ("syntax/wire.cpp", HOT_LEVEL),
        ("syntax/printer.cpp", HOT_LEVEL),
        ("unicode/unicode.cpp", HOT_LEVEL),
        ("unicode/tables.cpp", HOT_LEVEL),
        ("syntax/parse_item.cpp", COLD_LEVEL),
        ("syntax/lexer.cpp", COLD_LEVEL),
        ("attr.cpp", COLD_LEVEL),
        ("item/push_attrs.cpp", COLD_LEVEL),
        ("derives/args.cpp", COLD_LEVEL),
        ("viewer/pretty.cpp", COLD_LEVEL),
        ("dummies.cpp", COLD_LEVEL),
        ("lib.cpp", COLD_LEVEL),
        ("items.cpp", COLD_LEVEL),
    ];
    for (path, level) in cases {
        let levels = by_opt_level(&[(path.to_string(), 1)]);
        assert_eq!(levels.iter().map(|(level, _)| *level).collect::<Vec<_>>(), [level], "{path}");
    }

    let sources = vec![
        ("derives/args.cpp".to_string(), 10),
        ("item/item.cpp".to_string(), 20),
        ("syntax/parse_type.cpp".to_string(), 30),
        ("syntax/quote.cpp".to_string(), 40),
    ];
    let paths = |group: &[(String, u64)]| group.iter().map(|(p, _)| p.clone()).collect::<Vec<_>>();
    let levels = by_opt_level(&sources);
    assert_eq!(levels.len(), 2);
    assert_eq!((levels[0].0, paths(&levels[0].1)), (HOT_LEVEL, vec!["syntax/quote.cpp".into()]));
    let cold = vec!["derives/args.cpp".into(), "item/item.cpp".into(), "syntax/parse_type.cpp".into()];
    assert_eq!((levels[1].0, paths(&levels[1].1)), (COLD_LEVEL, cold));
    assert_eq!(by_opt_level(&sources[3..]).len(), 1, "no unit for a level without sources");
}

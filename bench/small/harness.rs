//! The timing rows of the small program, shared by the three libraries' timing binaries.
//!
//! `timing-<lib> bulk|typical|help|scale N` prints the median time of one row in nanoseconds:
//!   bulk     parse 1,000 options (`--tag x`) and a subcommand with 100,000 positionals, per word;
//!   typical  build the parser, parse a 15-word command line and fill the struct;
//!   help     produce the `--help` text from `--help` on the command line;
//!   scale N  parse the subcommand with N positionals, per word (linear growth keeps it flat);
//!   allocs   the allocations of one typical line and of one help (two numbers, not a time);
//!   calls N typical|help|bulk  N calls, untimed, for counting instructions under callgrind (the
//!            count at N less the count at 0, divided by N, is one call).
use std::alloc::{GlobalAlloc, Layout, System};
use std::hint::black_box;
use std::sync::atomic::{AtomicUsize, Ordering};
use std::time::{Duration, Instant};

/// The system allocator, counting allocations (a load and a store: the
/// timing binaries run on one thread, and the count costs about a cycle).
struct Counting;

static ALLOCATIONS: AtomicUsize = AtomicUsize::new(0);

#[allow(unsafe_code)]
unsafe impl GlobalAlloc for Counting {
    unsafe fn alloc(&self, layout: Layout) -> *mut u8 {
        ALLOCATIONS.store(ALLOCATIONS.load(Ordering::Relaxed) + 1, Ordering::Relaxed);
        System.alloc(layout)
    }
    unsafe fn dealloc(&self, ptr: *mut u8, layout: Layout) {
        System.dealloc(ptr, layout)
    }
    unsafe fn realloc(&self, ptr: *mut u8, layout: Layout, size: usize) -> *mut u8 {
        ALLOCATIONS.store(ALLOCATIONS.load(Ordering::Relaxed) + 1, Ordering::Relaxed);
        System.realloc(ptr, layout, size)
    }
}

#[global_allocator]
static GLOBAL: Counting = Counting;

/// Allocations (a growth counted as one) made by one call of `f`, after a first call.
fn allocations(mut f: impl FnMut()) -> usize {
    f();
    let before = ALLOCATIONS.load(Ordering::Relaxed);
    f();
    ALLOCATIONS.load(Ordering::Relaxed) - before
}

/// What one library offers the harness.
pub struct Lib {
    /// Parses the words after the program name; the number of files and tags, or None on error.
    pub parse: fn(&[String]) -> Option<(usize, usize)>,
    /// The text `--help` prints.
    pub help: fn() -> String,
}

pub const BULK_POSITIONALS: usize = 100_000;
pub const BULK_OPTIONS: usize = 1_000;

/// 15 words: every option kind, then a subcommand with both its options and two positionals.
pub const TYPICAL: [&str; 15] =
    ["-v", "--name", "build", "--count", "3", "--output", "out.txt", "--tag", "a", "add", "--force", "--mode", "fast", "x.txt", "y.txt"];

/// `--tag t0 … --tag t999 add f0 … f99999`.
fn bulk_words() -> Vec<String> {
    let mut words = Vec::with_capacity(2 * BULK_OPTIONS + 1 + BULK_POSITIONALS);
    for i in 0..BULK_OPTIONS {
        words.push("--tag".to_string());
        words.push(format!("t{i}"));
    }
    words.push("add".to_string());
    words.extend((0..BULK_POSITIONALS).map(|i| format!("f{i}")));
    words
}

/// Median nanoseconds per call of `f`, over samples of at least 20 ms each.
fn time_ns(mut f: impl FnMut()) -> f64 {
    f();
    let start = Instant::now();
    f();
    let once = start.elapsed().max(Duration::from_nanos(1));
    let iters = (Duration::from_millis(20).as_nanos() / once.as_nanos()).max(1) as u32;
    let samples = if once > Duration::from_millis(200) { 1 } else { 7 };
    let mut per_call: Vec<f64> = (0..samples)
        .map(|_| {
            let start = Instant::now();
            for _ in 0..iters {
                f();
            }
            start.elapsed().as_nanos() as f64 / f64::from(iters)
        })
        .collect();
    per_call.sort_by(f64::total_cmp);
    per_call[per_call.len() / 2]
}

pub fn main(lib: Lib) {
    let row = std::env::args().nth(1).unwrap_or_default();
    let ns = match row.as_str() {
        "bulk" => {
            let words = bulk_words();
            assert_eq!((lib.parse)(&words), Some((BULK_POSITIONALS, BULK_OPTIONS)), "the bulk line does not parse");
            time_ns(|| {
                black_box((lib.parse)(black_box(&words)));
            }) / words.len() as f64
        }
        "typical" => {
            let words: Vec<String> = TYPICAL.iter().map(|w| w.to_string()).collect();
            assert_eq!((lib.parse)(&words), Some((2, 1)), "the typical line does not parse");
            time_ns(|| {
                black_box((lib.parse)(black_box(&words)));
            })
        }
        "help" => {
            assert!((lib.help)().contains("verbose"), "the help text lacks the options");
            time_ns(|| {
                black_box((lib.help)());
            })
        }
        "scale" => {
            let n: usize = std::env::args().nth(2).and_then(|n| n.parse().ok()).expect("scale needs a word count");
            let words: Vec<String> =
                std::iter::once("add".to_string()).chain((0..n).map(|i| format!("f{i}"))).collect();
            assert_eq!((lib.parse)(&words), Some((n, 0)), "the scale line does not parse");
            time_ns(|| {
                black_box((lib.parse)(black_box(&words)));
            }) / words.len() as f64
        }
        "calls" => {
            let n: usize = std::env::args().nth(2).and_then(|n| n.parse().ok()).expect("calls needs a count");
            let row = std::env::args().nth(3).unwrap_or_default();
            let words: Vec<String> =
                if row == "bulk" { bulk_words() } else { TYPICAL.iter().map(|w| w.to_string()).collect() };
            let help = row == "help";
            for _ in 0..n {
                if help {
                    black_box((lib.help)());
                } else {
                    black_box((lib.parse)(black_box(&words)));
                }
            }
            return;
        }
        "allocs" => {
            let words: Vec<String> = TYPICAL.iter().map(|w| w.to_string()).collect();
            let typical = allocations(|| {
                black_box((lib.parse)(black_box(&words)));
            });
            let help = allocations(|| {
                black_box((lib.help)());
            });
            println!("{typical} {help}");
            return;
        }
        _ => panic!("usage: timing bulk|typical|help|scale N|allocs"),
    };
    println!("{ns:.1}");
}

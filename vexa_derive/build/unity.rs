//! The decisions of the build script about unity units that depend on nothing but their
//! inputs: how many units the sources make for the jobs the build may run, how the
//! sources are grouped into them, at which optimisation, and the text of a unit.
//! Shared with vexa-expand's build script and the tests (tests/tests/engine_build.rs).

/// The least weight (below) a unity unit is given: every unit parses the standard
/// headers again (about half a second), so a unit much smaller than this costs more
/// than it lets run in parallel. The 270 kB of weight of today make at most eight units.
pub const MIN_UNIT_WEIGHT: u64 = 32_000;

/// The sources that are tables of data, which compile at about an eighth of the cost
/// per byte of code (the Unicode tables: a quarter of the bytes, a tenth of the time).
const DATA_SOURCES: [&str; 1] = ["unicode/tables.cpp"];

/// The optimisation of the token core, where a derive spends its time: the tokens and
/// their copies, the token builder, the printer, the encoder, the literals, the Unicode
/// tables, and the C boundary (`abi`). At `-O1` the engine expands as fast as at `-O2`
/// and builds in three quarters of the time.
pub const HOT_LEVEL: &str = "-O1";

/// The optimisation of everything else: the code that runs once per derive, field or
/// template rather than once per token (the generators, the definition and attribute
/// parsers, the item model, the lexer), only on an error (`dummies`), or only in the
/// expansion viewer. `-Og` builds it in about two thirds of the time, and a derive
/// expands as fast as with the generators at `-O1`, because their calls into the
/// token vectors run the token core's copies (`by_opt_level`).
pub const COLD_LEVEL: &str = "-Og";

/// The directory (below engine/src) of the expansion viewer, which only vexa-expand links.
pub const VIEWER_DIR: &str = "viewer";

/// The sources (path, size) of the library the derives link: all but the viewer's.
pub fn without_viewer(sources: Vec<(String, u64)>) -> Vec<(String, u64)> {
    sources.into_iter().filter(|(path, _)| path.split('/').next() != Some(VIEWER_DIR)).collect()
}

/// The path prefixes (below engine/src) of the sources compiled at `HOT_LEVEL`.
const HOT_SIDE: [&str; 7] = ["abi", "syntax/literal", "syntax/printer", "syntax/quote", "syntax/tokens", "syntax/wire", "unicode/"];

fn is_hot(path: &str) -> bool {
    HOT_SIDE.iter().any(|prefix| path.starts_with(prefix))
}

/// The sources (path, size) split into the hot side and the cold side, each with its
/// optimisation level, in the order their objects go into the library, each in path
/// order; a side without sources is left out. An inline function that several units
/// compiled (the token vectors' copies and destructors, say) runs the first copy the
/// linker meets, and the linker loads first the unit of the entry the Rust layer
/// calls, `vexa_engine_expand`; that is why the C boundary is on the hot side (with
/// it on the cold side a derive costs 30 % more instructions), and why the hot side
/// comes first in the library.
pub fn by_opt_level(sources: &[(String, u64)]) -> Vec<(&'static str, Vec<(String, u64)>)> {
    let (hot, cold): (Vec<_>, Vec<_>) = sources.iter().cloned().partition(|(path, _)| is_hot(path));
    [(HOT_LEVEL, hot), (COLD_LEVEL, cold)].into_iter().filter(|(_, side)| !side.is_empty()).collect()
}

/// What a source costs to compile, for balancing the units: its size in bytes, an
/// eighth of it for a table of data.
pub fn weight(path: &str, len: u64) -> u64 {
    if DATA_SOURCES.contains(&path) { len / 8 } else { len }
}

/// How many units the sources of `weight` make for a build that may run `jobs`
/// compilers at once: one more than the jobs, since cargo builds other crates beside
/// the engine (`vexa_core` among them) and the units are not all equally long, but
/// none lighter than `MIN_UNIT_WEIGHT`. At `-j 2` that is three units, at `-j 15` as
/// many as the weight allows.
pub fn unit_count(weight: u64, jobs: usize) -> usize {
    (jobs.max(1) + 1).min((weight / MIN_UNIT_WEIGHT.max(1)) as usize).max(1)
}

/// The units of each optimisation level (`by_opt_level`) for a build of `jobs`: the
/// `unit_count` units shared between the levels in proportion to their weight (the
/// largest remainders rounded up), at least one each, then each level's sources
/// grouped by `group_sources`.
pub fn plan_units(sources: &[(String, u64)], jobs: usize) -> Vec<(&'static str, Vec<Vec<String>>)> {
    let levels = by_opt_level(sources);
    let weighed: Vec<Vec<(String, u64)>> = levels
        .iter()
        .map(|(_, side)| side.iter().map(|(path, len)| (path.clone(), weight(path, *len))).collect())
        .collect();
    let side_weights: Vec<u64> = weighed.iter().map(|side| side.iter().map(|(_, w)| w).sum()).collect();
    let total: u64 = side_weights.iter().sum::<u64>().max(1);
    let units = unit_count(total, jobs).max(levels.len()) as u64;
    let mut counts: Vec<u64> = side_weights.iter().map(|w| (units * w / total).max(1)).collect();
    let mut by_remainder: Vec<usize> = (0..counts.len()).collect();
    by_remainder.sort_by_key(|&i| std::cmp::Reverse(units * side_weights[i] % total));
    for &i in by_remainder.iter().cycle().take((units.saturating_sub(counts.iter().sum())) as usize) {
        counts[i] += 1;
    }
    levels
        .iter()
        .zip(&weighed)
        .zip(counts)
        .map(|(((level, _), side), count)| (*level, group_sources(side, count as usize)))
        .collect()
}

/// Splits the sources (path, weight), sorted by path, into `units` runs of about equal
/// weight, so that the units take about as long to compile: every source is in exactly
/// one unit, in order (fewer units when there are fewer sources). A new source may move
/// every boundary, and so rebuilds the units whose text changes.
pub fn group_sources(sources: &[(String, u64)], units: usize) -> Vec<Vec<String>> {
    let total: u64 = sources.iter().map(|(_, len)| len).sum();
    let units = units.max(1) as u64;
    let mut groups: Vec<Vec<String>> = vec![Vec::new()];
    let mut done = 0;
    for (path, len) in sources {
        // The next unit starts once this one holds its share of the total.
        let share = total * groups.len() as u64 / units;
        if done >= share && groups.last().is_some_and(|g| !g.is_empty()) {
            groups.push(Vec::new());
        }
        done += len;
        groups.last_mut().expect("one group at least").push(path.clone());
    }
    groups
}

/// A unity unit: a comment recording the compiler command, so that another compiler
/// or other flags change the unit and so rebuild it, then one `#include` per source.
pub fn unit_text(compiler_line: &str, sources: &[String]) -> String {
    let mut text = format!("// Generated by a vexa build script; compiled with:\n// {compiler_line}\n");
    for source in sources {
        text.push_str(&format!("#include \"{source}\"\n"));
    }
    text
}

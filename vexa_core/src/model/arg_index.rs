//! `ArgIndex`: a large command's arguments sorted by long name, short name
//! and id, built once, so that each word of a long command line costs a
//! binary search, not a scan of every argument.

use super::arg::Arg;
use crate::sort::{sort_pairs, INDEXED_FROM};

/// Argument positions sorted by name, built once for a large command.
#[derive(Clone, Debug, Default)]
pub(crate) struct ArgIndex {
    /// (argument position, 0 for its long name or n for its n-th alias),
    /// sorted by that name, then by position.
    pub(super) longs: Vec<(usize, usize)>,
    /// (short name or alias as a number, argument position), sorted.
    pub(super) shorts: Vec<(usize, usize)>,
    /// (argument position, 0), sorted by id, then by position.
    pub(super) ids: Vec<(usize, usize)>,
    /// Pairs of arguments where one overrides the other, both ways, sorted.
    pub(super) overrides: Vec<(usize, usize)>,
    /// Whether the index was built (the command is large).
    pub(super) built: bool,
}

/// The long name or alias an entry of `ArgIndex::longs` stands for.
pub(super) fn long_name(args: &[Arg], (at, alias): (usize, usize)) -> &str {
    let arg = &args[at];
    match alias {
        0 => arg.long.as_deref().unwrap_or_default(),
        n => &arg.aliases[n - 1].0,
    }
}

impl ArgIndex {
    /// The index of `args`, or an empty one when scanning is cheaper.
    pub(crate) fn new(args: &[Arg]) -> Self {
        if args.len() < INDEXED_FROM {
            return ArgIndex::default();
        }
        let mut longs: Vec<(usize, usize)> = Vec::new();
        let mut shorts: Vec<(usize, usize)> = Vec::new();
        for (at, arg) in args.iter().enumerate() {
            longs.extend(arg.long.iter().map(|_| (at, 0)));
            longs.extend((1..=arg.aliases.len()).map(|n| (at, n)));
            let names = arg.short.iter().chain(arg.short_aliases.iter().map(|(c, _)| c));
            shorts.extend(names.map(|&c| (c as usize, at)));
        }
        sort_pairs(&mut longs, &|&a, &b| long_name(args, a).cmp(long_name(args, b)).then(a.0.cmp(&b.0)));
        sort_pairs(&mut shorts, &|a, b| a.cmp(b));
        let mut ids: Vec<(usize, usize)> = (0..args.len()).map(|at| (at, 0)).collect();
        sort_pairs(&mut ids, &|&(a, _), &(b, _)| args[a].id.cmp(&args[b].id).then(a.cmp(&b)));
        let mut index = ArgIndex { longs, shorts, ids, overrides: Vec::new(), built: true };
        index.overrides = index.override_pairs(args);
        index
    }

    fn override_pairs(&self, args: &[Arg]) -> Vec<(usize, usize)> {
        let mut pairs = Vec::new();
        for (at, arg) in args.iter().enumerate() {
            for other in &arg.ext().overrides {
                // Every argument with that id counts, as a scan would find them all.
                let first = self.ids.partition_point(|&(p, _)| args[p].id < *other);
                for &(p, _) in self.ids[first..].iter().take_while(|&&(p, _)| args[p].id == *other) {
                    if p != at {
                        pairs.extend([(at, p), (p, at)]);
                    }
                }
            }
        }
        sort_pairs(&mut pairs, &|a, b| a.cmp(b));
        pairs.dedup();
        pairs
    }
}

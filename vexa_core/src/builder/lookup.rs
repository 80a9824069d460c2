//! Finding a command's arguments by long name, short name and id, and the
//! questions about its definition the parser and messages ask.
//!
//! Small commands are scanned; a command with many arguments is indexed once
//! when it is built, so that each word of a long command line costs a binary
//! search, not a scan of every argument.

use std::cmp::Ordering;

use super::arg::Arg;
use super::command::Command;
use super::id::Id;

/// From this many arguments on, a built command keeps an index.
const INDEXED_FROM: usize = 24;

/// Argument positions sorted by name, built once for a large command.
#[derive(Clone, Debug, Default)]
pub(crate) struct ArgIndex {
    /// (argument position, 0 for its long name or n for its n-th alias),
    /// sorted by that name, then by position.
    longs: Vec<(usize, usize)>,
    /// (short name or alias as a number, argument position), sorted.
    shorts: Vec<(usize, usize)>,
    /// (argument position, 0), sorted by id, then by position.
    ids: Vec<(usize, usize)>,
    /// Pairs of arguments where one overrides the other, both ways, sorted.
    overrides: Vec<(usize, usize)>,
    /// Whether the index was built (the command is large).
    built: bool,
}

/// The long name or alias an entry of `ArgIndex::longs` stands for.
fn long_name(args: &[Arg], (at, alias): (usize, usize)) -> &str {
    let arg = &args[at];
    match alias {
        0 => arg.long.as_deref().unwrap_or_default(),
        n => &arg.aliases[n - 1].0,
    }
}

/// Sorts pairs of numbers in `order`, keeping equal pairs in their order.
/// Every sort of the library goes through here, so that a program carries
/// one copy of a sort rather than one per list and key; and it is a short
/// merge sort, a tenth of the code of the standard library's sorts: runs of
/// `RUN` pairs sorted by insertion, then merged in passes of doubling width.
pub(crate) fn sort_pairs(pairs: &mut [(usize, usize)], order: &dyn Fn(&(usize, usize), &(usize, usize)) -> Ordering) {
    const RUN: usize = 8;
    let len = pairs.len();
    for start in (0..len).step_by(RUN) {
        for next in start + 1..(start + RUN).min(len) {
            let mut at = next;
            while at > start && order(&pairs[at - 1], &pairs[at]) == Ordering::Greater {
                pairs.swap(at - 1, at);
                at -= 1;
            }
        }
    }
    let mut merged = Vec::new();
    let mut width = RUN;
    while width < len {
        merged.clear();
        merged.reserve(len);
        for start in (0..len).step_by(2 * width) {
            let (mid, end) = ((start + width).min(len), (start + 2 * width).min(len));
            let (mut left, mut right) = (start, mid);
            while left < mid && right < end {
                if order(&pairs[right], &pairs[left]) == Ordering::Less {
                    merged.push(pairs[right]);
                    right += 1;
                } else {
                    merged.push(pairs[left]);
                    left += 1;
                }
            }
            merged.extend_from_slice(&pairs[left..mid]);
            merged.extend_from_slice(&pairs[right..end]);
        }
        pairs.copy_from_slice(&merged);
        width *= 2;
    }
}

/// `items` ordered by `key`; items with the same key keep their order.
pub(crate) fn sorted_by_key<T: Copy>(items: &[T], key: impl Fn(&T) -> usize) -> Vec<T> {
    let mut keyed: Vec<(usize, usize)> = items.iter().enumerate().map(|(at, item)| (key(item), at)).collect();
    sort_pairs(&mut keyed, &|a, b| a.cmp(b));
    keyed.into_iter().map(|(_, at)| items[at]).collect()
}

/// `items` ordered by a pair of keys, the first deciding; ties keep their order.
pub(crate) fn sorted_by_keys<T: Copy>(items: &[T], key: impl Fn(&T) -> (usize, usize)) -> Vec<T> {
    let by_second = sorted_by_key(items, |item| key(item).1);
    sorted_by_key(&by_second, |item| key(item).0)
}

/// A listing order (display order, and whether it was implicit) as keys.
pub(crate) fn listing_key((order, implicit): (usize, bool)) -> (usize, usize) {
    (order, usize::from(implicit))
}

/// The display order of what is added after `next_display_order(None)`:
/// listed by name, after what has an order of its own.
pub(crate) const BY_NAME: usize = usize::MAX - 1;

/// `items` in listing order: by display order, a given one before an
/// implicit one among equals, those of the order `BY_NAME` by `name`, other
/// ties as they come. Most lists are declared in that order and are
/// returned as they are.
pub(crate) fn in_listing_order<'n, T: Copy + 'n>(
    mut items: Vec<T>,
    order: impl Fn(T) -> (usize, bool),
    name: impl Fn(T) -> &'n str,
) -> Vec<T> {
    let by_name: Vec<usize> = (0..items.len()).filter(|&at| order(items[at]).0 == BY_NAME).collect();
    if by_name.len() > 1 {
        let mut named: Vec<(usize, usize)> = by_name.iter().map(|&at| (at, 0)).collect();
        sort_pairs(&mut named, &|a, b| name(items[a.0]).cmp(name(items[b.0])));
        let in_name_order: Vec<T> = named.iter().map(|&(at, _)| items[at]).collect();
        for (&slot, item) in by_name.iter().zip(in_name_order) {
            items[slot] = item;
        }
    }
    let key = |item: &T| listing_key(order(*item));
    if items.is_sorted_by_key(key) {
        items
    } else {
        sorted_by_keys(&items, key)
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

impl Command {
    /// Indexes the arguments if the command is large; called once all
    /// arguments are in place.
    pub(crate) fn index_args(&mut self) {
        self.arg_index = ArgIndex::new(&self.args);
    }

    /// The index, when it still describes the arguments.
    fn indexed(&self) -> Option<&ArgIndex> {
        let index = &self.arg_index;
        (index.built && index.ids.len() == self.args.len()).then_some(index)
    }

    /// The position of the first argument with this long name or alias.
    pub(crate) fn position_of_long(&self, name: &str) -> Option<usize> {
        let Some(index) = self.indexed() else {
            return self.args.iter().position(|arg| arg.matches_long(name));
        };
        let first = index.longs.partition_point(|&entry| long_name(&self.args, entry) < name);
        let &entry = index.longs.get(first)?;
        (long_name(&self.args, entry) == name).then_some(entry.0)
    }

    /// The position of the first argument with this short name or alias.
    pub(crate) fn position_of_short(&self, name: char) -> Option<usize> {
        let Some(index) = self.indexed() else {
            return self.args.iter().position(|arg| arg.matches_short(name));
        };
        let name = name as usize;
        let first = index.shorts.partition_point(|&(c, _)| c < name);
        index.shorts.get(first).filter(|(c, _)| *c == name).map(|&(_, at)| at)
    }

    /// The position of the first argument with this id.
    pub(crate) fn position_of_id(&self, id: &str) -> Option<usize> {
        let Some(index) = self.indexed() else {
            return self.args.iter().position(|arg| arg.id == id);
        };
        let first = index.ids.partition_point(|&(at, _)| self.args[at].id.as_str() < id);
        index.ids.get(first).map(|&(at, _)| at).filter(|&at| self.args[at].id == id)
    }

    /// Where `id` is among the sorted ids of the arguments and groups
    /// (known once the command is built).
    pub(crate) fn known_id_position(&self, id: &Id) -> Option<usize> {
        self.known_ids.binary_search(id).ok()
    }

    /// The argument with this id.
    pub(crate) fn find_arg(&self, id: &Id) -> Option<&Arg> {
        self.position_of_id(id.as_str()).map(|at| &self.args[at])
    }

    /// Calls `f` with each other argument that overrides the argument at
    /// `at` or that it overrides: giving one clears the others.
    pub(crate) fn for_each_override_partner(&self, at: usize, mut f: impl FnMut(usize)) {
        if let Some(index) = self.indexed() {
            let first = index.overrides.partition_point(|&(a, _)| a < at);
            index.overrides[first..].iter().take_while(|&&(a, _)| a == at).for_each(|&(_, b)| f(b));
            return;
        }
        let arg = &self.args[at];
        for (other, other_arg) in self.args.iter().enumerate() {
            if other != at && (arg.ext().overrides.contains(&other_arg.id) || other_arg.ext().overrides.contains(&arg.id)) {
                f(other);
            }
        }
    }

    /// Positions of the positionals sorted by their index; those without
    /// one count by where they were defined.
    pub(crate) fn positionals_in_order(&self) -> Vec<usize> {
        let positionals: Vec<(usize, usize)> = self
            .args
            .iter()
            .enumerate()
            .filter(|(_, arg)| arg.is_positional())
            .enumerate()
            .map(|(nth, (at, arg))| (arg.get_index().unwrap_or(nth + 1), at))
            .collect();
        if positionals.is_sorted_by_key(|&(index, _)| index) {
            return positionals.into_iter().map(|(_, at)| at).collect();
        }
        sorted_by_key(&positionals, |&(index, _)| index).into_iter().map(|(_, at)| at).collect()
    }

    /// The positionals in order (see `positionals_in_order`).
    pub(crate) fn ordered_positionals(&self) -> Vec<&Arg> {
        self.positionals_in_order().into_iter().map(|at| &self.args[at]).collect()
    }
}

#[cfg(test)]
mod tests {
    use super::sort_pairs;

    /// Whatever the length (around the run and merge widths) and however many
    /// ties, the pairs end in the order a stable sort gives.
    #[test]
    fn sorts_as_a_stable_sort_does() {
        let mut seed = 0x9e37_79b9_u64;
        let mut next = move |bound: usize| {
            seed = seed.wrapping_mul(6_364_136_223_846_793_005).wrapping_add(1_442_695_040_888_963_407);
            (seed >> 33) as usize % bound
        };
        for len in [0, 1, 2, 7, 8, 9, 15, 16, 17, 31, 33, 64, 100, 1000] {
            for keys in [1, 3, 1000] {
                let pairs: Vec<(usize, usize)> = (0..len).map(|at| (next(keys), at)).collect();
                let mut expected = pairs.clone();
                expected.sort_by_key(|&(key, _)| key);
                let mut sorted = pairs.clone();
                sort_pairs(&mut sorted, &|a, b| a.0.cmp(&b.0));
                assert_eq!(sorted, expected, "{len} pairs, {keys} keys");
                let mut reversed: Vec<(usize, usize)> = pairs.into_iter().rev().collect();
                expected = reversed.clone();
                expected.sort();
                sort_pairs(&mut reversed, &|a, b| a.cmp(b));
                assert_eq!(reversed, expected, "{len} pairs reversed, {keys} keys");
            }
        }
    }
}

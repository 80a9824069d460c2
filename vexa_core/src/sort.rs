//! The crate's one sort, the orders built on it, and the size from which a
//! list is worth indexing rather than scanning.

use std::cmp::Ordering;

/// From this many entries on, a list looked up by name (a command's
/// arguments, the recorded results) keeps a sorted index; smaller ones are
/// scanned.
pub(crate) const INDEXED_FROM: usize = 24;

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

//! Suggestions for mistyped names: the closest candidate by edit distance.

/// The candidate closest to `typed`, if one is close enough to be a likely typo.
pub(crate) fn closest<'a>(typed: &str, candidates: impl IntoIterator<Item = &'a str>) -> Option<String> {
    let typed_len = typed.chars().count();
    let limit = (typed_len / 3).max(1);
    let mut rows = Rows::default();
    candidates
        .into_iter()
        .filter_map(|candidate| {
            // A longer name starting with what was typed is suggested however
            // far it is: it is that many insertions away.
            if candidate.starts_with(typed) && !typed.is_empty() {
                return Some((candidate.chars().count() - typed_len, candidate));
            }
            // The distance is at least the difference in length.
            if candidate.chars().count().abs_diff(typed_len) > limit {
                return None;
            }
            let dist = distance_in(typed, candidate, &mut rows);
            (dist <= limit).then_some((dist, candidate))
        })
        .min_by_key(|(dist, _)| *dist)
        .map(|(_, candidate)| candidate.to_owned())
}

/// Edit distance counting insertions, deletions, substitutions and swaps of
/// neighbouring characters.
#[cfg(test)]
pub(crate) fn distance(a: &str, b: &str) -> usize {
    distance_in(a, b, &mut Rows::default())
}

/// `distance`, with `rows` as room for the rows of the table.
fn distance_in(a: &str, b: &str, rows: &mut Rows) -> usize {
    if a.is_ascii() && b.is_ascii() {
        return table_distance(a.as_bytes(), b.as_bytes(), rows);
    }
    let a: Vec<char> = a.chars().collect();
    let b: Vec<char> = b.chars().collect();
    table_distance(&a, &b, rows)
}

/// The three rows of the table kept at a time (a swap looks two rows back).
#[derive(Default)]
struct Rows {
    before: Vec<usize>,
    last: Vec<usize>,
    this: Vec<usize>,
}

/// The edit distance of `a` and `b`, a row of the table at a time.
fn table_distance<T: PartialEq>(a: &[T], b: &[T], rows: &mut Rows) -> usize {
    let width = b.len() + 1;
    for row in [&mut rows.before, &mut rows.last, &mut rows.this] {
        row.clear();
        row.resize(width, 0);
    }
    for (j, cell) in rows.last.iter_mut().enumerate() {
        *cell = j;
    }
    for (i, x) in a.iter().enumerate() {
        let Rows { before, last, this } = rows;
        let (before, last, this) = (&before[..width], &last[..width], &mut this[..width]);
        this[0] = i + 1;
        for j in 1..width {
            let y = &b[j - 1];
            let mut best = (last[j] + 1).min(this[j - 1] + 1).min(last[j - 1] + usize::from(x != y));
            if i > 0 && j > 1 && *x == b[j - 2] && a[i - 1] == *y {
                best = best.min(before[j - 2] + 1);
            }
            this[j] = best;
        }
        std::mem::swap(&mut rows.before, &mut rows.last);
        std::mem::swap(&mut rows.last, &mut rows.this);
    }
    rows.last[b.len()]
}

#[cfg(test)]
mod tests {
    use super::{closest, distance};

    #[test]
    fn distances() {
        let cases = [
            ("", "", 0),
            ("", "abc", 3),
            ("abc", "", 3),
            ("relase", "release", 1),
            ("ab", "ba", 1),
            ("abcd", "acbd", 1),
            ("kitten", "sitting", 3),
            ("çava", "çaav", 1),
            ("né", "ne", 1),
        ];
        for (a, b, expected) in cases {
            assert_eq!(distance(a, b), expected, "{a} / {b}");
            assert_eq!(distance(b, a), expected, "{b} / {a}");
        }
    }

    #[test]
    fn closest_candidates() {
        let names = ["release", "jobs", "target", "features", "profile", "re"];
        let cases = [
            ("relase", Some("release")),
            ("jbos", Some("jobs")),
            ("tar", Some("target")),
            ("xyz", None),
            ("featurse", Some("features")),
            ("", None),
        ];
        for (typed, expected) in cases {
            assert_eq!(closest(typed, names).as_deref(), expected, "{typed}");
        }
    }
}

//! Suggestions for mistyped names: the closest candidate by edit distance.

/// The candidate closest to `typed`, if one is close enough to be a likely
/// typo; the first of the closest. Only the loop is made for each kind of
/// list of candidates, the rest once (`Closest`).
pub(crate) fn closest<'a>(typed: &str, candidates: impl IntoIterator<Item = &'a str>) -> Option<String> {
    let mut closest = Closest::new(typed);
    for candidate in candidates {
        closest.consider(candidate);
    }
    closest.found.map(|(_, candidate)| candidate.to_owned())
}

/// The closest likely candidate seen so far, with its distance.
struct Closest<'t, 'a> {
    typed: &'t str,
    typed_len: usize,
    limit: usize,
    rows: Rows,
    found: Option<(usize, &'a str)>,
}

impl<'t, 'a> Closest<'t, 'a> {
    fn new(typed: &'t str) -> Self {
        let typed_len = typed.chars().count();
        Closest { typed, typed_len, limit: (typed_len / 3).max(1), rows: Rows::default(), found: None }
    }

    /// Keeps `candidate` when it is a likely typo and closer than the one kept.
    fn consider(&mut self, candidate: &'a str) {
        let Some(dist) = self.likely_distance(candidate) else { return };
        if self.found.is_none_or(|(best, _)| dist < best) {
            self.found = Some((dist, candidate));
        }
    }

    /// The distance to `candidate`, when it is close enough.
    fn likely_distance(&mut self, candidate: &str) -> Option<usize> {
        // A longer name starting with what was typed is suggested however
        // far it is: it is that many insertions away.
        if candidate.starts_with(self.typed) && !self.typed.is_empty() {
            return Some(candidate.chars().count() - self.typed_len);
        }
        // The distance is at least the difference in length.
        if candidate.chars().count().abs_diff(self.typed_len) > self.limit {
            return None;
        }
        // Short names are one edit from any other: a candidate must share a
        // character with what was typed to be a likely typo of it.
        // Characters compared one by one: `str::contains` inlines its
        // substring search here for each character.
        if !candidate.chars().any(|c| self.typed.chars().any(|t| t == c)) {
            return None;
        }
        let dist = distance_in(self.typed, candidate, &mut self.rows);
        (dist <= self.limit).then_some(dist)
    }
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
            ("z", None),
            ("rx", Some("re")),
            ("featurse", Some("features")),
            ("", None),
        ];
        for (typed, expected) in cases {
            assert_eq!(closest(typed, names).as_deref(), expected, "{typed}");
        }
    }

    /// Among candidates at the same distance the first wins, a prefix
    /// included; a closer one later still wins.
    #[test]
    fn the_first_of_the_closest() {
        let cases: [(&str, &[&str], Option<&str>); 5] = [
            ("mod", &["mode", "mods", "node"], Some("mode")),
            ("ab", &["xy", "ba", "abcdefgh"], Some("ba")),
            ("verbos", &["version", "verbatim", "verbose"], Some("verbose")),
            ("zzzz", &["alpha", "beta"], None),
            ("f", &["x", "fx"], Some("fx")),
        ];
        for (typed, candidates, expected) in cases {
            assert_eq!(closest(typed, candidates.iter().copied()).as_deref(), expected, "{typed}");
        }
    }
}

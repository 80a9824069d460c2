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
    limit: usize,
    found: Option<(usize, &'a str)>,
}

impl<'t, 'a> Closest<'t, 'a> {
    fn new(typed: &'t str) -> Self {
        Closest { typed, limit: (typed.chars().count() / 3).max(1), found: None }
    }

    /// Keeps `candidate` when it is a likely typo and closer than the one kept.
    fn consider(&mut self, candidate: &'a str) {
        let dist = distance(self.typed, candidate);
        let likely = dist <= self.limit || candidate.starts_with(self.typed) && !self.typed.is_empty();
        if likely && self.found.is_none_or(|(best, _)| dist < best) {
            self.found = Some((dist, candidate));
        }
    }
}

/// Edit distance counting insertions, deletions, substitutions and swaps of
/// neighbouring characters.
pub(crate) fn distance(a: &str, b: &str) -> usize {
    let a: Vec<char> = a.chars().collect();
    let b: Vec<char> = b.chars().collect();
    let width = b.len() + 1;
    let mut table = vec![0usize; (a.len() + 1) * width];
    for i in 0..=a.len() {
        for j in 0..=b.len() {
            table[i * width + j] = if i == 0 || j == 0 {
                i + j
            } else {
                let cost = usize::from(a[i - 1] != b[j - 1]);
                let mut best = (table[(i - 1) * width + j] + 1)
                    .min(table[i * width + j - 1] + 1)
                    .min(table[(i - 1) * width + j - 1] + cost);
                if i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1] {
                    best = best.min(table[(i - 2) * width + j - 2] + 1);
                }
                best
            };
        }
    }
    table[a.len() * width + b.len()]
}

#[cfg(test)]
mod tests {
    use super::closest;

    /// The nearest likely candidate wins, the first among equals; a prefix
    /// counts however far; nothing is suggested when all are far.
    #[test]
    fn picks_the_first_of_the_closest() {
        let cases: [(&str, &[&str], Option<&str>); 6] = [
            ("verbos", &["version", "verbose", "verbatim"], Some("verbose")),
            ("mod", &["mode", "mods", "node"], Some("mode")),
            ("ab", &["xy", "ba", "abcdefgh"], Some("ba")),
            ("conf", &["configuration"], Some("configuration")),
            ("zzzz", &["alpha", "beta"], None),
            ("", &["a"], Some("a")),
        ];
        for (typed, candidates, expected) in cases {
            assert_eq!(closest(typed, candidates.iter().copied()).as_deref(), expected, "{typed}");
        }
    }
}

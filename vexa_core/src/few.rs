//! `Few`: a list that holds a single item without allocating.
//!
//! Most arguments are given once, with one value, at one position, and have
//! one value name and one default: keeping that item inline saves an
//! allocation per value, index, occurrence, value name and default.

use std::ops::Deref;

/// A list of items, the first kept inline until a second arrives.
#[derive(Clone, Debug, PartialEq, Eq)]
pub(crate) enum Few<T> {
    One(T),
    Many(Vec<T>),
}

impl<T> Default for Few<T> {
    fn default() -> Self {
        Few::Many(Vec::new())
    }
}

impl<T> From<Vec<T>> for Few<T> {
    fn from(list: Vec<T>) -> Self {
        Few::Many(list)
    }
}

impl<T> Few<T> {
    /// An empty list with room for `count` items; a single item needs none.
    pub(crate) fn with_capacity(count: usize) -> Self {
        if count > 1 {
            Few::Many(Vec::with_capacity(count))
        } else {
            Few::default()
        }
    }

    pub(crate) fn as_slice(&self) -> &[T] {
        match self {
            Few::One(item) => std::slice::from_ref(item),
            Few::Many(list) => list,
        }
    }

    pub(crate) fn as_mut_slice(&mut self) -> &mut [T] {
        match self {
            Few::One(item) => std::slice::from_mut(item),
            Few::Many(list) => list,
        }
    }

    pub(crate) fn len(&self) -> usize {
        self.as_slice().len()
    }

    pub(crate) fn is_empty(&self) -> bool {
        self.as_slice().is_empty()
    }

    pub(crate) fn iter(&self) -> std::slice::Iter<'_, T> {
        self.as_slice().iter()
    }

    pub(crate) fn first(&self) -> Option<&T> {
        self.as_slice().first()
    }

    pub(crate) fn last(&self) -> Option<&T> {
        self.as_slice().last()
    }

    #[inline(always)]
    pub(crate) fn push(&mut self, item: T) {
        match self {
            Few::Many(list) if list.capacity() > 0 => list.push(item),
            // Empty, without room: the item is kept inline. A list without
            // room holds nothing and owns no memory, so it is let go rather
            // than dropped (its drop would be written into every caller).
            Few::Many(_) => std::mem::forget(std::mem::replace(self, Few::One(item))),
            Few::One(_) => self.push_second(item),
        }
    }

    /// `push` into a list that holds a single item inline.
    #[cold]
    fn push_second(&mut self, item: T) {
        // The list is put in place first and filled there: no list is
        // dropped on the way.
        if let (Few::One(first), Few::Many(list)) = (std::mem::replace(self, Few::Many(Vec::with_capacity(4))), &mut *self) {
            list.push(first);
            list.push(item);
        }
    }

    /// Room for `more` items besides those held.
    pub(crate) fn reserve(&mut self, more: usize) {
        match self {
            Few::Many(list) if list.len() + more > 1 => list.reserve(more),
            Few::One(_) if more > 0 => {
                if let (Few::One(first), Few::Many(list)) =
                    (std::mem::replace(self, Few::Many(Vec::with_capacity(1 + more))), &mut *self)
                {
                    list.push(first);
                }
            }
            _ => {}
        }
    }

    /// Adds the items of `other`, taking its list when this one is empty.
    pub(crate) fn append(&mut self, other: Few<T>) {
        if self.is_empty() {
            *self = other;
            return;
        }
        // By form, not through `extend`: a list is moved over in one copy.
        match other {
            Few::One(item) => self.push(item),
            Few::Many(mut items) => {
                if items.is_empty() {
                    return;
                }
                // With items to take, `reserve` leaves a list.
                self.reserve(items.len());
                if let Few::Many(list) = self {
                    list.append(&mut items);
                }
            }
        }
    }

    /// Adds copies of `items`: a single one into an empty list is kept
    /// inline, more are copied at once.
    pub(crate) fn extend_from_slice(&mut self, items: &[T])
    where
        T: Copy,
    {
        match (&mut *self, items) {
            (_, []) => {}
            (Few::Many(list), [item]) if list.capacity() == 0 => *self = Few::One(*item),
            (Few::Many(list), _) => list.extend_from_slice(items),
            (Few::One(first), _) => {
                let mut list = Vec::with_capacity(1 + items.len());
                list.push(*first);
                list.extend_from_slice(items);
                *self = Few::Many(list);
            }
        }
    }

    pub(crate) fn clear(&mut self) {
        match self {
            Few::Many(list) => list.clear(),
            Few::One(_) => *self = Few::default(),
        }
    }

    pub(crate) fn retain(&mut self, keep: impl FnMut(&T) -> bool) {
        match self {
            Few::Many(list) => list.retain(keep),
            Few::One(item) => {
                let mut keep = keep;
                if !keep(item) {
                    *self = Few::default();
                }
            }
        }
    }

    /// The items as a `Vec`, allocating only for a single one.
    pub(crate) fn into_vec(self) -> Vec<T> {
        match self {
            Few::One(item) => vec![item],
            Few::Many(list) => list,
        }
    }
}

impl<T> Deref for Few<T> {
    type Target = [T];

    fn deref(&self) -> &[T] {
        self.as_slice()
    }
}

impl<T> FromIterator<T> for Few<T> {
    fn from_iter<I: IntoIterator<Item = T>>(items: I) -> Self {
        let mut items = items.into_iter();
        match (items.next(), items.next()) {
            (None, _) => Few::default(),
            (Some(one), None) => Few::One(one),
            (Some(first), Some(second)) => Few::Many([first, second].into_iter().chain(items).collect()),
        }
    }
}

impl<T> Extend<T> for Few<T> {
    fn extend<I: IntoIterator<Item = T>>(&mut self, items: I) {
        let items = items.into_iter();
        self.reserve(items.size_hint().0);
        for item in items {
            self.push(item);
        }
    }
}

impl<T> IntoIterator for Few<T> {
    type Item = T;
    type IntoIter = IntoIter<T>;

    fn into_iter(self) -> IntoIter<T> {
        match self {
            Few::One(item) => IntoIter::One(Some(item)),
            Few::Many(list) => IntoIter::Many(list.into_iter()),
        }
    }
}

/// The items of a `Few`, taken out in order.
pub(crate) enum IntoIter<T> {
    One(Option<T>),
    Many(std::vec::IntoIter<T>),
}

impl<T> Iterator for IntoIter<T> {
    type Item = T;

    #[inline]
    fn next(&mut self) -> Option<T> {
        match self {
            IntoIter::One(item) => item.take(),
            IntoIter::Many(items) => items.next(),
        }
    }

    fn size_hint(&self) -> (usize, Option<usize>) {
        match self {
            IntoIter::One(item) => (usize::from(item.is_some()), Some(usize::from(item.is_some()))),
            IntoIter::Many(items) => items.size_hint(),
        }
    }
}

impl<'a, T> IntoIterator for &'a Few<T> {
    type Item = &'a T;
    type IntoIter = std::slice::Iter<'a, T>;

    fn into_iter(self) -> Self::IntoIter {
        self.iter()
    }
}

#[cfg(test)]
mod tests {
    use super::Few;

    /// Each way of filling a list gives the same items in order, whichever
    /// form holds them.
    #[test]
    fn keeps_items_in_order_across_forms() {
        let cases: [(&str, fn() -> Few<u32>, &[u32]); 9] = [
            ("empty", Few::default, &[]),
            ("one", || { let mut few = Few::default(); few.push(1); few }, &[1]),
            ("two", || { let mut few = Few::default(); few.push(1); few.push(2); few }, &[1, 2]),
            ("reserved one", || { let mut few = Few::with_capacity(3); few.push(7); few }, &[7]),
            ("extended", || { let mut few = Few::default(); few.push(1); few.extend([2, 3]); few }, &[1, 2, 3]),
            ("appended", || { let mut few = Few::One(1); few.append(vec![2, 3].into()); few.append(Few::One(4)); few.append(Few::default()); few }, &[1, 2, 3, 4]),
            ("retained", || { let mut few: Few<u32> = vec![1, 2, 3, 4].into(); few.retain(|n| n % 2 == 0); few }, &[2, 4]),
            ("copied after one", || { let mut few = Few::default(); few.push(1); few.extend_from_slice(&[2, 3]); few }, &[1, 2, 3]),
            ("copied one", || { let mut few = Few::default(); few.extend_from_slice(&[5]); few.extend_from_slice(&[]); few }, &[5]),
        ];
        for (name, make, expected) in cases {
            let few = make();
            assert_eq!(few.as_slice(), expected, "{name}");
            assert_eq!(few.clone().into_iter().collect::<Vec<_>>(), expected, "{name}");
            assert_eq!(few.into_vec(), expected, "{name}");
        }
    }

    #[test]
    fn one_item_is_inline_until_a_second() {
        let mut few = Few::default();
        few.push("a");
        assert!(matches!(few, Few::One("a")));
        few.retain(|_| false);
        assert!(few.is_empty());
        few.push("b");
        few.push("c");
        assert!(matches!(&few, Few::Many(list) if list == &["b", "c"]));
    }
}

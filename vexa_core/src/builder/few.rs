//! `Few`: a list that usually holds one item or none.

use std::ops::Deref;

/// A list kept without an allocation while it holds at most one item, as
/// the value names and default values of an argument mostly do.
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

impl<T> Deref for Few<T> {
    type Target = [T];

    fn deref(&self) -> &[T] {
        match self {
            Few::One(item) => std::slice::from_ref(item),
            Few::Many(items) => items,
        }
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

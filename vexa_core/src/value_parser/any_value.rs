//! `AnyValues`: the parsed values of an argument, of any type, as stored in `ArgMatches`.

use std::any::{Any, TypeId};
use std::ffi::{OsStr, OsString};
use std::fmt;
use std::path::PathBuf;

use crate::builder::Id;
use crate::matches::Few;

/// The type of a stored value, with its name for messages.
#[derive(Clone, Copy)]
pub struct AnyValueId {
    type_id: TypeId,
    type_name: &'static str,
}

impl AnyValueId {
    /// The id of `T`.
    pub fn of<T: Any>() -> Self {
        AnyValueId { type_id: TypeId::of::<T>(), type_name: std::any::type_name::<T>() }
    }

    /// The type's name.
    pub fn type_name(&self) -> &'static str {
        self.type_name
    }
}

impl PartialEq for AnyValueId {
    fn eq(&self, other: &Self) -> bool {
        self.type_id == other.type_id
    }
}

impl Eq for AnyValueId {}

impl fmt::Debug for AnyValueId {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(self.type_name)
    }
}

impl fmt::Display for AnyValueId {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(self.type_name)
    }
}

/// The values of one argument, of one type, stored together: none takes
/// no allocation, one takes one, more share one list.
pub(crate) struct AnyValues {
    list: Option<Box<dyn ValueList>>,
    id: AnyValueId,
    /// Makes an empty list of the values' type with room for some.
    make: fn(usize) -> Box<dyn ValueList>,
}

/// A `Few` of some value type, type-erased.
trait ValueList: Send + Sync {
    fn clone_list(&self) -> Box<dyn ValueList>;
    fn as_any(&self) -> &dyn Any;
    fn as_any_mut(&mut self) -> &mut dyn Any;
    fn into_any(self: Box<Self>) -> Box<dyn Any>;
    fn len(&self) -> usize;
}

impl<T: Any + Clone + Send + Sync> ValueList for Few<T> {
    fn clone_list(&self) -> Box<dyn ValueList> {
        Box::new(self.clone())
    }

    fn as_any(&self) -> &dyn Any {
        self
    }

    fn as_any_mut(&mut self) -> &mut dyn Any {
        self
    }

    fn into_any(self: Box<Self>) -> Box<dyn Any> {
        self
    }

    fn len(&self) -> usize {
        Few::len(self)
    }
}

fn make_list<V: Any + Clone + Send + Sync>(count: usize) -> Box<dyn ValueList> {
    Box::new(Few::<V>::with_capacity(count))
}

/// The text of values that are text, read back as the raw values they were parsed from.
pub(crate) enum Texts<'a> {
    Strings(std::slice::Iter<'a, String>),
    OsStrings(std::slice::Iter<'a, OsString>),
    Paths(std::slice::Iter<'a, PathBuf>),
    Ids(std::slice::Iter<'a, Id>),
}

impl<'a> Iterator for Texts<'a> {
    type Item = &'a OsStr;

    fn next(&mut self) -> Option<&'a OsStr> {
        match self {
            Texts::Strings(values) => values.next().map(OsStr::new),
            Texts::OsStrings(values) => values.next().map(OsString::as_os_str),
            Texts::Paths(values) => values.next().map(|path| path.as_os_str()),
            Texts::Ids(values) => values.next().map(|id| OsStr::new(id.as_str())),
        }
    }

    fn nth(&mut self, n: usize) -> Option<&'a OsStr> {
        match self {
            Texts::Strings(values) => values.nth(n).map(OsStr::new),
            Texts::OsStrings(values) => values.nth(n).map(OsString::as_os_str),
            Texts::Paths(values) => values.nth(n).map(|path| path.as_os_str()),
            Texts::Ids(values) => values.nth(n).map(|id| OsStr::new(id.as_str())),
        }
    }
}

impl AnyValues {
    /// No values yet, of type `V`.
    pub(crate) fn new<V: Any + Clone + Send + Sync>() -> Self {
        AnyValues { list: None, id: AnyValueId::of::<V>(), make: make_list::<V> }
    }

    pub(crate) fn type_id(&self) -> AnyValueId {
        self.id
    }

    pub(crate) fn len(&self) -> usize {
        self.list.as_ref().map_or(0, |list| list.len())
    }

    /// Room for `count` values in all, made before the first is added.
    pub(crate) fn reserve(&mut self, count: usize) {
        if self.list.is_none() && count > 1 {
            self.list = Some((self.make)(count));
        }
    }

    /// Adds a value, which has the type the values were made for.
    pub(crate) fn push<V: Any + Clone + Send + Sync>(&mut self, value: V) {
        let Some(list) = &mut self.list else {
            self.list = Some(Box::new(Few::One(value)));
            return;
        };
        match list.as_any_mut().downcast_mut::<Few<V>>() {
            Some(list) => list.push(value),
            None => unreachable!("a value of type {} among values of type {}", std::any::type_name::<V>(), self.id),
        }
    }

    /// The values, when they are of type `T`.
    pub(crate) fn as_slice<T: Any>(&self) -> Option<&[T]> {
        match &self.list {
            Some(list) => list.as_any().downcast_ref::<Few<T>>().map(Few::as_slice),
            None => (self.id == AnyValueId::of::<T>()).then_some(&[]),
        }
    }

    /// The values themselves, when they are of type `T`.
    pub(crate) fn into_vec<T: Any>(self) -> Option<Vec<T>> {
        match self.list {
            Some(list) => list.into_any().downcast::<Few<T>>().ok().map(|list| list.into_vec()),
            None => (self.id == AnyValueId::of::<T>()).then(Vec::new),
        }
    }

    /// The values as text, when they are text.
    pub(crate) fn texts(&self) -> Option<Texts<'_>> {
        if let Some(values) = self.as_slice::<String>() {
            return Some(Texts::Strings(values.iter()));
        }
        if let Some(values) = self.as_slice::<OsString>() {
            return Some(Texts::OsStrings(values.iter()));
        }
        if let Some(values) = self.as_slice::<PathBuf>() {
            return Some(Texts::Paths(values.iter()));
        }
        self.as_slice::<Id>().map(|values| Texts::Ids(values.iter()))
    }

    /// The text of the value at `at`, when the values are text.
    pub(crate) fn text_at(&self, at: usize) -> Option<&OsStr> {
        self.texts()?.nth(at)
    }
}

/// The text of a value that is text.
pub(crate) fn text_of(value: &dyn Any) -> Option<&OsStr> {
    if let Some(text) = value.downcast_ref::<String>() {
        return Some(OsStr::new(text));
    }
    if let Some(text) = value.downcast_ref::<OsString>() {
        return Some(text);
    }
    value.downcast_ref::<PathBuf>().map(|path| path.as_os_str())
}

impl Clone for AnyValues {
    fn clone(&self) -> Self {
        AnyValues { list: self.list.as_ref().map(|list| list.clone_list()), id: self.id, make: self.make }
    }
}

impl fmt::Debug for AnyValues {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "AnyValues<{}>", self.id)
    }
}

//! `AnyValues`: the parsed values of an argument, of any type, as stored in `ArgMatches`.

use std::any::{Any, TypeId};
use std::fmt;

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

/// The values of one argument, of one type, stored together: one
/// allocation for all of them rather than one per value.
pub(crate) struct AnyValues {
    list: Box<dyn ValueList>,
    id: AnyValueId,
}

/// A `Vec` of some value type, type-erased.
trait ValueList: Send + Sync {
    fn clone_list(&self) -> Box<dyn ValueList>;
    fn as_any(&self) -> &dyn Any;
    fn as_any_mut(&mut self) -> &mut dyn Any;
    fn into_any(self: Box<Self>) -> Box<dyn Any>;
}

impl<T: Any + Clone + Send + Sync> ValueList for Vec<T> {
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
}

impl AnyValues {
    /// No values yet, of type `V`.
    pub(crate) fn new<V: Any + Clone + Send + Sync>() -> Self {
        AnyValues { list: Box::new(Vec::<V>::new()), id: AnyValueId::of::<V>() }
    }

    pub(crate) fn type_id(&self) -> AnyValueId {
        self.id
    }

    /// Adds a value, which has the type the values were made for.
    pub(crate) fn push<V: Any>(&mut self, value: V) {
        match self.list.as_any_mut().downcast_mut::<Vec<V>>() {
            Some(list) => list.push(value),
            None => unreachable!("a value of type {} among values of type {}", std::any::type_name::<V>(), self.id),
        }
    }

    /// The values, when they are of type `T`.
    pub(crate) fn as_slice<T: Any>(&self) -> Option<&[T]> {
        self.list.as_any().downcast_ref::<Vec<T>>().map(Vec::as_slice)
    }

    /// The values themselves, when they are of type `T`.
    pub(crate) fn into_vec<T: Any>(self) -> Option<Vec<T>> {
        self.list.into_any().downcast::<Vec<T>>().ok().map(|list| *list)
    }
}

impl Clone for AnyValues {
    fn clone(&self) -> Self {
        AnyValues { list: self.list.clone_list(), id: self.id }
    }
}

impl fmt::Debug for AnyValues {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "AnyValues<{}>", self.id)
    }
}

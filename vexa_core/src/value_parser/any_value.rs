//! `AnyValue`: a parsed value of any type, as stored in `ArgMatches`.

use std::any::{Any, TypeId};
use std::fmt;
use std::sync::Arc;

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

/// A shared, type-erased value.
#[derive(Clone)]
pub(crate) struct AnyValue {
    inner: Arc<dyn Any + Send + Sync>,
    id: AnyValueId,
}

impl AnyValue {
    pub(crate) fn new<V: Any + Clone + Send + Sync>(value: V) -> Self {
        AnyValue { inner: Arc::new(value), id: AnyValueId::of::<V>() }
    }

    pub(crate) fn downcast_ref<T: Any>(&self) -> Option<&T> {
        self.inner.downcast_ref::<T>()
    }

    /// The value itself, without a copy when it is not shared.
    pub(crate) fn downcast_into<T: Any + Clone + Send + Sync>(self) -> Result<T, Self> {
        let id = self.id;
        match self.inner.downcast::<T>() {
            Ok(shared) => Ok(Arc::try_unwrap(shared).unwrap_or_else(|shared| (*shared).clone())),
            Err(inner) => Err(AnyValue { inner, id }),
        }
    }
}

impl fmt::Debug for AnyValue {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "AnyValue<{}>", self.id)
    }
}

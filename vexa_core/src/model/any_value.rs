//! `AnyValues`: the parsed values of an argument, of any type, as stored in `ArgMatches`.

use std::any::{Any, TypeId};
use std::ffi::{OsStr, OsString};
use std::fmt;
use std::path::PathBuf;
use std::mem::ManuallyDrop;

use super::id::Id;
use crate::few::Few;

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

/// The values of one argument, of one type, stored together: none and one
/// of a common type take no allocation, more share one list.
pub(crate) struct AnyValues {
    /// Dropped by `AnyValues`'s own drop, one function: the glue of a list
    /// of any of the types below is large, and was copied into every unit
    /// dropping values.
    list: ManuallyDrop<List>,
    id: AnyValueId,
    /// Makes an empty list of the values' type with room for some.
    make: fn(usize) -> List,
}

/// A `Few` of some value type, type-erased.
trait ValueList: Send + Sync {
    fn clone_list(&self) -> Box<dyn ValueList>;
    fn as_any(&self) -> &dyn Any;
    fn as_any_mut(&mut self) -> &mut dyn Any;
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

    fn len(&self) -> usize {
        Few::len(self)
    }
}

/// Declares `List`: the values of the common types held inline, those of
/// any other type boxed.
macro_rules! lists {
    ($($variant:ident($ty:ty)),* $(,)?) => {
        enum List {
            Empty,
            $($variant(Few<$ty>),)*
            Boxed(Box<dyn ValueList>),
        }

        impl List {
            /// An empty list of values of type `V` with room for `count`.
            fn starting<V: Any + Clone + Send + Sync>(count: usize) -> List {
                $(if TypeId::of::<V>() == TypeId::of::<$ty>() {
                    return List::$variant(Few::with_capacity(count));
                })*
                List::Boxed(Box::new(Few::<V>::with_capacity(count)))
            }

            /// The `Few` holding the values.
            fn as_any(&self) -> Option<&dyn Any> {
                match self {
                    $(List::$variant(few) => Some(few),)*
                    List::Boxed(list) => Some(list.as_any()),
                    List::Empty => None,
                }
            }

            fn as_any_mut(&mut self) -> Option<&mut dyn Any> {
                match self {
                    $(List::$variant(few) => Some(few),)*
                    List::Boxed(list) => Some(list.as_any_mut()),
                    List::Empty => None,
                }
            }

            fn len(&self) -> usize {
                match self {
                    $(List::$variant(few) => few.len(),)*
                    List::Boxed(list) => list.len(),
                    List::Empty => 0,
                }
            }
        }

        impl Clone for List {
            fn clone(&self) -> Self {
                match self {
                    $(List::$variant(few) => List::$variant(few.clone()),)*
                    List::Boxed(list) => List::Boxed(list.clone_list()),
                    List::Empty => List::Empty,
                }
            }
        }
    };
}

lists!(
    Bools(bool),
    U8s(u8),
    U16s(u16),
    U32s(u32),
    U64s(u64),
    Usizes(usize),
    I32s(i32),
    I64s(i64),
    F64s(f64),
    Strings(String),
    OsStrings(OsString),
    Paths(PathBuf),
    Ids(Id),
);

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

impl Drop for AnyValues {
    #[inline(never)]
    #[allow(unsafe_code)]
    fn drop(&mut self) {
        // SAFETY: the list is dropped once, here, and never used again.
        unsafe { ManuallyDrop::drop(&mut self.list) }
    }
}

impl AnyValues {
    /// No values yet, of type `V`.
    pub(crate) fn new<V: Any + Clone + Send + Sync>() -> Self {
        AnyValues { list: ManuallyDrop::new(List::Empty), id: AnyValueId::of::<V>(), make: List::starting::<V> }
    }

    pub(crate) fn type_id(&self) -> AnyValueId {
        self.id
    }

    pub(crate) fn len(&self) -> usize {
        self.list.len()
    }

    /// Room for `count` values in all, made before the first is added.
    pub(crate) fn reserve(&mut self, count: usize) {
        if matches!(*self.list, List::Empty) && count > 1 {
            self.list = ManuallyDrop::new((self.make)(count));
        }
    }

    /// Adds a value, which has the type the values were made for.
    pub(crate) fn push<V: Any + Clone + Send + Sync>(&mut self, value: V) {
        self.list_mut::<V>().push(value);
    }

    /// The list to add values to, of the type the values were made for.
    pub(crate) fn list_mut<V: Any + Clone + Send + Sync>(&mut self) -> &mut Few<V> {
        if matches!(*self.list, List::Empty) {
            self.list = ManuallyDrop::new(List::starting::<V>(1));
        }
        let id = self.id;
        match self.list.as_any_mut().and_then(|list| list.downcast_mut::<Few<V>>()) {
            Some(list) => list,
            None => unreachable!("a value of type {} among values of type {id}", std::any::type_name::<V>()),
        }
    }

    /// The values, when they are of type `T`.
    pub(crate) fn as_slice<T: Any>(&self) -> Option<&[T]> {
        match self.list.as_any() {
            Some(list) => list.downcast_ref::<Few<T>>().map(Few::as_slice),
            None => (self.id == AnyValueId::of::<T>()).then_some(&[]),
        }
    }

    /// The values taken out, when they are of type `T`; none are left.
    pub(crate) fn take_few<T: Any>(&mut self) -> Option<Few<T>> {
        match self.list.as_any_mut() {
            Some(list) => list.downcast_mut::<Few<T>>().map(std::mem::take),
            None => (self.id == AnyValueId::of::<T>()).then(Few::default),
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
        AnyValues { list: ManuallyDrop::new(List::clone(&self.list)), id: self.id, make: self.make }
    }
}

impl fmt::Debug for AnyValues {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "AnyValues<{}>", self.id)
    }
}

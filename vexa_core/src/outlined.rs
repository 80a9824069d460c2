//! Big types whose drop and clone are one function each.
//!
//! Drop glue and a derived `clone` are copied into every codegen unit that
//! drops or clones the type, in this crate and in each crate using it (the
//! code the derives generate drops a half-built `Command` wherever a builder
//! call could unwind). For `Command` and `Arg` each copy is about a
//! kilobyte. `outlined!` keeps the fields of such a type in a
//! `ManuallyDrop`, which leaves the drop glue nothing to do but call the
//! type's own `drop`, and that one function (not inlined) drops the fields;
//! `clone` is one function the same way. The fields are reached through
//! `Deref`, so `cmd.args` reads as before.

/// `$outer` holds a `$fields` (whose fields it is read through) with a drop
/// and a clone that are not copied into their callers.
macro_rules! outlined {
    ($(#[$doc:meta])* pub struct $outer:ident($fields:ident);) => {
        $crate::outlined::outlined!(@ $fields, std::mem::ManuallyDrop::new, $(#[$doc])* pub struct $outer($fields););
    };
    (boxed $(#[$doc:meta])* pub struct $outer:ident($fields:ident);) => {
        $crate::outlined::outlined!(@ Box<$fields>, |fields| std::mem::ManuallyDrop::new(Box::new(fields)), $(#[$doc])* pub struct $outer($fields););
    };
    (@ $held:ty, $hold:expr, $(#[$doc:meta])* pub struct $outer:ident($fields:ident);) => {
        $(#[$doc])*
        pub struct $outer(std::mem::ManuallyDrop<$held>);

        impl From<$fields> for $outer {
            #[inline]
            fn from(fields: $fields) -> Self {
                $outer(($hold)(fields))
            }
        }

        impl Default for $outer {
            fn default() -> Self {
                $fields::default().into()
            }
        }

        impl Clone for $outer {
            #[inline(never)]
            fn clone(&self) -> Self {
                $fields::clone(self).into()
            }
        }

        impl Drop for $outer {
            #[inline(never)]
            #[allow(unsafe_code)]
            fn drop(&mut self) {
                // SAFETY: the fields are dropped once, here, and never used again.
                unsafe { std::mem::ManuallyDrop::drop(&mut self.0) }
            }
        }

        #[doc(hidden)]
        impl std::ops::Deref for $outer {
            type Target = $fields;
            #[inline]
            fn deref(&self) -> &$fields {
                &self.0
            }
        }

        #[doc(hidden)]
        impl std::ops::DerefMut for $outer {
            #[inline]
            fn deref_mut(&mut self) -> &mut $fields {
                &mut self.0
            }
        }
    };
}

pub(crate) use outlined;

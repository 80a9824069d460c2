//! Text: the builder's `Str`, styled text (`StyledStr`) and its display
//! width, the terminal styles (`styling`), whether they are written
//! (`ColorChoice`), and painting styles straight into a string (`paint`).
//! Everything else in the crate builds on it.

/// The views of a type that stands for a text through its `as_str`:
/// `AsRef<str>`, `Borrow<str>`, comparison with `str` and `String`, and
/// `Display` and `Debug` as the text.
macro_rules! text_views {
    ($type:ty) => {
        impl AsRef<str> for $type {
            fn as_ref(&self) -> &str {
                self.as_str()
            }
        }

        impl std::borrow::Borrow<str> for $type {
            fn borrow(&self) -> &str {
                self.as_str()
            }
        }

        impl PartialEq<str> for $type {
            fn eq(&self, other: &str) -> bool {
                self.as_str() == other
            }
        }

        impl<'a> PartialEq<&'a str> for $type {
            fn eq(&self, other: &&'a str) -> bool {
                self.as_str() == *other
            }
        }

        impl PartialEq<String> for $type {
            fn eq(&self, other: &String) -> bool {
                self.as_str() == other.as_str()
            }
        }

        impl std::fmt::Display for $type {
            fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
                std::fmt::Display::fmt(self.as_str(), f)
            }
        }

        impl std::fmt::Debug for $type {
            fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
                std::fmt::Debug::fmt(self.as_str(), f)
            }
        }
    };
}

mod color_choice;
pub(crate) mod paint;
mod str;
pub(crate) mod styled;
pub mod styling;

pub use self::str::Str;
pub use color_choice::ColorChoice;
pub use styled::StyledStr;
pub use styling::Styles;

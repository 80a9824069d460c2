//! Rendering help, usage and version text.

pub(crate) mod arg_display;
pub(crate) mod help;
mod paint;
mod render;
pub(crate) mod term;
pub(crate) mod usage;
pub(crate) mod wrap;

/// Styled text is defined with the commands it is part of.
pub(crate) use crate::builder::styled;

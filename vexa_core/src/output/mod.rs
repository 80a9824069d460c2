//! Rendering help, usage and version text.

pub(crate) mod arg_display;
pub(crate) mod help;
mod render;
pub(crate) mod term;
pub(crate) mod usage;
pub(crate) mod wrap;

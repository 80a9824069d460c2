//! Wrapping text to a width.

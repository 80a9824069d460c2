//! Helpers shared by the end-to-end and compile-fail tests.

pub mod json;

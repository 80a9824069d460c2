//! Empty: the fixtures of this crate are its examples, one program each.

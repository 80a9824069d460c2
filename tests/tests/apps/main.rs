//! Command lines of well-known kinds of programs, defined as their authors
//! would define them, each with a table of real command lines and what they
//! parse to, the usage errors their users meet, and help where layout matters.

mod finder;
mod search;
mod support;
mod toolchain;
mod vcs;
mod packages;
mod http;
mod server;
mod changelog;
mod spell;
mod runner;
mod lister;
mod tarball;
mod netprobe;
mod completions;
mod units;
mod boxutils;
mod fileops;
mod notes;
mod logs;

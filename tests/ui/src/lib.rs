//! The fixtures of this crate are its examples, one program each. The library holds
//! definitions whose tokens a text must show exactly (lifetimes, joint punctuation,
//! raw identifiers, literals with suffixes and escapes, the invisible groups of a
//! macro's fragments): tests/tests/compile_fail.rs builds the crate with
//! `VEXA_DERIVE_CHECK_RUNS`, so that every derive here and in the fixtures rebuilds
//! its answer, and its input at the call site, both from runs of text and from
//! records only, and fails unless the two are the same tokens with the same spans.

use std::marker::PhantomData;

macro_rules! through_a_macro {
    ($ty:ty, $default:expr, $name:ident) => {
        /// Doc with `code`, 'quotes', "strings" and a \ backslash.
        #[derive(vexa::Parser, Debug)]
        #[command(name = "tricky", about = r#"raw "about""#)]
        pub struct Tricky<'a, T: Clone + Send + 'static = u8>
        where
            T: ::std::fmt::Debug,
        {
            #[arg(long, default_value_t = $default)]
            pub r#type: $ty,
            #[arg(long, default_value_t = 1_000usize, value_parser = |s: &str| -> Result<usize, String> {
                match s.parse::<usize>() { Ok(n) if n >= 1 => Ok(n), _ => Err(format!("{s:?} =>")) }
            })]
            pub $name: usize,
            #[arg(long, default_value_t = -1.5e-3f64, allow_hyphen_values = true)]
            pub scale: f64,
            #[arg(long, default_value_t = b'x' as char)]
            pub ch: char,
            #[arg(skip)]
            pub marker: PhantomData<(&'a (), T)>,
            #[command(subcommand)]
            pub mode: Option<Mode>,
        }
    };
}
through_a_macro!(u8, 7u8, count);

#[derive(vexa::Subcommand, Debug)]
pub enum Mode {
    /// Runs `a::b` ..= c.
    r#Run {
        #[arg(value_enum, default_value_t = Speed::r#Fast)]
        speed: Speed,
    },
    Stop(Stop),
}

#[derive(vexa::Args, Debug)]
pub struct Stop {
    #[arg(short = 'f', long = "r#force", num_args = 0..=1, default_missing_value = "\u{e9}t\u{e9}")]
    pub force: Option<String>,
}

#[derive(vexa::ValueEnum, Clone, Copy, Debug)]
pub enum Speed {
    r#Fast,
    #[value(name = "x=>y", alias = "'q'")]
    Arrow,
}

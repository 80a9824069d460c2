//! `RangedIntValueParser`: integers of any width, limited to a range.

use std::cmp::Ordering;
use std::ffi::OsStr;
use std::fmt;
use std::marker::PhantomData;
use std::ops::{Bound, RangeBounds};

use super::builtin::require_utf8;
use super::TypedValueParser;
use crate::model::{Arg, Command};
use crate::command_error::messages;
use crate::error::Error;

/// An integer of any primitive width, for comparing against bounds.
#[doc(hidden)]
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub enum Wide {
    /// Any value that fits `i128`.
    Signed(i128),
    /// A `u128` above `i128::MAX`.
    Big(u128),
}

impl Ord for Wide {
    fn cmp(&self, other: &Self) -> Ordering {
        match (self, other) {
            (Wide::Signed(a), Wide::Signed(b)) => a.cmp(b),
            (Wide::Big(a), Wide::Big(b)) => a.cmp(b),
            (Wide::Signed(_), Wide::Big(_)) => Ordering::Less,
            (Wide::Big(_), Wide::Signed(_)) => Ordering::Greater,
        }
    }
}

impl PartialOrd for Wide {
    fn partial_cmp(&self, other: &Self) -> Option<Ordering> {
        Some(self.cmp(other))
    }
}

impl fmt::Display for Wide {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match *self {
            Wide::Signed(n) => match i64::try_from(n) {
                Ok(n) => write!(f, "{n}"),
                Err(_) => write_digits(f, n < 0, n.unsigned_abs()),
            },
            Wide::Big(n) => write_digits(f, false, n),
        }
    }
}

/// Writes `n` in decimal, after a minus sign when `negative`. Only values
/// beyond 64 bits come here: the standard formatting of 128-bit integers is
/// a large function that a program reading `u32`s would carry for this alone.
fn write_digits(f: &mut fmt::Formatter<'_>, negative: bool, n: u128) -> fmt::Result {
    // Divided by ten 32 bits at a time, so that no 128-bit division is needed.
    let mut limbs = [(n >> 96) as u32, (n >> 64) as u32, (n >> 32) as u32, n as u32];
    let mut digits = [0u8; 41];
    let mut at = digits.len();
    loop {
        let mut rest = 0u64;
        for limb in &mut limbs {
            let current = (rest << 32) | u64::from(*limb);
            *limb = (current / 10) as u32;
            rest = current % 10;
        }
        at -= 1;
        digits[at] = b'0' + rest as u8;
        if limbs == [0; 4] {
            break;
        }
    }
    if negative {
        at -= 1;
        digits[at] = b'-';
    }
    f.write_str(std::str::from_utf8(&digits[at..]).unwrap_or_default())
}

impl Wide {
    /// An integer in decimal with an optional sign, or why it is not one in
    /// the standard library's words: as parsing it as `i128`, then as `u128`,
    /// would answer (the first problem met from the left, an overflow of
    /// `i128` before a later one), in one pass without those two parsers.
    fn parse(text: &str) -> Result<Wide, &'static str> {
        let (negative, digits) = match text.as_bytes() {
            [] => return Err(EMPTY),
            [b'+' | b'-'] => return Err(INVALID_DIGIT),
            [b'-', rest @ ..] => (true, rest),
            [b'+', rest @ ..] => (false, rest),
            rest => (false, rest),
        };
        let overflow = if negative { NEG_OVERFLOW } else { POS_OVERFLOW };
        let mut n: u128 = 0;
        let mut past_signed = false;
        for &byte in digits {
            let problem = match byte {
                b'0'..=b'9' => match n.checked_mul(10).and_then(|n| n.checked_add(u128::from(byte - b'0'))) {
                    Some(next) if !negative || next <= 1 << 127 => {
                        n = next;
                        past_signed |= !negative && n > i128::MAX as u128;
                        continue;
                    }
                    _ => overflow,
                },
                _ => INVALID_DIGIT,
            };
            return Err(if past_signed { POS_OVERFLOW } else { problem });
        }
        Ok(match (negative, past_signed) {
            (true, _) => Wide::Signed((n as i128).wrapping_neg()),
            (false, true) => Wide::Big(n),
            (false, false) => Wide::Signed(n as i128),
        })
    }

    /// The next value up, saturating.
    fn succ(self) -> Wide {
        match self {
            Wide::Signed(i128::MAX) => Wide::Big(i128::MAX as u128 + 1),
            Wide::Signed(n) => Wide::Signed(n + 1),
            Wide::Big(n) => Wide::Big(n.saturating_add(1)),
        }
    }

    /// The next value down, saturating.
    fn pred(self) -> Wide {
        match self {
            Wide::Signed(n) => Wide::Signed(n.saturating_sub(1)),
            Wide::Big(n) => Wide::from_u128(n - 1),
        }
    }

    fn from_u128(n: u128) -> Wide {
        i128::try_from(n).map_or(Wide::Big(n), Wide::Signed)
    }
}

macro_rules! wide_from {
    ($($t:ty),*) => {$(
        impl From<$t> for Wide {
            fn from(n: $t) -> Wide {
                Wide::Signed(i128::from(n))
            }
        }
    )*};
}

wide_from!(i8, i16, i32, i64, i128, u8, u16, u32, u64);

impl From<u128> for Wide {
    fn from(n: u128) -> Wide {
        Wide::from_u128(n)
    }
}

impl From<usize> for Wide {
    fn from(n: usize) -> Wide {
        Wide::from_u128(n as u128)
    }
}

impl From<isize> for Wide {
    fn from(n: isize) -> Wide {
        Wide::Signed(n as i128)
    }
}

/// The standard library's descriptions of why a text is not an integer.
const EMPTY: &str = "cannot parse integer from empty string";
const INVALID_DIGIT: &str = "invalid digit found in string";
const POS_OVERFLOW: &str = "number too large to fit in target type";
const NEG_OVERFLOW: &str = "number too small to fit in target type";

/// The primitive integer types.
#[doc(hidden)]
pub trait Integer: Copy + Send + Sync + 'static {
    const MIN: Wide;
    const MAX: Wide;
    fn from_wide(n: Wide) -> Option<Self>;
}

macro_rules! integer {
    ($($t:ty),*) => {$(
        impl Integer for $t {
            const MIN: Wide = Wide::Signed(<$t>::MIN as i128);
            const MAX: Wide = if (<$t>::MAX as u128) > (i128::MAX as u128) {
                Wide::Big(<$t>::MAX as u128)
            } else {
                Wide::Signed(<$t>::MAX as i128)
            };
            fn from_wide(n: Wide) -> Option<Self> {
                match n {
                    Wide::Signed(n) => <$t>::try_from(n).ok(),
                    Wide::Big(n) => <$t>::try_from(n).ok(),
                }
            }
        }
    )*};
}

integer!(i8, i16, i32, i64, i128, isize, u8, u16, u32, u64, u128, usize);

/// Parses an integer of type `T` and checks it against a range (by default
/// the whole range of `T`).
pub struct RangedIntValueParser<T> {
    /// Lowest accepted value, inclusive.
    low: Wide,
    /// Highest accepted value, inclusive.
    high: Wide,
    target: PhantomData<fn() -> T>,
}

impl<T> Clone for RangedIntValueParser<T> {
    fn clone(&self) -> Self {
        RangedIntValueParser { low: self.low, high: self.high, target: PhantomData }
    }
}

impl<T> fmt::Debug for RangedIntValueParser<T> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "RangedIntValueParser<{}>({}..={})", std::any::type_name::<T>(), self.low, self.high)
    }
}

impl<T: Integer> Default for RangedIntValueParser<T> {
    fn default() -> Self {
        Self::new()
    }
}

impl<T: Integer> RangedIntValueParser<T> {
    /// Every value of `T`.
    pub fn new() -> Self {
        RangedIntValueParser { low: T::MIN, high: T::MAX, target: PhantomData }
    }

    /// Only values within `range` (and within `T`).
    ///
    /// Any range form is accepted, with bounds of any integer type: `1..`
    /// (1 and up), `..=9` (up to 9), `0..10` (0 to 9: the end of `a..b` is
    /// excluded), `-5..=5`, `..` (every value of `T`). A bound outside `T` is
    /// cut to `T`'s own (`value_parser!(u8).range(-1..300)` is `0..=255`); an
    /// empty range accepts nothing. A value outside is a usage error that
    /// states the range accepted, with both bounds included:
    ///
    /// ```
    /// use vexa::{value_parser, Arg, Command};
    ///
    /// let cmd = Command::new("app").arg(Arg::new("level").long("level").value_parser(value_parser!(u8).range(1..10)));
    /// let matches = cmd.clone().try_get_matches_from(["app", "--level", "9"]).unwrap();
    /// assert_eq!(matches.get_one::<u8>("level"), Some(&9));
    ///
    /// let err = cmd.try_get_matches_from(["app", "--level", "10"]).unwrap_err();
    /// assert_eq!(err.kind(), vexa::error::ErrorKind::ValueValidation);
    /// assert!(err.to_string().contains("10 is not in 1..=9"));
    /// ```
    #[must_use]
    pub fn range<B: RangeBounds<R>, R: Copy + Into<Wide>>(mut self, range: B) -> Self {
        self.low = match range.start_bound() {
            Bound::Included(&n) => n.into().max(T::MIN),
            Bound::Excluded(&n) => n.into().succ().max(T::MIN),
            Bound::Unbounded => T::MIN,
        };
        self.high = match range.end_bound() {
            Bound::Included(&n) => n.into().min(T::MAX),
            Bound::Excluded(&n) => n.into().pred().min(T::MAX),
            Bound::Unbounded => T::MAX,
        };
        self
    }
}

impl<T: Integer> TypedValueParser for RangedIntValueParser<T> {
    type Value = T;

    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<T, Error> {
        let text = require_utf8(cmd, value)?;
        let n = Wide::parse(text).map_err(|reason| messages::value_validation(cmd, text, arg, reason))?;
        match T::from_wide(n) {
            Some(parsed) if self.low <= n && n <= self.high => Ok(parsed),
            _ => {
                let reason = format!("{n} is not in {}..={}", self.low, self.high);
                Err(messages::value_validation(cmd, text, arg, &reason))
            }
        }
    }
}

#[cfg(test)]
mod tests {
    use super::Wide;

    /// What parsing as `i128`, then as `u128`, answers: the value, or the
    /// first error's description.
    fn by_std(text: &str) -> Result<Wide, String> {
        match text.parse::<i128>() {
            Ok(n) => Ok(Wide::Signed(n)),
            Err(signed) => text.parse::<u128>().map(Wide::Big).map_err(|_| signed.to_string()),
        }
    }

    #[test]
    fn integers_parsed_as_the_standard_library_parses_them() {
        let cases = [
            "", "+", "-", "0", "+7", "-7", "007", "-0", "12a", "a12", " 1", "1 ", "+-1", "--1", "1_000",
            "170141183460469231731687303715884105727",
            "170141183460469231731687303715884105728",
            "-170141183460469231731687303715884105728",
            "-170141183460469231731687303715884105729",
            "-170141183460469231731687303715884105728x",
            "-1701411834604692317316873037158841057290x",
            "340282366920938463463374607431768211455",
            "340282366920938463463374607431768211456",
            "170141183460469231731687303715884105728x",
            "3402823669209384634633746074317682114550",
            "99999999999999999999999999999999999999999x",
            "1x99999999999999999999999999999999999999999",
        ];
        for text in cases {
            assert_eq!(Wide::parse(text).map_err(str::to_owned), by_std(text), "{text:?}");
        }
    }

    /// Values beyond 64 bits are written by our own digits, the rest by the
    /// standard formatting: both as the standard writes them.
    #[test]
    fn wide_values_in_decimal() {
        let signed = [0, 9, -10, i64::MIN as i128, i64::MAX as i128 + 1, i64::MIN as i128 - 1, i128::MIN, i128::MAX];
        for n in signed {
            assert_eq!(Wide::Signed(n).to_string(), n.to_string());
        }
        for n in [i128::MAX as u128 + 1, u128::MAX, 10u128.pow(38), 10u128.pow(38) - 1] {
            assert_eq!(Wide::Big(n).to_string(), n.to_string());
        }
    }
}

//! The date a page carries: `SOURCE_DATE_EPOCH` when it is set (so that a
//! build makes the same page twice), else today, as `YYYY-MM-DD` in UTC.

use std::time::{SystemTime, UNIX_EPOCH};

/// Today's date, or that of `SOURCE_DATE_EPOCH`.
pub(crate) fn today() -> String {
    let from_env = std::env::var("SOURCE_DATE_EPOCH").ok().and_then(|text| text.trim().parse::<i64>().ok());
    let now = || SystemTime::now().duration_since(UNIX_EPOCH).map_or(0, |since| i64::try_from(since.as_secs()).unwrap_or(0));
    iso_date(from_env.unwrap_or_else(now))
}

/// The UTC date of a count of seconds since 1970-01-01.
pub(crate) fn iso_date(seconds: i64) -> String {
    let (year, month, day) = civil(seconds.div_euclid(86_400));
    format!("{year:04}-{month:02}-{day:02}")
}

/// The proleptic Gregorian date of a count of days since 1970-01-01,
/// counted in eras of 400 years (146 097 days) from 0000-03-01, so that
/// the leap day ends each year.
fn civil(days: i64) -> (i64, u32, u32) {
    let days = days + 719_468;
    let era = days.div_euclid(146_097);
    let day_of_era = days.rem_euclid(146_097);
    let year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36_524 - day_of_era / 146_096) / 365;
    let day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    let month_from_march = (5 * day_of_year + 2) / 153;
    let day = day_of_year - (153 * month_from_march + 2) / 5 + 1;
    let month = if month_from_march < 10 { month_from_march + 3 } else { month_from_march - 9 };
    let year = year_of_era + era * 400 + i64::from(month <= 2);
    (year, month as u32, day as u32)
}

#[cfg(test)]
mod tests {
    use super::iso_date;

    #[test]
    fn dates_of_known_days() {
        let cases = [
            (0, "1970-01-01"),
            (86_399, "1970-01-01"),
            (951_782_400, "2000-02-29"),
            (951_868_800, "2000-03-01"),
            (1_798_761_600, "2027-01-01"),
            (4_107_456_000, "2100-02-28"),
            (4_107_542_400, "2100-03-01"),
            (-86_400, "1969-12-31"),
        ];
        for (seconds, date) in cases {
            assert_eq!(iso_date(seconds), date, "{seconds}");
        }
    }
}

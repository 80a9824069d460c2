//! `COLUMNS` sets the width help wraps at. It is process-wide, so this is
//! the only test in its binary: no other help is rendered meanwhile.

use vexa::Command;

#[test]
fn help_wraps_at_columns_unless_the_command_sets_a_width() {
    let about = "one two three four five six seven eight nine ten eleven twelve";
    let first_line = |mut cmd: Command| cmd.render_help().to_string().lines().next().unwrap().to_owned();
    std::env::set_var("COLUMNS", "25");
    assert_eq!(first_line(Command::new("a").about(about)), "one two three four five");
    assert_eq!(first_line(Command::new("a").about(about).term_width(20)), "one two three four");
    std::env::set_var("COLUMNS", "not a number");
    assert_eq!(first_line(Command::new("a").about(about)), about);
    std::env::remove_var("COLUMNS");
}

//! Prints its arguments: the size every argument parser adds to is measured over this.
fn main() {
    let args: Vec<String> = std::env::args().collect();
    println!("{args:?}");
}

#include "derives/preamble.hpp"

#include "syntax/quote.hpp"

namespace vexa {

TokenStream impl_preamble() {
    return quote(R"(
        #[allow(dead_code, unreachable_code, unused_variables, unused_braces, unused_qualifications,)]
        #[allow(
            clippy::style,
            clippy::complexity,
            clippy::pedantic,
            clippy::restriction,
            clippy::perf,
            clippy::deprecated,
            clippy::nursery,
            clippy::cargo,
            clippy::suspicious_else_formatting,
            clippy::almost_swapped,
            clippy::redundant_locals,
        )]
        #[automatically_derived]
    )");
}

}  // namespace vexa

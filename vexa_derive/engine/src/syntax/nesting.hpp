// The one nesting limit of every recursive reader: token groups in the lexer and the
// token-buffer decoder, nested syntax (types, expressions) in the parsers. Deeper input
// is an ordinary error at its tokens, never a stack overflow.
#pragma once

namespace vexa::inline syntax {

inline constexpr int kMaxNesting = 256;

inline constexpr const char* kDelimitersTooDeep = "delimiters nested too deeply";

// Counts how deep the parsers' recursive functions are on this thread; one guard per
// recursive call.
class NestingGuard {
public:
    NestingGuard() { ++depth(); }
    ~NestingGuard() { --depth(); }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    bool too_deep() const { return depth() > kMaxNesting; }

private:
    static int& depth() {
        static thread_local int value = 0;
        return value;
    }
};

}  // namespace vexa::syntax

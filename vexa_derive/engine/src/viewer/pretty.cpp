#include "viewer/pretty.hpp"

#include <algorithm>
#include <array>

namespace vexa::inline viewer {
namespace viewer_pretty {

constexpr std::size_t kMaxInlineBlock = 72;  // longer brace groups get their own lines
constexpr std::size_t kMaxChainLine = 100;   // longer statements put each method call on a line
constexpr std::string_view kIndentStep = "    ";

// Keywords after which an opening group or `::` keeps a space (`if (a)`, `impl ::x`).
bool is_spaced_keyword(std::string_view word) {
    static constexpr std::array<std::string_view, 32> kWords = {
        "as",  "async", "box",   "break", "const",  "dyn",    "else",   "enum",  "extern", "fn",    "for",
        "if",  "impl",  "in",    "let",   "loop",   "match",  "mod",    "move",  "mut",    "pub",   "ref",
        "return", "static", "struct", "trait", "type", "unsafe", "use", "where", "while", "yield"};
    return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

bool is_plain_ident(const TokenTree& t) { return t.is_ident() && !is_spaced_keyword(t.text); }

// Two punctuation characters that would lex as one operator when written together.
bool forms_operator(char a, char b) {
    static constexpr std::array<std::string_view, 24> kPairs = {
        "::", "->", "=>", "==", "!=", "<=", ">=", "&&", "||", "+=", "-=", "*=", "/=", "%=", "^=",
        "&=", "|=", "<<", ">>", "..", "<-", "//", "/*", "*/"};
    char pair[2] = {a, b};
    return std::find(kPairs.begin(), kPairs.end(), std::string_view(pair, 2)) != kPairs.end();
}

bool is_word(const TokenTree& t) { return t.is_ident() || t.is_literal(); }

class Printer {
public:
    explicit Printer(std::string_view indent) : indent_(indent) {}

    std::string finish() && { return std::move(out_); }

    // Prints the top level of the output: items separated by blank lines.
    void items(const TokenStream& tokens) {
        out_ += indent_;
        stream(tokens, Layout::Items);
    }

private:
    enum class Layout { Inline, Lines, Items };

    std::string_view indent_;
    std::string out_;
    std::size_t level_ = 0;
    int pending_breaks_ = 0;  // newlines to write before the next token
    // The last two tokens written on this line, in the group being printed.
    const TokenTree* prev_ = nullptr;
    const TokenTree* before_prev_ = nullptr;
    std::size_t angle_depth_ = 0;    // generic argument lists open on this line of tokens
    bool opened_generic_ = false;    // the previous token opened one
    bool closed_generic_ = false;    // the previous token closed one
    bool operand_before_chain_ = false;  // an operand precedes the current run of punctuation
    bool in_match_arms_ = false;         // the tokens being printed are a `match`'s arms

    void line_break(int count) {
        pending_breaks_ = std::max(pending_breaks_, count);
    }

    void write_breaks() {
        if (pending_breaks_ == 0) return;
        out_.append(static_cast<std::size_t>(pending_breaks_), '\n');
        out_ += indent_;
        for (std::size_t i = 0; i < level_; ++i) out_ += kIndentStep;
        pending_breaks_ = 0;
        prev_ = nullptr;
    }

    // Whether the previous token is a prefix operator: `&x`, `*p`, `-1`, `!done`.
    bool prev_is_prefix_operator() const {
        if (!prev_ || !prev_->is_punct() || prev_->spacing == Spacing::Joint) return false;
        char c = prev_->punct_char();
        return (c == '&' || c == '*' || c == '-' || c == '!') && !operand_before_chain_;
    }

    // Whether `t` ends an operand, so that an operator after it is a binary one.
    bool ends_operand(const TokenTree& t) const {
        if (t.is_ident()) return !is_spaced_keyword(t.text) || t.is_ident("self");
        if (t.is_punct()) return t.is_punct('?') || (t.is_punct('>') && closed_generic_);
        return true;
    }

    // Whether `t`, after the previous token, opens generic arguments or a qualified
    // path rather than comparing.
    bool opens_angle(const TokenTree& t, const TokenTree* after) const {
        if (!t.is_punct('<')) return false;
        if (t.spacing == Spacing::Joint && after && (after->is_punct('=') || after->is_punct('<') || after->is_punct('-')))
            return false;
        if (!prev_) return true;
        if (prev_->is_ident()) return true;
        return prev_->is_punct() && !prev_->is_punct('?') && !(prev_->is_punct('>') && closed_generic_);
    }

    static bool is_path_sep_end(const TokenTree* t, const TokenTree* before) {
        return t && t->is_punct(':') && before && before->is_joint_punct(':');
    }

    bool wants_space(const TokenTree& next, const TokenTree* after) const {
        if (!prev_) return false;
        const TokenTree& p = *prev_;
        if (p.is_punct() && p.spacing == Spacing::Joint && next.is_punct()) return false;
        if (p.is_joint_punct('\'')) return false;
        if (next.is_punct(',') || next.is_punct(';')) return false;
        if (is_path_sep_end(prev_, before_prev_)) return false;
        if (p.is_punct('.') && !next.is_punct()) return false;
        if (next.is_punct('.'))
            if (is_word(p) || p.is_group() || p.is_punct('?') || (p.is_punct('>') && closed_generic_)) return false;
        if (next.is_joint_punct(':') && after && after->is_punct(':'))
            return !(is_plain_ident(p) || p.is_ident("self") || (p.is_punct('>') && closed_generic_));
        if (next.is_punct(':') && next.spacing == Spacing::Alone) return p.is_punct();
        if (next.is_punct('?')) return false;
        if (p.is_punct('#') || (p.is_punct('!') && next.is_group())) return false;
        if (next.is_punct('!') && after && after->is_group() && is_plain_ident(p)) return false;
        if (prev_is_prefix_operator()) return false;
        if (p.is_punct('<') && opened_generic_) return false;
        if (opens_angle(next, after) && (is_plain_ident(p) || p.is_ident("impl") || p.is_ident("for") ||
                                          is_path_sep_end(prev_, before_prev_)))
            return false;
        if (closes_angle(next)) return false;
        bool after_lifetime = before_prev_ && before_prev_->is_joint_punct('\'');
        if (next.is_group(Delimiter::Parenthesis) || next.is_group(Delimiter::Bracket))
            return !((is_plain_ident(p) && !after_lifetime) || p.is_group(Delimiter::Parenthesis) || p.is_group(Delimiter::Bracket) ||
                     (p.is_punct('>') && closed_generic_ && next.is_group(Delimiter::Parenthesis)));
        return true;
    }

    // Spaces that the lexer needs whatever the layout wants: words stay apart, and
    // punctuation written apart is not joined into another operator.
    bool needs_space(const TokenTree& next) const {
        if (!prev_) return false;
        if (is_word(*prev_) && is_word(next)) return true;
        if (prev_->is_punct() && next.is_punct() && prev_->spacing == Spacing::Alone)
            return forms_operator(prev_->punct_char(), next.punct_char());
        if (prev_->is_punct() && next.is_literal() && prev_->punct_char() == '/' ) return true;
        return false;
    }

    // `>` closing generic arguments, not an arrow's or a comparison's.
    bool closes_angle(const TokenTree& t) const {
        return t.is_punct('>') && angle_depth_ > 0 &&
               !(prev_ && prev_->spacing == Spacing::Joint && (prev_->is_punct('-') || prev_->is_punct('=')));
    }

    void track_angles(const TokenTree& t, const TokenTree* after) {
        opened_generic_ = opens_angle(t, after);
        closed_generic_ = closes_angle(t);
        if (opened_generic_) ++angle_depth_;
        if (closed_generic_) --angle_depth_;
    }

    void token(const TokenTree& t, const TokenTree* after) {
        write_breaks();
        if (!out_.empty() && prev_ && (wants_space(t, after) || needs_space(t))) out_ += ' ';
        bool operand_before = prev_ && ends_operand(*prev_);
        bool opened_before = opened_generic_;
        if (t.is_group()) {
            group(t);
            opened_generic_ = closed_generic_ = false;
        } else {
            out_ += t.text;
            track_angles(t, after);
        }
        if (t.is_punct() && !(prev_ && prev_->is_punct() && prev_->spacing == Spacing::Joint && !opened_before))
            operand_before_chain_ = operand_before;
        before_prev_ = prev_;
        prev_ = &t;
    }

    void group(const TokenTree& g) {
        std::size_t saved_depth = angle_depth_;
        angle_depth_ = 0;
        bool saved_chain = operand_before_chain_;
        out_ += opening_delimiter(g.delimiter);
        const TokenTree* saved_prev = prev_;
        const TokenTree* saved_before = before_prev_;
        prev_ = nullptr;
        before_prev_ = nullptr;
        if (g.is_group(Delimiter::Brace) && !g.stream.empty()) {
            if (breaks_into_lines(g.stream)) {
                ++level_;
                line_break(1);
                stream(g.stream, Layout::Lines);
                --level_;
                line_break(1);
                write_breaks();
            } else {
                out_ += ' ';
                stream(g.stream, Layout::Inline);
                out_ += ' ';
            }
        } else {
            stream(g.stream, Layout::Inline);
        }
        out_ += closing_delimiter(g.delimiter);
        prev_ = saved_prev;
        before_prev_ = saved_before;
        angle_depth_ = saved_depth;
        operand_before_chain_ = saved_chain;
    }

    // Whether the brace group at `i` holds the arms of a `match`.
    static bool is_match_body(const TokenStream& tokens, std::size_t i) {
        while (i-- > 0) {
            const TokenTree& t = tokens[i];
            if (t.is_ident("match")) return true;
            if (t.is_punct(';') || t.is_punct(',') || t.is_group(Delimiter::Brace) || t.is_joint_punct('=')) return false;
        }
        return false;
    }

    void stream(const TokenStream& tokens, Layout layout) {
        std::size_t statement = 0;    // where the current statement starts
        bool chain_decided = false;   // whether its method chain was measured
        bool chain_split = false;     // and is put one call per line
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const TokenTree& t = tokens[i];
            const TokenTree* after = i + 1 < tokens.size() ? &tokens[i + 1] : nullptr;
            if (layout != Layout::Inline && is_method_call_dot(tokens, i)) {
                if (!chain_decided) {
                    chain_decided = true;
                    chain_split = too_long_for_a_line(tokens, statement, i);
                    if (chain_split) ++level_;
                }
                if (chain_split) line_break(1);
            }
            bool saved_arms = in_match_arms_;
            if (t.is_group(Delimiter::Brace)) in_match_arms_ = is_match_body(tokens, i);
            token(t, after);
            in_match_arms_ = saved_arms;
            if (layout == Layout::Inline) continue;
            break_after(t, i > 0 ? &tokens[i - 1] : nullptr, after, layout);
            if (pending_breaks_ > 0 || !after) {
                if (chain_split) --level_;
                statement = i + 1;
                chain_decided = chain_split = false;
            }
        }
    }

    // `.name(` or `.name::<`: a method call of a chain.
    static bool is_method_call_dot(const TokenStream& tokens, std::size_t i) {
        if (i == 0 || i + 2 >= tokens.size() || !tokens[i].is_punct('.') || tokens[i].spacing == Spacing::Joint) return false;
        if (tokens[i - 1].is_punct('.')) return false;
        return tokens[i + 1].is_ident() && (tokens[i + 2].is_group(Delimiter::Parenthesis) || tokens[i + 2].is_punct(':'));
    }

    // Whether the statement from `from` (through `at` and on to its end) makes a
    // line too long; statements holding blocks are laid out by their blocks.
    static bool too_long_for_a_line(const TokenStream& tokens, std::size_t from, std::size_t at) {
        std::size_t end = at;
        while (end < tokens.size() && !tokens[end].is_punct(';') && !tokens[end].is_punct(',')) ++end;
        TokenStream statement(tokens.begin() + static_cast<std::ptrdiff_t>(from), tokens.begin() + static_cast<std::ptrdiff_t>(end));
        Printer probe("");
        probe.stream(statement, Layout::Inline);
        return probe.out_.size() > kMaxChainLine && probe.out_.find('\n') == std::string::npos;
    }

    void break_after(const TokenTree& t, const TokenTree* before, const TokenTree* after, Layout layout) {
        int item_gap = layout == Layout::Items ? 2 : 1;
        if (t.is_punct(';')) {
            line_break(item_gap);
        } else if (t.is_punct(',') && layout == Layout::Lines && angle_depth_ == 0) {
            line_break(1);
        } else if (t.is_group(Delimiter::Bracket) && before && (before->is_punct('#') || before->is_punct('!'))) {
            line_break(1);
        } else if (t.is_group(Delimiter::Brace) && !continues_expression(after, in_match_arms_)) {
            line_break(item_gap);
        }
    }

    // A token after `}` that carries the same expression or statement on.
    static bool continues_expression(const TokenTree* after, bool in_match_arms) {
        if (!after) return false;
        if (after->is_punct()) return after->is_punct(',') || after->is_punct(';') || after->is_punct('.') ||
                                      after->is_punct('?') || after->is_punct('=') || after->is_punct('|');
        return after->is_ident("else") || after->is_ident("as") || (in_match_arms && after->is_ident("if"));
    }

    // A brace group gets its own lines when it holds statements, items or blocks,
    // or would make a long line.
    static bool breaks_into_lines(const TokenStream& tokens) {
        for (const TokenTree& t : tokens)
            if (t.is_punct(';') || t.is_punct('#') || t.is_group(Delimiter::Brace)) return true;
        Printer probe("");
        probe.stream(tokens, Layout::Inline);
        return probe.out_.size() > kMaxInlineBlock || probe.out_.find('\n') != std::string::npos;
    }
};

}  // namespace viewer_pretty

std::string pretty_print(const TokenStream& tokens, std::string_view indent) {
    viewer_pretty::Printer printer(indent);
    printer.items(tokens);
    return std::move(printer).finish();
}

}  // namespace vexa::viewer

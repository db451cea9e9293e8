/*
 * Turns a script and the files it includes into one token list. ReadStream joins continued lines
 * and strips comments, and Line sends each result either to Directive or, through Tokenize and
 * Expand, to out_. An #include leads from Directive back to ReadFile, so included tokens land in
 * out_ at the place of the directive. Macros and the stack of open conditions are shared by all
 * files of a run, and Define must come before Run or RunText for its macro to count.
 */
#include "preprocessor.h"

#include <fstream>
#include <sstream>

#include "expr.h"
#include "source_file.h"

namespace qvlrc {

namespace {

constexpr int kMaxIncludeDepth = 32;
// Macros may nest this deep and yield this many tokens in all (real scripts use a few per
// line); beyond, a script is broken or hostile.
constexpr int kMaxExpansionDepth = 200;
constexpr size_t kMaxExpandedTokens = 1u << 18;

// "res/app.rc" gives "res" and "app.rc" gives "."; "/app.rc" gives an empty string, which
// FindInclude turns into "/name" by adding the slash.
std::string DirOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// A file that cannot be opened counts as absent, so FindInclude goes on to the next directory.
bool Exists(const std::string& path) {
  std::ifstream f(path);
  return f.good();
}

// Headers of the Windows SDK: their definitions are built into the compiler.
bool IsSystemHeader(const std::string& name) {
  static const std::set<std::string> known = {"windows.h", "winres.h", "winresrc.h",
                                              "winuser.h", "afxres.h", "ver.h", "dlgs.h"};
  std::string lower;
  for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return known.count(lower) != 0;
}

// Removes comments; inComment carries a /* */ comment across lines.
std::string StripComments(const std::string& line, bool& inComment) {
  std::string out;
  // Comment marks inside quotes are text, so "a//b" stays whole. The quote state ends with the
  // line; only inComment outlives it.
  char quote = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (inComment) {
      if (c == '*' && i + 1 < line.size() && line[i + 1] == '/') {
        inComment = false;
        ++i;
        out.push_back(' ');
      }
      continue;
    }
    if (quote) {
      out.push_back(c);
      // An escaped character is copied along with its backslash, so \" does not end the string.
      if (c == '\\' && i + 1 < line.size()) out.push_back(line[++i]);
      else if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
    if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
      inComment = true;
      ++i;
      continue;
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace

// An empty value gives a macro without tokens, which still satisfies #ifdef.
void Preprocessor::Define(const std::string& name, const std::string& value) {
  macros_[name] = Macro{Tokenize(value, Location{"<command line>", 0}, false), false, {"<command line>", 0}};
}

std::vector<Token> Preprocessor::Run(const std::string& file) {
  ReadFile(file, Location{file, 0}, 0);
  return Finish(file);
}

std::vector<Token> Preprocessor::RunText(const std::string& file, const std::string& text) {
  std::istringstream in(text);
  // ReadFile is bypassed here, so the name has to be listed by hand.
  files_.push_back(file);
  ReadStream(in, file, 0);
  return Finish(file);
}

// The End token is added even to an empty script, so a reader of the list has something to stop
// at.
std::vector<Token> Preprocessor::Finish(const std::string& file) {
  if (!conds_.empty()) throw CompileError(conds_.back().where, "#if without #endif");
  Token end;
  end.kind = Token::kEnd;
  end.where = Location{file, out_.empty() ? 0 : out_.back().where.line};
  out_.push_back(end);
  return std::move(out_);
}

void Preprocessor::ReadFile(const std::string& path, const Location& from, int depth) {
  if (depth > kMaxIncludeDepth) throw CompileError(from, "#include nested too deeply");
  if (once_.count(path)) return;
  std::string text;
  if (const SourceRead r = ReadSourceFile(path, &text); r != SourceRead::Ok) throw CompileError(from, Describe(r, path));
  files_.push_back(path);
  std::istringstream in(text);
  ReadStream(in, path, depth);
}

void Preprocessor::ReadStream(std::istream& in, const std::string& path, int depth) {
  const size_t condDepth = conds_.size();
  const bool savedUtf8 = utf8_;
  std::string raw;
  int lineNo = 0;
  bool inComment = false;
  while (std::getline(in, raw)) {
    ++lineNo;
    const int first = lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // A backslash at the end of a line continues it.
    while (!raw.empty() && raw.back() == '\\') {
      raw.pop_back();
      std::string more;
      if (!std::getline(in, more)) break;
      ++lineNo;
      if (!more.empty() && more.back() == '\r') more.pop_back();
      raw += more;
    }
    const Location where{path, first};
    // Stripping follows joining, so a // comment that ends in a backslash swallows the next line
    // too, as in C.
    const std::string text = StripComments(raw, inComment);
    Line(text, where, path, depth);
  }
  // Without this check an #if left open in a header would go on to govern the lines of the file
  // that includes it.
  if (conds_.size() > condDepth) throw CompileError(conds_.back().where, "#if without #endif in this file");
  utf8_ = savedUtf8;
}

void Preprocessor::Line(const std::string& text, const Location& where, const std::string& path, int depth) {
  const size_t first = text.find_first_not_of(" \t");
  if (first != std::string::npos && text[first] == '#') {
    Directive(text.substr(first + 1), where, path, depth);
    return;
  }
  // Directives are handled before this test, because #else and #endif must be seen in skipped text
  // as well. Skipped text is never tokenized, so it may hold characters that Tokenize rejects.
  if (!Active()) return;
  std::set<std::string> busy;
  Expand(Tokenize(text, where, utf8_), &out_, busy);
}

void Preprocessor::Expand(const std::vector<Token>& in, std::vector<Token>* out, std::set<std::string>& busy,
                          int depth) {
  for (const Token& t : in) {
    auto m = t.kind == Token::kIdent ? macros_.find(t.text) : macros_.end();
    // busy holds the macros being expanded. One that turns up in its own expansion stays a plain
    // name: with A defined as B and B as A, A gives A instead of recursing without end.
    if (m == macros_.end() || busy.count(t.text)) {
      out->push_back(t);
      continue;
    }
    // Only the use is an error, so a header may define such macros as long as the script leaves
    // them alone.
    if (m->second.functionLike)
      throw CompileError(t.where, "macro " + t.text + " takes arguments, which scripts do not support");
    if (depth > kMaxExpansionDepth) throw CompileError(t.where, "macros nested too deeply");
    // The sum runs over the whole script and is checked before the body is copied. The depth limit
    // alone would not do: twenty macros that each name the previous one twice nest only 20 deep
    // but yield about a million tokens.
    expanded_ += m->second.body.size();
    if (expanded_ > kMaxExpandedTokens) throw CompileError(t.where, "macros expand to too many tokens");
    busy.insert(t.text);
    std::vector<Token> body = m->second.body;
    // Errors should point at the line that uses the macro, not at its definition.
    for (Token& b : body) b.where = t.where;
    Expand(body, out, busy, depth + 1);
    busy.erase(t.text);
  }
}

bool Preprocessor::Evaluate(std::vector<Token> toks, const Location& where) {
  // defined(X) and defined X first, before macros are expanded.
  std::vector<Token> resolved;
  for (size_t i = 0; i < toks.size(); ++i) {
    // Expanding first would replace X by its value and leave defined without a name to look up.
    if (toks[i].kind == Token::kIdent && toks[i].text == "defined") {
      size_t j = i + 1;
      const bool paren = j < toks.size() && toks[j].text == "(";
      if (paren) ++j;
      if (j >= toks.size() || toks[j].kind != Token::kIdent) throw CompileError(where, "defined needs a name");
      Token n;
      n.kind = Token::kNumber;
      n.value = macros_.count(toks[j].text) ? 1 : 0;
      n.where = where;
      resolved.push_back(n);
      if (paren && (++j >= toks.size() || toks[j].text != ")")) throw CompileError(where, "')' expected after defined");
      // For defined ( X ) at index 0, j has reached the parenthesis at 3, and the loop goes on at
      // 4.
      i = j;
      continue;
    }
    resolved.push_back(toks[i]);
  }
  std::vector<Token> expanded;
  std::set<std::string> busy;
  Expand(resolved, &expanded, busy);
  Token end;
  end.kind = Token::kEnd;
  end.where = where;
  expanded.push_back(end);
  size_t pos = 0;
  // As in C, a name that is not a macro counts as 0.
  Expr e(expanded, pos, [](const Token&) { return Value{}; });
  const Value v = e.Parse();
  // Parse stops at the first token it cannot use, so #if 1 2 would otherwise pass as 1.
  if (expanded[pos].kind != Token::kEnd) throw CompileError(where, "unexpected '" + expanded[pos].text + "' in #if");
  return v.v != 0;
}

std::string Preprocessor::FindInclude(const std::string& name, bool angled, const std::string& from) const {
  if (!name.empty() && name[0] == '/') return Exists(name) ? name : "";
  std::vector<std::string> dirs;
  // Only the quoted form looks beside the including file first; after that the first match in
  // dirs_ order wins.
  if (!angled) dirs.push_back(DirOf(from));
  dirs.insert(dirs.end(), dirs_.begin(), dirs_.end());
  for (const std::string& d : dirs)
    if (Exists(d + "/" + name)) return d + "/" + name;
  return "";
}

void Preprocessor::Directive(const std::string& text, const Location& where, const std::string& path, int depth) {
  std::istringstream s(text);
  std::string word;
  s >> word;
  std::string rest;
  std::getline(s, rest);
  const size_t b = rest.find_first_not_of(" \t");
  rest = b == std::string::npos ? "" : rest.substr(b);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();

  if (word == "ifdef" || word == "ifndef") {
    const bool defined = macros_.count(rest) != 0;
    const bool take = Active() && (word == "ifdef" ? defined : !defined);
    // A condition is pushed even in skipped text, so that its #endif removes this entry and not
    // the outer one. parentActive is then false, which keeps its #else from being taken.
    conds_.push_back(Cond{take, take, Active(), where});
    return;
  }
  if (word == "if") {
    // Active() comes first so that conditions in skipped text are neither tokenized nor evaluated
    // and cannot fail.
    const bool take = Active() && Evaluate(Tokenize(rest, where, false), where);
    conds_.push_back(Cond{take, take, Active(), where});
    return;
  }
  if (word == "elif" || word == "else" || word == "endif") {
    if (conds_.empty()) throw CompileError(where, "#" + word + " without #if");
    Cond& c = conds_.back();
    if (word == "endif") {
      conds_.pop_back();
    } else if (word == "else") {
      // After #if 0 and #elif 1, done is true and #else is skipped; after #if 0 alone it is taken.
      c.active = c.parentActive && !c.done;
      c.done = true;
    } else {
      const bool take = c.parentActive && !c.done && Evaluate(Tokenize(rest, where, false), where);
      c.active = take;
      c.done = c.done || take;
    }
    return;
  }
  if (!Active()) return;
  if (word.empty()) return;
  if (word == "include") {
    if (rest.size() < 2 || !((rest.front() == '"' && rest.back() == '"') || (rest.front() == '<' && rest.back() == '>')))
      throw CompileError(where, "#include needs \"file\" or <file>");
    const std::string name = rest.substr(1, rest.size() - 2);
    const std::string found = FindInclude(name, rest.front() == '<', path);
    if (found.empty()) {
      // Tested only after the search failed, so a windows.h found in an include directory is read
      // like any other file.
      if (IsSystemHeader(name)) return;
      throw CompileError(where, "cannot find include file " + name);
    }
    ReadFile(found, where, depth + 1);
    return;
  }
  if (word == "define") {
    size_t i = 0;
    while (i < rest.size() && (std::isalnum(static_cast<unsigned char>(rest[i])) || rest[i] == '_')) ++i;
    const std::string name = rest.substr(0, i);
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
      throw CompileError(where, "#define needs a name");
    Macro m;
    m.where = where;
    // The parenthesis must touch the name: #define A(x) is function-like, #define A (1) has the
    // body ( 1 ).
    m.functionLike = i < rest.size() && rest[i] == '(';
    // The body is converted under the code page in force here, whatever page is set where the
    // macro is used.
    if (!m.functionLike) m.body = Tokenize(rest.substr(i), where, utf8_);
    macros_[name] = std::move(m);
    return;
  }
  if (word == "undef") {
    macros_.erase(rest);
    return;
  }
  if (word == "pragma") {
    if (rest == "once") {
      once_.insert(path);
      return;
    }
    if (rest.rfind("code_page", 0) == 0) {
      const size_t open = rest.find('('), close = rest.find(')');
      const std::string cp = open != std::string::npos && close != std::string::npos
                                 ? rest.substr(open + 1, close - open - 1)
                                 : "";
      if (cp == "65001") utf8_ = true;
      else if (cp == "1252" || cp == "DEFAULT") utf8_ = false;
      else throw CompileError(where, "code page " + cp + " is not supported (1252 or 65001)");
      return;
    }
    return;  // other pragmas concern C compilers only
  }
  if (word == "error") throw CompileError(where, "#error " + rest);
  throw CompileError(where, "unknown directive #" + word);
}

}  // namespace qvlrc

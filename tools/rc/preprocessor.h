// The C preprocessor subset of resource scripts: #include, object-like #define and #undef,
// #if/#ifdef/#ifndef/#elif/#else/#endif, #pragma once and #pragma code_page(1252 | 65001),
// #error; comments; macro expansion. The result is one token list ending in an End token.
#pragma once

#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tokens.h"

namespace qvlrc {

class Preprocessor {
 public:
  explicit Preprocessor(std::vector<std::string> includeDirs) : dirs_(std::move(includeDirs)) {}

  void Define(const std::string& name, const std::string& value);
  std::vector<Token> Run(const std::string& file);
  // The same for a script held in memory, named file in messages; includes are read from disk.
  std::vector<Token> RunText(const std::string& file, const std::string& text);
  // Every file read, for the build's dependency list.
  const std::vector<std::string>& Files() const { return files_; }

 private:
  struct Macro {
    std::vector<Token> body;
    bool functionLike = false;
    Location where;
  };
  struct Cond {
    bool active;     // this branch is taken
    bool done;       // a branch of this #if was taken already
    bool parentActive;
    Location where;
  };

  void ReadFile(const std::string& path, const Location& from, int depth);
  void ReadStream(std::istream& in, const std::string& path, int depth);
  std::vector<Token> Finish(const std::string& file);
  void Line(const std::string& text, const Location& where, const std::string& path, int depth);
  void Directive(const std::string& text, const Location& where, const std::string& path, int depth);
  bool Active() const { return conds_.empty() || conds_.back().active; }
  bool Evaluate(std::vector<Token> toks, const Location& where);
  void Expand(const std::vector<Token>& in, std::vector<Token>* out, std::set<std::string>& busy,
              int depth = 0);
  std::string FindInclude(const std::string& name, bool angled, const std::string& from) const;

  std::vector<std::string> dirs_;
  std::map<std::string, Macro> macros_;
  std::vector<Cond> conds_;
  std::set<std::string> once_;
  std::vector<std::string> files_;
  std::vector<Token> out_;
  bool utf8_ = false;
  size_t expanded_ = 0;  // tokens produced by macros so far
};

}  // namespace qvlrc

/*
 * Compiles the tokens of a resource script into a Script: the encoded resources in key order and
 * the paths of the files they were read from. One Compiler walks the token list with a single
 * cursor. Statement picks a parser by keyword; the parser gathers the contents and hands the
 * encoded bytes to Add, which refuses a second resource of the same type and name. Strings are the
 * exception: they are gathered from every STRINGTABLE and encoded at the end, because sixteen
 * neighbouring numbers share one resource. The first error ends the compilation with a
 * CompileError.
 */
#include "compiler.h"

#include <algorithm>
#include <map>
#include <optional>

#include "codepages.h"
#include "expr.h"
#include "win_resource_layouts.h"
#include "windows_constants.h"
#include "source_file.h"
#include "xpm.h"

namespace qvlrc {

namespace {

using win::qvl::Key;
namespace res = win::res;

// WS_CAPTION contains the WS_BORDER bit, so a dialog given a caption has a border too.
constexpr uint32_t WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000, WS_TABSTOP = 0x00010000,
                   WS_GROUP = 0x00020000, WS_BORDER = 0x00800000, WS_POPUP = 0x80000000,
                   WS_SYSMENU = 0x00080000, WS_CAPTION = 0x00C00000, DS_SETFONT = 0x40;

enum TypeId : uint16_t { kCursor = 1, kBitmap = 2, kIcon = 3, kMenu = 4, kDialog = 5, kString = 6,
                         kAccelerator = 9, kRcData = 10 };

bool IsMemoryFlag(const std::string& s) {
  static const char* flags[] = {"PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE", "DISCARDABLE",
                                "PURE", "IMPURE", "SHARED", "NONSHARED"};
  return std::find(std::begin(flags), std::end(flags), s) != std::end(flags);
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(win::cp::UpperAnsi(static_cast<uint8_t>(c)));
  return s;
}

// "a/b.rc" gives "a" and "b.rc" gives "."; "/b.rc" gives an empty string, which is still right
// once the caller adds "/" and the file name.
std::string DirOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Style bits a script adds and those it removes with NOT, kept apart until the base they act on is
// known.
struct StyleBits {
  uint32_t set = 0, clear = 0;
  // Clears before it sets, so a bit named both ways ends up set. An LTEXT with NOT WS_GROUP goes
  // from 0x50020000 to 0x50000000.
  uint32_t Apply(uint32_t base) const { return (base & ~clear) | set; }
};

// A control statement's shape: which arguments come before the rectangle, its class and the
// styles it has without being told.
struct ControlKind {
  const char* className;
  uint32_t style;
  bool hasText;
};

const std::map<std::string, ControlKind>& Controls() {
  static const std::map<std::string, ControlKind> kinds = {
      {"LTEXT", {"STATIC", 0x0 | WS_GROUP, true}},
      {"RTEXT", {"STATIC", 0x2 | WS_GROUP, true}},
      {"CTEXT", {"STATIC", 0x1 | WS_GROUP, true}},
      {"PUSHBUTTON", {"BUTTON", 0x0 | WS_TABSTOP, true}},
      {"DEFPUSHBUTTON", {"BUTTON", 0x1 | WS_TABSTOP, true}},
      {"CHECKBOX", {"BUTTON", 0x2 | WS_TABSTOP, true}},
      {"AUTOCHECKBOX", {"BUTTON", 0x3 | WS_TABSTOP, true}},
      {"RADIOBUTTON", {"BUTTON", 0x4, true}},
      {"AUTORADIOBUTTON", {"BUTTON", 0x9, true}},
      {"GROUPBOX", {"BUTTON", 0x7, true}},
      {"EDITTEXT", {"EDIT", 0x0 | WS_BORDER | WS_TABSTOP, false}},
      {"LISTBOX", {"LISTBOX", 0x1 | WS_BORDER, false}},
      {"COMBOBOX", {"COMBOBOX", 0x1 | WS_TABSTOP, false}},
      {"SCROLLBAR", {"SCROLLBAR", 0x0, false}},
      {"ICON", {"STATIC", 0x3, true}},
  };
  return kinds;
}

class Compiler {
 public:
  // Keeps a reference, so the tokens must outlive the object. The list must end with a kEnd token,
  // which stops the loops here and is what Peek returns past the end.
  explicit Compiler(const std::vector<Token>& t) : t_(t) {}

  Script Run() {
    while (Peek().kind != Token::kEnd) Statement();
    // Must come before the count and the loop below, because this is what turns the strings into
    // entries.
    FlushStrings();
    if (entries_.size() > win::qvl::kMaxEntries) Fail("more than 65535 resources");
    Script s;
    for (auto& [key, e] : entries_) s.entries.push_back(std::move(e.entry));
    s.images = std::move(images_);
    return s;
  }

 private:
  struct Placed {
    win::qvl::Entry entry;
    Location where;
  };

  // Looking past the end gives the last token again, so no caller needs a bounds check.
  const Token& Peek(size_t ahead = 0) const { return t_[std::min(pos_ + ahead, t_.size() - 1)]; }
  const Token& Next() {
    const Token& t = Peek();
    if (t.kind != Token::kEnd) ++pos_;
    return t;
  }
  // Points at the token under the cursor. Code that has to report an earlier place saves its
  // Location and throws CompileError itself.
  [[noreturn]] void Fail(const std::string& why) const { throw CompileError(Peek().where, why); }
  bool IsWord(const char* w, size_t ahead = 0) const {
    return Peek(ahead).kind == Token::kIdent && Peek(ahead).text == w;
  }
  bool IsPunct(const char* p) const { return Peek().kind == Token::kPunct && Peek().text == p; }
  bool Accept(const char* p) {
    if (!IsPunct(p)) return false;
    ++pos_;
    return true;
  }
  void Comma() {
    if (!Accept(",")) Fail("',' expected" + Found());
  }
  std::string Found() const {
    const Token& t = Peek();
    return t.kind == Token::kEnd ? " at the end of the script" : ", not '" + (t.kind == Token::kString ? "\"" + t.text + "\"" : t.text) + "'";
  }
  // A block opens with "{" or BEGIN and closes with "}" or END.
  bool AcceptEither(const char* punct, const char* word) {
    if (Accept(punct)) return true;
    if (!IsWord(word)) return false;
    ++pos_;
    return true;
  }
  bool Begin() { return AcceptEither("{", "BEGIN"); }
  void ExpectBegin() {
    if (!Begin()) Fail("BEGIN expected" + Found());
  }
  bool End() { return AcceptEither("}", "END"); }
  void SkipMemoryFlags() {
    while (Peek().kind == Token::kIdent && IsMemoryFlag(Peek().text)) ++pos_;
  }

  // Names left after macro expansion must be Windows constants.
  static Value Constant(const Token& t) {
    // A constant counts as not long, so raw data takes it as a 16-bit word and refuses one above
    // 65535.
    if (auto c = WindowsConstant(t.text)) return Value{static_cast<int64_t>(*c), false};
    throw CompileError(t.where, t.text + " is not defined");
  }
  // Expr works on the shared cursor and leaves it after the expression.
  Value Number() { return Expr(t_, pos_, Constant).Parse(); }
  int64_t Int() { return Number().v; }
  int16_t Coord() {
    const int64_t v = Int();
    if (v < -32768 || v > 32767) Fail("coordinate out of range");
    return static_cast<int16_t>(v);
  }
  uint16_t Word(const char* what) {
    const int64_t v = Int();
    // Signed and unsigned readings are both accepted: -1 is stored as 65535.
    if (v < -32768 || v > 65535) Fail(std::string(what) + " does not fit in 16 bits");
    return static_cast<uint16_t>(v);
  }
  StyleBits Style() {
    StyleBits s;
    do {
      const bool negate = IsWord("NOT") && (++pos_, true);
      // Term rather than Parse, so that each "|" is left for this loop and every operand can have
      // its own NOT. "NOT WS_VISIBLE | 0x4" applied to 0x50000000 gives 0x40000004.
      const uint32_t v = static_cast<uint32_t>(Expr(t_, pos_, Constant).Term().v);
      (negate ? s.clear : s.set) |= v;
    } while (Accept("|"));
    return s;
  }
  std::string String(const char* what) {
    if (Peek().kind != Token::kString) Fail(std::string(what) + " expected" + Found());
    return Next().text;
  }
  // A resource name: a number, or a word or string taken in upper case.
  Key Name(const char* what) {
    const Token& t = Peek();
    // A word that is a Windows constant is read as a number, not as a name. Number 0 is refused
    // below, which leaves id 0 free to mark a key that goes by name.
    if (t.kind == Token::kString || (t.kind == Token::kIdent && !WindowsConstant(t.text) && t.text != "NOT")) {
      std::string n = Upper(Next().text);
      if (n.empty() || n.size() > win::qvl::kMaxNameLength) Fail(std::string(what) + " name must have 1 to 255 characters");
      return Key{0, n};
    }
    const int64_t v = Int();
    if (v < 1 || v > 65535) Fail(std::string(what) + " number must be 1 to 65535");
    return Key{static_cast<uint16_t>(v), ""};
  }
  res::NameOrId TextOrId() {
    res::NameOrId n;
    if (Peek().kind == Token::kString) {
      n.kind = res::NameOrId::kName;
      n.name = Next().text;
    } else {
      n.kind = res::NameOrId::kId;
      n.id = Word("resource number");
    }
    return n;
  }

  void Add(Key type, Key name, std::vector<uint8_t> data, const Location& where) {
    auto key = std::make_pair(type, name);
    if (auto it = entries_.find(key); it != entries_.end())
      throw CompileError(where, "resource " + Describe(name) + " of this type is defined twice (first at " +
                                    it->second.where.file + ":" + std::to_string(it->second.where.line) + ")");
    entries_.emplace(key, Placed{win::qvl::Entry{type, name, std::move(data)}, where});
  }
  static std::string Describe(const Key& k) { return k.id ? std::to_string(k.id) : k.name; }

  void Statement() {
    // These two come before Name because they have no resource name in front.
    if (IsWord("STRINGTABLE")) return StringTable();
    if (IsWord("LANGUAGE")) {
      ++pos_;
      // Both language numbers must parse, but they are dropped and do not affect the entries.
      Int();
      Comma();
      Int();
      return;
    }
    const Location where = Peek().where;
    const Key name = Name("resource");
    const Token& type = Peek();
    if (type.kind == Token::kEnd) Fail("resource type expected after the name");
    const std::string kw = type.kind == Token::kIdent ? type.text : "";
    if (kw == "DIALOG") return ++pos_, Dialog(name, where);
    if (kw == "DIALOGEX" || kw == "MENUEX" || kw == "VERSIONINFO" || kw == "FONT" || kw == "MESSAGETABLE")
      Fail(kw + " resources are not supported");
    if (kw == "MENU") return ++pos_, Menu(name, where);
    if (kw == "ACCELERATORS") return ++pos_, Accelerators(name, where);
    if (kw == "BITMAP") return ++pos_, Image(kBitmap, name, where);
    if (kw == "ICON") return ++pos_, Image(kIcon, name, where);
    if (kw == "CURSOR") return ++pos_, Image(kCursor, name, where);
    if (kw == "RCDATA") return ++pos_, Data(Key{kRcData, ""}, name, where);
    // Any other word or number is a type of the script's own, with RCDATA's contents.
    const Key own = Name("type");
    // A type given by a word has id 0 and passes. Numbers up to 16 are refused; 17 and above are
    // free for the script.
    if (own.id && own.id <= 16) Fail("type number " + std::to_string(own.id) + " is a standard type; use its keyword");
    Data(own, name, where);
  }

  // Collects into strings_, so one table may fill gaps left by another, and a number repeated in a
  // second table is still caught.
  void StringTable() {
    ++pos_;
    SkipMemoryFlags();
    ExpectBegin();
    while (!End()) {
      if (Peek().kind == Token::kEnd) Fail("END of STRINGTABLE expected");
      const Location where = Peek().where;
      const uint16_t id = Word("string number");
      Accept(",");
      std::string text = String("string");
      if (text.size() > 65535) Fail("string longer than 65535 bytes");
      if (auto it = strings_.find(id); it != strings_.end())
        throw CompileError(where, "string " + std::to_string(id) + " is defined twice (first at " +
                                      it->second.second.file + ":" + std::to_string(it->second.second.line) + ")");
      strings_.emplace(id, std::make_pair(std::move(text), where));
    }
  }

  void FlushStrings() {
    std::map<uint16_t, res::StringBlock> blocks;
    std::map<uint16_t, Location> where;
    for (auto& [id, s] : strings_) {
      // String 17 goes to block 2, slot 1; string 0 goes to block 1, slot 0, as block numbers
      // start at 1.
      const uint16_t block = static_cast<uint16_t>(id / 16 + 1);
      blocks[block][id % 16] = s.first;
      where.emplace(block, s.second);
    }
    // A block takes the location of its lowest-numbered string, because strings_ is ordered and
    // emplace keeps the first.
    for (auto& [block, b] : blocks) Add(Key{kString, ""}, Key{block, ""}, res::EncodeStringBlock(b), where[block]);
  }

  void Dialog(const Key& name, const Location& where) {
    SkipMemoryFlags();
    res::DialogTemplate d;
    d.x = Coord(); Comma();
    d.y = Coord(); Comma();
    d.cx = Coord(); Comma();
    d.cy = Coord();
    std::optional<StyleBits> style;
    bool caption = false, font = false;
    // The options may come in varied order and may repeat, the later one winning. Whatever is not
    // an option ends the loop and must be BEGIN.
    for (;;) {
      if (IsWord("STYLE")) { ++pos_; style = Style(); }
      else if (IsWord("EXSTYLE")) { ++pos_; d.exStyle = Style().Apply(0); }
      else if (IsWord("CAPTION")) { ++pos_; d.caption = String("caption"); caption = true; }
      else if (IsWord("FONT")) {
        ++pos_;
        d.pointSize = Word("point size");
        if (d.pointSize == 0) Fail("point size must not be 0");
        Comma();
        d.faceName = String("font name");
        font = true;
      } else if (IsWord("CLASS")) {
        ++pos_;
        d.className.kind = res::NameOrId::kName;
        // A quoted class keeps its case; a bare word goes through Name and becomes upper case. A
        // number gives an empty name and fails below.
        d.className.name = Peek().kind == Token::kString ? Next().text : Name("class").name;
        if (d.className.name.empty()) Fail("class name expected");
      } else if (IsWord("MENU")) {
        ++pos_;
        const Key m = Name("menu");
        d.menu = m.id ? res::NameOrId{res::NameOrId::kId, m.id, ""} : res::NameOrId{res::NameOrId::kName, 0, m.name};
      } else if (IsWord("CHARACTERISTICS") || IsWord("VERSION")) { ++pos_; Int(); }
      else break;
    }
    // CAPTION and FONT add their bits here, after the loop, because a STYLE that follows them
    // would otherwise overwrite the bits. With neither STYLE nor FONT, a dialog with a caption
    // gets 0x80C80000.
    d.style = style ? style->Apply(0) : WS_POPUP | WS_BORDER | WS_SYSMENU;
    if (caption) d.style |= WS_CAPTION;
    if (font) d.style |= DS_SETFONT;
    ExpectBegin();
    while (!End()) {
      if (Peek().kind == Token::kEnd) Fail("END of DIALOG expected");
      d.items.push_back(Control());
      if (d.items.size() > 65535) Fail("too many controls");
    }
    Add(Key{kDialog, ""}, name, res::EncodeDialog(d), where);
  }

  void Rect(res::DialogItem& it) {
    it.x = Coord(); Comma();
    it.y = Coord(); Comma();
    it.cx = Coord(); Comma();
    it.cy = Coord();
  }

  // Reads one control. CONTROL spells out its class and style; the other keywords take both from
  // the Controls table and may adjust the style at the end.
  res::DialogItem Control() {
    if (Peek().kind != Token::kIdent) Fail("control statement expected" + Found());
    const std::string kw = Next().text;
    res::DialogItem it;
    if (kw == "CONTROL") {
      it.text = TextOrId(); Comma();
      it.id = Word("control id"); Comma();
      if (Peek().kind == Token::kString) it.className = Next().text;
      else if (Peek().kind == Token::kIdent) it.className = Upper(Next().text);
      else Fail("control class expected" + Found());
      Comma();
      it.style = Style().Apply(WS_CHILD | WS_VISIBLE);
      Comma();
      Rect(it);
      if (Accept(",")) it.exStyle = Style().Apply(0);
      return it;
    }
    auto k = Controls().find(kw);
    if (k == Controls().end()) Fail("unknown control statement " + kw);
    it.className = k->second.className;
    if (k->second.hasText) {
      it.text = TextOrId();
      Comma();
    } else {
      it.text.kind = res::NameOrId::kName;
    }
    it.id = Word("control id");
    Comma();
    if (kw == "ICON") {
      // ICON text, id, x, y [, cx, cy [, style [, exstyle]]]
      it.x = Coord(); Comma();
      it.y = Coord();
      // A comma here promises a size, so an ICON can be given a style only after cx and cy.
      if (Accept(",")) {
        it.cx = Coord(); Comma();
        it.cy = Coord();
      }
    } else {
      Rect(it);
    }
    StyleBits s;
    if (Accept(",")) s = Style();
    // Without a style in the script s is empty and the defaults stand: an LTEXT gets 0x50020000.
    it.style = s.Apply(WS_CHILD | WS_VISIBLE | k->second.style);
    if (Accept(",")) it.exStyle = Style().Apply(0);
    return it;
  }

  void Menu(const Key& name, const Location& where) {
    SkipMemoryFlags();
    ExpectBegin();
    std::vector<res::MenuItem> items = MenuItems(0);
    Add(Key{kMenu, ""}, name, res::EncodeMenu(items), where);
  }

  uint16_t MenuOptions() {
    uint16_t flags = 0;
    for (;;) {
      // Commas are optional and skipped. The first word that is no option is left for the caller.
      Accept(",");
      if (IsWord("GRAYED")) flags |= res::kMfGrayed;
      else if (IsWord("INACTIVE")) flags |= res::kMfDisabled;
      else if (IsWord("CHECKED")) flags |= res::kMfChecked;
      else if (IsWord("MENUBARBREAK")) flags |= res::kMfMenuBarBreak;
      else if (IsWord("MENUBREAK")) flags |= res::kMfMenuBreak;
      else if (IsWord("HELP")) flags |= res::kMfHelp;
      else return flags;
      ++pos_;
    }
  }

  // The caller has consumed BEGIN; this consumes the matching END, so the recursion for a POPUP
  // returns just after its block. The depth check allows sixteen levels and bounds the recursion.
  // Running out of tokens ends in the Fail of the last branch.
  std::vector<res::MenuItem> MenuItems(int depth) {
    if (depth > 15) Fail("menu nested too deeply");
    std::vector<res::MenuItem> items;
    while (!End()) {
      res::MenuItem m;
      if (IsWord("MENUITEM")) {
        ++pos_;
        if (IsWord("SEPARATOR")) {
          ++pos_;
          m.flags = res::kMfSeparator;
        } else {
          m.text = String("menu text");
          Comma();
          m.id = Word("menu command id");
          m.flags = MenuOptions();
        }
      } else if (IsWord("POPUP")) {
        // Saved because an empty popup is noticed only after its END has been read.
        const Location at = Peek().where;
        ++pos_;
        m.text = String("popup text");
        m.flags = static_cast<uint16_t>(res::kMfPopup | MenuOptions());
        ExpectBegin();
        m.children = MenuItems(depth + 1);
        if (m.children.empty()) throw CompileError(at, "POPUP \"" + m.text + "\" has no items");
      } else {
        Fail("MENUITEM, POPUP or END expected" + Found());
      }
      items.push_back(std::move(m));
    }
    return items;
  }

  void Accelerators(const Key& name, const Location& where) {
    SkipMemoryFlags();
    ExpectBegin();
    std::vector<res::Accelerator> table;
    while (!End()) {
      if (Peek().kind == Token::kEnd) Fail("END of ACCELERATORS expected");
      const Location at = Peek().where;
      // Reports the start of the entry, since these checks run once the whole entry has been read.
      auto fail = [&](const std::string& why) { throw CompileError(at, why); };
      res::Accelerator a;
      std::optional<std::string> text;
      if (Peek().kind == Token::kString) text = Next().text;
      else a.key = Word("key");
      Comma();
      a.cmd = Word("command id");
      bool virtkey = false, ascii = false;
      while (Accept(",")) {
        if (IsWord("VIRTKEY")) virtkey = true, a.flags |= res::kFVirtKey;
        else if (IsWord("ASCII")) ascii = true;
        else if (IsWord("NOINVERT")) a.flags |= res::kFNoInvert;
        else if (IsWord("SHIFT")) a.flags |= res::kFShift;
        else if (IsWord("CONTROL")) a.flags |= res::kFControl;
        else if (IsWord("ALT")) a.flags |= res::kFAlt;
        else Fail("accelerator option expected" + Found());
        ++pos_;
      }
      if (virtkey && ascii) fail("an accelerator is VIRTKEY or ASCII, not both");
      // ALT is not in the mask and may stand without VIRTKEY.
      if (!virtkey && (a.flags & (res::kFShift | res::kFControl)))
        fail("SHIFT and CONTROL need VIRTKEY");
      if (text) {
        // "^C" and "^c" both give 67 - 64 = 3, and the range '@' to '_' maps to 0 to 31. A lone
        // "^" has size 1 and is taken as that character.
        if (text->size() == 2 && (*text)[0] == '^') {
          const char c = static_cast<char>(std::toupper(static_cast<unsigned char>((*text)[1])));
          if (c < '@' || c > '_') fail("\"^" + text->substr(1) + "\" is not a control character");
          if (virtkey) fail("a \"^x\" key cannot be VIRTKEY");
          a.key = static_cast<uint16_t>(c - '@');
        } else if (text->size() == 1) {
          const auto c = static_cast<uint8_t>((*text)[0]);
          // With VIRTKEY "a" becomes 65, the code of 'A'; without it the key stays 97.
          a.key = virtkey ? win::cp::UpperAnsi(c) : c;
        } else {
          fail("an accelerator key is one character or \"^x\"");
        }
      }
      table.push_back(a);
    }
    if (table.empty()) Fail("ACCELERATORS needs at least one entry");
    Add(Key{kAccelerator, ""}, name, res::EncodeAccelerators(table), where);
  }

  void Image(TypeId type, const Key& name, const Location& where) {
    SkipMemoryFlags();
    const std::string file = String("image file name");
    // A relative path is taken from the directory of the file that holds the statement.
    const std::string path = !file.empty() && file[0] == '/' ? file : DirOf(where.file) + "/" + file;
    images_.push_back(path);
    Add(Key{type, ""}, name, res::EncodeImage(ReadXpm(path)), where);
  }

  // RCDATA: numbers as 16-bit words (32-bit with an L), strings as their bytes, nothing added;
  // or a file's bytes.
  void Data(const Key& type, const Key& name, const Location& where) {
    SkipMemoryFlags();
    std::vector<uint8_t> bytes;
    // A string straight after the type is a file name; strings inside a block are data.
    if (Peek().kind == Token::kString) {
      const std::string file = Next().text;
      const std::string path = !file.empty() && file[0] == '/' ? file : DirOf(where.file) + "/" + file;
      std::string s;
      if (const SourceRead r = ReadSourceFile(path, &s); r != SourceRead::Ok) throw CompileError(where, qvlrc::Describe(r, path));
      bytes.assign(s.begin(), s.end());
      images_.push_back(path);
    } else {
      ExpectBegin();
      while (!End()) {
        if (Peek().kind == Token::kEnd) Fail("END of data expected");
        if (Peek().kind == Token::kString) {
          const std::string s = Next().text;
          bytes.insert(bytes.end(), s.begin(), s.end());
        } else {
          const Location at = Peek().where;
          const Value v = Number();
          if (v.isLong) {
            if (v.v < INT32_MIN || v.v > UINT32_MAX) throw CompileError(at, "value does not fit in 32 bits");
            // Lowest byte first: 0x12345678L gives 78 56 34 12.
            for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(v.v >> (8 * k)));
          } else {
            // Accepts a signed or an unsigned word: -1 and 65535 both give FF FF.
            if (v.v < -32768 || v.v > 65535)
              throw CompileError(at, "value does not fit in 16 bits; write it with L for 32 bits");
            bytes.push_back(static_cast<uint8_t>(v.v));
            bytes.push_back(static_cast<uint8_t>(v.v >> 8));
          }
        }
        Accept(",");
      }
    }
    Add(type, name, std::move(bytes), where);
  }

  const std::vector<Token>& t_;
  size_t pos_ = 0;
  // Ordered by type, then name, so the order of the output does not depend on the order of the
  // script.
  std::map<std::pair<Key, Key>, Placed> entries_;
  std::map<uint16_t, std::pair<std::string, Location>> strings_;
  // Paths in script order, those of raw data files included; a file used twice is listed twice.
  std::vector<std::string> images_;
};

}  // namespace

// Each call has its own Compiler, so no state is carried from one script to the next.
Script Compile(const std::vector<Token>& tokens) { return Compiler(tokens).Run(); }

}  // namespace qvlrc

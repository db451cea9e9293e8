// Table descriptions (RCDATA resources of the language library) and where the table's file lies.
#include <cstdio>
#include <cstring>
#include <ctime>

#include <sys/time.h>

#include "btr_table.h"
#include "byte_order.h"
#include "ini_access.h"
#include "language_texts.h"
#include "message_boxes.h"
#include "win_profile.h"
#include "win_resource_api.h"

namespace btr {
namespace {

// Lengths that follow from the type code alone.
int FixedLength(WORD code) {
  // The answer -1 sends ParseField on to the codes whose entry carries further words.
  switch (code) {
    case 2: case 9: case 20: case 21: case 23: return 2;
    case 3: case 6: case 13: case 15: case 16: case 18: case 24: case 25: case 33: case 52: return 4;
    case 7: return 10;
    case 10: return 3;
    case 19: return 1;
    case 38: return 68;
    case 53: return 8;
    default: return -1;
  }
}

bool WithLengthWord(WORD code) {
  switch (code) {
    case 0: case 1: case 22: case 32: case 34: case 35: case 50: case 51: return true;
    default: return false;
  }
}

bool ReadWord(const BYTE*& at, const BYTE* end, WORD* value) {
  // The cursor moves only after a successful read, and a cut-off resource gives false instead of a
  // read past its end.
  if (end - at < 2) return false;
  *value = get16(at);
  at += 2;
  return true;
}

bool ReadText(const BYTE*& at, const BYTE* end, std::string* text) {
  // The NUL must lie inside the resource; an empty text is valid and moves the cursor by one byte.
  const BYTE* nul = static_cast<const BYTE*>(std::memchr(at, 0, end - at));
  if (!nul) return false;
  text->assign(reinterpret_cast<const char*>(at), nul - at);
  at = nul + 1;
  return true;
}

std::string ReadRcText(HINSTANCE module, LPCSTR name) {
  HRSRC res = FindResource(module, name, RT_RCDATA);
  if (!res) return {};
  HGLOBAL block = LoadResource(module, res);
  const char* data = block ? static_cast<const char*>(LockResource(block)) : nullptr;
  std::string text;
  // The text ends at its first NUL or at the resource's size, as raw data need not carry a
  // terminator.
  if (data) text.assign(data, strnlen(data, SizeofResource(module, res)));
  if (block) {
    UnlockResource(block);
    FreeResource(block);
  }
  return text;
}

}  // namespace

BOOL BtrTable::SetDescriptionName(LPCSTR name) {
  descriptionName_ = name ? name : "";
  LoadErrorScript();
  return TRUE;
}

BOOL BtrTable::VersionOk(SHORT version) {
  if (version <= 2) return TRUE;
  AlertBoxF(0, "WARNING!", "Error in resource script :%s\nUncompatible versions ( %i)", resourceName_.c_str(),
            static_cast<int>(version));
  return FALSE;
}

// Sets the column's length and moves the cursor past what this code adds to the entry. It must
// consume exactly those bytes, because the next entry is read from where it stops.
BOOL BtrTable::ParseField(Column* column, int number, const BYTE*& at, const BYTE* end) {
  const WORD code = column->typeCode;
  if (const int fixed = FixedLength(code); fixed > 0) {
    column->length = static_cast<WORD>(fixed);
    return TRUE;
  }
  WORD w4 = 0;
  if (WithLengthWord(code)) {
    if (!ReadWord(at, end, &w4)) return FALSE;
    column->length = w4;
    return TRUE;
  }
  if (code == 39 || code == 40) {
    WORD w6 = 0;
    if (!ReadWord(at, end, &w4) || !ReadWord(at, end, &w6)) return FALSE;
    column->extra = w6;
    // Code 40 multiplies its two words: 10 and 5 give 50 bytes, while code 39 with the same words
    // gives 10.
    column->length = code == 40 ? static_cast<WORD>(w4 * w6) : w4;
    return TRUE;
  }
  if (code >= 26 && code <= 29) {
    WORD pairs = 0;
    if (!ReadWord(at, end, &pairs)) return FALSE;
    // Each pair takes four bytes of the description but none of the record: code 28 with 2 pairs
    // reads 10 bytes here, counting the pair count, and its column is 1 byte long.
    for (WORD i = 0; i < pairs; ++i) {
      WORD value = 0, text = 0;
      if (!ReadWord(at, end, &value) || !ReadWord(at, end, &text)) return FALSE;
      column->pairs.emplace_back(value, text);
    }
    column->length = code == 26 || code == 28 ? 1 : 2;
    return TRUE;
  }
  AlertBoxF(0, "WARNING!", "Error in resource script.\nFile :%s\nField number :%i\nField type %i.", fileName_.c_str(),
            number, static_cast<int>(code));
  return FALSE;
}

BOOL BtrTable::ParseResource(const BYTE* data, DWORD size) {
  const BYTE* at = data;
  const BYTE* end = data + size;
  WORD word = 0;
  if (!ReadWord(at, end, &word)) return FALSE;
  version_ = static_cast<SHORT>(word);
  // The version is checked before anything else is read, because the layout that follows depends
  // on it.
  if (!VersionOk(version_)) return FALSE;
  // The owner name is optional and announced by a byte 7; without that byte the file name starts
  // here.
  if (at < end && *at == 7) {
    ++at;
    if (!ReadText(at, end, &ownerName_)) return FALSE;
  }
  if (!ReadText(at, end, &fileName_)) return FALSE;
  iniKey_ = "DBPath";
  // Only descriptions from version 2 on hold an INI key text; reading one from version 1 would
  // shift everything after it. An empty text keeps the default.
  if (version_ >= 2) {
    std::string key;
    if (!ReadText(at, end, &key)) return FALSE;
    if (!key.empty()) iniKey_ = key;
  }
  WORD count = 0;
  if (!ReadWord(at, end, &collatingSequences_) || !ReadWord(at, end, &count)) return FALSE;
  columns_.clear();
  keySegments_ = 0;
  currentKeyField_ = -1;
  keyNumber_ = 0;
  DWORD offset = 0;
  for (int i = 0; i < count; ++i) {
    Column c;
    WORD w0 = 0, w2 = 0;
    if (!ReadWord(at, end, &c.typeCode) || !ReadText(at, end, &c.name) || !ReadWord(at, end, &w0) ||
        !ReadWord(at, end, &w2)) {
      return FALSE;
    }
    c.columnWord = w0;
    c.keyNumber = static_cast<SHORT>(w2);
    if (!ParseField(&c, i + 1, at, end)) return FALSE;
    // The offset is the sum of the lengths before it, so ParseField must have set the length of
    // each earlier column: lengths 4, 2 and 10 give offsets 0, 4 and 6.
    c.offset = static_cast<WORD>(offset);
    offset += c.length;
    // Offsets and the record length are WORDs, so a longer record is refused before a cast could
    // cut it.
    if (offset > 0xFFFF) return FALSE;
    if (c.keyNumber != -1) {
      ++keySegments_;
      const WORD code = c.typeCode;
      // The first keyed column that is neither variable-length nor a colour becomes the current
      // key, and its key number is used by the navigation calls.
      if (currentKeyField_ < 0 && code != 30 && code != 31 && code != 100 && code != 36 && code != 37) {
        currentKeyField_ = i;
        keyNumber_ = c.keyNumber;
      }
    }
    columns_.push_back(std::move(c));
  }
  // The field objects are made in a second pass, when the columns are complete and the buffers
  // have their size.
  ResizeBuffers(static_cast<WORD>(offset));
  fields_.clear();
  for (const Column& c : columns_) {
    FieldDescription d;
    d.typeCode = c.typeCode;
    d.name = c.name;
    d.columnWord = c.columnWord;
    d.keyNumber = c.keyNumber;
    d.offset = c.offset;
    d.length = c.length;
    d.extra = c.extra;
    d.lengthField = c.lengthField;
    d.pairs = c.pairs;
    std::unique_ptr<BtrField> field = MakeBtrField(d, this, textModule_);
    // A single field that cannot be made fails the description, so fields_ and columns_ keep
    // matching indexes.
    if (!field) return FALSE;
    fields_.push_back(std::move(field));
  }
  return TRUE;
}

BOOL BtrTable::LoadDescription(LPCSTR resourceName, HINSTANCE module, LPCSTR section) {
  if (!module) module = qv::ResourceModule();
  HRSRC res = resourceName ? FindResource(module, resourceName, RT_RCDATA) : 0;
  if (!res) {
    AlertBoxF(0, "WARNING !", "Cannot find resource <%s>", resourceName ? resourceName : "");
    return FALSE;
  }
  HGLOBAL block = LoadResource(module, res);
  const BYTE* data = block ? static_cast<const BYTE*>(LockResource(block)) : nullptr;
  if (!data) return FALSE;
  // These members are set before the parse because it uses them: the version box names the
  // resource, and the fields are made with the text module.
  resourceName_ = resourceName;
  textModule_ = module;
  // A section passed in wins over one already set, and the DB_PATH_SECTION resource is asked only
  // when both are empty.
  if (section && *section) iniSection_ = section;
  if (const std::string ini = ReadRcText(module, "DB_INI_FILE_SECTION"); !ini.empty()) iniFile_ = ini;
  if (iniSection_.empty()) iniSection_ = ReadRcText(module, "DB_PATH_SECTION");
  const BOOL parsed = ParseResource(data, SizeofResource(module, res));
  UnlockResource(block);
  FreeResource(block);
  // A failed parse can leave some columns behind, so columns, fields and buffers are emptied
  // together and no index refers to a half-read layout.
  if (!parsed) {
    fields_.clear();
    columns_.clear();
    dataBuffer_.clear();
    secondBuffer_.clear();
    keyBuffer_.clear();
    recordLength_ = 0;
    return FALSE;
  }
  char directory[128] = "";
  if (!iniSection_.empty()) {
    const char* ini = iniFile_.c_str();
    GetPrivateProfileString(iniSection_.c_str(), iniKey_.c_str(), "", directory, sizeof directory, ini);
    // A description's own INI key without a value falls back to DBPath. If that is empty too, an
    // empty entry is written, and the table works with an empty directory.
    if (!*directory) {
      iniKey_ = "DBPath";
      GetPrivateProfileString(iniSection_.c_str(), iniKey_.c_str(), "", directory, sizeof directory, ini);
      if (!*directory) WritePrivateProfileString(iniSection_.c_str(), iniKey_.c_str(), "", ini);
    }
  }
  SetDirectory(directory);
  return TRUE;
}

void BtrTable::SetDirectory(LPCSTR directory) {
  directory_ = directory ? directory : "";
  // File names are appended directly, so the separator is added here: C:\DATA becomes C:\DATA\,
  // while D: stays as it is. An empty directory stays empty, which leaves the bare file name.
  if (!directory_.empty() && directory_.back() != '\\' && directory_.back() != ':') directory_ += '\\';
}

void BtrTable::SetFileName(LPCSTR name) { fileName_ = name ? name : ""; }

std::string BtrTable::MakeFullPath(LPCSTR name) const { return directory_ + (name ? name : ""); }

std::string BtrTable::GetFilePath() const {
  // An INI entry under the file's own name, as StoreFilePath writes it, is taken as the whole
  // path; the directory is used only without one.
  if (!iniSection_.empty()) {
    char path[128] = "";
    GetPrivateProfileString(iniSection_.c_str(), fileName_.c_str(), "", path, sizeof path, iniFile_.c_str());
    if (*path) return path;
  }
  return directory_ + fileName_;
}

BOOL BtrTable::StoreFilePath(LPCSTR path) {
  if (iniSection_.empty() || !path) return FALSE;
  return WritePrivateProfileString(iniSection_.c_str(), fileName_.c_str(), path, iniFile_.c_str());
}

std::string BtrTable::TempFileName() {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm t{};
  localtime_r(&now.tv_sec, &t);
  // Microseconds divided by 10000 give hundredths from 0 to 99, and tm_mon counts from 0, hence
  // the added 1.
  return FormatTempFileName(t.tm_hour, t.tm_min, t.tm_sec, static_cast<int>(now.tv_usec / 10000), t.tm_mday,
                            t.tm_mon + 1);
}

std::string FormatTempFileName(int hour, int minute, int second, int hundredths, int day, int month) {
  char name[32];
  // For 13:05:42 and 7 hundredths on 9 March the name is N050709D.042: N is A plus 13, D is A plus
  // 3, and the seconds fill the three-digit extension. The year is not part of it, so a name can
  // come back, and a caller that needs a new file must check that it is free.
  std::snprintf(name, sizeof name, "%c%2.2d%2.2d%2.2d%c.%3.3d", 'A' + hour, minute, hundredths, day, 'A' + month,
                second);
  return std::string(name).substr(0, 14);
}

}  // namespace btr

// LOGVIEW's table layer over the record manager: a table built from a description resource, owning
// the record manager's buffers for one file, with every operation LOGVIEW uses and its status
// handling. Four subclasses add, each on the previous one, a variable-length record, a usage
// counter column, a key column and two colour columns.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "btr_field.h"
#include "btrieve.h"
#include "wintypes.h"

namespace btr {

// One field entry of a table description, laid out in the record.
struct Column {
  WORD typeCode = 0;
  std::string name;
  WORD columnWord = 0;  // W0, handed out unchanged
  SHORT keyNumber = -1; // W2; for variable-length codes: -1 (W2 names the length field instead)
  WORD offset = 0;
  WORD length = 0;
  WORD extra = 0;       // W6 of codes 39 and 40
  SHORT lengthField = -1;                      // variable-length codes: field holding the total length
  std::vector<std::pair<WORD, WORD>> pairs;    // enumerations: value, string-table number
  DWORD noColor = 0;                           // colour codes 36 and 37
};

// Texts of the program's own statuses (shown through the sixth error-text base).
constexpr SHORT kStatusInUse = 200;          // a record with a usage count above 0 cannot be deleted
constexpr SHORT kStatusOtherStructure = 204; // the file at a path has another structure
constexpr SHORT kStatusNotResolved = 205;    // the path could not be resolved on the server
constexpr SHORT kStatusNoModel = 206;        // the table whose structure is to be copied cannot be opened

// The table holds one field object per column (the field types of plugins/logview/fields), in
// description order; it is the table those fields read their record from.
class BtrTable : public FieldTable {
 public:
  BtrTable();
  BtrTable(LPCSTR descriptionName, HINSTANCE module, LPCSTR section);
  ~BtrTable() override;
  BtrTable(const BtrTable&) = delete;
  BtrTable& operator=(const BtrTable&) = delete;

  // Description (module 0: the language library).
  BOOL Init(LPCSTR descriptionName, HINSTANCE module, LPCSTR section);
  BOOL SetDescriptionName(LPCSTR name);
  BOOL LoadDescription(LPCSTR resourceName, HINSTANCE module, LPCSTR section);
  void SetFileName(LPCSTR name);
  std::string GetFilePath() const;
  std::string MakeFullPath(LPCSTR name) const;
  BOOL StoreFilePath(LPCSTR path);
  void SetDirectory(LPCSTR directory);
  BOOL DeleteFile(LPCSTR path = nullptr);
  static std::string TempFileName();

  // Files.
  BOOL OpenFile(void* data, WORD length, signed char mode, LPCSTR path);
  BOOL Open(signed char mode = btrieve::kOpenNormal, LPCSTR path = nullptr);
  BOOL Close();
  BOOL CreateOrReplace(LPCSTR path, BOOL overwrite, BOOL mustExist, BOOL storePath,
                       signed char mode = btrieve::kOpenNormal);
  // A new file with this table's structure; an empty path makes a fresh name in the directory
  // (never one that exists). On success the table works on the new file.
  BOOL CreateCopyFile(LPCSTR path, signed char mode = btrieve::kOpenNormal);
  // Asks for a path with the Save As dialog (asking again before an existing file is replaced), then
  // as CreateCopyFile. 0 when the operator cancels.
  BOOL ChooseAndCreateFile(signed char mode = btrieve::kOpenNormal);
  // A new file from a structure block under a fresh name in the directory; the table then works on it.
  BOOL CreateUnderFreshName(const std::vector<BYTE>& structure, signed char mode = btrieve::kOpenNormal);
  // Creates a file from a structure block (key number 0 replaces, -1 refuses an existing file).
  BOOL CreateWithStructure(const std::vector<BYTE>& structure, LPCSTR path, signed char keyNumber);

  // Records.
  virtual BOOL Insert();
  virtual BOOL Update();
  virtual BOOL Delete();
  BOOL GetFirst(WORD bias = 0) { return CallNav(btrieve::kGetFirst + bias); }
  BOOL GetLast(WORD bias = 0) { return CallNav(btrieve::kGetLast + bias); }
  BOOL GetPrevious(WORD bias = 0) { return CallNav(btrieve::kGetPrevious + bias); }
  BOOL GetNext(WORD bias = 0) { return CallNav(btrieve::kGetNext + bias); }
  BOOL StepFirst() { return CallNav(btrieve::kStepFirst); }
  BOOL StepLast() { return CallNav(btrieve::kStepLast); }
  BOOL StepPrevious() { return CallNav(btrieve::kStepPrevious); }
  BOOL StepNext() { return CallNav(btrieve::kStepNext); }
  // The key value in the key buffer is the caller's (KeyBuffer()), or copied from key when given.
  BOOL GetEqual(const void* key = nullptr, BOOL keyOnly = FALSE) { return KeyedGet(btrieve::kGetEqual, key, keyOnly); }
  BOOL GetGreater(const void* key = nullptr, BOOL keyOnly = FALSE) { return KeyedGet(btrieve::kGetGreater, key, keyOnly); }
  BOOL GetGreaterOrEqual(const void* key = nullptr, BOOL keyOnly = FALSE) {
    return KeyedGet(btrieve::kGetGreaterOrEqual, key, keyOnly);
  }
  BOOL GetLess(const void* key = nullptr, BOOL keyOnly = FALSE) { return KeyedGet(btrieve::kGetLess, key, keyOnly); }
  BOOL GetLessOrEqual(const void* key = nullptr, BOOL keyOnly = FALSE) {
    return KeyedGet(btrieve::kGetLessOrEqual, key, keyOnly);
  }
  BOOL GetEqualText(LPCSTR text, BOOL keyOnly = FALSE);
  BOOL GetPosition(DWORD* position);
  BOOL GetDirect(DWORD position, WORD bias = 0, BYTE* buffer = nullptr, WORD length = 0);
  BOOL FindNextEqual(DWORD value) { return FindEqual(btrieve::kGetNextExtended, value); }
  BOOL FindPreviousEqual(DWORD value) { return FindEqual(btrieve::kGetPreviousExtended, value); }
  BOOL GetNextExtended(BYTE* data, WORD* length) { return CallExt(btrieve::kGetNextExtended, data, length); }
  BOOL GetPreviousExtended(BYTE* data, WORD* length) { return CallExt(btrieve::kGetPreviousExtended, data, length); }
  // The file's structure block; empty on failure.
  std::vector<BYTE> GetStat();
  LONG GetRecordCount();
  SHORT GetFileRecordLength();
  BOOL GetVersion(int* major, int* minor, char* engine);
  BOOL UnlockAll();
  BOOL SetOwner(signed char accessMode, LPCSTR name);
  BOOL ClearOwner();

  // Module-wide nested transactions.
  static BOOL BeginTransaction(WORD bias = 0);
  static BOOL EndTransaction(int level);
  static BOOL AbortTransaction();
  static int TransactionDepth();
  // The record manager's status of the last begin, end or abort that reached it.
  static SHORT TransactionStatus();

  // Record buffer and fields (index -1: the record's position).
  void NewRecord();
  SHORT SetCurrentKeyField(int index);
  BOOL SetReportErrors(BOOL flag);
  BOOL GetFieldRaw(int index, void* destination, const BYTE* record = nullptr);
  BOOL SetFieldRaw(int index, const void* source);
  BOOL ClearField(int index);
  // 1 when value is greater than the field's, -1 smaller, 0 equal; -2 for a bad index.
  int CompareField(int index, const void* value, const BYTE* record = nullptr);
  // A new value block of the field (index -1: a FARPOOL block {32-bit size 8, position 0}); 0 for a bad index.
  void* NewFieldBlock(int index);
  int FieldCount() const { return static_cast<int>(columns_.size()); }
  const Column* FieldAt(int index) const;
  int FindField(LPCSTR name) const;
  // The field object of a column; null for an index out of range.
  BtrField* Field(int index) const;
  // Field accessors by index; an index out of range answers 0 (or "").
  BOOL FormatField(int index, LPSTR out, size_t size, const BYTE* record = nullptr) const;
  BOOL FormatFieldEmpty(int index, LPSTR out, size_t size) const;
  WORD FieldColumnWord(int index) const;
  WORD FieldLength(int index) const;  // 4 for index -1
  WORD FieldKeyType(int index) const;
  WORD FieldOffset(int index) const;
  WORD FieldFirstFlag(int index) const;
  WORD FieldSecondFlag(int index) const;

  // What the fields ask of their table.
  BYTE* RecordBuffer() override { return dataBuffer_.data(); }
  size_t RecordBufferSize() const override { return dataBuffer_.size(); }
  void MarkModified() override { modified_ = TRUE; }
  int ErrorTextBase(int n) const override;

  // Path on a NetWare server engine; a local engine leaves it alone. 1 when usable.
  BOOL ResolveNetWarePath(std::string* path);
  BOOL GetNetWareFullPath(std::string* path);

  // Error box of a record-manager status (nothing while reporting is off).
  void ShowRecordManagerError(WORD operation, SHORT status, LPCSTR name = nullptr) const;

  BYTE* DataBuffer() { return dataBuffer_.data(); }
  const BYTE* DataBuffer() const { return dataBuffer_.data(); }
  BYTE* KeyBuffer() { return keyBuffer_.data(); }
  WORD RecordLength() const { return recordLength_; }
  SHORT Status() const { return status_; }
  WORD LastOperation() const { return lastOperation_; }
  BOOL AtEnd() const { return atEnd_; }
  BOOL IsOpen() const { return isOpen_; }
  BOOL IsModified() const { return modified_; }
  void SetModified() { modified_ = TRUE; }
  SHORT Version() const { return version_; }
  const std::string& FileName() const { return fileName_; }
  const std::string& Directory() const { return directory_; }
  SHORT KeyNumber() const { return keyNumber_; }
  int CurrentKeyField() const { return currentKeyField_; }

 protected:
  // Description parse: the header, each field entry (a subclass may refuse a code), the whole.
  virtual BOOL ParseResource(const BYTE* data, DWORD size);
  virtual BOOL ParseField(Column* column, int number, const BYTE*& at, const BYTE* end);
  virtual BOOL VersionOk(SHORT version);

  // Record-manager calls with their status handling.
  BOOL Call(WORD operation, void* data, WORD* length, void* key, signed char keyNumber);
  virtual BOOL CallNav(WORD operation);
  virtual BOOL CallGet(WORD operation);
  BOOL CallExt(WORD operation, BYTE* data, WORD* length);
  SHORT Raw(WORD operation, void* data, WORD* length, void* key, signed char keyNumber);
  BOOL Report(WORD operation, SHORT status);
  BOOL BaseInsert();
  BOOL BaseUpdate();
  BOOL BaseDelete();
  BOOL PositionOnCurrent();
  void ResizeBuffers(WORD recordLength);
  BOOL KeyedGet(WORD operation, const void* key, BOOL keyOnly);
  BOOL FindEqual(WORD operation, DWORD value);
  std::string LinuxPath(const std::string& path) const;
  BOOL ReportCreateStep(WORD operation, SHORT status, const std::string& path);

  std::vector<Column> columns_;
  std::vector<std::unique_ptr<BtrField>> fields_;
  HINSTANCE textModule_ = 0;
  WORD lastOperation_ = 0;
  std::vector<BYTE> positionBlock_;
  std::vector<BYTE> dataBuffer_;
  WORD recordLength_ = 0;
  std::vector<BYTE> keyBuffer_;
  int currentKeyField_ = -1;
  SHORT keyNumber_ = 0;
  std::vector<BYTE> secondBuffer_;
  WORD collatingSequences_ = 0;
  int keySegments_ = 0;
  std::string resourceName_;
  std::string ownerName_;
  std::string iniKey_ = "DBPath";
  SHORT status_ = 0;
  BOOL atEnd_ = FALSE;
  BOOL reportErrors_ = TRUE;
  BOOL isOpen_ = FALSE;
  BOOL modified_ = FALSE;
  SHORT version_ = 0;
  std::string descriptionName_;
  std::string fileName_;
  std::string directory_;
  std::string iniSection_;
  std::string iniFile_ = "WIN.INI";
  std::string openPath_;  // the path the open file was opened by
};

// A record whose last field may run past the fixed part (codes 30, 31, 100).
class BtrVarTable : public BtrTable {
 public:
  using BtrTable::BtrTable;
  BOOL Insert() override;
  BOOL Update() override;
  // Completes a record the last read cut at the buffer's length.
  BOOL ReadVariablePart() override;
  // The buffers made for a record of `length` bytes.
  BOOL ResizeRecord(size_t length) override;
  void ShrinkToFixedPart() override;
  BOOL StoreTotalLength(size_t total) override;
  int VariableField() const { return variableField_; }
  WORD FixedLength() const { return fixedLength_; }
  BOOL ReRead() const { return reRead_; }

 protected:
  BOOL ParseField(Column* column, int number, const BYTE*& at, const BYTE* end) override;
  BOOL CallNav(WORD operation) override;
  BOOL CallGet(WORD operation) override;
  BOOL AcceptShort(BOOL result);
  void StoreRecordLength();
  WORD StoredRecordLength() const;

  int variableField_ = -1;
  WORD fixedLength_ = 0;
  BOOL reRead_ = FALSE;
};

// A usage counter column (name beginning with '@'): records in use cannot be deleted.
class BtrCounterTable : public BtrVarTable {
 public:
  using BtrVarTable::BtrVarTable;
  BOOL Insert() override;
  BOOL Delete() override;
  // The new count; -1 on failure.
  int AddUse();
  int ReleaseUse();
  int CounterField() const { return counterField_; }

 protected:
  BOOL ParseResource(const BYTE* data, DWORD size) override;
  SHORT ReadCounter() const;
  int counterField_ = -1;
};

// A 32-bit key column (name beginning with '#').
class BtrKeyTable : public BtrCounterTable {
 public:
  using BtrCounterTable::BtrCounterTable;
  // Inserts a new record with the key (0: the record manager's or the position); *key gets it.
  virtual BOOL InsertWithKey(DWORD* key);
  int KeyField() const { return keyField_; }

 protected:
  BOOL ParseResource(const BYTE* data, DWORD size) override;
  int keyField_ = -1;
};

// Two colour columns (codes 36 and 37).
class BtrColorTable : public BtrKeyTable {
 public:
  using BtrKeyTable::BtrKeyTable;
  // The value of colour column 1 or 2; FALSE (and 0) when missing or holding the no-colour value.
  BOOL GetColor(int which, DWORD* color) const;
  int ColorField(int which) const { return which == 1 ? colorField1_ : colorField2_; }

 protected:
  BOOL ParseField(Column* column, int number, const BYTE*& at, const BYTE* end) override;
  int colorField1_ = -1;
  int colorField2_ = -1;
  DWORD noColor_ = 0;
};

// A 12-character file name from the clock: 'A' + hour, minute, hundredths, day, 'A' + month, '.', second.
std::string FormatTempFileName(int hour, int minute, int second, int hundredths, int day, int month);

// Start and stop of the record manager; the options are the INI section "btrieve" key "options".
BOOL StartBtrieve(LPCSTR options = nullptr);
void StopBtrieve();
// The default options, written back when the INI key is missing or empty.
extern const char kDefaultBtrieveOptions[];
// Frees the NetWare library (once, however many tables used it).
void FreeNetWareLibrary();
// Language texts of the error-text bases (loaded once); -1 when unknown.
BOOL LoadErrorScript();
int ErrorBase(int n);
void ShowStartError(SHORT status);

}  // namespace btr

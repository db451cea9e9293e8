// The record manager's call interface (module WBTRCALL): the three entry points, Btrieve's operation
// codes and biases, open modes, file and key flags, data types and status numbers.
#pragma once

#include <cstdint>

#include "wintypes.h"

extern "C" {
// One call per operation; the status is the answer. The position block is 128 bytes the caller owns
// and never touches between calls; *dataLength is the data buffer's size in and the data's length out.
SHORT BTRCALL(WORD operation, void* positionBlock, void* dataBuffer, WORD* dataLength, void* keyBuffer,
              BYTE keyLength, signed char keyNumber);
// Starts the record manager with an option string ("/m:40 /p:4096 ..."); 0, or 2003 when already started.
SHORT WBTRVINIT(const char* options);
// Closes every file (an open transaction is rolled back) and stops the record manager.
SHORT WBTRVSTOP(void);
}

namespace btrieve {

constexpr int kPositionBlockSize = 128;

enum Op : WORD {
  kOpen = 0,
  kClose = 1,
  kInsert = 2,
  kUpdate = 3,
  kDelete = 4,
  kGetEqual = 5,
  kGetNext = 6,
  kGetPrevious = 7,
  kGetGreater = 8,
  kGetGreaterOrEqual = 9,
  kGetLess = 10,
  kGetLessOrEqual = 11,
  kGetFirst = 12,
  kGetLast = 13,
  kCreate = 14,
  kStat = 15,
  kBeginTransaction = 19,
  kEndTransaction = 20,
  kAbortTransaction = 21,
  kGetPosition = 22,
  kGetDirect = 23,
  kStepNext = 24,
  kVersion = 26,
  kUnlock = 27,
  kSetOwner = 29,
  kClearOwner = 30,
  kStepFirst = 33,
  kStepLast = 34,
  kStepPrevious = 35,
  kGetNextExtended = 36,
  kGetPreviousExtended = 37,
};

// Added to an operation code.
constexpr WORD kKeyOnlyBias = 50;
constexpr WORD kSingleWaitLock = 100;
constexpr WORD kSingleNoWaitLock = 200;
constexpr WORD kMultipleWaitLock = 300;
constexpr WORD kMultipleNoWaitLock = 400;
constexpr WORD kConcurrentTransaction = 1000;

// Open modes (the key number of Open).
constexpr signed char kOpenNormal = 0;
constexpr signed char kOpenAccelerated = -1;
constexpr signed char kOpenReadOnly = -2;
constexpr signed char kOpenVerify = -3;
constexpr signed char kOpenExclusive = -4;

// Create: the key number -1 refuses an existing file, 0 replaces it.
constexpr signed char kCreateReplace = 0;
constexpr signed char kCreateNoReplace = -1;

// Set Owner access modes (the key number).
constexpr signed char kOwnerRequired = 0;
constexpr signed char kOwnerReadOnlyAllowed = 1;
constexpr signed char kOwnerRequiredEncrypted = 2;
constexpr signed char kOwnerReadOnlyEncrypted = 3;

// File flags of the structure block.
constexpr WORD kFileVariableLength = 0x0001;

// Key flags of a key segment.
constexpr WORD kKeyDuplicates = 0x0001;
constexpr WORD kKeyModifiable = 0x0002;
constexpr WORD kKeyBinary = 0x0004;
constexpr WORD kKeyNullAll = 0x0008;
constexpr WORD kKeySegmented = 0x0010;
constexpr WORD kKeyAlternateSequence = 0x0020;
constexpr WORD kKeyDescending = 0x0040;
constexpr WORD kKeySupplemental = 0x0080;
constexpr WORD kKeyExtendedType = 0x0100;
constexpr WORD kKeyNullAny = 0x0200;
constexpr WORD kKeyCaseInsensitive = 0x0400;

// Extended data types of a key segment or a filter term.
enum DataType : BYTE {
  kString = 0,
  kInteger = 1,
  kFloat = 2,
  kDate = 3,
  kTime = 4,
  kLogical = 7,
  kLString = 10,
  kZString = 11,
  kUnsignedBinary = 14,
  kAutoIncrement = 15,
};

enum Status : SHORT {
  kOk = 0,
  kInvalidOperation = 1,
  kIoError = 2,
  kFileNotOpen = 3,
  kKeyNotFound = 4,
  kDuplicateKey = 5,
  kInvalidKeyNumber = 6,
  kDifferentKeyNumber = 7,
  kInvalidPositioning = 8,
  kEndOfFile = 9,
  kModifiableKeyValue = 10,
  kInvalidFileName = 11,
  kFileNotFound = 12,
  kDiskFull = 18,
  kInactive = 20,
  kKeyBufferTooShort = 21,
  kDataBufferTooShort = 22,
  kPageSizeError = 24,
  kCreateIoError = 25,
  kNumberOfKeys = 26,
  kInvalidKeyPosition = 27,
  kInvalidRecordLength = 28,
  kInvalidKeyLength = 29,
  kNotABtrieveFile = 30,
  kTransactionActive = 37,
  kNoTransaction = 39,
  kOperationNotAllowed = 41,
  kInvalidRecordAddress = 43,
  kInconsistentKeyFlags = 45,
  kAccessDenied = 46,
  kInvalidCollatingSequence = 48,
  kKeyTypeError = 49,
  kOwnerAlreadySet = 50,
  kInvalidOwner = 51,
  kAutoIncrementError = 55,
  kFileExists = 59,
  kRejectCountReached = 60,
  kIncorrectDescriptor = 62,
  kFilterLimitReached = 64,
  kIncorrectFieldOffset = 65,
  kConflict = 80,
  kLockError = 81,
  kRecordInUse = 84,
  kFileInUse = 85,
  kIncompatibleMode = 88,
  kIncompatibleLockType = 93,
  kBufferTooSmall = 97,
  kAlreadyStarted = 2003,
};

}  // namespace btrieve

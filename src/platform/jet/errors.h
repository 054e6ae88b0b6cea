#pragma once
// Engine error numbers. Callers test these numbers (the database dispatcher retries the lock
// group until its deadline); SQLite result codes are turned into them by one table in
// errors.cpp.

#include <QString>

namespace velmo::jet {

namespace errnum {
constexpr int Reserved = 3000;             // an SQLite failure no row of the table names
constexpr int InvalidArgument = 3001;
constexpr int TooManyTransactions = 3003;
constexpr int DatabaseExclusivelyLocked = 3006;
constexpr int TableExclusivelyOpen = 3008;
constexpr int TableInUse = 3009;
constexpr int TableExists = 3010;
constexpr int UpdateWithoutEdit = 3020;
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateKey = 3022;
constexpr int FileNotFound = 3024;
constexpr int DiskFull = 3026;
constexpr int ReadOnly = 3027;             // database or object is read-only
constexpr int NoTransaction = 3034;
constexpr int OutOfResources = 3035;
constexpr int DiskError = 3043;
constexpr int InvalidPath = 3044;
constexpr int FileInUse = 3045;
constexpr int SaveLocked = 3046;
constexpr int NotADatabase = 3049;
constexpr int Cancelled = 3059;
constexpr int CannotOpenFile = 3051;
constexpr int UnknownName = 3061;          // a name that is no column: taken for a parameter
constexpr int CannotExecuteSelect = 3065;
constexpr int SyntaxInExpression = 3075;
constexpr int TableNotFound = 3078;
constexpr int AmbiguousField = 3079;
constexpr int UndefinedFunction = 3085;
constexpr int InvalidStatement = 3129;
constexpr int TrailingText = 3142;
constexpr int FieldTooSmall = 3163;
constexpr int FieldNotUpdatable = 3164;
constexpr int RecordDeleted = 3167;
constexpr int SaveLockedByUser = 3186;
constexpr int ReadLockedByUser = 3187;
constexpr int LockedBySession = 3188;       // another connection of this process
constexpr int TableLockedByUser = 3189;
constexpr int ChangedByOtherUser = 3197;
constexpr int RelatedRecordRequired = 3201;
constexpr int SaveLockedByOther = 3202;
constexpr int UpdateLocked = 3218;
constexpr int InvalidOperation = 3219;
constexpr int NotSupported = 3251;
constexpr int UpdateLockedByUser = 3260;
constexpr int TableLockedExclusively = 3261;
constexpr int CannotLockTable = 3262;
constexpr int ItemNotFound = 3265;
constexpr int NullNotAllowed = 3314;
constexpr int ValidationRule = 3317;
constexpr int NotUpdatable = 3326;
constexpr int OpenedExclusively = 3356;
constexpr int ObjectClosed = 3420;
constexpr int ConversionError = 3421;
constexpr int StructureLocked = 3422;
constexpr int TypeMismatch = 3464;
} // namespace errnum

// True for the lock and in-use numbers that a caller may retry.
bool isLockError(int number);

// True for the numbers of a database that could not be reached at all (its server away or
// refusing, its file missing or unreadable): nothing was read or written.
bool isUnreachable(int number);

// The engine's description of a number, with '|' replaced by the argument.
QString describe(int number, const QString& argument = {});

// Throws RuntimeError(number, describe(number, argument)).
[[noreturn]] void raise(int number, const QString& argument = {});

} // namespace velmo::jet

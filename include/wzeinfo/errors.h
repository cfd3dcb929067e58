#pragma once
// Every exception class the library raises, declared here so that a host can catch each by type.
// Messages are the system's texts; ErrorCode() carries the system's code where it has one.
#include <exception>

#include "wzeinfo/exception.h"

namespace wz {

// The platform's standard failures, raised where the original relied on the runtime to raise.
class WZ_EXPORT EConvertError : public Exception {
public:
  using Exception::Exception;
};
class WZ_EXPORT ERangeError : public Exception {
public:
  using Exception::Exception;
};
class WZ_EXPORT EZeroDivide : public Exception {
public:
  using Exception::Exception;
};
class WZ_EXPORT EOverflow : public Exception {
public:
  using Exception::Exception;
};
// The window layer: an operation a window or component does not allow in its state (focusing a
// hidden control, showing a visible form modally, a form that does not close).
class WZ_EXPORT EInvalidOperation : public Exception {
public:
  using Exception::Exception;
};
// A component name that is not valid or already taken by a sibling.
class WZ_EXPORT EComponentError : public Exception {
public:
  using Exception::Exception;
};
// A menu item put into a second menu.
class WZ_EXPORT EMenuError : public Exception {
public:
  using Exception::Exception;
};
// A property value a component refuses (the in-house edits' digit counts, patterns and limits).
class WZ_EXPORT EPropertyError : public Exception {
public:
  using Exception::Exception;
};
// A resource the module does not hold.
class WZ_EXPORT EResNotFound : public Exception {
public:
  using Exception::Exception;
};
class WZ_EXPORT EListError : public Exception {
public:
  using Exception::Exception;
};
// An undefined item of a sparse string list.
class WZ_EXPORT EStringSparseListError : public Exception {
public:
  using Exception::Exception;
};
// A grid index, count or size out of its range.
class WZ_EXPORT EInvalidGridOperation : public Exception {
public:
  using Exception::Exception;
};
class WZ_EXPORT EIntOverflow : public Exception {
public:
  using Exception::Exception;
};
class WZ_EXPORT EAbstractError : public Exception {
public:
  using Exception::Exception;
};
class WZ_EXPORT EInOutError : public Exception {
public:
  using Exception::Exception;
};

// Files and streams.
class WZ_EXPORT EStreamError : public Exception {
public:
  using Exception::Exception;
};
class WZ_EXPORT EFCreateError : public EStreamError {
public:
  using EStreamError::EStreamError;
};
class WZ_EXPORT EFOpenError : public EStreamError {
public:
  using EStreamError::EStreamError;
};
class WZ_EXPORT EReadError : public EStreamError {
public:
  using EStreamError::EStreamError;
};
class WZ_EXPORT EWriteError : public EStreamError {
public:
  using EStreamError::EStreamError;
};

// Arguments of the exports.
// An argument the export cannot work with, such as a list whose items are too small for the record.
class WZ_EXPORT EArgumentException : public Exception {
public:
  using Exception::Exception;
};
// A null pointer where the export needs a record, a buffer or a list; raised before anything is
// read or written.
class WZ_EXPORT EArgumentNilException : public EArgumentException {
public:
  using EArgumentException::EArgumentException;
};

// The suite folder: no setting says where the suite's files belong.
class WZ_EXPORT ESuiteRootError : public Exception {
public:
  using Exception::Exception;
};

// Registry.
class WZ_EXPORT ERegistryException : public Exception {
public:
  using Exception::Exception;
};

// Data access.
// Failures detected by the data-access layer itself (unknown field, read-only dataset, ...).
class WZ_EXPORT EDatabaseError : public Exception {
public:
  using Exception::Exception;
};
// What an engine failure was, as far as callers tell kinds apart.
enum TFDCommandExceptionKind { ekOther, ekUserPwdInvalid };
// A failure reported by the database engine: the engine's message and its error code.
class WZ_EXPORT EFDDBEngineException : public EDatabaseError {
public:
  EFDDBEngineException(String message, int errorCode, int sqlCode, TFDCommandExceptionKind kind = ekOther);
  int SQLCode() const noexcept { return FSQLCode; }
  // The kind of the first error (a refused login is ekUserPwdInvalid).
  TFDCommandExceptionKind Kind() const noexcept { return FKind; }

private:
  int FSQLCode;
  TFDCommandExceptionKind FKind;
};

// The nullable number.
class WZ_EXPORT EDataInvalid : public Exception {
public:
  using Exception::Exception;
};
class WZ_EXPORT EOutOfRange : public Exception {
public:
  using Exception::Exception;
};

// Iterators.
class WZ_EXPORT EssIterator : public Exception {
public:
  using Exception::Exception;
};

// Buffered streams.
class WZ_EXPORT EStreamEOF : public EStreamError {
public:
  using EStreamError::EStreamError;
};

// CSV data.
class WZ_EXPORT ECsvStreamError : public Exception {
public:
  using Exception::Exception;
};

// Locked INI files.
class WZ_EXPORT EssIniError : public Exception {
public:
  using Exception::Exception;
};

// Shared memory and semaphores.
class WZ_EXPORT ESemaphore : public Exception {
public:
  using Exception::Exception;
};
class WZ_EXPORT EMemoryMapError : public Exception {
public:
  using Exception::Exception;
};

// Folder access entries.
class WZ_EXPORT ErrAce : public Exception {
public:
  using Exception::Exception;
};

// Trash folders.
class WZ_EXPORT ETrashException : public Exception {
public:
  ETrashException(int errorCode, const String& message) : Exception(message, errorCode), ErrorMsg(message) {}
  String ErrorMsg;
};

// Operation log.
class WZ_EXPORT EProcDivError : public Exception {
public:
  using Exception::Exception;
};

// Statutory tables.
// Raised with an empty message for a column a table does not have.
class WZ_EXPORT ETblIdxError : public Exception {
public:
  ETblIdxError() : Exception(String()) {}
};

// Personal-number vault. A code the vault library returned, and a failure of its client (the
// library cannot be loaded, a request cannot be built); both have an empty message.
class WZ_EXPORT EVORNRVException : public Exception {
public:
  explicit EVORNRVException(int errorCode) : Exception(String(), errorCode) {}
};
class WZ_EXPORT EVORNRVHostException : public Exception {
public:
  explicit EVORNRVHostException(int errorCode) : Exception(String(), errorCode) {}
};
// The one failure of the vault operations. Without a message, the message is the one the code
// stands for. InnerException is the failure it replaces.
class WZ_EXPORT EIndividualNumberStorageException : public Exception {
public:
  explicit EIndividualNumberStorageException(int errorCode);
  EIndividualNumberStorageException(int errorCode, String errorMessage);
  const std::exception_ptr& InnerException() const noexcept { return FInnerException; }
  void SetInnerException(std::exception_ptr inner) { FInnerException = std::move(inner); }

private:
  std::exception_ptr FInnerException;
};

}  // namespace wz
